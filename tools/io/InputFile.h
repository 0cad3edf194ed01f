// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// A file read as bytes straight from its descriptor, so that the end of the file and
// a failed read are told apart and a read returns what has arrived (a pipe, a
// terminal) without waiting for more: a file opened by its path, or the standard
// input.
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <system_error>

namespace carrefour {

class InputFile {
public:
    // Opens `path` for reading; error() tells why it could not be.
    explicit InputFile(const std::filesystem::path& path);
    // Descriptor 0, which the file does not close.
    static InputFile standardInput();
    ~InputFile();

    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    InputFile(InputFile&& other) noexcept;
    InputFile& operator=(InputFile&&) = delete;

    // Why the file could not be opened; empty once it is.
    const std::error_code& error() const { return m_error; }

    // Reads at most `buffer.size()` bytes into `buffer`: the count read, at least 1
    // unless the file is at its end (0) or the read failed (0, with `error` set).
    // A read interrupted by a signal is tried again.
    std::size_t read(std::span<char> buffer, std::error_code& error);

private:
    InputFile(int descriptor, bool owned);

    int m_descriptor = -1;
    bool m_owned = false;
    std::error_code m_error;
};

} // namespace carrefour
