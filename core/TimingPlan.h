// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The switch table that four duration texts make, or why they do not make one: the
// check that the apply command runs, available without applying anything.
#pragma once

#include "Carrefour.h"
#include "Cycle.h"
#include "Outcome.h"

#include <array>
#include <cstdint>
#include <optional>

namespace carrefour {

class TimingPlan {
public:
    // The four durations, in seconds, in the order of Valeur(0) to Valeur(3).
    using Durations = std::array<double, FieldCount>;

    // Reads the texts of Valeur(0) to Valeur(3) with readDuration() and builds Seuils
    // from what they read, as the constructor below does.
    explicit TimingPlan(const Carrefour::Texts& texts);
    // Builds Seuils from four durations. A negative duration, an entry outside -32768
    // to 32767 or a Seuils(5) of 32767 (the countdown after the apply would overflow)
    // is refused: outcome() names the fault and the field to change, and seuils()
    // holds zeros.
    explicit TimingPlan(const Durations& durations);

    // The durations read or given, refused or not.
    const Durations& durations() const { return m_durations; }
    const Outcome& outcome() const { return m_outcome; }
    const std::array<std::int16_t, 6>& seuils() const { return m_seuils; }

    // The largest whole number of seconds, 0 to 32767, that field `field` (0 to 3)
    // can hold with the other three durations as they stand, by this same check;
    // nothing when no such value is accepted (another field is at fault) or `field`
    // is not 0 to 3.
    std::optional<std::int16_t> largestValue(int field) const;

private:
    Durations m_durations{};
    Outcome m_outcome;
    std::array<std::int16_t, 6> m_seuils{};
};

} // namespace carrefour
