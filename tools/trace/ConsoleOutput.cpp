// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Standard output and error to a Windows console as UTF-16; nothing to do elsewhere.
#include "ConsoleOutput.h"

#include <iostream>
#include <utility>

#ifdef _WIN32
#include "ConsoleStreamBuffer.h"

#include <windows.h>
#endif

namespace carrefour {
namespace {

enum class Standard { Output, Error };

// A buffer writing to the console that the standard stream is, or none when it is a file, a
// pipe, nothing, or not on Windows.
std::unique_ptr<std::streambuf> consoleBufferOf(Standard which) {
#ifdef _WIN32
    void* const handle =
        GetStdHandle(which == Standard::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    DWORD mode = 0;
    if (handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode) != 0) {
        return std::make_unique<ConsoleStreamBuffer>(handle);
    }
#else
    static_cast<void>(which);
#endif
    return nullptr;
}

} // namespace

ConsoleOutput::ConsoleOutput() {
    for (const auto& [stream, which] :
         {std::pair{&std::cout, Standard::Output}, std::pair{&std::cerr, Standard::Error}}) {
        std::unique_ptr<std::streambuf> console = consoleBufferOf(which);
        if (console) {
            stream->flush();
            std::streambuf* const own = stream->rdbuf(console.get());
            m_replaced.push_back({stream, own, std::move(console)});
        }
    }
}

ConsoleOutput::~ConsoleOutput() {
    for (Replaced& replaced : m_replaced) {
        replaced.stream->flush();
        replaced.stream->rdbuf(replaced.own);
    }
}

} // namespace carrefour
