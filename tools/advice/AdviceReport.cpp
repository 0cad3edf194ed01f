// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The French wording and the JSON keys of the advice.
#include "AdviceReport.h"

#include "FrenchText.h"
#include "JsonText.h"
#include "Outcome.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

namespace carrefour::advice {

namespace {

std::size_t width(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        count += (static_cast<unsigned char>(c) & 0xC0u) != 0x80u ? 1u : 0u;
    }
    return count;
}

std::string padded(const std::string& text, std::size_t to, bool right) {
    const std::string fill(to > width(text) ? to - width(text) : 0, ' ');
    return right ? fill + text : text + fill;
}

std::string planText(const Durations& d) {
    std::string text;
    for (std::size_t i = 0; i < d.size(); ++i) {
        text += (i == 0 ? "" : "|") + std::to_string(static_cast<long long>(std::lround(d[i])));
    }
    return text;
}

std::string_view approachOf(const LaneGroup& group) {
    return group.name.substr(0, group.name.find(','));
}

std::string json(double value) {
    if (!std::isfinite(value)) {
        return "null";
    }
    // Four significant digits with a decimal point, which printf would make a comma
    // under a French locale.
    std::array<char, 32> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::general, 4);
    return {buffer.data(), written.ptr};
}

// "15 véh., 112/400 m", and a mark when the queue would not fit on the arm.
std::string queueText(double queue) {
    const double vehicles = std::ceil(queue);
    const double metres = vehicles * VehicleSpacing;
    return formatNumber(vehicles, 0) + std::string(NoBreakSpace) + "véh., " +
           formatNumber(metres, 0) + "/" + formatNumber(ArmLength, 0) + std::string(NoBreakSpace) +
           "m" + (metres > ArmLength ? ", plus que le bras" : "");
}

void writeTable(std::ostream& out, const PlanFigures& plan) {
    std::vector<std::vector<std::string>> rows = {
        {"Groupe de voies", "Vert", "Débit", "y", "X", "Retard", "Niveau", "File à 95\u00a0%"}};
    for (std::size_t i = 0; i < LaneGroups.size(); ++i) {
        const GroupFigures& g = plan.groups[i];
        rows.push_back({std::string(LaneGroups[i].name),
                        std::string(DurationCaptions[LaneGroups[i].greenField]),
                        formatNumber(g.flow, 0) + std::string(NoBreakSpace) + "véh/h",
                        formatNumber(g.flowRatio, 3), formatNumber(g.saturation, 2),
                        formatSeconds(g.delay, 1), std::string(1, levelOfService(g.delay)),
                        queueText(g.queue95)});
    }
    rows.push_back({"Ensemble", "", "", "", "", formatSeconds(plan.meanDelay, 1),
                    std::string(1, levelOfService(plan.meanDelay)), ""});
    std::vector<std::size_t> widths(rows.front().size());
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            widths[c] = std::max(widths[c], width(row[c]));
        }
    }
    for (const auto& row : rows) {
        std::string line = "  ";
        for (std::size_t c = 0; c < row.size(); ++c) {
            line += (c == 0 ? "" : "  ") + padded(row[c], widths[c], c >= 2 && c != 6);
        }
        while (!line.empty() && line.back() == ' ') {
            line.pop_back();
        }
        out << line << '\n';
    }
}

void writeGroupsJson(std::ostream& out, const PlanFigures& plan) {
    out << "\"groups\":[";
    for (std::size_t i = 0; i < LaneGroups.size(); ++i) {
        const GroupFigures& g = plan.groups[i];
        out << (i == 0 ? "" : ",") << "{\"group\":" << jsonString(LaneGroups[i].name)
            << ",\"approach\":" << jsonString(approachOf(LaneGroups[i]))
            << ",\"green\":" << jsonString(DurationCaptions[LaneGroups[i].greenField])
            << ",\"flow\":" << json(g.flow) << ",\"flow_ratio\":" << json(g.flowRatio)
            << ",\"saturation\":" << json(g.saturation) << ",\"delay\":" << json(g.delay)
            << ",\"los\":\"" << levelOfService(g.delay) << "\",\"queue95\":" << json(g.queue95)
            << ",\"queue95_m\":" << json(g.queue95 * VehicleSpacing) << '}';
    }
    out << ']';
}

