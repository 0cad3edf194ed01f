// Parsing of the trace tool's options.
#include "CommandLine.h"

namespace carrefour {

namespace {

ParsedCommandLine refuse(std::string reason) {
    return {std::nullopt, std::move(reason)};
}

} // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    std::size_t i = 0;
    bool other = false; // an option other than --review was given
    for (; i < arguments.size() && arguments[i].starts_with('-'); ++i) {
        const std::string& option = arguments[i];
        const bool takesValue =
            option == "--svg" || option == "--review" || option == "--sumo" || option == "--demand";
        if (takesValue && (i + 1 == arguments.size() || arguments[i + 1].empty())) {
            return refuse("il manque la valeur de « " + option + " »");
        }
        if (option == "--jsonl") {
            line.format = Report::Format::JsonLines;
        } else if (option == "--help" || option == "-h") {
            line.help = true;
        } else if (option == "--svg" && !line.svg) {
            line.svg = arguments[++i];
        } else if (option == "--review" && !line.review) {
            line.review = arguments[++i];
            continue;
        } else if (option == "--sumo" && !line.sumo) {
            line.sumo = arguments[++i];
            continue;
        } else if (option == "--demand" && !line.demand) {
            line.demand = arguments[++i];
            continue;
        } else if (takesValue) {
            return refuse("« " + option + " » est donné deux fois");
        } else {
            return refuse("option inconnue « " + option + " »");
        }
        other = true;
    }
    line.commands.assign(arguments.begin() + static_cast<std::ptrdiff_t>(i), arguments.end());
    if (line.review && !line.help && (other || !line.commands.empty())) {
        return refuse("« --review » s’emploie seul, suivi des quatre durées T0|T1|T2|T3");
    }
    if (line.sumo && !line.help && (other || line.review || line.commands.size() != 1)) {
        return refuse("«\u00a0--sumo DOSSIER\u00a0» s’emploie seul ou avec «\u00a0--demand "
                      "FICHIER\u00a0», suivi des quatre durées T0|T1|T2|T3");
    }
    if (line.demand && !line.sumo) {
        return refuse("«\u00a0--demand\u00a0» s’emploie avec «\u00a0--sumo\u00a0»");
    }
    return {std::move(line), {}};
}

} // namespace carrefour
