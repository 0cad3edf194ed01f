// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Reading a whole number that a user types as an option's value or a file's value.
#pragma once

#include <optional>
#include <string_view>

namespace carrefour {

// The number `text` writes in ASCII digits alone, when it lies in `min` to `max`
// (0 <= min <= max); nothing for an empty text, any other character (a sign, a blank,
// a decimal point) or a number out of the range, however many digits it has. Leading
// zeros do not count against a length: "000000600" reads 600, as "600" does.
std::optional<int> readWholeNumber(std::string_view text, int min, int max);

} // namespace carrefour
