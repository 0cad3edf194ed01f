// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The bell in a web browser: the toolkit's WebAssembly platform has none, so a Web Audio tone.
#include "Bell.h"
#include "WebTone.h"

#include <memory>

namespace carrefour {

Bell::Bell(QObject* parent)
    : QObject(parent) {
    auto tone = std::make_shared<WebTone>();
    m_ring = [tone] {
        tone->play();
    };
}

} // namespace carrefour
