// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// French typography, shared by every text the project writes.
#include "FrenchText.h"

#include "FixedDecimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <vector>

namespace carrefour {

namespace {

constexpr std::string_view NarrowNoBreakSpace = "\u202F";
constexpr std::string_view MinusSign = "\u2212";

std::string grouped(std::string_view digits) {
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += NarrowNoBreakSpace;
        }
        out += digits[i];
    }
    return out;
}

// The standard library's writing where it has one for floating point, the project's own where
// it has not (the WebAssembly toolchain's); both give the same digits. Not printf: under a
// decimal-comma locale it writes a comma.
template <typename Number> std::string fixedText(Number value, int decimals) {
    if constexpr (requires(char* p) { std::to_chars(p, p, value, std::chars_format::fixed, 1); }) {
        // The fixed form has no exponent, and a double's whole part at most 309 digits.
        std::array<char, 400> buffer{};
        const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                           std::chars_format::fixed, decimals);
        return {buffer.data(), written.ptr};
    } else {
        return writeFixedDecimal(value, decimals);
    }
}

} // namespace

std::string guillemets(std::string_view text) {
    return std::string("«").append(NoBreakSpace).append(text).append(NoBreakSpace).append("»");
}

std::string formatNumber(double value, int maxDecimals) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? std::string(MinusSign) + "∞" : "∞";
    }
    const int decimals = std::clamp(maxDecimals, 0, 9);
    const std::string written = fixedText(std::fabs(value), decimals);
    const std::string_view text = written;
    std::string_view whole = text.substr(0, text.find('.'));
    std::string_view fraction =
        whole.size() < text.size() ? text.substr(whole.size() + 1) : std::string_view{};
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.remove_suffix(1);
    }

    std::string out;
    if (std::signbit(value) && (whole != "0" || !fraction.empty())) {
        out += MinusSign;
    }
    out += grouped(whole);
    if (!fraction.empty()) {
        out += ',';
        out += fraction;
    }
    return out;
}

std::string formatSeconds(double seconds, int maxDecimals) {
    return formatNumber(seconds, maxDecimals) + std::string(NoBreakSpace) + "s";
}

std::string formatRuns(std::span<const std::size_t> numbers, std::string_view lastSeparator,
                       std::size_t maxRuns) {
    std::vector<std::string> runs;
    for (std::size_t i = 0; i < numbers.size();) {
        std::size_t j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) {
            ++j;
        }
        runs.push_back(formatNumber(static_cast<double>(numbers[i])) +
                       (j > i ? " à " + formatNumber(static_cast<double>(numbers[j])) : ""));
        i = j + 1;
    }
    const bool cut = runs.size() > maxRuns;
    runs.resize(std::min(runs.size(), maxRuns));
    std::string text;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        text += i == 0 ? "" : (i + 1 == runs.size() && !cut) ? lastSeparator : ", ";
        text += runs[i];
    }
    return cut ? text + ", …" : text;
}

} // namespace carrefour
