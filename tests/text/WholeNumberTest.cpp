// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The whole numbers users type: digits alone, in a range, leading zeros free.
#include "WholeNumber.h"

#include "TestNames.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

namespace carrefour {
namespace {

struct Typed {
    const char* name;
    std::string text;
    int min;
    int max;
    std::optional<int> value;

    friend void PrintTo(const Typed& typed, std::ostream* out) { *out << typed.name; }
};

class WholeNumber : public testing::TestWithParam<Typed> {};

TEST_P(WholeNumber, ReadsDigitsInTheRange) {
    EXPECT_EQ(readWholeNumber(GetParam().text, GetParam().min, GetParam().max), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WholeNumber,
    testing::Values(
        Typed{"Plain", "600", 0, 3600, 600}, Typed{"Zero", "0", 0, 3600, 0},
        Typed{"LeadingZeros", "00600", 0, 3600, 600},
        Typed{"ManyLeadingZeros", "000000600", 0, 3600, 600},
        Typed{"OnlyZeros", "0000000000000", 0, 5, 0}, Typed{"AtTheTop", "3600", 0, 3600, 3600},
        Typed{"OverTheTop", "3601", 0, 3600, std::nullopt},
        Typed{"UnderTheBottom", "99", 100, 3600, std::nullopt},
        Typed{"AtTheBottom", "100", 100, 3600, 100},
        // More digits than an int holds: out of range, not wrapped nor cut.
        Typed{"PastInt", "99999999999", 0, 3600, std::nullopt},
        Typed{"WrapsToARangeValue", "4294967896", 0, 3600, std::nullopt},
        Typed{"Empty", "", 0, 3600, std::nullopt}, Typed{"Minus", "-5", 0, 3600, std::nullopt},
        Typed{"Plus", "+5", 0, 3600, std::nullopt}, Typed{"Blank", "6 00", 0, 3600, std::nullopt},
        Typed{"Decimal", "6.0", 0, 3600, std::nullopt}, Typed{"Unit", "6s", 0, 60, std::nullopt},
        Typed{"ArabicIndicDigit", "\u0666", 0, 60, std::nullopt}),
    test::byName);

} // namespace
} // namespace carrefour
