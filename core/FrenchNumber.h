// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Numbers as a French text writes them: digits grouped by three with a narrow
// no-break space (U+202F), a decimal comma, the minus sign (U+2212) for negatives,
// and a no-break space (U+00A0) between a number of seconds and its unit.
#pragma once

#include <string>

namespace carrefour {

// `value` with at most `maxDecimals` decimals (0 to 9; outside, clamped), rounded
// to the nearest, trailing zeros and a bare comma dropped: 32767 → "32 767",
// -5 → "−5", 2.125 → "2,125", 1e6 → "1 000 000". Infinities are "∞" and "−∞",
// a NaN is "NaN"; -0 and a negative value that rounds to 0 are "0".
std::string formatNumber(double value, int maxDecimals = 3);

// formatNumber(seconds, maxDecimals) followed by a no-break space and "s".
std::string formatSeconds(double seconds, int maxDecimals = 3);

} // namespace carrefour
