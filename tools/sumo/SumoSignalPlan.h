// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// A timing plan as the static programs of the SUMO signal `Carrefour`: the heads
// and arrows recorded second by second become the letters of the signal's twelve
// links, each run of identical letters one phase.
#pragma once

#include "Snapshot.h"
#include "SumoNetwork.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace carrefour {

struct SumoPhase {
    std::int32_t duration = 1; // seconds, at least 1
    std::string state;         // one letter per link of SumoLinks
};

class SumoSignalPlan {
public:
    static constexpr std::string_view PlanProgram = "plan";
    static constexpr std::string_view PanneProgram = "panne";

    // The number of ticks the constructor needs for a cycle of `cycle` ticks
    // (Seuils(0), 0 to 32767): the first cycle, which may differ from the next
    // ones, and two whole cycles after it.
    static std::size_t ticksNeeded(std::int32_t cycle);

    // `ticks[k]` is the snapshot after tick k + 1 of a plan applied on a fresh
    // controller, at least ticksNeeded(cycle) of them (std::invalid_argument if
    // fewer). SUMO's second s shows ticks[s] for every s >= 1. A plan that repeats
    // from its second tick on is one period of `cycle` seconds (one second for a
    // cycle of 0); one whose first cycle differs (a yellow of 0 leaves the first
    // pair dark until the first reload) starts with lead-in phases that run once,
    // the last phase then going back to the first phase of the period.
    SumoSignalPlan(const std::vector<const Snapshot*>& ticks, std::int32_t cycle);

    // Empty when the plan can be exported. Otherwise, in French, every head that
    // shows a combination SUMO has no letter for (red and green, yellow and green,
    // all three), with the seconds of SUMO at which it shows it.
    const std::string& refusal() const { return m_refusal; }

    // The letter of a link governed by `rule` when its head shows `lamps`;
    // `arrowsFlashing` is true on every second of the arrows' flashing period, from
    // their first lit second to their last, the dark seconds between included. None
    // for a combination SUMO has no letter for.
    static std::optional<char> letter(HeadLamps lamps, bool arrowsFlashing, SumoLinkRule rule);

    // The two <tlLogic> elements, `plan` and `panne` (every link flashing `o`).
    void write(std::ostream& out) const;

private:
    std::vector<SumoPhase> m_phases; // of the program `plan`, in order; empty when refused
    std::size_t m_loopPhase = 0;     // the phase the last one goes back to
    std::string m_refusal;
};

} // namespace carrefour
