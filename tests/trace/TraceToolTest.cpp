// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The trace tool run as a process: its JSON lines, its table, its input from
// standard input, its version, and its refusal of malformed commands.
#include "TestNames.h"
#include "TraceProcess.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using carrefour::test::TraceRun;

TraceRun trace(const std::vector<std::string>& arguments, const std::string& input = {}) {
    return carrefour::test::runTrace(arguments, input);
}

TEST(TraceTool, PrintsOneJsonLinePerCommandAndTick) {
    const TraceRun run = trace({"--jsonl", "appliquer 25|6|20|10", "battement 160"});
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), 161u);
    EXPECT_EQ(run.lines[0], R"({"step":1,"event":"appliquer","Seuils":[73,67,42,36,26,20],)"
                            R"("Compteur":21,"Mode":0,"Degagement":0,"arrows":false,)"
                            R"("heads":["...","...",".J.",".J.",".J.",".J."],"error":null})");
    EXPECT_EQ(run.lines[1], R"({"step":2,"event":"battement","Seuils":[73,67,42,36,26,20],)"
                            R"("Compteur":20,"Mode":0,"Degagement":0,"arrows":false,)"
                            R"("heads":["..V","..V","R..","R..","R..","R.."],"error":null})");
    // Tick 60 starts from the countdown 35 with the left-turn pair green.
    EXPECT_EQ(run.lines[60], R"({"step":61,"event":"battement","Seuils":[73,67,42,36,26,20],)"
                             R"("Compteur":34,"Mode":0,"Degagement":1,"arrows":true,)"
                             R"("heads":["R..","R..","R..","R..","..V","..V"],"error":null})");
    EXPECT_EQ(run.lines[160].rfind(R"({"step":161,"event":"battement",)", 0), 0u);
}

TEST(TraceTool, ReportsARefusedApplyAndGoesOn) {
    const TraceRun run = trace({"--jsonl", "appliquer 25|10905|20|10", "panne", "battement"});
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), 3u);
    EXPECT_NE(run.lines[0].find(R"("Seuils":[0,0,0,0,0,0],)"), std::string::npos);
    EXPECT_NE(run.lines[0].find(R"("heads":["RJV","RJV","RJV","RJV","RJV","RJV"])"),
              std::string::npos);
    const std::string error =
        "La durée du cycle dépasserait 32\u202F767\u00A0s\u00A0: «\u00A0Jaune\u00A0» "
        "ne peut pas dépasser 10\u202F904\u00A0s avec les autres durées saisies.";
    EXPECT_NE(run.lines[0].find(R"("error":")" + error + R"("})"), std::string::npos)
        << run.lines[0];
    EXPECT_NE(run.lines[1].find(R"("event":"panne")"), std::string::npos);
    EXPECT_NE(run.lines[2].find(R"("heads":[".J.",".J.",".J.",".J.",".J.",".J."])"),
              std::string::npos);
}

TEST(TraceTool, ReadsCommandsFromStandardInput) {
    const TraceRun run =
        trace({"--jsonl"}, "# default plan\n\nappliquer 25|6|20|10\r\nbattement 2\n");
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), 3u);
    EXPECT_NE(run.lines[2].find(R"("step":3,"event":"battement")"), std::string::npos);
}

