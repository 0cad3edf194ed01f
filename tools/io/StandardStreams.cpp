// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Guarding the standard descriptors, on POSIX systems and on Windows.
#include "StandardStreams.h"

#include "SystemError.h"

#include <fcntl.h>

#ifdef _WIN32
#include <cstdint>
#include <io.h>
#else
#include <cerrno>
#include <csignal>
#include <unistd.h>
#endif

namespace carrefour {

namespace {

#ifdef _WIN32
// -2: the descriptor has no handle, as when the process was started without one.
bool isClosed(int descriptor) {
    const intptr_t handle = _get_osfhandle(descriptor);
    return handle == -1 || handle == -2;
}
bool openNullOnto(int descriptor) {
    const int opened = _open("NUL", descriptor == 0 ? _O_WRONLY : _O_RDONLY);
    if (opened < 0) {
        return false;
    }
    if (opened != descriptor) {
        const bool moved = _dup2(opened, descriptor) == 0;
        _close(opened);
        return moved;
    }
    return true;
}
void ignoreFileSizeSignal() {
}
#else
bool isClosed(int descriptor) {
    return ::fcntl(descriptor, F_GETFD) == -1 && errno == EBADF;
}
bool openNullOnto(int descriptor) {
    const int opened = ::open("/dev/null", descriptor == 0 ? O_WRONLY : O_RDONLY);
    if (opened < 0) {
        return false;
    }
    if (opened != descriptor) {
        const bool moved = ::dup2(opened, descriptor) == descriptor;
        ::close(opened);
        return moved;
    }
    return true;
}
void ignoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}
#endif

} // namespace

bool guardStandardStreams() {
    ignoreFileSizeSignal();
    bool guarded = true;
    // In increasing order, so that the null device opened onto one lands on it.
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (isClosed(descriptor) && !openNullOnto(descriptor)) {
            guarded = false;
        }
    }
    return guarded;
}

std::optional<std::error_code> flushFailure(std::ostream& out) {
    out.flush();
    if (out) {
        return std::nullopt;
    }
    return lastSystemError();
}

} // namespace carrefour
