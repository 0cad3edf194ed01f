// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The trace tool's command line: each argument list becomes one mode or one French
// refusal, and the help is the one the option table describes.
#include "CommandLine.h"

#include "TestNames.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace carrefour {
namespace {

// The mode parsed, as a test reads it: "trace jsonl svg=out.svg [battement]",
// "propose table 3/120/6 plan=25|6|20|10:25,6,20,10" (the limits, then the plan to
// compare with, as typed and as read).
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
        return "review " + texts(review->plan) +
               (review->demand ? " demand=" + *review->demand : "");
    }
    if (const auto* propose = std::get_if<ProposeMode>(&mode)) {
        std::ostringstream text;
        text << "propose " << (propose->format == Report::Format::JsonLines ? "jsonl" : "table")
             << ' ' << propose->limits.yellow << '/' << propose->limits.cycleMax << '/'
             << propose->limits.greenMin;
        if (propose->demand) {
            text << " demand=" << *propose->demand;
        }
        if (propose->plan) {
            text << " plan=" << propose->plan->text << ':';
            for (std::size_t i = 0; i < propose->plan->durations.size(); ++i) {
                text << (i ? "," : "") << propose->plan->durations[i];
            }
        }
        return text.str();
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
        Call{"ReviewWithDemand",
             {"--review", "1|1|1|1", "--demand", "d.txt"},
             "review 1|1|1|1 demand=d.txt"},
        Call{"Propose", {"--propose"}, "propose table 3/120/6"},
        Call{"ProposeWithLimits",
             {"--jaune", "4", "--propose", "--cycle-max", "90", "--vert-min", "8"},
             "propose table 4/90/8"},
        Call{"ProposeAtTheLimits",
             {"--propose", "--jaune", "30", "--cycle-max", "240", "--vert-min", "50"},
             "propose table 30/240/50"},
        Call{"ProposeWithDemandAndJsonLines",
             {"--propose", "--demand", "d.txt", "--jsonl"},
             "propose jsonl 3/120/6 demand=d.txt"},
        // The plan to compare with keeps its text and is read as the controller reads it.
        Call{"ProposeWithAPlan",
             {"--propose", "--plan", "25|6|20.5|010"},
             "propose table 3/120/6 plan=25|6|20.5|010:25,6,20.5,10"},
        Call{"ProposeWithAPlanOfWords",
             {"--propose", "--plan", "25|6|vingt|10"},
             "propose table 3/120/6 plan=25|6|vingt|10:25,6,0,10"},
        Call{"ProposalTwice", {"--propose", "--propose"}, "propose table 3/120/6"},
        Call{"Help", {"--help"}, "help"}, Call{"ShortHelp", {"-h"}, "help"},
        Call{"HelpWinsOverAProposal", {"--propose", "--jaune", "99", "--help"}, "help"},
        Call{"HelpWinsOverAReview", {"--review", "1|2", "--help"}, "help"},
        Call{"HelpWinsOverTheTrace", {"--jsonl", "--help", "battement"}, "help"},
        // Help wins over everything among the options, what would be refused included.
        Call{"HelpWinsOverAnUnknownOption", {"-h", "--bogus"}, "help"},
        Call{"HelpAfterAnUnknownOption", {"--bogus", "--help"}, "help"},
        Call{"HelpWinsOverADemandAlone", {"--demand", "d.txt", "--help"}, "help"},
        Call{"HelpWinsOverAMissingValue", {"--svg", "--help"}, "help"},
        Call{"HelpAfterAnEmptyValue", {"--svg", "", "--help"}, "help"},
        Call{"HelpAfterAValueGivenTwice", {"--svg", "a", "--svg", "b", "-h"}, "help"},
        Call{"HelpWinsOverALimitOutOfRange", {"--propose", "--jaune", "99", "-h"}, "help"},
        // After the first operand, it is a command like any other.
        Call{"HelpAfterACommand", {"battement", "--help"}, "trace table [battement,--help]"},
        // A file whose name starts like an option, written so that it does not.
        Call{"SvgFileNamedLikeAnOption",
             {"--svg", "./--jsonl", "battement"},
             "trace table svg=./--jsonl [battement]"},
        Call{"GreenMinWithLeadingZeros",
             {"--propose", "--vert-min", "0006"},
             "propose table 3/120/6"},
        Call{"LimitsWithManyLeadingZeros",
             {"--propose", "--jaune", "0000000004", "--cycle-max", "000000090"},
             "propose table 4/90/6"},
        Call{"Version", {"--version"}, "version"},
        Call{"VersionWithTraceOptions", {"--jsonl", "--version", "battement"}, "version"}),
    test::byName);

