// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Canvas: a small picture whose pixels are VGA palette entries or transparent, with the few
// aliasing-free fill operations the project's pictures are drawn with.
#pragma once

#include "Palette.h"

#include <QImage>

#include <span>
#include <vector>

namespace pictures {

// A position in pixel-edge coordinates: (0, 0) is the top-left corner of the picture and pixel
// (x, y) covers the unit square whose centre is (x + 0.5, y + 0.5). Coordinates are kept to
// multiples of 0.5 so that every inside test is exact and the result never depends on rounding.
struct Point {
    double x;
    double y;
};

class Canvas {
public:
    Canvas(int width, int height, Vga background = Vga::Transparent);

    int width() const { return m_width; }
    int height() const { return m_height; }
    Vga at(int x, int y) const;
    void set(int x, int y, Vga colour);

    // Each fill colours the pixels whose centres lie inside the shape.
    void fillRect(Point topLeft, Point bottomRight, Vga colour);
    void fillRoundedRect(Point topLeft, Point bottomRight, double radius, Vga colour);
    void fillDisc(Point centre, double radius, Vga colour);
    void fillOutsideDisc(Point centre, double radius, Vga colour);
    void fillPolygon(std::span<const Point> vertices, Vga colour);

    // Colours border every transparent pixel within width pixels of a pixel of colour inside,
    // diagonals included: a ring width pixels wide, grown one pixel at a time. The rings after
    // the first grow from every pixel of colour border, so the canvas must hold none before.
    void addOutline(Vga inside, Vga border, int width);
    // Copies the non-transparent pixels of a canvas of the same size over this one.
    void drawOver(const Canvas& layer);
    bool hasTransparency() const;
    Canvas mirrored() const;

    QImage toArgbImage() const;
    // An 8-bit indexed image: the sixteen VGA colours, then one fully transparent entry.
    QImage toIndexedImage() const;

private:
    template <typename Inside> void fillWhere(Inside inside, Vga colour);

    int m_width;
    int m_height;
    std::vector<Vga> m_pixels;
};

} // namespace pictures