// The relative error of each kind of saturation flow, by SaturationKind: road A's two
// lanes as their SUMO measurements scatter; road B's shared lane as the fit of its
// model errs, twice its root mean square, and its largest error where the opposite
// queue takes most of the green.
constexpr std::array<double, 3> SaturationError = {0.03, 0.09, 0.03};
constexpr double OpposedQueueError = 0.2;
constexpr double OpposedQueueShare = 0.7;

} // namespace

AdviceReport::AdviceReport(const Traffic& traffic, const SearchLimits& limits,
                           std::optional<GivenPlan> given)
    : m_model(traffic)
    , m_limits(limits)
    , m_search(searchPlan(m_model, limits))
    , m_given(std::move(given)) {
    if (m_given) {
        m_givenFigures = m_model.evaluate(m_given->durations);
    }
    if (m_search.best) {
        return;
    }
    const PlanFigures& worst = m_search.leastSaturated;
    const std::size_t i = worst.mostSaturated;
    const GroupFigures& g = worst.groups[i];
    const double y = m_model.criticalSum();
    m_refusal = "aucun plan proposé" + std::string(NoBreakSpace) + ": ";
    if (y >= 1) {
        m_refusal += "la somme des rapports de débit critiques Y vaut " + formatNumber(y, 2) +
                     ", au moins 1" + std::string(NoBreakSpace) + "; ";
    }
    m_refusal += "même au mieux, avec " + guillemets(planText(worst.durations)) + " (cycle de " +
                 formatSeconds(worst.cycle, 0) + ", au plus " + formatSeconds(limits.cycleMax, 0) +
                 "), " + guillemets(LaneGroups[i].name) + " reçoit " + formatNumber(g.flow, 0) +
                 "\u00a0véh/h pour une capacité de " + formatNumber(g.capacity, 0) +
                 "\u00a0véh/h, " + formatNumber(g.flow - g.capacity, 0) +
                 "\u00a0véh/h de trop (degré de saturation " + formatNumber(g.saturation, 2) + ")";
}

std::string AdviceReport::proposalText() const {
    return planText(proposal().durations);
}

AdviceReport::Doubt AdviceReport::doubt() const {
    const PlanFigures& plan = proposal();
    Doubt worst;
    for (std::size_t i = 0; i < LaneGroups.size(); ++i) {
        const LaneGroup& group = LaneGroups[i];
        Doubt d{i, SaturationError[static_cast<std::size_t>(group.saturation)],
                plan.groups[i].saturation, false};
        if (m_model.traffic().sharedLane &&
            group.saturation == SaturationKind::SharedWithYieldingLeft) {
            const double green =
                std::max(0.0, plan.durations[group.greenField] - m_model.traffic().extraLost);
            d.opposedQueue = m_model.traffic().leftShare > 0 &&
                             m_model.sharedLane(i).serve(green, plan.cycle).clearing >=
                                 OpposedQueueShare * green;
            d.error = d.opposedQueue ? OpposedQueueError : d.error;
        }
        if (d.saturation * (1 + d.error) > worst.saturation * (1 + worst.error)) {
            worst = d;
        }
    }
    return worst;
}

bool AdviceReport::uncertain() const {
    // Saturation flows the user forces are the user's figures, not the model's.
    if (!m_model.traffic().sharedLane) {
        return false;
    }
    const Doubt d = doubt();
    return d.saturation * (1 + d.error) >= UncertainSaturation;
}

