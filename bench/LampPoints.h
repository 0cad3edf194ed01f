// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Where the window shows each lamp, for the tools that read the lamps off the
// screen: the centre of every lamp in client pixels, from the layout tables, in
// the order of the trace tool's heads (Feux(0) to Feux(5), each red, yellow, green).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace carrefour::bench {

struct ScreenPoint {
    int x, y;
};

struct LampPoint {
    std::string name;   // "Rouge(20)"
    ScreenPoint centre; // client pixels, at the normal scale
    std::uint32_t lit;  // 0xRRGGBB when lit
    char letter;        // 'R', 'J' or 'V', as the trace tool writes a lit lamp
};

std::array<LampPoint, 18> lampPoints();

// A point of the head frames' fill, which is also the colour of a dark lamp: inside
// Feux(2), right of its three lamps.
ScreenPoint darkReference();

// The lamps as the trace tool prints the heads, "..V ..V R.. R.. R.. R..", from their
// colours in lampPoints() order; '?' for a lamp in neither its lit colour nor `dark`.
std::string headsOf(const std::array<std::uint32_t, 18>& colours, std::uint32_t dark);

} // namespace carrefour::bench
