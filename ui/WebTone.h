// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// A short tone through the browser's Web Audio API: the web page's bell, where the toolkit's
// WebAssembly platform has none.
#pragma once

#include <emscripten/val.h>

namespace carrefour {

class WebTone final {
public:
    // Nothing is opened yet: browsers let a page start sound only after a user gesture, so the
    // audio context is made on the first play, which a key press causes.
    WebTone() = default;

    // Starts one tone of ToneSeconds at ToneHertz, quiet, and returns at once; where the browser
    // offers no Web Audio, or refuses it, nothing is played and nothing printed.
    void play();

    static constexpr double ToneHertz = 880.0;
    static constexpr double ToneSeconds = 0.12;
    static constexpr double Volume = 0.2;

private:
    emscripten::val m_context = emscripten::val::undefined();
};

} // namespace carrefour
