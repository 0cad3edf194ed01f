// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The trace engine through its library: its snapshots against a controller driven
// alike on the tests' recording board, one snapshot per step, refusals recorded
// and run past, the timeline's views, and the parsing of scripts and options.
#include "TraceEngine.h"

#include "CommandLine.h"
#include "RecordingBoard.h"
#include "Script.h"
#include "TestNames.h"
#include "Timeline.h"
#include "TraceBoard.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace carrefour {
namespace {

using test::RecordingBoard;

// The recording board's notation for the heads of a snapshot.
std::string headsText(const Heads& heads) {
    static constexpr std::string_view Letters = "RJV";
    std::string text;
    for (std::size_t h = 0; h < heads.size(); ++h) {
        text += h ? " " : "";
        for (std::size_t a = 0; a < Letters.size(); ++a) {
            text += heads[h][a] ? Letters[a] : '.';
        }
    }
    return text;
}

std::vector<Command> script(const std::vector<std::string>& texts) {
    ParsedScript parsed = parseScript(texts);
    EXPECT_TRUE(parsed.commands.has_value()) << parsed.error;
    return parsed.commands.value_or(std::vector<Command>{});
}

TEST(TraceEngine, SnapshotsFollowTheControllerStepByStep) {
    const std::vector<Command> commands =
        script({"battement 2", "appliquer 25|6|20|10", "battement 80", "appliquer 25|10905|20|10",
                "battement 3", "panne", "battement 5", "appliquer 0|2.5|0|0", "battement 12"});
    const Timeline timeline = recordTimeline(commands);

    RecordingBoard board;
    Carrefour reference(board);
    std::size_t step = 0;
    const auto expectStep = [&](Event event, const Outcome& outcome) {
        ASSERT_LT(step, timeline.steps().size());
        const Snapshot& s = timeline.steps()[step];
        EXPECT_EQ(s.event, event) << "step " << step;
        EXPECT_EQ(s.outcome, outcome) << "step " << step;
        EXPECT_EQ(s.seuils, reference.Seuils()) << "step " << step;
        EXPECT_EQ(s.compteur, reference.Compteur()) << "step " << step;
        EXPECT_EQ(s.mode, reference.Mode()) << "step " << step;
        EXPECT_EQ(s.degagement, reference.Degagement()) << "step " << step;
        EXPECT_EQ(headsText(s.heads), board.heads()) << "step " << step;
        EXPECT_EQ(s.arrows, board.arrows()) << "step " << step;
        ++step;
    };
    for (const Command& command : commands) {
        if (const auto* appliquer = std::get_if<Appliquer>(&command)) {
            const Outcome outcome = reference.Go(Commande::Appliquer, appliquer->texts);
            expectStep(Event::Appliquer, outcome);
        } else if (std::holds_alternative<Panne>(command)) {
            const Outcome outcome = reference.Go(Commande::Panne, {});
            expectStep(Event::Panne, outcome);
        } else {
            for (std::int32_t i = 0; i < std::get<Battements>(command).count; ++i) {
                const Outcome outcome = reference.Battement();
                expectStep(Event::Battement, outcome);
            }
        }
    }
    EXPECT_EQ(step, timeline.steps().size());
    // The arrows showed, and the refused plan was recorded as refused.
    EXPECT_TRUE(std::any_of(timeline.steps().begin(), timeline.steps().end(),
                            [](const Snapshot& s) { return s.arrows; }));
    EXPECT_FALSE(timeline.steps()[83].outcome.accepted());
}

TEST(TraceEngine, KeepsThePlanTextsAndTheirReading) {
    const Timeline timeline = recordTimeline(script({"appliquer 25| 2.5x||-0", "battement"}));
    ASSERT_EQ(timeline.steps().size(), 2u);
    const Snapshot& apply = timeline.steps()[0];
    EXPECT_EQ(apply.texts, (std::array<std::string, 4>{"25", " 2.5x", "", "-0"}));
    EXPECT_EQ(apply.durations, (std::array<double, 4>{25, 2.5, 0, 0}));
    // A tick carries no texts.
    EXPECT_EQ(timeline.steps()[1].texts, (std::array<std::string, 4>{}));
    EXPECT_EQ(timeline.steps()[1].durations, (std::array<double, 4>{}));
}

TEST(TraceEngine, StartsWithEveryLampLitAndNoObserver) {
    TraceEngine engine(nullptr);
    for (const HeadLamps& lamps : engine.last().heads) {
        EXPECT_EQ(lamps, (HeadLamps{true, true, true}));
    }
    engine.run(script({"appliquer 25|6|20|10", "battement 3"}));
    EXPECT_EQ(engine.last().event, Event::Battement);
    EXPECT_EQ(engine.last().compteur, 18);
    EXPECT_EQ(engine.carrefour().Compteur(), 18);
}

TEST(Timeline, ViewsCountTicksBeforeEachCommand) {
    const Timeline timeline = recordTimeline(
        script({"battement 2", "appliquer 25|6|20|10", "panne", "battement 4", "appliquer |||"}));
    ASSERT_EQ(timeline.steps().size(), 9u);
    const std::vector<const Snapshot*> ticks = timeline.ticks();
    ASSERT_EQ(ticks.size(), 6u);
    for (const Snapshot* tick : ticks) {
        EXPECT_TRUE(tick->isTick());
    }
    EXPECT_EQ(ticks[2], &timeline.steps()[4]);
    const std::vector<Timeline::Mark> commands = timeline.commands();
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].tick, 2u);
    EXPECT_EQ(commands[0].step->event, Event::Appliquer);
    EXPECT_EQ(commands[1].tick, 2u);
    EXPECT_EQ(commands[1].step->event, Event::Panne);
    EXPECT_EQ(commands[2].tick, 6u);
    EXPECT_EQ(commands[2].step, &timeline.steps()[8]);
}

