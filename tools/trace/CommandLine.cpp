// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Parsing of the trace tool's options.
#include "CommandLine.h"

#include "FrenchText.h"

#include <algorithm>
#include <array>

namespace carrefour {

namespace {

ParsedCommandLine refuse(std::string reason) {
    return {std::nullopt, std::move(reason)};
}

// The options of --propose, each with its range.
struct ProposeOption {
    std::string_view name;
    int advice::SearchLimits::*value;
    int max; // the minimum is 1
};
constexpr std::array<ProposeOption, 3> ProposeOptions = {{
    {"--jaune", &advice::SearchLimits::yellow, advice::SearchLimits::MaxYellow},
    {"--cycle-max", &advice::SearchLimits::cycleMax, advice::SearchLimits::MaxCycle},
    {"--vert-min", &advice::SearchLimits::greenMin, advice::SearchLimits::MaxGreenMin},
}};

// Reads option `i` when it belongs to --propose, moving `i` past its value: empty
// when it does not, else an error or "" once read.
std::optional<std::string> readProposeOption(const std::vector<std::string>& arguments,
                                             std::size_t& i, CommandLine& line,
                                             std::optional<std::string>& plan,
                                             std::vector<std::string_view>& given) {
    const std::string& option = arguments[i];
    const auto known = std::find_if(ProposeOptions.begin(), ProposeOptions.end(),
                                    [&](const ProposeOption& o) { return o.name == option; });
    if (option != "--propose" && option != "--plan" && known == ProposeOptions.end()) {
        return std::nullopt;
    }
    if (std::find(given.begin(), given.end(), option) != given.end()) {
        return guillemets(option) + " est donné deux fois";
    }
    given.push_back(option);
    if (!line.propose) {
        line.propose.emplace();
    }
    if (option == "--propose") {
        return "";
    }
    if (i + 1 == arguments.size() || arguments[i + 1].empty()) {
        return "il manque la valeur de " + guillemets(option);
    }
    const std::string& value = arguments[++i];
    if (option == "--plan") {
        plan = value;
        return "";
    }
    const bool digits = value.size() <= 3 && std::all_of(value.begin(), value.end(), [](char c) {
                            return c >= '0' && c <= '9';
                        });
    const int number = digits ? std::stoi(value) : -1;
    if (number < 1 || number > known->max) {
        return guillemets(option) + " vaut un nombre entier de secondes de 1 à " +
               std::to_string(known->max) + ", pas " + guillemets(value);
    }
    line.propose->limits.*(known->value) = number;
    return "";
}

} // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    std::optional<std::string> plan;
    std::size_t i = 0;
    bool other = false;                      // an option other than --review was given
    std::optional<std::string> comparedPlan; // --plan, with --propose
    std::vector<std::string_view> proposeGiven;
    for (; i < arguments.size() && arguments[i].starts_with('-'); ++i) {
        const std::string& option = arguments[i];
        if (const auto read = readProposeOption(arguments, i, line, comparedPlan, proposeGiven)) {
            if (!read->empty()) {
                return refuse(*read);
            }
            continue;
        }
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
        return refuse(guillemets("--review") + " s’emploie seul ou avec " +
                      guillemets("--demand FICHIER") + ", suivi des quatre durées T0|T1|T2|T3");
    }
    if (line.sumo && !line.help && (other || plan || line.propose || line.commands.size() != 1)) {
        return refuse(guillemets("--sumo DOSSIER") + " s’emploie seul ou avec " +
                      guillemets("--demand FICHIER") + ", suivi des quatre durées T0|T1|T2|T3");
    }
    if (line.propose &&
        std::find(proposeGiven.begin(), proposeGiven.end(), "--propose") == proposeGiven.end()) {
        return refuse(guillemets(proposeGiven.front()) + " s’emploie avec " +
                      guillemets("--propose"));
    }
    if (line.propose && !line.help && (line.svg || plan || !line.commands.empty())) {
        return refuse(guillemets("--propose") + " s’emploie seul ou avec " +
                      guillemets("--demand") + ", " + guillemets("--jsonl") + ", " +
                      guillemets("--jaune") + ", " + guillemets("--cycle-max") + ", " +
                      guillemets("--vert-min") + " et " + guillemets("--plan") + ", sans commande");
    }
    if (line.propose && !line.propose->limits.allowPlan()) {
        const advice::SearchLimits& limits = line.propose->limits;
        return refuse("aucun cycle possible" + std::string(NoBreakSpace) + ": trois jaunes de " +
                      formatSeconds(limits.yellow) + " et trois verts d’au moins " +
                      formatSeconds(limits.greenMin) + " dépassent le cycle maximal de " +
                      formatSeconds(limits.cycleMax));
    }
    if (line.demand && !line.sumo && !line.propose && !plan) {
        return refuse(guillemets("--demand") + " s’emploie avec " + guillemets("--sumo") + ", " +
                      guillemets("--propose") + " ou " + guillemets("--review"));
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
    if (comparedPlan) {
        if (std::string error = readPlan(*comparedPlan, line.propose->plan); !error.empty()) {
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
