// The pictures of the crossroads application, described as tables of simple shapes (or pixel
// art where the picture is too small for shapes to come out cleanly) in VGA colours.
#include "Drawings.h"

#include <algorithm>
#include <array>
#include <string_view>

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

// Signal head icon: a grey rim around a dark housing, lamps from top to bottom. The small
// version is drawn with its own measures rather than scaled down, so that at 16 pixels the rim
// keeps rounded corners and each lamp stays a round 4-pixel disc.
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

// Clearance arrow pointing right: black outline ('K') around yellow ('Y'); the left-pointing
// arrow is its mirror image.
constexpr std::array<std::string_view, 16> clearanceArrowRows{
    "................", //
    "........K.......", //
    "........KK......", //
    "........KYK.....", //
    "........KYYK....", //
    ".KKKKKKKKYYYK...", //
    ".KYYYYYYYYYYYK..", //
    ".KYYYYYYYYYYYYK.", //
    ".KYYYYYYYYYYYYK.", //
    ".KYYYYYYYYYYYK..", //
    ".KKKKKKKKYYYK...", //
    "........KYYK....", //
    "........KYK.....", //
    "........KK......", //
    "........K.......", //
    "................", //
};
constexpr std::array<PixelKey, 2> clearanceArrowKeys{{{'K', Vga::Black}, {'Y', Vga::Yellow}}};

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
// on a circle.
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
constexpr Point emblemHousingTopLeft{38, 17};
constexpr Point emblemHousingBottomRight{61, 64};
constexpr double emblemHousingRadius = 4;
constexpr double emblemLampRadius = 6.5;
constexpr std::array<Lamp, 3> emblemLamps{{
    {{49.5, 25.5}, Vga::Red},
    {{49.5, 40.5}, Vga::Yellow},
    {{49.5, 55.5}, Vga::Lime},
}};

template <std::size_t Count>
std::array<Point, Count> turnedHalfTurn(const std::array<Point, Count>& vertices, int width,
                                        int height) {
    std::array<Point, Count> turned{};
    std::ranges::transform(vertices, turned.begin(), [&](Point p) {
        return Point{width - p.x, height - p.y};
    });
    return turned;
}

Canvas outlinedArrow(std::span<const Point> vertices) {
    Canvas arrow(turnArrowsWidth, turnArrowsHeight);
    arrow.fillPolygon(vertices, Vga::Yellow);
    arrow.addOutline(Vga::Yellow, Vga::Black);
    return arrow;
}

Canvas drawSignalIcon(const SignalIconShape& shape) {
    Canvas icon(shape.size, shape.size);
    icon.fillRoundedRect(shape.rim.topLeft, shape.rim.bottomRight, shape.rimRadius, Vga::Grey);
    icon.fillRoundedRect(shape.housing.topLeft, shape.housing.bottomRight, shape.housingRadius,
                         Vga::Black);
    for (const Lamp& lamp : shape.lamps) {
        icon.fillDisc(lamp.centre, shape.lampRadius, lamp.colour);
    }
    return icon;
}

} // namespace

Canvas signalIcon() {
    return drawSignalIcon(signalIcon32);
}

Canvas smallSignalIcon() {
    return drawSignalIcon(signalIcon16);
}

Canvas clearanceArrowRight() {
    return Canvas::fromRows(clearanceArrowRows, clearanceArrowKeys);
}

Canvas clearanceArrowLeft() {
    return clearanceArrowRight().mirrored();
}

Canvas turnArrows() {
    Canvas arrows = outlinedArrow(upperTurnArrow);
    arrows.drawOver(
        outlinedArrow(turnedHalfTurn(upperTurnArrow, turnArrowsWidth, turnArrowsHeight)));
    return arrows;
}

Canvas emblem() {
    Canvas badge(emblemWidth, emblemHeight, Vga::Navy);
    badge.fillRect({0, emblemHorizon}, {emblemWidth, emblemHeight}, Vga::Green);
    badge.fillPolygon(emblemRoad, Vga::Grey);
    for (const Box& dash : emblemRoadDashes) {
        badge.fillRect(dash.topLeft, dash.bottomRight, Vga::White);
    }
    for (const Box& piece : emblemWire) {
        badge.fillRect(piece.topLeft, piece.bottomRight, Vga::Silver);
    }
    badge.fillRoundedRect(emblemHousingTopLeft, emblemHousingBottomRight, emblemHousingRadius,
                          Vga::Black);
    for (const Lamp& lamp : emblemLamps) {
        badge.fillDisc(lamp.centre, emblemLampRadius, lamp.colour);
    }
    // The rings go on last, from the inside out, so that they trim everything drawn before.
    badge.fillOutsideDisc(emblemCentre, emblemSceneRadius, Vga::Black);
    badge.fillOutsideDisc(emblemCentre, emblemInnerRingRadius, Vga::Yellow);
    badge.fillOutsideDisc(emblemCentre, emblemRingRadius, Vga::Black);
    badge.fillOutsideDisc(emblemCentre, emblemOuterRadius, Vga::White);
    return badge;
}

} // namespace pictures
