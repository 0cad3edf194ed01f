// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The lamps of one signal head as one value: which of its red, yellow and green lamps
// are lit, with the trace's notation of it ("R.V") and its French name ("rouge et
// vert").
#pragma once

#include "Lamp.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace carrefour {

class HeadLamps {
public:
    // Every lamp dark.
    constexpr HeadLamps() = default;
    // The lamps of `lit` lit, the others dark: HeadLamps{LampArray::Rouge, LampArray::Vert}.
    constexpr HeadLamps(std::initializer_list<LampArray> lit) {
        for (const LampArray array : lit) {
            set(array, true);
        }
    }

    static constexpr HeadLamps allLit() {
        return {LampArray::Rouge, LampArray::Jaune, LampArray::Vert};
    }

    constexpr bool lit(LampArray array) const { return (m_mask & bit(array)) != 0; }
    constexpr void set(LampArray array, bool lit) {
        m_mask = static_cast<std::uint8_t>(lit ? m_mask | bit(array) : m_mask & ~bit(array));
    }
    constexpr bool dark() const { return m_mask == 0; }
    // The number of lit lamps, 0 to 3.
    constexpr std::size_t count() const {
        return static_cast<std::size_t>(lit(LampArray::Rouge)) +
               static_cast<std::size_t>(lit(LampArray::Jaune)) +
               static_cast<std::size_t>(lit(LampArray::Vert));
    }

    // Red, yellow, green in that order, each its letter of LampLetters where lit and
    // DarkLetter where dark: "RJV", "R..", "...".
    std::string letters() const;
    // The lit colours in the order red, yellow, green, the last two joined by « et »:
    // "rouge", "rouge et vert", "rouge, jaune et vert"; "éteint" when dark.
    std::string name() const;
    // The same with the article before each colour, as a sentence says what a head
    // shows: "le rouge et le jaune"; "aucun feu" when dark.
    std::string nameWithArticles() const;

    friend constexpr bool operator==(HeadLamps, HeadLamps) = default;

private:
    static constexpr std::uint8_t bit(LampArray array) {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(array));
    }

    std::uint8_t m_mask = 0; // bit LampArray set where lit
};

} // namespace carrefour
