// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The trace tool's standard output and error on a Windows console: the tool writes UTF-8, which
// a console would show in its own code page (« scÃ©nario »); while a ConsoleOutput lives, the
// streams that are a console write UTF-16 to it instead. A stream redirected to a file or a pipe
// keeps writing the UTF-8 bytes, without a byte-order mark. Elsewhere than on Windows it does
// nothing.
#pragma once

#include <memory>
#include <ostream>
#include <streambuf>
#include <vector>

namespace carrefour {

class ConsoleOutput {
public:
    ConsoleOutput();
    // Flushes and gives the streams their own buffers back.
    ~ConsoleOutput();
    ConsoleOutput(const ConsoleOutput&) = delete;
    ConsoleOutput& operator=(const ConsoleOutput&) = delete;

private:
    struct Replaced {
        std::ostream* stream;
        std::streambuf* own;
        std::unique_ptr<std::streambuf> console;
    };
    std::vector<Replaced> m_replaced;
};

} // namespace carrefour
