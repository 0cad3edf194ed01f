// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// A connection to the X server for the tools that watch a window from outside:
// which top-level windows get mapped, their names and process ids, and the colours
// of chosen pixels. Xlib stays inside X11Display.cpp, whose macros would clash with
// the toolkit's and the standard library's names.
#pragma once

#include "LampPoints.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace carrefour::bench {

class X11Display {
public:
    using WindowId = unsigned long;
    using Clock = std::chrono::steady_clock;

    // Opens $DISPLAY; throws std::runtime_error when it cannot.
    X11Display();
    ~X11Display();
    X11Display(const X11Display&) = delete;
    X11Display& operator=(const X11Display&) = delete;

    // From now on, every top-level window mapped on the screen is reported by
    // nextMapped(), in order.
    void watchTopLevels();
    // The next top-level window mapped, or nothing by `deadline`.
    std::optional<WindowId> nextMapped(Clock::time_point deadline);

    std::optional<std::string> name(WindowId window);
    // _NET_WM_PID, which the toolkit sets on its windows.
    std::optional<long> pid(WindowId window);
    // The top-level window whose name is exactly `name`.
    std::optional<WindowId> find(const std::string& name);

    // The colours (0xRRGGBB) of `points` in the window, read in one request over the
    // box that holds them all; nothing when the window cannot be read (unmapped,
    // destroyed, or the points outside it).
    std::optional<std::vector<std::uint32_t>> pixels(WindowId window,
                                                     std::span<const ScreenPoint> points);

private:
    // The bytes of a window property of the given type, read up to `length` items;
    // nothing when the window has none, is gone, or its format is not `format`
    // (0 takes any). 32-bit items come as longs, as Xlib gives them.
    std::optional<std::string> property(WindowId window, unsigned long atom, unsigned long type,
                                        long length, int format = 0);

    struct Connection;
    Connection* m_connection;
};

} // namespace carrefour::bench
