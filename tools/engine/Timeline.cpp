// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The views of a recorded run.
#include "Timeline.h"

namespace carrefour {

void Timeline::record(const Snapshot& snapshot) {
    m_steps.push_back(snapshot);
}

std::vector<const Snapshot*> Timeline::ticks() const {
    std::vector<const Snapshot*> ticks;
    for (const Snapshot& step : m_steps) {
        if (step.isTick()) {
            ticks.push_back(&step);
        }
    }
    return ticks;
}

std::vector<Timeline::Mark> Timeline::commands() const {
    std::vector<Mark> marks;
    std::size_t tick = 0;
    for (const Snapshot& step : m_steps) {
        if (step.isTick()) {
            ++tick;
        } else {
            marks.push_back({tick, &step});
        }
    }
    return marks;
}

} // namespace carrefour
