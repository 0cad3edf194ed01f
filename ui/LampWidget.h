// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// One round lamp of a signal head: a 17-pixel circle with a solid one-pixel outline in
// the window-text colour, filled opaquely with the colour the controller last gave it.
#pragma once

#include "Lamp.h"

#include <QWidget>

namespace carrefour {

class LampWidget final : public QWidget {
    Q_OBJECT

public:
    // Starts lit in the colour of its array.
    LampWidget(LampArray array, QWidget* parent);

    Colour colour() const { return m_colour; }
    // Repaints the lamp only when the colour changes.
    void setColour(Colour colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Colour m_colour;
};

} // namespace carrefour
