// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The trace tool's commands: parsing a command text into a step to run, and a
// whole script into the steps, every command checked before any runs (ScriptReader
// reads one as it arrives instead). Errors are French sentences.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace carrefour {

struct Appliquer {
    std::array<std::string, 4> texts; // Valeur(0) to Valeur(3)
};
struct Panne {};
struct Battements {
    std::int32_t count = 1; // 1 to MaxTicks
};

using Command = std::variant<Appliquer, Panne, Battements>;

inline constexpr std::int32_t MaxTicks = 1'000'000;

struct ParsedCommand {
    std::optional<Command> command;
    std::string error; // set when `command` is empty
};

struct ParsedPlan {
    std::optional<Appliquer> plan;
    std::string error; // set when `plan` is empty
};

struct ParsedScript {
    std::optional<std::vector<Command>> commands;
    std::size_t ticks = 0; // the ticks of all the Battements
    std::string error;     // names the first bad command; set when `commands` is empty
};

// "T0|T1|T2|T3": four duration texts, each possibly empty, split on "|" and taken
// as they stand (blanks included) so that any text a field can hold can be tried.
ParsedPlan parsePlan(std::string_view text);

// Parses one command:
//   "appliquer T0|T1|T2|T3"  the plan, as parsePlan reads it;
//   "panne";
//   "battement [N]"          N ticks, 1 to MaxTicks, default 1.
// The word is followed by exactly one space before its argument.
ParsedCommand parseCommand(std::string_view text);

// "commande invalide « TEXT » : REASON", TEXT quoted as excerpt() does: the message
// of a command that parseCommand() refuses for `reason`.
std::string invalidCommand(std::string_view text, const std::string& reason);

// Parses every command of a script, in order; the error is invalidCommand()'s.
ParsedScript parseScript(const std::vector<std::string>& texts);

} // namespace carrefour
