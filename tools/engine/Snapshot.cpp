// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The French sentence of a refused step, worded as the window words it.
#include "Snapshot.h"

#include "TimingPlan.h"

namespace carrefour {

std::string refusalMessage(const Snapshot& step) {
    if (step.event != Event::Appliquer || step.outcome.accepted()) {
        return describe(step.outcome);
    }
    return describe(step.outcome, TimingPlan::largestValue(step.texts, step.outcome.field));
}

} // namespace carrefour
