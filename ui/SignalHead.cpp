// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The look of a signal head and of its lamps.
#include "SignalHead.h"

#include "AccessibleNamedItems.h"
#include "Colours.h"
#include "LampPainting.h"

#include <QPaintEvent>
#include <QPainter>

namespace carrefour {

SignalHead::SignalHead(LampPainting& lamps, QWidget* parent)
    : QFrame(parent)
    , m_painting(lamps) {
    AccessibleNamedItems::install();
    // The button face is also the colour of a dark lamp.
    setFrameStyle(QFrame::Box | QFrame::Sunken);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
}

std::size_t SignalHead::addLamp(const QRect& square, Colour colour) {
    m_lamps.push_back({square, colour});
    update(square);
    return m_lamps.size() - 1;
}

void SignalHead::setLampColour(std::size_t index, Colour colour) {
    Lamp& lamp = m_lamps.at(index);
    if (lamp.colour != colour) {
        lamp.colour = colour;
        update(lamp.square);
    }
}

void SignalHead::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRgb outline = palette().color(QPalette::WindowText).rgba();
    for (const Lamp& lamp : m_lamps) {
        if (event->rect().intersects(lamp.square)) {
            m_painting.paint(painter, lamp.square, devicePixelRatioF(), outline,
                             resolve(lamp.colour, palette()).rgba());
        }
    }
}

} // namespace carrefour
