// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The trace tool's options, and the parser and the help that walk them.
#include "CommandLine.h"

#include "FrenchText.h"
#include "TimingDiagram.h"
#include "TimingPlan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string_view>

namespace carrefour {

namespace {

// What the tool does, in the order of ToolMode's alternatives.
enum class ModeKind : std::uint8_t { Trace, Review, Sumo, Propose, Help, Version };

// A set of modes.
class ModeSet {
public:
    constexpr ModeSet(std::initializer_list<ModeKind> modes) {
        for (const ModeKind mode : modes) {
            m_bits = static_cast<std::uint8_t>(m_bits | bit(mode));
        }
    }
    static constexpr ModeSet all() {
        return {ModeKind::Trace,   ModeKind::Review, ModeKind::Sumo,
                ModeKind::Propose, ModeKind::Help,   ModeKind::Version};
    }
    constexpr bool has(ModeKind mode) const { return (m_bits & bit(mode)) != 0; }
    constexpr bool meets(ModeSet other) const { return (m_bits & other.m_bits) != 0; }

private:
    static constexpr std::uint8_t bit(ModeKind mode) {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(mode));
    }
    std::uint8_t m_bits = 0;
};

struct OptionSpec {
    std::string_view name;     // "--svg"
    std::string_view alias;    // "-h", or empty
    std::string_view argument; // what its value is, "FICHIER"; empty for an option without one
    // French, a line of --help per "\n"; "{}" stands for `number`, written by formatNumber.
    std::string_view help;
    // The mode it selects; none for an option that changes how a mode runs.
    std::optional<ModeKind> selects;
    // For an option that selects a mode: the modes whose options it may be given with,
    // its own included. For the others: the modes it changes, which it needs one of
    // selected (Trace, the mode without options, is always at hand).
    ModeSet with;
    // An option that selects a mode: why it is refused with an option it does not
    // combine with, or with the wrong number of operands; French.
    std::string_view alone = {};
    std::size_t number = 0;
    // An option of whole seconds that bounds the search of --propose: the limit it
    // sets, from 1 to `max`.
    int advice::SearchLimits::*limit = nullptr;
    int max = 0;
};

struct ModeSpec {
    ModeKind kind;
    std::string_view operands; // the arguments after the options, as --help writes them
    int operandCount;          // how many it takes; -1 for any number
};

// The modes, in the order of ModeKind.
constexpr std::array<ModeSpec, 6> Modes = {{
    {ModeKind::Trace, "[COMMANDE]...", -1},
    {ModeKind::Review, "", 0},
    {ModeKind::Sumo, "T0|T1|T2|T3", 1},
    {ModeKind::Propose, "", 0},
    {ModeKind::Help, "", -1},
    {ModeKind::Version, "", -1},
}};

// The options, in the order --help lists them.
constexpr std::array OptionTable = {
    OptionSpec{"--jsonl",
               "",
               "",
               "une ligne JSON par état au lieu du tableau\n"
               "(avec --propose, la proposition en un objet JSON)",
               std::nullopt,
               {ModeKind::Trace, ModeKind::Propose}},
    OptionSpec{"--svg",
               "",
               "FICHIER",
               "écrit aussi le diagramme des feux des battements joués\n"
               "({} battements au plus)",
               std::nullopt,
               {ModeKind::Trace},
               {},
               TimingDiagram::MaxTicks},
    OptionSpec{
        "--review",
        "",
        "T0|T1|T2|T3",
        "examine le plan sur deux cycles et donne ses constats\n"
        "(erreur, avertissement, note)\u00A0; état de sortie 1 s’il y a\n"
        "une erreur\u00A0; avec la demande, signale les groupes de\n"
        "voies saturés",
        ModeKind::Review,
        {ModeKind::Review},
        "«\u00A0--review\u00A0» s’emploie seul ou avec «\u00A0--demand FICHIER\u00A0», suivi des quatre durées T0|T1|T2|T3"},
    OptionSpec{
        "--sumo",
        "",
        "DOSSIER",
        "écrit dans DOSSIER un scénario SUMO du carrefour qui joue\n"
        "le plan\u00A0; état de sortie 1 si SUMO ne peut pas le\n"
        "montrer",
        ModeKind::Sumo,
        {ModeKind::Sumo},
        "«\u00A0--sumo DOSSIER\u00A0» s’emploie seul ou avec «\u00A0--demand FICHIER\u00A0», suivi des quatre durées T0|T1|T2|T3"},
    OptionSpec{"--demand",
               "",
               "FICHIER",
               "la demande du scénario, en lignes «\u00A0clé = valeur\u00A0»\u00A0:\n"
               "a_nord, a_sud, b_est, b_ouest (véhicules par heure\u00A0;\n"
               "600, 600, 300, 300 par défaut), gauche, droite (pour cent\n"
               "tournant\u00A0; 15 et 15 par défaut)\u00A0; pour --propose\n"
               "et --review aussi sature_a, sature_b, sature_g (débits\n"
               "de saturation, véhicules par heure de vert) et perte\n"
               "(temps perdu par phase en plus du jaune, en dixièmes\n"
               "de seconde)",
               std::nullopt,
               {ModeKind::Review, ModeKind::Sumo, ModeKind::Propose}},
    OptionSpec{
        "--propose",
        "",
        "",
        "propose les quatre durées du plan de moindre retard\n"
        "attendu pour la demande\u00A0; état de sortie 1 si aucun\n"
        "plan ne peut la servir",
        ModeKind::Propose,
        {ModeKind::Propose},
        "«\u00A0--propose\u00A0» s’emploie seul ou avec «\u00A0--demand\u00A0», «\u00A0--jsonl\u00A0», «\u00A0--jaune\u00A0», «\u00A0--cycle-max\u00A0», «\u00A0--vert-min\u00A0» et «\u00A0--plan\u00A0», sans commande"},
    OptionSpec{"--jaune",
               "",
               "S",
               "le jaune du plan proposé ({}\u00A0s par défaut)",
               std::nullopt,
               {ModeKind::Propose},
               {},
               advice::SearchLimits{}.yellow,
               &advice::SearchLimits::yellow,
               advice::SearchLimits::MaxYellow},
    OptionSpec{"--cycle-max",
               "",
               "S",
               "le cycle le plus long essayé ({}\u00A0s par défaut)",
               std::nullopt,
               {ModeKind::Propose},
               {},
               advice::SearchLimits{}.cycleMax,
               &advice::SearchLimits::cycleMax,
               advice::SearchLimits::MaxCycle},
    OptionSpec{"--vert-min",
               "",
               "S",
               "le vert le plus court essayé ({}\u00A0s par défaut)",
               std::nullopt,
               {ModeKind::Propose},
               {},
               advice::SearchLimits{}.greenMin,
               &advice::SearchLimits::greenMin,
               advice::SearchLimits::MaxGreenMin},
    OptionSpec{"--plan",
               "",
               "T0|T1|T2|T3",
               "un plan à comparer avec la proposition",
               std::nullopt,
               {ModeKind::Propose}},
    OptionSpec{"--help", "-h", "", "affiche cette aide", ModeKind::Help, ModeSet::all()},
    OptionSpec{"--version",
               "",
               "",
               "affiche la version",
               ModeKind::Version,
               {ModeKind::Version, ModeKind::Trace}},
};

// The script's commands, listed by --help before the options.
struct CommandHelp {
    std::string_view synopsis;
    std::string_view help;
    std::size_t number = 0;
};

constexpr std::array CommandHelps = {
    CommandHelp{"appliquer T0|T1|T2|T3",
                "applique les durées Vert voie A|Jaune|Vert voie B|Vert voie G"},
    CommandHelp{"panne", "passe en clignotant"},
    CommandHelp{"battement [N]", "N battements d’une seconde (1 à {}, 1 par défaut)",
                static_cast<std::size_t>(MaxTicks)},
};

constexpr std::string_view Program = "carrefour-trace";
// The width of the first column of the help, where options and commands are written.
constexpr std::size_t HelpColumn = 24;
// The columns a synopsis line of the help fills at most; the rest goes on the next.
constexpr std::size_t HelpWidth = 79;

ParsedCommandLine refuse(std::string reason) {
    return {std::nullopt, std::move(reason)};
}

const OptionSpec* find(std::string_view name) {
    const auto found = std::find_if(OptionTable.begin(), OptionTable.end(), [&](const auto& o) {
        return o.name == name || (!o.alias.empty() && o.alias == name);
    });
    return found == OptionTable.end() ? nullptr : &*found;
}

// The modes an option belongs to: the one it selects, or those it changes.
ModeSet modesOf(const OptionSpec& option) {
    return option.selects ? ModeSet{*option.selects} : option.with;
}

bool combine(const OptionSpec& a, const OptionSpec& b) {
    return a.with.meets(modesOf(b)) || b.with.meets(modesOf(a));
}

// Why `selector` is refused with `other`, or with the wrong operands when `other` is
// itself.
std::string aloneText(const OptionSpec& selector, const OptionSpec& other) {
    if (!selector.alone.empty()) {
        return std::string(selector.alone);
    }
    return guillemets(selector.name) + " et " + guillemets(other.name) +
           " ne s’emploient pas ensemble";
}

std::string withNumber(std::string_view text, std::size_t number) {
    std::string out(text);
    if (const std::size_t at = out.find("{}"); at != std::string::npos) {
        out.replace(at, 2, formatNumber(static_cast<double>(number)));
    }
    return out;
}

// One entry of the help: `left` in the first column, `help` beside it, its further
// lines under its first.
std::string helpEntry(const std::string& left, const std::string& help) {
    std::string text =
        "  " + left + std::string(HelpColumn - std::min(HelpColumn - 1, left.size()), ' ');
    for (std::size_t start = 0;;) {
        const std::size_t end = help.find('\n', start);
        text += help.substr(start, end - start) + "\n";
        if (end == std::string::npos) {
            return text;
        }
        text += std::string(HelpColumn + 2, ' ');
        start = end + 1;
    }
}

std::string optionWithArgument(const OptionSpec& option) {
    return std::string(option.name) +
           (option.argument.empty() ? "" : " " + std::string(option.argument));
}

// The synopsis of each mode: its option, the options that change it, its operands;
// modes that are one bare option share one line. Each line will stand `indent`
// columns in; a synopsis too long for HelpWidth goes on under its mode's option.
std::vector<std::string> synopses(std::size_t indent) {
    std::vector<std::string> lines;
    std::string bare;
    for (const ModeSpec& mode : Modes) {
        std::vector<std::string> parts;
        bool changed = false;
        for (const OptionSpec& option : OptionTable) {
            if (option.selects == mode.kind) {
                parts.insert(parts.begin(), optionWithArgument(option));
            } else if (!option.selects && option.with.has(mode.kind)) {
                parts.push_back("[" + optionWithArgument(option) + "]");
                changed = true;
            }
        }
        if (!mode.operands.empty()) {
            parts.emplace_back(mode.operands);
        }
        if (parts.size() == 1 && !changed && mode.operands.empty() &&
            parts.front().find(' ') == std::string::npos) {
            bare += (bare.empty() ? "" : " | ") + parts.front();
            continue;
        }
        std::string line(Program);
        for (const std::string& part : parts) {
            if (line.size() > Program.size() &&
                indent + line.size() + 1 + part.size() > HelpWidth) {
                lines.push_back(line);
                line = std::string(Program.size(), ' ');
            }
            line += " " + part;
        }
        lines.push_back(line);
    }
    if (!bare.empty()) {
        lines.push_back(std::string(Program) + " " + bare);
    }
    return lines;
}

std::optional<std::string> valueOf(const std::map<const OptionSpec*, std::string>& given,
                                   std::string_view name) {
    const auto found = given.find(find(name));
    return found == given.end() ? std::nullopt : std::optional(found->second);
}

ParsedPlan readPlan(const std::string& text) {
    ParsedPlan parsed = parsePlan(text);
    if (!parsed.plan) {
        parsed.error =
            "plan invalide " + guillemets(text) + std::string(NoBreakSpace) + ": " + parsed.error;
    }
    return parsed;
}

// `names` between guillemets, the last two joined by " ou ", the others by ", ".
std::string alternatives(const std::vector<std::string_view>& names) {
    std::string text;
    for (std::size_t n = 0; n < names.size(); ++n) {
        text += (n == 0 ? "" : n + 1 == names.size() ? " ou " : ", ") + guillemets(names[n]);
    }
    return text;
}

// The mode of --propose from the options given with it: the limits its options set,
// and the plan to compare with as the controller reads its durations.
ParsedCommandLine readPropose(const std::map<const OptionSpec*, std::string>& given) {
    ProposeMode mode;
    mode.format =
        given.contains(find("--jsonl")) ? Report::Format::JsonLines : Report::Format::Table;
    mode.demand = valueOf(given, "--demand");
    for (const OptionSpec& option : OptionTable) {
        const auto found = given.find(&option);
        if (option.limit == nullptr || found == given.end()) {
            continue;
        }
        const std::string* value = &found->second;
        const bool digits =
            value->size() <= 3 &&
            std::all_of(value->begin(), value->end(), [](char c) { return c >= '0' && c <= '9'; });
        const int number = digits ? std::stoi(*value) : -1;
        if (number < 1 || number > option.max) {
            return refuse(guillemets(option.name) + " vaut un nombre entier de secondes de 1 à " +
                          formatNumber(option.max) + ", pas " + guillemets(*value));
        }
        mode.limits.*option.limit = number;
    }
    const advice::SearchLimits& limits = mode.limits;
    if (!limits.allowPlan()) {
        return refuse("aucun cycle possible" + std::string(NoBreakSpace) + ": trois jaunes de " +
                      formatSeconds(limits.yellow) + " et trois verts d’au moins " +
                      formatSeconds(limits.greenMin) + " dépassent le cycle maximal de " +
                      formatSeconds(limits.cycleMax));
    }
    if (const std::optional<std::string> text = valueOf(given, "--plan")) {
        ParsedPlan plan = readPlan(*text);
        if (!plan.plan) {
            return refuse(std::move(plan.error));
        }
        const advice::GivenPlan compared{TimingPlan(plan.plan->texts).durations(), *text};
        for (std::size_t field = 0; field < compared.durations.size(); ++field) {
            const double duration = compared.durations[field];
            if (!std::isfinite(duration) || duration < 0) {
                return refuse("plan invalide " + guillemets(*text) + std::string(NoBreakSpace) +
                              ": " + guillemets(DurationCaptions[field]) +
                              " doit être un nombre de secondes positif ou nul");
            }
        }
        mode.plan = compared;
    }
    return {std::move(mode), {}};
}

} // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    // The options given, in the order of the table, with their values.
    std::map<const OptionSpec*, std::string> given;
    std::size_t i = 0;
    for (; i < arguments.size() && arguments[i].starts_with('-'); ++i) {
        const std::string& name = arguments[i];
        const OptionSpec* option = find(name);
        if (option == nullptr) {
            return refuse("option inconnue " + guillemets(name));
        }
        if (option->argument.empty()) {
            given[option];
            continue;
        }
        if (i + 1 == arguments.size() || arguments[i + 1].empty()) {
            return refuse("il manque la valeur de " + guillemets(name));
        }
        if (!given.emplace(option, arguments[++i]).second) {
            return refuse(guillemets(name) + " est donné deux fois");
        }
    }
    const std::vector<std::string> operands(arguments.begin() + static_cast<std::ptrdiff_t>(i),
                                            arguments.end());

    // An option that changes a mode needs it selected, unless it is the trace itself.
    for (const auto& entry : given) {
        const OptionSpec* option = entry.first;
        if (option->selects || option->with.has(ModeKind::Trace)) {
            continue;
        }
        const bool selected = std::any_of(given.begin(), given.end(), [&](const auto& other) {
            return other.first->selects && option->with.has(*other.first->selects);
        });
        if (!selected) {
            std::vector<std::string_view> modes;
            for (const OptionSpec& selector : OptionTable) {
                if (selector.selects && option->with.has(*selector.selects)) {
                    modes.push_back(selector.name);
                }
            }
            return refuse(guillemets(option->name) + " s’emploie avec " + alternatives(modes));
        }
    }
    if (given.contains(find("--help"))) {
        return {HelpMode{}, {}};
    }

    // The operands a selected mode takes are checked first, then what it combines with.
    ModeKind kind = ModeKind::Trace;
    for (const OptionSpec& selector : OptionTable) {
        if (selector.selects && given.contains(&selector)) {
            const int count = Modes[static_cast<std::size_t>(*selector.selects)].operandCount;
            if (count >= 0 && operands.size() != static_cast<std::size_t>(count)) {
                return refuse(aloneText(selector, selector));
            }
            kind = *selector.selects;
        }
    }
    for (const OptionSpec& selector : OptionTable) {
        if (!selector.selects || !given.contains(&selector)) {
            continue;
        }
        for (const auto& [other, value] : given) {
            if (other != &selector && !combine(selector, *other)) {
                return refuse(aloneText(selector, *other));
            }
        }
    }

    switch (kind) {
    case ModeKind::Trace:
        return {TraceMode{given.contains(find("--jsonl")) ? Report::Format::JsonLines
                                                          : Report::Format::Table,
                          valueOf(given, "--svg"), operands},
                {}};
    case ModeKind::Review: {
        ParsedPlan plan = readPlan(*valueOf(given, "--review"));
        if (!plan.plan) {
            return refuse(std::move(plan.error));
        }
        return {ReviewMode{std::move(*plan.plan), valueOf(given, "--demand")}, {}};
    }
    case ModeKind::Sumo: {
        ParsedPlan plan = readPlan(operands.front());
        if (!plan.plan) {
            return refuse(std::move(plan.error));
        }
        return {
            SumoMode{*valueOf(given, "--sumo"), std::move(*plan.plan), valueOf(given, "--demand")},
            {}};
    }
    case ModeKind::Propose:
        return readPropose(given);
    case ModeKind::Help:
        return {HelpMode{}, {}};
    case ModeKind::Version:
        break;
    }
    return {VersionMode{}, {}};
}

std::string usage() {
    // The synopses after the first stand under it, past « Utilisation : ».
    const std::string first = "Utilisation" + std::string(NoBreakSpace) + ": ";
    const std::string under(first.size() - NoBreakSpace.size() + 1, ' ');
    std::string text;
    const std::vector<std::string> lines = synopses(under.size());
    for (std::size_t l = 0; l < lines.size(); ++l) {
        text += (l == 0 ? first : under) + lines[l] + "\n";
    }
    text += "Sans commande, les commandes sont lues sur l’entrée standard, une par ligne\n"
            "(les lignes vides et celles qui commencent par " +
            guillemets("#") + " sont ignorées).\n";
    for (const CommandHelp& command : CommandHelps) {
        text += helpEntry(std::string(command.synopsis), withNumber(command.help, command.number));
    }
    for (const OptionSpec& option : OptionTable) {
        const std::string left =
            std::string(option.name) +
            (option.alias.empty() ? "" : ", " + std::string(option.alias)) +
            (option.argument.empty() ? "" : " " + std::string(option.argument));
        text += helpEntry(left, withNumber(option.help, option.number));
    }
    return text;
}

} // namespace carrefour
