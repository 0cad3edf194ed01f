// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The shared test boards against the LampBoard contract: each breach the fuzzer and
// the tests rely on them to catch is reported, by the checking board and by the
// recording board alike, and a step that keeps the contract is not; and both boards
// read the lamp identifiers and show a head's lamps as the controller's vocabulary
// says.
#include "BoardCases.h"
#include "CheckingBoard.h"
#include "RecordingBoard.h"
#include "TestNames.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace carrefour {
namespace {

using test::CheckingBoard;
using test::RecordingBoard;
using enum LampArray;

struct Write {
    LampArray array;
    std::int16_t identifier;
    Colour colour;
};

struct Breach {
    const char* name;
    std::vector<Write> writes; // in one step
    std::string reported;      // a word of what both boards report, or empty
};

class BoardContract : public testing::TestWithParam<Breach> {};

TEST_P(BoardContract, BreachesAreReportedAndOnlyThey) {
    std::vector<std::string> reports;
    CheckingBoard checking([&reports](std::string_view what) { reports.emplace_back(what); });
    RecordingBoard recording;
    checking.beginStep();
    for (const Write& w : GetParam().writes) {
        checking.SetBackColor(w.array, w.identifier, w.colour);
        recording.SetBackColor(w.array, w.identifier, w.colour);
    }
    if (GetParam().reported.empty()) {
        EXPECT_TRUE(reports.empty()) << reports.front();
        EXPECT_TRUE(recording.violations().empty()) << recording.violations().front();
        EXPECT_EQ(checking.writes(), static_cast<int>(GetParam().writes.size()));
    } else {
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find(GetParam().reported), std::string::npos) << reports[0];
        ASSERT_EQ(recording.violations().size(), 1u);
        EXPECT_NE(recording.violations()[0].find(GetParam().reported), std::string::npos)
            << recording.violations()[0];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, BoardContract,
    testing::Values(
        Breach{"OwnColourAndDark",
               {{Rouge, 0, Colour::Red}, {Jaune, 0, Colour::Dark}, {Vert, 50, Colour::Green}},
               ""},
        Breach{"RedOnAYellowLamp", {{Jaune, 20, Colour::Red}}, "colour"},
        Breach{"GreenOnARedLamp", {{Rouge, 40, Colour::Green}}, "colour"},
        Breach{"UnknownLamp", {{Vert, 15, Colour::Green}}, "identifier"},
        Breach{"LampPastTheLast", {{Vert, 60, Colour::Dark}}, "identifier"},
        Breach{"SameLampTwice", {{Vert, 30, Colour::Green}, {Vert, 30, Colour::Dark}}, "twice"}),
    test::byName);

TEST(BoardContract, ANewStepMayWriteTheSameLampAgain) {
    std::vector<std::string> reports;
    CheckingBoard checking([&reports](std::string_view what) { reports.emplace_back(what); });
    RecordingBoard recording;
    for (const Colour colour : {Colour::Green, Colour::Dark, Colour::Green}) {
        checking.beginStep();
        checking.SetBackColor(Vert, 30, colour);
        recording.take();
        recording.SetBackColor(Vert, 30, colour);
    }
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(recording.violations().empty());
    EXPECT_EQ(checking.colour(Vert, 30), Colour::Green);
    EXPECT_EQ(recording.head(3), "RJV");
}

TEST(BoardContract, BoardsStartAsTheWindowDoes) {
    const CheckingBoard checking;
    const RecordingBoard recording;
    for (const LampArray array : LampArrays) {
        for (const std::int16_t identifier : LampIdentifiers) {
            EXPECT_EQ(checking.colour(array, identifier), litColour(array));
        }
    }
    EXPECT_FALSE(checking.arrows());
    EXPECT_EQ(recording.heads(), "RJV RJV RJV RJV RJV RJV");
    EXPECT_FALSE(recording.arrows());
}

class LampIdentifier : public testing::TestWithParam<test::IdentifierCase> {};

TEST_P(LampIdentifier, AddressesItsHeadOrNone) {
    const test::IdentifierCase& c = GetParam();
    EXPECT_EQ(headOf(c.identifier), c.head);

    // Darkening the green of that identifier darkens one head's, or nothing and is
    // reported.
    std::vector<std::string> reports;
    CheckingBoard checking([&reports](std::string_view what) { reports.emplace_back(what); });
    RecordingBoard recording;
    checking.SetBackColor(Vert, c.identifier, Colour::Dark);
    recording.SetBackColor(Vert, c.identifier, Colour::Dark);
    for (std::size_t head = 0; head < HeadCount; ++head) {
        const std::string expected = head == c.head ? "RJ." : "RJV";
        EXPECT_EQ(checking.headLamps(head).letters(), expected) << "Feux(" << head << ")";
        EXPECT_EQ(recording.head(head), expected) << "Feux(" << head << ")";
    }
    EXPECT_EQ(reports.size(), c.head ? 0u : 1u);
    EXPECT_EQ(recording.violations().size(), c.head ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Identifiers, LampIdentifier, testing::ValuesIn(test::IdentifierCases),
                         test::byName);

class HeadLampsNotation : public testing::TestWithParam<test::LampsCase> {};

TEST_P(HeadLampsNotation, WritesAndNamesTheLitLamps) {
    const test::LampsCase& c = GetParam();
    EXPECT_EQ(c.lamps.letters(), c.letters);
    EXPECT_EQ(c.lamps.name(), c.french);
    EXPECT_EQ(c.lamps.count(),
              static_cast<std::size_t>(std::count_if(c.letters.begin(), c.letters.end(),
                                                     [](char l) { return l != '.'; })));

    // Both boards show what the head was given, and nothing else changes.
    CheckingBoard checking;
    RecordingBoard recording;
    test::show(checking, 4, c.lamps);
    test::show(recording, 4, c.lamps);
    EXPECT_EQ(checking.headLamps(4), c.lamps);
    EXPECT_EQ(recording.head(4), c.letters);
    EXPECT_EQ(recording.heads(), "RJV RJV RJV RJV " + std::string(c.letters) + " RJV");
}

INSTANTIATE_TEST_SUITE_P(Combinations, HeadLampsNotation, testing::ValuesIn(test::LampsCases),
                         test::byName);

TEST(HeadLampsNotation, NamesWithArticlesForASentence) {
    EXPECT_EQ((HeadLamps{Rouge, Jaune}.nameWithArticles()), "le rouge et le jaune");
    EXPECT_EQ(HeadLamps::allLit().nameWithArticles(), "le rouge, le jaune et le vert");
    EXPECT_EQ(HeadLamps{Vert}.nameWithArticles(), "le vert");
    EXPECT_EQ(HeadLamps{}.nameWithArticles(), "aucun feu");
}

} // namespace
} // namespace carrefour
