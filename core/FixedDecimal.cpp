// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Exact reading of a decimal: the digits as a big whole number over a power of ten, divided
// once to 54 to 56 bits, the rest kept as a sticky bit, then rounded once to the double.
// Exact writing: a double is m * 2^e, that is m * 2^e or m * 5^-e / 10^-e, a whole number
// written out in decimal, then rounded once at the asked decimal.
#include "FixedDecimal.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace carrefour {

namespace {

// A whole number in base 2^32, least significant word first, no leading zero words.
using Words = std::vector<std::uint32_t>;

// Past this many significant digits only whether any later digit is non-zero can change the
// rounding: a double's exact halfway points have at most 767.
constexpr std::size_t KeptDigits = 780;
// Decimal exponents of the leading digit beyond which the value surely overflows or rounds to
// zero (the largest double is below 1.8e308, half the smallest subnormal above 2.4e-324).
constexpr int LargestLead = 308;
constexpr int SmallestLead = -325;
constexpr int SmallestExponent = -1074; // of a subnormal's last bit

constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

void trim(Words& n) {
    while (!n.empty() && n.back() == 0) {
        n.pop_back();
    }
}

void multiplyAdd(Words& n, std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::uint32_t& word : n) {
        const std::uint64_t product = std::uint64_t{word} * factor + carry;
        word = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0) {
        n.push_back(static_cast<std::uint32_t>(carry));
    }
}

void multiplyByPowerOfTen(Words& n, int exponent) {
    for (; exponent >= 9; exponent -= 9) {
        multiplyAdd(n, 1'000'000'000U, 0);
    }
    for (; exponent > 0; --exponent) {
        multiplyAdd(n, 10, 0);
    }
}

std::size_t bitLength(const Words& n) {
    return n.empty() ? 0 : 32 * (n.size() - 1) + static_cast<std::size_t>(std::bit_width(n.back()));
}

void shiftLeft(Words& n, std::size_t bits) {
    if (n.empty() || bits == 0) {
        return;
    }
    n.insert(n.begin(), bits / 32, 0);
    const unsigned shift = bits % 32;
    if (shift != 0) {
        std::uint32_t carry = 0;
        for (std::size_t i = bits / 32; i < n.size(); ++i) {
            const std::uint32_t word = n[i];
            n[i] = (word << shift) | carry;
            carry = word >> (32 - shift);
        }
        if (carry != 0) {
            n.push_back(carry);
        }
    }
}

// -1, 0 or 1 as a is less than, equal to or greater than b.
int compare(const Words& a, const Words& b) {
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    for (std::size_t i = a.size(); i-- > 0;) {
        if (a[i] != b[i]) {
            return a[i] < b[i] ? -1 : 1;
        }
    }
    return 0;
}

// a -= b, where b is at most a.
void subtract(Words& a, const Words& b) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::int64_t difference = std::int64_t{a[i]} - borrow - (i < b.size() ? b[i] : 0);
        borrow = difference < 0 ? 1 : 0;
        a[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
    }
    trim(a);
}

// The quotient of num by den, which is below 2^64; num is left holding the remainder.
std::uint64_t divide(Words& num, const Words& den) {
    std::uint64_t quotient = 0;
    for (int bit = 63; bit >= 0; --bit) {
        Words shifted = den;
        shiftLeft(shifted, static_cast<std::size_t>(bit));
        if (compare(num, shifted) >= 0) {
            subtract(num, shifted);
            quotient |= std::uint64_t{1} << bit;
        }
    }
    return quotient;
}

// The decimal digits of n, most significant first; "0" for zero.
std::string decimalDigits(Words n) {
    std::string digits;
    while (!n.empty()) {
        std::uint64_t remainder = 0;
        for (std::size_t i = n.size(); i-- > 0;) {
            const std::uint64_t current = (remainder << 32) | n[i];
            n[i] = static_cast<std::uint32_t>(current / 1'000'000'000U);
            remainder = current % 1'000'000'000U;
        }
        trim(n);
        for (int k = 0; k < 9 && (!n.empty() || remainder != 0); ++k) {
            digits.push_back(static_cast<char>('0' + remainder % 10));
            remainder /= 10;
        }
    }
    std::reverse(digits.begin(), digits.end());
    return digits.empty() ? "0" : digits;
}

} // namespace

