// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The trace tool's streams and files as a shell hands them over: an output that
// cannot be written in every mode, closed standard streams, an unreadable standard
// input, a diagram that cannot be written (kept whole or not at all), files saved
// with a byte-order mark or in UTF-16, and input read as it arrives in bounded memory.
#include "TestNames.h"
#include "TraceProcess.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using carrefour::test::shellQuoted;
using carrefour::test::temporaryFile;

struct Shell {
    int status = -1;
    std::string output;
    std::string errors;
};

// Runs `line` with /bin/sh and keeps its standard output and error.
Shell shell(const std::string& line) {
    const std::string errors = temporaryFile(".err");
    const carrefour::test::ProcessRun run =
        carrefour::test::runShell("{ " + line + "; } 2>" + shellQuoted(errors));
    std::ostringstream text;
    text << std::ifstream(errors).rdbuf();
    fs::remove(errors);
    return {run.status, run.output, text.str()};
}

// The tool with `arguments`, as a shell command.
std::string tool(const std::vector<std::string>& arguments) {
    std::string command = shellQuoted(CARREFOUR_TRACE);
    for (const std::string& argument : arguments) {
        command += " " + shellQuoted(argument);
    }
    return command;
}

// `command` (a simple command) with its memory bounded to some 256 MB, as a command
// that may stand in a pipeline: by the sanitizer's own limit in a sanitized build, whose
// shadow memory no address-space limit leaves room for, else by the address space.
std::string memoryCapped(const std::string& command) {
#ifdef __SANITIZE_ADDRESS__
    constexpr bool Sanitized = true;
#else
    constexpr bool Sanitized = false;
#endif
    return Sanitized
               ? "ASAN_OPTIONS=\"${ASAN_OPTIONS}:hard_rss_limit_mb=256:quarantine_size_mb=16\" " +
                     command
               : "(ulimit -v 262144; exec " + command + ")";
}

// A folder of the test's own, removed with everything in it.
struct Folder {
    fs::path path = temporaryFile(".d");
    Folder() { fs::create_directories(path); }
    ~Folder() { fs::remove_all(path); }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    std::vector<std::string> names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(path)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

std::string contents(const fs::path& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

const std::string Prefix = "carrefour-trace\u00A0: ";
const std::string DiskFull = Prefix + "impossible d’écrire la sortie\u00A0: disque plein\n";
const std::string Closed = Prefix + "impossible d’écrire la sortie\u00A0: flux fermé\n";

struct Mode {
    const char* name;
    std::vector<std::string> arguments;
    std::string input;
};

class FailedOutput : public testing::TestWithParam<Mode> {};

// Status 3 is neither a finding (1) nor bad input (2), whatever the mode.
TEST_P(FailedOutput, IsSaidAndEndsWithItsOwnStatus) {
    Folder folder;
    const fs::path input = folder.path / "entree";
    std::ofstream(input) << GetParam().input;
    const std::string command = tool(GetParam().arguments) + " <" + shellQuoted(input.string());
    const Shell full = shell(command + " >/dev/full");
    EXPECT_EQ(full.status, 3);
    EXPECT_EQ(full.errors, DiskFull);
    const Shell closed = shell(command + " >&-");
    EXPECT_EQ(closed.status, 3);
    EXPECT_EQ(closed.errors, Closed);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, FailedOutput,
    testing::Values(Mode{"Table", {"appliquer 25|6|20|10", "battement 73"}, ""},
                    Mode{"JsonLines", {"--jsonl", "battement 2"}, ""},
                    Mode{"StandardInput", {}, "appliquer 25|6|20|10\nbattement 3\n"},
                    Mode{"ReviewWithoutError", {"--review", "25|6|20|10"}, ""},
                    Mode{"ReviewWithAnError", {"--review", "25|0|20|0"}, ""},
                    Mode{"Propose", {"--propose"}, ""},
                    Mode{"ProposeJson", {"--propose", "--jsonl", "--plan", "25|6|20|10"}, ""},
                    Mode{"Help", {"--help"}, ""}, Mode{"Version", {"--version"}, ""}),
    carrefour::test::byName);

TEST(ClosedOutput, LeavesTheDiagramWholeAndClean) {
    Folder folder;
    const std::vector<std::string> run = {"appliquer 25|6|20|10", "battement 73"};
    const fs::path written = folder.path / "ecrit.svg";
    const fs::path closed = folder.path / "ferme.svg";
    std::vector<std::string> arguments = {"--svg", written.string()};
    arguments.insert(arguments.end(), run.begin(), run.end());
    ASSERT_EQ(shell(tool(arguments) + " >/dev/null").status, 0);
    arguments[1] = closed.string();
    const Shell result = shell(tool(arguments) + " >&-");
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.errors, Closed);
    EXPECT_EQ(contents(closed), contents(written));
    EXPECT_EQ(contents(closed).rfind("<?xml", 0), 0u);
}

struct BadInput {
    const char* name;
    std::string redirection;
    std::string error;
};

class UnreadableInput : public testing::TestWithParam<BadInput> {};

TEST_P(UnreadableInput, IsNoEmptyScript) {
    Folder folder;
    const Shell run = shell("cd " + shellQuoted(folder.path.string()) + " && " + tool({"--jsonl"}) +
                            " " + GetParam().redirection);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors,
              Prefix + "impossible de lire l’entrée standard\u00A0: " + GetParam().error + "\n");
}

