// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// A lamp board for tests that keeps every call in order, in a short notation, and
// the state the calls leave ("R20+" lights Rouge(20), "V0-" darkens Vert(0), "A+"
// shows the arrows), starting as the window does: all lamps lit, arrows hidden.
// Calls that break the board's contract are kept apart for the test to report.
#pragma once

#include "LampBoard.h"

#include <array>
#include <cstddef>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace carrefour::test {

class RecordingBoard final : public LampBoard {
public:
    RecordingBoard();

    // `identifier` must be one of LampIdentifiers.
    void SetBackColor(LampArray array, std::int16_t identifier, Colour colour) override;
    void SetArrowsVisible(bool visible) override;

    // The calls since the last take, separated by spaces; starts a new step, within
    // which no lamp may be written twice.
    std::string take();

    // Feux(head), 0 to HeadCount - 1, as red, yellow, green: "R", "J", "V" where
    // lit, "." where dark.
    std::string head(std::size_t head) const;
    // All the heads, separated by spaces.
    std::string heads() const;
    bool arrows() const { return m_arrows; }

    // The calls that gave a lamp another array's colour, and those that wrote a
    // lamp a second time within one step.
    const std::vector<std::string>& wrongColours() const { return m_wrongColours; }
    const std::vector<std::string>& writtenTwice() const { return m_writtenTwice; }

private:
    std::vector<std::string> m_calls;
    std::set<std::pair<std::size_t, std::int16_t>> m_written;
    std::vector<std::string> m_wrongColours;
    std::vector<std::string> m_writtenTwice;
    std::array<std::array<bool, LampArrays.size()>, HeadCount> m_lit{}; // [head][array]
    bool m_arrows = false;
};

} // namespace carrefour::test
