// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The trace engine: runs parsed commands on one controller driving the engine's own
// lamp board, and hands the snapshot of every step (each command, each tick) to an
// observer as soon as the step has run. The table, the JSON lines, the timing
// diagram, the plan review and the SUMO export are all made from these snapshots.
#pragma once

#include "Carrefour.h"
#include "Script.h"
#include "Snapshot.h"
#include "TraceBoard.h"

#include <functional>
#include <string>
#include <vector>

namespace carrefour {

class TraceEngine {
public:
    using Observer = std::function<void(const Snapshot&)>;

    // `observer` may be empty: the engine then only runs.
    explicit TraceEngine(Observer observer);

    // The controller keeps a reference to the engine's board.
    TraceEngine(const TraceEngine&) = delete;
    TraceEngine& operator=(const TraceEngine&) = delete;

    // Appliquer and Panne are one step each, Battements one step per tick. A
    // refused step is recorded with its outcome and the script goes on, as the
    // window goes on after a refusal.
    void run(const Command& command);
    void run(const std::vector<Command>& script);

    const Carrefour& carrefour() const { return m_carrefour; }
    // The snapshot of the last step run; before any, the controller as created on
    // a board with every lamp lit.
    const Snapshot& last() const { return m_snapshot; }

private:
    void record(Event event, const Outcome& outcome, std::string refusal);

    Observer m_observer;
    TraceBoard m_board;
    Carrefour m_carrefour{m_board};
    Snapshot m_snapshot;
};

} // namespace carrefour
