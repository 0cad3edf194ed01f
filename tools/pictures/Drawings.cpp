// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The pictures of the crossroads application, described as tables of simple shapes in VGA
// colours, measured in pixels of the picture at its natural size and drawn at any scale.
#include "Drawings.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pictures {

namespace {

struct Box {
    Point topLeft;
    Point bottomRight;
};

struct Lamp {
    Point centre;
    Vga colour;
};

constexpr Point scaled(Point p, double scale) {
    return {p.x * scale, p.y * scale};
}

constexpr Box scaled(Box box, double scale) {
    return {scaled(box.topLeft, scale), scaled(box.bottomRight, scale)};
}

template <std::size_t Count>
std::array<Point, Count> scaled(const std::array<Point, Count>& vertices, double scale) {
    std::array<Point, Count> result{};
    std::ranges::transform(vertices, result.begin(), [scale](Point p) { return scaled(p, scale); });
    return result;
}

int pixels(double length, double scale) {
    return static_cast<int>(std::lround(length * scale));
}

// Signal head icon: a grey rim around a dark housing, lamps from top to bottom.
struct SignalIconShape {
    int size;
    Box rim;
    double rimRadius;
    Box housing;
    double housingRadius;
    double lampRadius;
    std::array<Lamp, 3> lamps;
};

constexpr SignalIconShape signalIcon32{
    .size = 32,
    .rim = {{8, 0}, {24, 32}},
    .rimRadius = 3,
    .housing = {{9, 1}, {23, 31}},
    .housingRadius = 2,
    .lampRadius = 4,
    .lamps = {{{{16, 7}, Vga::Red}, {{16, 16}, Vga::Yellow}, {{16, 25}, Vga::Lime}}},
};

constexpr SignalIconShape signalIcon16{
    .size = 16,
    .rim = {{4, 0}, {12, 16}},
    .rimRadius = 2,
    .housing = {{5, 1}, {11, 15}},
    .housingRadius = 1,
    .lampRadius = 2,
    .lamps = {{{{8, 3}, Vga::Red}, {{8, 8}, Vga::Yellow}, {{8, 13}, Vga::Lime}}},
};

// Clearance arrow pointing right: a shaft and a triangular head, yellow inside a black outline
// one pixel wide; each part is its outline's outer edge filled black, then the yellow inside.
// The slanted edges run between pixel centres at scale 1. The left-pointing arrow is its mirror
// image.
constexpr int clearanceArrowSize = 16;
constexpr Box clearanceShaftOuter{{1, 5}, {9, 11}};
constexpr Box clearanceShaftInner{{2, 6}, {9, 10}};
constexpr std::array<Point, 3> clearanceHeadOuter{{{8, 0.5}, {15.5, 8}, {8, 15.5}}};
constexpr std::array<Point, 3> clearanceHeadInner{{{9, 2.5}, {14.5, 8}, {9, 13.5}}};

// Turn arrows: the upper arrow as a polygon; the lower one is the same polygon turned half a
// turn about the centre of the picture, so the two never meet. The tip sits half a pixel off
// the grid so that no pixel centre lies on a slanted edge and both arrows come out identical.
constexpr int turnArrowsWidth = 70;
constexpr int turnArrowsHeight = 74;
constexpr std::array<Point, 9> upperTurnArrow{{
    {11, 0},    // vertical shaft, entering from the top edge
    {17, 0},    //
    {17, 21},   // inner corner of the bend
    {57, 21},   // horizontal shaft up to the head
    {57, 14},   //
    {67.5, 24}, // tip
    {57, 34},   //
    {57, 27},   //
    {11, 27},   // outer corner of the bend
}};

// Emblem: a black and yellow ring on white around a night sky and green ground, a road running
// to the horizon with a dashed centre line and a signal head hanging from a span wire above it.
// Circles are centred on pixel centres with radii ending in .5, so no pixel centre falls exactly
// on a circle at scale 1, nor at scale 2 where the centres fall on pixel corners.
constexpr int emblemWidth = 99;
constexpr int emblemHeight = 97;
constexpr Point emblemCentre{49.5, 48.5};
constexpr double emblemOuterRadius = 47.5;
constexpr double emblemRingRadius = 45.5;
constexpr double emblemInnerRingRadius = 41.5;
constexpr double emblemSceneRadius = 40.5;
constexpr double emblemHorizon = 66;
constexpr std::array<Point, 4> emblemRoad{{{45, 66}, {54, 66}, {86, 97}, {13, 97}}};
// Centre line dashes, growing towards the viewer, then the span wire and the signal's hanger.
constexpr std::array<Box, 3> emblemRoadDashes{{
    {{49, 68}, {50, 71}},
    {{48, 74}, {51, 79}},
    {{47, 82}, {52, 89}},
}};
constexpr std::array<Box, 2> emblemWire{{
    {{0, 12}, {emblemWidth, 14}},
    {{47, 14}, {52, 17}},
}};
constexpr Box emblemHousing{{38, 17}, {61, 64}};
constexpr double emblemHousingRadius = 4;
constexpr double emblemLampRadius = 6.5;
constexpr std::array<Lamp, 3> emblemLamps{{
    {{49.5, 25.5}, Vga::Red},
    {{49.5, 40.5}, Vga::Yellow},
    {{49.5, 55.5}, Vga::Lime},
}};

template <std::size_t Count>
std::array<Point, Count> turnedHalfTurn(const std::array<Point, Count>& vertices, double width,
                                        double height) {
    std::array<Point, Count> turned{};
    std::ranges::transform(vertices, turned.begin(), [&](Point p) {
        return Point{width - p.x, height - p.y};
    });
    return turned;
}

Canvas outlinedTurnArrow(std::span<const Point> vertices, double scale) {
    Canvas arrow(pixels(turnArrowsWidth, scale), pixels(turnArrowsHeight, scale));
    arrow.fillPolygon(vertices, Vga::Yellow);
    arrow.addOutline(Vga::Yellow, Vga::Black, pixels(1, scale));
    return arrow;
}

} // namespace

