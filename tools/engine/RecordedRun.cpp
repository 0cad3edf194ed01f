// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Keeping every step of a run.
#include "RecordedRun.h"

#include <utility>

namespace carrefour {

RecordedRun::RecordedRun(TraceEngine::Observer observer)
    : m_engine([this, also = std::move(observer)](const Snapshot& step) {
        m_timeline.record(step);
        if (also) {
            also(step);
        }
    }) {
}

} // namespace carrefour
