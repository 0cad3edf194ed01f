// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The controller: the apply command, the six-phase cycle, flashing mode, and the
// refusal of plans that do not fit. Expected lamp writes use the recording board's
// notation: "R20+" lights Rouge(20), "J0-" darkens Jaune(0), "A-" hides the arrows.
#include "Carrefour.h"

#include "PlanTexts.h"
#include "RecordingBoard.h"
#include "TestNames.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace carrefour {
namespace {

using test::RecordingBoard;

constexpr std::string_view StartPattern =
    "R0- R10- J0- J10- V0- V10- R20- R30- J20+ J30+ V20- V30- R40- R50- J40+ J50+ V40- V50-";
constexpr std::string_view PannePattern =
    "R0- R10- V0- V10- R20- R30- V20- V30- R40- R50- V40- V50-";
constexpr std::string_view YellowsLit = "J0+ J10+ J20+ J30+ J40+ J50+";
constexpr std::string_view YellowsDark = "J0- J10- J20- J30- J40- J50-";

// What a tick calls when the arrows stay hidden and `writes` follow.
std::string hiddenArrowsThen(std::string_view writes) {
    return std::string("A- ").append(writes);
}

// The lamp writes of a tick, without its leading arrow call.
std::string writesOf(const std::string& calls) {
    return calls.size() > 3 ? calls.substr(3) : "";
}

using test::planTexts;

class CarrefourTest : public testing::Test {
protected:
    void TearDown() override {
        board.take();
        EXPECT_TRUE(board.violations().empty()) << board.violations().front();
    }

    // Applies "T0|T1|T2|T3" and returns the outcome; the calls are left in `board`.
    Outcome apply(std::string_view plan) {
        board.take();
        return carrefour.Go(Commande::Appliquer, planTexts(plan));
    }

    std::string panne() {
        board.take();
        EXPECT_TRUE(carrefour.Go(Commande::Panne, {"x", "y", "z", "w"}).accepted());
        return board.take();
    }

    // One tick; returns its calls.
    std::string tick() {
        board.take();
        EXPECT_TRUE(carrefour.Battement().accepted());
        return board.take();
    }

    struct Snapshot {
        std::array<std::int16_t, 6> seuils;
        std::int16_t compteur, mode, degagement;
        std::string heads;
        bool arrows;
        friend bool operator==(const Snapshot&, const Snapshot&) = default;
    };

    Snapshot snapshot() const {
        return {carrefour.Seuils(),     carrefour.Compteur(), carrefour.Mode(),
                carrefour.Degagement(), board.heads(),        board.arrows()};
    }

