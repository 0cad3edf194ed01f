// A lamp board for the fuzzer: keeps the colour of every lamp and counts the calls
// of the current step, and stops the run at the first call that breaks the board's
// contract (a wrong colour, an unknown lamp, a lamp written twice in one step).
#pragma once

#include "LampBoard.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace carrefour::fuzz {

// Reports a broken invariant and ends the run, so that libFuzzer keeps the input.
[[noreturn]] inline void fail(std::string_view what) {
    std::fprintf(stderr, "invariant broken: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

inline void require(bool holds, std::string_view what) {
    if (!holds) {
        fail(what);
    }
}

class CheckingBoard final : public LampBoard {
public:
    // [array][head]
    using Lamps = std::array<std::array<Colour, 6>, 3>;

    CheckingBoard() {
        for (const LampArray array : LampArrays) {
            m_lamps[index(array)].fill(litColour(array));
        }
    }

    void SetBackColor(LampArray array, std::int16_t identifier, Colour colour) override {
        const std::size_t a = index(array);
        require(a < m_lamps.size(), "SetBackColor: no such colour array");
        const std::optional<std::size_t> h = headIndex(identifier);
        require(h.has_value(), "SetBackColor: no such lamp identifier");
        require(colour == litColour(array) || colour == Colour::Dark,
                "SetBackColor: a colour other than the array's own or dark");
        require(!m_written[a][*h], "SetBackColor: a lamp written twice in one step");
        m_written[a][*h] = true;
        m_lamps[a][*h] = colour;
        ++m_writes;
    }

    void SetArrowsVisible(bool visible) override {
        m_arrows = visible;
        ++m_arrowCalls;
    }

    // Starts a command or a tick: within it no lamp may be written twice.
    void beginStep() {
        m_written = {};
        m_writes = 0;
        m_arrowCalls = 0;
    }

    int writes() const { return m_writes; }
    int arrowCalls() const { return m_arrowCalls; }
    const Lamps& lamps() const { return m_lamps; }
    bool arrows() const { return m_arrows; }

    static constexpr std::size_t index(LampArray array) { return static_cast<std::size_t>(array); }

private:
    static std::optional<std::size_t> headIndex(std::int16_t identifier) {
        for (std::size_t h = 0; h < LampIdentifiers.size(); ++h) {
            if (LampIdentifiers[h] == identifier) {
                return h;
            }
        }
        return std::nullopt;
    }

    Lamps m_lamps{};
    std::array<std::array<bool, 6>, 3> m_written{};
    int m_writes = 0;
    int m_arrowCalls = 0;
    bool m_arrows = false;
};

} // namespace carrefour::fuzz
