// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The signal controller: the switch table, the countdown, the mode and the arrow
// flag, turned by the two buttons' command and the one-second tick.
#pragma once

#include "LampBoard.h"
#include "Outcome.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace carrefour {

class TimingPlan;

// The button a command comes from, Go(0) or Go(1); its value is what Mode keeps.
enum class Commande : std::int16_t {
    Appliquer = 0, // apply the timing plan typed in the duration fields
    Panne = 1,     // flashing yellow on every head
};

class Carrefour {
public:
    // The texts of Valeur(0) to Valeur(3): green of road A, yellow, green of road B,
    // green of the left turn, in seconds, read by readDuration(). A view for the
    // length of one call: made from four texts written out, from the four strings
    // the window and the tools keep, or empty.
    class Texts {
    public:
        constexpr Texts() = default;
        constexpr Texts(std::string_view t0, std::string_view t1, std::string_view t2,
                        std::string_view t3)
            : m_texts{t0, t1, t2, t3} {}
        // Implicit, so that the strings a caller keeps reach Go as they are.
        Texts(const std::array<std::string, 4>& texts)
            : m_texts{texts[0], texts[1], texts[2], texts[3]} {}

        static constexpr std::size_t size() { return 4; }
        // `field` is 0 to 3. The view is a copy: use with() to change a text.
        constexpr const std::string_view operator[](std::size_t field) const {
            return m_texts[field];
        }
        // The same texts but `text` in `field` (0 to 3), which must outlive the result.
        constexpr Texts with(std::size_t field, std::string_view text) const {
            Texts changed = *this;
            changed.m_texts[field] = text;
            return changed;
        }

    private:
        std::array<std::string_view, 4> m_texts{};
    };

    // Keeps a reference to `board`, which must outlive the controller; writes nothing.
    explicit Carrefour(LampBoard& board);

    // Appliquer: reads the texts, builds the switch table, writes the start pattern
    // and arms the countdown so that the next tick starts the cycle. The whole plan
    // is checked first (TimingPlan): when a value does not fit, nothing at all changes
    // (no state, no lamp) and the outcome names the value and the field to change.
    // Panne: switches every head to flashing yellow from the next tick; the texts
    // are ignored and it never fails.
    Outcome Go(Commande index, const Texts& texts);
    // Appliquer with the texts already read into `plan` (TimingPlan(texts)): for a
    // caller that also wants the plan's durations or largest values, so that the
    // texts are read once. Go(Commande::Appliquer, texts) is applyPlan(TimingPlan(texts)).
    Outcome applyPlan(const TimingPlan& plan);

    // One tick of the one-second timer: sets the arrows, lowers the countdown and
    // switches the lamps whose switch value the countdown reached. A countdown at
    // -32768 cannot be lowered: the tick then stops once the arrows are set.
    Outcome Battement();

    // Seuils(0) is the cycle length in ticks, Seuils(1) to Seuils(5) the countdown
    // values of the phase changes. All four quantities start at 0.
    const std::array<std::int16_t, 6>& Seuils() const { return m_seuils; }
    std::int16_t Compteur() const { return m_compteur; }
    // 0 for the normal cycle; any other value flashes.
    std::int16_t Mode() const { return m_mode; }
    // 1 while the left-turn pair runs its green and yellow, else 0.
    std::int16_t Degagement() const { return m_degagement; }

private:
    void flash();
    void tickFlashing(std::int16_t countdown);
    void tickNormal(std::int16_t countdown);

    LampBoard& m_board;
    std::array<std::int16_t, 6> m_seuils{};
    std::int16_t m_compteur = 0;
    std::int16_t m_mode = 0;
    std::int16_t m_degagement = 0;
};

} // namespace carrefour
