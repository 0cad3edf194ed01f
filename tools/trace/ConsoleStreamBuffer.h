// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// A stream buffer that writes UTF-8 text to a Windows console as the console's own UTF-16, so
// that it shows right whatever the console's code page. Windows only.
#pragma once

#include <array>
#include <streambuf>

namespace carrefour {

class ConsoleStreamBuffer final : public std::streambuf {
public:
    // `console` is a console output handle (a HANDLE for which GetConsoleMode succeeds), which
    // the buffer does not own. Bytes that are not UTF-8 show as U+FFFD.
    explicit ConsoleStreamBuffer(void* console);
    ~ConsoleStreamBuffer() override;
    ConsoleStreamBuffer(const ConsoleStreamBuffer&) = delete;
    ConsoleStreamBuffer& operator=(const ConsoleStreamBuffer&) = delete;

protected:
    int_type overflow(int_type character) override;
    int sync() override;

private:
    // Writes out every whole character buffered, keeping the bytes of a character cut short at
    // the end for the next write; false when the console refuses.
    bool writeOut();

    void* m_console;
    std::array<char, 4096> m_buffer{};
};

} // namespace carrefour
