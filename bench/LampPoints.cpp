// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The lamp centres, computed from ui/Layout.h as the window places them.
#include "LampPoints.h"

#include "Layout.h"
#include "Strings.h"

namespace carrefour::bench {

namespace {

constexpr std::uint32_t rgbOf(Colour colour) {
    const auto bgr = static_cast<std::uint32_t>(colour);
    return ((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu);
}

} // namespace

std::array<LampPoint, 18> lampPoints() {
    std::array<LampPoint, 18> points{};
    for (const layout::LampPlace& place : layout::Lamps) {
        const std::size_t head = headOf(place.identifier).value();
        const auto array = static_cast<std::size_t>(place.array);
        const TwipsRect& frame = layout::Heads[head];
        // The lamp's 17-pixel circle is centred 8 pixels in from its corner.
        const int half = twips(layout::LampSize) / 2;
        points[head * 3 + array] = {std::string(LampArrayNames[array]) + "(" +
                                        std::to_string(place.identifier) + ")",
                                    {twips(frame.left) + twips(place.left) + half,
                                     twips(frame.top) + twips(place.top) + half},
                                    rgbOf(litColour(place.array)),
                                    LampLetters[array]};
    }
    return points;
}

ScreenPoint darkReference() {
    // One pixel past the right edge of Vert(20), the last lamp of Feux(2).
    const ScreenPoint vert20 = lampPoints()[2 * 3 + 2].centre;
    return {vert20.x + twips(layout::LampSize) / 2 + 1, vert20.y};
}

std::string headsOf(const std::array<std::uint32_t, 18>& colours, std::uint32_t dark) {
    const std::array<LampPoint, 18> points = lampPoints();
    std::string heads;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0 && i % 3 == 0) {
            heads += ' ';
        }
        if (colours[i] == points[i].lit) {
            heads += points[i].letter;
        } else if (colours[i] == dark) {
            heads += '.';
        } else {
            heads += '?';
        }
    }
    return heads;
}

} // namespace carrefour::bench
