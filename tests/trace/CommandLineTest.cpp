// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The trace tool's command line: each argument list becomes one mode or one French
// refusal, and the help is the one the option table describes.
#include "CommandLine.h"

#include "TestNames.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace carrefour {
namespace {

// The mode parsed, as a test reads it: "trace jsonl svg=out.svg [battement]".
std::string described(const ToolMode& mode) {
    const auto texts = [](const Appliquer& plan) {
        return plan.texts[0] + "|" + plan.texts[1] + "|" + plan.texts[2] + "|" + plan.texts[3];
    };
    if (const auto* trace = std::get_if<TraceMode>(&mode)) {
        std::string text =
            trace->format == Report::Format::JsonLines ? "trace jsonl" : "trace table";
        text += trace->svg ? " svg=" + *trace->svg : "";
        text += " [";
        for (std::size_t i = 0; i < trace->commands.size(); ++i) {
            text += (i ? "," : "") + trace->commands[i];
        }
        return text + "]";
    }
    if (const auto* review = std::get_if<ReviewMode>(&mode)) {
        return "review " + texts(review->plan);
    }
    if (const auto* sumo = std::get_if<SumoMode>(&mode)) {
        return "sumo " + sumo->folder + " " + texts(sumo->plan) +
               (sumo->demand ? " demand=" + *sumo->demand : "");
    }
    return std::holds_alternative<HelpMode>(mode) ? "help" : "version";
}

struct Call {
    const char* name;
    std::vector<std::string> arguments;
    std::string expected; // the mode described, or the refusal
};

class CommandLine : public testing::TestWithParam<Call> {};

TEST_P(CommandLine, SelectsOneModeOrRefusesInFrench) {
    const ParsedCommandLine parsed = parseCommandLine(GetParam().arguments);
    EXPECT_EQ(parsed.mode ? described(*parsed.mode) : parsed.error, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, CommandLine,
    testing::Values(
        Call{"NoArgument", {}, "trace table []"},
        Call{"OptionsBeforeCommands",
             {"--jsonl", "--svg", "out.svg", "battement", "--version"},
             "trace jsonl svg=out.svg [battement,--version]"},
        Call{"FlagTwice", {"--jsonl", "--jsonl", "panne"}, "trace jsonl [panne]"},
        Call{"ValueStartingWithADash", {"--svg", "-x.svg"}, "trace table svg=-x.svg []"},
        Call{"Review", {"--review", "1|2||4"}, "review 1|2||4"},
        Call{"Sumo", {"--sumo", "dossier", "25|6|20|10"}, "sumo dossier 25|6|20|10"},
        Call{"SumoWithDemand",
             {"--demand", "d.txt", "--sumo", "dossier", "25|6|20|10"},
             "sumo dossier 25|6|20|10 demand=d.txt"},
        Call{"Help", {"--help"}, "help"}, Call{"ShortHelp", {"-h"}, "help"},
        Call{"HelpWinsOverAReview", {"--review", "1|2", "--help"}, "help"},
        Call{"HelpWinsOverTheTrace", {"--jsonl", "--help", "battement"}, "help"},
        Call{"Version", {"--version"}, "version"},
        Call{"VersionWithTraceOptions", {"--jsonl", "--version", "battement"}, "version"}),
    test::byName);

INSTANTIATE_TEST_SUITE_P(
    Refusals, CommandLine,
    testing::Values(
        Call{"UnknownOption", {"--vert"}, "option inconnue «\u00A0--vert\u00A0»"},
        Call{"LoneDash", {"-"}, "option inconnue «\u00A0-\u00A0»"},
        Call{"MissingValue", {"--svg"}, "il manque la valeur de «\u00A0--svg\u00A0»"},
        Call{
            "EmptyValue", {"--sumo", "", "1|1|1|1"}, "il manque la valeur de «\u00A0--sumo\u00A0»"},
        Call{"ValueTwice", {"--svg", "a", "--svg", "b"}, "«\u00A0--svg\u00A0» est donné deux fois"},
        Call{"ReviewTwice",
             {"--review", "1|1|1|1", "--review", "2|2|2|2"},
             "«\u00A0--review\u00A0» est donné deux fois"},
        Call{"ReviewWithACommand",
             {"--review", "25|6|20|10", "battement"},
             "«\u00A0--review\u00A0» s’emploie seul, suivi des quatre durées T0|T1|T2|T3"},
        Call{"ReviewWithJsonLines",
             {"--jsonl", "--review", "25|6|20|10"},
             "«\u00A0--review\u00A0» s’emploie seul, suivi des quatre durées T0|T1|T2|T3"},
        Call{"ReviewWithVersion",
             {"--version", "--review", "25|6|20|10"},
             "«\u00A0--review\u00A0» s’emploie seul, suivi des quatre durées T0|T1|T2|T3"},
        Call{
            "ReviewOfABadPlan",
            {"--review", "1|2"},
            "plan invalide «\u00A01|2\u00A0»\u00A0: il faut quatre durées séparées par trois «\u00A0|\u00A0»"},
        Call{
            "SumoWithoutPlan",
            {"--sumo", "dossier"},
            "«\u00A0--sumo DOSSIER\u00A0» s’emploie seul ou avec «\u00A0--demand FICHIER\u00A0», suivi des quatre durées T0|T1|T2|T3"},
        Call{
            "SumoWithTwoOperands",
            {"--sumo", "dossier", "1|1|1|1", "battement"},
            "«\u00A0--sumo DOSSIER\u00A0» s’emploie seul ou avec «\u00A0--demand FICHIER\u00A0», suivi des quatre durées T0|T1|T2|T3"},
        Call{
            "SumoWithSvg",
            {"--svg", "d.svg", "--sumo", "dossier", "1|1|1|1"},
            "«\u00A0--sumo DOSSIER\u00A0» s’emploie seul ou avec «\u00A0--demand FICHIER\u00A0», suivi des quatre durées T0|T1|T2|T3"},
        // The operands are checked first: the plan is too many for --review, or one
        // too few for --sumo.
        Call{"SumoAndReviewWithAPlan",
             {"--sumo", "dossier", "--review", "1|1|1|1", "1|1|1|1"},
             "«\u00A0--review\u00A0» s’emploie seul, suivi des quatre durées T0|T1|T2|T3"},
        Call{
            "SumoAndReviewWithoutPlan",
            {"--review", "1|1|1|1", "--sumo", "dossier"},
            "«\u00A0--sumo DOSSIER\u00A0» s’emploie seul ou avec «\u00A0--demand FICHIER\u00A0», suivi des quatre durées T0|T1|T2|T3"},
        Call{
            "VersionWithSumo",
            {"--version", "--sumo", "dossier", "1|1|1|1"},
            "«\u00A0--sumo DOSSIER\u00A0» s’emploie seul ou avec «\u00A0--demand FICHIER\u00A0», suivi des quatre durées T0|T1|T2|T3"},
        Call{
            "SumoOfABadPlan",
            {"--sumo", "dossier", "x"},
            "plan invalide «\u00A0x\u00A0»\u00A0: il faut quatre durées séparées par trois «\u00A0|\u00A0»"},
        Call{"DemandWithoutSumo",
             {"--demand", "d.txt"},
             "«\u00A0--demand\u00A0» s’emploie avec «\u00A0--sumo\u00A0»"},
        Call{"DemandWithAReview",
             {"--review", "1|1|1|1", "--demand", "d.txt"},
             "«\u00A0--demand\u00A0» s’emploie avec «\u00A0--sumo\u00A0»"},
        Call{"DemandWithHelp",
             {"--demand", "d.txt", "--help"},
             "«\u00A0--demand\u00A0» s’emploie avec «\u00A0--sumo\u00A0»"}),
    test::byName);

TEST(CommandLine, HelpIsWrittenFromTheOptionTable) {
    EXPECT_EQ(
        usage(),
        "Utilisation\u00A0: carrefour-trace [--jsonl] [--svg FICHIER] [COMMANDE]...\n"
        "              carrefour-trace --review T0|T1|T2|T3\n"
        "              carrefour-trace --sumo DOSSIER [--demand FICHIER] T0|T1|T2|T3\n"
        "              carrefour-trace --help | --version\n"
        "Sans commande, les commandes sont lues sur l’entrée standard, une par ligne\n"
        "(les lignes vides et celles qui commencent par «\u00A0#\u00A0» sont ignorées).\n"
        "  appliquer T0|T1|T2|T3   applique les durées Vert voie A|Jaune|Vert voie B|Vert voie G\n"
        "  panne                   passe en clignotant\n"
        "  battement [N]           N battements d’une seconde (1 à 1 000 000, 1 par défaut)\n"
        "  --jsonl                 une ligne JSON par état au lieu du tableau\n"
        "  --svg FICHIER           écrit aussi le diagramme des feux des battements joués\n"
        "                          (10 000 battements au plus)\n"
        "  --review T0|T1|T2|T3    examine le plan sur deux cycles et donne ses constats\n"
        "                          (erreur, avertissement, note)\u00A0; état de sortie 1 s’il y a\n"
        "                          une erreur\n"
        "  --sumo DOSSIER          écrit dans DOSSIER un scénario SUMO du carrefour qui joue\n"
        "                          le plan\u00A0; état de sortie 1 si SUMO ne peut pas le\n"
        "                          montrer\n"
        "  --demand FICHIER        la demande du scénario, en lignes «\u00A0clé = valeur\u00A0»\u00A0:\n"
        "                          a_nord, a_sud, b_est, b_ouest (véhicules par heure\u00A0;\n"
        "                          600, 600, 300, 300 par défaut), gauche, droite (pour cent\n"
        "                          tournant\u00A0; 15 et 15 par défaut)\n"
        "  --help, -h              affiche cette aide\n"
        "  --version               affiche la version\n");
}

} // namespace
} // namespace carrefour
