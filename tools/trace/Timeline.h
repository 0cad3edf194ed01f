// What a run of the controller showed: the lamps and arrows after every tick, and
// the commands given between ticks. The timing diagram draws it and the plan
// review reads it.
#pragma once

#include "Carrefour.h"
#include "TraceBoard.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace carrefour {

// The lamps of one head, indexed by LampArray: true where lit.
using HeadLamps = std::array<bool, 3>;
using Heads = std::array<HeadLamps, 6>;

// The pair of heads a head belongs to, in the order of the cycle: pair 0 is
// Feux(0) and Feux(1), green for « Vert voie B »; pair 1 is Feux(2) and Feux(3),
// « Vert voie A »; pair 2 is Feux(4) and Feux(5), « Vert voie G ».
constexpr std::size_t pairOf(std::size_t head) {
    return head / 2;
}

// The duration field (an index into DurationCaptions) that sets each pair's green.
inline constexpr std::array<std::size_t, 3> PairGreenField = {2, 0, 3};

struct TickSample {
    Heads heads{};
    bool arrows = false;
    // True when an accepted plan runs its normal cycle: a plan has been applied
    // and the crossroads is not flashing.
    bool normal = false;
    // True while the crossroads flashes (Mode() is not 0).
    bool flashing = false;
};

struct CommandMark {
    std::size_t tick = 0; // the number of ticks run before the command
    Commande command = Commande::Appliquer;
    std::array<std::string, 4> texts; // Appliquer only
    bool accepted = true;
    std::array<double, 4> durations{}; // the texts as the controller reads them
    std::int16_t cycle = 0;            // Seuils(0) after the command
    Heads heads{};                     // the lamps after the command
};

class Timeline {
public:
    // Records a command just given to `carrefour`, which drives `board`.
    void recordCommand(Commande command, const Carrefour::Texts& texts, const Outcome& outcome,
                       const Carrefour& carrefour, const TraceBoard& board);
    // Records the state after a tick of `carrefour`.
    void recordTick(const Carrefour& carrefour, const TraceBoard& board);

    const std::vector<TickSample>& ticks() const { return m_ticks; }
    const std::vector<CommandMark>& commands() const { return m_commands; }

    // The lamps of every head on `board`.
    static Heads headsOf(const TraceBoard& board);

private:
    std::vector<TickSample> m_ticks;
    std::vector<CommandMark> m_commands;
    bool m_planApplied = false;
};

} // namespace carrefour
