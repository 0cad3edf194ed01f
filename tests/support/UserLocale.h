// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The C library's locale taken from the environment for a scope, as a window program
// gets it from the toolkit at start; tests/support/with_french_locale.sh runs a test
// where that is fr_FR.UTF-8, with its decimal comma.
#pragma once

#include <clocale>
#include <string>

namespace carrefour::test {

class UserLocale {
public:
    // Sets every category from LANG and LC_*; where they name a locale the machine
    // lacks, the C locale stays (decimalPoint() tells which).
    UserLocale() { std::setlocale(LC_ALL, ""); }
    ~UserLocale() { std::setlocale(LC_ALL, "C"); }
    UserLocale(const UserLocale&) = delete;
    UserLocale& operator=(const UserLocale&) = delete;

    // What printf writes between the units and the decimals now: "," under French.
    static std::string decimalPoint() { return std::localeconv()->decimal_point; }
};

} // namespace carrefour::test
