// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The plan review that --review prints: the findings each kind of plan must get,
// their levels and references, the exit status, and the refusal of malformed calls.
#include "TestNames.h"
#include "TraceProcess.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace carrefour::test {
namespace {

constexpr std::array<std::string_view, 3> Levels = {"erreur", "avertissement", "note"};

// A finding the review must print: its level and words its line must hold.
struct Expect {
    std::string_view level;
    std::vector<std::string> words;
};

struct Plan {
    const char* name;
    std::string durations; // T0|T1|T2|T3
    int status;
    // Every error and warning the plan must get, and no other; and notes it must get.
    std::vector<Expect> findings;
};

std::string_view levelOf(const std::string& line) {
    for (const std::string_view level : Levels) {
        if (line.rfind(std::string(level) + "\u00A0: ", 0) == 0) {
            return level;
        }
    }
    return {};
}

// The warnings that road A's through-and-right lanes, served by « Vert voie B », get
// more of the default demand than the plan lets through.
const Expect RoadANorthSaturated = {"avertissement",
                                    {"«\u00A0A nord, tout droit et à droite\u00A0»",
                                     "«\u00A0Vert voie B\u00A0»", "degré de saturation", "HCM"}};
const Expect RoadASouthSaturated = {"avertissement",
                                    {"«\u00A0A sud, tout droit et à droite\u00A0»",
                                     "«\u00A0Vert voie B\u00A0»", "degré de saturation", "HCM"}};

class PlanReview : public testing::TestWithParam<Plan> {};

TEST_P(PlanReview, PrintsTheFindingsOfThePlan) {
    const TraceRun run = runTrace({"--review", GetParam().durations});
    EXPECT_EQ(run.status, GetParam().status) << run.errors;
    EXPECT_TRUE(run.errors.empty()) << run.errors;

    std::size_t lastLevel = 0;
    std::size_t serious = 0;
    for (const std::string& line : run.lines) {
        const std::string_view level = levelOf(line);
        ASSERT_FALSE(level.empty()) << line;
        const auto rank = static_cast<std::size_t>(std::find(Levels.begin(), Levels.end(), level) -
                                                   Levels.begin());
        EXPECT_GE(rank, lastLevel) << "errors, then warnings, then notes: " << line;
        lastLevel = rank;
        serious += level != "note" ? 1u : 0u;
    }

    std::vector<bool> used(run.lines.size(), false);
    std::size_t expectedSerious = 0;
    for (const Expect& expect : GetParam().findings) {
        expectedSerious += expect.level != "note" ? 1u : 0u;
        bool found = false;
        for (std::size_t i = 0; i < run.lines.size() && !found; ++i) {
            const std::string& line = run.lines[i];
            found =
                !used[i] && levelOf(line) == expect.level &&
                std::all_of(expect.words.begin(), expect.words.end(), [&](const std::string& w) {
                    return line.find(w) != std::string::npos;
                });
            used[i] = used[i] || found;
        }
        std::string words;
        for (const std::string& w : expect.words) {
            words += " «" + w + "»";
        }
        EXPECT_TRUE(found) << expect.level << ":" << words;
    }
    EXPECT_EQ(serious, expectedSerious) << testing::PrintToString(run.lines);
}

// A pair's wait at red, from the end of its yellow to its next green, is the rest
// of the cycle: the other two greens and the three yellows but its own.
INSTANTIATE_TEST_SUITE_P(
    Plans, PlanReview,
    testing::Values(
        // Road A's through lanes get 19.2 s of effective green in 73 s: 456 vehicles an
        // hour of 1,732 an hour of green (15 % of right turns in 85 %), less than their 510.
        Plan{"DefaultPlanSaturatesRoadA",
             "25|6|20|10",
             0,
             {{"avertissement",
               {"«\u00A0A nord, tout droit et à droite\u00A0»", "«\u00A0Vert voie B\u00A0»",
                "456\u00A0véh/h", "1,12", "HCM"}},
              RoadASouthSaturated,
              {"note", {"rouge intégral", "[", "]"}},
              {"note", {"«\u00A0Panne !\u00A0»", "30 fois par minute", "50 à 60", "MUTCD"}}}},
        // Seuils(1) = Seuils(2): the second pair's green never goes out, and red joins it.
        Plan{"NoGreenA",
             "0|6|20|10",
             0,
             {{"avertissement", {"Feux(2) et Feux(3)", "le rouge et le vert"}},
              {"avertissement", {"«\u00A0Vert voie A\u00A0»", "0\u00A0s", "6\u00A0s", "IISR"}},
              {"avertissement",
               {"«\u00A0B est, voie unique\u00A0»", "«\u00A0Vert voie A\u00A0»",
                "capacité de 0\u00A0véh/h", "∞", "HCM"}},
              {"avertissement",
               {"«\u00A0B ouest, voie unique\u00A0»", "«\u00A0Vert voie A\u00A0»",
                "degré de saturation", "HCM"}}}},
        // Every switch value meets another: the yellows never go out, nothing turns
        // green, and the first pair stays dark until the first reload.
        Plan{"NoYellow",
             "25|0|20|10",
             0,
             {{"avertissement", {"Feux(0) et Feux(1)", "éteints", "secondes 1 à 20"}},
              {"avertissement",
               {"Feux(0) et Feux(1)", "«\u00A0Vert voie B\u00A0»", "jamais au vert"}},
              {"avertissement",
               {"Feux(2) et Feux(3)", "«\u00A0Vert voie A\u00A0»", "jamais au vert"}},
              {"avertissement",
               {"Feux(4) et Feux(5)", "«\u00A0Vert voie G\u00A0»", "jamais au vert"}},
              {"avertissement",
               {"«\u00A0Jaune\u00A0»", "0\u00A0s", "3\u00A0s", "5\u00A0s", "MUTCD"}}}},
        // Seuils(5) = 0 is never reached: the first pair keeps its red under the
        // next yellow, the yellows of the start pattern stay under the greens.
        Plan{"NoGreenB",
             "25|6|0|10",
             0,
             {{"avertissement", {"Feux(0) et Feux(1)", "jamais au vert"}},
              {"avertissement", {"Feux(0) et Feux(1)", "le rouge et le jaune"}},
              {"avertissement", {"Feux(2) et Feux(3)", "le jaune et le vert"}},
              {"avertissement", {"Feux(4) et Feux(5)", "le jaune et le vert"}},
              {"avertissement", {"«\u00A0Vert voie B\u00A0»", "0\u00A0s"}},
              RoadANorthSaturated,
              RoadASouthSaturated}},
        // Seuils(3) = Seuils(4): the left-turn green never goes out.
        Plan{"NoGreenG",
             "25|6|20|0",
             0,
             {{"avertissement", {"Feux(4) et Feux(5)", "le rouge et le vert"}},
              {"avertissement", {"«\u00A0Vert voie G\u00A0»", "0\u00A0s"}},
              {"avertissement",
               {"«\u00A0A nord, à gauche\u00A0»", "«\u00A0Vert voie G\u00A0»",
                "degré de saturation", "HCM"}},
              {"avertissement",
               {"«\u00A0A sud, à gauche\u00A0»", "«\u00A0Vert voie G\u00A0»", "degré de saturation",
                "HCM"}}}},
        Plan{"ShortYellow",
             "25|2|20|10",
             0,
             {{"avertissement", {"«\u00A0Jaune\u00A0»", "2\u00A0s", "3\u00A0s"}}}},
        // Seconds are written as the timing diagram writes them.
        Plan{"FractionalYellow",
             "25|2.125|20|10",
             0,
             {{"avertissement", {"«\u00A0Jaune\u00A0»", "2,125\u00A0s"}}}},
        Plan{"FractionalGreen",
             "25|6|5.5|10",
             0,
             {{"avertissement", {"«\u00A0Vert voie B\u00A0»", "5,5\u00A0s", "6\u00A0s"}},
              RoadANorthSaturated,
              RoadASouthSaturated}},
        Plan{"CycleTooLong",
             "25|10905|20|10",
             1,
             {{"erreur", {"«\u00A0Jaune\u00A0» ne peut pas dépasser 10\u202F904\u00A0s"}}}},
        Plan{"NegativeDuration",
             "25|6|-3|10",
             1,
             {{"erreur", {"négative", "«\u00A0Vert voie B\u00A0»", "32\u202F714\u00A0s"}}}},
        // A cycle of 172 s: the left-turn pair waits 60 + 4 + 80 + 4 = 148 s, the
        // others 108 s and 92 s.
        Plan{"CycleOver120Seconds",
             "80|4|60|20",
             0,
             {{"avertissement",
               {"Feux(4) et Feux(5)", "rouge", "148\u00A0s", "120\u00A0s", "IISR"}}}}),
    byName);

// The saturation is worked out for the demand given: with 400 vehicles an hour on
// road A, 340 of them in the through lane, the default plan serves every lane group.
TEST(PlanReviewOfDemand, FindsNoSaturationUnderALighterDemand) {
    const std::string demand = temporaryFile(".demand");
    std::ofstream(demand) << "a_nord = 400\na_sud = 400\n";
    const TraceRun light = runTrace({"--review", "25|6|20|10", "--demand", demand});
    const TraceRun heavy = runTrace({"--review", "25|6|20|10"});
    std::filesystem::remove(demand);
    EXPECT_EQ(light.status, 0) << light.errors;
    ASSERT_EQ(heavy.lines.size(), light.lines.size() + 2);
    for (const std::string& line : light.lines) {
        EXPECT_EQ(line.find("saturation"), std::string::npos) << line;
    }
}

struct Call {
    const char* name;
    std::vector<std::string> arguments;
};

class MalformedCall : public testing::TestWithParam<Call> {};

TEST_P(MalformedCall, IsRefusedWithStatus2) {
    const TraceRun run = runTrace(GetParam().arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.lines.empty()) << run.lines.front();
    EXPECT_EQ(run.errors.rfind("carrefour-trace\u00A0: ", 0), 0u) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(
    Calls, MalformedCall,
    testing::Values(Call{"ReviewWithoutPlan", {"--review"}},
                    Call{"ReviewOfThreeTexts", {"--review", "25|6|20"}},
                    Call{"ReviewOfFiveTexts", {"--review", "25|6|20|10|5"}},
                    Call{"ReviewAndCommand", {"--review", "25|6|20|10", "battement"}},
                    Call{"ReviewAndJsonLines", {"--jsonl", "--review", "25|6|20|10"}},
                    Call{"ReviewTwice", {"--review", "25|6|20|10", "--review", "1|1|1|1"}},
                    Call{"SvgWithoutFile", {"--svg"}},
                    Call{"SvgTwice", {"--svg", "a.svg", "--svg", "b.svg", "battement"}},
                    Call{"SvgTooLong", {"--svg", "a.svg", "battement 10001"}},
                    Call{"UnknownOption", {"--frobnicate", "battement"}},
                    Call{"ReviewOfAMissingDemand",
                         {"--review", "25|6|20|10", "--demand", "/nonexistent/demande"}}),
    byName);

} // namespace
} // namespace carrefour::test
