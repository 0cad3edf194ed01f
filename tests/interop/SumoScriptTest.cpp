// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// scripts/sumo.sh's command line and its reports: a refusal says what was wrong before
// the usage; MINUTES after the plans of --compare limits the runs; a single seed gives
// no confidence interval, written « — » in the tables and null in the JSON; the JSON
// lines keep a hostile plan as typed, for a strict reader.
#include "SumoRun.h"
#include "TestNames.h"

#include <ostream>
#include <string>
#include <vector>

namespace carrefour::test {
namespace {

namespace fs = std::filesystem;

// The script run in `folder`, its temporary folders there too.
ProcessRun runScript(const fs::path& folder, const std::vector<std::string>& arguments) {
    std::string command =
        "TMPDIR=. CARREFOUR_TRACE=" + shellQuoted(CARREFOUR_TRACE) + " " + shellQuoted(SUMO_SCRIPT);
    for (const std::string& argument : arguments) {
        command += " " + shellQuoted(argument);
    }
    return runIn(folder, command);
}

struct Refusal {
    const char* name;
    std::vector<std::string> arguments;
    std::string reason; // the first line, after « sumo.sh : »
};

void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

class ScriptRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(ScriptRefusal, SaysWhatWasWrongThenTheUsage) {
    const TestFolder scratch;
    fs::create_directories(scratch.path());
    const ProcessRun run = runScript(scratch.path(), GetParam().arguments);
    EXPECT_EQ(run.status, 2);
    const std::size_t end = run.output.find('\n');
    EXPECT_EQ(run.output.substr(0, end), "sumo.sh\u00a0: " + GetParam().reason);
    EXPECT_EQ(run.output.substr(end + 1, 23), "Usage: scripts/sumo.sh ");
    EXPECT_TRUE(fs::is_empty(scratch.path()));
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, ScriptRefusal,
    testing::Values(
        Refusal{"NoPlan", {}, "il manque le plan T0|T1|T2|T3"},
        Refusal{"UnknownOption",
                {"--graines", "3", "25|6|20|10"},
                "option inconnue «\u00a0--graines\u00a0»"},
        Refusal{"SeedsWithoutValue", {"--seeds"}, "il manque la valeur de «\u00a0--seeds\u00a0»"},
        Refusal{"DemandWithAnOptionForFile",
                {"--demand", "--jsonl", "25|6|20|10"},
                "il manque la valeur de «\u00a0--demand\u00a0»"},
        Refusal{"NoSeed",
                {"--seeds", "0", "25|6|20|10"},
                "«\u00a0--seeds\u00a0» vaut un nombre entier de 1 à 100, pas «\u00a00\u00a0»"},
        Refusal{"TooManySeedsWithLeadingZeros",
                {"--seeds", "000101", "25|6|20|10"},
                "«\u00a0--seeds\u00a0» vaut un nombre entier de 1 à 100, pas «\u00a0000101\u00a0»"},
        Refusal{"TooManyJobs",
                {"--jobs", "65", "25|6|20|10"},
                "«\u00a0--jobs\u00a0» vaut un nombre entier de 1 à 64, pas «\u00a065\u00a0»"},
        Refusal{"TwoPlansWithoutCompare",
                {"25|6|20|10", "20|3|24|6"},
                "un seul plan sans «\u00a0--compare\u00a0», pas 2"},
        Refusal{"CompareWithoutPlans", {"--compare"}, "il manque les plans à comparer"},
        Refusal{"CompareInTheGui",
                {"--gui", "--compare", "25|6|20|10"},
                "«\u00a0--compare\u00a0» ne s’emploie ni avec «\u00a0--gui\u00a0» ni avec "
                "«\u00a0--screenshot\u00a0»"},
        Refusal{"MinutesNotANumber",
                {"--compare", "25|6|20|10", "20|3|24|6", "trente"},
                "MINUTES est un nombre entier de 1 à 9999, pas «\u00a0trente\u00a0»"},
        Refusal{"MinutesOfAScreenshot",
                {"--screenshot", "vue.png", "25|6|20|10", "3"},
                "«\u00a0--screenshot\u00a0» ne prend pas MINUTES"}),
    test::byName);

// One seed of one minute for two plans: the heading says the limit, and no cell has an
// interval.
TEST_F(SumoTest, ComparisonOfOneSeedHasNoIntervalAndKeepsItsMinutes) {
    const TestFolder scratch;
    fs::create_directories(scratch.path());
    const ProcessRun run =
        runScript(scratch.path(), {"--seeds", "1", "--compare", "25|6|20|10", "20|3|24|6", "1"});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string nbsp = "\u00a0";
    EXPECT_NE(
        run.output.find("Comparaison sur 1 graines (1 à 1), demande d’une heure, limitée à 1" +
                        nbsp + "min" + nbsp + ":\n"),
        std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("«" + nbsp + "20|3|24|6" + nbsp + "»"), std::string::npos);
    std::size_t cells = 0;
    for (std::size_t at = 0; (at = run.output.find(nbsp + "s ± — ", at)) != std::string::npos;
         ++at) {
        ++cells;
    }
    // Four approaches and the whole, for each plan.
    EXPECT_EQ(cells, 10u) << run.output;
    EXPECT_EQ(run.output.find("± 0,0"), std::string::npos) << run.output;
    EXPECT_TRUE(fs::is_empty(scratch.path()));
}

TEST_F(SumoTest, JsonLinesKeepAHostilePlanAsTyped) {
    const TestFolder scratch;
    fs::create_directories(scratch.path());
    const std::string command = "cd " + shellQuoted(scratch.path().string()) +
                                " && TMPDIR=. CARREFOUR_TRACE=" + shellQuoted(CARREFOUR_TRACE) +
                                " " + shellQuoted(SUMO_SCRIPT) + " --seeds 1 --jsonl --compare " +
                                shellQuoted("25\"|6\\|20\u2028|10\xff\u0085") + " " +
                                shellQuoted("20|3|24|6") + " 1 2>/dev/null";
    const JsonLinesRun run = readJsonLines(command, {"plan", "seeds", "approaches.Ensemble.ci95"});
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.read.status, 0) << run.read.output;
    EXPECT_EQ(run.read.output, "\"25\\\"|6\\\\|20\\u2028|10\\ufffd\\u0085\"\n1\nnull\n"
                               "\"20|3|24|6\"\n1\nnull\n");
    EXPECT_TRUE(fs::is_empty(scratch.path()));
}

} // namespace
} // namespace carrefour::test
