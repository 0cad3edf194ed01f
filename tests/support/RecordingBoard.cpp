// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The recording board's notation; its state and checks are its checking board's.
#include "RecordingBoard.h"

namespace carrefour::test {

RecordingBoard::RecordingBoard()
    : m_checking([this](std::string_view what) {
        m_violations.push_back(m_calls.back() + ": " + std::string(what));
    }) {
}

void RecordingBoard::SetBackColor(LampArray array, std::int16_t identifier, Colour colour) {
    m_calls.push_back(LampLetters.at(static_cast<std::size_t>(array)) + std::to_string(identifier) +
                      (colour == Colour::Dark ? "-" : "+"));
    m_checking.SetBackColor(array, identifier, colour);
}

void RecordingBoard::SetArrowsVisible(bool visible) {
    m_calls.push_back(visible ? "A+" : "A-");
    m_checking.SetArrowsVisible(visible);
}

std::string RecordingBoard::take() {
    std::string text;
    for (const std::string& call : m_calls) {
        text += (text.empty() ? "" : " ") + call;
    }
    m_calls.clear();
    m_checking.beginStep();
    return text;
}

HeadLamps RecordingBoard::lamps(std::size_t head) const {
    return m_checking.headLamps(head);
}

std::string RecordingBoard::heads() const {
    std::string text;
    for (std::size_t h = 0; h < HeadCount; ++h) {
        text += (h ? " " : "") + head(h);
    }
    return text;
}

} // namespace carrefour::test
