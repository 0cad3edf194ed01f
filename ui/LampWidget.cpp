// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Painting of one lamp, pixel by pixel on the device's own pixels, so that the outline
// is a solid line without smoothing at any scale.
#include "LampWidget.h"

#include "Colours.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace carrefour {

LampWidget::LampWidget(LampArray array, QWidget* parent)
    : QWidget(parent)
    , m_colour(litColour(array)) {
}

void LampWidget::setColour(Colour colour) {
    if (colour == m_colour) {
        return;
    }
    m_colour = colour;
    update();
}

void LampWidget::paintEvent(QPaintEvent*) {
    // A device pixel belongs to the disc when its centre lies within the radius, and to
    // the outline when one of the pixels up to one window pixel away from it, across or
    // down, is outside: a line of one window pixel that never thickens at the diagonals.
    const qreal ratio = devicePixelRatioF();
    const int side = static_cast<int>(std::lround(width() * ratio));
    const int line = std::max(1, static_cast<int>(std::lround(ratio)));
    const double radius = side / 2.0;
    // Squared distances: exact for these half-pixel offsets, and far cheaper than hypot.
    const auto inside = [&](int x, int y) {
        const double dx = x + 0.5 - radius;
        const double dy = y + 0.5 - radius;
        return x >= 0 && y >= 0 && x < side && y < side && dx * dx + dy * dy <= radius * radius;
    };
    const auto onEdge = [&](int x, int y) {
        for (int k = 1; k <= line; ++k) {
            if (!inside(x - k, y) || !inside(x + k, y) || !inside(x, y - k) || !inside(x, y + k)) {
                return true;
            }
        }
        return false;
    };
    const QRgb outline = palette().color(QPalette::WindowText).rgba();
    const QRgb fill = resolve(m_colour, palette()).rgba();

    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (int y = 0; y < side; ++y) {
        auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < side; ++x) {
            if (inside(x, y)) {
                pixels[x] = onEdge(x, y) ? outline : fill;
            }
        }
    }
    image.setDevicePixelRatio(ratio);
    QPainter(this).drawImage(QPoint(0, 0), image);
}

} // namespace carrefour
