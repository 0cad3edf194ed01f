// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Reading a duration text as a number and turning a number into a 16-bit entry
// of the switch table.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace carrefour {

// Reads the decimal number that `text` begins with, in seconds.
//
// - Blanks (spaces and tabs) before the number are skipped.
// - One sign, "+" or "-", may come first; a negative result is refused later by
//   the apply command, never read as something else.
// - The number is ASCII digits with an optional "." and more digits ("25", "007",
//   "2.5", ".5", "5."); reading stops at the first other character, so exponents
//   ("1e308" reads 1), radix prefixes ("0x10" reads 0), commas ("2,5" reads 2),
//   digits of other scripts and NUL are not part of a number.
// - A text that does not begin with a number, or is empty, reads 0.
// - A number beyond the double range reads as infinity (it never fits a table
//   entry); one too small to represent reads 0.
double readDuration(std::string_view text);

// Rounds `value` to the nearest whole number, halves to the even neighbour
// (2.5 → 2, 3.5 → 4), and returns it when it lies in -32768 to 32767; nothing
// when it does not fit or is not a number.
std::optional<std::int16_t> toEntry(double value);

} // namespace carrefour
