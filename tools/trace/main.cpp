// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// carrefour-trace: runs the signal controller without a window, on commands given
// as arguments or read from standard input, and prints the state after each one;
// it can also draw the run as a timing diagram, or review a timing plan.
#include "AdviceReport.h"
#include "CommandLine.h"
#include "DemandTraffic.h"
#include "Duration.h"
#include "FrenchText.h"
#include "PlanReview.h"
#include "Report.h"
#include "Script.h"
#include "SumoDemand.h"
#include "SumoExport.h"
#include "Timeline.h"
#include "TimingDiagram.h"
#include "TraceEngine.h"
#include "TraceVersion.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace carrefour;

std::string usage() {
    const std::string ticks = formatNumber(MaxTicks);
    const std::string diagramTicks = formatNumber(TimingDiagram::MaxTicks);
    return "Utilisation\u00A0: carrefour-trace [--jsonl] [--svg FICHIER] [COMMANDE]...\n"
           "              carrefour-trace --review T0|T1|T2|T3 [--demand FICHIER]\n"
           "              carrefour-trace --sumo DOSSIER [--demand FICHIER] T0|T1|T2|T3\n"
           "              carrefour-trace --propose [--demand FICHIER] [--jaune S] [--cycle-max "
           "S]\n"
           "                              [--vert-min S] [--plan T0|T1|T2|T3] [--jsonl]\n"
           "              carrefour-trace --help | --version\n"
           "Sans commande, les commandes sont lues sur l’entrée standard, une par ligne\n"
           "(les lignes vides et celles qui commencent par " +
           guillemets("#") +
           " sont ignorées).\n"
           "  appliquer T0|T1|T2|T3   applique les durées Vert voie A|Jaune|Vert voie B|Vert voie "
           "G\n"
           "  panne                   passe en clignotant\n"
           "  battement [N]           N battements d’une seconde (1 à " +
           ticks +
           ", 1 par défaut)\n"
           "  --jsonl                 une ligne JSON par état au lieu du tableau\n"
           "  --svg FICHIER           écrit aussi le diagramme des feux des battements joués\n"
           "                          (" +
           diagramTicks +
           " battements au plus)\n"
           "  --review T0|T1|T2|T3    examine le plan sur deux cycles et donne ses constats\n"
           "                          (erreur, avertissement, note)\u00A0; état de sortie 1 s’il y "
           "a\n"
           "                          une erreur\u00A0; avec la demande, signale les groupes de\n"
           "                          voies saturés\n"
           "  --sumo DOSSIER          écrit dans DOSSIER un scénario SUMO du carrefour qui joue\n"
           "                          le plan\u00A0; état de sortie 1 si SUMO ne peut pas le\n"
           "                          montrer\n"
           "  --demand FICHIER        la demande du scénario, en lignes " +
           guillemets("clé = valeur") +
           "\u00A0:\n"
           "                          a_nord, a_sud, b_est, b_ouest (véhicules par heure\u00A0;\n"
           "                          600, 600, 300, 300 par défaut), gauche, droite (pour cent\n"
           "                          tournant\u00A0; 15 et 15 par défaut)\u00A0; pour --propose\n"
           "                          et --review aussi sature_a, sature_b, sature_g (débits\n"
           "                          de saturation, véhicules par heure de vert) et perte\n"
           "                          (temps perdu par phase en plus du jaune, en dixièmes\n"
           "                          de seconde)\n"
           "  --propose               propose les quatre durées du plan de moindre retard\n"
           "                          attendu pour la demande\u00A0; état de sortie 1 si aucun\n"
           "                          plan ne peut la servir\n"
           "  --jaune S               le jaune du plan proposé (3\u00A0s par défaut)\n"
           "  --cycle-max S           le cycle le plus long essayé (120\u00A0s par défaut)\n"
           "  --vert-min S            le vert le plus court essayé (6\u00A0s par défaut)\n"
           "  --plan T0|T1|T2|T3      un plan à comparer avec la proposition\n"
           "  --help, -h              affiche cette aide\n"
           "  --version               affiche la version\n";
}

void complain(const std::string& message) {
    std::cerr << "carrefour-trace\u00A0: " << message << "\n";
}

int refuse(const std::string& reason) {
    complain(reason);
    std::cerr << usage();
    return 2;
}

