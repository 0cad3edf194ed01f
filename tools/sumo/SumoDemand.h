// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The traffic of the SUMO scenario: how many vehicles an hour enter by each
// approach and which shares of them turn left and right, read from a small
// key=value text and written as one SUMO flow per link of the signal.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace carrefour {

class LineReader;

class SumoDemand {
public:
    // The keys of a demand text, in the order of SumoApproaches for the first
    // four, with their defaults and ranges:
    //   a_nord, a_sud   vehicles an hour entering road A from the north, from the
    //                   south: 600 each, 0 to 3600;
    //   b_est, b_ouest  the same for road B from the east, from the west: 300 each;
    //   gauche, droite  per cent of every approach turning left, right: 15 each,
    //                   0 to 100 and together at most 100; the rest goes straight on.
    // The plan advisor's model alone reads the last four, measured in this scenario
    // by scripts/calibrate.py:
    //   sature_a        saturation flow of road A's through-and-right lane, vehicles
    //                   an hour of green, 100 to 3600; when not given, the model
    //                   derives it from the lane's share of right turns instead
    //                   (the default, never used then, is the flow at 30 % left
    //                   and 15 % right turns);
    //   sature_b        the same for road B's lane, whose left turns give way;
    //                   when not given, the model derives it from the opposite
    //                   flow and the plan instead (the default, never used then,
    //                   is what a 20 s green passes at the default demand);
    //   sature_g        the same for road A's left-turn lane;
    //   perte           the time a phase loses beyond its yellow, in tenths of a
    //                   second, 0 to 100.
    struct Key {
        std::string_view name;
        std::int16_t value = 0; // the default
        std::int16_t max = 0;
        std::int16_t min = 0;
    };
    static constexpr std::array<Key, 10> Keys = {{
        {"a_nord", 600, 3600, 0},
        {"a_sud", 600, 3600, 0},
        {"b_est", 300, 3600, 0},
        {"b_ouest", 300, 3600, 0},
        {"gauche", 15, 100, 0},
        {"droite", 15, 100, 0},
        {"sature_a", 1716, 3600, 100},
        {"sature_b", 1212, 3600, 100},
        {"sature_g", 1652, 3600, 100},
        {"perte", 8, 100, 0},
    }};

    // The positions in Keys of the keys read by name elsewhere.
    static constexpr std::size_t LeftKey = 4;
    static constexpr std::size_t RightKey = 5;
    static constexpr std::size_t FirstSaturationKey = 6; // then the other two
    static constexpr std::size_t LostKey = 9;

    struct Parsed;

    // The defaults above.
    SumoDemand();

    // The bytes a line of a demand text may hold (its end not counted), and the bytes
    // of the whole text.
    static constexpr std::size_t MaxLine = 4096;
    static constexpr std::size_t MaxSize = std::size_t{64} * 1024;

    // Reads "key = value" lines: blanks around both are ignored, so are empty
    // lines and everything from a "#" on; a value is a whole number of digits.
    // A UTF-8 byte-order mark at the start is skipped, and a "\r" at a line's end.
    // A key may be given once; those not given keep their default. An unknown or
    // repeated key, a missing "=", a value that is not a number or out of its
    // range, and shares that add up to more than 100 are refused with a French
    // message naming the line and quoting it as excerpt() does; so are a line over
    // MaxLine bytes, a text over MaxSize bytes, and a text in UTF-16, told to be
    // saved in UTF-8.
    static Parsed read(std::istream& in);
    // read() of the file at `path`; a file that cannot be read is refused with the
    // system's reason, and a refusal names the file.
    static Parsed readFile(const std::string& path);

    // The value of key `key` (an index into Keys).
    std::int16_t value(std::size_t key) const { return m_values[key]; }
    // Whether the text gave key `key`, rather than leaving its default.
    bool given(std::size_t key) const { return m_given[key]; }

    // Vehicles an hour on link `link` of SumoLinks.
    double vehiclesPerHour(std::size_t link) const;

    // The seconds of demand the rates above hold for.
    static constexpr int HourSeconds = 3600;

    // The routes file: one flow per link that carries traffic, named
    // "<approach id>.<tout_droit|droite|gauche>", with random arrivals at the link's
    // mean rate (SUMO's seed draws them) from second 0 to HourSeconds.
    void write(std::ostream& out) const;

private:
    static Parsed read(LineReader& lines);

    std::array<std::int16_t, Keys.size()> m_values{};
    std::array<bool, Keys.size()> m_given{};
};

struct SumoDemand::Parsed {
    std::optional<SumoDemand> demand;
    std::string error; // set when `demand` is empty
};

} // namespace carrefour
