// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The cases every lamp board is tried on, the controller's vocabulary written out:
// which head a lamp identifier addresses, and how each combination of a head's lamps
// is written and named. Each board's tests run these same tables.
#pragma once

#include "HeadLamps.h"
#include "Lamp.h"
#include "LampBoard.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace carrefour::test {

struct IdentifierCase {
    std::string_view name;
    std::int16_t identifier;
    std::optional<std::size_t> head; // none: no lamp has this identifier
};

inline constexpr std::array IdentifierCases = {
    IdentifierCase{"First", 0, 0},
    IdentifierCase{"Third", 20, 2},
    IdentifierCase{"Last", 50, 5},
    IdentifierCase{"Negative", -10, std::nullopt},
    IdentifierCase{"NotAMultipleOfTen", 5, std::nullopt},
    IdentifierCase{"PastTheLast", 60, std::nullopt},
};

struct LampsCase {
    std::string_view name;
    HeadLamps lamps;
    std::string_view letters;
    std::string_view french;
};

inline constexpr std::array LampsCases = {
    LampsCase{"Dark", HeadLamps{}, "...", "éteint"},
    LampsCase{"Red", HeadLamps{LampArray::Rouge}, "R..", "rouge"},
    LampsCase{"Yellow", HeadLamps{LampArray::Jaune}, ".J.", "jaune"},
    LampsCase{"Green", HeadLamps{LampArray::Vert}, "..V", "vert"},
    LampsCase{"RedAndYellow", HeadLamps{LampArray::Rouge, LampArray::Jaune}, "RJ.",
              "rouge et jaune"},
    LampsCase{"RedAndGreen", HeadLamps{LampArray::Vert, LampArray::Rouge}, "R.V", "rouge et vert"},
    LampsCase{"YellowAndGreen", HeadLamps{LampArray::Jaune, LampArray::Vert}, ".JV",
              "jaune et vert"},
    LampsCase{"AllThree", HeadLamps{LampArray::Vert, LampArray::Jaune, LampArray::Rouge}, "RJV",
              "rouge, jaune et vert"},
};

// Writes the three lamps of Feux(head), head 0 to 5, so that they show `lamps`.
inline void show(LampBoard& board, std::size_t head, HeadLamps lamps) {
    for (const LampArray array : LampArrays) {
        board.SetBackColor(array, LampIdentifiers.at(head),
                           lamps.lit(array) ? litColour(array) : Colour::Dark);
    }
}

} // namespace carrefour::test
