// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Turning the recorded heads into the phases of the signal's programs.
#include "SumoSignalPlan.h"

#include "FrenchText.h"

#include <array>
#include <stdexcept>

namespace carrefour {

namespace {

constexpr std::int32_t periodOf(std::int32_t cycle) {
    return cycle > 0 ? cycle : 1;
}

using enum LampArray;

// The lamps lit together that SUMO has no letter for, in the order a refusal lists them.
constexpr std::array<HeadLamps, 3> Unletted = {HeadLamps{Jaune, Vert}, HeadLamps{Rouge, Vert},
                                               HeadLamps::allLit()};

} // namespace

std::size_t SumoSignalPlan::ticksNeeded(std::int32_t cycle) {
    // The first reload comes at the latest one cycle after the apply, and every
    // lamp the cycle writes has been written one cycle after that.
    return 4 * static_cast<std::size_t>(periodOf(cycle)) + 2;
}

std::optional<char> SumoSignalPlan::letter(HeadLamps lamps, bool arrowsFlashing,
                                           SumoLinkRule rule) {
    if (lamps.dark()) {
        return 'O';
    }
    if (lamps == HeadLamps{Rouge}) {
        return rule == SumoLinkRule::RightUnderArrow && arrowsFlashing ? 'g' : 'r';
    }
    if (lamps == HeadLamps{Jaune}) {
        return 'y';
    }
    if (lamps == HeadLamps{Vert}) {
        return rule == SumoLinkRule::YieldingLeft ? 'g' : 'G';
    }
    if (lamps == HeadLamps{Rouge, Jaune}) {
        return 'u';
    }
    return std::nullopt;
}

SumoSignalPlan::SumoSignalPlan(const std::vector<const Snapshot*>& ticks, std::int32_t cycle) {
    if (ticks.size() < ticksNeeded(cycle)) {
        throw std::invalid_argument("SumoSignalPlan: too few ticks for the cycle");
    }
    const auto period = static_cast<std::size_t>(periodOf(cycle));
    const auto same = [&](std::size_t a, std::size_t b) {
        return ticks[a]->heads == ticks[b]->heads && ticks[a]->arrows == ticks[b]->arrows;
    };
    // The first second from which every recorded second repeats one period later.
    std::size_t start = ticks.size() - period;
    while (start > 1 && same(start - 1, start - 1 + period)) {
        --start;
    }
    if (start + 2 * period > ticks.size()) {
        throw std::invalid_argument("SumoSignalPlan: the plan does not settle into its cycle");
    }

    // SUMO's seconds 0 to end - 1, the repeating part from `loop` on. Second 0 shows
    // what second `period` shows in a plain cycle, and the lead-in's first second
    // otherwise.
    const std::size_t loop = start == 1 ? 0 : start;
    const std::size_t end = loop + period;
    std::vector<std::size_t> shown(end);
    for (std::size_t s = 0; s < end; ++s) {
        shown[s] = s > 0 ? s : (loop == 0 ? period : 1);
    }

    std::array<std::vector<std::size_t>, HeadCount * Unletted.size()> unletted;
    std::vector<std::string> states(end);
    for (std::size_t s = 0; s < end; ++s) {
        const Snapshot& sample = *ticks[shown[s]];
        // A flashing arrow permits its turn on its dark seconds too, so that the turn
        // does not go from green to red without yellow once a second.
        const bool flashing =
            sample.arrows || (ticks[shown[s] - 1]->arrows && ticks[shown[s] + 1]->arrows);
        for (std::size_t h = 0; h < sample.heads.size(); ++h) {
            for (std::size_t u = 0; u < Unletted.size(); ++u) {
                if (sample.heads[h] == Unletted[u]) {
                    unletted[h * Unletted.size() + u].push_back(s);
                }
            }
        }
        for (const SumoLink& link : SumoLinks) {
            states[s] += letter(sample.heads[link.head], flashing, link.rule).value_or('?');
        }
    }
    for (std::size_t i = 0; i < unletted.size(); ++i) {
        if (!unletted[i].empty()) {
            m_refusal += "\n  Feux(" + std::to_string(i / Unletted.size()) +
                         ")\u00a0: " + Unletted[i % Unletted.size()].name() +
                         " allumés ensemble, secondes " + formatRuns(unletted[i]);
        }
    }
    if (!m_refusal.empty()) {
        m_refusal =
            "plan refusé, SUMO n’a pas de lettre pour ces feux (secondes de la simulation, le cycle de " +
            formatSeconds(static_cast<double>(period)) + " se répétant à partir de la seconde " +
            formatNumber(static_cast<double>(loop)) + ")\u00a0:" + m_refusal;
        return;
    }

    for (std::size_t s = 0; s < end; ++s) {
        if (s == 0 || s == loop || states[s] != states[s - 1]) {
            if (s == loop) {
                m_loopPhase = m_phases.size();
            }
            m_phases.push_back({0, states[s]});
        }
        ++m_phases.back().duration;
    }
}

void SumoSignalPlan::write(std::ostream& out) const {
    out << "    <tlLogic id=\"" << SumoSignalId << "\" type=\"static\" programID=\"" << PlanProgram
        << "\" offset=\"0\">\n";
    for (std::size_t i = 0; i < m_phases.size(); ++i) {
        out << "        <phase duration=\"" << m_phases[i].duration << "\" state=\""
            << m_phases[i].state << '"';
        if (m_loopPhase != 0 && i + 1 == m_phases.size()) {
            out << " next=\"" << m_loopPhase << '"';
        }
        out << "/>\n";
    }
    // « Panne ! » flashes the yellows one second lit, one second dark.
    out << "    </tlLogic>\n"
        << "    <tlLogic id=\"" << SumoSignalId << "\" type=\"static\" programID=\"" << PanneProgram
        << "\" offset=\"0\">\n"
        << "        <phase duration=\"2\" state=\"" << std::string(SumoLinks.size(), 'o')
        << "\"/>\n"
        << "    </tlLogic>\n";
}

} // namespace carrefour
