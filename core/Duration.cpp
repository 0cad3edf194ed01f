// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The text-to-number rule and half-to-even rounding of the timing plan.
#include "Duration.h"

#include "FixedDecimal.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace carrefour {

namespace {

constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The standard library's reading where it has one for floating point, the project's own where
// it has not (the WebAssembly toolchain's); both give the nearest double.
template <typename Number>
std::from_chars_result readFixed(const char* first, const char* last, Number& value) {
    if constexpr (requires { std::from_chars(first, last, value, std::chars_format::fixed); }) {
        return std::from_chars(first, last, value, std::chars_format::fixed);
    } else {
        return readFixedDecimal(first, last, value);
    }
}

} // namespace

double readDuration(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t begin = i;
    bool nonZeroWhole = false;
    while (i < text.size() && isDigit(text[i])) {
        nonZeroWhole = nonZeroWhole || text[i] != '0';
        ++i;
    }
    std::size_t digits = i - begin;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) {
        return 0.0;
    }

    double value = 0.0;
    const auto result = readFixed(text.data() + begin, text.data() + i, value);
    if (result.ec == std::errc::result_out_of_range) {
        value = nonZeroWhole ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (result.ec != std::errc{}) {
        return 0.0;
    }
    return negative ? -value : value;
}

std::optional<std::int16_t> toEntry(double value) {
    // Also false for NaN.
    if (!(value > -32769.0 && value < 32768.0)) {
        return std::nullopt;
    }
    const double whole = std::floor(value);
    const double fraction = value - whole;
    double rounded = whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) {
        rounded = whole + 1.0;
    }
    if (rounded < -32768.0 || rounded > 32767.0) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(rounded);
}

} // namespace carrefour
