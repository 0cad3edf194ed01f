// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Painting of a road marking.
#include "RoadMarking.h"

#include "Colours.h"

#include <QPainter>

namespace carrefour {

RoadMarking::RoadMarking(layout::Marking kind, QWidget* parent)
    : QWidget(parent)
    , m_kind(kind) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void RoadMarking::paintEvent(QPaintEvent*) {
    const QColor outline = m_kind == layout::Marking::CentreLine
                               ? resolve(Colour::Yellow, palette())
                               : palette().color(QPalette::WindowText);
    // Two fills rather than a pen, so that the outline stays on whole pixels at any scale.
    QPainter painter(this);
    painter.fillRect(rect(), outline);
    painter.fillRect(rect().adjusted(1, 1, -1, -1), Qt::black);
}

} // namespace carrefour