std::from_chars_result readFixedDecimal(const char* first, const char* last, double& value) {
    // The significant digits, without leading zeros, and the power of ten they are scaled by.
    std::vector<char> digits;
    int exponent = 0;
    bool dropped = false; // a non-zero digit past KeptDigits
    std::size_t seen = 0;
    const char* p = first;
    const auto take = [&](char digit, bool fraction) {
        ++seen;
        if (digits.empty() && digit == '0') {
            exponent -= fraction ? 1 : 0;
        } else if (digits.size() < KeptDigits) {
            digits.push_back(digit);
            exponent -= fraction ? 1 : 0;
        } else {
            dropped = dropped || digit != '0';
            exponent += fraction ? 0 : 1;
        }
    };
    for (; p != last && isDigit(*p); ++p) {
        take(*p, false);
    }
    if (p != last && *p == '.') {
        ++p;
        for (; p != last && isDigit(*p); ++p) {
            take(*p, true);
        }
    }
    if (seen == 0) {
        return {first, std::errc::invalid_argument};
    }
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    if (digits.empty()) {
        value = 0.0;
        return {p, std::errc{}};
    }
    if (dropped) {
        // Any digit below all the kept ones stands for the dropped tail: it only breaks ties.
        digits.push_back('1');
        --exponent;
    }
    const int lead = static_cast<int>(digits.size()) - 1 + exponent;
    if (lead > LargestLead + 1 || lead < SmallestLead) {
        return {p, std::errc::result_out_of_range};
    }

    Words num;
    for (const char digit : digits) {
        multiplyAdd(num, 10, static_cast<std::uint32_t>(digit - '0'));
    }
    Words den{1};
    multiplyByPowerOfTen(exponent >= 0 ? num : den, std::abs(exponent));
    // value = num / den = quotient * 2^-shift, the quotient of 54 to 56 bits.
    const int shift = 55 + static_cast<int>(bitLength(den)) - static_cast<int>(bitLength(num));
    shiftLeft(shift >= 0 ? num : den, static_cast<std::size_t>(std::abs(shift)));
    const std::uint64_t quotient = divide(num, den);
    const bool sticky = !num.empty();

    int drop = static_cast<int>(std::bit_width(quotient)) - 53;
    drop = std::max(drop, SmallestExponent + shift);
    const std::uint64_t mantissa = drop >= 64 ? 0 : quotient >> drop;
    const std::uint64_t below = drop >= 64 ? quotient : quotient & ((std::uint64_t{1} << drop) - 1);
    const std::uint64_t half = drop > 64 ? UINT64_MAX : std::uint64_t{1} << (drop - 1);
    const bool up =
        below > half || (below == half && drop <= 64 && (sticky || (mantissa & 1) != 0));
    const double result = std::ldexp(static_cast<double>(mantissa + (up ? 1 : 0)), drop - shift);
    if (std::isinf(result) || result == 0.0) {
        return {p, std::errc::result_out_of_range};
    }
    value = result;
    return {p, std::errc{}};
}

std::string writeFixedDecimal(double value, int decimals) {
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);
    // |value| = mantissa * 2^(exponent - 53), the mantissa whole and below 2^53.
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    exponent -= 53;
    while (mantissa != 0 && mantissa % 2 == 0) {
        mantissa /= 2;
        ++exponent;
    }
    Words n{static_cast<std::uint32_t>(mantissa), static_cast<std::uint32_t>(mantissa >> 32)};
    trim(n);
    // The exact value's decimal digits, `scale` of them after the point.
    std::size_t scale = 0;
    if (exponent >= 0) {
        shiftLeft(n, static_cast<std::size_t>(exponent));
    } else {
        for (int k = exponent; k < 0; ++k) {
            multiplyAdd(n, 5, 0);
        }
        scale = static_cast<std::size_t>(-exponent);
    }
    std::string digits = decimalDigits(n);
    const auto kept = static_cast<std::size_t>(std::max(decimals, 0));
    if (scale <= kept) {
        digits.append(kept - scale, '0');
    } else {
        // Round the dropped digits away: up past a half, to the even neighbour at one.
        const std::size_t dropped = scale - kept;
        if (digits.size() < dropped + 1) {
            digits.insert(0, dropped + 1 - digits.size(), '0');
        }
        const std::size_t cut = digits.size() - dropped;
        const char first = digits[cut];
        const bool rest = digits.find_first_not_of('0', cut + 1) != std::string::npos;
        const bool odd = (digits[cut - 1] - '0') % 2 == 1;
        digits.resize(cut);
        if (first > '5' || (first == '5' && (rest || odd))) {
            std::size_t i = digits.size();
            while (i > 0 && digits[i - 1] == '9') {
                digits[--i] = '0';
            }
            if (i == 0) {
                digits.insert(digits.begin(), '1');
            } else {
                ++digits[i - 1];
            }
        }
    }
    if (digits.size() < kept + 1) {
        digits.insert(0, kept + 1 - digits.size(), '0');
    }
    std::string whole = digits.substr(0, digits.size() - kept);
    const std::size_t lead = std::min(whole.find_first_not_of('0'), whole.size() - 1);
    std::string text = std::signbit(value) ? "-" : "";
    text += whole.substr(lead);
    if (kept > 0) {
        text += '.';
        text += digits.substr(digits.size() - kept);
    }
    return text;
}

} // namespace carrefour
