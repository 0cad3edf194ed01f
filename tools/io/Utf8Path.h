// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// A path from the UTF-8 text a user typed. Built from the text as UTF-8, so that on Windows,
// whose paths are UTF-16, « Données/Ω.txt » names that file and not the bytes read in the
// active code page; elsewhere the bytes are the path as they stand.
#pragma once

#include <filesystem>
#include <string_view>

namespace carrefour {

inline std::filesystem::path pathFromUtf8(std::string_view text) {
    std::u8string bytes(text.size(), u8'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        bytes[i] = static_cast<char8_t>(text[i]);
    }
    return {bytes};
}

} // namespace carrefour
