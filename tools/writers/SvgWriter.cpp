// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// SVG output: element nesting, escaping and number formatting.
#include "SvgWriter.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace carrefour {

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD"; // U+FFFD

// XML 1.0 characters: tab, line feed, carriage return and U+0020 onwards, less the
// surrogates and U+FFFE, U+FFFF.
constexpr bool isXmlCharacter(std::uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// The length of the UTF-8 sequence that starts `text` and its code point, or
// length 0 when it is not a valid shortest-form sequence.
struct Decoded {
    std::size_t length = 0;
    std::uint32_t code = 0;
};

Decoded decode(std::string_view text) {
    const auto byte = [&](std::size_t i) {
        return static_cast<std::uint8_t>(text[i]);
    };
    const std::uint8_t lead = byte(0);
    std::size_t length = 0;
    std::uint32_t code = 0;
    std::uint32_t minimum = 0;
    if (lead < 0x80) {
        return {1, lead};
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1Fu;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0Fu;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07u;
        minimum = 0x10000;
    } else {
        return {};
    }
    if (text.size() < length) {
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return {};
        }
        code = (code << 6) | (byte(i) & 0x3Fu);
    }
    if (code < minimum) {
        return {};
    }
    return {length, code};
}

std::string escapeAll(std::string_view text, bool attribute) {
    std::string escaped;
    escaped.reserve(text.size());
    while (!text.empty()) {
        const Decoded d = decode(text);
        if (d.length == 0 || !isXmlCharacter(d.code)) {
            escaped += Replacement;
            text.remove_prefix(d.length == 0 ? 1 : d.length);
            continue;
        }
        switch (d.code) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += attribute ? "&quot;" : "\"";
            break;
        case '\t':
        case '\n':
        case '\r':
            // Kept as references: a parser would fold them to spaces in attributes.
            escaped += d.code == '\t' ? "&#9;" : d.code == '\n' ? "&#10;" : "&#13;";
            break;
        default:
            escaped += text.substr(0, d.length);
        }
        text.remove_prefix(d.length);
    }
    return escaped;
}

} // namespace

SvgWriter::SvgWriter(std::ostream& out, double width, double height, double unitsPerMillimetre)
    : m_out(out) {
    m_out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    open("svg", {{"xmlns", "http://www.w3.org/2000/svg"},
                 {"width", number(width / unitsPerMillimetre) + "mm"},
                 {"height", number(height / unitsPerMillimetre) + "mm"},
                 {"viewBox", "0 0 " + number(width) + " " + number(height)}});
}

SvgWriter::~SvgWriter() {
    while (!m_open.empty()) {
        close();
    }
}

void SvgWriter::start(std::string_view name, std::initializer_list<Attribute> attributes) {
    m_out << std::string(m_open.size() * 2, ' ') << '<' << name;
    for (const Attribute& a : attributes) {
        m_out << ' ' << a.name << "=\"" << escapeAll(a.value, true) << '"';
    }
}

void SvgWriter::open(std::string_view name, std::initializer_list<Attribute> attributes) {
    start(name, attributes);
    m_out << ">\n";
    m_open.emplace_back(name);
}

void SvgWriter::close() {
    const std::string name = std::move(m_open.back());
    m_open.pop_back();
    m_out << std::string(m_open.size() * 2, ' ') << "</" << name << ">\n";
}

void SvgWriter::empty(std::string_view name, std::initializer_list<Attribute> attributes) {
    start(name, attributes);
    m_out << "/>\n";
}

void SvgWriter::text(std::string_view name, std::initializer_list<Attribute> attributes,
                     std::string_view content) {
    start(name, attributes);
    m_out << '>' << escapeAll(content, false) << "</" << name << ">\n";
}

std::string SvgWriter::number(double value) {
    const double rounded = std::round(value * 100.0) / 100.0;
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                      rounded == 0.0 ? 0.0 : rounded, std::chars_format::fixed, 2);
    std::string text(buffer.data(), result.ptr);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') {
        text.pop_back();
    }
    return text;
}

} // namespace carrefour