INSTANTIATE_TEST_SUITE_P(Inputs, UnreadableInput,
                         testing::Values(BadInput{"Folder", "</", "c’est un dossier"},
                                         BadInput{"Closed", "<&-", "flux fermé"},
                                         BadInput{"WriteOnly", "0>entree", "flux fermé"}),
                         carrefour::test::byName);

struct DiagramTarget {
    const char* name;
    std::string target; // in the test's folder, where "fichier" is a file
    std::string prefix; // before the command
    std::string cause;
};

class FailedDiagram : public testing::TestWithParam<DiagramTarget> {};

// The previous diagram stays as it was, and nothing else is left beside it.
TEST_P(FailedDiagram, KeepsThePreviousOneAndSaysWhy) {
    Folder folder;
    std::ofstream(folder.path / "fichier") << "l’ancien diagramme";
    const DiagramTarget& target = GetParam();
    const std::string path =
        target.target.starts_with('/') ? target.target : (folder.path / target.target).string();
    const Shell run =
        shell(target.prefix + tool({"--svg", path, "appliquer 25|6|20|10", "battement 73"}) +
              " >/dev/null");
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.errors, Prefix + "impossible d’écrire «\u00A0" + path +
                              "\u00A0»\u00A0: " + target.cause + "\n");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"fichier"});
    EXPECT_EQ(contents(folder.path / "fichier"), "l’ancien diagramme");
}

INSTANTIATE_TEST_SUITE_P(
    Targets, FailedDiagram,
    testing::Values(
        // Blocks of 512 bytes: the diagram of a cycle is much larger than 4 KiB.
        DiagramTarget{"FileSizeLimit", "fichier", "ulimit -f 8; ", "fichier trop grand"},
        DiagramTarget{"DiskFull", "/dev/full", "", "disque plein"},
        DiagramTarget{"ParentIsAFile", "fichier/cycle.svg", "",
                      "un élément du chemin n’est pas un dossier"},
        DiagramTarget{"MissingFolder", "absent/cycle.svg", "", "fichier ou dossier introuvable"}),
    carrefour::test::byName);

TEST(Diagram, ReplacesTheFileAndKeepsALink) {
    Folder folder;
    const fs::path file = folder.path / "cycle.svg";
    std::ofstream(file) << "l’ancien diagramme";
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("cycle.svg", folder.path / "lien.svg");
    const Shell run =
        shell(tool({"--svg", (folder.path / "lien.svg").string(), "battement 3"}) + " >/dev/null");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"cycle.svg", "lien.svg"}));
    EXPECT_TRUE(fs::is_symlink(folder.path / "lien.svg"));
    EXPECT_EQ(contents(file).rfind("<?xml", 0), 0u);
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// SUMO's files go through the same writing: all of them or none, with the cause.
TEST(Scenario, KeepsThePreviousFilesAndSaysWhy) {
    Folder folder;
    std::ofstream(folder.path / "carrefour.nod.xml") << "l’ancien réseau";
    const Shell run = shell("ulimit -f 1; " + tool({"--sumo", folder.path.string(), "25|6|20|10"}));
    EXPECT_EQ(run.status, 2);
    // The edges are the first file past 512 bytes, the limit of "ulimit -f 1" in /bin/sh's
    // blocks.
    EXPECT_EQ(run.errors, Prefix + "impossible d’écrire «\u00A0" +
                              (folder.path / "carrefour.edg.xml").string() +
                              "\u00A0»\u00A0: fichier trop grand\n");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"carrefour.nod.xml"});
    EXPECT_EQ(contents(folder.path / "carrefour.nod.xml"), "l’ancien réseau");
}

struct Encoded {
    const char* name;
    std::string script; // on standard input; "" for none
    std::string demand; // the --review's --demand file; "" for none
    int status;
    std::string errors; // after the file's path for a demand
};

class EncodedFile : public testing::TestWithParam<Encoded> {};

TEST_P(EncodedFile, IsReadInUtf8WithOrWithoutItsMark) {
    Folder folder;
    const Encoded& file = GetParam();
    const fs::path demand = folder.path / "demande.txt";
    std::vector<std::string> arguments = {"--jsonl"};
    if (!file.demand.empty()) {
        std::ofstream(demand, std::ios::binary) << file.demand;
        arguments = {"--review", "25|6|20|10", "--demand", demand.string()};
    }
    const fs::path input = folder.path / "entree";
    std::ofstream(input, std::ios::binary) << file.script;
    const Shell run = shell(tool(arguments) + " <" + shellQuoted(input.string()));
    EXPECT_EQ(run.status, file.status);
    const std::string errors = run.errors.substr(0, run.errors.find('\n') + 1);
    EXPECT_EQ(errors, file.errors.empty()   ? ""
                      : file.demand.empty() ? Prefix + file.errors
                                            : Prefix + demand.string() + "\u00A0: " + file.errors);
}

