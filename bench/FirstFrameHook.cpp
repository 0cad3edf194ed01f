// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// libcarrefour-first-frame-hook.so: preloaded into a program on X11 (LD_PRELOAD), it ends the
// process with status 0 as soon as the first image written into one of the program's windows
// has been flushed to the server, so that a count of the work done from exec to the first
// painted frame (callgrind) stops at the same point for every program. With
// CARREFOUR_FIRST_FRAME=stop in the environment it stops the process there instead (SIGSTOP),
// so that the first frame stays on the screen to be captured. It wraps the few xcb
// calls that create windows, put images and flush, and forwards each to libxcb.
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <mutex>
#include <unistd.h>
#include <unordered_set>

extern "C" {

// The parts of libxcb's interface the hook needs, declared here so that the hook builds without
// the xcb development headers; the layouts are the protocol's and do not change.
struct xcb_connection_t;
struct xcb_void_cookie_t {
    unsigned int sequence;
};
using xcb_window_t = std::uint32_t;
using xcb_drawable_t = std::uint32_t;
using xcb_gcontext_t = std::uint32_t;
using xcb_shm_seg_t = std::uint32_t;
using xcb_visualid_t = std::uint32_t;

} // extern "C"

namespace {

// The windows the program created, and whether one of them has received an image.
struct State {
    std::mutex mutex;
    std::unordered_set<std::uint32_t> windows;
    bool painted = false;
};

State& state() {
    static State instance;
    return instance;
}

// The wrapped function in `library`: the toolkit loads its X11 plugin, and with it libxcb, as a
// local library, which RTLD_NEXT does not search.
template <typename Function> Function next(const char* library, const char* name) {
    void* function = dlsym(RTLD_NEXT, name);
    if (function == nullptr) {
        if (void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD)) {
            function = dlsym(handle, name);
        }
    }
    if (function == nullptr) {
        _exit(127);
    }
    return reinterpret_cast<Function>(function);
}

void drewInto(std::uint32_t drawable) {
    State& s = state();
    const std::lock_guard lock(s.mutex);
    if (s.windows.contains(drawable)) {
        s.painted = true;
    }
}

} // namespace

extern "C" {

using CreateWindow = xcb_void_cookie_t (*)(xcb_connection_t*, std::uint8_t, xcb_window_t,
                                           xcb_window_t, std::int16_t, std::int16_t, std::uint16_t,
                                           std::uint16_t, std::uint16_t, std::uint16_t,
                                           xcb_visualid_t, std::uint32_t, const void*);

xcb_void_cookie_t xcb_create_window(xcb_connection_t* c, std::uint8_t depth, xcb_window_t wid,
                                    xcb_window_t parent, std::int16_t x, std::int16_t y,
                                    std::uint16_t width, std::uint16_t height, std::uint16_t border,
                                    std::uint16_t windowClass, xcb_visualid_t visual,
                                    std::uint32_t mask, const void* values) {
    static const auto real = next<CreateWindow>("libxcb.so.1", "xcb_create_window");
    {
        State& s = state();
        const std::lock_guard lock(s.mutex);
        s.windows.insert(wid);
    }
    return real(c, depth, wid, parent, x, y, width, height, border, windowClass, visual, mask,
                values);
}

using PutImage = xcb_void_cookie_t (*)(xcb_connection_t*, std::uint8_t, xcb_drawable_t,
                                       xcb_gcontext_t, std::uint16_t, std::uint16_t, std::int16_t,
                                       std::int16_t, std::uint8_t, std::uint8_t, std::uint32_t,
                                       const std::uint8_t*);

xcb_void_cookie_t xcb_put_image(xcb_connection_t* c, std::uint8_t format, xcb_drawable_t drawable,
                                xcb_gcontext_t gc, std::uint16_t width, std::uint16_t height,
                                std::int16_t x, std::int16_t y, std::uint8_t leftPad,
                                std::uint8_t depth, std::uint32_t length,
                                const std::uint8_t* data) {
    static const auto real = next<PutImage>("libxcb.so.1", "xcb_put_image");
    drewInto(drawable);
    return real(c, format, drawable, gc, width, height, x, y, leftPad, depth, length, data);
}

using ShmPutImage = xcb_void_cookie_t (*)(xcb_connection_t*, xcb_drawable_t, xcb_gcontext_t,
                                          std::uint16_t, std::uint16_t, std::uint16_t,
                                          std::uint16_t, std::uint16_t, std::uint16_t, std::int16_t,
                                          std::int16_t, std::uint8_t, std::uint8_t, std::uint8_t,
                                          xcb_shm_seg_t, std::uint32_t);

xcb_void_cookie_t xcb_shm_put_image(xcb_connection_t* c, xcb_drawable_t drawable, xcb_gcontext_t gc,
                                    std::uint16_t totalWidth, std::uint16_t totalHeight,
                                    std::uint16_t srcX, std::uint16_t srcY, std::uint16_t srcWidth,
                                    std::uint16_t srcHeight, std::int16_t dstX, std::int16_t dstY,
                                    std::uint8_t depth, std::uint8_t format, std::uint8_t sendEvent,
                                    xcb_shm_seg_t shmseg, std::uint32_t offset) {
    static const auto real = next<ShmPutImage>("libxcb-shm.so.0", "xcb_shm_put_image");
    drewInto(drawable);
    return real(c, drawable, gc, totalWidth, totalHeight, srcX, srcY, srcWidth, srcHeight, dstX,
                dstY, depth, format, sendEvent, shmseg, offset);
}

using CopyArea = xcb_void_cookie_t (*)(xcb_connection_t*, xcb_drawable_t, xcb_drawable_t,
                                       xcb_gcontext_t, std::int16_t, std::int16_t, std::int16_t,
                                       std::int16_t, std::uint16_t, std::uint16_t);

xcb_void_cookie_t xcb_copy_area(xcb_connection_t* c, xcb_drawable_t source,
                                xcb_drawable_t destination, xcb_gcontext_t gc, std::int16_t srcX,
                                std::int16_t srcY, std::int16_t dstX, std::int16_t dstY,
                                std::uint16_t width, std::uint16_t height) {
    static const auto real = next<CopyArea>("libxcb.so.1", "xcb_copy_area");
    drewInto(destination);
    return real(c, source, destination, gc, srcX, srcY, dstX, dstY, width, height);
}

using Flush = int (*)(xcb_connection_t*);

int xcb_flush(xcb_connection_t* c) {
    static const auto real = next<Flush>("libxcb.so.1", "xcb_flush");
    const int result = real(c);
    bool painted = false;
    {
        State& s = state();
        const std::lock_guard lock(s.mutex);
        painted = s.painted;
    }
    if (painted) {
        const char* mode = std::getenv("CARREFOUR_FIRST_FRAME");
        if (mode != nullptr && std::strcmp(mode, "stop") == 0) {
            raise(SIGSTOP);
            return result;
        }
        _exit(0);
    }
    return result;
}

} // extern "C"
