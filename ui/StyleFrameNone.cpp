// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// A cross-build's frame: none, as the build cannot run the tool that compiles it.
#include "StyleFrame.h"

namespace carrefour {

const CompiledStyleFrame* compiledStyleFrame() {
    return nullptr;
}

} // namespace carrefour
