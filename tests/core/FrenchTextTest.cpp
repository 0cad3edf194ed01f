// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// French typography: grouping, decimal comma, minus sign, unit spacing, guillemets.
#include "FrenchText.h"

#include "TestNames.h"
#include "UserLocale.h"

#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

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

// The window's toolkit sets the C library's locale from the environment: a French
// desktop's decimal comma must change nothing (with_french_locale.sh runs these so).
TEST_P(FormatNumber, WritesTheSameDigitsInTheUsersLocale) {
    const test::UserLocale locale;
    SCOPED_TRACE("decimal point of the locale: " + test::UserLocale::decimalPoint());
    EXPECT_EQ(formatNumber(GetParam().value, GetParam().maxDecimals), GetParam().text);
    EXPECT_EQ(formatSeconds(GetParam().value, GetParam().maxDecimals), GetParam().text + "\u00A0s");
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
    // Fewer where the caller asks, as the advisor's tables do.
    EXPECT_EQ(formatSeconds(32.47, 1), "32,5\u00A0s");
    EXPECT_EQ(formatSeconds(45.6, 0), "46\u00A0s");
}

TEST(Guillemets, HoldTheTextBetweenNoBreakSpaces) {
    EXPECT_EQ(guillemets("Jaune"), "«\u00A0Jaune\u00A0»");
    EXPECT_EQ(guillemets(""), "«\u00A0\u00A0»");
}

struct RunList {
    const char* name;
    std::vector<std::size_t> numbers;
    std::string_view lastSeparator;
    std::size_t maxRuns;
    std::string expected;
};

class FormatRuns : public testing::TestWithParam<RunList> {};

TEST_P(FormatRuns, WritesEachRunOfConsecutiveNumbersOnce) {
    const RunList& c = GetParam();
    EXPECT_EQ(formatRuns(c.numbers, c.lastSeparator, c.maxRuns), c.expected);
}

constexpr std::size_t NoLimit = std::numeric_limits<std::size_t>::max();

INSTANTIATE_TEST_SUITE_P(
    Lists, FormatRuns,
    testing::Values(
        RunList{"None", {}, ", ", NoLimit, ""}, RunList{"One", {5}, " et ", NoLimit, "5"},
        RunList{"TwoApart", {5, 9}, " et ", NoLimit, "5 et 9"},
        RunList{"TwoInARow", {5, 6}, " et ", NoLimit, "5 à 6"},
        RunList{"Commas",
                {3, 4, 5, 6, 7, 8, 9, 12, 15, 16, 17, 18, 19, 20},
                ", ",
                NoLimit,
                "3 à 9, 12, 15 à 20"},
        RunList{
            "LastJoined", {1, 2, 3, 74, 90, 91, 92, 93}, " et ", NoLimit, "1 à 3, 74 et 90 à 93"},
        RunList{
            "Grouped", {999, 1000, 1001, 10904}, ", ", NoLimit, "999 à 1\u202F001, 10\u202F904"},
        RunList{"AtTheLimit", {1, 3, 5, 7}, " et ", 4, "1, 3, 5 et 7"},
        RunList{"CutPastTheLimit", {1, 3, 5, 7, 8, 11}, " et ", 4, "1, 3, 5, 7 à 8, …"},
        RunList{"CutToOne", {60, 62, 64}, " et ", 1, "60, …"}),
    test::byName);

} // namespace
} // namespace carrefour
