// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The lamps of the crossroads: the three colour arrays, the six lamp identifiers
// and the four colours a lamp can take.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace carrefour {

// The colour arrays: every head has one lamp in each.
enum class LampArray : std::uint8_t { Rouge, Jaune, Vert };

inline constexpr std::array<LampArray, 3> LampArrays = {LampArray::Rouge, LampArray::Jaune,
                                                        LampArray::Vert};

// The arrays' names, in the order of LampArray.
inline constexpr std::array<std::string_view, 3> LampArrayNames = {"Rouge", "Jaune", "Vert"};

// The signal heads Feux(0) to Feux(5), driven in three pairs.
inline constexpr std::size_t HeadCount = 6;

// Lamp identifiers, one per head; the lamp belongs to head Feux(identifier / 10).
inline constexpr std::array<std::int16_t, HeadCount> LampIdentifiers = {0, 10, 20, 30, 40, 50};

constexpr int headOf(std::int16_t identifier) {
    return identifier / 10;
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
