// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Writing files through descriptors, so that every failure comes with its cause.
#include "FileOutput.h"

#include "FrenchText.h"
#include "SystemError.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <random>

#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#else
#include <unistd.h>
#endif

namespace carrefour {

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
int openForWriting(const fs::path& path, bool create) {
    const int flags = _O_WRONLY | _O_BINARY | _O_NOINHERIT;
    return create ? _wopen(path.c_str(), flags | _O_CREAT | _O_EXCL, _S_IREAD | _S_IWRITE)
                  : _wopen(path.c_str(), flags | _O_TRUNC);
}
long writeSome(int descriptor, const char* data, std::size_t size) {
    return _write(descriptor, data, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
}
int syncDescriptor(int descriptor) {
    return _commit(descriptor);
}
int closeDescriptor(int descriptor) {
    return _close(descriptor);
}
#else
int openForWriting(const fs::path& path, bool create) {
    const int flags = O_WRONLY | O_CLOEXEC;
    return create ? ::open(path.c_str(), flags | O_CREAT | O_EXCL, 0666)
                  : ::open(path.c_str(), flags | O_TRUNC);
}
long writeSome(int descriptor, const char* data, std::size_t size) {
    return ::write(descriptor, data, std::min<std::size_t>(size, SSIZE_MAX));
}
int syncDescriptor(int descriptor) {
    return ::fsync(descriptor);
}
int closeDescriptor(int descriptor) {
    return ::close(descriptor);
}
#endif

// Writes all of `contents`, tried again after a signal; `sync` asks for the disk too
// (a device or a pipe has none). Closes the descriptor in any case.
std::error_code writeAll(int descriptor, std::string_view contents, bool sync) {
    std::error_code error;
    while (!contents.empty() && !error) {
        const long written = writeSome(descriptor, contents.data(), contents.size());
        if (written > 0) {
            contents.remove_prefix(static_cast<std::size_t>(written));
        } else if (written == 0 || errno != EINTR) {
            error = lastSystemError();
        }
    }
    if (!error && sync && syncDescriptor(descriptor) != 0) {
        error = lastSystemError();
    }
    if (closeDescriptor(descriptor) != 0 && !error) {
        error = lastSystemError();
    }
    return error;
}

} // namespace

std::error_code writeNewFile(const fs::path& path, std::string_view contents) {
    const int descriptor = openForWriting(path, true);
    if (descriptor < 0) {
        return lastSystemError();
    }
    std::error_code error = writeAll(descriptor, contents, true);
    if (error) {
        std::error_code ignored;
        fs::remove(path, ignored);
    }
    return error;
}

std::error_code replaceFile(const fs::path& path, std::string_view contents) {
    std::error_code error;
    fs::path target = path;
    // A link stays a link: the file it names is the one replaced.
    if (fs::is_symlink(fs::symlink_status(path, error))) {
        target = fs::weakly_canonical(path, error);
        if (error) {
            return error;
        }
    }
    const fs::file_status status = fs::status(target, error);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        const int descriptor = openForWriting(target, false);
        return descriptor < 0 ? lastSystemError() : writeAll(descriptor, contents, false);
    }
    // A name no other writer holds: creating it fails if the file exists.
    std::random_device random;
    fs::path temporary;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path name = ".";
        name += target.filename().native();
        name += ".carrefour-" + std::to_string(random());
        temporary = target.parent_path() / name;
        error = writeNewFile(temporary, contents);
        if (error != std::errc::file_exists) {
            break;
        }
    }
    if (error) {
        return error;
    }
    std::error_code ignored;
    if (fs::exists(status)) {
        fs::permissions(temporary, status.permissions(), ignored);
    }
    fs::rename(temporary, target, error);
    if (error) {
        fs::remove(temporary, ignored);
    }
    return error;
}

std::string writeFailure(std::string_view name, const std::error_code& error) {
    return "impossible d’écrire " + guillemets(name) + std::string(NoBreakSpace) + ": " +
           systemReason(error);
}

} // namespace carrefour
