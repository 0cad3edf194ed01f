// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// An exhaustive search: some 300,000 plans for a cycle of 120 s, each a few
// formulas, well under a second.
#include "PlanSearch.h"

namespace carrefour::advice {

SearchResult searchPlan(const TrafficModel& model, const SearchLimits& limits) {
    SearchResult result;
    double leastWorst = 0;
    const int yellows = 3 * limits.yellow;
    for (int cycle = yellows + 3 * limits.greenMin; cycle <= limits.cycleMax; ++cycle) {
        const int greens = cycle - yellows;
        for (int b = limits.greenMin; b <= greens - 2 * limits.greenMin; ++b) {
            for (int a = limits.greenMin; a <= greens - b - limits.greenMin; ++a) {
                const int g = greens - a - b;
                const PlanFigures plan =
                    model.evaluate({static_cast<double>(a), static_cast<double>(limits.yellow),
                                    static_cast<double>(b), static_cast<double>(g)});
                ++result.plansTried;
                const double worst = plan.groups[plan.mostSaturated].saturation;
                if (result.plansTried == 1 || worst < leastWorst) {
                    leastWorst = worst;
                    result.leastSaturated = plan;
                }
                // Cycles are tried from the shortest, so a tie keeps the shorter one.
                if (worst < 1 && (!result.best || plan.totalDelay < result.best->totalDelay)) {
                    result.best = plan;
                }
            }
        }
    }
    return result;
}

} // namespace carrefour::advice
