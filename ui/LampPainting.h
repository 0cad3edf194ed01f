// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// How a lamp is drawn: a disc with a one-pixel outline, pixel by pixel on the device's own
// pixels, so that the outline is a solid line without smoothing at any scale.
#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace carrefour {

// Paints the lamp whose square is `square` (window pixels) with `painter`, at the device pixel
// ratio `ratio`: the disc in `fill`, its outline in `outline`, the corners left as they are.
void paintLamp(QPainter& painter, const QRect& square, qreal ratio, QRgb outline, QRgb fill);

} // namespace carrefour
