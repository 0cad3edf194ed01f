// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The search for the plan to propose: every whole-second plan with the given yellow,
// each green at least the minimum and the cycle at most the maximum, keeping every
// degree of saturation under 1; the one of least total expected delay wins, the
// shorter cycle on a tie.
#pragma once

#include "TrafficModel.h"

#include <optional>

namespace carrefour::advice {

struct SearchLimits {
    int yellow = 3;     // seconds, 1 to MaxYellow: the kinematic yellow at 50 km/h
    int cycleMax = 120; // seconds, at most MaxCycle
    int greenMin = 6;   // seconds, 1 to MaxGreenMin
    static constexpr int MaxYellow = 30;
    static constexpr int MaxCycle = 240;
    static constexpr int MaxGreenMin = 60;

    // Whether a cycle fits: three yellows and three greens of the minimum.
    bool allowPlan() const { return 3 * (yellow + greenMin) <= cycleMax; }
};

struct SearchResult {
    // The proposal; empty when no plan keeps every degree of saturation under 1.
    std::optional<PlanFigures> best;
    // Without a proposal, the plan whose highest degree of saturation is least:
    // its PlanFigures::mostSaturated is the lane group that cannot be served.
    PlanFigures leastSaturated;
    int plansTried = 0;
};

// `limits` must allow a plan (SearchLimits::allowPlan).
SearchResult searchPlan(const TrafficModel& model, const SearchLimits& limits);

} // namespace carrefour::advice
