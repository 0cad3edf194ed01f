// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// A text from the input as a message quotes it: short, and with every byte that a
// terminal would act on or cannot show written out.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace carrefour {

// The characters of `text` a message quotes at most.
inline constexpr std::size_t ExcerptLength = 80;

// The first ExcerptLength characters of `text`, followed by "…" when it holds more.
// A character is a valid UTF-8 sequence or a byte that is not part of one. Control
// characters (U+0000 to U+001F, U+007F to U+009F) and bytes of invalid UTF-8 are
// written "\xHH" per byte, HH its value in two capital hexadecimal digits ("\x1B" for
// escape, "\xC2\x85" for U+0085, "\xFF"), and a backslash "\\", so that an excerpt
// reads back unambiguously.
std::string excerpt(std::string_view text);

} // namespace carrefour
