// A lamp board that remembers the state of every lamp and of the arrows, laid out
// as the window starts: all eighteen lamps lit, both arrows hidden.
#pragma once

#include "LampBoard.h"

#include <array>
#include <string>

namespace carrefour {

class TraceBoard final : public LampBoard {
public:
    TraceBoard();

    void SetBackColor(LampArray array, std::int16_t identifier, Colour colour) override;
    void SetArrowsVisible(bool visible) override;

    // Head Feux(head), 0 to 5, as three characters for its red, yellow and green
    // lamps: "R", "J", "V" where lit, "." where dark.
    std::string head(int head) const;
    bool arrowsVisible() const { return m_arrows; }

private:
    // m_lit[head][array]
    std::array<std::array<bool, 3>, 6> m_lit{};
    bool m_arrows = false;
};

} // namespace carrefour
