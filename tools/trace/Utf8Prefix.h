// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Where a run of UTF-8 bytes may be cut without splitting a character, for writers that hand
// text on in pieces.
#pragma once

#include <cstddef>
#include <string_view>

namespace carrefour {

// The length of the longest prefix of `bytes` that does not end inside a character: the whole
// of it, less a last character whose lead byte announces more bytes than follow (at most 3
// bytes are held back). Bytes that are not UTF-8 are not held back: they are passed on to be
// shown as the decoder shows them.
constexpr std::size_t completeUtf8Prefix(std::string_view bytes) {
    const std::size_t size = bytes.size();
    for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(bytes[size - back]);
        if ((byte & 0xC0U) == 0x80U) {
            continue; // a continuation byte: look further back for its lead byte
        }
        std::size_t length = 1;
        if ((byte & 0xE0U) == 0xC0U) {
            length = 2;
        } else if ((byte & 0xF0U) == 0xE0U) {
            length = 3;
        } else if ((byte & 0xF8U) == 0xF0U) {
            length = 4;
        }
        return length > back ? size - back : size;
    }
    return size;
}

} // namespace carrefour
