// Parsing of the trace tool's commands.
#include "Script.h"

#include <charconv>

namespace carrefour {

namespace {

ParsedCommand refuse(std::string reason) {
    return {std::nullopt, std::move(reason)};
}

ParsedCommand parseAppliquer(std::string_view argument) {
    Appliquer command;
    std::size_t field = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= argument.size(); ++i) {
        if (i == argument.size() || argument[i] == '|') {
            if (field == command.texts.size()) {
                return refuse("il faut quatre durées séparées par trois « | »");
            }
            command.texts[field++] = std::string(argument.substr(start, i - start));
            start = i + 1;
        }
    }
    if (field != command.texts.size()) {
        return refuse("il faut quatre durées séparées par trois « | »");
    }
    return {Command{std::move(command)}, {}};
}

ParsedCommand parseBattement(std::optional<std::string_view> argument) {
    Battements command;
    if (argument) {
        const char* const end = argument->data() + argument->size();
        const auto result = std::from_chars(argument->data(), end, command.count);
        if (argument->empty() || result.ec != std::errc{} || result.ptr != end ||
            command.count < 1 || command.count > MaxTicks) {
            return refuse("le nombre de battements doit être un entier de 1 à 1000000");
        }
    }
    return {Command{command}, {}};
}

} // namespace

ParsedCommand parseCommand(std::string_view text) {
    const std::size_t space = text.find(' ');
    const std::string_view word = text.substr(0, space);
    std::optional<std::string_view> argument;
    if (space != std::string_view::npos) {
        argument = text.substr(space + 1);
    }

    if (word == "appliquer") {
        if (!argument) {
            return refuse("il faut quatre durées séparées par trois « | »");
        }
        return parseAppliquer(*argument);
    }
    if (word == "panne") {
        if (argument) {
            return refuse("« panne » ne prend pas d’argument");
        }
        return {Command{Panne{}}, {}};
    }
    if (word == "battement") {
        return parseBattement(argument);
    }
    return refuse("commande inconnue (appliquer, panne ou battement)");
}

} // namespace carrefour
