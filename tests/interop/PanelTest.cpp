// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The advisor against the grid search's best plans of the panel of demands
// (tests/interop/demands, the bests in tests/interop/grid.json): on four demands
// that span the panel, the proposal loses in SUMO at most max(3 s, 10 %) more than
// the grid's best, unless its output says which lane group it is least sure of;
// and scripts/sumo.sh --refine, from a poor plan, ends within 2 s of the best.
#include "SumoRun.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <string>

namespace carrefour::test {
namespace {

namespace fs = std::filesystem;

QJsonObject jsonOf(const std::string& line) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
}

// The grid's best mean time lost a vehicle for the panel's demand file `demand`.
double gridBest(const std::string& demand) {
    QFile file(GRID_RESULTS);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot open " << GRID_RESULTS;
        return 0;
    }
    const QJsonArray demands = QJsonDocument::fromJson(file.readAll())["demands"].toArray();
    for (const QJsonValue& value : demands) {
        const QJsonObject entry = value.toObject();
        if (entry["demand"].toString().toStdString() == demand) {
            return entry["best"].toObject()["mean"].toDouble();
        }
    }
    ADD_FAILURE() << demand << " is not in " << GRID_RESULTS;
    return 0;
}

std::string sumoScript(const std::string& arguments) {
    return "TMPDIR=. CARREFOUR_TRACE=" + shellQuoted(CARREFOUR_TRACE) + " " +
           shellQuoted(SUMO_SCRIPT) + " --jsonl --jobs 2 " + arguments;
}

// The last JSON line of the script's output (its progress lines come first).
QJsonObject lastObject(const std::string& output) {
    const std::size_t start = output.rfind("\n{");
    return jsonOf(output.substr(start == std::string::npos ? 0 : start + 1));
}

double overall(const QJsonObject& plan) {
    return plan["approaches"].toObject()["Ensemble"].toObject()["mean"].toDouble();
}

class PanelDemand : public SumoTest, public testing::WithParamInterface<const char*> {};

TEST_P(PanelDemand, ProposalIsNearTheGridsBestOrSaysWhereItDoubts) {
    const std::string demand = std::string(PANEL_FOLDER) + "/" + GetParam();
    const TraceRun advice = runTrace({"--propose", "--jsonl", "--demand", demand});
    ASSERT_EQ(advice.status, 0) << advice.errors;
    const QJsonObject proposal = jsonOf(advice.lines.at(0));
    const std::string plan = proposal["plan"].toString().toStdString();

    const TestFolder scratch;
    fs::create_directories(scratch.path());
    const ProcessRun run =
        runIn(scratch.path(),
              sumoScript("--seeds 10 --demand " + shellQuoted(demand) + " " + shellQuoted(plan)));
    ASSERT_EQ(run.status, 0) << run.output;
    const double lost = overall(lastObject(run.output));
    const double best = gridBest(GetParam());
    if (proposal.contains("uncertain")) {
        EXPECT_FALSE(proposal["uncertain"].toObject()["group"].toString().isEmpty());
        return;
    }
    EXPECT_LE(lost, best + std::max(3.0, 0.1 * best)) << plan << " against the grid's " << best;
}

// Road A heavy, road B heavy with many left turns opposite, balanced with many left
// turns, light traffic.
INSTANTIATE_TEST_SUITE_P(Panel, PanelDemand,
                         testing::Values("a_lourde.txt", "b_lourde.txt", "equilibree.txt",
                                         "legere.txt"),
                         [](const testing::TestParamInfo<const char*>& param) {
                             const std::string name = param.param;
                             std::string id = name.substr(0, name.find('.'));
                             std::erase(id, '_');
                             return id;
                         });

// From a plan that gives road B twice the green it needs, on five seeds.
TEST_F(SumoTest, RefineEndsNearTheGridsBestFromAPoorStart) {
    const std::string demand = std::string(PANEL_FOLDER) + "/legere.txt";
    const TestFolder scratch;
    fs::create_directories(scratch.path());
    const ProcessRun run =
        runIn(scratch.path(),
              sumoScript("--seeds 5 --demand " + shellQuoted(demand) + " --refine '16|3|11|6'"));
    ASSERT_EQ(run.status, 0) << run.output;
    const QJsonObject end = lastObject(run.output);
    EXPECT_EQ(end["start"].toObject()["plan"].toString(), "16|3|11|6");
    EXPECT_GT(end["steps"].toArray().size(), 1);
    EXPECT_LT(overall(end), overall(end["start"].toObject()));
    EXPECT_LE(overall(end), gridBest("legere.txt") + 2) << end["plan"].toString().toStdString();
}

} // namespace
} // namespace carrefour::test
