// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// SUMO shows the plan as the trace tool does: for a table of plans, the signal
// states SUMO recorded every second are the letters the heads of the JSON trace
// give through the links of the crossroads, from SUMO's second 1 on; plans that
// light a head in a way SUMO has no letter for are refused, naming every head and
// second that does so, and write nothing.
#include "SumoRun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <array>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace carrefour::test {
namespace {

namespace fs = std::filesystem;

// The links of the signal `Carrefour`, by index in its state string: the head that
// governs each, and how it reads it.
enum class Reads { Plain, RightTurnOfA, LeftTurnOfB };
struct Link {
    int head;
    Reads reads;
};
constexpr std::array<Link, 12> Links = {{
    {0, Reads::Plain},
    {0, Reads::RightTurnOfA},
    {4, Reads::Plain},
    {1, Reads::Plain},
    {1, Reads::RightTurnOfA},
    {5, Reads::Plain},
    {2, Reads::Plain},
    {2, Reads::Plain},
    {2, Reads::LeftTurnOfB},
    {3, Reads::Plain},
    {3, Reads::Plain},
    {3, Reads::LeftTurnOfB},
}};

// A head as the trace prints it ("R..", ".J.", "..V", "RJ.", "..."); `flashing`
// is true from the arrows' first lit second to their last, dark seconds included.
char letterOf(const std::string& head, bool flashing, Reads reads) {
    if (head == "...") {
        return 'O';
    }
    if (head == "R..") {
        return reads == Reads::RightTurnOfA && flashing ? 'g' : 'r';
    }
    if (head == ".J.") {
        return 'y';
    }
    if (head == "..V") {
        return reads == Reads::LeftTurnOfB ? 'g' : 'G';
    }
    if (head == "RJ.") {
        return 'u';
    }
    return '?';
}

QJsonObject lineAt(const std::vector<std::string>& lines, std::size_t index) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(lines[index])).object();
}

// The state string the heads of line `index` of the JSON trace stand for; the
// lines before and after it tell whether a dark arrow lies between two lit ones.
std::string expectedState(const std::vector<std::string>& lines, std::size_t index) {
    const QJsonObject tick = lineAt(lines, index);
    const QJsonArray heads = tick["heads"].toArray();
    const bool flashing = tick["arrows"].toBool() ||
                          (lineAt(lines, index - 1)["arrows"].toBool() &&
                           index + 1 < lines.size() && lineAt(lines, index + 1)["arrows"].toBool());
    std::string state;
    for (const Link& link : Links) {
        state += letterOf(heads[link.head].toString().toStdString(), flashing, link.reads);
    }
    return state;
}

struct Plan {
    const char* name;
    const char* texts;
};

void PrintTo(const Plan& plan, std::ostream* out) {
    *out << plan.texts;
}

class SignalStates : public SumoTest, public testing::WithParamInterface<Plan> {};

TEST_P(SignalStates, MatchTheTraceSecondBySecond) {
    const Plan& plan = GetParam();
    const TestFolder scratch;
    const fs::path& folder = scratch.path();
    const TraceRun exported = runTrace({"--sumo", folder.string(), plan.texts});
    ASSERT_EQ(exported.status, 0) << exported.errors;

    const TraceRun first = runTrace({"--jsonl", std::string("appliquer ") + plan.texts});
    ASSERT_EQ(first.lines.size(), 1u);
    const int cycle = QJsonDocument::fromJson(QByteArray::fromStdString(first.lines[0]))
                          .object()["Seuils"]
                          .toArray()[0]
                          .toInt();
    // A first cycle that differs from the next ones, then two whole cycles.
    const int seconds = 4 * std::max(cycle, 1) + 2;
    buildAndRun(folder, seconds + 1);

    // One tick more than SUMO's seconds, which tells whether the arrows still flash
    // at the last of them.
    const TraceRun trace = runTrace({"--jsonl", std::string("appliquer ") + plan.texts,
                                     "battement " + std::to_string(seconds + 2)});
    ASSERT_EQ(trace.status, 0);
    ASSERT_EQ(trace.lines.size(), static_cast<std::size_t>(seconds) + 3);

    const auto states = elementsNamed(readXml(folder / "tls-states.xml"), "tlsState");
    ASSERT_EQ(states.size(), static_cast<std::size_t>(seconds) + 1);
    int mismatches = 0;
    for (int s = 0; s <= seconds; ++s) {
        const XmlElement& state = states[static_cast<std::size_t>(s)];
        ASSERT_EQ(std::stod(state.get("time")), s);
        EXPECT_EQ(state.get("id"), "Carrefour");
        EXPECT_EQ(state.get("programID"), "plan");
        // The line after the apply is tick 1; SUMO's second s shows tick s + 1.
        const auto line = static_cast<std::size_t>(s) + 1;
        if (s >= 1 && state.get("state") != expectedState(trace.lines, line) && ++mismatches <= 5) {
            ADD_FAILURE() << "second " << s << ": SUMO " << state.get("state") << ", trace "
                          << expectedState(trace.lines, line) << " from " << trace.lines[line];
        }
    }
    EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Plans, SignalStates,
    testing::Values(Plan{"defaults", "25|6|20|10"}, Plan{"fractional", "12.5|3.5|7.5|4.4"},
                    Plan{"longCycle", "90|5|80|30"}, Plan{"shortCycle", "1|1|1|1"},
                    Plan{"emptyFields", "|||"},
                    // The first pair stays dark until the first reload: a lead-in.
                    Plan{"yellowZero", "25|0|20|10"}),
    [](const testing::TestParamInfo<Plan>& param) { return std::string(param.param.name); });

