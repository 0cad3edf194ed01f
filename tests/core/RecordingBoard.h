// A lamp board for tests: keeps every call in order, in a short notation, and the
// state the calls leave ("R20+" lights Rouge(20), "V0-" darkens Vert(0), "A+" shows
// the arrows), starting as the window does: all lamps lit, arrows hidden.
#pragma once

#include "LampBoard.h"

#include <array>
#include <set>
#include <string>
#include <vector>

namespace carrefour::test {

class RecordingBoard final : public LampBoard {
public:
    RecordingBoard() {
        for (auto& head : m_lit) {
            head.fill(true);
        }
    }

    void SetBackColor(LampArray array, std::int16_t identifier, Colour colour) override {
        static constexpr std::array<char, 3> Letters = {'R', 'J', 'V'};
        const auto a = static_cast<std::size_t>(array);
        m_calls.push_back(Letters.at(a) + std::to_string(identifier) +
                          (colour == Colour::Dark ? "-" : "+"));
        if (colour != Colour::Dark && colour != litColour(array)) {
            m_wrongColours.push_back(m_calls.back());
        }
        if (!m_written.insert({a, identifier}).second) {
            m_writtenTwice.push_back(m_calls.back());
        }
        m_lit.at(static_cast<std::size_t>(identifier / 10)).at(a) = colour != Colour::Dark;
    }

    void SetArrowsVisible(bool visible) override {
        m_calls.push_back(visible ? "A+" : "A-");
        m_arrows = visible;
    }

    // The calls since the last take, separated by spaces; starts a new step, within
    // which no lamp may be written twice.
    std::string take() {
        std::string text;
        for (const std::string& call : m_calls) {
            text += (text.empty() ? "" : " ") + call;
        }
        m_calls.clear();
        m_written.clear();
        return text;
    }

    // Feux(head) as red, yellow, green: "R", "J", "V" where lit, "." where dark.
    std::string head(int head) const {
        std::string text = "RJV";
        for (std::size_t a = 0; a < 3; ++a) {
            if (!m_lit.at(static_cast<std::size_t>(head))[a]) {
                text[a] = '.';
            }
        }
        return text;
    }

    // All six heads, separated by spaces.
    std::string heads() const {
        std::string text;
        for (int h = 0; h < 6; ++h) {
            text += (h ? " " : "") + head(h);
        }
        return text;
    }

    bool arrows() const { return m_arrows; }
    const std::vector<std::string>& wrongColours() const { return m_wrongColours; }
    const std::vector<std::string>& writtenTwice() const { return m_writtenTwice; }

private:
    std::vector<std::string> m_calls;
    std::set<std::pair<std::size_t, std::int16_t>> m_written;
    std::vector<std::string> m_wrongColours;
    std::vector<std::string> m_writtenTwice;
    std::array<std::array<bool, 3>, 6> m_lit{};
    bool m_arrows = false;
};

} // namespace carrefour::test
