// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The typography of the trace tool's French texts: a no-break space (U+00A0) before
// « : », « ; », « ! », « ? » and inside guillemets. Numbers go through
// FrenchNumber.h.
#pragma once

#include <string>
#include <string_view>

namespace carrefour {

inline constexpr std::string_view NoBreakSpace = "\u00A0";

// `text` between guillemets, « text », with no-break spaces inside them.
inline std::string guillemets(std::string_view text) {
    return std::string("«\u00A0").append(text).append("\u00A0»");
}

} // namespace carrefour
