// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// French typography: grouping, decimal comma, minus sign, unit spacing, guillemets.
#include "FrenchText.h"

#include "TestNames.h"

#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <string>

namespace carrefour {
namespace {

struct Formatting {
    const char* name;
    double value;
    int maxDecimals;
    std::string text;

    friend void PrintTo(const Formatting& formatting, std::ostream* out) {
        *out << formatting.name;
    }
};

class FormatNumber : public testing::TestWithParam<Formatting> {};

TEST_P(FormatNumber, WritesFrenchDigits) {
    EXPECT_EQ(formatNumber(GetParam().value, GetParam().maxDecimals), GetParam().text);
}

constexpr double Infinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Values, FormatNumber,
    testing::Values(
        Formatting{"Zero", 0, 3, "0"}, Formatting{"NegativeZero", -0.0, 3, "0"},
        Formatting{"Small", 25, 3, "25"}, Formatting{"ThreeDigits", 999, 3, "999"},
        Formatting{"FourDigits", 1000, 3, "1\u202F000"},
        Formatting{"Limit", 32767, 3, "32\u202F767"},
        Formatting{"Million", 1e6, 3, "1\u202F000\u202F000"},
        Formatting{"Negative", -32768, 3, "\u221232\u202F768"},
        Formatting{"Fraction", 2.125, 3, "2,125"}, Formatting{"TrailingZeros", 2.5, 3, "2,5"},
        Formatting{"RoundedUp", 2.9996, 3, "3"}, Formatting{"FewerDecimals", 2.126, 2, "2,13"},
        Formatting{"GroupedFraction", 10904.5, 3, "10\u202F904,5"},
        Formatting{"NegativeRoundsToZero", -0.0001, 3, "0"}, Formatting{"NoDecimals", 7.6, 0, "8"},
        Formatting{"DecimalsClamped", 0.1, -4, "0"},
        Formatting{"NineDecimals", 0.123456789, 9, "0,123456789"},
        Formatting{"DecimalsClampedToNine", 0.1234567891, 12, "0,123456789"},
        Formatting{"Infinite", Infinity, 3, "∞"},
        Formatting{"NegativeInfinite", -Infinity, 3, "\u2212∞"},
        Formatting{"NotANumber", std::numeric_limits<double>::quiet_NaN(), 3, "NaN"}),
    test::byName);

TEST(FormatSeconds, PutsANoBreakSpaceBeforeTheUnit) {
    EXPECT_EQ(formatSeconds(10904), "10\u202F904\u00A0s");
    EXPECT_EQ(formatSeconds(2.125), "2,125\u00A0s");
    // Three decimals at most, as every duration the project writes.
    EXPECT_EQ(formatSeconds(0.0625), "0,062\u00A0s");
}

TEST(Guillemets, HoldTheTextBetweenNoBreakSpaces) {
    EXPECT_EQ(guillemets("Jaune"), "«\u00A0Jaune\u00A0»");
    EXPECT_EQ(guillemets(""), "«\u00A0\u00A0»");
}

} // namespace
} // namespace carrefour
