// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The crossroads as a signal-timing model: three phases, one per pair of heads,
// and the six lane groups they serve, with the flow ratios, Webster's optimum cycle
// and the expected delay, degree of saturation and queue of each lane group under
// a fixed plan (HCM uniform plus incremental delay, isolated pretimed signal).
//
// Road B's single lanes, whose left turns give way to the opposite approach, are
// SharedLane's: their saturation flow follows the opposite flow, the left share and
// the plan, unless the user forces one.
//
// What the flashing arrows add is neglected: a right turn of road A waits in the
// lane of the through traffic, which its red holds, and gives way to the opposite
// left turns; the model counts it in its lane group's green only, which errs on the
// side of too little capacity.
#pragma once

#include "Cycle.h"
#include "SharedLane.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace carrefour::advice {

// The traffic a plan serves. Flows in vehicles an hour, shares from 0 to 1.
struct Traffic {
    // Entering by A nord, A sud, B est, B ouest.
    std::array<double, 4> approaches{};
    double leftShare = 0;
    double rightShare = 0;
    // Saturation flow of a lane, vehicles an hour of effective green, by SaturationKind;
    // each above 0.
    std::array<double, 3> saturation{};
    // The lost time of a phase beyond its yellow (start-up and end together), seconds.
    double extraLost = 0;
    // Whether road B's lanes are SharedLane's, with these parameters; when not, their
    // saturation flow is saturation[SharedWithYieldingLeft], as a user forces it.
    bool sharedLane = false;
    SharedLaneParameters sharedLaneParameters = MeasuredSharedLane;
};

enum class SaturationKind : std::size_t { ThroughAndRight, SharedWithYieldingLeft, ProtectedLeft };
enum class Movements : std::uint8_t { ThroughAndRight, All, Left };

struct LaneGroup {
    std::string_view name; // in French, as the tables print it
    std::size_t approach;  // index into Traffic::approaches
    Movements movements;
    SaturationKind saturation;
    std::size_t greenField; // the duration field of the green that serves it
};

// Road A's through-and-right lanes run in « Vert voie B » (field 2), road B's single
// lanes in « Vert voie A » (field 0), road A's left-turn lanes in « Vert voie G »
// (field 3): the order of the tables.
inline constexpr std::array<LaneGroup, 6> LaneGroups = {{
    {"A nord, tout droit et à droite", 0, Movements::ThroughAndRight,
     SaturationKind::ThroughAndRight, GreenBField},
    {"A sud, tout droit et à droite", 1, Movements::ThroughAndRight,
     SaturationKind::ThroughAndRight, GreenBField},
    {"B est, voie unique", 2, Movements::All, SaturationKind::SharedWithYieldingLeft, GreenAField},
    {"B ouest, voie unique", 3, Movements::All, SaturationKind::SharedWithYieldingLeft,
     GreenAField},
    {"A nord, à gauche", 0, Movements::Left, SaturationKind::ProtectedLeft, GreenGField},
    {"A sud, à gauche", 1, Movements::Left, SaturationKind::ProtectedLeft, GreenGField},
}};

// The three greens, one per pair of heads in the order of Pairs: « Vert voie B »,
// « Vert voie A », « Vert voie G ».
inline constexpr std::array<std::size_t, PairCount> GreenFields = {
    Pairs[0].greenField, Pairs[1].greenField, Pairs[2].greenField};

// The four durations of a plan, seconds, indexed as the window's fields:
// « Vert voie A », « Jaune », « Vert voie B », « Vert voie G ».
using Durations = std::array<double, FieldCount>;

// The length of a vehicle in a queue, metres, and the length of an arm.
inline constexpr double VehicleSpacing = 7.5;
inline constexpr double ArmLength = 400;

struct GroupFigures {
    double flow = 0;       // vehicles an hour
    double flowRatio = 0;  // flow / saturation flow
    double capacity = 0;   // vehicles an hour; 0 when the effective green is none
    double saturation = 0; // degree of saturation flow / capacity; infinite without capacity
    double delay = 0;      // seconds a vehicle, uniform plus incremental; infinite likewise
    double queue95 = 0;    // vehicles, 95th percentile of the back of queue
};

struct PlanFigures {
    Durations durations{};
    double cycle = 0; // seconds
    std::array<GroupFigures, LaneGroups.size()> groups;
    double totalDelay = 0; // vehicle-seconds an hour, the flows weighing the delays
    double meanDelay = 0;  // seconds a vehicle; 0 without traffic
    // The lane group with the highest degree of saturation.
    std::size_t mostSaturated = 0;
};

class TrafficModel {
public:
    explicit TrafficModel(const Traffic& traffic);

    const Traffic& traffic() const { return m_traffic; }
    // Vehicles an hour and flow ratio of lane group `group` (an index of LaneGroups).
    // A shared lane's flow ratio is over its saturation flow in Webster's plan with a
    // yellow of 3 s (found by iterating, as that plan depends on it), or, where Y
    // reaches 1, in half of a 120 s cycle.
    double flow(std::size_t group) const;
    double flowRatio(std::size_t group) const;
    // Saturation flow of lane group `group` under `green` seconds of effective green
    // in `cycle` seconds, vehicles an hour of green.
    double saturationFlow(std::size_t group, double green, double cycle) const;
    // The shared lane of lane group `group`; only for road B's when Traffic::sharedLane.
    const SharedLane& sharedLane(std::size_t group) const;
    // Per green, in the order of GreenFields, the highest flow ratio of its lane groups.
    std::array<double, 3> criticalRatios() const;
    // Y, the sum of the critical flow ratios.
    double criticalSum() const;
    // L, seconds: three phases, each losing its yellow and Traffic::extraLost.
    double lostTime(double yellow) const;
    // Webster's optimum cycle (1.5 L + 5) / (1 − Y), seconds; infinite when Y >= 1.
    double websterCycle(double yellow) const;
    // Webster's greens for that cycle, shared as the critical ratios, plus the extra
    // lost time, as durations with `yellow`; only meaningful when Y < 1.
    Durations websterPlan(double yellow) const;

    // The figures of the plan `durations` (none negative) for an analysis period of
    // one hour. The cycle is the three greens and three yellows, and a lane group's
    // effective green is its green less Traffic::extraLost.
    PlanFigures evaluate(const Durations& durations) const;

private:
    bool isShared(std::size_t group) const;

    Traffic m_traffic;
    // Road B's lanes, B est then B ouest, each opposed by the other.
    std::array<SharedLane, 2> m_shared;
    std::array<double, 2> m_sharedReference{};
};

// The level of service of a signalised intersection for a delay in seconds:
// A up to 10, B 20, C 35, D 55, E 80, F beyond.
char levelOfService(double delay);

} // namespace carrefour::advice
