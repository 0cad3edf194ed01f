// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The trace tool's command line: the options that come first, then the commands.
#pragma once

#include "PlanSearch.h"
#include "Report.h"
#include "Script.h"

#include <optional>
#include <string>
#include <vector>

namespace carrefour {

// --propose: the plan the advisor finds for the demand, with the limits of its
// search, and a plan to compare it with.
struct Propose {
    advice::SearchLimits limits;   // --jaune S, --cycle-max S, --vert-min S
    std::optional<Appliquer> plan; // --plan T0|T1|T2|T3
};

struct CommandLine {
    Report::Format format = Report::Format::Table; // --jsonl
    std::optional<std::string> svg;                // --svg FILE
    std::optional<Appliquer> review;               // --review T0|T1|T2|T3
    std::optional<std::string> sumo;               // --sumo DIR, with the plan as its command
    std::optional<Appliquer> sumoPlan;             // the plan --sumo exports
    std::optional<std::string> demand; // --demand FILE, with --sumo, --propose or --review
    std::optional<Propose> propose;    // --propose and its options
    bool help = false;                 // --help or -h
    bool version = false;              // --version
    std::vector<std::string> commands; // none: read from standard input
};

struct ParsedCommandLine {
    std::optional<CommandLine> line;
    std::string error; // in French, set when `line` is empty
};

// Reads the options, in any order, up to the first argument that does not start
// with "-"; the rest are commands. --review takes no other option and no command;
// its plan is read as parsePlan reads it, unless --help is given; --demand may go
// with it. --sumo takes only --demand, and the plan as its one command, read the
// same way. --propose takes --demand, --jsonl, --jaune, --cycle-max, --vert-min and
// --plan and no command; the three limits must leave room for a cycle:
// 3 × (jaune + vert-min) <= cycle-max.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments);

} // namespace carrefour
