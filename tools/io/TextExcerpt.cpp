// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Quoting input safely in a message.
#include "TextExcerpt.h"

#include <cstdint>

namespace carrefour {

namespace {

// The length of the valid UTF-8 sequence at the start of `text`, or 0 (RFC 3629:
// no overlong form, no surrogate, nothing past U+10FFFF).
std::size_t sequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) {
        return static_cast<std::uint8_t>(text[i]);
    };
    const std::uint8_t lead = byte(0);
    std::size_t length = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

void appendEscaped(std::string& out, std::string_view bytes) {
    constexpr std::string_view Digits = "0123456789ABCDEF";
    for (const char c : bytes) {
        const auto value = static_cast<std::uint8_t>(c);
        out += "\\x";
        out += Digits[value >> 4];
        out += Digits[value & 0xF];
    }
}

} // namespace

std::string excerpt(std::string_view text) {
    std::string out;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++characters) {
        if (characters == ExcerptLength) {
            return out + "…";
        }
        const std::size_t length = sequenceLength(text.substr(at));
        const std::string_view character = text.substr(at, length == 0 ? 1 : length);
        const auto lead = static_cast<std::uint8_t>(character[0]);
        // C1 controls are U+0080 to U+009F, written 0xC2 0x80 to 0xC2 0x9F.
        const bool control =
            lead < 0x20 || lead == 0x7F ||
            (length == 2 && lead == 0xC2 && static_cast<std::uint8_t>(character[1]) <= 0x9F);
        if (length == 0 || control) {
            appendEscaped(out, character);
        } else if (character == "\\") {
            out += "\\\\";
        } else {
            out += character;
        }
        at += character.size();
    }
    return out;
}

} // namespace carrefour
