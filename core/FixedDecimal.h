// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Reading a fixed-point decimal number as the nearest double, and writing a double with a
// given number of decimals, as std::from_chars and std::to_chars do with
// std::chars_format::fixed: for the standard libraries that have neither for floating point
// (the WebAssembly toolchain's).
#pragma once

#include <charconv>
#include <string>

namespace carrefour {

// Reads the number at the start of [first, last): ASCII digits with an optional "." and more
// digits, at least one digit in all ("25", "2.5", ".5", "5."), no sign, no exponent; reading
// stops at the first other character, whose place the result's `ptr` gives.
// - The value is the double nearest to the exact decimal, halves to the even neighbour, whatever
//   the number of digits; subnormal values are kept.
// - No digit: `ec` is std::errc::invalid_argument, `ptr` is `first`, `value` is unchanged.
// - Beyond the largest double, or a non-zero number that rounds to zero: `ec` is
//   std::errc::result_out_of_range, `ptr` is past the number, `value` is unchanged.
std::from_chars_result readFixedDecimal(const char* first, const char* last, double& value);

// The exact value of `value`, a finite double of any sign, rounded to `decimals` (0 or more)
// decimals, halves to the even neighbour: the whole part's digits without leading zeros ("0"
// when below one), then "." and exactly `decimals` digits when `decimals` is above 0; a "-"
// before it when `value` is negative, -0.0 included. The same text as std::to_chars(first,
// last, value, std::chars_format::fixed, decimals).
std::string writeFixedDecimal(double value, int decimals);

} // namespace carrefour
