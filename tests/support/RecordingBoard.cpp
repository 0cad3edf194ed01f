// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The recording board's notation and bookkeeping.
#include "RecordingBoard.h"

namespace carrefour::test {

namespace {

// Indexed by LampArray.
constexpr std::array<char, LampArrays.size()> Letters = {'R', 'J', 'V'};

} // namespace

RecordingBoard::RecordingBoard() {
    for (auto& head : m_lit) {
        head.fill(true);
    }
}

void RecordingBoard::SetBackColor(LampArray array, std::int16_t identifier, Colour colour) {
    const auto a = static_cast<std::size_t>(array);
    m_calls.push_back(Letters.at(a) + std::to_string(identifier) +
                      (colour == Colour::Dark ? "-" : "+"));
    if (colour != Colour::Dark && colour != litColour(array)) {
        m_wrongColours.push_back(m_calls.back());
    }
    if (!m_written.insert({a, identifier}).second) {
        m_writtenTwice.push_back(m_calls.back());
    }
    m_lit.at(static_cast<std::size_t>(headOf(identifier))).at(a) = colour != Colour::Dark;
}

void RecordingBoard::SetArrowsVisible(bool visible) {
    m_calls.push_back(visible ? "A+" : "A-");
    m_arrows = visible;
}

std::string RecordingBoard::take() {
    std::string text;
    for (const std::string& call : m_calls) {
        text += (text.empty() ? "" : " ") + call;
    }
    m_calls.clear();
    m_written.clear();
    return text;
}

std::string RecordingBoard::head(std::size_t head) const {
    std::string text(Letters.begin(), Letters.end());
    for (std::size_t a = 0; a < Letters.size(); ++a) {
        if (!m_lit.at(head)[a]) {
            text[a] = '.';
        }
    }
    return text;
}

std::string RecordingBoard::heads() const {
    std::string text;
    for (std::size_t h = 0; h < HeadCount; ++h) {
        text += (h ? " " : "") + head(h);
    }
    return text;
}

} // namespace carrefour::test
