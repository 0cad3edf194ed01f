// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The shared test boards against the LampBoard contract: each breach the fuzzer and
// the tests rely on them to catch is reported, and a step that keeps the contract
// is not.
#include "CheckingBoard.h"
#include "RecordingBoard.h"
#include "TestNames.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace carrefour {
namespace {

using test::CheckingBoard;
using test::RecordingBoard;

struct Write {
    LampArray array;
    std::int16_t identifier;
    Colour colour;
};

struct Breach {
    const char* name;
    std::vector<Write> writes; // in one step
    std::string reported;      // a word of the checking board's report, or empty
    bool wrongColour;          // the recording board's findings
    bool writtenTwice;
};

class BoardContract : public testing::TestWithParam<Breach> {};

TEST_P(BoardContract, BreachesAreReportedAndOnlyThey) {
    std::vector<std::string> reports;
    CheckingBoard checking([&reports](std::string_view what) { reports.emplace_back(what); });
    RecordingBoard recording;
    checking.beginStep();
    for (const Write& w : GetParam().writes) {
        checking.SetBackColor(w.array, w.identifier, w.colour);
        if (headOf(w.identifier) >= 0 && headOf(w.identifier) < static_cast<int>(HeadCount) &&
            w.identifier % 10 == 0) {
            recording.SetBackColor(w.array, w.identifier, w.colour);
        }
    }
    if (GetParam().reported.empty()) {
        EXPECT_TRUE(reports.empty()) << reports.front();
        EXPECT_EQ(checking.writes(), static_cast<int>(GetParam().writes.size()));
    } else {
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find(GetParam().reported), std::string::npos) << reports[0];
    }
    EXPECT_EQ(!recording.wrongColours().empty(), GetParam().wrongColour);
    EXPECT_EQ(!recording.writtenTwice().empty(), GetParam().writtenTwice);
}

using enum LampArray;

INSTANTIATE_TEST_SUITE_P(
    Steps, BoardContract,
    testing::Values(
        Breach{"OwnColourAndDark",
               {{Rouge, 0, Colour::Red}, {Jaune, 0, Colour::Dark}, {Vert, 50, Colour::Green}},
               "",
               false,
               false},
        Breach{"RedOnAYellowLamp", {{Jaune, 20, Colour::Red}}, "colour", true, false},
        Breach{"GreenOnARedLamp", {{Rouge, 40, Colour::Green}}, "colour", true, false},
        Breach{"UnknownLamp", {{Vert, 15, Colour::Green}}, "identifier", false, false},
        Breach{"LampPastTheLast", {{Vert, 60, Colour::Dark}}, "identifier", false, false},
        Breach{"SameLampTwice",
               {{Vert, 30, Colour::Green}, {Vert, 30, Colour::Dark}},
               "twice",
               false,
               true}),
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
    EXPECT_TRUE(recording.writtenTwice().empty());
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

} // namespace
} // namespace carrefour
