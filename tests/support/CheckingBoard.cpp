// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The checking board's contract checks.
#include "CheckingBoard.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace carrefour::test {

void CheckingBoard::abortOnViolation(std::string_view what) {
    std::fprintf(stderr, "invariant broken: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

CheckingBoard::CheckingBoard(Violation onViolation)
    : m_onViolation(std::move(onViolation)) {
    for (const LampArray array : LampArrays) {
        m_lamps[index(array)].fill(litColour(array));
    }
}

void CheckingBoard::SetBackColor(LampArray array, std::int16_t identifier, Colour colour) {
    const std::size_t a = index(array);
    const std::optional<std::size_t> h = headOf(identifier);
    if (a >= m_lamps.size()) {
        return m_onViolation("SetBackColor: no such colour array");
    }
    if (!h) {
        return m_onViolation("SetBackColor: no such lamp identifier");
    }
    if (colour != litColour(array) && colour != Colour::Dark) {
        return m_onViolation("SetBackColor: a colour other than the array's own or dark");
    }
    if (m_written[a][*h]) {
        return m_onViolation("SetBackColor: a lamp written twice in one step");
    }
    m_written[a][*h] = true;
    m_lamps[a][*h] = colour;
    ++m_writes;
}

void CheckingBoard::SetArrowsVisible(bool visible) {
    m_arrows = visible;
    ++m_arrowCalls;
}

void CheckingBoard::beginStep() {
    m_written = {};
    m_writes = 0;
    m_arrowCalls = 0;
}

Colour CheckingBoard::colour(LampArray array, std::int16_t identifier) const {
    return m_lamps.at(index(array)).at(headOf(identifier).value());
}

HeadLamps CheckingBoard::headLamps(std::size_t head) const {
    HeadLamps lamps;
    for (const LampArray array : LampArrays) {
        lamps.set(array, m_lamps.at(index(array)).at(head) != Colour::Dark);
    }
    return lamps;
}

} // namespace carrefour::test
