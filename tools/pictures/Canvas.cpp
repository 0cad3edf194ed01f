// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Canvas: the fill operations and the conversions to QImage.
#include "Canvas.h"

#include <algorithm>
#include <cstddef>

namespace pictures {

namespace {

// Resolution recorded in the written files; set explicitly because QImage's default depends on
// the screen of the machine, which would make the output differ between machines.
constexpr int dotsPerMeter = 3780;

double squaredDistance(Point a, Point b) {
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// Positive when p lies left of the directed line from a to b, with y pointing down.
double sideOf(Point a, Point b, Point p) {
    return (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
}

// Non-zero winding rule; the half-open test on y counts a vertex at the height of p only once.
bool insidePolygon(std::span<const Point> vertices, Point p) {
    int winding = 0;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Point a = vertices[i];
        const Point b = vertices[(i + 1) % vertices.size()];
        if (a.y <= p.y && b.y > p.y && sideOf(a, b, p) > 0) {
            ++winding;
        } else if (a.y > p.y && b.y <= p.y && sideOf(a, b, p) < 0) {
            --winding;
        }
    }
    return winding != 0;
}

// The place of pixel (x, y) in a row-major buffer `width` pixels wide, worked out in
// std::size_t so that no product is formed in int.
std::size_t pixelIndex(int x, int y, int width) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x);
}

} // namespace

Canvas::Canvas(int width, int height, Vga background)
    : m_width(width)
    , m_height(height)
    , m_pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), background) {
}

Vga Canvas::at(int x, int y) const {
    return m_pixels[pixelIndex(x, y, m_width)];
}

void Canvas::set(int x, int y, Vga colour) {
    if (x >= 0 && x < m_width && y >= 0 && y < m_height) {
        m_pixels[pixelIndex(x, y, m_width)] = colour;
    }
}

template <typename Inside> void Canvas::fillWhere(Inside inside, Vga colour) {
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            if (inside(Point{x + 0.5, y + 0.5})) {
                set(x, y, colour);
            }
        }
    }
}

void Canvas::fillRect(Point topLeft, Point bottomRight, Vga colour) {
    fillWhere(
        [&](Point p) {
            return p.x > topLeft.x && p.x < bottomRight.x && p.y > topLeft.y && p.y < bottomRight.y;
        },
        colour);
}

void Canvas::fillRoundedRect(Point topLeft, Point bottomRight, double radius, Vga colour) {
    fillWhere(
        [&](Point p) {
            if (p.x <= topLeft.x || p.x >= bottomRight.x || p.y <= topLeft.y ||
                p.y >= bottomRight.y) {
                return false;
            }
            // Inside when within radius of the rectangle shrunk by radius on every side.
            const Point nearest{std::clamp(p.x, topLeft.x + radius, bottomRight.x - radius),
                                std::clamp(p.y, topLeft.y + radius, bottomRight.y - radius)};
            return squaredDistance(p, nearest) <= radius * radius;
        },
        colour);
}

void Canvas::fillDisc(Point centre, double radius, Vga colour) {
    fillWhere([&](Point p) { return squaredDistance(p, centre) <= radius * radius; }, colour);
}

void Canvas::fillOutsideDisc(Point centre, double radius, Vga colour) {
    fillWhere([&](Point p) { return squaredDistance(p, centre) > radius * radius; }, colour);
}

void Canvas::fillPolygon(std::span<const Point> vertices, Vga colour) {
    fillWhere([&](Point p) { return insidePolygon(vertices, p); }, colour);
}

void Canvas::addOutline(Vga inside, Vga border, int width) {
    for (int ring = 0; ring < width; ++ring) {
        // Each ring grows from the one before it, the first from the inside colour.
        const Vga from = ring == 0 ? inside : border;
        const Canvas original = *this;
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x) {
                if (original.at(x, y) != Vga::Transparent) {
                    continue;
                }
                bool touches = false;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx;
                        const int ny = y + dy;
                        touches = touches || (nx >= 0 && nx < m_width && ny >= 0 && ny < m_height &&
                                              original.at(nx, ny) == from);
                    }
                }
                if (touches) {
                    set(x, y, border);
                }
            }
        }
    }
}

void Canvas::drawOver(const Canvas& layer) {
    for (std::size_t i = 0; i < m_pixels.size(); ++i) {
        if (layer.m_pixels[i] != Vga::Transparent) {
            m_pixels[i] = layer.m_pixels[i];
        }
    }
}

bool Canvas::hasTransparency() const {
    return std::ranges::find(m_pixels, Vga::Transparent) != m_pixels.end();
}

Canvas Canvas::mirrored() const {
    Canvas result(m_width, m_height);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            result.set(m_width - 1 - x, y, at(x, y));
        }
    }
    return result;
}

QImage Canvas::toArgbImage() const {
    QImage image(m_width, m_height, QImage::Format_ARGB32);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            image.setPixel(x, y, argbOf(at(x, y)));
        }
    }
    return image;
}

QImage Canvas::toIndexedImage() const {
    QImage image(m_width, m_height, QImage::Format_Indexed8);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QList<QRgb> colourTable(vgaRgb.begin(), vgaRgb.end());
    colourTable.append(argbOf(Vga::Transparent));
    image.setColorTable(colourTable);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            image.setPixel(x, y, static_cast<uint>(indexOf(at(x, y))));
        }
    }
    return image;
}

} // namespace pictures
