// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The trace engine's lamp board: the lamps of every head as data and the arrows,
// laid out as the window starts (all eighteen lamps lit, both arrows hidden).
#pragma once

#include "LampBoard.h"
#include "Snapshot.h"

namespace carrefour {

class TraceBoard final : public LampBoard {
public:
    TraceBoard();

    // A call for an identifier outside LampIdentifiers changes nothing.
    void SetBackColor(LampArray array, std::int16_t identifier, Colour colour) override;
    void SetArrowsVisible(bool visible) override;

    const Heads& heads() const { return m_heads; }
    bool arrows() const { return m_arrows; }

private:
    Heads m_heads{};
    bool m_arrows = false;
};

} // namespace carrefour