// The lamps lit together that SUMO has no letter for, as the refusal names them.
const std::map<std::string, std::string> Unletted = {
    {"rouge et vert", "R.V"}, {"jaune et vert", ".JV"}, {"rouge, jaune et vert", "RJV"}};

std::vector<int> secondsOf(const std::string& list) {
    std::vector<int> seconds;
    const std::regex range(R"((\d+)(?: à (\d+))?)");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), range);
         it != std::sregex_iterator(); ++it) {
        const int first = std::stoi((*it)[1]);
        const int last = (*it)[2].matched ? std::stoi((*it)[2]) : first;
        for (int s = first; s <= last; ++s) {
            seconds.push_back(s);
        }
    }
    return seconds;
}

struct RefusedPlan {
    const char* name;
    const char* texts;
    std::set<int> heads; // the heads the refusal names
};

void PrintTo(const RefusedPlan& plan, std::ostream* out) {
    *out << plan.texts;
}

class RefusedPlans : public testing::TestWithParam<RefusedPlan> {};

// Every second the refusal names shows the combination on the trace, and every
// second of the program that would have been exported that shows one is named.
TEST_P(RefusedPlans, NameEveryHeadAndSecondSumoCannotShowAndWriteNothing) {
    const RefusedPlan& plan = GetParam();
    const TestFolder scratch;
    const fs::path& folder = scratch.path();
    const TraceRun exported = runTrace({"--sumo", folder.string(), plan.texts});
    EXPECT_EQ(exported.status, 1) << exported.errors;
    EXPECT_FALSE(std::filesystem::exists(folder));

    std::smatch found;
    const std::regex cycle("le cycle de (\\d+)\u00a0s se répétant à partir de la seconde (\\d+)");
    ASSERT_TRUE(std::regex_search(exported.errors, found, cycle)) << exported.errors;
    const int period = std::stoi(found[1]);
    const int loop = std::stoi(found[2]);
    const TraceRun trace = runTrace({"--jsonl", std::string("appliquer ") + plan.texts,
                                     "battement " + std::to_string(loop + 2 * period + 2)});
    ASSERT_EQ(trace.status, 0);
    const auto head = [&](int second, int h) {
        // SUMO's second 0 of a plain cycle shows what its second `period` shows.
        const int tick = second == 0 ? (loop == 0 ? period : 1) + 1 : second + 1;
        return QJsonDocument::fromJson(
                   QByteArray::fromStdString(trace.lines[static_cast<std::size_t>(tick)]))
            .object()["heads"]
            .toArray()[h]
            .toString()
            .toStdString();
    };

    std::set<int> named;
    std::map<std::pair<int, std::string>, std::set<int>> listed;
    const std::regex line("Feux\\((\\d)\\)\u00a0: (.+) allumés ensemble, secondes ([0-9à, ]+)");
    for (auto it = std::sregex_iterator(exported.errors.begin(), exported.errors.end(), line);
         it != std::sregex_iterator(); ++it) {
        const int h = std::stoi((*it)[1]);
        named.insert(h);
        ASSERT_EQ(Unletted.count((*it)[2]), 1u) << (*it)[0];
        for (const int s : secondsOf((*it)[3])) {
            listed[{h, Unletted.at((*it)[2])}].insert(s);
        }
    }
    EXPECT_EQ(named, plan.heads) << exported.errors;
    for (int s = 0; s < loop + period; ++s) {
        for (int h = 0; h < 6; ++h) {
            const std::string lamps = head(s, h);
            const bool unletted = Unletted.end() != std::find_if(Unletted.begin(), Unletted.end(),
                                                                 [&](const auto& entry) {
                                                                     return entry.second == lamps;
                                                                 });
            const auto entry = listed.find({h, lamps});
            EXPECT_EQ(unletted, entry != listed.end() && entry->second.count(s) == 1)
                << "Feux(" << h << ") " << lamps << " at second " << s;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Plans, RefusedPlans,
                         testing::Values(RefusedPlan{"greenAZero", "0|6|20|10", {2, 3}},
                                         RefusedPlan{"greenBZero", "25|6|0|10", {2, 3, 4, 5}},
                                         RefusedPlan{"greenGZero", "25|6|20|0", {4, 5}}),
                         [](const testing::TestParamInfo<RefusedPlan>& param) {
                             return std::string(param.param.name);
                         });

} // namespace
} // namespace carrefour::test
