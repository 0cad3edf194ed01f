// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The trace engine's lamp board.
#include "TraceBoard.h"

namespace carrefour {

TraceBoard::TraceBoard() {
    for (HeadLamps& lamps : m_heads) {
        lamps.fill(true);
    }
}

void TraceBoard::SetBackColor(LampArray array, std::int16_t identifier, Colour colour) {
    const int head = headOf(identifier);
    if (identifier % 10 != 0 || head < 0 || head >= static_cast<int>(m_heads.size())) {
        return;
    }
    m_heads[static_cast<std::size_t>(head)][static_cast<std::size_t>(array)] =
        colour != Colour::Dark;
}

void TraceBoard::SetArrowsVisible(bool visible) {
    m_arrows = visible;
}

} // namespace carrefour
