// The trace tool run as a process: its JSON lines, its table, its input from
// standard input, and its refusal of malformed commands.

#include "TraceProcess.h"

#include <algorithm>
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
    EXPECT_NE(run.lines[0].find(
                  "\"error\":\"La durée du cycle dépasserait 32\u202F767\u00A0s\u00A0: réduisez "
                  "«\u00A0Jaune\u00A0».\""),
              std::string::npos);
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
    EXPECT_EQ(column(run.lines[5], "La durée"), column(run.lines[0], "erreur"));
}

class MalformedCommand : public testing::TestWithParam<std::string> {};

TEST_P(MalformedCommand, IsNamedAndNothingRuns) {
    const TraceRun run = trace({"--jsonl", "appliquer 25|6|20|10", GetParam(), "battement"});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.lines.empty());
    EXPECT_NE(run.errors.find(std::string("« ").append(GetParam()).append(" »")), std::string::npos)
        << run.errors;
}

INSTANTIATE_TEST_SUITE_P(Commands, MalformedCommand,
                         testing::Values("appliquer 1|2|3", "appliquer 1|2|3|4|5", "appliquer",
                                         "battement 0", "battement 1000001", "battement x",
                                         "battement 5x", "battement ", "panne 3", "vert",
                                         "Appliquer 1|2|3|4", ""));

} // namespace
