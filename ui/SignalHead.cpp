// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The look of a signal head and of its lamps.
#include "SignalHead.h"

#include "Colours.h"
#include "LampPainting.h"

#include <QFrame>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>

namespace carrefour {

SignalHead::SignalHead(const QRect& frame)
    : m_frame(frame) {
}

std::size_t SignalHead::addLamp(const QRect& square, Colour colour) {
    m_lamps.push_back({square, colour});
    return m_lamps.size() - 1;
}

QRect SignalHead::lampSquare(std::size_t index) const {
    return m_lamps.at(index).square.translated(m_frame.topLeft());
}

bool SignalHead::setLampColour(std::size_t index, Colour colour) {
    Lamp& lamp = m_lamps.at(index);
    if (lamp.colour == colour) {
        return false;
    }
    lamp.colour = colour;
    return true;
}

void SignalHead::paint(QPainter& painter, const QWidget& surface, LampPainting& lamps) const {
    painter.save();
    painter.setClipRect(m_frame, Qt::IntersectClip);
    painter.translate(m_frame.topLeft());
    const QPalette& palette = surface.palette();
    // The button face is also the colour of a dark lamp.
    const QRect local(QPoint(0, 0), m_frame.size());
    painter.fillRect(local, palette.brush(QPalette::Button));
    QStyleOptionFrame frame;
    frame.initFrom(&surface);
    frame.rect = local;
    frame.state |= QStyle::State_Sunken;
    frame.frameShape = QFrame::Box;
    frame.lineWidth = 1;
    frame.midLineWidth = 0;
    surface.style()->drawControl(QStyle::CE_ShapedFrame, &frame, &painter, &surface);
    const QRgb outline = palette.color(QPalette::WindowText).rgba();
    for (const Lamp& lamp : m_lamps) {
        lamps.paint(painter, lamp.square, surface.devicePixelRatioF(), outline,
                    resolve(lamp.colour, palette).rgba());
    }
    painter.restore();
}

} // namespace carrefour
