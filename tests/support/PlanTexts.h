// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The four duration texts of a plan written as the trace tool takes it, "T0|T1|T2|T3",
// for tests that hand plans to the controller.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace carrefour::test {

// Splits `plan` on "|" into the texts of Valeur(0) to Valeur(3), each possibly
// empty; std::out_of_range when it holds more than three "|".
inline std::array<std::string, 4> planTexts(std::string_view plan) {
    std::array<std::string, 4> texts;
    std::size_t field = 0;
    for (const char c : plan) {
        if (c == '|') {
            ++field;
        } else {
            texts.at(field) += c;
        }
    }
    return texts;
}

} // namespace carrefour::test
