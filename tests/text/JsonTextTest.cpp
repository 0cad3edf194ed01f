// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The JSON string of a text: what is escaped, what is copied, and what an ill-formed
// UTF-8 sequence becomes, byte for byte.
#include "JsonText.h"

#include "TestNames.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace carrefour {
namespace {

struct Escaped {
    const char* name;
    std::string text;
    std::string json;

    friend void PrintTo(const Escaped& escaped, std::ostream* out) { *out << escaped.name; }
};

class JsonText : public testing::TestWithParam<Escaped> {};

TEST_P(JsonText, IsOneWellFormedString) {
    EXPECT_EQ(jsonString(GetParam().text), GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonText,
    testing::Values(
        Escaped{"Empty", "", R"("")"}, Escaped{"Plain", "25|6|20|10", R"("25|6|20|10")"},
        Escaped{"QuoteAndBackslash", "25\"|6|20|10\\", R"("25\"|6|20|10\\")"},
        Escaped{"Slash", "a/b", R"("a/b")"},
        Escaped{"LineEnds", "a\nb\r\tc", R"("a\u000ab\u000d\u0009c")"},
        Escaped{"NulAndEscape", std::string("a\0b\x1b", 4), R"("a\u0000b\u001b")"},
        Escaped{"UnitSeparatorAndSpace", "\x1f ", R"("\u001f ")"},
        Escaped{"Delete", "\x7f", R"("\u007f")"},
        // NEL and the other C1 controls, which some readers of lines split on.
        Escaped{"NextLine", "a\xc2\x85z", R"("a\u0085z")"},
        Escaped{"C1Ends", "\xc2\x80\xc2\x9f", R"("\u0080\u009f")"},
        Escaped{"NoBreakSpaceKept", "«\u00a0Jaune\u00a0»", "\"«\u00a0Jaune\u00a0»\""},
        Escaped{"LineAndParagraphSeparators", "a\u2028b\u2029c", R"("a\u2028b\u2029c")"},
        Escaped{"NeighboursOfTheSeparatorsKept", "\u2027\u202a\u202f", "\"\u2027\u202a\u202f\""},
        Escaped{"AccentsAndSymbolsKept", "éΩ∞−€", "\"éΩ∞−€\""},
        Escaped{"FourBytesKept", "\U0001F6A6\U0010FFFF", "\"\U0001F6A6\U0010FFFF\""},
        Escaped{"StrayContinuation", "a\x80z", R"("a\ufffdz")"},
        Escaped{"TwoStrayContinuations", "\x80\xbf", R"("\ufffd\ufffd")"},
        Escaped{"LoneLeadAtTheEnd", "a\xc3", R"("a\ufffd")"},
        // A truncated sequence is one replacement, and the byte that broke it is read again.
        Escaped{"TruncatedBeforeAQuote", "\xe2\x82\"", R"("\ufffd\"")"},
        Escaped{"TruncatedFourBytes", "\xf0\x9f\x9a", R"("\ufffd")"},
        Escaped{"OverlongSlash", "\xc0\xaf", R"("\ufffd\ufffd")"},
        Escaped{"OverlongThreeBytes", "\xe0\x80\xaf", R"("\ufffd\ufffd\ufffd")"},
        Escaped{"Surrogate", "\xed\xa0\x80", R"("\ufffd\ufffd\ufffd")"},
        Escaped{"PastTheLastCodePoint", "\xf4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},
        Escaped{"Latin1Byte", "caf\xe9", R"("caf\ufffd")"},
        Escaped{"ByteFF", "\xff|6|20|10", R"("\ufffd|6|20|10")"}),
    test::byName);

} // namespace
} // namespace carrefour
