// A lamp board that does nothing, so that a benchmark times the controller alone.
#pragma once

#include "LampBoard.h"

namespace carrefour::bench {

class NullBoard final : public LampBoard {
public:
    void SetBackColor(LampArray, std::int16_t, Colour) override {}
    void SetArrowsVisible(bool) override {}
};

} // namespace carrefour::bench
