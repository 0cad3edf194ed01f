// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Drawing one lamp into an image of its device pixels, once for each size and colours.
#include "LampPainting.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace carrefour {

namespace {

constexpr std::size_t KeptImages = 8;

QImage drawLamp(int width, qreal ratio, QRgb outline, QRgb fill) {
    // A device pixel belongs to the disc when its centre lies within the radius, and to
    // the outline when one of the pixels up to one window pixel away from it, across or
    // down, is outside: a line of one window pixel that never thickens at the diagonals.
    const int side = static_cast<int>(std::lround(width * ratio));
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
    return image;
}

} // namespace

void LampPainting::paint(QPainter& painter, const QRect& square, qreal ratio, QRgb outline,
                         QRgb fill) {
    const int side = square.width();
    auto found = std::find_if(m_drawn.begin(), m_drawn.end(), [&](const Drawn& drawn) {
        return drawn.side == side && drawn.ratio == ratio && drawn.outline == outline &&
               drawn.fill == fill;
    });
    if (found == m_drawn.end()) {
        if (m_drawn.size() == KeptImages) {
            m_drawn.erase(m_drawn.begin());
        }
        m_drawn.push_back({side, ratio, outline, fill, drawLamp(side, ratio, outline, fill)});
        found = m_drawn.end() - 1;
    }
    painter.drawImage(square.topLeft(), found->image);
}

} // namespace carrefour
