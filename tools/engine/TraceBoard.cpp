// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The trace engine's lamp board.
#include "TraceBoard.h"

namespace carrefour {

TraceBoard::TraceBoard() {
    m_heads.fill(HeadLamps::allLit());
}

void TraceBoard::SetBackColor(LampArray array, std::int16_t identifier, Colour colour) {
    if (const std::optional<std::size_t> head = headOf(identifier)) {
        m_heads[*head].set(array, colour != Colour::Dark);
    }
}

void TraceBoard::SetArrowsVisible(bool visible) {
    m_arrows = visible;
}

} // namespace carrefour
