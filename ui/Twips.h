// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Conversion of the design's twips (1/1440 inch) into device-independent pixels:
// 15 twips make one pixel at 96 dpi; the toolkit's high-DPI scaling does the rest.
#pragma once

#include <QRect>

namespace carrefour {

inline constexpr int TwipsPerPixel = 15;

// To the nearest pixel; a twips value never falls exactly halfway.
constexpr int twips(int value) {
    return (value >= 0 ? value + TwipsPerPixel / 2 : value - TwipsPerPixel / 2) / TwipsPerPixel;
}

struct TwipsRect {
    int left, top, width, height;
};

inline QRect toPixels(const TwipsRect& r) {
    return {twips(r.left), twips(r.top), twips(r.width), twips(r.height)};
}

} // namespace carrefour
