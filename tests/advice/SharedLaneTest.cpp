// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Road B's shared lane against hand-worked cases: Harders's gap acceptance as the
// HCM writes it, the lane without opposite traffic, against an opposite queue that
// never clears, two opposed queues with left turns, this crossroads' default demand
// and plan, and the model's use of it unless the user forces a saturation flow.
#include "SharedLane.h"

#include "AdviceReport.h"
#include "TestNames.h"
#include "TrafficModel.h"

#include <cmath>
#include <gtest/gtest.h>
#include <sstream>

namespace carrefour::advice {
namespace {

using test::byName;

// Round figures: throughs every 2 s, left turns 2.4 s apart without opposite traffic,
// two sneakers, two opposite left turns 3 s together.
constexpr SharedLaneParameters Round = {1800, 5, 2.4, 2, 3};

// Harders's formula is the HCM's potential capacity of a movement that gives way
// (Highway Capacity Manual 2000, equation 17-3): c = v e^(−v t_c/3600) /
// (1 − e^(−v t_f/3600)). For a major-street left turn (t_c = 4.1 s, t_f = 2.2 s)
// against 400 vehicles an hour: 400 × 0.63410 / 0.21685 = 1,169.6 an hour, one
// left turn every 3.078 s of green.
TEST(SharedLane, LetsLeftTurnsGoAtHardersRate) {
    const SharedLane lane(1, 400, 0, {1800, 4.1, 2.2, 0, 3});
    EXPECT_NEAR(lane.leftTurnTime(), 3600 / 1169.6, 0.002);
    EXPECT_NEAR(SharedLane(1, 0, 0, Round).leftTurnTime(), 2.4, 1e-12);
}

struct Unopposed {
    const char* name;
    double leftShare;
    double green;
    double cycle;
    double saturation; // vehicles an hour of green
};

class WithoutOppositeTraffic : public testing::TestWithParam<Unopposed> {};

// Nothing to give way to: the lane passes its mix at the same rate whatever the plan,
// 3,600 / (0.8 × 2 + 0.2 × 2.4) = 1,730.77 an hour with a fifth of left turns.
TEST_P(WithoutOppositeTraffic, IsAThroughLaneOfItsMix) {
    const Unopposed& c = GetParam();
    const SharedLane lane(c.leftShare, 0, c.leftShare, Round);
    EXPECT_NEAR(lane.saturationFlow(c.green, c.cycle), c.saturation, 1e-3);
    EXPECT_EQ(lane.serve(c.green, c.cycle).sneaking, 0);
    EXPECT_EQ(lane.serve(c.green, c.cycle).clearing, 0);
}

INSTANTIATE_TEST_SUITE_P(Plans, WithoutOppositeTraffic,
                         testing::Values(Unopposed{"throughsShortGreen", 0, 10, 60, 1800},
                                         Unopposed{"throughsLongGreen", 0, 80, 90, 1800},
                                         Unopposed{"fifthLeftShortGreen", 0.2, 10, 60, 1730.7692},
                                         Unopposed{"fifthLeftLongGreen", 0.2, 50, 100, 1730.7692},
                                         Unopposed{"throughsNoGreen", 0, 0, 60, 1800},
                                         Unopposed{"fifthLeftNoGreen", 0.2, 0, 60, 1730.7692}),
                         byName);

// Harders's rate is continuous at no opposite traffic: one vehicle an hour (v = 1 / 3,600
// a second) already takes (1 − e^(−2.4 v)) / (v e^(−5 v)) = 0.00066644 / 0.00027739 =
// 2.402535 s, against the follow-up's 2.4 s with none.
TEST(SharedLane, GivesWayToTheLeastOppositeFlow) {
    EXPECT_NEAR(SharedLane(1, 1, 0, Round).leftTurnTime(), 2.402535, 1e-6);
}

// A lane of throughs has nobody to give way, whatever turns left opposite: a vehicle
// every 2 s, 10 in a 20 s green, no sneakers.
TEST(SharedLane, OfThroughsIsAThroughLaneAgainstAnyOppositeMix) {
    for (const double opposingLeft : {0.0, 0.2}) {
        const SharedLane lane(0, 400, opposingLeft, Round);
        const SharedLaneCycle c = lane.serve(20, 60);
        EXPECT_NEAR(c.vehicles, 10, 1e-12) << opposingLeft;
        EXPECT_EQ(c.sneaking, 0) << opposingLeft;
        EXPECT_NEAR(lane.saturationFlow(20, 60), 1800, 1e-9) << opposingLeft;
    }
}

struct LittleGreen {
    const char* name;
    double leftShare;
    double opposingFlow;
    double opposingLeftShare;
    double sneakers;
    double green;
    double vehicles; // a cycle, the sneakers with them
    double sneaking;
    double saturation; // vehicles an hour of green
};

class WithLittleGreen : public testing::TestWithParam<LittleGreen> {};

// No green passes no vehicle, not even a sneaker, and the lane's saturation flow is then
// its unopposed mix's: 3,600 / (0.25 × 2.4 + 0.75 × 2) = 1,714.2857 with a quarter
// turning left, 3,600 / (0.2 × 2.4 + 0.8 × 2) = 1,730.7692 with a fifth. Half a second of
// green against 320 throughs an hour with a fifth of left turns (400 vehicles) is all
// rounds: E[max(J, K)] = 4 + 4 − 0.64 / 0.36 = 6.2222 throughs, 12.4444 s, and the pair of
// left turns 3 s, so 5 / 15.4444 = 0.323741 vehicles a second, 0.161871 in the half second,
// 1,165.468 an hour; with the 2 sneakers, 2.161871 vehicles, 15,565.47 an hour.
TEST_P(WithLittleGreen, PassesWhatTheGreenLetsGo) {
    const LittleGreen& u = GetParam();
    SharedLaneParameters parameters = Round;
    parameters.sneakers = u.sneakers;
    const SharedLane lane(u.leftShare, u.opposingFlow, u.opposingLeftShare, parameters);
    EXPECT_NEAR(lane.serve(u.green, 60).vehicles, u.vehicles, 1e-6);
    EXPECT_NEAR(lane.saturationFlow(u.green, 60), u.saturation, 1e-3);
    EXPECT_EQ(lane.serve(u.green, 60).sneaking, u.sneaking);
}

INSTANTIATE_TEST_SUITE_P(Greens, WithLittleGreen,
                         testing::Values(LittleGreen{"noneAgainstAQueueThatNeverClears", 0.25, 1800,
                                                     0, 2, 0, 0, 0, 1714.2857},
                                         LittleGreen{"noneInRounds", 0.2, 320, 0.2, 2, 0, 0, 0,
                                                     1730.7692},
                                         LittleGreen{"halfASecondInRounds", 0.2, 320, 0.2, 0, 0.5,
                                                     0.161871, 0, 1165.468},
                                         LittleGreen{"halfASecondInRoundsWithSneakers", 0.2, 320,
                                                     0.2, 2, 0.5, 2.161871, 2, 15565.468}),
                         byName);

// An opposite lane of throughs only, 360 an hour (0.1 a second), clears the queue of a
// 40 s red at half a vehicle a second in 0.1 × 40 / (0.5 − 0.1) = 10 s of the 20 s green.
// Then a left turn takes (1 − e^(−0.24)) / (0.1 e^(−0.5)) = 3.517912 s and a vehicle of
// the mix, a quarter turning left, 0.25 × 3.517912 + 0.75 × 2 = 2.379478 s. The j = 0 to 9
// throughs (odds 0.25 × 0.75^j) ahead of the first left turn pass, Σ j 0.25 × 0.75^j =
// 2.267924; after it, the mix fills the green from the queue's end, 10 s for j ≤ 5
// (odds 0.822021), 20 − 2j for j = 6 to 9 (Σ 0.25 × 0.75^j (20 − 2j) = 0.693838):
// (8.220215 + 0.693838) / 2.379478 = 3.746222; a green of throughs alone (0.75^10 =
// 0.056314) passes 10 of them, 0.563135. A left turn holds the lane 0.25 × (3.517912 −
// 2.4) / 2.379478 = 0.117453 of the time, so 2 × 0.117453 × (1 − 0.056314) = 0.221679
// sneakers: 6.798960 vehicles in all.
TEST(SharedLane, AgainstOppositeThroughsFiltersThroughTheirGapsOnceTheirQueueHasGone) {
    const SharedLaneCycle c = SharedLane(0.25, 360, 0, Round).serve(20, 60);
    EXPECT_NEAR(c.clearing, 10, 1e-9);
    EXPECT_NEAR(c.sneaking, 0.221679, 1e-6);
    EXPECT_NEAR(c.vehicles, 6.798960, 1e-6);
}

// An opposite lane of throughs at its saturation flow never clears its queue: the
// lane passes the throughs ahead of its first left turn, then that left turn waits to
// the end of the green and goes with the sneakers. A quarter turning left, a green
// of 10 s: j = 0 to 4 throughs lead it with the odds 0.25 × 0.75^j, so
// Σ j 0.25 × 0.75^j = 1.1015625, and with 0.75^5 = 0.2373047 all five are throughs,
// 5 × 0.2373047 = 1.1865234: 2.2880859 vehicles; the 2 sneakers go unless the green
// saw no left turn, 2 × (1 − 0.2373047) = 1.5253906.
TEST(SharedLane, AgainstAQueueThatNeverClearsPassesTheLeadersAndTheSneakers) {
    const SharedLaneCycle c = SharedLane(0.25, 1800, 0, Round).serve(10, 60);
    EXPECT_EQ(c.clearing, 10);
    EXPECT_NEAR(c.sneaking, 1.5253906, 1e-6);
    EXPECT_NEAR(c.vehicles, 2.2880859 + 1.5253906, 1e-6);
    SharedLaneParameters noSneakers = Round;
    noSneakers.sneakers = 0;
    EXPECT_NEAR(SharedLane(0.25, 1800, 0, noSneakers).serve(10, 60).vehicles, 2.2880859, 1e-6);
}

// Two queued lanes, half of each turning left, leave in rounds while the opposite
// queue lasts: E[max(J, K)] = 1 + 1 − 0.25 / 0.75 = 1.6667 throughs, 3.3333 s, then
// both left turns in 3 s: 2 vehicles of this lane every 6.3333 s. 900 throughs an
// hour opposite (1,800 vehicles with their left turns) are more than the rounds pass:
// the 20 s green passes 20 × 2 / 6.3333 = 6.3158 vehicles.
TEST(SharedLane, LeavesInRoundsWithTheOppositeLeftTurns) {
    SharedLaneParameters noSneakers = Round;
    noSneakers.sneakers = 0;
    const SharedLaneCycle c = SharedLane(0.5, 900, 0.5, noSneakers).serve(20, 60);
    EXPECT_EQ(c.clearing, 20);
    EXPECT_NEAR(c.vehicles, 6.3158, 1e-4);
}

// This crossroads' default demand under the window's default plan « 25|6|20|10 »
// (cycle 73 s, road B's effective green 25 − 0.8 = 24.2 s), with the measured
// parameters: 300 vehicles an hour each way, 15 % turning left, so 255 opposite
// throughs and right turns. h = 3,600 / 1,751 = 2.05597 s; E[max(J, K)] = 2 × 5.6667
// − 0.7225 / 0.2775 = 8.7297; a round takes 8.7297 × 2.05597 + 5.37 = 23.318 s, so
// 1 / 0.15 / 23.318 = 0.285902 vehicles a second each way; the opposite queue of the
// 48.8 s red clears in 0.083333 × 48.8 / (0.285902 − 0.083333) = 20.0755 s. Then a
// left turn takes (1 − e^(−0.070833 × 2.63)) / (0.070833 e^(−0.070833 × 9.59)) =
// 4.7331 s, a vehicle of the mix 0.15 × 4.7331 + 0.85 × 2.05597 = 2.45753 s, and a
// left turn holds the lane 0.15 × (4.7331 − 2.63) / 2.45753 = 0.12837 of the time:
// 0.285902 × 20.0755 + 4.1245 / 2.45753 + 0.88 × 0.12837 = 7.5309 vehicles a cycle,
// 371.39 an hour, X = 0.808.
TEST(SharedLane, ServesTheDefaultDemandUnderTheDefaultPlan) {
    const SharedLane lane(0.15, 255, 0.15);
    const SharedLaneCycle c = lane.serve(24.2, 73);
    EXPECT_NEAR(c.clearing, 20.0755, 1e-3);
    EXPECT_NEAR(lane.leftTurnTime(), 4.7331, 1e-4);
    EXPECT_NEAR(c.sneaking, 0.88 * 0.12837, 1e-4);
    EXPECT_NEAR(c.vehicles, 7.5309, 1e-3);
    EXPECT_NEAR(lane.saturationFlow(24.2, 73), 7.5309 * 3600 / 24.2, 0.2);
}

TEST(TrafficModel, TakesRoadBsSaturationFlowFromItsSharedLaneUnlessForced) {
    Traffic traffic = {{600, 600, 300, 300}, 0.15, 0.15, {1800, 1300, 1800}, 1.2};
    const Durations plan = {25, 6, 20, 10};
    EXPECT_NEAR(TrafficModel(traffic).evaluate(plan).groups[2].capacity, 1300 * 23.8 / 73, 1e-9);
    traffic.sharedLane = true;
    const TrafficModel model(traffic);
    const SharedLane lane(0.15, 255, 0.15);
    EXPECT_NEAR(model.evaluate(plan).groups[2].capacity, lane.serve(23.8, 73).vehicles * 3600 / 73,
                1e-9);
    EXPECT_NEAR(model.evaluate(plan).groups[3].capacity, model.evaluate(plan).groups[2].capacity,
                1e-9);
    // Road A's lane groups keep their saturation flow.
    EXPECT_NEAR(model.evaluate(plan).groups[0].capacity, 1800 * 18.8 / 73, 1e-9);
}

struct ReferenceCase {
    const char* name;
    Traffic traffic;
};

class WebstersReference : public testing::TestWithParam<ReferenceCase> {};

// Road B's flow ratio is over its lane's saturation flow in Webster's plan, a plan that
// depends on that ratio: the model finds the plan that gives back the flow it assumed.
TEST_P(WebstersReference, IsThePlanItsOwnFlowRatioGives) {
    const TrafficModel model(GetParam().traffic);
    const Durations plan = model.websterPlan(3);
    const double cycle = plan[0] + plan[2] + plan[3] + 3 * plan[1];
    const double flow = model.flow(2);
    EXPECT_NEAR(flow / model.flowRatio(2), model.saturationFlow(2, plan[0] - 0.8, cycle), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Demands, WebstersReference,
    testing::Values(
        ReferenceCase{"default", {{600, 600, 300, 300}, 0.15, 0.15, {1716, 1212, 1652}, 0.8, true}},
        ReferenceCase{"manyRightTurns",
                      {{600, 600, 300, 300}, 0.1, 0.35, {1588, 1212, 1652}, 0.8, true}},
        ReferenceCase{"fewTurns",
                      {{700, 700, 350, 350}, 0.05, 0.05, {1829, 1212, 1652}, 0.8, true}}),
    byName);

// Where Y reaches 1 there is no Webster's plan: road B's flow ratio is then over its
// lane's saturation flow in half of a 120 s cycle.
TEST(TrafficModel, RefersRoadBToHalfOfTheLongestCycleWhereYReachesOne) {
    const TrafficModel model({{900, 900, 600, 400}, 0.2, 0.1, {1716, 1212, 1652}, 0.8, true});
    ASSERT_GE(model.criticalSum(), 1);
    for (const std::size_t group : {2u, 3u}) {
        EXPECT_NEAR(model.flow(group) / model.flowRatio(group),
                    model.saturationFlow(group, 60, 120), 1e-6)
            << group;
    }
}

// Each of road B's lanes gives way to the other arm's flow. With nobody entering from
// one arm, the other's lane has nothing to give way to, under any plan and in Webster's
// reference: its mix of 15 % left turns leaves every 0.15 × 2.63 + 0.85 × 3,600 / 1,751
// = 2.142073 s, 1,680.615 an hour of green; « 25|6|20|10 » gives it 24.2 s of 73, a
// capacity of 557.135 an hour, and its 400 vehicles a flow ratio of 0.238008.
TEST(TrafficModel, OpposesEachOfRoadBsLanesWithTheOtherArm) {
    for (const std::size_t loaded : {2u, 3u}) {
        Traffic traffic = {{600, 600, 0, 0}, 0.15, 0.1, {1716, 1212, 1652}, 0.8, true};
        traffic.approaches[loaded] = 400;
        const PlanFigures plan = TrafficModel(traffic).evaluate({25, 6, 20, 10});
        EXPECT_NEAR(plan.groups[loaded].capacity, 557.135, 1e-3) << loaded;
        EXPECT_NEAR(plan.groups[loaded].flowRatio, 0.238008, 1e-6) << loaded;
        EXPECT_EQ(plan.groups[5 - loaded].saturation, 0) << loaded;
    }
}

struct DoubtCase {
    const char* name;
    Traffic traffic;
    const char* proposal;
    std::size_t group; // of LaneGroups
    bool opposedQueue;
    double error;
    bool uncertain; // X × (1 + error) at least 0.95
};

class SharedLaneDoubt : public testing::TestWithParam<DoubtCase> {};

// Whether the opposite queue takes most of road B's green, in the proposal's own
// green, decides how far the model may err there. Light traffic, 5 % turning left,
// « 9|3|14|6 »: a 38 s cycle, 8.2 s of effective green after a 29.8 s red. Rounds of
// E[max(J, K)] = 19 + 19 − 0.9025 / 0.0975 = 28.74359 throughs of 2.055968 s and a pair
// of left turns, 64.4659 s, clear the opposite lane at 20 / 64.4659 = 0.310242 a second;
// its 100 vehicles an hour (0.027778 a second) queued in the red go in 0.027778 × 29.8 /
// (0.310242 − 0.027778) = 2.9306 s, 0.357 of the green: the fit's usual error, 9 %.
// 10 % turning left against 300 an hour, « 25|3|30|6 »: 70 s, 24.2 s of green after
// 45.8 s of red, rounds of 13.73684 × 2.055968 + 5.37 = 33.6125 s, 10 / 33.6125 =
// 0.297508 a second, a clearing of 0.083333 × 45.8 / (0.297508 − 0.083333) = 17.8203 s,
// 0.736 of the green: the fit's largest error, 20 %, which brings its X of 0.719 to 0.863,
// short of the 0.95 that would make the proposal say so. Where road A's lanes are the more
// saturated, their own error counts, 3 %: 30 % turning left from 200 an hour,
// « 8|3|8|6 » (31 s) gives its throughs 7.2 s at 1,716 an hour, 398.55, X = 140 / 398.55
// = 0.3513 and 0.3618 at worst, against road B's 0.3293 × 1.09 = 0.3589; 40 % from 300,
// « 6|3|10|7 » (32 s) gives its left turns 6.2 s at 1,652, 320.07, X = 120 / 320.07 =
// 0.3749 and 0.3862 at worst, against the throughs' 180 / 493.35 × 1.03 = 0.3758.
TEST_P(SharedLaneDoubt, ComesFromTheOppositeQueueInTheProposalsGreen) {
    const DoubtCase& c = GetParam();
    const AdviceReport report(c.traffic, {});
    ASSERT_EQ(report.proposalText(), c.proposal);
    EXPECT_EQ(report.doubt().group, c.group);
    EXPECT_EQ(report.doubt().opposedQueue, c.opposedQueue);
    EXPECT_EQ(report.doubt().error, c.error);
    EXPECT_EQ(report.uncertain(), c.uncertain);
}

INSTANTIATE_TEST_SUITE_P(
    Demands, SharedLaneDoubt,
    testing::Values(DoubtCase{"lightQueue",
                              {{200, 200, 100, 100}, 0.05, 0.1, {1716, 1212, 1652}, 0.8, true},
                              "9|3|14|6",
                              2,
                              false,
                              0.09,
                              false},
                    DoubtCase{"queueOverSevenTenths",
                              {{600, 600, 300, 300}, 0.1, 0.1, {1716, 1212, 1652}, 0.8, true},
                              "25|3|30|6",
                              2,
                              true,
                              0.2,
                              false},
                    DoubtCase{"roadAThroughs",
                              {{200, 200, 100, 100}, 0.3, 0.1, {1716, 1212, 1652}, 0.8, true},
                              "8|3|8|6",
                              0,
                              false,
                              0.03,
                              false},
                    DoubtCase{"roadALeftTurns",
                              {{300, 300, 50, 50}, 0.4, 0.1, {1716, 1212, 1652}, 0.8, true},
                              "6|3|10|7",
                              4,
                              false,
                              0.03,
                              false}),
    byName);

// The default demand with the measured figures: the proposal « 15|3|19|6 » leaves
// road B's lane at X = 0.83, and its opposite queue takes the whole 14.2 s of green,
// where the fit errs by up to 20 %: 0.83 × 1.2 = 0.99.
TEST(AdviceReport, SaysWhichLaneGroupTheModelDoubtsUnlessTheUserForcesIt) {
    Traffic traffic = {{600, 600, 300, 300}, 0.15, 0.15, {1716, 1212, 1652}, 0.8, true};
    const AdviceReport report(traffic, {});
    ASSERT_EQ(report.proposalText(), "15|3|19|6");
    ASSERT_TRUE(report.uncertain());
    EXPECT_EQ(report.doubt().group, 2u);
    EXPECT_TRUE(report.doubt().opposedQueue);
    std::ostringstream text;
    report.writeText(text);
    EXPECT_NE(
        text.str().find(
            "\n\nLe modèle est le moins sûr de «\u00a0B est, voie unique\u00a0»\u00a0: son "
            "degré de saturation 0,83 passerait à 0,99 si son débit de saturation était "
            "surestimé de 20\u00a0%, l’erreur possible du modèle quand la file d’en face, avec "
            "ses tourne-à-gauche, occupe l’essentiel du vert\u00a0; scripts/sumo.sh --refine "
            "cherche dans SUMO un meilleur plan voisin.\n"),
        std::string::npos)
        << text.str();
    std::ostringstream json;
    report.writeJson(json);
    EXPECT_NE(json.str().find("],\"uncertain\":{\"group\":\"B est, voie unique\",\"saturation\":"
                              "0.8266,\"error\":0.2,\"opposed_queue\":true}}"),
              std::string::npos)
        << json.str();

    traffic.sharedLane = false;
    const AdviceReport forced(traffic, {});
    EXPECT_FALSE(forced.uncertain());
    std::ostringstream forcedText;
    forced.writeText(forcedText);
    EXPECT_EQ(forcedText.str().find("moins sûr"), std::string::npos);
}

} // namespace
} // namespace carrefour::advice
