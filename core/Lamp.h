// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The lamps of the crossroads: the three colour arrays, the six lamp identifiers
// and the four colours a lamp can take.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace carrefour {

// The colour arrays: every head has one lamp in each.
enum class LampArray : std::uint8_t { Rouge, Jaune, Vert };

inline constexpr std::array<LampArray, 3> LampArrays = {LampArray::Rouge, LampArray::Jaune,
                                                        LampArray::Vert};

// The arrays' names, in the order of LampArray.
inline constexpr std::array<std::string_view, 3> LampArrayNames = {"Rouge", "Jaune", "Vert"};
// In the order of LampArray: the letter of a lit lamp in the trace's notation of a
// head (a dark lamp is "."), and the colour's French word in a sentence.
inline constexpr std::array<char, 3> LampLetters = {'R', 'J', 'V'};
inline constexpr char DarkLetter = '.';
inline constexpr std::array<std::string_view, 3> LampWords = {"rouge", "jaune", "vert"};

// The signal heads Feux(0) to Feux(5), driven in three pairs.
inline constexpr std::size_t HeadCount = 6;

// Lamp identifiers, one per head: LampIdentifiers[n] is the identifier of the lamps of
// Feux(n).
inline constexpr std::array<std::int16_t, HeadCount> LampIdentifiers = {0, 10, 20, 30, 40, 50};

// The head whose lamps `identifier` addresses: n for LampIdentifiers[n]; nothing for
// any other value (negative, not a multiple of 10, or past 50), which is no lamp.
constexpr std::optional<std::size_t> headOf(std::int16_t identifier) {
    for (std::size_t head = 0; head < LampIdentifiers.size(); ++head) {
        if (LampIdentifiers[head] == identifier) {
            return head;
        }
    }
    return std::nullopt;
}

// Lit colours are 0x00BBGGRR values. Dark is the system colour number 15 (button
// face) in the 0x80000000 system-colour notation: it stands for whatever the
// desktop's button face is and is resolved only when painted.
enum class Colour : std::uint32_t {
    Red = 0x000000FF,
    Yellow = 0x0000FFFF,
    Green = 0x00008000,
    Dark = 0x8000000F,
};

// The colour a lamp of the given array shows when lit.
constexpr Colour litColour(LampArray array) {
    switch (array) {
    case LampArray::Rouge:
        return Colour::Red;
    case LampArray::Jaune:
        return Colour::Yellow;
    case LampArray::Vert:
        return Colour::Green;
    }
    return Colour::Dark;
}

constexpr bool isSystemColour(Colour colour) {
    return (static_cast<std::uint32_t>(colour) & 0x80000000u) != 0;
}

} // namespace carrefour
