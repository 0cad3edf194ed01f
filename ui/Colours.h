// Turning the design's 0x00BBGGRR colours and the system button-face value into
// the toolkit's colours.
#pragma once

#include "Lamp.h"

#include <QColor>
#include <QPalette>

#include <cstdint>

namespace carrefour {

constexpr QColor fromBgr(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

// A lit colour as it stands; the dark value is the palette's button face, so it
// follows a change of palette.
inline QColor resolve(Colour colour, const QPalette& palette) {
    if (isSystemColour(colour)) {
        return palette.color(QPalette::Button);
    }
    return fromBgr(static_cast<std::uint32_t>(colour));
}

} // namespace carrefour
