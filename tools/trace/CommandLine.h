// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The trace tool's command line: the mode of the tool that the arguments select, read
// from one table of options (name, argument, French help, the mode each selects or
// changes, the modes it combines with) that --help is also written from.
#pragma once

#include "AdviceReport.h"
#include "PlanSearch.h"
#include "Report.h"
#include "Script.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace carrefour {

// Runs the commands given (none: read from standard input) and prints every step.
struct TraceMode {
    Report::Format format = Report::Format::Table; // --jsonl
    std::optional<std::string> svg;                // --svg FICHIER
    std::vector<std::string> commands;
};
// --review T0|T1|T2|T3 [--demand FICHIER].
struct ReviewMode {
    Appliquer plan;
    std::optional<std::string> demand;
};
// --sumo DOSSIER [--demand FICHIER] T0|T1|T2|T3.
struct SumoMode {
    std::string folder;
    Appliquer plan;
    std::optional<std::string> demand;
};
// --propose [--jsonl] [--demand FICHIER] [--jaune S] [--cycle-max S] [--vert-min S]
// [--plan T0|T1|T2|T3]: the plan the advisor finds for the demand, within the limits
// of its search (which leave room for a cycle), and a plan to compare it with.
struct ProposeMode {
    Report::Format format = Report::Format::Table; // --jsonl
    std::optional<std::string> demand;
    advice::SearchLimits limits;
    std::optional<advice::GivenPlan> plan; // its durations as the controller reads them
};
struct HelpMode {};
struct VersionMode {};

using ToolMode = std::variant<TraceMode, ReviewMode, SumoMode, ProposeMode, HelpMode, VersionMode>;

struct ParsedCommandLine {
    std::optional<ToolMode> mode;
    std::string error; // in French, set when `mode` is empty
};

// Reads the options, in any order, up to the first argument that does not start
// with "-"; the rest are the operands. An option that takes a value takes the next
// argument, which must not be empty nor the name of an option (a file named so is
// written "./--jsonl"), and is given at most once. --help (-h) among the options wins
// over everything else on the line, an unknown option or a missing value included.
// Otherwise an unknown option, a missing value, an option that changes a mode not
// selected, an operand count the selected mode does not take, options that do not
// combine (in that order), a plan parsePlan refuses, a limit of --propose that is not
// a whole number in its range (leading zeros allowed) or limits that leave no room for
// a cycle (3 × (jaune + vert-min) > cycle-max), and a --plan that « Appliquer » would
// refuse (with the window's message, describe() with the field's largest value) are
// refused with a French sentence.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments);

// The text of --help, written from Options and Modes.
std::string usage();

} // namespace carrefour