TEST(TraceTool, PrintsATableWithAHeader) {
    const TraceRun run = trace({"appliquer 25|6|20|10", "battement 3", "appliquer 1|||-1"});
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), 6u);
    for (const char* column : {"Seuils", "Compteur", "Mode", "Degagement", "Feux(0)", "Feux(5)"}) {
        EXPECT_NE(run.lines[0].find(column), std::string::npos) << column;
    }
    EXPECT_NE(run.lines[1].find("73     67     42     36     26     20"), std::string::npos);
    EXPECT_NE(run.lines[2].find("..V"), std::string::npos);
    // The heads sit under their headings on screen, where "è" takes one column.
    const auto column = [](const std::string& line, const std::string& text) {
        const std::string before = line.substr(0, line.find(text));
        return std::count_if(before.begin(), before.end(),
                             [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    };
    EXPECT_EQ(column(run.lines[1], ".J."), column(run.lines[0], "Feux(2)") + 2);
    EXPECT_EQ(column(run.lines[1], "73"), column(run.lines[0], "Seuils") + 4);
    // The refusal says what to type: with the other texts, « Vert voie G » can hold 32 766 s.
    const std::string error =
        "La durée «\u00A0Vert voie G\u00A0» est négative\u00A0: saisissez une valeur de 0 à 32\u202F766\u00A0s avec les autres durées saisies.";
    ASSERT_NE(run.lines[5].find(error), std::string::npos) << run.lines[5];
    EXPECT_EQ(column(run.lines[5], error), column(run.lines[0], "erreur"));
}

TEST(TraceTool, PrintsItsVersion) {
    const TraceRun run = trace({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.lines,
              std::vector<std::string>{std::string("carrefour-trace ") + CARREFOUR_VERSION});
    const TraceRun help = trace({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(std::any_of(help.lines.begin(), help.lines.end(), [](const std::string& line) {
        return line.find("--version") != std::string::npos;
    }));
}

TEST(TraceTool, WritesFrenchTypography) {
    // No ordinary space before a colon, a semicolon, an exclamation or question mark,
    // nor inside guillemets; the button's caption "Panne !" is quoted as it is.
    const TraceRun help = trace({"--help"});
    const TraceRun refused = trace({"vert"});
    const TraceRun review = trace({"--review", "25|6|20|10"});
    std::vector<std::string> lines = help.lines;
    lines.push_back(refused.errors);
    lines.insert(lines.end(), review.lines.begin(), review.lines.end());
    ASSERT_GT(lines.size(), 3u);
    for (std::string line : lines) {
        for (std::size_t at; (at = line.find("Panne !")) != std::string::npos;) {
            line.erase(at, 7);
        }
        for (const char* wrong : {" :", " ;", " !", " ?", "« ", " »"}) {
            EXPECT_EQ(line.find(wrong), std::string::npos) << wrong << " in: " << line;
        }
    }
}

struct Malformed {
    const char* name;
    std::string command;
};

class MalformedCommand : public testing::TestWithParam<Malformed> {};

TEST_P(MalformedCommand, IsNamedAndNothingRuns) {
    const std::string& command = GetParam().command;
    const TraceRun run = trace({"--jsonl", "appliquer 25|6|20|10", command, "battement"});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.lines.empty());
    EXPECT_NE(run.errors.find("«\u00A0" + command + "\u00A0»"), std::string::npos) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, MalformedCommand,
    testing::Values(
        Malformed{"ThreeTexts", "appliquer 1|2|3"}, Malformed{"FiveTexts", "appliquer 1|2|3|4|5"},
        Malformed{"NoTexts", "appliquer"}, Malformed{"NoTicks", "battement 0"},
        Malformed{"TooManyTicks", "battement 1000001"}, Malformed{"TicksNotANumber", "battement x"},
        Malformed{"TicksThenLetter", "battement 5x"}, Malformed{"TicksEmpty", "battement "},
        Malformed{"PanneWithArgument", "panne 3"}, Malformed{"UnknownWord", "vert"},
        Malformed{"CapitalLetter", "Appliquer 1|2|3|4"}, Malformed{"Empty", ""}),
    carrefour::test::byName);

// An option's name after --svg is not taken for the diagram's file: nothing is written,
// and no file of that name appears where the tool ran.
TEST(TraceTool, TakesNoOptionForTheDiagramsFile) {
    const TraceRun run = trace({"--svg", "--jsonl", "battement"});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.lines.empty());
    EXPECT_EQ(run.errors.substr(0, run.errors.find('\n')),
              "carrefour-trace\u00A0: il manque la valeur de «\u00A0--svg\u00A0»\u00A0: "
              "«\u00A0--jsonl\u00A0» est une option");
    EXPECT_FALSE(std::filesystem::exists("--jsonl"));
}

// Help wins over an option it does not know, as the usage it prints says of itself.
TEST(TraceTool, PrintsTheHelpWhateverFollowsIt) {
    const TraceRun run = trace({"-h", "--bogus"});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.front(),
              "Utilisation\u00A0: carrefour-trace [--jsonl] [--svg FICHIER] [COMMANDE]...");
}

} // namespace
