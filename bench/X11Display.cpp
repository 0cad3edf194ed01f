// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The Xlib side of X11Display.
#include "X11Display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <poll.h>
#include <stdexcept>

namespace carrefour::bench {

namespace {

// An error of one request (a window gone while it was read, say) only fails that
// request: the tools check each result instead of being ended by Xlib.
int errorCount = 0;

// Xlib ignores the returned value. The count is never reset: a reader saves it before its request
// and compares it afterwards.
int countError(Display*, XErrorEvent*) {
    ++errorCount;
    return 0;
}

// Isolates the mask's bits of a pixel as an 8-bit channel.
std::uint32_t channel(unsigned long pixel, unsigned long mask) {
    // Without this test a zero mask would keep the loop below searching for a set bit that does
    // not exist.
    if (mask == 0) {
        return 0;
    }
    int shift = 0;
    while (((mask >> shift) & 1u) == 0) {
        ++shift;
    }
    // The mask moved down to bit 0 is the largest value the channel can hold, which scales it to
    // 0..255: mask 0xF800 gives shift 11 and width 31, so pixel 0x8000 yields 16 * 255 / 31 = 131.
    const unsigned long width = mask >> shift;
    return static_cast<std::uint32_t>(((pixel & mask) >> shift) * 255u / width);
}

} // namespace

struct X11Display::Connection {
    Display* display;
    ::Window root;
};

X11Display::X11Display()
    : m_connection(new Connection{XOpenDisplay(nullptr), 0}) {
    // The destructor does not run when a constructor throws, so the struct is freed here. The root
    // window is read only after this test because it needs an open display.
    if (m_connection->display == nullptr) {
        delete m_connection;
        throw std::runtime_error("cannot open the X display");
    }
    m_connection->root = XDefaultRootWindow(m_connection->display);
    // The handler belongs to the process, not to one connection, so all instances share
    // errorCount.
    XSetErrorHandler(countError);
}

X11Display::~X11Display() {
    XCloseDisplay(m_connection->display);
    delete m_connection;
}

void X11Display::watchTopLevels() {
    XSelectInput(m_connection->display, m_connection->root, SubstructureNotifyMask);
    // Waits until the server has handled the selection, so a window mapped after this call returns
    // is reported. False keeps the events already queued.
    XSync(m_connection->display, False);
}

std::optional<X11Display::WindowId> X11Display::nextMapped(Clock::time_point deadline) {
    Display* display = m_connection->display;
    for (;;) {
        // The queue is drained before the deadline is looked at, so a window already reported is
        // returned even when the deadline has passed.
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            // Override-redirect windows, such as menus and tooltips, are skipped, and events of
            // other kinds are dropped.
            if (event.type == MapNotify && event.xmap.event == m_connection->root &&
                !event.xmap.override_redirect) {
                return event.xmap.window;
            }
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return std::nullopt;
        }
        pollfd descriptor{XConnectionNumber(display), POLLIN, 0};
        // Sleeps until the connection has data, 100 ms at most, then the loop checks both again:
        // with 250 ms left and no event it waits about 100, 100 and 50 ms.
        poll(&descriptor, 1, static_cast<int>(std::min<long>(left.count(), 100)));
    }
}

std::optional<std::string> X11Display::name(WindowId window) {
    Display* display = m_connection->display;
    // Xlib counts this length in 32-bit units, so up to 4096 bytes of the name are read.
    return property(window, XInternAtom(display, "_NET_WM_NAME", False),
                    XInternAtom(display, "UTF8_STRING", False), 1024);
}

std::optional<long> X11Display::pid(WindowId window) {
    const std::optional<std::string> value = property(
        window, XInternAtom(m_connection->display, "_NET_WM_PID", False), XA_CARDINAL, 1, 32);
    // Also turns away a property that holds no item, whose value is an empty string.
    if (!value || value->size() != sizeof(long)) {
        return std::nullopt;
    }
    long pid = 0;
    std::copy_n(value->data(), sizeof(long), reinterpret_cast<char*>(&pid));
    return pid;
}

std::optional<std::string> X11Display::property(WindowId window, unsigned long atom,
                                                unsigned long type, long length, int format) {
    Atom actualType = 0;
    int actualFormat = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int before = errorCount;
    // The call waits for the server's reply, so its own error is already counted when errorCount
    // is compared. A property that does not exist leaves data null.
    const bool read =
        XGetWindowProperty(m_connection->display, window, atom, 0, length, False, type, &actualType,
                           &actualFormat, &count, &after, &data) == Success &&
        errorCount == before && data != nullptr;
    std::optional<std::string> value;
    if (read && (format == 0 || actualFormat == format)) {
        // Xlib returns 32-bit items as longs.
        const std::size_t itemSize = actualFormat == 32   ? sizeof(long)
                                     : actualFormat == 16 ? sizeof(short)
                                                          : 1;
        value.emplace(reinterpret_cast<const char*>(data), count * itemSize);
    }
    // Outside the test above, so that the buffer is also freed when its format was refused.
    if (data != nullptr) {
        XFree(data);
    }
    return value;
}

std::optional<X11Display::WindowId> X11Display::find(const std::string& wanted) {
    Display* display = m_connection->display;
    ::Window rootReturn = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, m_connection->root, &rootReturn, &parent, &children, &count) == 0) {
        return std::nullopt;
    }
    std::optional<WindowId> found;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        // A window destroyed since the query fails here and is skipped. The name is asked for
        // last, so only viewable windows cost that extra request, and a window without a name
        // never matches.
        if (XGetWindowAttributes(display, children[i], &attributes) != 0 &&
            attributes.map_state == IsViewable && name(children[i]) == wanted) {
            found = children[i];
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

std::optional<std::vector<std::uint32_t>> X11Display::pixels(WindowId window,
                                                             std::span<const ScreenPoint> points) {
    // No points is a success with no colours, and points[0] below needs at least one.
    if (points.empty()) {
        return std::vector<std::uint32_t>{};
    }
    int left = points[0].x, top = points[0].y, right = left, bottom = top;
    for (const ScreenPoint& p : points) {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }
    Display* display = m_connection->display;
    const int before = errorCount;
    // Both edges belong to the box, hence the + 1: points (10, 5) and (30, 5) ask for 21 × 1
    // pixels, and the second is then read at x = 20 of the image.
    XImage* image = XGetImage(display, window, left, top, static_cast<unsigned>(right - left + 1),
                              static_cast<unsigned>(bottom - top + 1), ~0UL, ZPixmap);
    XSync(display, False);
    if (image == nullptr || errorCount != before) {
        if (image != nullptr) {
            XDestroyImage(image);
        }
        return std::nullopt;
    }
    std::vector<std::uint32_t> colours;
    colours.reserve(points.size());
    for (const ScreenPoint& p : points) {
        const unsigned long pixel = XGetPixel(image, p.x - left, p.y - top);
        // The image's own masks locate the channels, so the result is 0xRRGGBB whatever the pixel
        // layout. Colours follow the order of the points, duplicates included.
        colours.push_back((channel(pixel, image->red_mask) << 16) |
                          (channel(pixel, image->green_mask) << 8) |
                          channel(pixel, image->blue_mask));
    }
    XDestroyImage(image);
    return colours;
}

} // namespace carrefour::bench
