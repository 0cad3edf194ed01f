// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Running commands and taking the snapshot after each step.
#include "TraceEngine.h"

#include "Duration.h"

#include <utility>

namespace carrefour {

TraceEngine::TraceEngine(Observer observer)
    : m_observer(std::move(observer)) {
    m_snapshot.heads = m_board.heads();
}

void TraceEngine::run(const std::vector<Command>& script) {
    for (const Command& command : script) {
        run(command);
    }
}

void TraceEngine::run(const Command& command) {
    if (const auto* appliquer = std::get_if<Appliquer>(&command)) {
        const Outcome outcome = m_carrefour.Go(Commande::Appliquer, appliquer->texts);
        m_snapshot.texts = appliquer->texts;
        for (std::size_t i = 0; i < m_snapshot.durations.size(); ++i) {
            m_snapshot.durations[i] = readDuration(appliquer->texts[i]);
        }
        record(Event::Appliquer, outcome);
        return;
    }
    m_snapshot.texts = {};
    m_snapshot.durations = {};
    if (std::holds_alternative<Panne>(command)) {
        record(Event::Panne, m_carrefour.Go(Commande::Panne, {}));
        return;
    }
    for (std::int32_t i = 0; i < std::get<Battements>(command).count; ++i) {
        record(Event::Battement, m_carrefour.Battement());
    }
}

void TraceEngine::record(Event event, const Outcome& outcome) {
    m_snapshot.event = event;
    m_snapshot.outcome = outcome;
    m_snapshot.seuils = m_carrefour.Seuils();
    m_snapshot.compteur = m_carrefour.Compteur();
    m_snapshot.mode = m_carrefour.Mode();
    m_snapshot.degagement = m_carrefour.Degagement();
    m_snapshot.heads = m_board.heads();
    m_snapshot.arrows = m_board.arrows();
    if (m_observer) {
        m_observer(m_snapshot);
    }
}

Timeline recordTimeline(const std::vector<Command>& script) {
    Timeline timeline;
    TraceEngine engine([&timeline](const Snapshot& step) { timeline.record(step); });
    engine.run(script);
    return timeline;
}

} // namespace carrefour
