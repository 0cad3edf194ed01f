// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// A lamp board for tests that keeps every call in order, in a short notation, and
// the state the calls leave ("R20+" lights Rouge(20), "V0-" darkens Vert(0), "A+"
// shows the arrows), starting as the window does: all lamps lit, arrows hidden.
// Its contract checks are a CheckingBoard's: a call that breaks the contract is
// kept, with what it broke, for the test to report, and not applied.
#pragma once

#include "CheckingBoard.h"
#include "HeadLamps.h"
#include "LampBoard.h"

#include <cstddef>
#include <string>
#include <vector>

namespace carrefour::test {

class RecordingBoard final : public LampBoard {
public:
    RecordingBoard();

    void SetBackColor(LampArray array, std::int16_t identifier, Colour colour) override;
    void SetArrowsVisible(bool visible) override;

    // The calls since the last take, separated by spaces; starts a new step, within
    // which no lamp may be written twice.
    std::string take();

    // The lamps of Feux(head), 0 to HeadCount - 1 (std::out_of_range beyond).
    HeadLamps lamps(std::size_t head) const;
    // Feux(head) in the trace's notation: "RJV", "R..".
    std::string head(std::size_t head) const { return lamps(head).letters(); }
    // All the heads, separated by spaces.
    std::string heads() const;
    bool arrows() const { return m_checking.arrows(); }

    // The calls that broke the contract, each as "R20+: " and what it broke.
    const std::vector<std::string>& violations() const { return m_violations; }

private:
    std::vector<std::string> m_calls;
    std::vector<std::string> m_violations;
    CheckingBoard m_checking;
};

} // namespace carrefour::test
