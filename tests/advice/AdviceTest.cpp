// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The plan advisor against hand-worked cases: Webster's cycle on a published
// exercise and on this crossroads' default demand, the HCM delay of the window's
// default plan, the search's proposal and its optimality among its neighbours, and
// the refusals' wording.
#include "AdviceReport.h"
#include "PlanSearch.h"
#include "TestNames.h"
#include "TrafficModel.h"
#include "UserLocale.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>
#include <string>
#include <utility>

namespace carrefour::advice {
namespace {

using test::byName;

// This crossroads' default demand with round saturation flows: 600, 600, 300 and
// 300 vehicles an hour, 15 % left and 15 % right, 1,800 / 1,300 / 1,800 an hour of
// green, 1.2 s lost beyond each yellow.
Traffic crossroads() {
    return {{600, 600, 300, 300}, 0.15, 0.15, {1800, 1300, 1800}, 1.2};
}

TEST(TrafficModel, WorksTheDefaultDemandByHand) {
    const TrafficModel model(crossroads());
    // Road A's lane: 600 × 0.85 = 510 of 1,800; road B's: 300 of 1,300; left: 90 of 1,800.
    EXPECT_NEAR(model.flowRatio(0), 0.283333, 1e-6);
    EXPECT_NEAR(model.flowRatio(2), 0.230769, 1e-6);
    EXPECT_NEAR(model.flowRatio(4), 0.05, 1e-9);
    EXPECT_NEAR(model.criticalSum(), 0.564103, 1e-6);
    // L = 3 × (3 + 1.2) = 12.6 s; C0 = (1.5 × 12.6 + 5) / (1 − 0.564103) = 54.829 s.
    EXPECT_NEAR(model.lostTime(3), 12.6, 1e-9);
    EXPECT_NEAR(model.websterCycle(3), 54.8294, 1e-4);
    // Greens shared as y / Y of C0 − L = 42.229 s, plus the 1.2 s lost.
    const Durations webster = model.websterPlan(3);
    EXPECT_NEAR(webster[2], 42.2294 * 0.283333 / 0.564103 + 1.2, 1e-3);
    EXPECT_NEAR(webster[0] + webster[2] + webster[3] + 3 * webster[1], 54.8294, 1e-4);
}

// Webster's method on the textbook exercise of two approaches of 500 and 300 pcu/h,
// saturation flows of 1,600 pcu/h each and 16 s lost a cycle: Y = 0.5 and
// C0 = (1.5 × 16 + 5) / (1 − 0.5) = 58 s (Indian GATE civil engineering exercise,
// after F. V. Webster, Traffic signal settings, Road Research Technical Paper 39,
// 1958). Here the third phase carries nothing and each phase loses 3 + 7/3 s.
TEST(TrafficModel, GivesWebstersCycleOfTheTextbookExercise) {
    const TrafficModel model({{500, 0, 300, 0}, 0, 0, {1600, 1600, 1600}, 7.0 / 3});
    EXPECT_NEAR(model.criticalSum(), 0.5, 1e-12);
    EXPECT_NEAR(model.lostTime(3), 16, 1e-12);
    EXPECT_NEAR(model.websterCycle(3), 58, 1e-9);
}

struct Delay {
    const char* name;
    std::size_t group;
    double capacity;
    double saturation;
    double delay;
};

class DefaultPlanDelay : public testing::TestWithParam<Delay> {};

// « 25|6|20|10 »: a cycle of 73 s. Road A's lane: g = 18.8 s, c = 1,800 × 18.8 / 73 =
// 463.56, X = 1.1002, d1 = 0.5 × 73 × (1 − 0.25753)² / (1 − 0.25753) = 27.10 s,
// d2 = 900 [(X − 1) + √((X − 1)² + 4 X / c)] = 215.93 s. Road B's: g = 23.8 s,
// c = 423.84, X = 0.7078, d1 = 21.554 s, d2 = 10.095 s.
TEST_P(DefaultPlanDelay, IsTheHcmUniformPlusIncrementalDelay) {
    const Delay& expected = GetParam();
    const PlanFigures plan = TrafficModel(crossroads()).evaluate({25, 6, 20, 10});
    EXPECT_EQ(plan.cycle, 73);
    const GroupFigures& group = plan.groups[expected.group];
    EXPECT_NEAR(group.capacity, expected.capacity, 0.01);
    EXPECT_NEAR(group.saturation, expected.saturation, 1e-4);
    EXPECT_NEAR(group.delay, expected.delay, 0.01);
}

INSTANTIATE_TEST_SUITE_P(LaneGroups, DefaultPlanDelay,
                         testing::Values(Delay{"roadAThrough", 0, 463.56, 1.1002, 243.03},
                                         Delay{"roadB", 3, 423.84, 0.7078, 31.65}),
                         byName);

TEST(LevelOfService, FollowsTheSignalisedIntersectionThresholds) {
    const std::string levels = {levelOfService(0),  levelOfService(10), levelOfService(10.01),
                                levelOfService(20), levelOfService(35), levelOfService(35.5),
                                levelOfService(55), levelOfService(80), levelOfService(80.1)};
    EXPECT_EQ(levels, "AABBCDDEF");
}

struct Level {
    const char* name;
    double delay;
    char level;
};

class LevelEdge : public testing::TestWithParam<Level> {};

TEST_P(LevelEdge, IsTheLevelUpToItsLimitAndTheNextBeyond) {
    EXPECT_EQ(levelOfService(GetParam().delay), GetParam().level);
}

// Each limit belongs to its level; the next double above it to the next level.
INSTANTIATE_TEST_SUITE_P(
    Delays, LevelEdge,
    testing::Values(Level{"none", 0, 'A'}, Level{"tenSeconds", 10, 'A'},
                    Level{"overTen", std::nextafter(10.0, 11.0), 'B'}, Level{"twenty", 20, 'B'},
                    Level{"overTwenty", std::nextafter(20.0, 21.0), 'C'},
                    Level{"thirtyFive", 35, 'C'},
                    Level{"overThirtyFive", std::nextafter(35.0, 36.0), 'D'},
                    Level{"fiftyFive", 55, 'D'},
                    Level{"overFiftyFive", std::nextafter(55.0, 56.0), 'E'},
                    Level{"eighty", 80, 'E'}, Level{"overEighty", std::nextafter(80.0, 81.0), 'F'},
                    Level{"infinite", std::numeric_limits<double>::infinity(), 'F'}),
    byName);

struct Queue {
    const char* name;
    Traffic traffic;
    std::size_t group;
    double queue95; // vehicles
};

class BackOfQueue : public testing::TestWithParam<Queue> {};

// The 95th-percentile back of queue under « 25|6|20|10 » (a cycle of 73 s), as the
// model computes it: the vehicles that stop in a cycle under uniform arrivals,
// Q1 = v r / (1 − y), y held under 0.99 (deterministic queueing: those arriving in the
// red r and while the queue discharges); plus the overflow of random arrivals, the
// second term of the HCM 2000 back of queue (chapter 16, appendix G) for a pretimed
// signal without initial queue, Q2 = 0.25 c T [(X − 1) + √((X − 1)² + 8 kB X / (c T))]
// with kB = 0.12 I (s g / 3600)^0.7, T = 1 h and I = 1; and the 95th percentile of a
// Poisson count of that mean Q, Q + 1.645 √Q.
//
// Worked by hand for road B (s = 1,300, v = 300, g = 25 − 1.2 = 23.8 s, r = 49.2 s):
// y = 0.230769, Q1 = 300 / 3600 × 49.2 / 0.769231 = 5.3300; c = 1,300 × 23.8 / 73 =
// 423.836, X = 0.707822; kB = 0.12 × 8.5944^0.7 = 0.12 × 4.50767 = 0.540921;
// 8 kB X / c = 0.0072268, √(0.085368 + 0.0072268) = 0.304294, Q2 = 105.959 ×
// (−0.292178 + 0.304294) = 1.2838; Q = 6.6138, Q95 = 6.6138 + 1.645 × 2.57173 = 10.8443.
// Road A's lane (s = 1,800, v = 510, g = 18.8 s) is over capacity, X = 1.100177:
// Q1 = 10.7140, kB = 0.575931, Q2 = 28.3919, Q95 = 39.1058 + 1.645 × 6.25346 = 49.3928.
// With 1,190 vehicles an hour on a lane of 1,200, y = 0.9917 is held at 0.99:
// Q1 = 1190 / 3600 × 54.2 / 0.01 = 1,791.61, and with Q2 = 441.064, Q95 = 2,310.404.
TEST_P(BackOfQueue, IsTheUniformQueueAndTheOverflowAtTheNinetyFifthPercentile) {
    const Queue& expected = GetParam();
    const PlanFigures plan = TrafficModel(expected.traffic).evaluate({25, 6, 20, 10});
    EXPECT_NEAR(plan.groups[expected.group].queue95, expected.queue95, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    LaneGroups, BackOfQueue,
    testing::Values(Queue{"roadBUnderCapacity", crossroads(), 3, 10.8443},
                    Queue{"roadAOverCapacity", crossroads(), 0, 49.3928},
                    Queue{"flowRatioOverTheHold",
                          {{1400, 600, 300, 300}, 0.15, 0.15, {1200, 1300, 1800}, 1.2},
                          0,
                          2310.404}),
    byName);

// A lane group without effective green has no capacity: its degree of saturation,
// delay and queue are infinite, not NaN, nor a delay of 0, and so is the plan's mean.
// A green of 1 s is none once the 1.2 s lost are taken from it.
TEST(TrafficModel, GivesNoCapacityAnInfiniteDelay) {
    for (const auto& [durations, cycle] :
         {std::pair{Durations{25, 3, 20, 0}, 54.0}, std::pair{Durations{25, 3, 20, 1}, 55.0}}) {
        const PlanFigures plan = TrafficModel(crossroads()).evaluate(durations);
        for (const std::size_t group : {4u, 5u}) {
            const GroupFigures& g = plan.groups[group];
            EXPECT_EQ(g.flow, 90);
            EXPECT_EQ(g.capacity, 0);
            EXPECT_EQ(g.saturation, std::numeric_limits<double>::infinity());
            EXPECT_EQ(g.delay, std::numeric_limits<double>::infinity());
            EXPECT_EQ(g.queue95, std::numeric_limits<double>::infinity());
        }
        EXPECT_EQ(plan.mostSaturated, 4u);
        EXPECT_EQ(plan.totalDelay, std::numeric_limits<double>::infinity());
        EXPECT_EQ(plan.meanDelay, std::numeric_limits<double>::infinity());
        // The groups that have a green keep finite figures.
        EXPECT_NEAR(plan.groups[0].saturation, 510 / (1800 * 18.8 / cycle), 1e-12);
        EXPECT_TRUE(std::isfinite(plan.groups[2].delay));
    }
}

// Without traffic nothing is lost and nothing queues: a mean of 0 s, not 0 / 0.
TEST(TrafficModel, LosesNothingWithoutTraffic) {
    const PlanFigures plan =
        TrafficModel({{0, 0, 0, 0}, 0.15, 0.15, {1800, 1300, 1800}, 1.2}).evaluate({6, 3, 6, 6});
    EXPECT_EQ(plan.cycle, 27);
    for (const GroupFigures& g : plan.groups) {
        EXPECT_EQ(g.flow, 0);
        EXPECT_EQ(g.saturation, 0);
        EXPECT_EQ(g.queue95, 0);
    }
    EXPECT_EQ(plan.totalDelay, 0);
    EXPECT_EQ(plan.meanDelay, 0);
    EXPECT_EQ(plan.mostSaturated, 0u);
}

// A plan of no time at all serves nobody: every lane group with traffic is infinite.
TEST(TrafficModel, GivesAPlanOfNoTimeNoCapacity) {
    const PlanFigures plan = TrafficModel(crossroads()).evaluate({0, 0, 0, 0});
    EXPECT_EQ(plan.cycle, 0);
    for (const GroupFigures& g : plan.groups) {
        EXPECT_EQ(g.capacity, 0);
        EXPECT_EQ(g.saturation, std::numeric_limits<double>::infinity());
        EXPECT_EQ(g.delay, std::numeric_limits<double>::infinity());
    }
    EXPECT_EQ(plan.meanDelay, std::numeric_limits<double>::infinity());
}

// Without traffic a lane group without green is not saturated and costs nothing, but
// what would arrive there is never served: its delay is infinite, not the half cycle
// (27 s) of the uniform delay, while the groups with a green keep theirs.
TEST(TrafficModel, CountsNoLossForAGroupWithoutTrafficNorGreen) {
    const PlanFigures plan =
        TrafficModel({{0, 0, 0, 0}, 0.15, 0.15, {1800, 1300, 1800}, 1.2}).evaluate({25, 3, 20, 0});
    for (const GroupFigures& g : plan.groups) {
        EXPECT_EQ(g.saturation, 0);
        EXPECT_EQ(g.queue95, 0);
    }
    for (const std::size_t g : {4u, 5u}) {
        EXPECT_EQ(plan.groups[g].delay, std::numeric_limits<double>::infinity());
    }
    for (const std::size_t g : {0u, 1u, 2u, 3u}) {
        EXPECT_TRUE(std::isfinite(plan.groups[g].delay));
    }
    EXPECT_EQ(plan.totalDelay, 0);
    EXPECT_EQ(plan.meanDelay, 0);
}

// Whether a lane group is served is its green's doing, not its traffic's: one vehicle an
// hour turning left (a fifth of 5) with no green is never served, and costs the plan an
// infinite delay; no traffic with 0.01 s of effective green (« 25|3|20|1.21 » less 1.2 s)
// is served, at 1,800 × 0.01 / 55.21 = 0.33 vehicle an hour.
TEST(TrafficModel, ServesALaneGroupByItsGreenHoweverLittleItsTraffic) {
    const PlanFigures unserved =
        TrafficModel({{5, 5, 0, 0}, 0.2, 0, {1800, 1300, 1800}, 1.2}).evaluate({25, 3, 20, 0});
    for (const std::size_t g : {4u, 5u}) {
        EXPECT_EQ(unserved.groups[g].flow, 1);
        EXPECT_EQ(unserved.groups[g].saturation, std::numeric_limits<double>::infinity());
        EXPECT_EQ(unserved.groups[g].delay, std::numeric_limits<double>::infinity());
    }
    EXPECT_EQ(unserved.meanDelay, std::numeric_limits<double>::infinity());

    const PlanFigures sliver =
        TrafficModel({{0, 0, 0, 0}, 0.2, 0, {1800, 1300, 1800}, 1.2}).evaluate({25, 3, 20, 1.21});
    EXPECT_NEAR(sliver.groups[4].capacity, 0.326, 1e-3);
    EXPECT_TRUE(std::isfinite(sliver.groups[4].delay));
    EXPECT_EQ(sliver.groups[4].saturation, 0);
}

struct Saturated {
    const char* name;
    std::array<double, 4> approaches;
    double leftShare;
    std::size_t group; // the one most saturated under « 25|6|20|10 »
};

class MostSaturated : public testing::TestWithParam<Saturated> {};

// Each lane group in turn carries the most; between equals the first is named.
TEST_P(MostSaturated, IsTheGroupOfHighestDegreeOfSaturation) {
    const Traffic traffic{GetParam().approaches, GetParam().leftShare, 0, {1800, 1300, 1800}, 1.2};
    EXPECT_EQ(TrafficModel(traffic).evaluate({25, 6, 20, 10}).mostSaturated, GetParam().group);
}

INSTANTIATE_TEST_SUITE_P(
    Demands, MostSaturated,
    testing::Values(Saturated{"equalRoadA", {600, 600, 300, 300}, 0.15, 0},
                    Saturated{"heavierFromTheSouth", {600, 650, 300, 300}, 0.15, 1},
                    Saturated{"roadBFromTheEast", {100, 100, 500, 300}, 0.15, 2},
                    Saturated{"roadBFromTheWest", {100, 100, 300, 500}, 0.15, 3},
                    Saturated{"leftTurnsFromTheNorth", {600, 600, 100, 100}, 0.5, 4},
                    Saturated{"leftTurnsFromTheSouth", {600, 650, 100, 100}, 0.5, 5}),
    byName);

// One vehicle an hour, from the north, straight on, under « 25|6|20|10 »: g = 18.8 s of
// 73, c = 463.562, X = 1 / c = 0.0021572. The uniform delay 0.5 × 73 × (1 − 0.257534)²
// / (1 − X × 0.257534) = 20.13201 s and the incremental 900 [(X − 1) + √((X − 1)² +
// 4 X / c)] = 0.00839 s; Q1 = 54.2 / 3600 / (1 − 1 / 1800) = 0.015064 and Q2 = 0.25 c
// [(X − 1) + √((X − 1)² + 8 × 0.575931 X / c)] = 0.001245: Q95 = 0.016309 + 1.645 ×
// 0.127707 = 0.226387. The lightest traffic still counts, as a vehicle and in the mean.
TEST(TrafficModel, CountsTheLightestTraffic) {
    const PlanFigures plan =
        TrafficModel({{1, 0, 0, 0}, 0, 0, {1800, 1300, 1800}, 1.2}).evaluate({25, 6, 20, 10});
    const GroupFigures& g = plan.groups[0];
    EXPECT_NEAR(g.saturation, 0.0021572, 1e-7);
    EXPECT_NEAR(g.delay, 20.140401, 1e-6);
    EXPECT_NEAR(g.queue95, 0.226387, 1e-6);
    EXPECT_NEAR(plan.meanDelay, 20.140401, 1e-6);
    EXPECT_EQ(plan.mostSaturated, 0u);
}

// Some capacity, however little, is not none: 0.02 s of effective green in 55.22 s
// passes 1,800 × 0.02 / 55.22 = 0.652 vehicles an hour, X = 90 / 0.652 = 138.05.
TEST(TrafficModel, TellsLittleCapacityFromNone) {
    const PlanFigures plan = TrafficModel(crossroads()).evaluate({25, 3, 20, 1.22});
    EXPECT_NEAR(plan.groups[4].capacity, 0.651938, 1e-6);
    EXPECT_NEAR(plan.groups[4].saturation, 138.05, 1e-6);
    EXPECT_TRUE(std::isfinite(plan.meanDelay));
}

// A cycle of one second all given to road A's lane, no time lost: all of its
// saturation flow is capacity, and the lanes without green have none.
TEST(TrafficModel, GivesAWholeCycleOfGreenTheWholeSaturationFlow) {
    const PlanFigures plan = TrafficModel({{600, 600, 300, 300}, 0.15, 0.15, {1800, 1300, 1800}, 0})
                                 .evaluate({0, 0, 1, 0});
    EXPECT_EQ(plan.cycle, 1);
    EXPECT_EQ(plan.groups[0].capacity, 1800);
    EXPECT_NEAR(plan.groups[0].saturation, 510.0 / 1800, 1e-12);
    EXPECT_EQ(plan.groups[2].capacity, 0);
}

// Webster's cycle exists only below Y = 1: at 1 exactly and beyond it is infinite.
TEST(TrafficModel, HasNoWebsterCycleFromYOfOne) {
    // Y = 600 / 1,200 + 300 / 1,200 + 200 / 800 = 1, then road A's flows are doubled.
    const TrafficModel atOne({{800, 800, 300, 300}, 0.25, 0, {1200, 1200, 800}, 1.2});
    EXPECT_EQ(atOne.criticalSum(), 1);
    EXPECT_EQ(atOne.websterCycle(3), std::numeric_limits<double>::infinity());
    const TrafficModel beyond({{1600, 1600, 300, 300}, 0.25, 0, {1200, 1200, 800}, 1.2});
    EXPECT_EQ(beyond.criticalSum(), 1.75);
    EXPECT_EQ(beyond.websterCycle(3), std::numeric_limits<double>::infinity());
}

struct Tried {
    const char* name;
    SearchLimits limits;
    int plans;
};

class SearchBounds : public testing::TestWithParam<Tried> {};

// With n = cycle max − 3 (yellow + green min) seconds to share beyond the minimums,
// the plans are the ways of giving n seconds to three greens, over every cycle:
// C(n + 3, 3). So every bound of the three loops is reached and none passed.
TEST_P(SearchBounds, TriesEveryPlanWithinTheLimitsOnce) {
    const SearchResult result = searchPlan(TrafficModel(crossroads()), GetParam().limits);
    EXPECT_EQ(result.plansTried, GetParam().plans);
}

INSTANTIATE_TEST_SUITE_P(Limits, SearchBounds,
                         testing::Values(Tried{"onePlan", {3, 27, 6}, 1},
                                         Tried{"threeSecondsMore", {3, 30, 6}, 20},
                                         Tried{"longerYellowAndGreens", {4, 70, 10}, 4495},
                                         Tried{"defaults", {}, 142880}),
                         byName);

// Without traffic every plan ties at no delay and no saturation: the first one tried,
// the shortest cycle with every green at its minimum, is both kept and least saturated.
TEST(PlanSearch, KeepsTheFirstOfTiedPlans) {
    const SearchResult result =
        searchPlan(TrafficModel({{0, 0, 0, 0}, 0.15, 0.15, {1800, 1300, 1800}, 1.2}), {});
    ASSERT_TRUE(result.best);
    EXPECT_EQ(result.best->durations, (Durations{6, 3, 6, 6}));
    EXPECT_EQ(result.leastSaturated.durations, (Durations{6, 3, 6, 6}));
}

// A plan whose highest degree of saturation is exactly 1 is not proposed: in 24 s with
// yellows of 2 s the one plan, 6|2|6|6, gives road A's lane 1,600 × 6 / 24 = 400 an
// hour, its flow. It is still the least saturated plan, and a second more serves it.
TEST(PlanSearch, RefusesAPlanAtCapacity) {
    const TrafficModel model({{400, 0, 0, 0}, 0, 0, {1600, 1600, 1600}, 0});
    const SearchResult atCapacity = searchPlan(model, {2, 24, 6});
    EXPECT_FALSE(atCapacity.best);
    EXPECT_EQ(atCapacity.leastSaturated.groups[0].saturation, 1);
    EXPECT_EQ(atCapacity.leastSaturated.durations, (Durations{6, 2, 6, 6}));
    const SearchResult under = searchPlan(model, {2, 25, 6});
    ASSERT_TRUE(under.best);
    EXPECT_EQ(under.best->durations, (Durations{6, 2, 7, 6}));
}

TEST(PlanSearch, ProposesTheLeastDelayAndBeatsEveryNeighbour) {
    const TrafficModel model(crossroads());
    const SearchResult result = searchPlan(model, {});
    ASSERT_TRUE(result.best);
    const PlanFigures& best = *result.best;
    EXPECT_EQ(best.durations, (Durations{19, 3, 23, 6}));
    for (const GroupFigures& group : best.groups) {
        EXPECT_LT(group.saturation, 1);
    }
    // Moving a second from one green to another, or adding or removing one, costs delay.
    for (std::size_t from : GreenFields) {
        for (std::size_t to : GreenFields) {
            for (double step : {-1.0, 1.0}) {
                Durations neighbour = best.durations;
                neighbour[from] += step;
                if (to != from) {
                    neighbour[to] -= step;
                }
                if (neighbour[0] < 6 || neighbour[2] < 6 || neighbour[3] < 6) {
                    continue;
                }
                EXPECT_GE(model.evaluate(neighbour).totalDelay, best.totalDelay)
                    << neighbour[0] << '|' << neighbour[2] << '|' << neighbour[3];
            }
        }
    }
}

TEST(PlanSearch, KeepsToItsLimits) {
    const SearchResult result = searchPlan(TrafficModel(crossroads()), {4, 70, 10});
    ASSERT_TRUE(result.best);
    const Durations& d = result.best->durations;
    EXPECT_EQ(d[1], 4);
    EXPECT_GE(std::min({d[0], d[2], d[3]}), 10);
    EXPECT_LE(result.best->cycle, 70);
}

struct Refused {
    const char* name;
    Traffic traffic;
    SearchLimits limits;
    const char* message;
};

class Refusal : public testing::TestWithParam<Refused> {};

TEST_P(Refusal, NamesTheLaneGroupAndItsExcess) {
    const AdviceReport report(GetParam().traffic, GetParam().limits);
    EXPECT_EQ(report.refusal(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Demands, Refusal,
    testing::Values(
        Refused{"sumOfRatiosOverOne",
                {{1500, 600, 300, 300}, 0.15, 0.15, {1800, 1300, 1800}, 1.2},
                {},
                "aucun plan proposé\u00a0: la somme des rapports de débit critiques Y vaut "
                "1,06, au moins 1\u00a0; même au mieux, avec «\u00a024|3|71|14\u00a0» (cycle de "
                "118\u00a0s, au plus 120\u00a0s), «\u00a0A nord, tout droit et à droite\u00a0» "
                "reçoit 1\u202f275\u00a0véh/h pour une capacité de 1\u202f065\u00a0véh/h, "
                "210\u00a0véh/h de trop (degré de saturation 1,2)"},
        // Y = 600 / 1,200 + 300 / 1,200 + 200 / 800 = 1 exactly: at least 1.
        Refused{"sumOfRatiosExactlyOne",
                {{800, 800, 300, 300}, 0.25, 0, {1200, 1200, 800}, 1.2},
                {},
                "aucun plan proposé\u00a0: la somme des rapports de débit critiques Y vaut "
                "1, au moins 1\u00a0; même au mieux, avec «\u00a028|3|55|28\u00a0» (cycle de "
                "120\u00a0s, au plus 120\u00a0s), «\u00a0A nord, à gauche\u00a0» reçoit "
                "200\u00a0véh/h pour une capacité de 179\u00a0véh/h, 21\u00a0véh/h de trop "
                "(degré de saturation 1,12)"},
        // Within 30 s, 7|3|8|6 balances road A's lane (6.8 s of effective green,
        // 408 vehicles an hour, X = 1.25) against road B's (5.8 s, X = 1.19).
        Refused{"cycleTooShort",
                crossroads(),
                {3, 30, 6},
                "aucun plan proposé\u00a0: même au mieux, avec «\u00a07|3|8|6\u00a0» (cycle de "
                "30\u00a0s, au plus 30\u00a0s), «\u00a0A nord, tout droit et à droite\u00a0» "
                "reçoit 510\u00a0véh/h pour une capacité de 408\u00a0véh/h, 102\u00a0véh/h de "
                "trop (degré de saturation 1,25)"}),
    byName);

// The lost time is printed to a tenth, even when the model is given hundredths:
// L = 3 × (3 + 0.25) = 9.75 s.
TEST(AdviceReport, PrintsTheLostTimeToATenth) {
    Traffic traffic = crossroads();
    traffic.extraLost = 0.25;
    const AdviceReport report(traffic, {});
    ASSERT_EQ(report.refusal(), "");
    std::ostringstream text;
    report.writeText(text);
    const std::string second = text.str().substr(text.str().find('\n') + 1);
    EXPECT_EQ(second.substr(0, second.find('\n')),
              "Départ de Webster\u00a0: Y = 0,564, L = 9,8\u00a0s, cycle optimal (1,5\u00a0L + 5) "
              "/ (1 − Y) = 45\u00a0s");
}

TEST(AdviceReport, PrintsThePlanToTypeAndTheGain) {
    const AdviceReport report(crossroads(), {}, GivenPlan{{25, 6, 20, 10}, "25|6|20|10"});
    ASSERT_EQ(report.refusal(), "");
    std::ostringstream text;
    report.writeText(text);
    EXPECT_EQ(
        text.str().substr(0, text.str().find('\n')),
        "Plan proposé\u00a0: «\u00a019|3|23|6\u00a0» (Vert voie A|Jaune|Vert voie B|Vert voie "
        "G), cycle de 57\u00a0s, retard moyen attendu 26,9\u00a0s, niveau C");
    EXPECT_NE(text.str().find("\nGain\u00a0: 124,9\u00a0s par véhicule de moins, de "
                              "151,8\u00a0s (F) avec «\u00a025|6|20|10\u00a0» à 26,9\u00a0s (C) "
                              "avec «\u00a019|3|23|6\u00a0».\n"),
              std::string::npos)
        << text.str();
    std::ostringstream json;
    report.writeJson(json);
    EXPECT_EQ(json.str().substr(0, 22), "{\"plan\":\"19|3|23|6\",\"c");
    EXPECT_NE(json.str().find(",\"given\":{\"plan\":\"25|6|20|10\",\"cycle\":73,"),
              std::string::npos);
}

// On a French desktop the C library writes a decimal comma: the JSON numbers keep
// their point and the text its French digits (with_french_locale.sh runs this so).
TEST(AdviceReport, WritesTheSameNumbersInTheUsersLocale) {
    const test::UserLocale locale;
    SCOPED_TRACE("decimal point of the locale: " + test::UserLocale::decimalPoint());
    const AdviceReport report(crossroads(), {}, GivenPlan{{25, 6, 20, 10}, "25|6|20|10"});
    std::ostringstream json;
    report.writeJson(json);
    EXPECT_NE(json.str().find(",\"critical_sum\":0.5641,"), std::string::npos) << json.str();
    std::ostringstream text;
    report.writeText(text);
    EXPECT_NE(text.str().find("retard moyen attendu 26,9\u00a0s, niveau C"), std::string::npos)
        << text.str();
}

} // namespace
} // namespace carrefour::advice
