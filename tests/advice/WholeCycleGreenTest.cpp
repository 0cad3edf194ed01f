// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// A lane group whose green is the whole cycle (no yellow, the other greens 0 and no
// time lost): no red, so no uniform delay, whatever its degree of saturation; the
// delay is the incremental term alone, never 0 / 0.
#include "TestNames.h"
#include "TrafficModel.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>

namespace carrefour::advice {
namespace {

struct Saturated {
    const char* name;
    double entering; // vehicles an hour on each approach of road A, all straight on
    double saturation;
    double delay; // 900 [(X − 1) + √((X − 1)² + 4 X / c)], c = 1,800 an hour
};

void PrintTo(const Saturated& saturated, std::ostream* out) {
    *out << saturated.name;
}

class WholeCycleGreen : public testing::TestWithParam<Saturated> {};

TEST_P(WholeCycleGreen, HasTheIncrementalDelayAlone) {
    const Saturated& expected = GetParam();
    const TrafficModel model(
        {{expected.entering, expected.entering, 0, 0}, 0, 0, {1800, 1300, 1800}, 0});
    // « 0|0|20|0 »: road A's green is the whole 20 s cycle.
    const PlanFigures plan = model.evaluate({0, 0, 20, 0});
    const GroupFigures& group = plan.groups[0];
    EXPECT_EQ(group.capacity, 1800);
    EXPECT_NEAR(group.saturation, expected.saturation, 1e-12);
    EXPECT_FALSE(std::isnan(group.delay));
    EXPECT_NEAR(group.delay, expected.delay, 0.01);
    EXPECT_DOUBLE_EQ(plan.meanDelay, group.delay);
}

// At X = 1: 900 √(4 / 1,800) = 42.43 s. At X = 1.7: 900 (0.7 + √(0.49 + 6.8 / 1,800))
// = 1,262.42 s. Below 1 the formula was already right: at X = 0.5, 900 (−0.5 +
// √(0.25 + 2 / 1,800)) = 1.00 s.
INSTANTIATE_TEST_SUITE_P(Flows, WholeCycleGreen,
                         testing::Values(Saturated{"HalfSaturated", 900, 0.5, 0.9989},
                                         Saturated{"Saturated", 1800, 1, 42.4264},
                                         Saturated{"Oversaturated", 3060, 1.7, 1262.4236}),
                         test::byName);

} // namespace
} // namespace carrefour::advice
