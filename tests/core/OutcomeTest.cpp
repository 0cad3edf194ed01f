// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The French sentences of the refusals: the fault, then what to type, in French
// typography (no-break spaces before the colon and inside the guillemets, narrow
// no-break spaces between thousands, the minus sign).
#include "Outcome.h"

#include "TestNames.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

namespace carrefour {
namespace {

struct Sentence {
    const char* name;
    Outcome outcome;
    std::optional<std::optional<std::int16_t>> largest; // outer empty: not known
    std::string text;

    friend void PrintTo(const Sentence& sentence, std::ostream* out) { *out << sentence.name; }
};

class Describe : public testing::TestWithParam<Sentence> {};

TEST_P(Describe, SaysWhatToType) {
    const Sentence& s = GetParam();
    EXPECT_EQ(s.largest ? describe(s.outcome, *s.largest) : describe(s.outcome), s.text);
}

constexpr std::optional<std::int16_t> None = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Faults, Describe,
    testing::Values(
        Sentence{"Accepted", {}, std::nullopt, ""},
        Sentence{"AcceptedWithLargest", {}, std::optional<std::int16_t>{5}, ""},
        Sentence{"CycleWithLargest",
                 {Fault::CycleTooLong, 1, 0},
                 std::optional<std::int16_t>{10904},
                 "La durée du cycle dépasserait 32\u202F767\u00A0s\u00A0: «\u00A0Jaune\u00A0» ne "
                 "peut pas dépasser 10\u202F904\u00A0s avec les autres durées saisies."},
        Sentence{"CycleWithoutAnyValue",
                 {Fault::CycleTooLong, 3, 0},
                 None,
                 "La durée du cycle dépasserait 32\u202F767\u00A0s\u00A0: aucune valeur de "
                 "«\u00A0Vert voie G\u00A0» ne convient avec les autres durées saisies."},
        Sentence{"CycleNotKnown",
                 {Fault::CycleTooLong, 2, 0},
                 std::nullopt,
                 "La durée du cycle dépasserait 32\u202F767\u00A0s\u00A0: réduisez "
                 "«\u00A0Vert voie B\u00A0»."},
        Sentence{"NegativeWithLargest",
                 {Fault::NegativeDuration, 0},
                 std::optional<std::int16_t>{32719},
                 "La durée «\u00A0Vert voie A\u00A0» est négative\u00A0: saisissez une valeur "
                 "de 0 à 32\u202F719\u00A0s avec les autres durées saisies."},
        Sentence{"NegativeNotKnown",
                 {Fault::NegativeDuration, 3},
                 std::nullopt,
                 "La durée «\u00A0Vert voie G\u00A0» est négative\u00A0: saisissez un nombre de "
                 "secondes positif."},
        Sentence{"SwitchWithLargest",
                 {Fault::SwitchOutOfRange, 1, 2},
                 std::optional<std::int16_t>{7},
                 "Un seuil du cycle sortirait de \u221232\u202F768 à 32\u202F767\u00A0s\u00A0: "
                 "«\u00A0Jaune\u00A0» ne peut pas dépasser 7\u00A0s avec les autres durées "
                 "saisies."},
        Sentence{"SwitchNotKnown",
                 {Fault::SwitchOutOfRange, 3, 4},
                 std::nullopt,
                 "Un seuil du cycle sortirait de \u221232\u202F768 à 32\u202F767\u00A0s\u00A0: "
                 "réduisez «\u00A0Vert voie G\u00A0»."},
        Sentence{"CountdownNotKnown",
                 {Fault::CountdownTooLarge, 2, 5},
                 std::nullopt,
                 "Le compteur dépasserait 32\u202F767\u00A0s\u00A0: réduisez «\u00A0Vert voie "
                 "B\u00A0»."},
        Sentence{"NegativeWithLargestZero",
                 {Fault::NegativeDuration, 0},
                 std::optional<std::int16_t>{0},
                 "La durée «\u00A0Vert voie A\u00A0» est négative\u00A0: saisissez une valeur "
                 "de 0 à 0\u00A0s avec les autres durées saisies."},
        // A field outside 0 to 3 names no caption: the sentence names none, and a largest
        // value, which would be that field's, has nothing to add.
        Sentence{"FieldBelowRange",
                 {Fault::NegativeDuration, -1},
                 std::optional<std::int16_t>{3},
                 "Une durée est négative\u00A0: saisissez un nombre de secondes positif."},
        Sentence{"FieldAboveRange",
                 {Fault::CycleTooLong, 4, 0},
                 std::nullopt,
                 "La durée du cycle dépasserait 32\u202F767\u00A0s\u00A0: réduisez une des "
                 "durées."},
        Sentence{"CycleTooLongFieldAboveRangeWithLargest",
                 {Fault::CycleTooLong, 4, 0},
                 std::optional<std::int16_t>{10904},
                 "La durée du cycle dépasserait 32\u202F767\u00A0s\u00A0: réduisez une des "
                 "durées."},
        Sentence{"CycleTooLongFieldAboveRangeWithoutAnyValue",
                 {Fault::CycleTooLong, 4, 0},
                 None,
                 "La durée du cycle dépasserait 32\u202F767\u00A0s\u00A0: réduisez une des "
                 "durées."},
        Sentence{"CountdownFieldAboveRangeWithLargest",
                 {Fault::CountdownTooLarge, 7, 5},
                 std::optional<std::int16_t>{32766},
                 "Le compteur dépasserait 32\u202F767\u00A0s\u00A0: réduisez une des durées."},
        Sentence{"CountdownWithLargest",
                 {Fault::CountdownTooLarge, 2, 5},
                 std::optional<std::int16_t>{32766},
                 "Le compteur dépasserait 32\u202F767\u00A0s\u00A0: «\u00A0Vert voie B\u00A0» ne "
                 "peut pas dépasser 32\u202F766\u00A0s avec les autres durées saisies."},
        // A tick's refusal names no field, so a largest value has nothing to add.
        Sentence{"TickAtMinimum",
                 {Fault::CountdownAtMinimum},
                 std::optional<std::int16_t>{3},
                 "Le compteur est à \u221232\u202F768\u00A0: il ne peut plus décroître."},
        Sentence{"TickAtMinimumNotKnown",
                 {Fault::CountdownAtMinimum},
                 std::nullopt,
                 "Le compteur est à \u221232\u202F768\u00A0: il ne peut plus décroître."}),
    test::byName);

} // namespace
} // namespace carrefour
