// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The crossroads' tables against the controller that runs them: each pair's heads
// show the same lamps, and the six phases come in their order, each for the
// duration of its field.
#include "Cycle.h"

#include "Carrefour.h"
#include "CheckingBoard.h"
#include "PlanTexts.h"
#include "TestNames.h"
#include "TimingPlan.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace carrefour {
namespace {

TEST(Pairs, HoldEveryHeadOnce) {
    std::vector<int> seen(HeadCount, 0);
    for (std::size_t pair = 0; pair < Pairs.size(); ++pair) {
        for (const std::size_t head : Pairs[pair].heads) {
            ++seen.at(head);
            EXPECT_EQ(pairOf(head), pair) << "Feux(" << head << ")";
        }
    }
    EXPECT_EQ(seen, std::vector<int>(HeadCount, 1));
}

// A stretch of ticks in which one pair shows green or yellow and the others red.
struct Shown {
    std::size_t pair;
    LampArray lamp;
    std::size_t ticks;
    friend bool operator==(const Shown&, const Shown&) = default;
    friend void PrintTo(const Shown& s, std::ostream* out) {
        *out << "pair " << s.pair << " " << LampArrayNames[static_cast<std::size_t>(s.lamp)]
             << " for " << s.ticks;
    }
};

struct PlanCase {
    const char* name;
    const char* plan; // durations all different, so that a field taken for another shows
};

class CyclePhasesTest : public testing::TestWithParam<PlanCase> {};

TEST_P(CyclePhasesTest, RunInOrderForTheDurationOfTheirFields) {
    const std::array<std::string, 4> texts = test::planTexts(GetParam().plan);
    const TimingPlan::Durations d = TimingPlan(texts).durations();
    test::CheckingBoard board;
    Carrefour carrefour(board);
    ASSERT_TRUE(carrefour.Go(Commande::Appliquer, texts).accepted());

    // The first tick starts the first pair's green, the last phase; a whole cycle
    // follows it.
    std::vector<Shown> expected = {{CyclePhases.back().pair, CyclePhases.back().shows,
                                    static_cast<std::size_t>(d[CyclePhases.back().field])}};
    for (const Phase& phase : CyclePhases) {
        expected.push_back({phase.pair, phase.shows, static_cast<std::size_t>(d[phase.field])});
    }
    std::size_t ticks = 0;
    for (const Shown& s : expected) {
        ticks += s.ticks;
    }

    std::vector<Shown> shown;
    for (std::size_t t = 0; t < ticks; ++t) {
        board.beginStep();
        ASSERT_TRUE(carrefour.Battement().accepted());
        std::vector<Shown> going;
        for (std::size_t pair = 0; pair < Pairs.size(); ++pair) {
            const HeadLamps first = board.headLamps(Pairs[pair].heads[0]);
            EXPECT_EQ(board.headLamps(Pairs[pair].heads[1]), first) << "tick " << t + 1;
            if (first != HeadLamps{LampArray::Rouge}) {
                going.push_back(
                    {pair, first.lit(LampArray::Vert) ? LampArray::Vert : LampArray::Jaune, 1});
                EXPECT_EQ(first.count(), 1u) << "tick " << t + 1 << ": " << first.letters();
            }
        }
        ASSERT_EQ(going.size(), 1u) << "tick " << t + 1;
        if (!shown.empty() && shown.back().pair == going[0].pair &&
            shown.back().lamp == going[0].lamp) {
            ++shown.back().ticks;
        } else {
            shown.push_back(going[0]);
        }
    }
    EXPECT_EQ(shown, expected);
}

INSTANTIATE_TEST_SUITE_P(Plans, CyclePhasesTest,
                         testing::Values(PlanCase{"Default", "25|6|20|10"},
                                         PlanCase{"AllDifferent", "7|3|11|5"},
                                         PlanCase{"LongLeftTurn", "4|2|9|30"}),
                         test::byName);

} // namespace
} // namespace carrefour
