// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The standard streams of a command-line tool: kept from being taken by a file the
// tool opens, and their write failures found with their cause.
#pragma once

#include <optional>
#include <ostream>
#include <system_error>

namespace carrefour {

// Opens the null device (/dev/null, NUL on Windows) onto each of the descriptors 0,
// 1 and 2 that is closed, so that no file the tool opens later becomes one of them:
// for reading onto 1 and 2 and for writing onto 0, so that using a stream that was
// closed fails as it would have. On POSIX systems, also ignores SIGXFSZ, so that a
// write past the file-size limit fails with its error instead of ending the process.
// Returns false when the null device cannot be opened.
bool guardStandardStreams();

// Flushes `out`: empty when everything written to it so far has gone out, else the
// system's error of the write that failed.
std::optional<std::error_code> flushFailure(std::ostream& out);

} // namespace carrefour
