// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The project's own decimal reading: the nearest double, ties to even, out-of-range reported,
// and where the standard library reads floating point too, the same answer as it for every
// kind of number near a rounding boundary.
#include "FixedDecimal.h"

#include "TestNames.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace carrefour {
namespace {

constexpr double Untouched = -7.25;

struct Exact {
    const char* name;
    std::string text;
    double value; // Untouched when `error` is set
    std::errc error;
    std::size_t length; // characters read
};

// The largest double, written out; one more than the halfway point to infinity is the same
// digits with 9979... in place of 8145...
const std::string Largest =
    "17976931348623157081452742373170435679807056752584499659891747680315726078002853876058955863"
    "27668781715404589535143824642343213268894641827684675467035375169860499105765512820762454900"
    "90389328944075868508455133942304583236903222948165808559332123348274797826204144723168738177"
    "180919299881250404026184124858368";
const std::string HalfwayToInfinity =
    "17976931348623158079372897140530341507993413271003782693617377898044496829276475094664901797"
    "75872070963302864166928879109465555478519404026306574886715058206819089020007083836762738548"
    "45817711531764475730270069855571366959622842914819860834936475292719074168444365510704342711"
    "559699508093042880177904174497792";

class ReadFixedDecimal : public testing::TestWithParam<Exact> {};

TEST_P(ReadFixedDecimal, GivesTheNearestDouble) {
    const Exact& exact = GetParam();
    double value = Untouched;
    const auto result =
        readFixedDecimal(exact.text.data(), exact.text.data() + exact.text.size(), value);
    EXPECT_EQ(result.ec, exact.error);
    EXPECT_EQ(result.ptr - exact.text.data(), static_cast<std::ptrdiff_t>(exact.length));
    EXPECT_EQ(value, exact.value);
    EXPECT_EQ(std::signbit(value), std::signbit(exact.value));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadFixedDecimal,
    testing::Values(
        Exact{"Whole", "25", 25.0, {}, 2}, Exact{"Half", "2.5", 2.5, {}, 3},
        Exact{"Tenth", "0.1", 0x1.999999999999ap-4, {}, 3}, Exact{"NoWholePart", ".5", 0.5, {}, 2},
        Exact{"NoFraction", "5.", 5.0, {}, 2}, Exact{"Zero", "0", 0.0, {}, 1},
        Exact{"ZerosAndPoint", "000.000", 0.0, {}, 7},
        Exact{"StopsAtALetter", "12abc", 12.0, {}, 2},
        Exact{"StopsAtTheSecondPoint", "1.2.3", 1.2, {}, 3},
        Exact{"PointAlone", ".", Untouched, std::errc::invalid_argument, 0},
        Exact{"Empty", "", Untouched, std::errc::invalid_argument, 0},
        Exact{"Sign", "-1", Untouched, std::errc::invalid_argument, 0},
        // 2^53 + 1 lies halfway between two doubles: the even one; past it, the upper one.
        Exact{"TieToEvenBelow", "9007199254740993", 9007199254740992.0, {}, 16},
        Exact{"TieToEvenAbove", "9007199254740995", 9007199254740996.0, {}, 16},
        Exact{"JustPastTheTie",
              "9007199254740993." + std::string(800, '0') + "1",
              9007199254740994.0,
              {},
              818},
        Exact{"JustBelowTheTie",
              "9007199254740992." + std::string(800, '9'),
              9007199254740992.0,
              {},
              817},
        Exact{"Largest", Largest, std::numeric_limits<double>::max(), {}, 309},
        Exact{"HalfwayToInfinity", HalfwayToInfinity, Untouched, std::errc::result_out_of_range,
              309},
        Exact{"TooLarge", "1" + std::string(309, '0'), Untouched, std::errc::result_out_of_range,
              310},
        Exact{"SmallestSubnormal", "0." + std::string(323, '0') + "5", 0x1p-1074, {}, 326},
        Exact{"AboveHalfTheSmallest", "0." + std::string(323, '0') + "3", 0x1p-1074, {}, 326},
        Exact{"BelowHalfTheSmallest", "0." + std::string(323, '0') + "2", Untouched,
              std::errc::result_out_of_range, 326},
        Exact{"FarTooSmall", "0." + std::string(5000, '0') + "1", Untouched,
              std::errc::result_out_of_range, 5003},
        Exact{"SmallestNormal",
              "0." + std::string(307, '0') + "22250738585072014",
              0x1p-1022,
              {},
              326}),
    test::byName);

// Whether this standard library reads floating point itself: where it does, both readings are
// compared over texts on both sides of many rounding boundaries.
template <typename Number> constexpr bool hasFromChars = requires(const char* p, Number& value) {
    std::from_chars(p, p, value, std::chars_format::fixed);
};

// Exact decimal texts of doubles and of the midpoints between neighbours, from a fixed seed.
template <typename Wide> std::vector<std::string> boundaryTexts() {
    std::vector<std::string> texts;
    std::mt19937_64 random(20260101);
    std::array<char, 1200> buffer{};
    const auto exactText = [&](Wide value) {
        const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::fixed, 1100);
        std::string text(buffer.data(), end.ptr);
        while (text.back() == '0') {
            text.pop_back();
        }
        return text;
    };
    for (int i = 0; i < 300; ++i) {
        // Exponents over the whole range, subnormals included, and every mantissa pattern.
        const std::uint64_t bits = random() & 0x7fef'ffff'ffff'ffffULL;
        double value = 0.0;
        static_assert(sizeof value == sizeof bits);
        std::memcpy(&value, &bits, sizeof value);
        const double next = std::nextafter(value, std::numeric_limits<double>::infinity());
        // Exact in the wider type: its mantissa has more than one bit more than a double's.
        const Wide middle = (Wide{value} + Wide{next}) / 2;
        texts.push_back(exactText(Wide{value}));
        std::string tie = exactText(middle);
        texts.push_back(tie);
        // Just above and just below the midpoint.
        texts.push_back(tie + "1");
        for (std::size_t d = tie.size(); d-- > 0;) {
            if (tie[d] >= '1' && tie[d] <= '9') {
                --tie[d];
                texts.push_back(tie + "9");
                break;
            }
        }
    }
    return texts;
}

