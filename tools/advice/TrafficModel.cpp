// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Webster's cycle and the HCM delay and queue formulas, for the crossroads' lane groups.
#include "TrafficModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace carrefour::advice {

namespace {

constexpr double Infinite = std::numeric_limits<double>::infinity();
// The analysis period, hours, and the HCM factors of an isolated pretimed signal.
constexpr double Period = 1.0;
constexpr double IncrementalFactor = 0.5;
constexpr double Upstream = 1.0;
// The normal deviate of the 95th percentile.
constexpr double Percentile95 = 1.645;
// A queue that never clears is the overflow term's; the first term stays finite.
constexpr double MaxQueueRatio = 0.99;
// Road B's approaches, in the order of TrafficModel::m_shared; each opposes the other.
constexpr std::array<std::size_t, 2> SharedApproaches = {2, 3};
// The reference plan of a shared lane's flow ratio: Webster's with this yellow, and
// where Y reaches 1, this share of this cycle. Each iteration towards it brings the
// flows several times closer: this many reach the fixed point to a double's last digits.
constexpr double ReferenceYellow = 3;
constexpr int ReferenceIterations = 60;
constexpr double FallbackCycle = 120;
constexpr double FallbackShare = 0.5;

struct LevelLimit {
    double delay;
    char level;
};
constexpr std::array<LevelLimit, 5> LevelLimits = {
    {{10, 'A'}, {20, 'B'}, {35, 'C'}, {55, 'D'}, {80, 'E'}}};

// The HCM's overflow term shared by the incremental delay and the second queue term:
// (X − 1) + √((X − 1)² + 8 k X / (c T)).
double overflow(double x, double capacity, double k) {
    return (x - 1) + std::sqrt((x - 1) * (x - 1) + 8 * k * x / (capacity * Period));
}

SharedLane sharedLaneOf(const Traffic& traffic, std::size_t lane) {
    const double opposite = traffic.approaches[SharedApproaches[1 - lane]];
    return {traffic.leftShare, opposite * (1 - traffic.leftShare), traffic.leftShare,
            traffic.sharedLaneParameters};
}

} // namespace

TrafficModel::TrafficModel(const Traffic& traffic)
    : m_traffic(traffic)
    , m_shared{sharedLaneOf(traffic, 0), sharedLaneOf(traffic, 1)} {
    if (!m_traffic.sharedLane) {
        return;
    }
    const auto fallback = [this](std::size_t lane) {
        return m_shared[lane].saturationFlow(FallbackCycle * FallbackShare, FallbackCycle);
    };
    m_sharedReference = {fallback(0), fallback(1)};
    for (int i = 0; i < ReferenceIterations && criticalSum() < 1; ++i) {
        const Durations plan = websterPlan(ReferenceYellow);
        double cycle = 0;
        for (const Phase& phase : CyclePhases) {
            cycle += plan[phase.field];
        }
        const double green = std::max(0.0, plan[GreenAField] - m_traffic.extraLost);
        for (std::size_t lane = 0; lane < m_shared.size(); ++lane) {
            m_sharedReference[lane] = m_shared[lane].saturationFlow(green, cycle);
        }
    }
    if (criticalSum() >= 1) {
        m_sharedReference = {fallback(0), fallback(1)};
    }
}

bool TrafficModel::isShared(std::size_t group) const {
    return m_traffic.sharedLane &&
           LaneGroups[group].saturation == SaturationKind::SharedWithYieldingLeft;
}

const SharedLane& TrafficModel::sharedLane(std::size_t group) const {
    return m_shared[LaneGroups[group].approach == SharedApproaches[0] ? 0 : 1];
}

double TrafficModel::saturationFlow(std::size_t group, double green, double cycle) const {
    if (isShared(group)) {
        return sharedLane(group).saturationFlow(green, cycle);
    }
    return m_traffic.saturation[static_cast<std::size_t>(LaneGroups[group].saturation)];
}

double TrafficModel::flow(std::size_t group) const {
    const LaneGroup& g = LaneGroups[group];
    const double entering = m_traffic.approaches[g.approach];
    switch (g.movements) {
    case Movements::ThroughAndRight:
        return entering * (1 - m_traffic.leftShare);
    case Movements::Left:
        return entering * m_traffic.leftShare;
    case Movements::All:
        break;
    }
    return entering;
}

double TrafficModel::flowRatio(std::size_t group) const {
    if (isShared(group)) {
        return flow(group) /
               m_sharedReference[LaneGroups[group].approach == SharedApproaches[0] ? 0 : 1];
    }
    return flow(group) /
           m_traffic.saturation[static_cast<std::size_t>(LaneGroups[group].saturation)];
}

