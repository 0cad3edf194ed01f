// Recording lamp board of the trace tool.
#include "TraceBoard.h"

namespace carrefour {

TraceBoard::TraceBoard() {
    for (auto& lamps : m_lit) {
        lamps.fill(true);
    }
}

void TraceBoard::SetBackColor(LampArray array, std::int16_t identifier, Colour colour) {
    const int h = headOf(identifier);
    if (h < 0 || h >= static_cast<int>(m_lit.size())) {
        return;
    }
    m_lit[static_cast<std::size_t>(h)][static_cast<std::size_t>(array)] = colour != Colour::Dark;
}

void TraceBoard::SetArrowsVisible(bool visible) {
    m_arrows = visible;
}

std::string TraceBoard::head(int head) const {
    static constexpr std::array<char, 3> Letters = {'R', 'J', 'V'};
    std::string text(3, '.');
    for (std::size_t a = 0; a < Letters.size(); ++a) {
        if (m_lit.at(static_cast<std::size_t>(head))[a]) {
            text[a] = Letters[a];
        }
    }
    return text;
}

} // namespace carrefour
