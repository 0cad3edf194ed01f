// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Road A's through-and-right lane against hand-worked cases: the HCM's adjustment for
// its right turns with the HCM's own through-car equivalent and with the one measured
// here, its limits, and the lane's share of right turns from the approach's shares.
#include "ThroughRightLane.h"

#include "TestNames.h"

#include <gtest/gtest.h>
#include <ostream>

namespace carrefour::advice {
namespace {

// The HCM's figures: 1,800 throughs an hour of green, a right turn worth 1.18 throughs.
constexpr ThroughRightParameters Hcm = {1800, 1.18};

struct Lane {
    const char* name;
    double leftShare; // of the approach, in its own lane
    double rightShare;
    ThroughRightParameters parameters;
    double saturation; // vehicles an hour of green
};

void PrintTo(const Lane& lane, std::ostream* out) {
    *out << lane.name;
}

class ThroughRightLane : public testing::TestWithParam<Lane> {};

TEST_P(ThroughRightLane, LosesToItsRightTurnsAsTheHcmAdjustsIt) {
    const Lane& c = GetParam();
    EXPECT_NEAR(throughRightSaturation(laneRightShare(c.leftShare, c.rightShare), c.parameters),
                c.saturation, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Shares, ThroughRightLane,
    testing::Values(
        // No right turn: the throughs' own flow, whatever the left share.
        Lane{"throughsOnly", 0.3, 0, Hcm, 1800},
        // A quarter of right turns: 1,800 / (1 + 0.25 × 0.18) = 1,800 / 1.045.
        Lane{"quarterRightHcm", 0, 0.25, Hcm, 1722.49},
        // 15 % of 60 % is a quarter of the lane: the left turns have their own lane.
        Lane{"quarterOfTheLaneAfterLeftTurns", 0.4, 0.15, Hcm, 1722.49},
        // Every vehicle of the lane turns right: 1,800 / 1.18.
        Lane{"rightTurnsOnlyHcm", 0.5, 0.5, Hcm, 1525.42},
        // The default demand, 15 % each way, with the measured figures: a right share of
        // 0.15 / 0.85 = 0.17647 in the lane, 1,873 / (1 + 0.17647 × 0.461) = 1,873 / 1.08135.
        Lane{"defaultDemandMeasured", 0.15, 0.15, MeasuredThroughRight, 1732.09},
        // 10 % left and 35 % right: 0.38889 of the lane, 1,873 / 1.17928.
        Lane{"manyRightTurnsMeasured", 0.1, 0.35, MeasuredThroughRight, 1588.26},
        // Every vehicle turns left: the lane has no right turn to lose to, and no
        // division by an empty lane.
        Lane{"everyVehicleTurnsLeft", 1, 0, MeasuredThroughRight, 1873}),
    test::byName);

} // namespace
} // namespace carrefour::advice
