// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Splitting input into lines as it is read.
#include "LineReader.h"

#include <array>
#include <utility>

namespace carrefour {

namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
// What a read asks for at most: a pipe or a terminal hands over less, as it comes.
constexpr std::size_t ChunkSize = std::size_t{16} * 1024;

} // namespace

LineReader::LineReader(Source source, std::size_t maxLine, std::size_t maxInput)
    : m_source(std::move(source))
    , m_maxLine(maxLine)
    , m_maxInput(maxInput) {
}

LineReader::Status LineReader::stop(Status status) {
    m_status = status;
    m_line = {};
    return status;
}

bool LineReader::fill() {
    if (m_ended) {
        return false;
    }
    // What has been handed out is dropped first, so that the buffer holds at most a line
    // and a chunk.
    m_buffer.erase(0, m_start);
    m_start = 0;
    std::array<char, ChunkSize> chunk{};
    std::error_code error;
    const std::size_t count = m_source(chunk, error);
    if (error) {
        m_error = error;
        stop(Status::Unreadable);
        return false;
    }
    if (count == 0) {
        m_ended = true;
        return false;
    }
    m_read += count;
    if (m_read > m_maxInput) {
        stop(Status::TooLarge);
        return false;
    }
    m_buffer.append(chunk.data(), count);
    return true;
}

bool LineReader::readStart() {
    while (m_buffer.size() < Utf8Mark.size() && fill()) {
    }
    if (m_status != Status::Line) {
        return false;
    }
    m_started = true;
    const std::string_view start = m_buffer;
    if (start.starts_with(Utf8Mark)) {
        m_start = Utf8Mark.size();
        return true;
    }
    // Text in UTF-16 starts with its byte-order mark, or, without one, has one zero byte
    // in its first character.
    const std::string_view first = start.substr(0, 2);
    if (first == "\xFF\xFE" || first == "\xFE\xFF" ||
        (first.size() == 2 && (first[0] == '\0') != (first[1] == '\0'))) {
        stop(Status::Utf16);
        return false;
    }
    return true;
}

LineReader::Status LineReader::next() {
    if (m_status != Status::Line) {
        return m_status;
    }
    if (!m_started && !readStart()) {
        return m_status;
    }
    std::size_t end = m_buffer.find('\n', m_start);
    // Reads on until the line ends or holds more than a line can: its limit, and a "\r"
    // that may stand before its "\n".
    while (end == std::string::npos && m_buffer.size() - m_start <= m_maxLine + 1) {
        const std::size_t searched = m_buffer.size() - m_start;
        if (!fill()) {
            break;
        }
        end = m_buffer.find('\n', searched);
    }
    if (m_status != Status::Line) {
        return m_status;
    }
    const std::size_t lineEnd = end == std::string::npos ? m_buffer.size() : end;
    std::string_view line = std::string_view(m_buffer).substr(m_start, lineEnd - m_start);
    if (end == std::string::npos && line.empty()) {
        return stop(Status::End);
    }
    ++m_number;
    m_start = end == std::string::npos ? lineEnd : end + 1;
    if (line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    if (line.size() > m_maxLine) {
        stop(Status::TooLong);
        m_line = line.substr(0, m_maxLine);
        return m_status;
    }
    m_line = line;
    return Status::Line;
}

} // namespace carrefour
