// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// A signal head as the surface paints it: its frame on the button face and the lamps inside
// it. It is no widget: assistive technology meets the heads as the view's children
// (AccessibleHead).
#pragma once

#include "Lamp.h"

#include <QRect>

#include <vector>

class QPainter;
class QWidget;

namespace carrefour {

class LampPainting;

class SignalHead final {
public:
    // A head whose frame is `frame`, in the surface's pixels, without lamps.
    explicit SignalHead(const QRect& frame = {});

    QRect frame() const { return m_frame; }

    // Adds a lamp, its square in the head's own pixels, lit in `colour`; the lamps are painted
    // in the order they are added, each over the one before where they touch. Returns the
    // lamp's index in the head.
    std::size_t addLamp(const QRect& square, Colour colour);
    // Lamp `index`'s colour, and its square in the surface's pixels; std::out_of_range for an
    // index not added.
    Colour lampColour(std::size_t index) const { return m_lamps.at(index).colour; }
    QRect lampSquare(std::size_t index) const;
    // Sets the lamp's colour; true when it changed, and the lamp's square needs painting.
    bool setLampColour(std::size_t index, Colour colour);

    // Paints the head as a sunken box frame of `surface`'s style and palette, with its lamps.
    void paint(QPainter& painter, const QWidget& surface, LampPainting& lamps) const;

private:
    struct Lamp {
        QRect square; // in the head's pixels
        Colour colour;
    };
    QRect m_frame;
    std::vector<Lamp> m_lamps;
};

} // namespace carrefour
