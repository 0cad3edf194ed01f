// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The SUMO scenario as a whole: the default plan with the default demand serves
// every approach for ten simulated minutes without a collision or a teleport; a
// demand file changes the flows; bad input is refused with status 2 and leaves no
// part of a scenario, nor a folder made for it; a new export replaces its own files
// and nothing else.
#include "SumoRun.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace carrefour::test {
namespace {

namespace fs = std::filesystem;

std::set<std::string> filesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

std::string approachOf(const std::string& vehicle) {
    return vehicle.substr(0, vehicle.find('.'));
}

TEST_F(SumoTest, DefaultPlanServesEveryApproachForTenMinutes) {
    const TestFolder scratch;
    const fs::path& folder = scratch.path();
    const TraceRun exported = runTrace({"--sumo", folder.string(), "25|6|20|10"});
    ASSERT_EQ(exported.status, 0) << exported.errors;
    buildAndRun(folder, 600);

    // Vehicles an hour entering by each approach, as the demand's defaults say.
    const std::map<std::string, int> demand = {
        {"A_nord", 600}, {"A_sud", 600}, {"B_est", 300}, {"B_ouest", 300}};
    std::map<std::string, int> arrived;
    for (const XmlElement& trip : elementsNamed(readXml(folder / "tripinfo.xml"), "tripinfo")) {
        ++arrived[approachOf(trip.get("id"))];
    }
    for (const auto& [approach, perHour] : demand) {
        // Most of what entered in the first nine minutes has left by the tenth.
        EXPECT_GE(arrived[approach], perHour * 9 / 60 * 3 / 4) << approach;
    }
    EXPECT_EQ(arrived.size(), demand.size());

    const auto statistics = readXml(folder / "statistics.xml");
    const auto safety = elementsNamed(statistics, "safety");
    const auto teleports = elementsNamed(statistics, "teleports");
    ASSERT_EQ(safety.size(), 1u);
    ASSERT_EQ(teleports.size(), 1u);
    EXPECT_EQ(safety[0].get("collisions"), "0");
    EXPECT_EQ(teleports[0].get("total"), "0");
    EXPECT_FALSE(elementsNamed(readXml(folder / "summary.xml"), "step").empty());
}

// The demand lasts an hour; SUMO then runs on until the last vehicle has left, and
// every vehicle of the hour has its trip. Given an end, it records the vehicles still
// on their way, or still waiting to enter, as unfinished.
TEST_F(SumoTest, AnHourOfDemandRunsUntilTheNetworkIsEmpty) {
    const TestFolder scratch;
    const fs::path& folder = scratch.path();
    const TraceRun exported = runTrace({"--sumo", folder.string(), "25|6|20|10"});
    ASSERT_EQ(exported.status, 0) << exported.errors;
    ASSERT_EQ(runIn(folder, "netconvert -c carrefour.netccfg").status, 0);
    for (const int end : {0, 1800}) {
        const std::string limit = end > 0 ? " --end " + std::to_string(end) : "";
        const ProcessRun sumo =
            runIn(folder, "sumo -c carrefour.sumocfg --no-step-log --seed 5" + limit);
        ASSERT_EQ(sumo.status, 0) << sumo.output;
        const auto steps = elementsNamed(readXml(folder / "summary.xml"), "step");
        ASSERT_FALSE(steps.empty());
        const XmlElement& last = steps.back();
        const auto trips = elementsNamed(readXml(folder / "tripinfo.xml"), "tripinfo");
        double latestDeparture = 0;
        for (const XmlElement& trip : trips) {
            latestDeparture = std::max(latestDeparture, std::stod(trip.get("depart")));
        }
        if (end == 0) {
            // The default plan leaves road A's queues to clear after the hour.
            EXPECT_GT(std::stod(last.get("time")), 3600) << "until empty";
            EXPECT_EQ(last.get("running"), "0");
            EXPECT_EQ(last.get("waiting"), "0");
            EXPECT_LE(latestDeparture, 3600 + 1200) << "no flow after the hour";
            EXPECT_EQ(std::to_string(trips.size()), last.get("arrived"));
        } else {
            EXPECT_EQ(std::stod(last.get("time")), end - 1);
            EXPECT_NE(last.get("running"), "0") << "queues at the limit";
        }
        // Every vehicle loaded has a trip, arrived or not.
        EXPECT_EQ(std::to_string(trips.size()), last.get("loaded")) << limit;
    }
}

TEST_F(SumoTest, DemandFileSetsTheFlows) {
    const TestFolder scratch;
    const fs::path& folder = scratch.path();
    const TestFolder demandFolder("-demand");
    fs::create_directories(demandFolder.path());
    const std::string demandFile = (demandFolder.path() / "demande.txt").string();
    std::ofstream(demandFile) << "# plus de trafic sur la voie B\n"
                                 "b_est = 900\n"
                                 "  b_ouest=0   # fermée\n"
                                 "\n"
                                 "gauche = 0\n"
                                 "droite = 40\n";
    const TraceRun exported =
        runTrace({"--sumo", folder.string(), "--demand", demandFile, "25|6|20|10"});
    ASSERT_EQ(exported.status, 0) << exported.errors;

    // Random arrivals at the rate of the demand, during its hour.
    std::map<std::string, double> flows;
    for (const XmlElement& flow : elementsNamed(readXml(folder / "carrefour.rou.xml"), "flow")) {
        flows[flow.get("id")] = std::round(std::stod(flow.get("probability")) * 3600 * 100) / 100;
        EXPECT_EQ(flow.get("begin"), "0");
        EXPECT_EQ(flow.get("end"), "3600");
    }
    const std::map<std::string, double> expected = {
        {"A_nord.tout_droit", 360}, {"A_nord.droite", 240},    {"A_sud.tout_droit", 360},
        {"A_sud.droite", 240},      {"B_est.tout_droit", 540}, {"B_est.droite", 360}};
    EXPECT_EQ(flows, expected);
    buildAndRun(folder, 60);
}

struct BadInput {
    const char* name;
    // The arguments after the folder; "DEMAND" stands for a demand file holding
    // `demand`.
    std::vector<std::string> arguments;
    const char* demand;
    // What is in the folder before: "file" makes it a regular file, "under-file" puts
    // it under one, "blocked" gives it a folder where the configuration goes.
    const char* before;
    const char* message; // part of what is printed
};

void PrintTo(const BadInput& input, std::ostream* out) {
    *out << input.name;
}

class BadScenarioInput : public testing::TestWithParam<BadInput> {};

TEST_P(BadScenarioInput, IsStatusTwoAndWritesNothing) {
    const BadInput& input = GetParam();
    const TestFolder scratch;
    const fs::path& base = scratch.path();
    fs::create_directories(base);
    fs::path folder = base / "scenario";
    const std::string before = input.before;
    if (before == "file") {
        std::ofstream(folder) << "not a folder";
    } else if (before == "under-file") {
        std::ofstream(folder) << "not a folder";
        folder /= "inside";
    } else if (before == "blocked") {
        fs::create_directories(folder / "carrefour.sumocfg");
    }
    std::vector<std::string> arguments = {"--sumo", folder.string()};
    for (const std::string& argument : input.arguments) {
        if (argument == "DEMAND") {
            const std::string demandFile = (base / "demande.txt").string();
            std::ofstream(demandFile) << input.demand;
            arguments.push_back(demandFile);
        } else {
            arguments.push_back(argument);
        }
    }

    const TraceRun run = runTrace(arguments);
    EXPECT_EQ(run.status, 2) << run.errors;
    EXPECT_NE(run.errors.find(input.message), std::string::npos) << run.errors;
    if (before == "blocked") {
        EXPECT_EQ(filesIn(base / "scenario"), std::set<std::string>{"carrefour.sumocfg"});
        EXPECT_TRUE(fs::is_empty(base / "scenario" / "carrefour.sumocfg"));
    } else if (before.empty()) {
        EXPECT_FALSE(fs::exists(folder));
    } else {
        EXPECT_TRUE(fs::is_regular_file(base / "scenario"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadScenarioInput,
    testing::Values(
        BadInput{"threeFields", {"1|2|3"}, "", "", "plan invalide"},
        BadInput{"fiveFields", {"1|2|3|4|5"}, "", "", "plan invalide"},
        BadInput{"noPlan", {}, "", "", "s’emploie seul ou avec"},
        BadInput{"twoPlans", {"1|2|3|4", "1|2|3|4"}, "", "", "s’emploie seul ou avec"},
        BadInput{"withJsonl", {"--jsonl", "25|6|20|10"}, "", "", "s’emploie seul ou avec"},
        BadInput{"folderIsAFile", {"25|6|20|10"}, "", "file", "dossier"},
        BadInput{"folderUnderAFile", {"25|6|20|10"}, "", "under-file", "dossier"},
        BadInput{"configurationIsAFolder", {"25|6|20|10"}, "", "blocked", "carrefour.sumocfg"},
        BadInput{"unknownKey", {"--demand", "DEMAND", "25|6|20|10"}, "a_est = 3\n", "", "ligne 1"},
        BadInput{"notANumber",
                 {"--demand", "DEMAND", "25|6|20|10"},
                 "\na_nord = beaucoup\n",
                 "",
                 "ligne 2"},
        BadInput{
            "outOfRange", {"--demand", "DEMAND", "25|6|20|10"}, "b_est = 3601\n", "", "3\u202F600"},
        BadInput{"sharesOver100",
                 {"--demand", "DEMAND", "25|6|20|10"},
                 "gauche=60\ndroite=41\n",
                 "",
                 "100"},
        BadInput{
            "missingEquals", {"--demand", "DEMAND", "25|6|20|10"}, "gauche 10\n", "", "ligne 1"},
        BadInput{"keyTwice",
                 {"--demand", "DEMAND", "25|6|20|10"},
                 "gauche=1\ngauche=2\n",
                 "",
                 "deux fois"},
        BadInput{"demandIsAFolder", {"--demand", "/", "25|6|20|10"}, "", "", "impossible de lire"},
        BadInput{"missingDemandFile",
                 {"--demand", "/nonexistent/demand", "25|6|20|10"},
                 "",
                 "",
                 "impossible de lire"}),
    [](const testing::TestParamInfo<BadInput>& param) { return std::string(param.param.name); });

TEST(SumoScenario, ExportReplacesItsOwnFilesOnly) {
    const TestFolder scratch;
    const fs::path& folder = scratch.path();
    fs::create_directories(folder);
    std::ofstream(folder / "notes.txt") << "kept";
    std::ofstream(folder / "carrefour.tll.xml") << "old";
    ASSERT_EQ(runTrace({"--sumo", folder.string(), "25|6|20|10"}).status, 0);
    const std::set<std::string> written = {
        "carrefour.add.xml", "carrefour.con.xml", "carrefour.edg.xml",
        "carrefour.netccfg", "carrefour.nod.xml", "carrefour.rou.xml",
        "carrefour.sumocfg", "carrefour.tll.xml", "notes.txt"};
    EXPECT_EQ(filesIn(folder), written);
    std::ifstream notes(folder / "notes.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(notes), {}), "kept");
    EXPECT_EQ(elementsNamed(readXml(folder / "carrefour.tll.xml"), "tlLogic").size(), 2u);

    // A refused plan leaves the folder as it was.
    const TraceRun refused = runTrace({"--sumo", folder.string(), "0|6|20|10"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(filesIn(folder), written);
    EXPECT_EQ(elementsNamed(readXml(folder / "carrefour.tll.xml"), "tlLogic").size(), 2u);
}

// Under a file-size limit of nothing (its signal ignored, so that a write fails), no file
// of the scenario can be written: the folders made for it go too, up to the one that was
// there, which keeps what it held.
TEST(SumoScenario, FailureRemovesTheFoldersItMade) {
    const TestFolder scratch;
    const fs::path& base = scratch.path();
    fs::create_directories(base);
    std::ofstream(base / "notes.txt") << "kept";
    const fs::path folder = base / "nouveau" / "dossier" / "scenario";
    const ProcessRun run =
        runIn(base, "trap '' XFSZ && ulimit -f 0 && " + shellQuoted(CARREFOUR_TRACE) + " --sumo " +
                        shellQuoted(folder.string()) + " '25|6|20|10'");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("impossible d’écrire «\u00a0" + folder.string() + "/carrefour."),
              std::string::npos)
        << run.output;
    EXPECT_EQ(filesIn(base), std::set<std::string>{"notes.txt"});
}

// Two seeds of three minutes: the table, the safety counts, and no warning from SUMO
// about the default plan, the flashing arrows' dark seconds included.
TEST_F(SumoTest, ScriptPrintsTheTrafficTableWithoutSignalWarnings) {
    const TestFolder scratch;
    const fs::path& folder = scratch.path();
    fs::create_directories(folder);
    const ProcessRun run =
        runIn(folder, "TMPDIR=. CARREFOUR_TRACE=" + shellQuoted(CARREFOUR_TRACE) + " " +
                          shellQuoted(SUMO_SCRIPT) + " --seeds 2 --jobs 2 '25|6|20|10' 3");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string nbsp = "\u00a0";
    for (const std::string& text :
         {"Plan «" + nbsp + "25|6|20|10" + nbsp + "», 2 graines (1 à 2), demande d’une heure, " +
              "limitée à 3" + nbsp + "min" + nbsp + ":\n",
          std::string("Temps perdu moyen"), std::string("File la plus longue"),
          "Collisions" + nbsp + ": 0", "Téléportations" + nbsp + ": 0",
          "Freinages d’urgence" + nbsp + ": 0",
          std::string("\nSUMO ne signale rien sur le plan de feux.\n"),
          "Simulation" + nbsp + ": 2 / 2"}) {
        EXPECT_NE(run.output.find(text), std::string::npos) << text << " in:\n" << run.output;
    }
    for (const char* approach : {"A nord ", "A sud ", "B est ", "B ouest ", "Ensemble "}) {
        EXPECT_NE(run.output.find(std::string("\n") + approach), std::string::npos) << approach;
    }
    // The scenario was written into a temporary folder, here, and gone with the run.
    EXPECT_TRUE(fs::is_empty(folder));
}

} // namespace
} // namespace carrefour::test
