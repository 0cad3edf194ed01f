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

#include <gtest/gtest.h>
#include <sstream>
#include <string>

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
