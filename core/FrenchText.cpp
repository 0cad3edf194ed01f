// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// French typography, shared by every text the project writes.
#include "FrenchText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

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
    // %f never uses an exponent; a double's integer part has at most 309 digits.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::fabs(value));
    std::string_view text(buffer);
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

std::string formatSeconds(double seconds) {
    return formatNumber(seconds) + std::string(NoBreakSpace) + "s";
}

} // namespace carrefour
