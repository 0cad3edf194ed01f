// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The one way a text becomes a JSON string, for every JSON the tools write.
#pragma once

#include <string>
#include <string_view>

namespace carrefour {

// `text` as a JSON string, quotes included, that every JSON reader takes and that no
// reader of JSON Lines splits: `"` and `\` escaped with `\`; the control characters
// U+0000 to U+001F, U+007F to U+009F (NEL among them) and the separators U+2028 and
// U+2029 written `\u` and four lowercase hexadecimal digits; every other character as
// its UTF-8 bytes. A byte that does not belong to a well-formed UTF-8 sequence (a
// stray continuation byte, a truncated or overlong sequence, a surrogate, a code
// point past U+10FFFF) is not copied: each maximal ill-formed part becomes one
// `\ufffd`, the replacement character, as the Unicode standard recommends.
std::string jsonString(std::string_view text);

} // namespace carrefour
