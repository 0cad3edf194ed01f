// The signal controller: the switch table, the countdown, the mode and the arrow
// flag, turned by the two buttons' command and the one-second tick.
#pragma once

#include "LampBoard.h"
#include "Outcome.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace carrefour {

// The button a command comes from, Go(0) or Go(1); its value is what Mode keeps.
enum class Commande : std::int16_t {
    Appliquer = 0, // apply the timing plan typed in the duration fields
    Panne = 1,     // flashing yellow on every head
};

class Carrefour {
public:
    // The texts of Valeur(0) to Valeur(3): green of road A, yellow, green of road B,
    // green of the left turn, in seconds, read by readDuration().
    using Texts = std::array<std::string_view, 4>;

    // Keeps a reference to `board`, which must outlive the controller; writes nothing.
    explicit Carrefour(LampBoard& board);

    // Appliquer: reads the texts, builds the switch table, writes the start pattern
    // and arms the countdown so that the next tick starts the cycle. The whole plan
    // is checked first (TimingPlan): when a value does not fit, nothing at all changes
    // (no state, no lamp) and the outcome names the value and the field to change.
    // Panne: switches every head to flashing yellow from the next tick; the texts
    // are ignored and it never fails.
    Outcome Go(Commande index, const Texts& texts);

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
    Outcome apply(const Texts& texts);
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
