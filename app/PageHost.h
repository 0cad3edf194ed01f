// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// What the program tells the place it runs in: on a desktop nothing (ending the event loop ends
// the program); in a web browser, the page, which the program cannot leave on its own.
#pragma once

namespace carrefour {

class Form1;

// Connects `window` to its host. In a web browser, « Arrêt » sends the page the DOM event
// "carrefour-arret" on `window`, after which the page removes the program's canvas.
void connectHost(Form1& window);

} // namespace carrefour