void AdviceReport::writeText(std::ostream& out) const {
    const PlanFigures& plan = proposal();
    const std::string nbsp(NoBreakSpace);
    out << "Plan proposé" << nbsp << ": " << guillemets(proposalText()) << " ("
        << DurationCaptions[0] << '|' << DurationCaptions[1] << '|' << DurationCaptions[2] << '|'
        << DurationCaptions[3] << "), cycle de " << formatSeconds(plan.cycle, 0)
        << ", retard moyen attendu " << formatSeconds(plan.meanDelay, 1) << ", niveau "
        << levelOfService(plan.meanDelay) << '\n';
    out << "Départ de Webster" << nbsp << ": Y = " << formatNumber(m_model.criticalSum(), 3)
        << ", L = " << formatSeconds(m_model.lostTime(m_limits.yellow), 1) << ", cycle optimal (1,5"
        << nbsp << "L + 5) / (1 − Y) = " << formatSeconds(m_model.websterCycle(m_limits.yellow), 1)
        << "\n\n";
    writeTable(out, plan);
    if (uncertain()) {
        const Doubt d = doubt();
        out << "\nLe modèle est le moins sûr de " << guillemets(LaneGroups[d.group].name) << nbsp
            << ": son degré de saturation " << formatNumber(d.saturation, 2) << " passerait à "
            << formatNumber(d.saturation * (1 + d.error), 2)
            << " si son débit de saturation était surestimé de " << formatNumber(100 * d.error, 0)
            << nbsp << "%, l’erreur possible du modèle"
            << (d.opposedQueue ? " quand la file d’en face, avec ses tourne-à-gauche, occupe "
                                 "l’essentiel du vert"
                               : "")
            << nbsp << "; scripts/sumo.sh --refine cherche dans SUMO un meilleur plan voisin.\n";
    }
    if (!m_givenFigures) {
        return;
    }
    const PlanFigures& given = *m_givenFigures;
    out << "\nPlan " << guillemets(m_given->text) << ", cycle de " << formatSeconds(given.cycle, 1)
        << nbsp << ":\n\n";
    writeTable(out, given);
    const double gain = given.meanDelay - plan.meanDelay;
    out << "\nGain" << nbsp << ": " << formatSeconds(std::abs(gain), 1) << " par véhicule "
        << (gain >= 0 ? "de moins" : "de plus") << ", de " << formatSeconds(given.meanDelay, 1)
        << " (" << levelOfService(given.meanDelay) << ") avec " << guillemets(m_given->text)
        << " à " << formatSeconds(plan.meanDelay, 1) << " (" << levelOfService(plan.meanDelay)
        << ") avec " << guillemets(proposalText()) << ".\n";
}

void AdviceReport::writeJson(std::ostream& out) const {
    const PlanFigures& plan = proposal();
    out << "{\"plan\":" << jsonString(proposalText()) << ",\"cycle\":" << json(plan.cycle)
        << ",\"webster_cycle\":" << json(m_model.websterCycle(m_limits.yellow))
        << ",\"webster_plan\":[";
    const Durations webster = m_model.websterPlan(m_limits.yellow);
    for (std::size_t i = 0; i < webster.size(); ++i) {
        out << (i == 0 ? "" : ",")
            << json(m_model.criticalSum() < 1 ? webster[i]
                                              : std::numeric_limits<double>::infinity());
    }
    out << "]"
        << ",\"critical_sum\":" << json(m_model.criticalSum())
        << ",\"lost_time\":" << json(m_model.lostTime(m_limits.yellow))
        << ",\"mean_delay\":" << json(plan.meanDelay) << ",\"los\":\""
        << levelOfService(plan.meanDelay) << "\",";
    writeGroupsJson(out, plan);
    if (uncertain()) {
        const Doubt d = doubt();
        out << ",\"uncertain\":{\"group\":" << jsonString(LaneGroups[d.group].name)
            << ",\"saturation\":" << json(d.saturation) << ",\"error\":" << json(d.error)
            << ",\"opposed_queue\":" << (d.opposedQueue ? "true" : "false") << '}';
    }
    if (m_givenFigures) {
        out << ",\"given\":{\"plan\":" << jsonString(m_given->text)
            << ",\"cycle\":" << json(m_givenFigures->cycle)
            << ",\"mean_delay\":" << json(m_givenFigures->meanDelay) << ",\"los\":\""
            << levelOfService(m_givenFigures->meanDelay) << "\",";
        writeGroupsJson(out, *m_givenFigures);
        out << "},\"gain\":" << json(m_givenFigures->meanDelay - plan.meanDelay);
    }
    out << "}\n";
}

} // namespace carrefour::advice
