// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// In a web browser the program's runtime outlives its event loop: the page is told when the
// window stops, and takes it away.
#include "Form1.h"
#include "PageHost.h"

#include <emscripten/val.h>
#include <string>

namespace carrefour {

void connectHost(Form1& window) {
    QObject::connect(&window, &Form1::stopped, [] {
        using emscripten::val;
        val page = val::global("window");
        page.call<bool>("dispatchEvent",
                        val::global("CustomEvent").new_(std::string("carrefour-arret")));
    });
}

} // namespace carrefour
