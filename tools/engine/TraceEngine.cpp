// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Running commands and taking the snapshot after each step.
#include "TraceEngine.h"

#include "TimingPlan.h"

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
        // Read once: the controller applies it, the snapshot keeps its durations and,
        // when it is refused, the value to type instead.
        const TimingPlan plan(appliquer->texts);
        const Outcome outcome = m_carrefour.applyPlan(plan);
        m_snapshot.texts = appliquer->texts;
        m_snapshot.durations = plan.durations();
        record(Event::Appliquer, outcome,
               outcome.accepted() ? std::string()
                                  : describe(outcome, plan.largestValue(outcome.field)));
        return;
    }
    m_snapshot.texts = {};
    m_snapshot.durations = {};
    if (std::holds_alternative<Panne>(command)) {
        const Outcome outcome = m_carrefour.Go(Commande::Panne, {});
        record(Event::Panne, outcome, describe(outcome));
        return;
    }
    for (std::int32_t i = 0; i < std::get<Battements>(command).count; ++i) {
        const Outcome outcome = m_carrefour.Battement();
        record(Event::Battement, outcome, describe(outcome));
    }
}

void TraceEngine::record(Event event, const Outcome& outcome, std::string refusal) {
    m_snapshot.event = event;
    m_snapshot.outcome = outcome;
    m_snapshot.refusal = std::move(refusal);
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

} // namespace carrefour
