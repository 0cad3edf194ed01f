// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// JSON string escaping, with the UTF-8 check that keeps the output well-formed.
#include "JsonText.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace carrefour {

namespace {

// The bytes that may follow a lead byte: the second byte's range depends on the lead
// (it rules out overlong forms, surrogates and code points past U+10FFFF), the
// further ones are 0x80 to 0xBF.
struct Lead {
    unsigned char first;
    unsigned char last;
    std::size_t length; // the whole sequence, in bytes
    unsigned char secondLow;
    unsigned char secondHigh;
};

constexpr std::array<Lead, 8> Leads = {{
    {0xC2, 0xDF, 2, 0x80, 0xBF},
    {0xE0, 0xE0, 3, 0xA0, 0xBF},
    {0xE1, 0xEC, 3, 0x80, 0xBF},
    {0xED, 0xED, 3, 0x80, 0x9F},
    {0xEE, 0xEF, 3, 0x80, 0xBF},
    {0xF0, 0xF0, 4, 0x90, 0xBF},
    {0xF1, 0xF3, 4, 0x80, 0xBF},
    {0xF4, 0xF4, 4, 0x80, 0x8F},
}};

constexpr std::string_view Replacement = "\\ufffd";

void appendEscape(std::string& out, std::uint32_t codePoint) {
    constexpr std::string_view Hex = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) {
        out += Hex[(codePoint >> static_cast<unsigned>(shift)) & 0xFu];
    }
}

// The length of the well-formed sequence at `at`, or 0 with `bad` set to the bytes
// of its maximal ill-formed part (at least 1).
std::size_t sequenceAt(std::string_view text, std::size_t at, std::size_t& bad) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const Lead* found = nullptr;
    for (const Lead& l : Leads) {
        found = lead >= l.first && lead <= l.last ? &l : found;
    }
    bad = 1;
    if (found == nullptr) {
        return 0;
    }
    for (std::size_t k = 1; k < found->length; ++k) {
        if (at + k >= text.size()) {
            bad = k;
            return 0;
        }
        const auto byte = static_cast<unsigned char>(text[at + k]);
        const unsigned char low = k == 1 ? found->secondLow : 0x80;
        const unsigned char high = k == 1 ? found->secondHigh : 0xBF;
        if (byte < low || byte > high) {
            bad = k;
            return 0;
        }
    }
    return found->length;
}

} // namespace

std::string jsonString(std::string_view text) {
    std::string out = "\"";
    out.reserve(text.size() + 2);
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            if (byte == '"' || byte == '\\') {
                out += '\\';
                out += static_cast<char>(byte);
            } else if (byte < 0x20 || byte == 0x7F) {
                appendEscape(out, byte);
            } else {
                out += static_cast<char>(byte);
            }
            ++i;
            continue;
        }
        std::size_t bad = 0;
        const std::size_t length = sequenceAt(text, i, bad);
        if (length == 0) {
            out += Replacement;
            i += bad;
            continue;
        }
        const std::string_view sequence = text.substr(i, length);
        // C1 controls are C2 80 to C2 9F; U+2028 and U+2029 are E2 80 A8 and E2 80 A9.
        const auto second = static_cast<unsigned char>(sequence[1]);
        if (length == 2 && byte == 0xC2 && second <= 0x9F) {
            appendEscape(out, second);
        } else if (length == 3 && byte == 0xE2 && second == 0x80 &&
                   (sequence[2] == '\xA8' || sequence[2] == '\xA9')) {
            appendEscape(out, sequence[2] == '\xA8' ? 0x2028u : 0x2029u);
        } else {
            out += sequence;
        }
        i += length;
    }
    out += '"';
    return out;
}

} // namespace carrefour
