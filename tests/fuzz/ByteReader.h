// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Reads the fuzzer's input bytes one value at a time; past the end every value is 0,
// so that any input, however short, decodes to a finite command sequence.
#pragma once

#include <cstddef>
#include <cstdint>

namespace carrefour::fuzz {

class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size)
        : m_data(data)
        , m_size(size) {}

    bool atEnd() const { return m_position >= m_size; }

    std::uint8_t byte() { return atEnd() ? std::uint8_t{0} : m_data[m_position++]; }

    // Two bytes, most significant first.
    std::uint16_t word() {
        const auto high = static_cast<unsigned>(byte());
        return static_cast<std::uint16_t>((high << 8) | byte());
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_position = 0;
};

} // namespace carrefour::fuzz
