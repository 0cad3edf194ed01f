// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The crossroads' fixed facts: the four duration fields of a timing plan, the three
// pairs of heads with the field that sets each pair's green, and the six phases of
// the normal cycle in the order they run.
#pragma once

#include "Lamp.h"

#include <array>
#include <cstddef>

namespace carrefour {

// The duration fields Valeur(0) to Valeur(3), indices into DurationCaptions and into
// the texts handed to Carrefour::Go.
inline constexpr std::size_t GreenAField = 0; // « Vert voie A »
inline constexpr std::size_t YellowField = 1; // « Jaune », every yellow
inline constexpr std::size_t GreenBField = 2; // « Vert voie B »
inline constexpr std::size_t GreenGField = 3; // « Vert voie G »
inline constexpr std::size_t FieldCount = 4;

// Two heads the controller always writes alike, the lower one first.
struct HeadPair {
    std::array<std::size_t, 2> heads;
    std::size_t greenField; // the field whose duration the pair's green lasts
};

inline constexpr std::size_t PairCount = 3;

// The first pair's green is « Vert voie B » and the second's « Vert voie A », not the
// other way round.
inline constexpr std::array<HeadPair, PairCount> Pairs = {{
    {{0, 1}, GreenBField},
    {{2, 3}, GreenAField},
    {{4, 5}, GreenGField},
}};

// The pair of Feux(head), head 0 to HeadCount - 1.
constexpr std::size_t pairOf(std::size_t head) {
    for (std::size_t pair = 0; pair < Pairs.size(); ++pair) {
        if (Pairs[pair].heads[0] == head || Pairs[pair].heads[1] == head) {
            return pair;
        }
    }
    return PairCount;
}

// One phase of the normal cycle: a pair shows green or yellow for the duration of a
// field while the others show red.
struct Phase {
    std::size_t pair;
    LampArray shows; // Vert or Jaune
    std::size_t field;
};

// From the reload on: the first pair's yellow, the second pair's green and yellow,
// the third pair's green and yellow, the first pair's green. Their durations add up
// to the cycle, Seuils(0); Seuils(k), k = 1 to 5, is the countdown at which phase k
// starts.
inline constexpr std::array<Phase, 6> CyclePhases = {{
    {0, LampArray::Jaune, YellowField},
    {1, LampArray::Vert, GreenAField},
    {1, LampArray::Jaune, YellowField},
    {2, LampArray::Vert, GreenGField},
    {2, LampArray::Jaune, YellowField},
    {0, LampArray::Vert, GreenBField},
}};

} // namespace carrefour
