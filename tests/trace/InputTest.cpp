// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// What the trace tool reads and how it says what is wrong with it: lines split as
// they arrive within their limits, the byte-order marks, a script read command by
// command, a demand text within its limits, excerpts of bad lines, and the French
// words of the system's errors.
#include "LineReader.h"
#include "ScriptReader.h"
#include "SumoDemand.h"
#include "SystemError.h"
#include "TestNames.h"
#include "TextExcerpt.h"

#include <algorithm>
#include <cerrno>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace carrefour {
namespace {

// `text` handed over `chunk` bytes at a time at most, then the end; or, with
// `error` set, the error after the text.
LineReader::Source chunks(std::string text, std::size_t chunk,
                          std::error_code error = std::error_code()) {
    return [text = std::move(text), chunk, error,
            at = std::size_t{0}](std::span<char> buffer, std::error_code& failed) mutable {
        const std::size_t count = std::min({chunk, buffer.size(), text.size() - at});
        if (count == 0 && error) {
            failed = error;
        }
        std::copy_n(text.data() + at, count, buffer.data());
        at += count;
        return count;
    };
}

// What next() returns, one text a call until a status other than Line (asked twice,
// as it must stay): "N:LINE" for a line numbered N, else the status's name with the
// number and the line it keeps.
std::vector<std::string> readAll(LineReader& lines) {
    std::vector<std::string> read;
    for (int stops = 0; stops < 2;) {
        const LineReader::Status status = lines.next();
        static constexpr std::array<const char*, 6> Names = {"Line",     "End",   "TooLong",
                                                             "TooLarge", "Utf16", "Unreadable"};
        const std::string number = std::to_string(lines.number());
        if (status == LineReader::Status::Line) {
            read.push_back(number + ":" + std::string(lines.line()));
        } else {
            read.push_back(std::string(Names[static_cast<std::size_t>(status)]) + " " + number +
                           ":" + std::string(lines.line()));
            ++stops;
        }
    }
    return read;
}

struct Lines {
    const char* name;
    std::string input;
    std::size_t chunk;
    std::size_t maxLine;
    std::size_t maxInput;
    std::vector<std::string> read;
};

class LineReaderCase : public testing::TestWithParam<Lines> {};

TEST_P(LineReaderCase, SplitsTheInputAsItArrives) {
    const Lines& lines = GetParam();
    LineReader reader(chunks(lines.input, lines.chunk), lines.maxLine, lines.maxInput);
    EXPECT_EQ(readAll(reader), lines.read);
}

constexpr std::size_t Big = 1 << 20;
constexpr std::size_t Any = LineReader::Unlimited;

INSTANTIATE_TEST_SUITE_P(
    Inputs, LineReaderCase,
    testing::Values(
        Lines{"Empty", "", Big, 8, Any, {"End 0:", "End 0:"}},
        Lines{"TwoLines", "a\nbc\n", Big, 8, Any, {"1:a", "2:bc", "End 2:", "End 2:"}},
        Lines{"NoFinalNewline", "a\nbc", Big, 8, Any, {"1:a", "2:bc", "End 2:", "End 2:"}},
        Lines{"ByteByByte", "a\n\nbc", 1, 8, Any, {"1:a", "2:", "3:bc", "End 3:", "End 3:"}},
        Lines{
            "CarriageReturns", "a\r\n\r\nb\r", 1, 8, Any, {"1:a", "2:", "3:b", "End 3:", "End 3:"}},
        Lines{"Utf8MarkSkipped", "\xEF\xBB\xBFpanne\n", 1, 8, Any, {"1:panne", "End 1:", "End 1:"}},
        Lines{"Utf8MarkAlone", "\xEF\xBB\xBF", Big, 8, Any, {"End 0:", "End 0:"}},
        Lines{"Utf8MarkKeptPastTheStart",
              "a\n\xEF\xBB\xBF\n",
              Big,
              8,
              Any,
              {"1:a", "2:\xEF\xBB\xBF", "End 2:", "End 2:"}},
        Lines{"Utf16LittleEndian",
              std::string("\xFF\xFEp\0\n\0", 6),
              Big,
              8,
              Any,
              {"Utf16 0:", "Utf16 0:"}},
        Lines{"Utf16BigEndian",
              std::string("\xFE\xFF\0p\0\n", 6),
              1,
              8,
              Any,
              {"Utf16 0:", "Utf16 0:"}},
        Lines{"Utf16WithoutMark", std::string("p\0a\0", 4), Big, 8, Any, {"Utf16 0:", "Utf16 0:"}},
        Lines{"LinesAtTheLimit",
              "abcd\nabcd\r\nabcd",
              1,
              4,
              Any,
              {"1:abcd", "2:abcd", "3:abcd", "End 3:", "End 3:"}},
        Lines{"LineOverTheLimit",
              "abcd\nabcde\nx\n",
              Big,
              4,
              Any,
              {"1:abcd", "TooLong 2:abcd", "TooLong 2:abcd"}},
        Lines{"LastLineOverTheLimit",
              "ab\nabcde",
              1,
              4,
              Any,
              {"1:ab", "TooLong 2:abcd", "TooLong 2:abcd"}},
        Lines{"CarriageReturnOverTheLimit",
              "abcd\r\r\n",
              1,
              4,
              Any,
              {"TooLong 1:abcd", "TooLong 1:abcd"}},
        Lines{"InputAtItsLimit", "ab\ncd\n", 1, 8, 6, {"1:ab", "2:cd", "End 2:", "End 2:"}},
        Lines{"InputOverItsLimit", "ab\ncd\n", 1, 8, 5, {"1:ab", "TooLarge 1:", "TooLarge 1:"}}),
    test::byName);

TEST(LineReader, SaysWhyAReadFailed) {
    LineReader reader(chunks("a\nb", 1, std::make_error_code(std::errc::is_a_directory)), 8);
    EXPECT_EQ(readAll(reader), (std::vector<std::string>{"1:a", "Unreadable 1:", "Unreadable 1:"}));
    EXPECT_EQ(reader.error(), std::errc::is_a_directory);
}

TEST(LineReader, StopsReadingAnEndlessLineAtItsLimit) {
    std::size_t given = 0;
    LineReader reader(
        [&given](std::span<char> buffer, std::error_code&) {
            std::fill(buffer.begin(), buffer.end(), 'a');
            given += buffer.size();
            return buffer.size();
        },
        4096);
    EXPECT_EQ(reader.next(), LineReader::Status::TooLong);
    EXPECT_EQ(reader.line(), std::string(4096, 'a'));
    // A line and one read more, whatever the size of a read.
    EXPECT_LE(given, 2 * 4096 + 64 * 1024);
}

ScriptReader scriptOf(std::string text, std::error_code error = {}) {
    return ScriptReader(chunks(std::move(text), 3, error), "l’entrée standard");
}

TEST(ScriptReader, SkipsCommentsAndBlankLinesAndDropsCarriageReturns) {
    ScriptReader script =
        scriptOf("\xEF\xBB\xBF# plan\n\nappliquer 25| 6|20|10\r\npanne\r\n#\nbattement 2");
    const std::optional<Command> apply = script.next();
    ASSERT_TRUE(apply && std::holds_alternative<Appliquer>(*apply)) << script.error();
    EXPECT_EQ(std::get<Appliquer>(*apply).texts,
              (std::array<std::string, 4>{"25", " 6", "20", "10"}));
    const std::optional<Command> panne = script.next();
    EXPECT_TRUE(panne && std::holds_alternative<Panne>(*panne)) << script.error();
    const std::optional<Command> ticks = script.next();
    ASSERT_TRUE(ticks && std::holds_alternative<Battements>(*ticks)) << script.error();
    EXPECT_EQ(std::get<Battements>(*ticks).count, 2);
    EXPECT_FALSE(script.next());
    EXPECT_EQ(script.error(), "");
}

struct BadScript {
    const char* name;
    std::string input;
    int commandsBefore; // read before the refusal
    std::string error;
    std::error_code readError = {};
};

class ScriptReaderRefusal : public testing::TestWithParam<BadScript> {};

TEST_P(ScriptReaderRefusal, RunsWhatComesBeforeAndNamesTheLine) {
    const BadScript& bad = GetParam();
    ScriptReader script = scriptOf(bad.input, bad.readError);
    int read = 0;
    while (script.next()) {
        ++read;
    }
    EXPECT_EQ(read, bad.commandsBefore);
    EXPECT_EQ(script.error(), bad.error);
}

const std::string Ticks4096 = std::string("battement ") + std::string(4086, '1');

INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptReaderRefusal,
    testing::Values(
        BadScript{"UnknownCommand", "panne\n\n# x\nvert\nbattement\n", 1,
                  "l’entrée standard, ligne 4\u00A0: commande invalide «\u00A0vert\u00A0»\u00A0: "
                  "commande inconnue (appliquer, panne ou battement)"},
        BadScript{"IndentedComment", "panne\n #x\n", 1,
                  "l’entrée standard, ligne 2\u00A0: commande invalide «\u00A0 #x\u00A0»\u00A0: "
                  "commande inconnue (appliquer, panne ou battement)"},
        BadScript{"ControlCharacters", "appliquer 1|2|3\x1B[2J\nbattement\n", 0,
                  "l’entrée standard, ligne 1\u00A0: commande invalide «\u00A0appliquer "
                  "1|2|3\\x1B[2J\u00A0»\u00A0: il faut quatre durées séparées par trois "
                  "«\u00A0|\u00A0»"},
        BadScript{"LineAtTheLimit", "panne\n" + Ticks4096 + "\n", 1,
                  "l’entrée standard, ligne 2\u00A0: commande invalide «\u00A0battement "
                  "1111111111111111111111111111111111111111111111111111111111111111111111…"
                  "\u00A0»\u00A0: le nombre de battements doit être un entier de 1 à "
                  "1\u202F000\u202F000"},
        BadScript{"LineOverTheLimit", "panne\n" + Ticks4096 + "1\npanne\n", 1,
                  "l’entrée standard, ligne 2\u00A0: ligne de plus de 4\u202F096 octets "
                  "«\u00A0battement "
                  "1111111111111111111111111111111111111111111111111111111111111111111111…"
                  "\u00A0»"},
        BadScript{"Utf16", std::string("\xFF\xFEp\0a\0n\0n\0e\0", 12), 0,
                  "l’entrée standard est en UTF-16\u00A0: enregistrez le fichier en UTF-8"},
        BadScript{"ReadFails", "panne\npanne\n", 2,
                  "impossible de lire l’entrée standard\u00A0: c’est un dossier",
                  std::make_error_code(std::errc::is_a_directory)}),
    test::byName);