INSTANTIATE_TEST_SUITE_P(
    Refusals, CommandLine,
    testing::Values(
        Call{"UnknownOption", {"--vert"}, "option inconnue «\u00A0--vert\u00A0»"},
        Call{"LoneDash", {"-"}, "option inconnue «\u00A0-\u00A0»"},
        // The first refusal is told, once no --help follows.
        Call{"FirstOfTwoRefusals", {"--bogus", "--svg"}, "option inconnue «\u00A0--bogus\u00A0»"},
        Call{"HelpAsAnOperand",
             {"--bogus", "battement", "--help"},
             "option inconnue «\u00A0--bogus\u00A0»"},
        Call{"MissingValue", {"--svg"}, "il manque la valeur de «\u00A0--svg\u00A0»"},
        Call{
            "EmptyValue", {"--sumo", "", "1|1|1|1"}, "il manque la valeur de «\u00A0--sumo\u00A0»"},
        Call{"ValueTwice", {"--svg", "a", "--svg", "b"}, "«\u00A0--svg\u00A0» est donné deux fois"},
        Call{"ReviewTwice",
             {"--review", "1|1|1|1", "--review", "2|2|2|2"},
             "«\u00A0--review\u00A0» est donné deux fois"},
        Call{
            "ReviewWithACommand",
            {"--review", "25|6|20|10", "battement"},
            "«\u00A0--review\u00A0» s’emploie seul ou avec «\u00A0--demand FICHIER\u00A0», suivi des quatre durées T0|T1|T2|T3"},
        Call{
            "ReviewWithJsonLines",
            {"--jsonl", "--review", "25|6|20|10"},
            "«\u00A0--review\u00A0» s’emploie seul ou avec «\u00A0--demand FICHIER\u00A0», suivi des quatre durées T0|T1|T2|T3"},
        Call{
            "ReviewWithVersion",
            {"--version", "--review", "25|6|20|10"},
            "«\u00A0--review\u00A0» s’emploie seul ou avec «\u00A0--demand FICHIER\u00A0», suivi des quatre durées T0|T1|T2|T3"},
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
        Call{
            "SumoAndReviewWithAPlan",
            {"--sumo", "dossier", "--review", "1|1|1|1", "1|1|1|1"},
            "«\u00A0--review\u00A0» s’emploie seul ou avec «\u00A0--demand FICHIER\u00A0», suivi des quatre durées T0|T1|T2|T3"},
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
        Call{
            "DemandAlone",
            {"--demand", "d.txt"},
            "«\u00A0--demand\u00A0» s’emploie avec «\u00A0--review\u00A0», «\u00A0--sumo\u00A0» ou «\u00A0--propose\u00A0»"},
        Call{
            "DemandWithATrace",
            {"--demand", "d.txt", "--jsonl", "battement"},
            "«\u00A0--demand\u00A0» s’emploie avec «\u00A0--review\u00A0», «\u00A0--sumo\u00A0» ou «\u00A0--propose\u00A0»"},
        Call{"YellowWithoutProposal",
             {"--jaune", "4"},
             "«\u00A0--jaune\u00A0» s’emploie avec «\u00A0--propose\u00A0»"},
        Call{"PlanWithASumoScenario",
             {"--plan", "1|1|1|1", "--sumo", "dossier", "1|1|1|1"},
             "«\u00A0--plan\u00A0» s’emploie avec «\u00A0--propose\u00A0»"},
        Call{"CycleMaxTwice",
             {"--propose", "--cycle-max", "90", "--cycle-max", "80"},
             "«\u00A0--cycle-max\u00A0» est donné deux fois"},
        Call{"PlanWithoutValue",
             {"--propose", "--plan"},
             "il manque la valeur de «\u00A0--plan\u00A0»"},
        Call{
            "ProposalWithACommand",
            {"--propose", "battement"},
            "«\u00A0--propose\u00A0» s’emploie seul ou avec «\u00A0--demand\u00A0», «\u00A0--jsonl\u00A0», «\u00A0--jaune\u00A0», «\u00A0--cycle-max\u00A0», «\u00A0--vert-min\u00A0» et «\u00A0--plan\u00A0», sans commande"},
        Call{
            "ProposalWithSvg",
            {"--propose", "--svg", "d.svg"},
            "«\u00A0--propose\u00A0» s’emploie seul ou avec «\u00A0--demand\u00A0», «\u00A0--jsonl\u00A0», «\u00A0--jaune\u00A0», «\u00A0--cycle-max\u00A0», «\u00A0--vert-min\u00A0» et «\u00A0--plan\u00A0», sans commande"},
        Call{
            "ProposalWithAReview",
            {"--propose", "--review", "1|1|1|1"},
            "«\u00A0--review\u00A0» s’emploie seul ou avec «\u00A0--demand FICHIER\u00A0», suivi des quatre durées T0|T1|T2|T3"},
        Call{
            "ProposalWithVersion",
            {"--version", "--propose"},
            "«\u00A0--propose\u00A0» s’emploie seul ou avec «\u00A0--demand\u00A0», «\u00A0--jsonl\u00A0», «\u00A0--jaune\u00A0», «\u00A0--cycle-max\u00A0», «\u00A0--vert-min\u00A0» et «\u00A0--plan\u00A0», sans commande"},
        Call{
            "YellowOutOfRange",
            {"--propose", "--jaune", "31"},
            "«\u00A0--jaune\u00A0» vaut un nombre entier de secondes de 1 à 30, pas «\u00A031\u00A0»"},
        Call{
            "NoYellow",
            {"--propose", "--jaune", "0"},
            "«\u00A0--jaune\u00A0» vaut un nombre entier de secondes de 1 à 30, pas «\u00A00\u00A0»"},
        Call{
            "CycleMaxOutOfRange",
            {"--propose", "--cycle-max", "241"},
            "«\u00A0--cycle-max\u00A0» vaut un nombre entier de secondes de 1 à 240, pas «\u00A0241\u00A0»"},
        Call{
            "GreenMinNotANumber",
            {"--propose", "--vert-min", "6s"},
            "«\u00A0--vert-min\u00A0» vaut un nombre entier de secondes de 1 à 60, pas «\u00A06s\u00A0»"},
        Call{
            "GreenMinOverItsRangeWithLeadingZeros",
            {"--propose", "--vert-min", "00061"},
            "«\u00A0--vert-min\u00A0» vaut un nombre entier de secondes de 1 à 60, pas «\u00A000061\u00A0»"},
        Call{
            "CycleMaxPastInt",
            {"--propose", "--cycle-max", "4294967416"},
            "«\u00A0--cycle-max\u00A0» vaut un nombre entier de secondes de 1 à 240, pas «\u00A04294967416\u00A0»"},
        Call{
            "SvgWithAnOptionForFile",
            {"--svg", "--jsonl", "battement"},
            "il manque la valeur de «\u00A0--svg\u00A0»\u00A0: «\u00A0--jsonl\u00A0» est une option"},
        Call{
            "SumoWithAnOptionForFolder",
            {"--sumo", "--demand", "d.txt", "25|6|20|10"},
            "il manque la valeur de «\u00A0--sumo\u00A0»\u00A0: «\u00A0--demand\u00A0» est une option"},
        Call{
            "PlanWithAnOptionForPlan",
            {"--propose", "--plan", "--jsonl"},
            "il manque la valeur de «\u00A0--plan\u00A0»\u00A0: «\u00A0--jsonl\u00A0» est une option"},
        // 3 × (3 + 6) = 27 s.
        Call{
            "NoRoomForACycle",
            {"--propose", "--cycle-max", "26"},
            "aucun cycle possible\u00A0: trois jaunes de 3\u00A0s et trois verts d’au moins 6\u00A0s dépassent le cycle maximal de 26\u00A0s"},
        Call{
            "ProposalWithABadPlan",
            {"--propose", "--plan", "1|2"},
            "plan invalide «\u00A01|2\u00A0»\u00A0: il faut quatre durées séparées par trois «\u00A0|\u00A0»"},
        Call{
            "ProposalWithANegativeYellow",
            {"--propose", "--plan", "25|-1|20|10"},
            "plan invalide «\u00A025|-1|20|10\u00A0»\u00A0: La durée «\u00A0Jaune\u00A0» est négative\u00A0: saisissez une valeur de 0 à 10\u202F904\u00A0s avec les autres durées saisies."},
        // « Appliquer » refuses these plans, with these very sentences.
        Call{
            "ProposalWithACycleTooLong",
            {"--propose", "--plan", "40000|3|20|10"},
            "plan invalide «\u00A040000|3|20|10\u00A0»\u00A0: La durée du cycle dépasserait 32\u202F767\u00A0s\u00A0: «\u00A0Vert voie A\u00A0» ne peut pas dépasser 32\u202F728\u00A0s avec les autres durées saisies."},
        Call{
            "ProposalWithACountdownTooLarge",
            {"--propose", "--plan", "0|0|32767|0"},
            "plan invalide «\u00A00|0|32767|0\u00A0»\u00A0: Le compteur dépasserait 32\u202F767\u00A0s\u00A0: «\u00A0Vert voie B\u00A0» ne peut pas dépasser 32\u202F766\u00A0s avec les autres durées saisies."},
        Call{
            "ProposalWithAGreenPastTheDoubles",
            {"--propose", "--plan", "1|1|" + std::string(400, '9') + "|1"},
            "plan invalide «\u00A01|1|" + std::string(400, '9') +
                "|1\u00A0»\u00A0: La durée du cycle dépasserait 32\u202F767\u00A0s\u00A0: «\u00A0Vert voie B\u00A0» ne peut pas dépasser 32\u202F762\u00A0s avec les autres durées saisies."}),
    test::byName);

