// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The review of a timing plan: the plan runs on the controller the window uses,
// and what the lamps did is checked against common signal-timing practice; the
// findings are French sentences.
#pragma once

#include "Script.h"
#include "SumoDemand.h"
#include "Timeline.h"

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace carrefour {

enum class Level : std::uint8_t { Erreur, Avertissement, Note };

// Indexed by Level, as printed.
inline constexpr std::array<std::string_view, 3> LevelNames = {"erreur", "avertissement", "note"};

struct Finding {
    Level level = Level::Note;
    std::string text;
    std::string_view reference; // the published practice behind it, or empty
};

class PlanReview {
public:
    // Runs `plan` on the trace engine. When the plan is refused, the only finding
    // is the controller's reason. Otherwise two whole cycles run (twice Seuils(0)
    // ticks, at least two), then « Panne ! » and a minute of flashing, and the
    // findings come from the lamps recorded; only the minimum durations compare the
    // texts themselves, as the controller reads them, and the degrees of saturation
    // of the lane groups under `demand`, as the plan advisor's model works them out.
    // Seconds in the findings count the ticks from the apply, starting at 1.
    explicit PlanReview(const Appliquer& plan, const SumoDemand& demand = SumoDemand());

    // Errors first, then warnings, then notes.
    const std::vector<Finding>& findings() const { return m_findings; }
    bool hasError() const;

    // One finding a line: "niveau : texte [référence]", with a no-break space
    // before the colon.
    void print(std::ostream& out) const;

private:
    // The snapshots after each tick, and those of the apply and of « Panne ! ».
    struct Run {
        std::vector<const Snapshot*> ticks;
        const Snapshot* apply = nullptr;
        const Snapshot* panne = nullptr;
        std::size_t cycleTicks = 0; // the ticks of the two cycles, before « Panne ! »
    };

    void checkLamps(const Run& run);
    void checkDurations(const std::array<double, 4>& durations);
    void checkSaturation(const std::array<double, 4>& durations, const SumoDemand& demand);
    void checkRedWaits(const Run& run);
    void checkClearance(const Run& run);
    void checkFlashing(const Run& run);
    void add(Level level, std::string text, std::string_view reference = {});

    std::vector<Finding> m_findings;
};

} // namespace carrefour
