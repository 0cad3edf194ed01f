// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// How a lamp is drawn: a disc with a one-pixel outline, pixel by pixel on the device's own
// pixels, so that the outline is a solid line without smoothing at any scale. The images are
// kept, as eighteen lamps show at most four colours at one size.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <vector>

class QPainter;

namespace carrefour {

class LampPainting final {
public:
    // Paints the lamp whose square is `square` (window pixels) with `painter`, at the device
    // pixel ratio `ratio`: the disc in `fill`, its outline in `outline`, the corners left as
    // they are.
    void paint(QPainter& painter, const QRect& square, qreal ratio, QRgb outline, QRgb fill);

private:
    struct Drawn {
        int side;
        qreal ratio;
        QRgb outline, fill;
        QImage image;
    };
    // The images drawn so far; a change of palette adds colours, and past a few the oldest go.
    std::vector<Drawn> m_drawn;
};

} // namespace carrefour
