// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The tone: an oscillator through a gain node that fades it out, so that it ends without a click.
#include "WebTone.h"

namespace carrefour {

void WebTone::play() {
    using emscripten::val;
    if (m_context.isUndefined()) {
        val constructor = val::global("AudioContext");
        if (constructor.isUndefined()) {
            return;
        }
        m_context = constructor.new_();
    }
    // A context made before the page had a gesture starts suspended; this play is one.
    if (m_context["state"].as<std::string>() == "suspended") {
        m_context.call<val>("resume");
    }
    const double now = m_context["currentTime"].as<double>();
    val oscillator = m_context.call<val>("createOscillator");
    val gain = m_context.call<val>("createGain");
    oscillator.set("type", val("square"));
    oscillator["frequency"].set("value", val(ToneHertz));
    gain["gain"].call<val>("setValueAtTime", val(Volume), val(now));
    gain["gain"].call<val>("exponentialRampToValueAtTime", val(0.001), val(now + ToneSeconds));
    oscillator.call<val>("connect", gain);
    gain.call<val>("connect", m_context["destination"]);
    oscillator.call<void>("start", val(now));
    oscillator.call<void>("stop", val(now + ToneSeconds));
}

} // namespace carrefour
