// The text-to-number rule and half-to-even rounding.
#include "Duration.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace carrefour {
namespace {

struct Reading {
    std::string text;
    double value;
};

class ReadDuration : public testing::TestWithParam<Reading> {};

TEST_P(ReadDuration, ReadsTheLeadingNumber) {
    EXPECT_EQ(readDuration(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(Texts, ReadDuration,
                         testing::Values(Reading{"25", 25}, Reading{"007", 7}, Reading{"2.5", 2.5},
                                         Reading{"", 0}, Reading{"abc", 0}, Reading{"12abc", 12},
                                         Reading{".5", 0.5}, Reading{"5.", 5}, Reading{".", 0},
                                         Reading{" 12", 12}, Reading{"\t 3", 3}, Reading{"12 ", 12},
                                         Reading{"1 2", 1}, Reading{"+5", 5}, Reading{"-5", -5},
                                         Reading{"-", 0}, Reading{"+-5", 0}, Reading{"- 5", 0},
                                         Reading{"1e308", 1}, Reading{"0x10", 0}, Reading{"2,5", 2},
                                         Reading{"\xd9\xa1\xd9\xa2", 0},
                                         Reading{std::string("4\0"
                                                             "2",
                                                             3),
                                                 4},
                                         Reading{std::string("\0"
                                                             "9",
                                                             2),
                                                 0},
                                         Reading{"0.1", 0.1}, Reading{"10904.5", 10904.5},
                                         Reading{"0." + std::string(400, '0') + "1", 0},
                                         Reading{std::string(400, '0') + "7", 7}));

TEST(ReadDuration, TooManyDigitsReadAsInfinity) {
    EXPECT_EQ(readDuration(std::string(32767, '9')), std::numeric_limits<double>::infinity());
    EXPECT_EQ(readDuration("-" + std::string(400, '1')), -std::numeric_limits<double>::infinity());
}

struct Rounding {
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

INSTANTIATE_TEST_SUITE_P(Values, ToEntry,
                         testing::Values(Rounding{2.5, 2}, Rounding{3.5, 4}, Rounding{7.5, 8},
                                         Rounding{0.5, 0}, Rounding{1.5, 2}, Rounding{-0.5, 0},
                                         Rounding{-1.5, -2}, Rounding{-2.5, -2},
                                         Rounding{2.4999999, 2}, Rounding{2.5000001, 3},
                                         Rounding{32767.0, 32767}, Rounding{32767.4, 32767},
                                         Rounding{32767.5, 40000}, Rounding{32768.0, 40000},
                                         Rounding{-32768.0, -32768}, Rounding{-32768.5, -32768},
                                         Rounding{-32768.6, -40000}, Rounding{1e308, 40000},
                                         Rounding{std::numeric_limits<double>::infinity(), 40000},
                                         Rounding{-std::numeric_limits<double>::infinity(), -40000},
                                         Rounding{std::nan(""), 40000}));

} // namespace
} // namespace carrefour
