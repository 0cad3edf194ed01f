// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Every JSON the trace tool prints, read back by a strict JSON Lines reader (Python's
// json module, tests/support/read_json_lines.py) after hostile texts went in: quotes,
// backslashes, control characters, ill-formed UTF-8 and the line separators that some
// readers split lines on.
#include "TestNames.h"
#include "TraceProcess.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace carrefour::test {
namespace {

std::string traceCommand(const std::vector<std::string>& arguments) {
    std::string command = shellQuoted(CARREFOUR_TRACE);
    for (const std::string& argument : arguments) {
        command += " " + shellQuoted(argument);
    }
    return command + " </dev/null 2>/dev/null";
}

struct Hostile {
    const char* name;
    std::string text;
    std::string json; // the text as the reader reads it, in ASCII JSON
};

void PrintTo(const Hostile& hostile, std::ostream* out) {
    *out << hostile.name;
}

const std::vector<Hostile> HostilePlans = {
    {"QuoteAndBackslash", "25\"|6|20|10\\", R"("25\"|6|20|10\\")"},
    {"ControlCharacters", "25\x01|6\t|20\x1b|10\x7f", R"("25\u0001|6\t|20\u001b|10\u007f")"},
    {"LineEnds", "25\n|6\r|20|10", R"("25\n|6\r|20|10")"},
    {"IllFormedUtf8", "25\xff|6\xc3|20\xed\xa0\x80|10",
     R"("25\ufffd|6\ufffd|20\ufffd\ufffd\ufffd|10")"},
    {"LineSeparators", "25\u2028|6\u2029|20\u0085|10", R"("25\u2028|6\u2029|20\u0085|10")"},
    {"FrenchText", "25\u00a0s|6|vingt|10 ∞", R"("25\u00a0s|6|vingt|10 \u221e")"},
};

class ProposedJson : public testing::TestWithParam<Hostile> {};

// The plan to compare with is written as typed: it is the one text of the object that
// comes from the user.
TEST_P(ProposedJson, KeepsTheGivenPlanAsTyped) {
    const JsonLinesRun run =
        readJsonLines(traceCommand({"--propose", "--jsonl", "--plan", GetParam().text}),
                      {"plan", "given.plan", "groups"});
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.read.status, 0) << run.read.output;
    const std::string plan = run.read.output.substr(0, run.read.output.find('\n'));
    EXPECT_EQ(plan, R"("15|3|19|6")");
    const std::size_t given = plan.size() + 1;
    EXPECT_EQ(run.read.output.substr(given, run.read.output.find('\n', given) - given),
              GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(Plans, ProposedJson, testing::ValuesIn(HostilePlans), test::byName);

// The lane groups' names, with their accents and commas, come out as the report writes them.
TEST(ProposedJson, NamesTheLaneGroupsInFrench) {
    const JsonLinesRun run =
        readJsonLines(traceCommand({"--propose", "--jsonl"}), {"groups.0", "los"});
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.read.status, 0) << run.read.output;
    EXPECT_EQ(run.read.output.substr(0, run.read.output.find(", \"approach\"")),
              R"({"group": "A nord, tout droit et \u00e0 droite")");
    EXPECT_EQ(run.read.output.substr(run.read.output.rfind('\n', run.read.output.size() - 2)),
              "\n\"C\"\n");
}

// Hostile duration texts reach the controller; what comes back in the lines is the
// controller's own French sentence, with its no-break spaces and guillemets.
TEST(TraceJson, EveryLineIsAnObjectAfterHostileTexts) {
    const JsonLinesRun run = readJsonLines(
        traceCommand({"--jsonl", "appliquer 40000\"|\\|\x01\u2028|\xff", "battement", "panne"}),
        {"event", "error", "heads.0"});
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.read.status, 0) << run.read.output;
    EXPECT_EQ(run.read.output,
              "\"appliquer\"\n"
              R"("La dur\u00e9e du cycle d\u00e9passerait 32\u202f767\u00a0s\u00a0: )"
              R"(\u00ab\u00a0Vert voie A\u00a0\u00bb ne peut pas d\u00e9passer )"
              R"(32\u202f767\u00a0s avec les autres dur\u00e9es saisies.")"
              "\n\"RJV\"\n"
              "\"battement\"\nnull\n\"RJ.\"\n"
              "\"panne\"\nnull\n\".J.\"\n");
}

} // namespace
} // namespace carrefour::test
