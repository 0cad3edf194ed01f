// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Names for parameterised GoogleTest cases: short, stable from run to run, and
// fit for `ctest -R`.
#pragma once

#include <string>

namespace carrefour::test {

// Names a case after the `name` member of its parameter; pass it as the name
// generator of INSTANTIATE_TEST_SUITE_P.
inline constexpr auto byName = [](const auto& info) {
    return std::string(info.param.name);
};

} // namespace carrefour::test