// The demand of --demand, or the default one; empty after a refusal printed.
std::optional<SumoDemand> demandOf(const CommandLine& options) {
    if (!options.demand) {
        return SumoDemand();
    }
    SumoDemand::Parsed read = SumoDemand::readFile(*options.demand);
    if (!read.demand) {
        refuse(read.error);
    }
    return read.demand;
}

int review(const CommandLine& options) {
    const std::optional<SumoDemand> demand = demandOf(options);
    if (!demand) {
        return 2;
    }
    const PlanReview planReview(*options.review, *demand);
    planReview.print(std::cout);
    std::cout.flush();
    return std::cout && !planReview.hasError() ? 0 : 1;
}

// Writes the SUMO scenario of the plan: 0 when written, 1 when the plan is refused,
// 2 for a demand or a folder that cannot be used.
int sumo(const CommandLine& options) {
    const std::optional<SumoDemand> demand = demandOf(options);
    if (!demand) {
        return 2;
    }
    const SumoExport written = exportToSumo(*options.sumoPlan, *demand, *options.sumo);
    switch (written.status) {
    case SumoExport::Status::Written:
        return 0;
    case SumoExport::Status::Refused:
        complain(written.message);
        return 1;
    case SumoExport::Status::Failed:
        complain(written.message);
        return 2;
    }
    return 2;
}

// The advisor's plan for the demand: 0 when proposed, 1 when no plan can serve it,
// 2 for a demand or a plan to compare that cannot be used.
int propose(const CommandLine& options) {
    const std::optional<SumoDemand> demand = demandOf(options);
    if (!demand) {
        return 2;
    }
    const Propose& asked = *options.propose;
    std::optional<advice::GivenPlan> given;
    if (asked.plan) {
        given.emplace();
        for (std::size_t i = 0; i < given->durations.size(); ++i) {
            given->text += (i == 0 ? "" : "|") + asked.plan->texts[i];
        }
        for (std::size_t i = 0; i < given->durations.size(); ++i) {
            given->durations[i] = readDuration(asked.plan->texts[i]);
            if (!std::isfinite(given->durations[i]) || given->durations[i] < 0) {
                return refuse("plan invalide " + guillemets(given->text) +
                              std::string(NoBreakSpace) + ": " + guillemets(DurationCaptions[i]) +
                              " doit être un nombre de secondes positif ou nul");
            }
        }
    }
    const advice::AdviceReport report(trafficOf(*demand), asked.limits, given);
    if (!report.refusal().empty()) {
        complain(report.refusal());
        return 1;
    }
    if (options.format == Report::Format::JsonLines) {
        report.writeJson(std::cout);
    } else {
        report.writeText(std::cout);
    }
    std::cout.flush();
    return std::cout ? 0 : 1;
}

int trace(const CommandLine& options) {
    const ParsedScript script =
        parseScript(options.commands.empty() ? readScript(std::cin) : options.commands);
    if (!script.commands) {
        return refuse(script.error);
    }
    if (options.svg && script.ticks > TimingDiagram::MaxTicks) {
        return refuse("le diagramme est limité à " +
                      formatNumber(static_cast<double>(TimingDiagram::MaxTicks)) +
                      " battements, il y en a " + formatNumber(static_cast<double>(script.ticks)));
    }

    std::ofstream svg;
    if (options.svg) {
        svg.open(*options.svg, std::ios::binary);
        if (!svg) {
            complain("impossible d’écrire " + guillemets(*options.svg));
            return 1;
        }
    }
    Report report(std::cout, options.format);
    std::optional<Timeline> timeline;
    if (options.svg) {
        timeline.emplace();
    }
    TraceEngine engine([&](const Snapshot& step) {
        report.write(step);
        if (timeline) {
            timeline->record(step);
        }
    });
    engine.run(*script.commands);
    std::cout.flush();
    if (timeline) {
        TimingDiagram(*timeline).write(svg);
        svg.close();
        if (!svg) {
            complain("impossible d’écrire " + guillemets(*options.svg));
            return 1;
        }
    }
    return std::cout ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const ParsedCommandLine parsed =
        parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.line) {
        return refuse(parsed.error);
    }
    const CommandLine& options = *parsed.line;
    if (options.help) {
        std::cout << usage();
        return 0;
    }
    if (options.version) {
        std::cout << "carrefour-trace " << build::TraceVersion << '\n';
        return 0;
    }
    if (options.review) {
        return review(options);
    }
    if (options.propose) {
        return propose(options);
    }
    if (options.sumo) {
        return sumo(options);
    }
    return trace(options);
}
