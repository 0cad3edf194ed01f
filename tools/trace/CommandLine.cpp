// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Parsing of the trace tool's options.
#include "CommandLine.h"

#include "FrenchText.h"

namespace carrefour {

namespace {

ParsedCommandLine refuse(std::string reason) {
    return {std::nullopt, std::move(reason)};
}

} // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    std::optional<std::string> plan;
    std::size_t i = 0;
    bool other = false; // an option other than --review was given
    for (; i < arguments.size() && arguments[i].starts_with('-'); ++i) {
        const std::string& option = arguments[i];
        const bool takesValue =
            option == "--svg" || option == "--review" || option == "--sumo" || option == "--demand";
        if (takesValue && (i + 1 == arguments.size() || arguments[i + 1].empty())) {
            return refuse("il manque la valeur de " + guillemets(option));
        }
        if (option == "--jsonl") {
            line.format = Report::Format::JsonLines;
        } else if (option == "--help" || option == "-h") {
            line.help = true;
        } else if (option == "--version") {
            line.version = true;
        } else if (option == "--svg" && !line.svg) {
            line.svg = arguments[++i];
        } else if (option == "--review" && !plan) {
            plan = arguments[++i];
            continue;
        } else if (option == "--sumo" && !line.sumo) {
            line.sumo = arguments[++i];
            continue;
        } else if (option == "--demand" && !line.demand) {
            line.demand = arguments[++i];
            continue;
        } else if (takesValue) {
            return refuse(guillemets(option) + " est donné deux fois");
        } else {
            return refuse("option inconnue " + guillemets(option));
        }
        other = true;
    }
    line.commands.assign(arguments.begin() + static_cast<std::ptrdiff_t>(i), arguments.end());
    if (plan && !line.help && (other || !line.commands.empty())) {
        return refuse(guillemets("--review") +
                      " s’emploie seul, suivi des quatre durées T0|T1|T2|T3");
    }
    if (line.sumo && !line.help && (other || plan || line.commands.size() != 1)) {
        return refuse(guillemets("--sumo DOSSIER") + " s’emploie seul ou avec " +
                      guillemets("--demand FICHIER") + ", suivi des quatre durées T0|T1|T2|T3");
    }
    if (line.demand && !line.sumo) {
        return refuse(guillemets("--demand") + " s’emploie avec " + guillemets("--sumo"));
    }
    if (line.help) {
        return {std::move(line), {}};
    }
    // --review and --sumo read their plan now, so that a malformed one is refused
    // before anything runs.
    const auto readPlan = [](const std::string& text, std::optional<Appliquer>& into) {
        ParsedPlan parsed = parsePlan(text);
        into = std::move(parsed.plan);
        return into ? std::string()
                    : "plan invalide " + guillemets(text) + std::string(NoBreakSpace) + ": " +
                          parsed.error;
    };
    if (plan) {
        if (std::string error = readPlan(*plan, line.review); !error.empty()) {
            return refuse(std::move(error));
        }
    }
    if (line.sumo) {
        if (std::string error = readPlan(line.commands.front(), line.sumoPlan); !error.empty()) {
            return refuse(std::move(error));
        }
        line.commands.clear();
    }
    return {std::move(line), {}};
}

} // namespace carrefour