    RecordingBoard board;
    Carrefour carrefour{board};
};

TEST_F(CarrefourTest, StartsAtZeroWithoutTouchingTheBoard) {
    EXPECT_EQ(carrefour.Seuils(), (std::array<std::int16_t, 6>{}));
    EXPECT_EQ(carrefour.Compteur(), 0);
    EXPECT_EQ(carrefour.Mode(), 0);
    EXPECT_EQ(carrefour.Degagement(), 0);
    EXPECT_EQ(board.take(), "");
}

struct Plan {
    const char* name;
    std::string texts; // "T0|T1|T2|T3"
    std::array<std::int16_t, 6> seuils;
    std::int16_t compteur;
    Outcome outcome;
};

class ApplyTest : public CarrefourTest, public testing::WithParamInterface<Plan> {};

TEST_P(ApplyTest, BuildsTheTableOrChangesNothing) {
    const Plan& plan = GetParam();
    const Outcome outcome = apply(plan.texts);
    EXPECT_EQ(outcome, plan.outcome);
    EXPECT_EQ(carrefour.Seuils(), plan.seuils);
    EXPECT_EQ(carrefour.Compteur(), plan.compteur);
    EXPECT_EQ(carrefour.Mode(), 0);
    EXPECT_EQ(carrefour.Degagement(), 0);
    EXPECT_EQ(board.take(), outcome.accepted() ? StartPattern : "");
    // A refusal tells why and names the field to change; a step carried out says nothing.
    if (outcome.accepted()) {
        EXPECT_EQ(describe(outcome), "");
        // The countdown it armed, up to 32767, is lowered by the next tick.
        tick();
        EXPECT_EQ(carrefour.Compteur(), plan.compteur > 1 ? plan.compteur - 1 : plan.seuils[0]);
    } else {
        ASSERT_GE(outcome.field, 0);
        EXPECT_NE(
            describe(outcome).find(DurationCaptions.at(static_cast<std::size_t>(outcome.field))),
            std::string::npos)
            << describe(outcome);
    }
}

constexpr std::array<std::int16_t, 6> Unchanged{};

INSTANTIATE_TEST_SUITE_P(
    Plans, ApplyTest,
    testing::Values(
        Plan{"Default", "25|6|20|10", {73, 67, 42, 36, 26, 20}, 21, {}},
        Plan{"Empty", "|||", {0, 0, 0, 0, 0, 0}, 1, {}},
        Plan{"LongestYellow", "25|10904|20|10", {32767, 21863, 21838, 10934, 10924, 20}, 21, {}},
        Plan{"YellowTooLong", "25|10905|20|10", Unchanged, 0, {Fault::CycleTooLong, 1, 0}},
        Plan{"GreenATooLong", "30000|1000|2000|0", Unchanged, 0, {Fault::CycleTooLong, 0, 0}},
        // Three yellows outweigh « Vert voie A », two would not.
        Plan{"ThreeYellowsTooLong", "20000|8000|0|0", Unchanged, 0, {Fault::CycleTooLong, 1, 0}},
        Plan{"CountdownTooLarge", "|0|32767|", Unchanged, 0, {Fault::CountdownTooLarge, 2, 5}},
        Plan{"LargestCountdown",
             "0|0|32766|0",
             {32766, 32766, 32766, 32766, 32766, 32766},
             32767,
             {}},
        Plan{"HalfYellow", "0|2.5|0|0", {8, 6, 6, 4, 4, 2}, 3, {}},
        Plan{"HalfSecondYellow", "0|0.5|0|0", {2, 2, 2, 2, 2, 2}, 3, {}},
        // Each entry subtracts the field unrounded from the rounded entry before it:
        // 5 − 2.5 rounds to 2, where 5 − round(2.5) would be 3.
        Plan{"HalfYellowFromAnOddEntry", "1|2.5|0|0", {8, 6, 5, 2, 2, 0}, 1, {}},
        Plan{"NoYellow", "25|0|20|10", {55, 55, 30, 30, 20, 20}, 21, {}},
        Plan{"TrailingLetters", "12abc|6|20|10", {60, 54, 42, 36, 26, 20}, 21, {}},
        Plan{"BlanksAndSign", " 25|+6|20 |10", {73, 67, 42, 36, 26, 20}, 21, {}},
        Plan{"Exponent", "25|6|20|1e308", {64, 58, 33, 27, 26, 20}, 21, {}},
        Plan{"NegativeGreenG", "25|6|20|-5", Unchanged, 0, {Fault::NegativeDuration, 3, -1}},
        Plan{"NegativeGreenA", "-1|6|20|10", Unchanged, 0, {Fault::NegativeDuration, 0, -1}},
        Plan{"NegativeZero", "25|6|-0|10", {53, 47, 22, 16, 6, 0}, 1, {}},
        Plan{"HugeGreenB",
             "25|6|" + std::string(400, '9') + "|10",
             Unchanged,
             0,
             {Fault::CycleTooLong, 2, 0}},
        Plan{"HugeGreenAAndYellow",
             std::string(300, '7') + "|" + std::string(300, '7') + "||",
             Unchanged,
             0,
             {Fault::CycleTooLong, 1, 0}}),
    test::byName);

TEST_F(CarrefourTest, RefusedApplyChangesNothingAtAll) {
    // Running normally with the arrows' flag set, then flashing.
    ASSERT_TRUE(apply("25|6|20|10").accepted());
    for (int i = 0; i < 60; ++i) {
        tick();
    }
    ASSERT_EQ(carrefour.Degagement(), 1);
    for (const std::string_view refused : {"25|10905|20|10", "|0|32767|", "1|-1|1|1"}) {
        const Snapshot before = snapshot();
        EXPECT_FALSE(apply(refused).accepted()) << refused;
        EXPECT_EQ(board.take(), "") << refused;
        EXPECT_EQ(snapshot(), before) << refused;
    }

    panne();
    tick();
    const Snapshot flashing = snapshot();
    EXPECT_FALSE(apply("|0|32767|").accepted());
    EXPECT_EQ(board.take(), "");
    EXPECT_EQ(snapshot(), flashing);
    EXPECT_EQ(carrefour.Mode(), 1);
}

TEST_F(CarrefourTest, EachSwitchWritesItsLampsInOrder) {
    ASSERT_TRUE(apply("25|6|20|10").accepted());
    // Countdown after the decrement → lamp writes of that tick and Degagement after it.
    const std::map<int, std::pair<std::string, int>> switches = {
        {20, {"J20- R20+ J30- R30+ R40+ J40- R50+ J50- V0+ R0- V10+ R10-", 0}},
        {0, {"J0+ V0- J10+ V10-", 0}},
        {67, {"R0+ J0- R10+ J10- V20+ R20- V30+ R30-", 0}},
        {42, {"J20+ V20- J30+ V30-", 0}},
        {36, {"R20+ J20- R30+ J30- V40+ R40- V50+ R50-", 1}},
        {26, {"J40+ V40- J50+ V50-", 1}},
    };
    std::map<int, int> seen;
    for (int t = 1; t <= 74; ++t) {
        const int c = carrefour.Compteur() - 1;
        const std::string calls = tick();
        const auto found = switches.find(c);
        const std::string expected = found == switches.end() ? "" : found->second.first;
        EXPECT_EQ(writesOf(calls), expected) << "tick " << t << ", countdown " << c;
        if (found != switches.end()) {
            EXPECT_EQ(carrefour.Degagement(), found->second.second) << "countdown " << c;
            ++seen[c];
        }
    }
    EXPECT_EQ(seen, (std::map<int, int>{{0, 1}, {20, 2}, {26, 1}, {36, 1}, {42, 1}, {67, 1}}));
}

TEST_F(CarrefourTest, DefaultCycleRunsSixPhasesEvery73Ticks) {
    ASSERT_TRUE(apply("25|6|20|10").accepted());
    EXPECT_EQ(board.heads(), "... ... .J. .J. .J. .J.");

    std::vector<std::string> heads{board.heads()};
    std::vector<int> arrowTicks;
    for (int t = 1; t <= 160; ++t) {
        const std::string calls = tick();
        ASSERT_EQ(calls.substr(0, 2), board.arrows() ? "A+" : "A-");
        heads.push_back(board.heads());
        if (board.arrows()) {
            arrowTicks.push_back(t);
        }
    }

    for (std::size_t t = 1; t + 73 < heads.size(); ++t) {
        ASSERT_EQ(heads[t], heads[t + 73]) << "tick " << t;
    }

    // Phases from the first tick on, each with its length in ticks.
    const std::vector<std::pair<std::string, int>> phases = {
        {"..V ..V R.. R.. R.. R..", 20}, {".J. .J. R.. R.. R.. R..", 6},
        {"R.. R.. ..V ..V R.. R..", 25}, {"R.. R.. .J. .J. R.. R..", 6},
        {"R.. R.. R.. R.. ..V ..V", 10}, {"R.. R.. R.. R.. .J. .J.", 6},
    };
    std::vector<std::pair<std::string, int>> runs;
    for (std::size_t t = 1; t <= 73; ++t) {
        if (runs.empty() || runs.back().first != heads[t]) {
            runs.push_back({heads[t], 0});
        }
        ++runs.back().second;
    }
    EXPECT_EQ(runs, phases);

    // After the ticks that start from the countdown 35, 33, ..., 21 of each full cycle.
    EXPECT_EQ(arrowTicks, (std::vector<int>{60, 62, 64, 66, 68, 70, 72, 74, 133, 135, 137, 139, 141,
                                            143, 145, 147}));
}

struct Flash {
    const char* name;
    std::int16_t command; // what Go is given: 1 is « Panne ! »; no button gives the others
    int ticks;            // of the default plan before the command
    std::string before;   // the heads then
    std::int16_t degagement;
    std::string after; // the heads the command leaves
};

class FlashTest : public CarrefourTest, public testing::WithParamInterface<Flash> {};

// Any command but Appliquer darkens red and green, clears the arrows' flag and flashes
// the yellows from the next tick, the arrows hidden throughout.
TEST_P(FlashTest, DarkensRedAndGreenThenFlashesYellow) {
    const Flash& f = GetParam();
    ASSERT_TRUE(apply("25|6|20|10").accepted());
    for (int i = 0; i < f.ticks; ++i) {
        tick();
    }
    ASSERT_EQ(board.heads(), f.before);
    ASSERT_EQ(carrefour.Degagement(), f.degagement);

    board.take();
    EXPECT_TRUE(carrefour.Go(static_cast<Commande>(f.command), {"x", "y", "z", "w"}).accepted());
    EXPECT_EQ(board.take(), PannePattern);
    EXPECT_EQ(carrefour.Mode(), f.command);
    EXPECT_EQ(carrefour.Compteur(), 0);
    EXPECT_EQ(carrefour.Degagement(), 0);
    // A yellow that was lit stays lit until the next tick.
    EXPECT_EQ(board.heads(), f.after);

    for (int t = 1; t <= 8; ++t) {
        const bool lit = t % 2 == 1;
        EXPECT_EQ(tick(), hiddenArrowsThen(lit ? YellowsLit : YellowsDark)) << "tick " << t;
        EXPECT_EQ(board.heads(), lit ? ".J. .J. .J. .J. .J. .J." : "... ... ... ... ... ...");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, FlashTest,
    testing::Values(
        Flash{"PanneDuringYellowA", 1, 21, ".J. .J. R.. R.. R.. R..", 0, ".J. .J. ... ... ... ..."},
        // The countdown is 34, the flag set: the arrows must not come back with the flashing.
        Flash{"PanneDuringTheArrows", 1, 60, "R.. R.. R.. R.. ..V ..V", 1,
              "... ... ... ... ... ..."},
        Flash{"ModeTwo", 2, 21, ".J. .J. R.. R.. R.. R..", 0, ".J. .J. ... ... ... ..."},
        Flash{"ModeMinusOne", -1, 60, "R.. R.. R.. R.. ..V ..V", 1, "... ... ... ... ... ..."}),
    test::byName);

TEST_F(CarrefourTest, PanneTwiceRestartsTheFlashLit) {
    panne();
    EXPECT_EQ(tick(), hiddenArrowsThen(YellowsLit));
    EXPECT_EQ(tick(), hiddenArrowsThen(YellowsDark));
    panne();
    EXPECT_EQ(carrefour.Compteur(), 0);
    EXPECT_EQ(tick(), hiddenArrowsThen(YellowsLit));
}

TEST_F(CarrefourTest, ApplyLeavesFlashingAndRestartsTheCycle) {
    panne();
    tick();
    ASSERT_TRUE(apply("25|6|20|10").accepted());
    EXPECT_EQ(board.take(), StartPattern);
    EXPECT_EQ(carrefour.Mode(), 0);
    EXPECT_EQ(carrefour.Compteur(), 21);
    tick();
    EXPECT_EQ(board.heads(), "..V ..V R.. R.. R.. R..");
}

TEST_F(CarrefourTest, ApplyDuringTheArrowsKeepsTheFlagForOneTick) {
    ASSERT_TRUE(apply("25|6|20|10").accepted());
    while (carrefour.Compteur() != 30) {
        tick();
    }
    ASSERT_EQ(carrefour.Degagement(), 1);
    ASSERT_TRUE(apply("25|6|20|10").accepted());
    EXPECT_EQ(carrefour.Degagement(), 1);
    // The arrow decision uses Seuils(5) + 1 = 21, odd; the same tick clears the flag.
    EXPECT_EQ(tick().substr(0, 2), "A+");
    EXPECT_EQ(carrefour.Degagement(), 0);
    EXPECT_EQ(tick().substr(0, 2), "A-");
}

TEST_F(CarrefourTest, ZeroYellowLeavesEveryHeadYellowForGood) {
    ASSERT_TRUE(apply("25|0|20|10").accepted());
    EXPECT_EQ(tick(), "A- J40+ V40- J50+ V50-");
    for (int t = 2; t <= 300; ++t) {
        tick();
        EXPECT_EQ(board.heads(), t < 21 ? "... ... .J. .J. .J. .J." : ".J. .J. .J. .J. .J. .J.")
            << "tick " << t;
        ASSERT_EQ(carrefour.Degagement(), 0);
    }
}

TEST_F(CarrefourTest, EmptyFieldsReloadOnEveryTick) {
    ASSERT_TRUE(apply("|||").accepted());
    for (int t = 1; t <= 5; ++t) {
        EXPECT_EQ(tick(), "A- J0+ V0- J10+ V10-");
        EXPECT_EQ(carrefour.Compteur(), 0);
        EXPECT_EQ(board.heads(), ".J. .J. .J. .J. .J. .J.");
    }
}

struct ZeroGreen {
    const char* name;
    std::string texts;
    std::size_t head;       // the first head of the pair concerned
    std::string shown;      // a state of that head that must appear
    std::string neverShown; // a state it must never take after the first tick
};

class ZeroGreenTest : public CarrefourTest, public testing::WithParamInterface<ZeroGreen> {};

TEST_P(ZeroGreenTest, LeavesAPairWithTwoLampsOrWithoutAColour) {
    const ZeroGreen& z = GetParam();
    ASSERT_TRUE(apply(z.texts).accepted());
    std::set<std::string> states;
    for (int t = 1; t <= 300; ++t) {
        tick();
        ASSERT_EQ(board.head(z.head), board.head(z.head + 1)) << "tick " << t;
        ASSERT_NE(board.head(z.head), z.neverShown) << "tick " << t;
        states.insert(board.head(z.head));
    }
    EXPECT_TRUE(states.count(z.shown)) << z.shown;
}

INSTANTIATE_TEST_SUITE_P(Plans, ZeroGreenTest,
                         testing::Values(ZeroGreen{"GreenA", "0|6|20|10", 2, "R.V", ".J."},
                                         ZeroGreen{"GreenBFirstPair", "25|6|0|10", 0, "RJ.", "..V"},
                                         ZeroGreen{"GreenBThirdPair", "25|6|0|10", 4, ".JV", "R.."},
                                         ZeroGreen{"GreenG", "25|6|20|0", 4, "R.V", ".J."}),
                         test::byName);

TEST_F(CarrefourTest, ZeroGreenBNeverClearsTheArrows) {
    ASSERT_TRUE(apply("25|6|0|10").accepted());
    for (int t = 1; t <= 1000; ++t) {
        const int before = carrefour.Compteur();
        tick();
        if (t > 900) {
            ASSERT_EQ(carrefour.Degagement(), 1) << "tick " << t;
            ASSERT_EQ(board.arrows(), before % 2 == 1) << "tick " << t;
        }
    }
}

} // namespace
} // namespace carrefour
