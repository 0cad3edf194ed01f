// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// French typography for every text the project writes: numbers with digits grouped
// by three with a narrow no-break space (U+202F), a decimal comma and the minus sign
// (U+2212) for negatives; a no-break space (U+00A0) between a number of seconds and
// its unit, before « : », « ; », « ! », « ? » and inside guillemets.
#pragma once

#include <cstddef>
#include <limits>
#include <span>
#include <string>
#include <string_view>

namespace carrefour {

inline constexpr std::string_view NoBreakSpace = "\u00A0";

// `text` between guillemets, « text », with no-break spaces inside them.
std::string guillemets(std::string_view text);

// `value` with at most `maxDecimals` decimals (0 to 9; outside, clamped), rounded
// to the nearest, trailing zeros and a bare comma dropped: 32767 → "32 767",
// -5 → "−5", 2.125 → "2,125", 1e6 → "1 000 000". Infinities are "∞" and "−∞",
// a NaN is "NaN"; -0 and a negative value that rounds to 0 are "0". The same text
// under any C or C++ locale.
std::string formatNumber(double value, int maxDecimals = 3);

// formatNumber(seconds, maxDecimals) followed by a no-break space and "s".
std::string formatSeconds(double seconds, int maxDecimals = 3);

// Whole numbers in increasing order as runs of consecutive ones, each "first à last"
// or a lone number, separated by ", " and the last two by `lastSeparator`: "3 à 9, 12,
// 15 à 20", or with " et " "1 à 20, 74 et 90 à 93". Beyond `maxRuns` runs the list is
// cut and ends ", …" (with no `lastSeparator`). Empty for no number.
std::string formatRuns(std::span<const std::size_t> numbers, std::string_view lastSeparator = ", ",
                       std::size_t maxRuns = std::numeric_limits<std::size_t>::max());

} // namespace carrefour
