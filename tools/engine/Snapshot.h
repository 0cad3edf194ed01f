// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// What one step of a trace leaves: the event that ran (a command or a tick), what
// the controller said of it, the controller's state after it and the lamps and
// arrows as data. The engine makes one per step; the writers read them.
#pragma once

#include "Carrefour.h"
#include "HeadLamps.h"
#include "Lamp.h"
#include "Outcome.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace carrefour {

// Feux(0) to Feux(5).
using Heads = std::array<HeadLamps, HeadCount>;

enum class Event : std::uint8_t { Appliquer, Panne, Battement };

// Indexed by Event: the names the table and the JSON lines print.
inline constexpr std::array<std::string_view, 3> EventNames = {"appliquer", "panne", "battement"};

struct Snapshot {
    Event event = Event::Battement;
    // Appliquer only: the four texts given, and the seconds the controller reads
    // in them (TimingPlan::durations); empty and 0 otherwise.
    std::array<std::string, 4> texts;
    std::array<double, 4> durations{};
    Outcome outcome;
    // The window's French sentence for a refused step: for an apply it says the
    // largest value the named field can take with the other durations, as the
    // window's message does. Empty for a step carried out.
    std::string refusal;

    std::array<std::int16_t, 6> seuils{};
    std::int16_t compteur = 0;
    std::int16_t mode = 0;
    std::int16_t degagement = 0;

    Heads heads{};
    bool arrows = false;

    bool isTick() const { return event == Event::Battement; }
};

} // namespace carrefour