Canvas signalIcon(double scale) {
    const SignalIconShape& shape = scale < 1 ? signalIcon16 : signalIcon32;
    const double factor = scale * signalIcon32.size / shape.size;
    Canvas icon(pixels(shape.size, factor), pixels(shape.size, factor));
    const Box rim = scaled(shape.rim, factor);
    const Box housing = scaled(shape.housing, factor);
    icon.fillRoundedRect(rim.topLeft, rim.bottomRight, shape.rimRadius * factor, Vga::Grey);
    icon.fillRoundedRect(housing.topLeft, housing.bottomRight, shape.housingRadius * factor,
                         Vga::Black);
    for (const Lamp& lamp : shape.lamps) {
        icon.fillDisc(scaled(lamp.centre, factor), shape.lampRadius * factor, lamp.colour);
    }
    return icon;
}

Canvas clearanceArrowRight(double scale) {
    Canvas arrow(pixels(clearanceArrowSize, scale), pixels(clearanceArrowSize, scale));
    const Box shaftOuter = scaled(clearanceShaftOuter, scale);
    const Box shaftInner = scaled(clearanceShaftInner, scale);
    arrow.fillRect(shaftOuter.topLeft, shaftOuter.bottomRight, Vga::Black);
    arrow.fillPolygon(scaled(clearanceHeadOuter, scale), Vga::Black);
    arrow.fillRect(shaftInner.topLeft, shaftInner.bottomRight, Vga::Yellow);
    arrow.fillPolygon(scaled(clearanceHeadInner, scale), Vga::Yellow);
    return arrow;
}

Canvas clearanceArrowLeft(double scale) {
    return clearanceArrowRight(scale).mirrored();
}

Canvas turnArrows(double scale) {
    const auto upper = scaled(upperTurnArrow, scale);
    Canvas arrows = outlinedTurnArrow(upper, scale);
    arrows.drawOver(outlinedTurnArrow(
        turnedHalfTurn(upper, turnArrowsWidth * scale, turnArrowsHeight * scale), scale));
    return arrows;
}

Canvas emblem(double scale) {
    Canvas badge(pixels(emblemWidth, scale), pixels(emblemHeight, scale), Vga::Navy);
    badge.fillRect(scaled(Point{0, emblemHorizon}, scale),
                   scaled(Point{emblemWidth, emblemHeight}, scale), Vga::Green);
    badge.fillPolygon(scaled(emblemRoad, scale), Vga::Grey);
    for (const Box& dash : emblemRoadDashes) {
        const Box box = scaled(dash, scale);
        badge.fillRect(box.topLeft, box.bottomRight, Vga::White);
    }
    for (const Box& piece : emblemWire) {
        const Box box = scaled(piece, scale);
        badge.fillRect(box.topLeft, box.bottomRight, Vga::Silver);
    }
    const Box housing = scaled(emblemHousing, scale);
    badge.fillRoundedRect(housing.topLeft, housing.bottomRight, emblemHousingRadius * scale,
                          Vga::Black);
    for (const Lamp& lamp : emblemLamps) {
        badge.fillDisc(scaled(lamp.centre, scale), emblemLampRadius * scale, lamp.colour);
    }
    // The rings go on last, from the inside out, so that they trim everything drawn before.
    const Point centre = scaled(emblemCentre, scale);
    badge.fillOutsideDisc(centre, emblemSceneRadius * scale, Vga::Black);
    badge.fillOutsideDisc(centre, emblemInnerRingRadius * scale, Vga::Yellow);
    badge.fillOutsideDisc(centre, emblemRingRadius * scale, Vga::Black);
    badge.fillOutsideDisc(centre, emblemOuterRadius * scale, Vga::White);
    return badge;
}

} // namespace pictures
