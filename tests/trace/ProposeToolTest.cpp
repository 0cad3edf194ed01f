// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// carrefour-trace --propose run as a process: the plan for the default demand as
// text and as JSON, the refusal of a demand no plan serves (status 1), and
// malformed demands and plans (status 2).
#include "TestNames.h"
#include "TraceProcess.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace carrefour::test {
namespace {

struct Call {
    const char* name;
    std::vector<std::string> arguments; // "DEMAND" stands for a file holding `demand`
    const char* demand;
    int status;
    const char* output; // the first line of standard output, or of standard error
};

class Propose : public testing::TestWithParam<Call> {};

TEST_P(Propose, PrintsThePlanOrRefuses) {
    const Call& call = GetParam();
    const std::string demand = temporaryFile(".demand");
    std::ofstream(demand) << call.demand;
    std::vector<std::string> arguments = call.arguments;
    for (std::string& argument : arguments) {
        argument = argument == "DEMAND" ? demand : argument;
    }
    const TraceRun run = runTrace(arguments);
    std::filesystem::remove(demand);
    EXPECT_EQ(run.status, call.status) << run.errors;
    const std::string first = call.status == 0 ? (run.lines.empty() ? "" : run.lines.front())
                                               : run.errors.substr(0, run.errors.find('\n'));
    EXPECT_EQ(first.substr(0, std::string(call.output).size()), call.output);
    if (call.status != 0) {
        EXPECT_TRUE(run.lines.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Calls, Propose,
    testing::Values(
        Call{"defaultDemand",
             {"--propose"},
             "",
             0,
             "Plan proposé\u00a0: «\u00a015|3|19|6\u00a0» (Vert voie A|Jaune|Vert voie B|Vert voie "
             "G), cycle de 49\u00a0s, retard moyen attendu 29,6\u00a0s, niveau C"},
        Call{"jsonLine", {"--jsonl", "--propose"}, "", 0, R"({"plan":"15|3|19|6","cycle":49,)"},
        // Forced, road B's saturation flow is fixed again: at the value measured at the
        // default demand and plan, the proposal is the one of a fixed shared lane.
        Call{"forcedSharedLaneSaturation",
             {"--propose", "--demand", "DEMAND"},
             "sature_b = 1212\n",
             0,
             "Plan proposé\u00a0: «\u00a020|3|24|6\u00a0» (Vert voie A|Jaune|Vert voie B|Vert voie "
             "G), cycle de 59\u00a0s, retard moyen attendu 28,3\u00a0s, niveau C"},
        // The demand's saturation flows and lost time reach the model: with 1,800
        // vehicles an hour everywhere road B's ratio falls from 0.248 to 0.167 and
        // its green with it.
        Call{"saturationFlowsOfTheDemand",
             {"--propose", "--demand", "DEMAND", "--jsonl"},
             "sature_a = 1800\nsature_b = 1800\nsature_g = 1800\nperte = 10\n",
             0,
             R"({"plan":"14|3|22|6","cycle":51,)"},
        // A yellow of 4 s loses 3 s more a cycle: Webster's cycle grows from 57 to 69 s.
        Call{"longerYellow",
             {"--propose", "--jaune", "4", "--jsonl"},
             "",
             0,
             R"({"plan":"27|4|29|7","cycle":75,)"},
        Call{"demandNoPlanServes",
             {"--propose", "--demand", "DEMAND"},
             "a_nord = 1500\n",
             1,
             "carrefour-trace\u00a0: aucun plan proposé\u00a0: la somme des rapports de débit "
             "critiques Y vaut 1,1, au moins 1\u00a0; même au mieux, avec «\u00a026|3|71|14\u00a0» "
             "(cycle de 120\u00a0s, au plus 120\u00a0s), «\u00a0A nord, tout droit et à "
             "droite\u00a0» reçoit 1\u202f275\u00a0véh/h pour une capacité de "
             "1\u202f013\u00a0véh/h, 262\u00a0véh/h de trop (degré de saturation 1,26)"},
        Call{"unknownDemandKey",
             {"--propose", "--demand", "DEMAND"},
             "sature = 1800\n",
             2,
             "carrefour-trace\u00a0: "},
        Call{"saturationFlowTooLow",
             {"--propose", "--demand", "DEMAND"},
             "sature_b = 50\n",
             2,
             "carrefour-trace\u00a0: "},
        Call{"negativeGreenToCompare",
             {"--propose", "--plan", "25|6|-3|10"},
             "",
             2,
             "carrefour-trace\u00a0: plan invalide «\u00a025|6|-3|10\u00a0»\u00a0: La durée "
             "«\u00a0Vert voie B\u00a0» est négative\u00a0: saisissez une valeur de 0 à "
             "32\u202f714\u00a0s avec les autres durées saisies."}),
    byName);

// A lane group with traffic and no green is never served: its degree of saturation, its
// delay and its queue are « ∞ » in the table (null in the JSON), and so is the whole
// plan's mean delay. The columns' widths aside, its rows read so.
TEST(ProposeTool, WritesAGroupWithoutGreenAsNeverServed) {
    const TraceRun run = runTrace({"--propose", "--plan", "25|6|20|0"});
    ASSERT_EQ(run.status, 0) << run.errors;
    std::vector<std::string> rows;
    for (const std::string& line : run.lines) {
        std::string row;
        for (const char c : line) {
            if (c != ' ' || (!row.empty() && row.back() != ' ')) {
                row += c;
            }
        }
        if (row.starts_with("A nord, à gauche") || row.starts_with("Ensemble") ||
            row.starts_with("Gain")) {
            rows.push_back(row);
        }
    }
    EXPECT_EQ(rows,
              (std::vector<std::string>{
                  "A nord, à gauche Vert voie G 90\u00a0véh/h 0,054 0,51 31,4\u00a0s C "
                  "4\u00a0véh., 30/400\u00a0m",
                  "Ensemble 29,6\u00a0s C",
                  "A nord, à gauche Vert voie G 90\u00a0véh/h 0,054 ∞ ∞\u00a0s F "
                  "∞\u00a0véh., ∞/400\u00a0m, plus que le bras",
                  "Ensemble ∞\u00a0s F",
                  "Gain\u00a0: ∞\u00a0s par véhicule de moins, de ∞\u00a0s (F) avec "
                  "«\u00a025|6|20|0\u00a0» à 29,6\u00a0s (C) avec «\u00a015|3|19|6\u00a0»."}));

    const JsonLinesRun json =
        readJsonLines(shellQuoted(CARREFOUR_TRACE) + " --propose --jsonl --plan '25|6|20|0'",
                      {"given.groups.4.saturation", "given.groups.4.delay", "given.groups.4.los",
                       "given.groups.4.queue95", "given.mean_delay", "gain"});
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.read.output, "null\nnull\n\"F\"\nnull\nnull\nnull\n");
}

} // namespace
} // namespace carrefour::test
