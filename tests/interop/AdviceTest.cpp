// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The plan advisor checked by SUMO: SUMO's own Webster tool, tlsCycleAdaptation.py,
// finds the model's flow ratios, cycle and greens on the exported program with one
// green and one yellow per pair; for three demands the proposal loses less time in
// SUMO than the window's default plan and no more than its neighbours, beyond the
// confidence interval; and the right turns under the arrows give way to the left
// turns merging into their lane, never the reverse.
#include "SumoRun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace carrefour::test {
namespace {

namespace fs = std::filesystem;

QJsonObject jsonOf(const std::string& line) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
}

std::string readText(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The program `plan` with the arrows' seconds read as their head's red, and runs of
// equal states merged: one green and one yellow per pair, as Webster's method sees
// the cycle.
std::string mergedSignalFile(const std::string& signalFile) {
    const std::size_t begin = signalFile.find("programID=\"plan\"");
    const std::size_t end = signalFile.find("</tlLogic>", begin);
    const std::regex phase(R"re(<phase duration="(\d+)" state="([^"]+)"/>)re");
    std::vector<std::pair<int, std::string>> merged;
    const std::string program = signalFile.substr(begin, end - begin);
    for (auto it = std::sregex_iterator(program.begin(), program.end(), phase);
         it != std::sregex_iterator(); ++it) {
        std::string state = (*it)[2];
        // Links 1 and 4 turn right under the arrows; links 0 and 3 share their head.
        for (const std::size_t link : {1u, 4u}) {
            if (state[link] == 'g') {
                state[link] = state[link - 1];
            }
        }
        if (!merged.empty() && merged.back().second == state) {
            merged.back().first += std::stoi((*it)[1]);
        } else {
            merged.emplace_back(std::stoi((*it)[1]), state);
        }
    }
    std::string phases = ">\n";
    for (const auto& [duration, state] : merged) {
        phases += "        <phase duration=\"" + std::to_string(duration) + "\" state=\"" + state +
                  "\"/>\n";
    }
    const std::size_t open = signalFile.find('>', begin);
    return signalFile.substr(0, open) + phases + "    " + signalFile.substr(end);
}

// The routes with each flow's mean count over the hour as its exact number, so that
// duarouter's vehicles carry the demand's flows.
std::string countedRoutes(const std::string& routes) {
    const std::regex probability(R"re(probability="([0-9.]+)")re");
    std::string counted;
    auto last = routes.cbegin();
    for (auto it = std::sregex_iterator(routes.begin(), routes.end(), probability);
         it != std::sregex_iterator(); ++it) {
        counted.append(last, (*it)[0].first);
        counted += "number=\"" + std::to_string(std::lround(std::stod((*it)[1]) * 3600)) + "\"";
        last = (*it)[0].second;
    }
    counted.append(last, routes.cend());
    return counted;
}

class WebsterTool : public SumoTest {
protected:
    void SetUp() override {
        SumoTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        const char* home = std::getenv("SUMO_HOME");
        m_tool = fs::path(home ? home : "/usr/share/sumo") / "tools" / "tlsCycleAdaptation.py";
        if (!fs::exists(m_tool) ||
            std::system("command -v duarouter >/dev/null && command -v python3 >/dev/null") != 0) {
            GTEST_SKIP() << "sumo-tools (tlsCycleAdaptation.py, duarouter) are not installed";
        }
    }
    fs::path m_tool;
};

TEST_F(WebsterTool, FindsTheModelsFlowRatiosCycleAndGreens) {
    const TestFolder scratch;
    const fs::path& folder = scratch.path();
    fs::create_directories(folder);
    // The tool's single saturation flow, 3,600 / 2 s, everywhere, and its lost time
    // of 4 s a phase: a yellow of 3 s and 1 s more.
    std::ofstream(folder / "demande.txt")
        << "sature_a = 1800\nsature_b = 1800\nsature_g = 1800\nperte = 10\n";
    const TraceRun model =
        runTrace({"--propose", "--jsonl", "--demand", (folder / "demande.txt").string()});
    ASSERT_EQ(model.status, 0) << model.errors;
    ASSERT_EQ(model.lines.size(), 1u);
    const QJsonObject proposal = jsonOf(model.lines[0]);

    const fs::path scenario = folder / "scenario";
    const TraceRun exported = runTrace({"--sumo", scenario.string(), "25|6|20|10"});
    ASSERT_EQ(exported.status, 0) << exported.errors;
    const std::string signalFile = readText(scenario / "carrefour.tll.xml");
    std::ofstream(scenario / "carrefour.tll.xml") << mergedSignalFile(signalFile);
    std::ofstream(scenario / "flows.rou.xml")
        << countedRoutes(readText(scenario / "carrefour.rou.xml"));
    const ProcessRun net = runIn(scenario, "netconvert -c carrefour.netccfg");
    ASSERT_EQ(net.status, 0) << net.output;
    const ProcessRun routes = runIn(scenario, "duarouter -n carrefour.net.xml -r flows.rou.xml "
                                              "-o vehicles.rou.xml --no-step-log");
    ASSERT_EQ(routes.status, 0) << routes.output;
    const ProcessRun webster =
        runIn(scenario, "python3 " + shellQuoted(m_tool.string()) +
                            " -n carrefour.net.xml -r vehicles.rou.xml -y 3 -l 4 "
                            "--write-critical-flows -o adapted.add.xml");
    ASSERT_EQ(webster.status, 0) << webster.output;

    // The critical flow ratios, by phase of the merged program: road A's green (0),
    // road B's (2), the left turns' (4).
    std::smatch found;
    ASSERT_TRUE(std::regex_search(
        webster.output, found,
        std::regex(R"re(Carrefour \{0: ([0-9.]+), 2: ([0-9.]+), 4: ([0-9.]+)\})re")))
        << webster.output;
    const std::map<std::string, double> toolRatios = {{"Vert voie B", std::stod(found[1])},
                                                      {"Vert voie A", std::stod(found[2])},
                                                      {"Vert voie G", std::stod(found[3])}};
    std::map<std::string, double> modelRatios;
    for (const QJsonValue group : proposal["groups"].toArray()) {
        const std::string green = group["green"].toString().toStdString();
        modelRatios[green] = std::max(modelRatios[green], group["flow_ratio"].toDouble());
    }
    for (const auto& [green, ratio] : toolRatios) {
        EXPECT_NEAR(modelRatios[green], ratio, 0.01) << green;
    }

    // The tool's greens, each its share of C0 − L plus the lost time beyond the
    // yellow, rounded; with the yellows they make its cycle.
    std::vector<int> greens;
    bool adapted = false;
    for (const XmlElement& element : readXml(scenario / "adapted.add.xml")) {
        adapted = element.name == "tlLogic" ? element.get("programID") == "a" : adapted;
        if (adapted && element.name == "phase" &&
            element.get("state").find('G') != std::string::npos) {
            greens.push_back(std::stoi(element.get("duration")));
        }
    }
    ASSERT_EQ(greens.size(), 3u);
    const QJsonArray plan = proposal["webster_plan"].toArray();
    EXPECT_NEAR(plan[2].toDouble(), greens[0], 1) << "road A";
    EXPECT_NEAR(plan[0].toDouble(), greens[1], 1) << "road B";
    EXPECT_NEAR(plan[3].toDouble(), greens[2], 1) << "left turns";
    EXPECT_NEAR(proposal["webster_cycle"].toDouble(), greens[0] + greens[1] + greens[2] + 3 * 3, 1);
}

// The merging pairs: a right turn under its arrow (index in the signal's state)
// and the opposite left turn that ends in the same lane.
struct Merge {
    int right;
    int left;
};

TEST_F(SumoTest, RightTurnsUnderTheArrowsGiveWayToTheLeftTurns) {
    const TestFolder scratch;
    const fs::path& folder = scratch.path();
    const TraceRun exported = runTrace({"--sumo", folder.string(), "25|6|20|10"});
    ASSERT_EQ(exported.status, 0) << exported.errors;
    const ProcessRun net = runIn(folder, "netconvert -c carrefour.netccfg");
    ASSERT_EQ(net.status, 0) << net.output;

    // The junction's own link numbers differ from the signal's: its connections say
    // which is which ("via" the internal lane ":Carrefour_N_0").
    const auto elements = readXml(folder / "carrefour.net.xml");
    std::map<int, int> junctionLink;
    for (const XmlElement& connection : elementsNamed(elements, "connection")) {
        if (connection.get("tl") == "Carrefour") {
            const std::string via = connection.get("via");
            junctionLink[std::stoi(connection.get("linkIndex"))] =
                std::stoi(via.substr(via.find('_') + 1));
        }
    }
    std::map<int, std::string> response;
    for (const XmlElement& request : elementsNamed(elements, "request")) {
        response[std::stoi(request.get("index"))] = request.get("response");
    }
    // A response string has a character per link, the last for link 0: '1' where the
    // link must give way to that one.
    const auto givesWay = [&](int link, int to) {
        const std::string& bits = response.at(junctionLink.at(link));
        return bits[bits.size() - 1 - static_cast<std::size_t>(junctionLink.at(to))] == '1';
    };
    for (const Merge merge : {Merge{1, 5}, Merge{4, 2}}) {
        EXPECT_TRUE(givesWay(merge.right, merge.left)) << merge.right;
        EXPECT_FALSE(givesWay(merge.left, merge.right)) << merge.left;
    }

    // An hour of the default demand: the left turns never brake hard for them.
    const ProcessRun sumo = runIn(folder, "sumo -c carrefour.sumocfg --no-step-log --seed 3");
    ASSERT_EQ(sumo.status, 0) << sumo.output;
    EXPECT_EQ(sumo.output.find("emergency braking"), std::string::npos) << sumo.output;
    EXPECT_EQ(sumo.output.find("Warning"), std::string::npos) << sumo.output;
}

struct Demand {
    const char* name;
    const char* text; // the demand file
};

void PrintTo(const Demand& demand, std::ostream* out) {
    *out << demand.name;
}

class ProposalInSumo : public SumoTest, public testing::WithParamInterface<Demand> {};

// The overall mean time lost and the half-width of its 95 % interval, by plan, over
// the same ten seeds.
struct Measured {
    double mean = 0;
    double interval = 0;
};

TEST_P(ProposalInSumo, BeatsTheDefaultPlanAndItsNeighbours) {
    const TestFolder scratch;
    const fs::path& folder = scratch.path();
    fs::create_directories(folder);
    const fs::path demand = folder / "demande.txt";
    std::ofstream(demand) << GetParam().text;
    const TraceRun advice = runTrace({"--propose", "--jsonl", "--demand", demand.string()});
    ASSERT_EQ(advice.status, 0) << advice.errors;
    const std::string proposal = jsonOf(advice.lines.at(0))["plan"].toString().toStdString();

    // Each green of the proposal 3 s shorter and 3 s longer.
    std::vector<int> durations;
    std::istringstream texts(proposal);
    for (std::string text; std::getline(texts, text, '|');) {
        durations.push_back(std::stoi(text));
    }
    ASSERT_EQ(durations.size(), 4u);
    std::vector<std::string> neighbours;
    for (const std::size_t field : {0u, 2u, 3u}) {
        for (const int step : {-3, 3}) {
            std::vector<int> plan = durations;
            plan[field] += step;
            neighbours.push_back(std::to_string(plan[0]) + "|" + std::to_string(plan[1]) + "|" +
                                 std::to_string(plan[2]) + "|" + std::to_string(plan[3]));
        }
    }
    std::string command = "TMPDIR=. CARREFOUR_TRACE=" + shellQuoted(CARREFOUR_TRACE) + " " +
                          shellQuoted(SUMO_SCRIPT) + " --jsonl --seeds 10 --jobs 2 --demand " +
                          shellQuoted(demand.string()) + " --compare '25|6|20|10' " +
                          shellQuoted(proposal);
    for (const std::string& plan : neighbours) {
        command += " " + shellQuoted(plan);
    }
    const ProcessRun run = runIn(folder, command);
    ASSERT_EQ(run.status, 0) << run.output;
    std::map<std::string, Measured> measured;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        // The progress line comes first, on standard error.
        if (!line.starts_with('{')) {
            continue;
        }
        const QJsonObject plan = jsonOf(line);
        const QJsonObject overall = plan["approaches"].toObject()["Ensemble"].toObject();
        measured[plan["plan"].toString().toStdString()] = {overall["mean"].toDouble(),
                                                           overall["ci95"].toDouble()};
        EXPECT_EQ(plan["collisions"].toInt(), 0) << line;
    }
    ASSERT_EQ(measured.size(), 2 + neighbours.size()) << run.output;

    const Measured& proposed = measured[proposal];
    const Measured& defaults = measured["25|6|20|10"];
    EXPECT_LT(proposed.mean + proposed.interval, defaults.mean - defaults.interval)
        << proposal << " against 25|6|20|10";
    for (const std::string& plan : neighbours) {
        const Measured& neighbour = measured[plan];
        EXPECT_LE(proposed.mean - neighbour.mean, std::hypot(proposed.interval, neighbour.interval))
            << proposal << " " << proposed.mean << " ± " << proposed.interval << " against " << plan
            << " " << neighbour.mean << " ± " << neighbour.interval;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Demands, ProposalInSumo,
    testing::Values(Demand{"defaults", ""}, Demand{"heavierRoadA", "a_nord = 800\na_sud = 700\n"},
                    Demand{"heavierRoadB", "b_est = 500\nb_ouest = 400\ngauche = 10\n"}),
    [](const testing::TestParamInfo<Demand>& param) { return std::string(param.param.name); });

} // namespace
} // namespace carrefour::test
