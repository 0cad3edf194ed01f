// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The advice for a demand: the plan the search proposes, ready to type, with the
// figures of each lane group, and the same figures for a plan to compare it with;
// as French text or as one JSON object, or the reason no plan is proposed.
#pragma once

#include "PlanSearch.h"
#include "TrafficModel.h"

#include <optional>
#include <ostream>
#include <string>

namespace carrefour::advice {

// A plan to compare the proposal with: its durations and the texts as typed.
struct GivenPlan {
    Durations durations{};
    std::string text; // "25|6|20|10"
};

class AdviceReport {
public:
    // Runs the search; `limits` must allow a plan (see searchPlan).
    AdviceReport(const Traffic& traffic, const SearchLimits& limits,
                 std::optional<GivenPlan> given = std::nullopt);

    // Empty when a plan is proposed. Otherwise, in French, the lane group that
    // cannot be served and by how much: its flow, its best capacity within the
    // cycle limit and the difference, and Y when it reaches 1.
    const std::string& refusal() const { return m_refusal; }
    // The proposal; only when refusal() is empty.
    const PlanFigures& proposal() const { return *m_search.best; }
    const TrafficModel& model() const { return m_model; }

    // The proposal as the four texts to type, joined by "|".
    std::string proposalText() const;

    // The lane group of the proposal the model is least sure of: the one whose degree
    // of saturation, raised by the error of its saturation flow, comes closest to 1
    // (or beyond). Only when a plan is proposed.
    struct Doubt {
        std::size_t group = 0;     // index of LaneGroups
        double error = 0;          // relative error of its saturation flow
        double saturation = 0;     // its degree of saturation in the proposal
        bool opposedQueue = false; // a shared lane whose green goes mostly to the
                                   // opposite queue's clearing
    };
    Doubt doubt() const;
    // Whether that doubt could bring the group to capacity, and the output says so:
    // X × (1 + error) at least UncertainSaturation; never when the traffic forces
    // road B's saturation flow (Traffic::sharedLane false), as the user's figures stand.
    bool uncertain() const;
    static constexpr double UncertainSaturation = 0.95;

    // The table: the plan « T0|T1|T2|T3 », Webster's start, then per lane group the
    // flow, flow ratio, degree of saturation, expected delay and level of service and
    // the 95th-percentile queue against the arm's length; the same for the given
    // plan and the gain in one line; when uncertain(), a line after the table naming
    // the lane group the model is least sure of and why. Only when a plan is proposed.
    void writeText(std::ostream& out) const;
    // The same as one JSON object on one line:
    //   plan "T0|T1|T2|T3", cycle s, webster_cycle s, webster_plan [the four
    //   durations of Webster's plan, s, unrounded], critical_sum (Y), lost_time s,
    //   mean_delay s, los, groups [{group, approach, green, flow veh/h, flow_ratio,
    //   saturation, delay s, los, queue95 veh, queue95_m m}], when uncertain()
    //   uncertain {group, saturation, error, opposed_queue}, and with a given plan
    //   given {plan, cycle, mean_delay, los, groups} and gain s a vehicle;
    // an infinite figure is null.
    void writeJson(std::ostream& out) const;

private:
    TrafficModel m_model;
    SearchLimits m_limits;
    SearchResult m_search;
    std::optional<GivenPlan> m_given;
    std::optional<PlanFigures> m_givenFigures;
    std::string m_refusal;
};

} // namespace carrefour::advice
