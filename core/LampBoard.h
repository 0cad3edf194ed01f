// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The interface through which the controller drives the eighteen lamps and the
// two arrows; the window paints it, the trace tool and the tests record it.
#pragma once

#include "Lamp.h"

#include <cstdint>

namespace carrefour {

class LampBoard {
public:
    virtual ~LampBoard() = default;

    // Sets one lamp: `identifier` is one of LampIdentifiers, `colour` is either
    // litColour(array) or Colour::Dark. The controller never writes the same lamp
    // twice within one command or tick.
    virtual void SetBackColor(LampArray array, std::int16_t identifier, Colour colour) = 0;

    // Shows or hides both arrows, DegagementDroit first, then DegagementGauche.
    // Called once at the start of every tick, changed or not.
    virtual void SetArrowsVisible(bool visible) = 0;

protected:
    LampBoard() = default;
    LampBoard(const LampBoard&) = default;
    LampBoard& operator=(const LampBoard&) = default;
};

} // namespace carrefour
