// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// A lamp board that keeps the colour of every lamp and of the arrows, counts the
// calls of the current step, and reports the first call that breaks the board's
// contract: a colour other than the array's own or dark, an unknown lamp, a lamp
// written twice in one step. It starts as the window does: all lamps lit.
#pragma once

#include "HeadLamps.h"
#include "LampBoard.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string_view>

namespace carrefour::test {

class CheckingBoard final : public LampBoard {
public:
    using Lamps = std::array<std::array<Colour, HeadCount>, LampArrays.size()>; // [array][head]
    // Told what broke the contract; the call is then not applied.
    using Violation = std::function<void(std::string_view what)>;

    // Prints what broke the contract on standard error and aborts, so that a fuzzer
    // keeps the input and a test fails where the fault is.
    [[noreturn]] static void abortOnViolation(std::string_view what);

    explicit CheckingBoard(Violation onViolation = abortOnViolation);

    void SetBackColor(LampArray array, std::int16_t identifier, Colour colour) override;
    void SetArrowsVisible(bool visible) override;

    // Starts a command or a tick: within it no lamp may be written twice.
    void beginStep();

    // The calls of the current step.
    int writes() const { return m_writes; }
    int arrowCalls() const { return m_arrowCalls; }

    const Lamps& lamps() const { return m_lamps; }
    // The colour of lamp `identifier`, one of LampIdentifiers, in `array`
    // (std::bad_optional_access for another identifier).
    Colour colour(LampArray array, std::int16_t identifier) const;
    // The lamps of Feux(head), 0 to HeadCount - 1 (std::out_of_range beyond).
    HeadLamps headLamps(std::size_t head) const;
    bool arrows() const { return m_arrows; }

    static constexpr std::size_t index(LampArray array) { return static_cast<std::size_t>(array); }

private:
    Violation m_onViolation;
    Lamps m_lamps{};
    std::array<std::array<bool, HeadCount>, LampArrays.size()> m_written{};
    int m_writes = 0;
    int m_arrowCalls = 0;
    bool m_arrows = false;
};

} // namespace carrefour::test
