// carrefour-trace: runs the signal controller without a window, on commands given
// as arguments or read from standard input, and prints the state after each one;
// it can also draw the run as a timing diagram, or review a timing plan.
#include "Carrefour.h"
#include "CommandLine.h"
#include "PlanReview.h"
#include "Report.h"
#include "Script.h"
#include "SumoDemand.h"
#include "SumoScenario.h"
#include "SumoSignalPlan.h"
#include "Timeline.h"
#include "TimingDiagram.h"
#include "TraceBoard.h"

#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::string_view Usage =
    "Utilisation : carrefour-trace [--jsonl] [--svg FICHIER] [COMMANDE]...\n"
    "              carrefour-trace --review T0|T1|T2|T3\n"
    "              carrefour-trace --sumo DOSSIER [--demand FICHIER] T0|T1|T2|T3\n"
    "Sans commande, les commandes sont lues sur l’entrée standard, une par ligne\n"
    "(les lignes vides et celles qui commencent par « # » sont ignorées).\n"
    "  appliquer T0|T1|T2|T3   applique les durées Vert voie A|Jaune|Vert voie B|Vert voie G\n"
    "  panne                   passe en clignotant\n"
    "  battement [N]           N battements d’une seconde (1 à 1000000, 1 par défaut)\n"
    "  --jsonl                 une ligne JSON par état au lieu du tableau\n"
    "  --svg FICHIER           écrit aussi le diagramme des feux des battements joués\n"
    "                          (10000 battements au plus)\n"
    "  --review T0|T1|T2|T3    examine le plan sur deux cycles et donne ses constats\n"
    "                          (erreur, avertissement, note) ; état de sortie 1 s’il y a\n"
    "                          une erreur\n"
    "  --sumo DOSSIER          écrit dans DOSSIER un scénario SUMO du carrefour qui joue\n"
    "                          le plan\u00a0; état de sortie 1 si SUMO ne peut pas le\n"
    "                          montrer\n"
    "  --demand FICHIER        la demande du scénario, en lignes «\u00a0clé = "
    "valeur\u00a0»\u00a0:\n"
    "                          a_nord, a_sud, b_est, b_ouest (véhicules par heure\u00a0;\n"
    "                          600, 600, 300, 300 par défaut), gauche, droite (pour cent\n"
    "                          tournant\u00a0; 15 et 15 par défaut)\n";

int refuse(const std::string& reason) {
    std::cerr << "carrefour-trace : " << reason << "\n" << Usage;
    return 2;
}

void run(const std::vector<carrefour::Command>& script, carrefour::Report::Format format,
         carrefour::Timeline* timeline) {
    using namespace carrefour;
    TraceBoard board;
    Carrefour carrefour(board);
    Report report(std::cout, format);
    const Carrefour::Texts none{};
    const auto command = [&](Commande index, const Carrefour::Texts& texts, std::string_view name) {
        const Outcome outcome = carrefour.Go(index, texts);
        report.line(name, carrefour, board, outcome);
        if (timeline != nullptr) {
            timeline->recordCommand(index, texts, outcome, carrefour, board);
        }
    };
    for (const Command& step : script) {
        if (const auto* appliquer = std::get_if<Appliquer>(&step)) {
            command(Commande::Appliquer,
                    {appliquer->texts[0], appliquer->texts[1], appliquer->texts[2],
                     appliquer->texts[3]},
                    "appliquer");
        } else if (std::holds_alternative<Panne>(step)) {
            command(Commande::Panne, none, "panne");
        } else {
            const auto count = std::get<Battements>(step).count;
            for (std::int32_t i = 0; i < count; ++i) {
                const Outcome outcome = carrefour.Battement();
                report.line("battement", carrefour, board, outcome);
                if (timeline != nullptr) {
                    timeline->recordTick(carrefour, board);
                }
            }
        }
    }
}

int review(const std::string& plan) {
    const carrefour::ParsedCommand parsed = carrefour::parseCommand("appliquer " + plan);
    if (!parsed.command) {
        return refuse("plan invalide « " + plan + " » : " + parsed.error);
    }
    const auto& texts = std::get<carrefour::Appliquer>(*parsed.command).texts;
    const carrefour::PlanReview planReview({texts[0], texts[1], texts[2], texts[3]});
    planReview.print(std::cout);
    std::cout.flush();
    return std::cout && !planReview.hasError() ? 0 : 1;
}

