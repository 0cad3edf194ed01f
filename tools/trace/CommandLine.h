// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The trace tool's command line: the mode of the tool that the arguments select, read
// from one table of options (name, argument, French help, the mode each selects or
// changes, the modes it combines with) that --help is also written from.
#pragma once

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
