// SUMO shows the plan as the trace tool does: for a table of plans, the signal
// states SUMO recorded every second are the letters the heads of the JSON trace
// give through the links of the crossroads, from SUMO's second 1 on; plans that
// light a head in a way SUMO has no letter for are refused and write nothing.
#include "SumoRun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace carrefour::test {
namespace {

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

// A head as the trace prints it ("R..", ".J.", "..V", "RJ.", "...") with the arrows.
char letterOf(const std::string& head, bool arrows, Reads reads) {
    if (head == "...") {
        return 'O';
    }
    if (head == "R..") {
        return reads == Reads::RightTurnOfA && arrows ? 'g' : 'r';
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

// The state string the heads after one tick of the JSON trace stand for.
std::string expectedState(const std::string& jsonLine) {
    const QJsonObject tick = QJsonDocument::fromJson(QByteArray::fromStdString(jsonLine)).object();
    const QJsonArray heads = tick["heads"].toArray();
    const bool arrows = tick["arrows"].toBool();
    std::string state;
    for (const Link& link : Links) {
        state += letterOf(heads[link.head].toString().toStdString(), arrows, link.reads);
    }
    return state;
}

struct Plan {
    const char* name;
    const char* texts;
    std::vector<std::string> refusedHeads; // empty: SUMO can show it
};

void PrintTo(const Plan& plan, std::ostream* out) {
    *out << plan.texts;
}

class SignalStates : public SumoTest, public testing::WithParamInterface<Plan> {};

TEST_P(SignalStates, MatchTheTraceSecondBySecond) {
    const Plan& plan = GetParam();
    const auto folder = freshFolder();
    const TraceRun exported = runTrace({"--sumo", folder.string(), plan.texts});
    if (!plan.refusedHeads.empty()) {
        EXPECT_EQ(exported.status, 1) << exported.errors;
        EXPECT_NE(exported.errors.find("plan refusé"), std::string::npos) << exported.errors;
        EXPECT_NE(exported.errors.find("secondes"), std::string::npos) << exported.errors;
        for (int head = 0; head < 6; ++head) {
            const std::string name = "Feux(" + std::to_string(head) + ")";
            const bool named = exported.errors.find(name) != std::string::npos;
            const bool refused = std::find(plan.refusedHeads.begin(), plan.refusedHeads.end(),
                                           name) != plan.refusedHeads.end();
            EXPECT_EQ(named, refused) << name << " in: " << exported.errors;
        }
        EXPECT_FALSE(std::filesystem::exists(folder));
        return;
    }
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

    const TraceRun trace = runTrace({"--jsonl", std::string("appliquer ") + plan.texts,
                                     "battement " + std::to_string(seconds + 1)});
    ASSERT_EQ(trace.status, 0);
    ASSERT_EQ(trace.lines.size(), static_cast<std::size_t>(seconds) + 2);

    const auto states = elementsNamed(readXml(folder / "tls-states.xml"), "tlsState");
    ASSERT_EQ(states.size(), static_cast<std::size_t>(seconds) + 1);
    int mismatches = 0;
    for (int s = 0; s <= seconds; ++s) {
        const XmlElement& state = states[static_cast<std::size_t>(s)];
        ASSERT_EQ(std::stod(state.get("time")), s);
        EXPECT_EQ(state.get("id"), "Carrefour");
        EXPECT_EQ(state.get("programID"), "plan");
        // The line after the apply is tick 1; SUMO's second s shows tick s + 1.
        if (s >= 1 &&
            state.get("state") != expectedState(trace.lines[static_cast<std::size_t>(s) + 1]) &&
            ++mismatches <= 5) {
            ADD_FAILURE() << "second " << s << ": SUMO " << state.get("state") << ", trace "
                          << expectedState(trace.lines[static_cast<std::size_t>(s) + 1]) << " from "
                          << trace.lines[static_cast<std::size_t>(s) + 1];
        }
    }
    EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Plans, SignalStates,
    testing::Values(Plan{"defaults", "25|6|20|10", {}}, Plan{"fractional", "12.5|3.5|7.5|4.4", {}},
                    Plan{"longCycle", "90|5|80|30", {}}, Plan{"shortCycle", "1|1|1|1", {}},
                    Plan{"emptyFields", "|||", {}},
                    // The first pair stays dark until the first reload: a lead-in.
                    Plan{"yellowZero", "25|0|20|10", {}},
                    Plan{"greenAZero", "0|6|20|10", {"Feux(2)", "Feux(3)"}},
                    Plan{"greenBZero", "25|6|0|10", {"Feux(2)", "Feux(3)", "Feux(4)", "Feux(5)"}}),
    [](const testing::TestParamInfo<Plan>& param) { return std::string(param.param.name); });

} // namespace
} // namespace carrefour::test
