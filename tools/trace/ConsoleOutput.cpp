// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Standard output and error to a Windows console as UTF-16; nothing to do elsewhere.
#include "ConsoleOutput.h"

#include <iostream>

#ifdef _WIN32
#include "ConsoleStreamBuffer.h"

#include <windows.h>
#endif

namespace carrefour {

ConsoleOutput::ConsoleOutput() {
#ifdef _WIN32
    for (const auto& [stream, handleName] :
         {std::pair<std::ostream*, DWORD>{&std::cout, STD_OUTPUT_HANDLE},
          {&std::cerr, STD_ERROR_HANDLE}}) {
        void* const handle = GetStdHandle(handleName);
        DWORD mode = 0;
        if (handle == INVALID_HANDLE_VALUE || handle == nullptr ||
            GetConsoleMode(handle, &mode) == 0) {
            continue; // a file, a pipe or nothing: the bytes go as they are
        }
        stream->flush();
        auto console = std::make_unique<ConsoleStreamBuffer>(handle);
        std::streambuf* const own = stream->rdbuf(console.get());
        m_replaced.push_back({stream, own, std::move(console)});
    }
#endif
}

ConsoleOutput::~ConsoleOutput() {
    for (Replaced& replaced : m_replaced) {
        replaced.stream->flush();
        replaced.stream->rdbuf(replaced.own);
    }
}

} // namespace carrefour
