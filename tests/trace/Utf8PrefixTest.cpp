// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Where the console writer may cut its buffer: never inside a character, whatever its length
// and however much of it has arrived, and never holding back bytes that are not UTF-8.
#include "Utf8Prefix.h"

#include "TestNames.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <string_view>

namespace carrefour {
namespace {

struct Cut {
    const char* name;
    std::string_view bytes;
    std::size_t whole;
};

class Utf8Prefix : public testing::TestWithParam<Cut> {};

TEST_P(Utf8Prefix, EndsAfterTheLastWholeCharacter) {
    EXPECT_EQ(completeUtf8Prefix(GetParam().bytes), GetParam().whole);
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, Utf8Prefix,
    testing::Values(
        Cut{"Empty", "", 0}, Cut{"Ascii", "sc", 2},
        // « é » is C3 A9, « € » E2 82 AC, « 𝄞 » F0 9D 84 9E.
        Cut{"TwoBytesWhole", "sc\xC3\xA9", 4}, Cut{"TwoBytesCut", "sc\xC3", 2},
        Cut{"ThreeBytesWhole", "1 \xE2\x82\xAC", 5}, Cut{"ThreeBytesCutAfterOne", "1 \xE2", 2},
        Cut{"ThreeBytesCutAfterTwo", "1 \xE2\x82", 2}, Cut{"FourBytesWhole", "\xF0\x9D\x84\x9E", 4},
        Cut{"FourBytesCutAfterOne", "a\xF0", 1}, Cut{"FourBytesCutAfterThree", "a\xF0\x9D\x84", 1},
        Cut{"WholeBeforeCut", "\xC3\xA9\xC3", 2}, Cut{"LoneContinuationBytes", "a\x80\x80\x80", 4},
        Cut{"InvalidLeadByte", "a\xFF", 2}, Cut{"OnlyACutCharacter", "\xE2\x82", 0}),
    test::byName);

} // namespace
} // namespace carrefour