TEST(TraceBoard, KeepsOnlyTheSixHeads) {
    TraceBoard board;
    board.SetBackColor(LampArray::Vert, 50, Colour::Dark);
    board.SetBackColor(LampArray::Rouge, 20, Colour::Dark);
    for (const std::int16_t stray : std::array<std::int16_t, 4>{-10, 5, 60, 32767}) {
        board.SetBackColor(LampArray::Jaune, stray, Colour::Dark);
    }
    EXPECT_EQ(headsText(board.heads()), "RJV RJV .JV RJV RJV RJ.");
    board.SetArrowsVisible(true);
    EXPECT_TRUE(board.arrows());
}

struct PlanText {
    const char* name;
    std::string text;
    bool valid;
    std::array<std::string, 4> texts;
};

class ParsePlan : public testing::TestWithParam<PlanText> {};

TEST_P(ParsePlan, SplitsFourTextsAsTheyStand) {
    const ParsedPlan parsed = parsePlan(GetParam().text);
    ASSERT_EQ(parsed.plan.has_value(), GetParam().valid) << parsed.error;
    if (parsed.plan) {
        EXPECT_EQ(parsed.plan->texts, GetParam().texts);
        EXPECT_EQ(parsed.error, "");
    } else {
        EXPECT_NE(parsed.error.find("quatre durées"), std::string::npos) << parsed.error;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParsePlan,
    testing::Values(PlanText{"Default", "25|6|20|10", true, {"25", "6", "20", "10"}},
                    PlanText{"AllEmpty", "|||", true, {"", "", "", ""}},
                    PlanText{"BlanksKept", " 1 | 2|3 |", true, {" 1 ", " 2", "3 ", ""}},
                    PlanText{"Empty", "", false, {}}, PlanText{"ThreeTexts", "1|2|3", false, {}},
                    PlanText{"FiveTexts", "1|2|3|4|5", false, {}}),
    test::byName);

TEST(ParseScript, CountsTheTicksAndNamesTheFirstBadCommand) {
    const ParsedScript good =
        parseScript({"battement", "panne", "battement 1000000", "battement 7"});
    ASSERT_TRUE(good.commands.has_value()) << good.error;
    EXPECT_EQ(good.commands->size(), 4u);
    EXPECT_EQ(good.ticks, 1'000'008u);

    const ParsedScript bad = parseScript({"panne", "battement 0", "vert"});
    EXPECT_FALSE(bad.commands.has_value());
    EXPECT_NE(bad.error.find("battement 0"), std::string::npos) << bad.error;
    EXPECT_EQ(bad.error.find("vert"), std::string::npos) << bad.error;
}

TEST(ReadScript, SkipsCommentsAndBlankLinesAndDropsCarriageReturns) {
    std::istringstream in("# plan\n\nappliquer 25|6|20|10\r\n #not a comment\nbattement 2");
    EXPECT_EQ(readScript(in),
              (std::vector<std::string>{"appliquer 25|6|20|10", " #not a comment", "battement 2"}));
}

TEST(CommandLine, ReadsTheOptionsBeforeTheCommands) {
    const ParsedCommandLine line =
        parseCommandLine({"--jsonl", "--svg", "out.svg", "battement", "--version"});
    ASSERT_TRUE(line.line.has_value()) << line.error;
    EXPECT_EQ(line.line->format, Report::Format::JsonLines);
    EXPECT_EQ(line.line->svg, "out.svg");
    EXPECT_FALSE(line.line->version);
    EXPECT_EQ(line.line->commands, (std::vector<std::string>{"battement", "--version"}));

    const ParsedCommandLine version = parseCommandLine({"--version"});
    ASSERT_TRUE(version.line.has_value());
    EXPECT_TRUE(version.line->version);

    const ParsedCommandLine review = parseCommandLine({"--review", "1|2||4"});
    ASSERT_TRUE(review.line.has_value()) << review.error;
    ASSERT_TRUE(review.line->review.has_value());
    EXPECT_EQ(review.line->review->texts, (std::array<std::string, 4>{"1", "2", "", "4"}));

    const ParsedCommandLine badPlan = parseCommandLine({"--review", "1|2"});
    EXPECT_FALSE(badPlan.line.has_value());
    EXPECT_NE(badPlan.error.find("1|2"), std::string::npos) << badPlan.error;
}

struct ProposeLine {
    const char* name;
    std::vector<std::string> arguments;
    const char* error; // empty when accepted
    int yellow = 3, cycleMax = 120, greenMin = 6;
};

void PrintTo(const ProposeLine& line, std::ostream* out) {
    *out << line.name;
}

class ProposeOptions : public testing::TestWithParam<ProposeLine> {};

TEST_P(ProposeOptions, AreReadOrRefused) {
    const ProposeLine& expected = GetParam();
    const ParsedCommandLine parsed = parseCommandLine(expected.arguments);
    EXPECT_EQ(parsed.error, expected.error);
    if (parsed.line) {
        ASSERT_TRUE(parsed.line->propose.has_value());
        const advice::SearchLimits& limits = parsed.line->propose->limits;
        EXPECT_EQ(limits.yellow, expected.yellow);
        EXPECT_EQ(limits.cycleMax, expected.cycleMax);
        EXPECT_EQ(limits.greenMin, expected.greenMin);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ProposeOptions,
    testing::Values(
        ProposeLine{"defaults", {"--propose"}, ""},
        ProposeLine{"limits",
                    {"--jaune", "4", "--propose", "--cycle-max", "90", "--vert-min", "8"},
                    "",
                    4,
                    90,
                    8},
        ProposeLine{"withDemandAndJson", {"--propose", "--demand", "d.txt", "--jsonl"}, ""},
        ProposeLine{"yellowOutOfRange",
                    {"--propose", "--jaune", "31"},
                    "«\u00a0--jaune\u00a0» vaut un nombre entier de secondes de 1 à 30, pas "
                    "«\u00a031\u00a0»"},
        ProposeLine{"notANumber",
                    {"--propose", "--vert-min", "6s"},
                    "«\u00a0--vert-min\u00a0» vaut un nombre entier de secondes de 1 à 60, pas "
                    "«\u00a06s\u00a0»"},
        ProposeLine{"twice",
                    {"--propose", "--cycle-max", "90", "--cycle-max", "80"},
                    "«\u00a0--cycle-max\u00a0» est donné deux fois"},
        ProposeLine{
            "missingValue", {"--propose", "--plan"}, "il manque la valeur de «\u00a0--plan\u00a0»"},
        ProposeLine{"withoutPropose",
                    {"--jaune", "4"},
                    "«\u00a0--jaune\u00a0» s’emploie avec «\u00a0--propose\u00a0»"},
        ProposeLine{"withACommand",
                    {"--propose", "battement"},
                    "«\u00a0--propose\u00a0» s’emploie seul ou avec «\u00a0--demand\u00a0», "
                    "«\u00a0--jsonl\u00a0», «\u00a0--jaune\u00a0», «\u00a0--cycle-max\u00a0», "
                    "«\u00a0--vert-min\u00a0» et «\u00a0--plan\u00a0», sans commande"},
        ProposeLine{"noRoomForACycle",
                    {"--propose", "--cycle-max", "26"},
                    "aucun cycle possible\u00a0: trois jaunes de 3\u00a0s et trois verts d’au "
                    "moins 6\u00a0s dépassent le cycle maximal de 26\u00a0s"},
        ProposeLine{
            "badPlan",
            {"--propose", "--plan", "1|2"},
            "plan invalide «\u00a01|2\u00a0»\u00a0: il faut quatre durées séparées par trois "
            "«\u00a0|\u00a0»"}),
    [](const testing::TestParamInfo<ProposeLine>& info) { return std::string(info.param.name); });

} // namespace
} // namespace carrefour
