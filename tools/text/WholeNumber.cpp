// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The digits-only reading of the tools' whole numbers.
#include "WholeNumber.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace carrefour {

std::optional<int> readWholeNumber(std::string_view text, int min, int max) {
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    // Past int's range from_chars says so, and the number is out of range too.
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

} // namespace carrefour