struct Excerpt {
    const char* name;
    std::string text;
    std::string quoted;
};

class TextExcerpt : public testing::TestWithParam<Excerpt> {};

TEST_P(TextExcerpt, ShowsEveryByteItQuotes) {
    EXPECT_EQ(excerpt(GetParam().text), GetParam().quoted);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextExcerpt,
    testing::Values(
        Excerpt{"Plain", "battement 5x", "battement 5x"},
        Excerpt{"FrenchAndGreek", "Données Ω «\u00A0»", "Données Ω «\u00A0»"},
        Excerpt{"Escape", "\x1B[2J", "\\x1B[2J"},
        Excerpt{"Zero", std::string("a\0b", 3), "a\\x00b"},
        Excerpt{"TabAndReturn", "a\tb\r", "a\\x09b\\x0D"}, Excerpt{"Delete", "\x7F", "\\x7F"},
        Excerpt{"C1Control", "a\xC2\x85z", "a\\xC2\\x85z"},
        Excerpt{"LatinAfterC1", "\xC2\xA0", "\xC2\xA0"},
        Excerpt{"InvalidByte", "\xFF\xFE", "\\xFF\\xFE"},
        Excerpt{"CutSequence", "\xE2\x82z", "\\xE2\\x82z"},
        Excerpt{"Overlong", "\xC0\xAF", "\\xC0\\xAF"},
        Excerpt{"Surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
        Excerpt{"PastTheLast", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        Excerpt{"Backslash", "a\\x1B", "a\\\\x1B"},
        Excerpt{"EightyCharacters", std::string(80, 'x'), std::string(80, 'x')},
        Excerpt{"EightyOne", std::string(81, 'x'), std::string(80, 'x') + "…"},
        Excerpt{
            "CharactersNotBytes",
            "ééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééé",
            "éééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééé…"},
        Excerpt{"EscapesCountAsTheyStood", std::string(79, 'x') + "\x01\x02",
                std::string(79, 'x') + "\\x01…"}),
    test::byName);

struct Reason {
    const char* name;
    std::error_code error;
    std::string text;
};

class SystemReason : public testing::TestWithParam<Reason> {};

TEST_P(SystemReason, SaysTheCauseInFrench) {
    EXPECT_EQ(systemReason(GetParam().error), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, SystemReason,
    testing::Values(
        Reason{"DiskFull", std::error_code(ENOSPC, std::generic_category()), "disque plein"},
        Reason{"Permission", std::error_code(EACCES, std::system_category()), "permission refusée"},
        Reason{"FileSizeLimit", std::make_error_code(std::errc::file_too_large),
               "fichier trop grand"},
        Reason{"Closed", std::error_code(EBADF, std::generic_category()), "flux fermé"},
        Reason{"Folder", std::error_code(EISDIR, std::generic_category()), "c’est un dossier"},
        Reason{"FileInThePath", std::error_code(ENOTDIR, std::generic_category()),
               "un élément du chemin n’est pas un dossier"},
        Reason{"Unnamed", std::error_code(EDOM, std::generic_category()),
               "erreur système " + std::to_string(EDOM)},
        Reason{"None", std::error_code(), "erreur d’entrée-sortie"}),
    test::byName);

struct DemandText {
    const char* name;
    std::string text;
    std::string error; // empty: read, with a_nord as `aNord`
    int aNord = 600;
};

class DemandInput : public testing::TestWithParam<DemandText> {};

TEST_P(DemandInput, IsReadWithinItsLimits) {
    std::istringstream in(GetParam().text);
    const SumoDemand::Parsed read = SumoDemand::read(in);
    EXPECT_EQ(read.error, GetParam().error);
    if (GetParam().error.empty()) {
        ASSERT_TRUE(read.demand);
        EXPECT_EQ(read.demand->value(0), GetParam().aNord);
    }
}

const std::string Comments64KiB = [] {
    std::string text;
    while (text.size() < SumoDemand::MaxSize) {
        text += std::string(63, '#') + "\n";
    }
    return text;
}();

INSTANTIATE_TEST_SUITE_P(
    Texts, DemandInput,
    testing::Values(
        DemandText{"Utf8Mark",
                   "\xEF\xBB\xBF"
                   "a_nord = 700\r\n",
                   "", 700},
        DemandText{"Utf16",
                   std::string("\xFF\xFE"
                               "a\0_\0n\0",
                               8),
                   "fichier en UTF-16\u00A0: enregistrez le fichier en UTF-8"},
        DemandText{"AtItsSizeLimit", "a_nord = 5\n" + Comments64KiB.substr(11), "", 5},
        DemandText{"OverItsSizeLimit", "a_nord = 5\n" + Comments64KiB.substr(10),
                   "une demande tient en 65\u202F536 octets au plus"},
        DemandText{"LineOverItsLimit", "\n" + std::string(4097, 'a'),
                   "demande, ligne 2\u00A0: ligne de plus de 4\u202F096 octets «\u00A0" +
                       std::string(80, 'a') + "…\u00A0»"},
        DemandText{"ControlInAKey", "a_nord\x1B = 3\n",
                   "demande, ligne 1\u00A0: clé inconnue «\u00A0a_nord\\x1B\u00A0»"},
        DemandText{"InvalidUtf8InAValue", "a_nord = 3\xFF\n",
                   "demande, ligne 1\u00A0: «\u00A0a_nord\u00A0» vaut un nombre entier de 0 à "
                   "3\u202F600, pas «\u00A03\\xFF\u00A0»"}),
    test::byName);

TEST(DemandFile, SaysWhyItCannotBeRead) {
    EXPECT_EQ(SumoDemand::readFile("/").error,
              "impossible de lire «\u00A0/\u00A0»\u00A0: c’est un dossier");
    EXPECT_EQ(SumoDemand::readFile("/nonexistent/demande").error,
              "impossible de lire «\u00A0/nonexistent/demande\u00A0»\u00A0: fichier ou dossier "
              "introuvable");
    std::string zeros;
    for (int i = 0; i < 80; ++i) {
        zeros += "\\x00";
    }
    EXPECT_EQ(SumoDemand::readFile("/dev/zero").error,
              "/dev/zero\u00A0: demande, ligne 1\u00A0: ligne de plus de 4\u202F096 octets "
              "«\u00A0" +
                  zeros + "…\u00A0»");
}

} // namespace
} // namespace carrefour
