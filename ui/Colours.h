// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Turning the design's 0x00BBGGRR colours and the system button-face value into
// the toolkit's colours, and the contrast between two colours as legibility rules
// measure it.
#pragma once

#include "Lamp.h"

#include <QColor>
#include <QPalette>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace carrefour {

constexpr QColor fromBgr(std::uint32_t bgr) {
    return {static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
            static_cast<int>((bgr >> 16) & 0xFF)};
}

// A lit colour as it stands; the dark value is the palette's button face, so it
// follows a change of palette.
inline QColor resolve(Colour colour, const QPalette& palette) {
    if (isSystemColour(colour)) {
        return palette.color(QPalette::Button);
    }
    return fromBgr(static_cast<std::uint32_t>(colour));
}

// Relative luminance of an sRGB colour, 0 for black to 1 for white.
inline double luminance(const QColor& colour) {
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// Contrast ratio of two colours, 1 (the same) to 21 (black on white).
inline double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `colour` moved towards `towards` in small steps until its contrast against
// `background` reaches `ratio`: the closest colour to the original that reads well.
inline QColor readableOn(const QColor& background, const QColor& colour, const QColor& towards,
                         double ratio) {
    constexpr int Steps = 64;
    for (int step = 0; step <= Steps; ++step) {
        const double t = static_cast<double>(step) / Steps;
        const QColor mixed = QColor::fromRgbF(
            static_cast<float>(colour.redF() + (towards.redF() - colour.redF()) * t),
            static_cast<float>(colour.greenF() + (towards.greenF() - colour.greenF()) * t),
            static_cast<float>(colour.blueF() + (towards.blueF() - colour.blueF()) * t));
        if (contrast(mixed, background) >= ratio) {
            return mixed;
        }
    }
    return towards;
}

} // namespace carrefour
