// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// UTF-8 to a Windows console through WriteConsoleW.
#include "ConsoleStreamBuffer.h"

#include "Utf8Prefix.h"

#include <algorithm>
#include <string_view>
#include <vector>
#include <windows.h>

namespace carrefour {

ConsoleStreamBuffer::ConsoleStreamBuffer(void* console)
    : m_console(console) {
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
}

ConsoleStreamBuffer::~ConsoleStreamBuffer() {
    writeOut();
}

ConsoleStreamBuffer::int_type ConsoleStreamBuffer::overflow(int_type character) {
    if (!writeOut()) {
        return traits_type::eof();
    }
    if (!traits_type::eq_int_type(character, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(character);
        pbump(1);
    }
    return traits_type::not_eof(character);
}

int ConsoleStreamBuffer::sync() {
    return writeOut() ? 0 : -1;
}

bool ConsoleStreamBuffer::writeOut() {
    const std::string_view buffered(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    const std::size_t whole = completeUtf8Prefix(buffered);
    bool written = true;
    if (whole > 0) {
        const int bytes = static_cast<int>(whole);
        const int units = MultiByteToWideChar(CP_UTF8, 0, buffered.data(), bytes, nullptr, 0);
        std::vector<wchar_t> text(static_cast<std::size_t>(units));
        MultiByteToWideChar(CP_UTF8, 0, buffered.data(), bytes, text.data(), units);
        const wchar_t* next = text.data();
        DWORD left = static_cast<DWORD>(units);
        while (left > 0 && written) {
            DWORD done = 0;
            written = WriteConsoleW(m_console, next, left, &done, nullptr) != 0 && done > 0;
            next += done;
            left -= done;
        }
    }
    const std::size_t kept = buffered.size() - whole;
    std::copy(buffered.begin() + static_cast<std::ptrdiff_t>(whole), buffered.end(),
              m_buffer.begin());
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    pbump(static_cast<int>(kept));
    return written;
}

} // namespace carrefour
