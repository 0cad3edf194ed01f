// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// A recorded run: a trace engine whose every step is kept, in order, in a timeline,
// for what reads a run as a whole (the timing diagram, the plan review, the SUMO
// export). Steps may be added after the timeline has been read.
#pragma once

#include "Script.h"
#include "Timeline.h"
#include "TraceEngine.h"

#include <vector>

namespace carrefour {

class RecordedRun {
public:
    // `observer`, which may be empty, is also told of every step as it runs.
    explicit RecordedRun(TraceEngine::Observer observer = {});

    // The engine keeps a reference to the timeline.
    RecordedRun(const RecordedRun&) = delete;
    RecordedRun& operator=(const RecordedRun&) = delete;

    void run(const Command& command) { m_engine.run(command); }
    void run(const std::vector<Command>& script) { m_engine.run(script); }

    const TraceEngine& engine() const { return m_engine; }
    // Every step run so far.
    const Timeline& timeline() const { return m_timeline; }

private:
    Timeline m_timeline;
    TraceEngine m_engine;
};

} // namespace carrefour
