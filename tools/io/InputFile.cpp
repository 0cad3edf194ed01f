// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Reading a descriptor, on POSIX systems and on Windows.
#include "InputFile.h"

#include "SystemError.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace carrefour {

namespace {

#ifdef _WIN32
int openForReading(const std::filesystem::path& path) {
    return _wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}
long readSome(int descriptor, char* data, std::size_t size) {
    return _read(descriptor, data, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
}
void closeDescriptor(int descriptor) {
    _close(descriptor);
}
#else
int openForReading(const std::filesystem::path& path) {
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}
long readSome(int descriptor, char* data, std::size_t size) {
    return ::read(descriptor, data, std::min<std::size_t>(size, SSIZE_MAX));
}
void closeDescriptor(int descriptor) {
    ::close(descriptor);
}
#endif

} // namespace

InputFile::InputFile(const std::filesystem::path& path)
    : m_descriptor(openForReading(path))
    , m_owned(true) {
    if (m_descriptor < 0) {
        m_error = lastSystemError();
    }
}

InputFile::InputFile(int descriptor, bool owned)
    : m_descriptor(descriptor)
    , m_owned(owned) {
}

InputFile::InputFile(InputFile&& other) noexcept
    : m_descriptor(other.m_descriptor)
    , m_owned(other.m_owned)
    , m_error(other.m_error) {
    other.m_owned = false;
}

InputFile InputFile::standardInput() {
    return {0, false};
}

InputFile::~InputFile() {
    if (m_owned && m_descriptor >= 0) {
        closeDescriptor(m_descriptor);
    }
}

std::size_t InputFile::read(std::span<char> buffer, std::error_code& error) {
    if (m_descriptor < 0) {
        error = m_error;
        return 0;
    }
    for (;;) {
        const long count = readSome(m_descriptor, buffer.data(), buffer.size());
        if (count >= 0) {
            return static_cast<std::size_t>(count);
        }
        if (errno != EINTR) {
            error = lastSystemError();
            return 0;
        }
    }
}

} // namespace carrefour
