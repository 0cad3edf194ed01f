// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The demand text as the plan advisor reads it: road A's through-and-right lane
// follows the text's right-turn share unless the text forces its saturation flow,
// as road B's lane follows its opposite flow unless the text gives sature_b.
#include "DemandTraffic.h"

#include "SumoDemand.h"
#include "TestNames.h"

#include <gtest/gtest.h>
#include <ostream>
#include <sstream>
#include <string>

namespace carrefour {
namespace {

struct Read {
    const char* name;
    std::string text;
    double throughRight; // vehicles an hour of green
    bool sharedLane;
};

void PrintTo(const Read& read, std::ostream* out) {
    *out << read.name;
}

class DemandTraffic : public testing::TestWithParam<Read> {};

TEST_P(DemandTraffic, TakesTheSaturationFlowsFromTheModelUnlessForced) {
    const Read& c = GetParam();
    std::istringstream in(c.text);
    const SumoDemand::Parsed parsed = SumoDemand::read(in);
    ASSERT_TRUE(parsed.demand) << parsed.error;
    const advice::Traffic traffic = trafficOf(*parsed.demand);
    EXPECT_NEAR(traffic.saturation[0], c.throughRight, 0.01);
    EXPECT_EQ(traffic.saturation[2], 1652);
    EXPECT_EQ(traffic.sharedLane, c.sharedLane);
}

// 1,873 / (1 + P × 0.461), P the lane's share of right turns, worked by hand.
INSTANTIATE_TEST_SUITE_P(Texts, DemandTraffic,
                         testing::Values(
                             // 0.15 / 0.85 of the lane turns right: 1,873 / 1.08135.
                             Read{"defaultDemand", "", 1732.09, true},
                             // 0.35 / 0.9: 1,873 / 1.17928.
                             Read{"manyRightTurns", "gauche = 10\ndroite = 35\n", 1588.26, true},
                             Read{"noRightTurn", "droite = 0\n", 1873, true},
                             Read{"forcedRoadA", "droite = 35\nsature_a = 1716\n", 1716, true},
                             // Forcing road B's lane leaves road A's to the model, and the other
                             // way round; 0.35 / 0.85 of the lane turns right: 1,873 / 1.18982.
                             Read{"forcedRoadB", "droite = 35\nsature_b = 1300\n", 1574.18, false}),
                         test::byName);

} // namespace
} // namespace carrefour
