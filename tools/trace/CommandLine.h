// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The trace tool's command line as data: one table of options (name, argument,
// French help, the mode each selects or modifies, the modes it combines with) that
// the parser walks into one mode of the tool, and that --help is written from.
#pragma once

#include "Report.h"
#include "Script.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace carrefour {

// What the tool does, in the order of ToolMode's alternatives.
enum class ModeKind : std::uint8_t { Trace, Review, Sumo, Help, Version };

// A set of modes.
class ModeSet {
public:
    constexpr ModeSet(std::initializer_list<ModeKind> modes) {
        for (const ModeKind mode : modes) {
            m_bits = static_cast<std::uint8_t>(m_bits | bit(mode));
        }
    }
    static constexpr ModeSet all() {
        return {ModeKind::Trace, ModeKind::Review, ModeKind::Sumo, ModeKind::Help,
                ModeKind::Version};
    }
    constexpr bool has(ModeKind mode) const { return (m_bits & bit(mode)) != 0; }
    constexpr bool meets(ModeSet other) const { return (m_bits & other.m_bits) != 0; }

private:
    static constexpr std::uint8_t bit(ModeKind mode) {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(mode));
    }
    std::uint8_t m_bits = 0;
};

struct OptionSpec {
    std::string_view name;     // "--svg"
    std::string_view alias;    // "-h", or empty
    std::string_view argument; // what its value is, "FICHIER"; empty for an option without one
    // French, a line of --help per "\n"; "{}" stands for `number`, written by formatNumber.
    std::string_view help;
    // The mode it selects; none for an option that changes how a mode runs.
    std::optional<ModeKind> selects;
    // For an option that selects a mode: the modes whose options it may be given with,
    // its own included. For the others: the modes it changes, which it needs one of
    // selected (Trace, the mode without options, is always at hand).
    ModeSet with;
    // An option that selects a mode: why it is refused with an option it does not
    // combine with, or with the wrong number of operands; French.
    std::string_view alone = {};
    std::size_t number = 0;
};

struct ModeSpec {
    ModeKind kind;
    std::string_view operands; // the arguments after the options, as --help writes them
    int operandCount;          // how many it takes; -1 for any number
};

// The modes, in the order of ModeKind.
inline constexpr std::array<ModeSpec, 5> Modes = {{
    {ModeKind::Trace, "[COMMANDE]...", -1},
    {ModeKind::Review, "", 0},
    {ModeKind::Sumo, "T0|T1|T2|T3", 1},
    {ModeKind::Help, "", -1},
    {ModeKind::Version, "", -1},
}};

// The options, in the order --help lists them.
extern const std::span<const OptionSpec> Options;

// Runs the commands given (none: read from standard input) and prints every step.
struct TraceMode {
    Report::Format format = Report::Format::Table; // --jsonl
    std::optional<std::string> svg;                // --svg FICHIER
    std::vector<std::string> commands;
};
// --review T0|T1|T2|T3.
struct ReviewMode {
    Appliquer plan;
};
// --sumo DOSSIER [--demand FICHIER] T0|T1|T2|T3.
struct SumoMode {
    std::string folder;
    Appliquer plan;
    std::optional<std::string> demand;
};
struct HelpMode {};
struct VersionMode {};

using ToolMode = std::variant<TraceMode, ReviewMode, SumoMode, HelpMode, VersionMode>;

struct ParsedCommandLine {
    std::optional<ToolMode> mode;
    std::string error; // in French, set when `mode` is empty
};

// Reads the options, in any order, up to the first argument that does not start
// with "-"; the rest are the operands. An option that takes a value takes the next
// argument, which must not be empty, and is given at most once. --help wins over
// every other option; otherwise an option that changes a mode not selected, an
// operand count the selected mode does not take, options that do not combine (in
// that order) or a plan parsePlan refuses are refused with a French sentence.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments);

// The text of --help, written from Options and Modes.
std::string usage();

} // namespace carrefour
