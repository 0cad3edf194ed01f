// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The controller's two operations. Every sequence of lamp writes is a table below,
// in the order the lamps are written.
#include "Carrefour.h"

#include "TimingPlan.h"

#include <limits>
#include <span>

namespace carrefour {

namespace {

enum class Lamp : bool { Off, Lit };

struct LampWrite {
    LampArray array;
    std::int16_t identifier;
    Lamp state;
};

using enum LampArray;
using enum Lamp;

// Written by the apply: first pair dark, second and third pairs yellow alone.
constexpr std::array StartPattern = {
    LampWrite{Rouge, 0, Off},  LampWrite{Rouge, 10, Off}, LampWrite{Jaune, 0, Off},
    LampWrite{Jaune, 10, Off}, LampWrite{Vert, 0, Off},   LampWrite{Vert, 10, Off},
    LampWrite{Rouge, 20, Off}, LampWrite{Rouge, 30, Off}, LampWrite{Jaune, 20, Lit},
    LampWrite{Jaune, 30, Lit}, LampWrite{Vert, 20, Off},  LampWrite{Vert, 30, Off},
    LampWrite{Rouge, 40, Off}, LampWrite{Rouge, 50, Off}, LampWrite{Jaune, 40, Lit},
    LampWrite{Jaune, 50, Lit}, LampWrite{Vert, 40, Off},  LampWrite{Vert, 50, Off},
};

// Written by Panne: every red and green dark, the yellows left as they are.
constexpr std::array FlashPattern = {
    LampWrite{Rouge, 0, Off},  LampWrite{Rouge, 10, Off}, LampWrite{Vert, 0, Off},
    LampWrite{Vert, 10, Off},  LampWrite{Rouge, 20, Off}, LampWrite{Rouge, 30, Off},
    LampWrite{Vert, 20, Off},  LampWrite{Vert, 30, Off},  LampWrite{Rouge, 40, Off},
    LampWrite{Rouge, 50, Off}, LampWrite{Vert, 40, Off},  LampWrite{Vert, 50, Off},
};

constexpr std::array YellowsLit = {
    LampWrite{Jaune, 0, Lit},  LampWrite{Jaune, 10, Lit}, LampWrite{Jaune, 20, Lit},
    LampWrite{Jaune, 30, Lit}, LampWrite{Jaune, 40, Lit}, LampWrite{Jaune, 50, Lit},
};

constexpr std::array YellowsDark = {
    LampWrite{Jaune, 0, Off},  LampWrite{Jaune, 10, Off}, LampWrite{Jaune, 20, Off},
    LampWrite{Jaune, 30, Off}, LampWrite{Jaune, 40, Off}, LampWrite{Jaune, 50, Off},
};

// The countdown reached 0 or less: first pair yellow, then the countdown reloads.
constexpr std::array Reload = {
    LampWrite{Jaune, 0, Lit},
    LampWrite{Vert, 0, Off},
    LampWrite{Jaune, 10, Lit},
    LampWrite{Vert, 10, Off},
};

// Seuils(1): first pair red, second pair green.
constexpr std::array AtSeuils1 = {
    LampWrite{Rouge, 0, Lit},  LampWrite{Jaune, 0, Off},  LampWrite{Rouge, 10, Lit},
    LampWrite{Jaune, 10, Off}, LampWrite{Vert, 20, Lit},  LampWrite{Rouge, 20, Off},
    LampWrite{Vert, 30, Lit},  LampWrite{Rouge, 30, Off},
};

// Seuils(2): second pair yellow.
constexpr std::array AtSeuils2 = {
    LampWrite{Jaune, 20, Lit},
    LampWrite{Vert, 20, Off},
    LampWrite{Jaune, 30, Lit},
    LampWrite{Vert, 30, Off},
};

// Seuils(3): second pair red, third pair green.
constexpr std::array AtSeuils3 = {
    LampWrite{Rouge, 20, Lit}, LampWrite{Jaune, 20, Off}, LampWrite{Rouge, 30, Lit},
    LampWrite{Jaune, 30, Off}, LampWrite{Vert, 40, Lit},  LampWrite{Rouge, 40, Off},
    LampWrite{Vert, 50, Lit},  LampWrite{Rouge, 50, Off},
};

// Seuils(4): third pair yellow.
constexpr std::array AtSeuils4 = {
    LampWrite{Jaune, 40, Lit},
    LampWrite{Vert, 40, Off},
    LampWrite{Jaune, 50, Lit},
    LampWrite{Vert, 50, Off},
};

// Seuils(5): second and third pairs red, first pair green. The second pair is set
// red again so that the first tick after an apply, which left it yellow, turns it.
constexpr std::array AtSeuils5 = {
    LampWrite{Jaune, 20, Off}, LampWrite{Rouge, 20, Lit}, LampWrite{Jaune, 30, Off},
    LampWrite{Rouge, 30, Lit}, LampWrite{Rouge, 40, Lit}, LampWrite{Jaune, 40, Off},
    LampWrite{Rouge, 50, Lit}, LampWrite{Jaune, 50, Off}, LampWrite{Vert, 0, Lit},
    LampWrite{Rouge, 0, Off},  LampWrite{Vert, 10, Lit},  LampWrite{Rouge, 10, Off},
};

enum class Flag : std::int8_t { Unchanged = -1, Clear = 0, Set = 1 };

// A phase change: when the countdown equals Seuils(entry), Degagement is updated,
// then the lamps are written. The first row whose value matches acts alone.
struct Switch {
    std::size_t entry;
    Flag degagement;
    std::span<const LampWrite> writes;
};

constexpr std::array Switches = {
    Switch{1, Flag::Unchanged, AtSeuils1}, Switch{2, Flag::Unchanged, AtSeuils2},
    Switch{3, Flag::Set, AtSeuils3},       Switch{4, Flag::Unchanged, AtSeuils4},
    Switch{5, Flag::Clear, AtSeuils5},
};

void write(LampBoard& board, std::span<const LampWrite> writes) {
    for (const LampWrite& w : writes) {
        board.SetBackColor(w.array, w.identifier,
                           w.state == Lit ? litColour(w.array) : Colour::Dark);
    }
}

} // namespace

Carrefour::Carrefour(LampBoard& board)
    : m_board(board) {
}

Outcome Carrefour::Go(Commande index, const Texts& texts) {
    if (index == Commande::Appliquer) {
        return applyPlan(TimingPlan(texts));
    }
    flash();
    m_mode = static_cast<std::int16_t>(index);
    return {};
}

Outcome Carrefour::applyPlan(const TimingPlan& plan) {
    if (!plan.outcome().accepted()) {
        return plan.outcome();
    }
    m_seuils = plan.seuils();
    write(m_board, StartPattern);
    m_compteur = static_cast<std::int16_t>(m_seuils[5] + 1);
    m_mode = static_cast<std::int16_t>(Commande::Appliquer);
    return {};
}

void Carrefour::flash() {
    m_degagement = 0;
    m_compteur = 0;
    write(m_board, FlashPattern);
}

Outcome Carrefour::Battement() {
    m_board.SetArrowsVisible((m_degagement & m_compteur & 1) != 0);
    if (m_compteur == std::numeric_limits<std::int16_t>::min()) {
        return {Fault::CountdownAtMinimum};
    }
    m_compteur = static_cast<std::int16_t>(m_compteur - 1);
    if (m_mode != 0) {
        tickFlashing(m_compteur);
    } else {
        tickNormal(m_compteur);
    }
    return {};
}

void Carrefour::tickFlashing(std::int16_t countdown) {
    if (countdown <= 0) {
        write(m_board, YellowsLit);
        m_compteur = 2;
    } else if (countdown == 1) {
        write(m_board, YellowsDark);
    }
}

void Carrefour::tickNormal(std::int16_t countdown) {
    if (countdown <= 0) {
        write(m_board, Reload);
        m_compteur = m_seuils[0];
        return;
    }
    for (const Switch& s : Switches) {
        if (countdown == m_seuils[s.entry]) {
            if (s.degagement != Flag::Unchanged) {
                m_degagement = static_cast<std::int16_t>(s.degagement);
            }
            write(m_board, s.writes);
            return;
        }
    }
}

} // namespace carrefour
