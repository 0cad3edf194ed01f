// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Turning the design's UTF-8 texts into the toolkit's strings.
#pragma once

#include <QString>

#include <string_view>

namespace carrefour {

inline QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace carrefour
