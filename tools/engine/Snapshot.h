// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// What one step of a trace leaves: the event that ran (a command or a tick), what
// the controller said of it, the controller's state after it and the lamps and
// arrows as data. The engine makes one per step; the writers read them.
#pragma once

#include "Carrefour.h"
#include "Lamp.h"
#include "Outcome.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace carrefour {

// The lamps of one head, indexed by LampArray: true where lit.
using HeadLamps = std::array<bool, LampArrays.size()>;
// Feux(0) to Feux(5).
using Heads = std::array<HeadLamps, HeadCount>;

// The pair of heads a head belongs to, in the order of the cycle: pair 0 is
// Feux(0) and Feux(1), green for « Vert voie B »; pair 1 is Feux(2) and Feux(3),
// « Vert voie A »; pair 2 is Feux(4) and Feux(5), « Vert voie G ».
constexpr std::size_t pairOf(std::size_t head) {
    return head / 2;
}

inline constexpr std::size_t PairCount = HeadCount / 2;

// The duration field (an index into DurationCaptions) that sets each pair's green.
inline constexpr std::array<std::size_t, PairCount> PairGreenField = {2, 0, 3};

enum class Event : std::uint8_t { Appliquer, Panne, Battement };

// Indexed by Event: the names the table and the JSON lines print.
inline constexpr std::array<std::string_view, 3> EventNames = {"appliquer", "panne", "battement"};

struct Snapshot {
    Event event = Event::Battement;
    // Appliquer only: the four texts given, and the seconds the controller reads
    // in them (readDuration); empty and 0 otherwise.
    std::array<std::string, 4> texts;
    std::array<double, 4> durations{};
    Outcome outcome;

    std::array<std::int16_t, 6> seuils{};
    std::int16_t compteur = 0;
    std::int16_t mode = 0;
    std::int16_t degagement = 0;

    Heads heads{};
    bool arrows = false;

    bool isTick() const { return event == Event::Battement; }
};

// The window's French sentence for a refused step: for an apply it says the largest
// value the named field can take with the other texts, as the window's message
// does. Empty for a step carried out.
std::string refusalMessage(const Snapshot& step);

} // namespace carrefour
