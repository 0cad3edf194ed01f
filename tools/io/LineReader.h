// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Text read line by line as it arrives, in bounded memory: a line longer than a
// limit, input larger than a limit, text in UTF-16 and a failed read each stop the
// reading with their own status. A UTF-8 byte-order mark at the start is skipped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

namespace carrefour {

class LineReader {
public:
    // Reads at most `buffer.size()` bytes into `buffer` and returns their count:
    // at least 1, or 0 at the end of the input or when the read failed (`error` set).
    using Source = std::function<std::size_t(std::span<char> buffer, std::error_code& error)>;

    static constexpr std::size_t Unlimited = std::numeric_limits<std::size_t>::max();

    enum class Status : std::uint8_t {
        Line,       // line() holds the next line
        End,        // the input ended after its last line
        TooLong,    // the line numbered number() is longer than the limit
        TooLarge,   // the input holds more bytes than its limit
        Utf16,      // the input starts as UTF-16 does: a byte-order mark, or one of two bytes zero
        Unreadable, // a read failed: error() says why
    };

    // `maxLine`: the bytes a line may hold, its end ("\n" or "\r\n") not counted;
    // `maxInput`: the bytes of the whole input, a byte-order mark included.
    LineReader(Source source, std::size_t maxLine, std::size_t maxInput = Unlimited);

    // Reads up to the end of the next line and returns Line, or the reason there is
    // none. Every status but Line stays: later calls return it again.
    Status next();

    // After Line: the line, without its end; after TooLong: the line's first
    // `maxLine` bytes. Valid until the next call of next().
    std::string_view line() const { return m_line; }
    // The line of line(), from 1 (lines are counted with the empty ones).
    std::size_t number() const { return m_number; }
    const std::error_code& error() const { return m_error; }
    std::size_t maxLine() const { return m_maxLine; }
    std::size_t maxInput() const { return m_maxInput; }

private:
    // Appends what the source gives to m_buffer; false at the end or on a status.
    bool fill();
    Status stop(Status status);
    // Checks the start of the input once enough of it has arrived.
    bool readStart();

    Source m_source;
    std::size_t m_maxLine;
    std::size_t m_maxInput;
    std::string m_buffer; // bytes read and not yet handed out, from m_start
    std::size_t m_start = 0;
    std::size_t m_read = 0; // bytes read from the source so far
    bool m_ended = false;
    bool m_started = false;
    Status m_status = Status::Line;
    std::string_view m_line;
    std::size_t m_number = 0;
    std::error_code m_error;
};

} // namespace carrefour
