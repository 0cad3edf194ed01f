// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The sixteen colours of the standard VGA palette, in the order of the Windows 16-colour icon
// colour table, plus a transparent value. Every picture of the project is drawn with these.
#pragma once

#include <QRgb>

#include <array>
#include <cstddef>
#include <cstdint>

namespace pictures {

enum class Vga : std::uint8_t {
    Black,
    Maroon,
    Green,
    Olive,
    Navy,
    Purple,
    Teal,
    Silver,
    Grey,
    Red,
    Lime,
    Yellow,
    Blue,
    Fuchsia,
    Aqua,
    White,
    Transparent,
};

inline constexpr std::size_t vgaColourCount = 16;

inline constexpr std::array<QRgb, vgaColourCount> vgaRgb{
    0xff000000, 0xff800000, 0xff008000, 0xff808000, 0xff000080, 0xff800080, 0xff008080, 0xffc0c0c0,
    0xff808080, 0xffff0000, 0xff00ff00, 0xffffff00, 0xff0000ff, 0xffff00ff, 0xff00ffff, 0xffffffff,
};

constexpr std::size_t indexOf(Vga colour) {
    return static_cast<std::size_t>(colour);
}

// Transparent maps to fully transparent black, the value Qt's readers give back for it.
constexpr QRgb argbOf(Vga colour) {
    return colour == Vga::Transparent ? 0x00000000 : vgaRgb[indexOf(colour)];
}

// The palette colour closest to rgb, by the sum of the channel differences; alpha is ignored.
constexpr Vga nearestVga(QRgb rgb) {
    const auto distance = [rgb](QRgb entry) {
        const auto channel = [](int a, int b) {
            return a > b ? a - b : b - a;
        };
        return channel(qRed(rgb), qRed(entry)) + channel(qGreen(rgb), qGreen(entry)) +
               channel(qBlue(rgb), qBlue(entry));
    };
    std::size_t best = 0;
    for (std::size_t i = 1; i < vgaColourCount; ++i) {
        if (distance(vgaRgb[i]) < distance(vgaRgb[best])) {
            best = i;
        }
    }
    return static_cast<Vga>(best);
}

} // namespace pictures
