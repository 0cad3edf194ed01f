// carrefour-trace: runs the signal controller without a window, on commands given
// as arguments or read from standard input, and prints the state after each one.
#include "Carrefour.h"
#include "Report.h"
#include "Script.h"
#include "TraceBoard.h"

#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr std::string_view Usage =
    "Utilisation : carrefour-trace [--jsonl] [COMMANDE]...\n"
    "Sans commande, les commandes sont lues sur l’entrée standard, une par ligne\n"
    "(les lignes vides et celles qui commencent par « # » sont ignorées).\n"
    "  appliquer T0|T1|T2|T3   applique les durées Vert voie A|Jaune|Vert voie B|Vert voie G\n"
    "  panne                   passe en clignotant\n"
    "  battement [N]           N battements d’une seconde (1 à 1000000, 1 par défaut)\n"
    "  --jsonl                 une ligne JSON par état au lieu du tableau\n";

struct Line {
    std::string text;
    carrefour::Command command;
};

int run(const std::vector<Line>& script, carrefour::Report::Format format) {
    using namespace carrefour;
    TraceBoard board;
    Carrefour carrefour(board);
    Report report(std::cout, format);
    const Carrefour::Texts none{};
    for (const Line& line : script) {
        if (const auto* appliquer = std::get_if<Appliquer>(&line.command)) {
            const Carrefour::Texts texts = {appliquer->texts[0], appliquer->texts[1],
                                            appliquer->texts[2], appliquer->texts[3]};
            const Outcome outcome = carrefour.Go(Commande::Appliquer, texts);
            report.line("appliquer", carrefour, board, outcome);
        } else if (std::holds_alternative<Panne>(line.command)) {
            report.line("panne", carrefour, board, carrefour.Go(Commande::Panne, none));
        } else {
            const auto count = std::get<Battements>(line.command).count;
            for (std::int32_t i = 0; i < count; ++i) {
                const Outcome outcome = carrefour.Battement();
                report.line("battement", carrefour, board, outcome);
            }
        }
    }
    std::cout.flush();
    return std::cout ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    auto format = carrefour::Report::Format::Table;
    if (!arguments.empty() && arguments.front() == "--jsonl") {
        format = carrefour::Report::Format::JsonLines;
        arguments.erase(arguments.begin());
    }
    if (!arguments.empty() && (arguments.front() == "--help" || arguments.front() == "-h")) {
        std::cout << Usage;
        return 0;
    }

    std::vector<std::string> texts;
    if (!arguments.empty()) {
        texts = std::move(arguments);
    } else {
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
    std::vector<Line> script;
    for (const std::string& text : texts) {
        carrefour::ParsedCommand parsed = carrefour::parseCommand(text);
        if (!parsed.command) {
            std::cerr << "carrefour-trace : commande invalide « " << text << " » : " << parsed.error
                      << "\n"
                      << Usage;
            return 2;
        }
        script.push_back({text, std::move(*parsed.command)});
    }
    return run(script, format);
}
