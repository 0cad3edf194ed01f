// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// What a command or a tick of the controller did: carried out, or refused with
// the value that does not fit and the duration field to change.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace carrefour {

// Captions of the duration fields Valeur(0) to Valeur(3), in the order of the texts
// handed to Carrefour::Go.
inline constexpr std::array<std::string_view, 4> DurationCaptions = {"Vert voie A", "Jaune",
                                                                     "Vert voie B", "Vert voie G"};

enum class Fault : std::uint8_t {
    None,
    NegativeDuration,   // a duration field reads below zero
    CycleTooLong,       // Seuils(0), the cycle length, does not fit in 16 bits
    SwitchOutOfRange,   // one of Seuils(1) to Seuils(5) does not fit in 16 bits
    CountdownTooLarge,  // Seuils(5) + 1, the countdown after the apply, exceeds 32767
    CountdownAtMinimum, // a tick found the countdown at -32768 and cannot lower it
};

// Every caller says what it does with one: a refusal is never dropped unseen.
struct [[nodiscard]] Outcome {
    Fault fault = Fault::None;
    // The duration field (0 to 3, an index into DurationCaptions) whose value is to
    // be changed, or -1 when no field is concerned.
    int field = -1;
    // The entry of Seuils that did not fit (0 to 5), or -1.
    int entry = -1;

    constexpr bool accepted() const { return fault == Fault::None; }
    friend constexpr bool operator==(const Outcome&, const Outcome&) = default;
};

// The French sentence that tells a user why the command stopped, in French
// typography; empty when it was carried out. It names the field to change and says
// how: reduce it, or make it positive.
std::string describe(const Outcome& outcome);

// The same sentence, but telling what to type: `largest` is the largest value the
// named field can take with the other fields as they stand (found with
// TimingPlan::largestValue), or nothing when no value of that field is accepted.
std::string describe(const Outcome& outcome, std::optional<std::int16_t> largest);

} // namespace carrefour
