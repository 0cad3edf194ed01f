// The trace tool's commands: parsing a command text into a step to run.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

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
    std::string error; // in French, set when `command` is empty
};

// Parses one command:
//   "appliquer T0|T1|T2|T3"  four duration texts, each possibly empty, split on "|";
//   "panne";
//   "battement [N]"          N ticks, 1 to 1000000, default 1.
// The word is followed by exactly one space before its argument, which is taken
// as it stands (blanks included) so that any text a field can hold can be tried.
ParsedCommand parseCommand(std::string_view text);

} // namespace carrefour
