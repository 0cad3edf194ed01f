// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The trace engine through its library: its snapshots against a controller driven
// alike on the tests' recording board, one snapshot per step, refusals recorded
// and run past, the timeline's views, and the parsing of scripts and options.
#include "TraceEngine.h"

#include "BoardCases.h"
#include "RecordingBoard.h"
#include "RunScripts.h"
#include "Script.h"
#include "TestNames.h"
#include "Timeline.h"
#include "TraceBoard.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace carrefour {
namespace {

using test::RecordingBoard;

// The heads of a snapshot in the trace's notation.
std::string headsText(const Heads& heads) {
    std::string text;
    for (std::size_t h = 0; h < heads.size(); ++h) {
        text += (h ? " " : "") + heads[h].letters();
    }
    return text;
}

using test::record;
using test::script;

TEST(TraceEngine, SnapshotsFollowTheControllerStepByStep) {
    const std::vector<Command> commands =
        script({"battement 2", "appliquer 25|6|20|10", "battement 80", "appliquer 25|10905|20|10",
                "battement 3", "panne", "battement 5", "appliquer 0|2.5|0|0", "battement 12"});
    const Timeline timeline = record(commands);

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
        EXPECT_TRUE(board.violations().empty()) << board.violations().front();
        board.take();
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
    const Timeline timeline = record(script({"appliquer 25| 2.5x||-0", "battement"}));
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
    for (const HeadLamps lamps : engine.last().heads) {
        EXPECT_EQ(lamps, HeadLamps::allLit());
    }
    engine.run(script({"appliquer 25|6|20|10", "battement 3"}));
    EXPECT_EQ(engine.last().event, Event::Battement);
    EXPECT_EQ(engine.last().compteur, 18);
    EXPECT_EQ(engine.carrefour().Compteur(), 18);
}

TEST(Timeline, ViewsCountTicksBeforeEachCommand) {
    const Timeline timeline = record(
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

class TraceBoardIdentifier : public testing::TestWithParam<test::IdentifierCase> {};

TEST_P(TraceBoardIdentifier, DarkensTheLampOfItsHeadOrNothing) {
    const test::IdentifierCase& c = GetParam();
    TraceBoard board;
    board.SetBackColor(LampArray::Vert, c.identifier, Colour::Dark);
    for (std::size_t head = 0; head < HeadCount; ++head) {
        EXPECT_EQ(board.heads()[head].letters(), head == c.head ? "RJ." : "RJV")
            << "Feux(" << head << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Identifiers, TraceBoardIdentifier,
                         testing::ValuesIn(test::IdentifierCases), test::byName);

class TraceBoardLamps : public testing::TestWithParam<test::LampsCase> {};

TEST_P(TraceBoardLamps, KeepsWhatTheHeadWasGiven) {
    TraceBoard board;
    test::show(board, 1, GetParam().lamps);
    EXPECT_EQ(headsText(board.heads()),
              "RJV " + std::string(GetParam().letters) + " RJV RJV RJV RJV");
    board.SetArrowsVisible(true);
    EXPECT_TRUE(board.arrows());
}

INSTANTIATE_TEST_SUITE_P(Combinations, TraceBoardLamps, testing::ValuesIn(test::LampsCases),
                         test::byName);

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

struct TickText {
    const char* name;
    std::string text;
    std::string parsed; // "ticks=N", or the refusal
};

class ParseBattement : public testing::TestWithParam<TickText> {};

// A count out of range is refused however many digits it has: one that an int cannot
// hold is not cut to a few ticks, nor to the one tick of a bare « battement ».
TEST_P(ParseBattement, CountsOneToAMillionTicks) {
    const ParsedCommand parsed = parseCommand(GetParam().text);
    const auto* ticks = parsed.command ? std::get_if<Battements>(&*parsed.command) : nullptr;
    EXPECT_EQ(ticks ? "ticks=" + std::to_string(ticks->count) : parsed.error, GetParam().parsed);
}

const std::string TickRange =
    "le nombre de battements doit être un entier de 1 à 1\u202F000\u202F000";

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseBattement,
    testing::Values(TickText{"Bare", "battement", "ticks=1"},
                    TickText{"One", "battement 1", "ticks=1"},
                    TickText{"Million", "battement 1000000", "ticks=1000000"},
                    TickText{"LeadingZeros", "battement 007", "ticks=7"},
                    TickText{"Zero", "battement 0", TickRange},
                    TickText{"MillionAndOne", "battement 1000001", TickRange},
                    TickText{"PastInt", "battement 2147483648", TickRange},
                    TickText{"MoreDigitsThanAnInt", "battement 99999999999", TickRange},
                    TickText{"OneTickPastTheWordSize", "battement 4294967297", TickRange},
                    TickText{"Negative", "battement -1", TickRange},
                    TickText{"Plus", "battement +5", TickRange},
                    TickText{"Unit", "battement 5s", TickRange},
                    TickText{"EmptyCount", "battement ", TickRange},
                    TickText{"TwoSpaces", "battement  5", TickRange}),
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

} // namespace
} // namespace carrefour
