// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Parsing of the trace tool's commands.
#include "Script.h"

#include "FrenchText.h"
#include "TextExcerpt.h"

#include <charconv>

namespace carrefour {

namespace {

ParsedCommand refuse(std::string reason) {
    return {std::nullopt, std::move(reason)};
}

std::string fourTexts() {
    return "il faut quatre durées séparées par trois " + guillemets("|");
}

ParsedCommand parseBattement(std::optional<std::string_view> argument) {
    Battements command;
    if (argument) {
        const char* const end = argument->data() + argument->size();
        const auto result = std::from_chars(argument->data(), end, command.count);
        if (argument->empty() || result.ec != std::errc{} || result.ptr != end ||
            command.count < 1 || command.count > MaxTicks) {
            return refuse("le nombre de battements doit être un entier de 1 à " +
                          formatNumber(MaxTicks));
        }
    }
    return {Command{command}, {}};
}

} // namespace

ParsedPlan parsePlan(std::string_view text) {
    Appliquer plan;
    std::size_t field = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '|') {
            if (field == plan.texts.size()) {
                return {std::nullopt, fourTexts()};
            }
            plan.texts[field++] = std::string(text.substr(start, i - start));
            start = i + 1;
        }
    }
    if (field != plan.texts.size()) {
        return {std::nullopt, fourTexts()};
    }
    return {std::move(plan), {}};
}

ParsedCommand parseCommand(std::string_view text) {
    const std::size_t space = text.find(' ');
    const std::string_view word = text.substr(0, space);
    std::optional<std::string_view> argument;
    if (space != std::string_view::npos) {
        argument = text.substr(space + 1);
    }

    if (word == "appliquer") {
        if (!argument) {
            return refuse(fourTexts());
        }
        ParsedPlan plan = parsePlan(*argument);
        if (!plan.plan) {
            return refuse(std::move(plan.error));
        }
        return {Command{std::move(*plan.plan)}, {}};
    }
    if (word == "panne") {
        if (argument) {
            return refuse(guillemets("panne") + " ne prend pas d’argument");
        }
        return {Command{Panne{}}, {}};
    }
    if (word == "battement") {
        return parseBattement(argument);
    }
    return refuse("commande inconnue (appliquer, panne ou battement)");
}

std::string invalidCommand(std::string_view text, const std::string& reason) {
    return "commande invalide " + guillemets(excerpt(text)) + std::string(NoBreakSpace) + ": " +
           reason;
}

ParsedScript parseScript(const std::vector<std::string>& texts) {
    ParsedScript script;
    std::vector<Command> commands;
    for (const std::string& text : texts) {
        ParsedCommand parsed = parseCommand(text);
        if (!parsed.command) {
            script.error = invalidCommand(text, parsed.error);
            return script;
        }
        if (const auto* battements = std::get_if<Battements>(&*parsed.command)) {
            script.ticks += static_cast<std::size_t>(battements->count);
        }
        commands.push_back(std::move(*parsed.command));
    }
    script.commands = std::move(commands);
    return script;
}

} // namespace carrefour