template <typename Number> void expectSameAsStandard() {
    if constexpr (hasFromChars<Number> &&
                  std::numeric_limits<long double>::digits > std::numeric_limits<Number>::digits) {
        for (const std::string& text : boundaryTexts<long double>()) {
            const char* first = text.data();
            const char* last = first + text.size();
            Number ours = Untouched;
            Number standard = Untouched;
            const auto ourResult = readFixedDecimal(first, last, ours);
            const auto standardResult =
                std::from_chars(first, last, standard, std::chars_format::fixed);
            EXPECT_EQ(ourResult.ec, standardResult.ec) << text;
            EXPECT_EQ(ourResult.ptr, standardResult.ptr) << text;
            EXPECT_EQ(ours, standard) << text;
        }
    } else {
        GTEST_SKIP() << "this standard library reads no floating point, or has no wider type";
    }
}

TEST(ReadFixedDecimal, AgreesWithTheStandardLibraryAtRoundingBoundaries) {
    expectSameAsStandard<double>();
}

struct Written {
    const char* name;
    double value;
    int decimals;
    const char* text;
};

class WriteFixedDecimal : public testing::TestWithParam<Written> {};

TEST_P(WriteFixedDecimal, RoundsTheExactValue) {
    const Written& written = GetParam();
    EXPECT_EQ(writeFixedDecimal(written.value, written.decimals), written.text);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, WriteFixedDecimal,
    testing::Values(
        Written{"Whole", 25.0, 0, "25"}, Written{"WholeWithDecimals", 32767.0, 3, "32767.000"},
        Written{"Zero", 0.0, 2, "0.00"}, Written{"NegativeZero", -0.0, 1, "-0.0"},
        Written{"Negative", -2.5, 2, "-2.50"},
        // 0.125 is exact: a true tie, to the even neighbour; 0.375 likewise, upwards.
        Written{"TieToEvenDown", 0.125, 2, "0.12"}, Written{"TieToEvenUp", 0.375, 2, "0.38"},
        Written{"HalfToEvenZero", 0.5, 0, "0"}, Written{"HalfToEvenTwo", 1.5, 0, "2"},
        // 0.1 is a little above a tenth, 0.15 a little below 0.15, 2.675 below 2.675.
        Written{"TenthExactly", 0.1, 20, "0.10000000000000000555"},
        Written{"BelowItsTie", 0.15, 1, "0.1"}, Written{"KnownBelow", 2.675, 2, "2.67"},
        Written{"CarryThroughNines", 9.9996, 3, "10.000"},
        Written{"SmallestSubnormal", 0x1p-1074, 3, "0.000"},
        Written{"LargestDouble", 0x1.fffffffffffffp1023, 0,
                "17976931348623157081452742373170435679807056752584499659891747680315726078002853"
                "87605895586327668781715404589535143824642343213268894641827684675467035375169860"
                "49910576551282076245490090389328944075868508455133942304583236903222948165808559"
                "332123348274797826204144723168738177180919299881250404026184124858368"}),
    test::byName);

// Where the standard library writes floating point too, both writings agree on doubles of
// every exponent and on values at and around the ties of each decimal.
template <typename Number> constexpr bool hasToChars = requires(char* p, Number value) {
    std::to_chars(p, p, value, std::chars_format::fixed, 1);
};

template <typename Number> void expectSameWritingAsStandard() {
    if constexpr (hasToChars<Number>) {
        std::mt19937_64 random(20261226);
        std::vector<Number> values;
        for (int i = 0; i < 400; ++i) {
            const std::uint64_t bits = random() & 0x7fef'ffff'ffff'ffffULL;
            Number value = 0.0;
            std::memcpy(&value, &bits, sizeof value);
            values.push_back(value);
            // Near the range the project writes, where ties are common.
            values.push_back(static_cast<Number>(random() % 200'000) / 8.0);
            values.push_back(static_cast<Number>(random() % 2'000'000) / 1000.0);
        }
        std::array<char, 1200> buffer{};
        for (const Number value : values) {
            for (int decimals : {0, 1, 2, 3, 9}) {
                const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                               std::chars_format::fixed, decimals);
                EXPECT_EQ(writeFixedDecimal(value, decimals), std::string(buffer.data(), end.ptr))
                    << value << " to " << decimals << " decimals";
            }
        }
    } else {
        GTEST_SKIP() << "this standard library writes no floating point";
    }
}

TEST(WriteFixedDecimal, AgreesWithTheStandardLibrary) {
    expectSameWritingAsStandard<double>();
}

} // namespace
} // namespace carrefour