INSTANTIATE_TEST_SUITE_P(
    Files, EncodedFile,
    testing::Values(Encoded{"ScriptWithMark",
                            "\xEF\xBB\xBF"
                            "appliquer 25|6|20|10\r\nbattement\r\n",
                            "", 0, ""},
                    Encoded{
                        "ScriptInUtf16", std::string("\xFF\xFEp\0a\0n\0n\0e\0\r\0\n\0", 16), "", 2,
                        "l’entrée standard est en UTF-16\u00A0: enregistrez le fichier en UTF-8\n"},
                    Encoded{"DemandWithMark", "",
                            "\xEF\xBB\xBF"
                            "a_nord = 300\r\n",
                            0, ""},
                    Encoded{"DemandInUtf16", "", std::string("\xFE\xFF\0a\0_\0n", 8), 2,
                            "fichier en UTF-16\u00A0: enregistrez le fichier en UTF-8\n"}),
    carrefour::test::byName);

// The first lines come out while the input goes on for ever: the script runs as it is
// read, in the memory of a line.
TEST(EndlessInput, RunsAsItArrivesInBoundedMemory) {
    const Shell run =
        shell("yes 'battement 1' | " + memoryCapped(tool({"--jsonl"})) + " | head -n 2");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output,
              R"({"step":1,"event":"battement","Seuils":[0,0,0,0,0,0],"Compteur":0,"Mode":0,)"
              R"("Degagement":0,"arrows":false,"heads":["RJ.","RJ.","RJV","RJV","RJV","RJV"],)"
              R"("error":null})"
              "\n"
              R"({"step":2,"event":"battement","Seuils":[0,0,0,0,0,0],"Compteur":0,"Mode":0,)"
              R"("Degagement":0,"arrows":false,"heads":["RJ.","RJ.","RJV","RJV","RJV","RJV"],)"
              R"("error":null})"
              "\n");
}

TEST(EndlessInput, LineIsRefusedAtItsLimit) {
    const Shell run = shell("yes | tr -d '\\n' | " + memoryCapped(tool({})));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors, Prefix +
                              "l’entrée standard, ligne 1\u00A0: ligne de plus de 4\u202F096 "
                              "octets «\u00A0" +
                              std::string(80, 'y') + "…\u00A0»\n");
}

TEST(EndlessInput, DemandIsRefusedAtItsLimit) {
    const Shell zeros = shell(memoryCapped(tool({"--propose", "--demand", "/dev/zero"})));
    EXPECT_EQ(zeros.status, 2);
    std::string bytes;
    for (int i = 0; i < 80; ++i) {
        bytes += "\\x00";
    }
    EXPECT_EQ(zeros.errors.substr(0, zeros.errors.find('\n') + 1),
              Prefix +
                  "/dev/zero\u00A0: demande, ligne 1\u00A0: ligne de plus de 4\u202F096 "
                  "octets «\u00A0" +
                  bytes + "…\u00A0»\n");
    // A megabyte of comments, which a reader without a limit would take to its end.
    const Shell lines = shell("yes '# commentaire' | head -c 1000000 | " +
                              memoryCapped(tool({"--propose", "--demand", "/dev/stdin"})));
    EXPECT_EQ(lines.status, 2);
    EXPECT_EQ(lines.errors.substr(0, lines.errors.find('\n') + 1),
              Prefix + "/dev/stdin\u00A0: une demande tient en 65\u202F536 octets au plus\n");
}

TEST(StandardInput, RunsTheLinesBeforeABadOne) {
    Folder folder;
    const fs::path input = folder.path / "entree";
    std::ofstream(input) << "battement\nbattement 0\nbattement\n";
    const Shell run = shell(tool({"--jsonl"}) + " <" + shellQuoted(input.string()));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1);
    EXPECT_EQ(run.errors, Prefix +
                              "l’entrée standard, ligne 2\u00A0: commande invalide "
                              "«\u00A0battement 0\u00A0»\u00A0: le nombre de battements doit être "
                              "un entier de 1 à 1\u202F000\u202F000\n");
}

TEST(StandardInput, DiagramBoundsTheRunItKeeps) {
    Folder folder;
    const fs::path svg = folder.path / "cycle.svg";
    const Shell run =
        shell("yes panne | " + memoryCapped(tool({"--svg", svg.string()})) + " >/dev/null");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.errors, Prefix + "le diagramme est limité à 10\u202F000 commandes, il y en a au "
                                   "moins 10\u202F001\n");
    EXPECT_TRUE(folder.names().empty());
}

} // namespace