// Runs the plan on a fresh controller and writes the SUMO scenario that plays it.
int sumo(const std::string& folder, const std::optional<std::string>& demandFile,
         const std::string& plan) {
    using namespace carrefour;
    const ParsedCommand parsed = parseCommand("appliquer " + plan);
    if (!parsed.command) {
        return refuse("plan invalide «\u00a0" + plan + "\u00a0»\u00a0: " + parsed.error);
    }
    SumoDemand demand;
    if (demandFile) {
        std::ifstream in(*demandFile);
        SumoDemand::Parsed read = SumoDemand::read(in);
        if (in.is_open() && !read.demand) {
            return refuse(*demandFile + "\u00a0: " + read.error);
        }
        // A demand read to its end; a folder, for one, opens but cannot be read.
        if (!in.eof()) {
            return refuse("impossible de lire «\u00a0" + *demandFile + "\u00a0»");
        }
        demand = *read.demand;
    }

    const auto& texts = std::get<Appliquer>(*parsed.command).texts;
    const Carrefour::Texts view{texts[0], texts[1], texts[2], texts[3]};
    TraceBoard board;
    Carrefour carrefour(board);
    Timeline timeline;
    const Outcome applied = carrefour.Go(Commande::Appliquer, view);
    timeline.recordCommand(Commande::Appliquer, view, applied, carrefour, board);
    if (!applied.accepted()) {
        std::cerr << "carrefour-trace\u00a0: plan refusé\u00a0: " << describe(applied) << "\n";
        return 1;
    }
    const std::int16_t cycle = carrefour.Seuils()[0];
    std::vector<SignalSample> ticks;
    for (std::size_t i = 0; i < SumoSignalPlan::ticksNeeded(cycle); ++i) {
        carrefour.Battement();
        timeline.recordTick(carrefour, board);
        ticks.push_back({timeline.ticks().back().heads, timeline.ticks().back().arrows});
    }
    const SumoSignalPlan signalPlan(ticks, cycle);
    if (!signalPlan.refusal().empty()) {
        std::cerr << "carrefour-trace\u00a0: " << signalPlan.refusal() << "\n";
        return 1;
    }
    const std::string error = SumoScenario(signalPlan, demand).write(folder);
    if (!error.empty()) {
        std::cerr << "carrefour-trace\u00a0: " << error << "\n";
        return 2;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const carrefour::ParsedCommandLine parsed =
        carrefour::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.line) {
        return refuse(parsed.error);
    }
    const carrefour::CommandLine& options = *parsed.line;
    if (options.help) {
        std::cout << Usage;
        return 0;
    }
    if (options.review) {
        return review(*options.review);
    }
    if (options.sumo) {
        return sumo(*options.sumo, options.demand, options.commands.front());
    }

    std::vector<std::string> texts = options.commands;
    if (texts.empty()) {
        for (std::string line; std::getline(std::cin, line);) {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            if (!line.empty() && line.front() != '#') {
                texts.push_back(std::move(line));
            }
        }
    }

    // Every command is checked before the first one runs.
    std::vector<carrefour::Command> script;
    std::size_t ticks = 0;
    for (const std::string& text : texts) {
        carrefour::ParsedCommand command = carrefour::parseCommand(text);
        if (!command.command) {
            return refuse("commande invalide « " + text + " » : " + command.error);
        }
        if (const auto* battements = std::get_if<carrefour::Battements>(&*command.command)) {
            ticks += static_cast<std::size_t>(battements->count);
        }
        script.push_back(std::move(*command.command));
    }
    if (options.svg && ticks > carrefour::TimingDiagram::MaxTicks) {
        return refuse("le diagramme est limité à " +
                      std::to_string(carrefour::TimingDiagram::MaxTicks) +
                      " battements, il y en a " + std::to_string(ticks));
    }

    std::ofstream svg;
    if (options.svg) {
        svg.open(*options.svg, std::ios::binary);
        if (!svg) {
            std::cerr << "carrefour-trace : impossible d’écrire « " << *options.svg << " »\n";
            return 1;
        }
    }
    std::optional<carrefour::Timeline> timeline;
    if (options.svg) {
        timeline.emplace();
    }
    run(script, options.format, timeline ? &*timeline : nullptr);
    std::cout.flush();
    if (timeline) {
        carrefour::TimingDiagram(*timeline).write(svg);
        svg.close();
        if (!svg) {
            std::cerr << "carrefour-trace : impossible d’écrire « " << *options.svg << " »\n";
            return 1;
        }
    }
    return std::cout ? 0 : 1;
}
