// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// A signal head: its frame and the lamps painted inside it. The lamps are drawn by the head
// itself rather than as widgets of their own; assistive technology meets the head, its
// description and its named children (the clearance arrows), as before.
#pragma once

#include "Lamp.h"

#include <QFrame>

#include <vector>

namespace carrefour {

class LampPainting;

class SignalHead final : public QFrame {
    Q_OBJECT

public:
    // `lamps` draws the lamps; it is shared by the heads and must outlive this one.
    SignalHead(LampPainting& lamps, QWidget* parent);

    // Adds a lamp of the head, its square in the head's pixels, lit in `colour`; the lamps are
    // painted in the order they are added, each over the one before where they touch. Returns
    // the lamp's index in the head.
    std::size_t addLamp(const QRect& square, Colour colour);
    // Lamp `index`'s colour and square; std::out_of_range for an index not added.
    Colour lampColour(std::size_t index) const { return m_lamps.at(index).colour; }
    QRect lampSquare(std::size_t index) const { return m_lamps.at(index).square; }
    // Repaints only that lamp's square, and only when the colour changes.
    void setLampColour(std::size_t index, Colour colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Lamp {
        QRect square;
        Colour colour;
    };
    LampPainting& m_painting;
    std::vector<Lamp> m_lamps;
};

} // namespace carrefour