std::array<double, 3> TrafficModel::criticalRatios() const {
    std::array<double, 3> ratios{};
    for (std::size_t phase = 0; phase < GreenFields.size(); ++phase) {
        for (std::size_t g = 0; g < LaneGroups.size(); ++g) {
            if (LaneGroups[g].greenField == GreenFields[phase]) {
                ratios[phase] = std::max(ratios[phase], flowRatio(g));
            }
        }
    }
    return ratios;
}

double TrafficModel::criticalSum() const {
    const std::array<double, 3> ratios = criticalRatios();
    return ratios[0] + ratios[1] + ratios[2];
}

double TrafficModel::lostTime(double yellow) const {
    return 3 * (yellow + m_traffic.extraLost);
}

double TrafficModel::websterCycle(double yellow) const {
    const double y = criticalSum();
    return y < 1 ? (1.5 * lostTime(yellow) + 5) / (1 - y) : Infinite;
}

Durations TrafficModel::websterPlan(double yellow) const {
    const double cycle = websterCycle(yellow);
    const std::array<double, 3> ratios = criticalRatios();
    const double y = criticalSum();
    Durations durations{};
    durations[YellowField] = yellow;
    for (std::size_t phase = 0; phase < GreenFields.size(); ++phase) {
        const double share = y > 0 ? ratios[phase] / y : 1.0 / 3;
        durations[GreenFields[phase]] = (cycle - lostTime(yellow)) * share + m_traffic.extraLost;
    }
    return durations;
}

PlanFigures TrafficModel::evaluate(const Durations& durations) const {
    PlanFigures plan;
    plan.durations = durations;
    for (const Phase& phase : CyclePhases) {
        plan.cycle += durations[phase.field];
    }
    double vehicles = 0;
    for (std::size_t i = 0; i < LaneGroups.size(); ++i) {
        const LaneGroup& group = LaneGroups[i];
        GroupFigures& f = plan.groups[i];
        const double green = std::max(0.0, durations[group.greenField] - m_traffic.extraLost);
        const double s = saturationFlow(i, green, plan.cycle);
        const double share = plan.cycle > 0 ? green / plan.cycle : 0;
        f.flow = flow(i);
        f.flowRatio = f.flow / s;
        f.capacity = s * share;
        if (f.capacity <= 0) {
            // What arrives is never served; the plan loses everything only if something does.
            f.delay = Infinite;
            if (f.flow > 0) {
                f.saturation = f.queue95 = plan.totalDelay = Infinite;
            }
            continue;
        }
        f.saturation = f.flow > 0 ? f.flow / f.capacity : 0;
        const double x = f.saturation;
        // A green of the whole cycle leaves no red to wait through, at any degree of
        // saturation; the formula would give 0 / 0 there from X = 1 on.
        const double uniform = share < 1 ? 0.5 * plan.cycle * (1 - share) * (1 - share) /
                                               (1 - std::min(1.0, x) * share)
                                         : 0;
        const double incremental =
            f.flow > 0 ? 900 * Period * overflow(x, f.capacity, IncrementalFactor * Upstream) : 0;
        f.delay = uniform + incremental;

        // The queue at the end of red and what it grows by until it clears, then the
        // vehicles the cycles leave behind (HCM's second term of the back of queue).
        const double red = plan.cycle - green;
        const double uniformQueue =
            f.flow / 3600 * red / (1 - std::min(f.flowRatio, MaxQueueRatio));
        const double backFactor = 0.12 * Upstream * std::pow(s * green / 3600, 0.7);
        const double overflowQueue =
            f.flow > 0 ? 0.25 * f.capacity * Period * overflow(x, f.capacity, backFactor) : 0;
        const double mean = uniformQueue + overflowQueue;
        f.queue95 = mean + Percentile95 * std::sqrt(mean);

        plan.totalDelay += f.flow * f.delay;
        vehicles += f.flow;
    }
    plan.meanDelay = vehicles > 0 ? plan.totalDelay / vehicles : 0;
    for (std::size_t i = 1; i < plan.groups.size(); ++i) {
        if (plan.groups[i].saturation > plan.groups[plan.mostSaturated].saturation) {
            plan.mostSaturated = i;
        }
    }
    if (std::isinf(plan.totalDelay)) {
        plan.meanDelay = Infinite;
    }
    return plan;
}

char levelOfService(double delay) {
    for (const LevelLimit& limit : LevelLimits) {
        if (delay <= limit.delay) {
            return limit.level;
        }
    }
    return 'F';
}

} // namespace carrefour::advice
