// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The plan check without the controller: it gives the apply command's own verdict and
// table, and the largest value a field can take with the other three as typed.
#include "TimingPlan.h"

#include "PlanTexts.h"
#include "RecordingBoard.h"
#include "TestNames.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

namespace carrefour {
namespace {

using test::planTexts;

// The same texts with `field` replaced by `value` written in digits.
std::array<std::string, 4> with(std::array<std::string, 4> texts, int field, int value) {
    texts.at(static_cast<std::size_t>(field)) = std::to_string(value);
    return texts;
}

class SameVerdict : public testing::TestWithParam<const char*> {};

TEST_P(SameVerdict, AsTheApplyCommand) {
    const std::array<std::string, 4> texts = planTexts(GetParam());
    const TimingPlan plan(texts);
    test::RecordingBoard board;
    Carrefour carrefour(board);
    const Outcome applied = carrefour.Go(Commande::Appliquer, texts);
    EXPECT_EQ(plan.outcome(), applied);
    EXPECT_EQ(plan.seuils(), carrefour.Seuils());
}

INSTANTIATE_TEST_SUITE_P(Plans, SameVerdict,
                         testing::Values("25|6|20|10", "|||", "25|10904|20|10", "25|10905|20|10",
                                         "30000|1000|2000|0", "|0|32767|", "0|0|32766|0",
                                         "0|2.5|0|0", "25|6|20|-5", "-1|-2|20|10",
                                         "25|6|1e400|10"));

struct Largest {
    const char* name;
    const char* texts;
    int field;
    std::optional<std::int16_t> value;

    friend void PrintTo(const Largest& largest, std::ostream* out) { *out << largest.name; }
};

class LargestValue : public testing::TestWithParam<Largest> {};

TEST_P(LargestValue, IsTheLastValueTheCheckAccepts) {
    const Largest& c = GetParam();
    const std::array<std::string, 4> texts = planTexts(c.texts);
    EXPECT_EQ(TimingPlan(Carrefour::Texts(texts)).largestValue(c.field), c.value);
    if (c.value) {
        EXPECT_TRUE(
            TimingPlan(Carrefour::Texts(with(texts, c.field, *c.value))).outcome().accepted());
        if (*c.value < 32767) {
            EXPECT_FALSE(TimingPlan(Carrefour::Texts(with(texts, c.field, *c.value + 1)))
                             .outcome()
                             .accepted());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Plans, LargestValue,
    testing::Values(Largest{"DefaultYellow", "25|10905|20|10", 1, 10904},
                    Largest{"DefaultGreenA", "25|6|20|10", 0, 32719},
                    Largest{"DefaultGreenB", "25|6|20|10", 2, 32714},
                    Largest{"DefaultGreenG", "25|6|20|10", 3, 32704},
                    Largest{"EmptyYellow", "|||", 1, 10922},
                    // Seuils(5) would reach 32767, which the countdown cannot pass.
                    Largest{"GreenBAlone", "|0|32767|", 2, 32766},
                    Largest{"GreenAAlone", "|||", 0, 32767},
                    // Only 0 fits: the search starts from it.
                    Largest{"OnlyZeroFits", "-1|0|32766|1", 0, 0},
                    // 7.5 + 32759 rounds to 32766, 7.5 + 32760 to 32768.
                    Largest{"HalvesRoundToEven", "0|2.5|0|0", 0, 32759},
                    Largest{"PastedTextOfTheField", "25|6|20abc|10", 2, 32714},
                    Largest{"OthersTooLongAlready", "25|20000|20|10", 3, std::nullopt},
                    Largest{"AnotherFieldNegative", "25|-1|20|10", 0, std::nullopt},
                    Largest{"ItsOwnNegativeText", "25|-1|20|10", 1, 10904},
                    Largest{"AnotherFieldTooLong", "25|6|99999|10", 0, std::nullopt},
                    Largest{"FieldBelowRange", "25|6|20|10", -1, std::nullopt},
                    Largest{"FieldAboveRange", "25|6|20|10", 4, std::nullopt}),
    test::byName);

// The search assumes that every value below the largest is accepted; this walks every
// value of a plan whose table rounds halves.
TEST(LargestValueSearch, EveryValueUpToTheLargestIsAccepted) {
    const std::array<std::string, 4> texts = planTexts("0.5|2.5|0|1.5");
    const std::optional<std::int16_t> largest = TimingPlan(Carrefour::Texts(texts)).largestValue(2);
    ASSERT_TRUE(largest);
    for (int value = 0; value <= 32767; ++value) {
        const bool accepted =
            TimingPlan(Carrefour::Texts(with(texts, 2, value))).outcome().accepted();
        ASSERT_EQ(accepted, value <= *largest) << value;
    }
}

} // namespace
} // namespace carrefour
