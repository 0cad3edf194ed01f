// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The text-to-number rule and half-to-even rounding.
#include "Duration.h"

#include "TestNames.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace carrefour {
namespace {

struct Reading {
    const char* name;
    std::string text;
    double value;
};

class ReadDuration : public testing::TestWithParam<Reading> {};

TEST_P(ReadDuration, ReadsTheLeadingNumber) {
    EXPECT_EQ(readDuration(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadDuration,
    testing::Values(
        Reading{"Digits", "25", 25}, Reading{"LeadingZeros", "007", 7},
        Reading{"Decimal", "2.5", 2.5}, Reading{"Empty", "", 0}, Reading{"Letters", "abc", 0},
        Reading{"DigitsThenLetters", "12abc", 12}, Reading{"NoWholePart", ".5", 0.5},
        Reading{"NoFraction", "5.", 5}, Reading{"PointAlone", ".", 0},
        Reading{"LeadingSpace", " 12", 12}, Reading{"LeadingTabAndSpace", "\t 3", 3},
        Reading{"TrailingSpace", "12 ", 12}, Reading{"InnerSpace", "1 2", 1},
        Reading{"Plus", "+5", 5}, Reading{"Minus", "-5", -5}, Reading{"MinusAlone", "-", 0},
        Reading{"TwoSigns", "+-5", 0}, Reading{"SpaceAfterSign", "- 5", 0},
        Reading{"Exponent", "1e308", 1}, Reading{"HexPrefix", "0x10", 0},
        Reading{"DecimalComma", "2,5", 2}, Reading{"ArabicIndicDigits", "\xd9\xa1\xd9\xa2", 0},
        Reading{"InnerNul",
                std::string("4\0"
                            "2",
                            3),
                4},
        Reading{"LeadingNul",
                std::string("\0"
                            "9",
                            2),
                0},
        Reading{"Tenth", "0.1", 0.1}, Reading{"HalfOverLongestYellow", "10904.5", 10904.5},
        Reading{"TooSmall", "0." + std::string(400, '0') + "1", 0},
        Reading{"ManyLeadingZeros", std::string(400, '0') + "7", 7}),
    test::byName);

TEST(ReadDuration, TooManyDigitsReadAsInfinity) {
    EXPECT_EQ(readDuration(std::string(32767, '9')), std::numeric_limits<double>::infinity());
    EXPECT_EQ(readDuration("-" + std::string(400, '1')), -std::numeric_limits<double>::infinity());
}

struct Rounding {
    const char* name;
    double value;
    int entry; // the expected entry, or a value outside 16 bits for "does not fit"
};

class ToEntry : public testing::TestWithParam<Rounding> {};

TEST_P(ToEntry, RoundsHalvesToEvenWithinSixteenBits) {
    const auto entry = toEntry(GetParam().value);
    if (GetParam().entry < -32768 || GetParam().entry > 32767) {
        EXPECT_FALSE(entry.has_value()) << GetParam().value;
    } else {
        ASSERT_TRUE(entry.has_value()) << GetParam().value;
        EXPECT_EQ(*entry, GetParam().entry) << GetParam().value;
    }
}

constexpr double Infinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Values, ToEntry,
    testing::Values(
        Rounding{"TwoAndAHalf", 2.5, 2}, Rounding{"ThreeAndAHalf", 3.5, 4},
        Rounding{"SevenAndAHalf", 7.5, 8}, Rounding{"Half", 0.5, 0},
        Rounding{"OneAndAHalf", 1.5, 2}, Rounding{"MinusHalf", -0.5, 0},
        Rounding{"MinusOneAndAHalf", -1.5, -2}, Rounding{"MinusTwoAndAHalf", -2.5, -2},
        Rounding{"JustBelowHalf", 2.4999999, 2}, Rounding{"JustAboveHalf", 2.5000001, 3},
        Rounding{"Largest", 32767.0, 32767}, Rounding{"LargestAndABit", 32767.4, 32767},
        Rounding{"LargestAndAHalf", 32767.5, 40000}, Rounding{"OverLargest", 32768.0, 40000},
        Rounding{"Smallest", -32768.0, -32768}, Rounding{"SmallestLessAHalf", -32768.5, -32768},
        Rounding{"UnderSmallest", -32768.6, -40000}, Rounding{"Huge", 1e308, 40000},
        Rounding{"Infinite", Infinity, 40000}, Rounding{"MinusInfinite", -Infinity, -40000},
        Rounding{"NotANumber", std::nan(""), 40000}),
    test::byName);

} // namespace
} // namespace carrefour
