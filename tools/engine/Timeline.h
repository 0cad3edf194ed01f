// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// A whole recorded run: the snapshot of every step in order, with the views the
// timing diagram and the plan review walk (the ticks alone, the commands with the
// number of ticks before each).
#pragma once

#include "Snapshot.h"

#include <cstddef>
#include <vector>

namespace carrefour {

class Timeline {
public:
    // A command's snapshot and the number of ticks run before it.
    struct Mark {
        std::size_t tick = 0;
        const Snapshot* step = nullptr;
    };

    // Appends `snapshot`, the step just run; the views below are then stale.
    void record(const Snapshot& snapshot);

    const std::vector<Snapshot>& steps() const { return m_steps; }
    // The snapshots after each tick, in order, valid until the next record().
    std::vector<const Snapshot*> ticks() const;
    // The commands, in order, valid until the next record().
    std::vector<Mark> commands() const;

private:
    std::vector<Snapshot> m_steps;
};

} // namespace carrefour
