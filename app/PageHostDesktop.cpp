// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// On a desktop the end of the event loop is the end of the program: nothing to tell.
#include "PageHost.h"

namespace carrefour {

void connectHost(Form1&) {
}

} // namespace carrefour