TEST(CommandLine, HelpIsWrittenFromTheOptionTable) {
    EXPECT_EQ(
        usage(),
        "Utilisation\u00A0: carrefour-trace [--jsonl] [--svg FICHIER] [COMMANDE]...\n"
        "              carrefour-trace --review T0|T1|T2|T3 [--demand FICHIER]\n"
        "              carrefour-trace --sumo DOSSIER [--demand FICHIER] T0|T1|T2|T3\n"
        "              carrefour-trace --propose [--jsonl] [--demand FICHIER]\n"
        "                              [--jaune S] [--cycle-max S] [--vert-min S]\n"
        "                              [--plan T0|T1|T2|T3]\n"
        "              carrefour-trace --help | --version\n"
        "Sans commande, les commandes sont lues sur l’entrée standard, une par ligne\n"
        "(les lignes vides et celles qui commencent par «\u00A0#\u00A0» sont ignorées).\n"
        "  appliquer T0|T1|T2|T3   applique les durées Vert voie A|Jaune|Vert voie B|Vert voie G\n"
        "  panne                   passe en clignotant\n"
        "  battement [N]           N battements d’une seconde (1 à 1 000 000, 1 par défaut)\n"
        "  --jsonl                 une ligne JSON par état au lieu du tableau\n"
        "                          (avec --propose, la proposition en un objet JSON)\n"
        "  --svg FICHIER           écrit aussi le diagramme des feux des battements joués\n"
        "                          (10 000 battements au plus)\n"
        "  --review T0|T1|T2|T3    examine le plan sur deux cycles et donne ses constats\n"
        "                          (erreur, avertissement, note)\u00A0; état de sortie 1 s’il y a\n"
        "                          une erreur\u00A0; avec la demande, signale les groupes de\n"
        "                          voies saturés\n"
        "  --sumo DOSSIER          écrit dans DOSSIER un scénario SUMO du carrefour qui joue\n"
        "                          le plan\u00A0; état de sortie 1 si SUMO ne peut pas le\n"
        "                          montrer\n"
        "  --demand FICHIER        la demande du scénario, en lignes «\u00A0clé = valeur\u00A0»\u00A0:\n"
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
        "  --version               affiche la version\n");
}

} // namespace
} // namespace carrefour
