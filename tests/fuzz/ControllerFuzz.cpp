// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// libFuzzer target for the signal controller. The input bytes decode to a sequence
// of commands: Appliquer and Panne with arbitrary byte texts (literal bytes and long
// runs of digits, points, signs, blanks, letters and NUL), and runs of ticks. After
// every step the controller's invariants are checked on a checking lamp board; the
// sanitizers catch undefined behaviour and memory faults.
//
// Encoding, one command after another until the input ends:
//   op % 4 == 0   Appliquer, then four texts
//   op % 4 == 1   Panne, then four texts (which it ignores)
//   op % 4 == 2   1 + byte ticks
//   op % 4 == 3   1 + word ticks (a word is two bytes, high first)
// A text is `byte % 6` pieces, each `kind % 3`:
//   0  literal: `byte % 64` bytes as they come
//   1  run: the character Alphabet[byte % size], 1 + word % 40000 times
//   2  run: any byte, 1 + byte times
#include "ByteReader.h"
#include "Carrefour.h"
#include "CheckingBoard.h"
#include "Duration.h"
#include "Outcome.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace carrefour::fuzz {
namespace {

using namespace std::string_view_literals;
using test::CheckingBoard;

// Reports a broken invariant and ends the run, so that libFuzzer keeps the input.
void require(bool holds, std::string_view what) {
    if (!holds) {
        CheckingBoard::abortOnViolation(what);
    }
}

constexpr std::string_view Alphabet = "0123456789.+- \t\0e,xa\x7f"sv;
constexpr std::size_t MaxRun = 40000;
// Bounds the time one input takes: two of the longest cycles, 32767 ticks each.
constexpr long MaxTicksPerInput = 70000;

struct State {
    std::array<std::int16_t, 6> seuils;
    std::int16_t compteur;
    std::int16_t mode;
    std::int16_t degagement;
    CheckingBoard::Lamps lamps;
    bool arrows;
    friend bool operator==(const State&, const State&) = default;
};

State stateOf(const Carrefour& c, const CheckingBoard& board) {
    return {c.Seuils(), c.Compteur(), c.Mode(), c.Degagement(), board.lamps(), board.arrows()};
}

std::string readText(ByteReader& in) {
    std::string text;
    const int pieces = in.byte() % 6;
    for (int p = 0; p < pieces; ++p) {
        switch (in.byte() % 3) {
        case 0: {
            const int length = in.byte() % 64;
            for (int i = 0; i < length; ++i) {
                text += static_cast<char>(in.byte());
            }
            break;
        }
        case 1: {
            const char c = Alphabet[in.byte() % Alphabet.size()];
            text.append(1 + in.word() % MaxRun, c);
            break;
        }
        default: {
            const auto c = static_cast<char>(in.byte());
            text.append(static_cast<std::size_t>(1 + in.byte()), c);
            break;
        }
        }
    }
    return text;
}

void checkFlags(const Carrefour& c) {
    require(c.Mode() == 0 || c.Mode() == 1, "Mode is neither 0 nor 1");
    require(c.Degagement() == 0 || c.Degagement() == 1, "Degagement is neither 0 nor 1");
}

// What an accepted apply leaves: the first pair dark, the others yellow alone.
void checkStartPattern(const CheckingBoard& board) {
    for (std::size_t h = 0; h < LampIdentifiers.size(); ++h) {
        for (const LampArray array : LampArrays) {
            const bool lit = h >= 2 && array == LampArray::Jaune;
            require(board.lamps()[CheckingBoard::index(array)][h] ==
                        (lit ? litColour(array) : Colour::Dark),
                    "an accepted apply did not leave the start pattern");
        }
    }
}

void apply(Carrefour& c, CheckingBoard& board, const std::array<std::string, 4>& texts) {
    const State before = stateOf(c, board);
    board.beginStep();
    const Outcome outcome = c.Go(Commande::Appliquer, texts);
    require(board.arrowCalls() == 0, "Appliquer set the arrows");
    if (outcome.accepted()) {
        require(c.Mode() == 0, "an accepted apply left flashing mode on");
        require(c.Compteur() == c.Seuils()[5] + 1, "an accepted apply armed a wrong countdown");
        for (const std::string& text : texts) {
            require(!(readDuration(text) < 0.0), "an apply with a negative duration was accepted");
        }
        checkStartPattern(board);
    } else {
        require(board.writes() == 0, "a refused apply wrote a lamp");
        require(stateOf(c, board) == before, "a refused apply changed the state");
        require(outcome.fault != Fault::CountdownAtMinimum, "an apply refused with a tick's fault");
        require(outcome.field >= 0 && outcome.field < 4, "a refusal names no field");
        require(outcome.entry >= -1 && outcome.entry < 6, "a refusal names an entry out of range");
        require(!describe(outcome).empty(), "a refusal without a message");
        if (outcome.fault == Fault::NegativeDuration) {
            require(readDuration(texts[static_cast<std::size_t>(outcome.field)]) < 0.0,
                    "a refusal for a negative duration names a field that is not negative");
        }
    }
    checkFlags(c);
}

void panne(Carrefour& c, CheckingBoard& board, const std::array<std::string, 4>& texts) {
    board.beginStep();
    const Outcome outcome = c.Go(Commande::Panne, texts);
    require(outcome.accepted(), "Panne was refused");
    require(board.arrowCalls() == 0, "Panne set the arrows");
    require(c.Mode() == 1, "Panne did not switch to flashing mode");
    checkFlags(c);
}

void tick(Carrefour& c, CheckingBoard& board) {
    const std::int16_t degagementBefore = c.Degagement();
    board.beginStep();
    const Outcome outcome = c.Battement();
    require(outcome.accepted(), "a tick found the countdown stuck");
    require(board.arrowCalls() == 1, "a tick did not set the arrows exactly once");
    require(!board.arrows() || degagementBefore == 1, "arrows shown outside the left-turn phase");
    checkFlags(c);
    if (c.Mode() == 1) {
        require(c.Compteur() >= 1 && c.Compteur() <= 2, "flashing countdown out of 1 to 2");
        require(!board.arrows(), "arrows shown while flashing");
        const CheckingBoard::Lamps& lamps = board.lamps();
        const auto& yellows = lamps[CheckingBoard::index(LampArray::Jaune)];
        for (std::size_t h = 0; h < yellows.size(); ++h) {
            require(yellows[h] == yellows[0], "the yellows do not flash together");
            require(lamps[CheckingBoard::index(LampArray::Rouge)][h] == Colour::Dark &&
                        lamps[CheckingBoard::index(LampArray::Vert)][h] == Colour::Dark,
                    "a red or green lamp lit while flashing");
        }
    } else {
        const std::int16_t top = std::max(c.Seuils()[0], c.Seuils()[5]);
        require(c.Compteur() >= 0 && c.Compteur() <= top, "the countdown left its table");
    }
}

} // namespace
} // namespace carrefour::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace carrefour;
    using namespace carrefour::fuzz;
    test::CheckingBoard board;
    Carrefour c(board);
    ByteReader in(data, size);
    long ticks = 0;
    while (!in.atEnd() && ticks < MaxTicksPerInput) {
        const int op = in.byte() % 4;
        if (op <= 1) {
            std::array<std::string, 4> texts;
            for (std::string& text : texts) {
                text = readText(in);
            }
            if (op == 0) {
                apply(c, board, texts);
            } else {
                panne(c, board, texts);
            }
        } else {
            const long count = 1 + (op == 2 ? long{in.byte()} : long{in.word()});
            for (long i = 0; i < count && ticks < MaxTicksPerInput; ++i, ++ticks) {
                tick(c, board);
            }
        }
    }
    return 0;
}
