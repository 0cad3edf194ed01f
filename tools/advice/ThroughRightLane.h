// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Road A's through-and-right lane, whose right turns slow the throughs behind them,
// as the HCM adjusts a shared through and right-turn lane's saturation flow for its
// right turns (Highway Capacity Manual 2010, chapter 31): s = s_T / (1 + P_R (E_R − 1)),
// P_R the lane's share of right turns and E_R the throughs one right turn is worth.
#pragma once

namespace carrefour::advice {

// Measured in the crossroads' SUMO scenario by scripts/calibrate.py (its figures and
// the fit's error are in docs/calibration.txt).
struct ThroughRightParameters {
    double saturation;      // of the throughs alone, vehicles an hour of green, above 0
    double rightEquivalent; // E_R, throughs a right turn is worth, above 0
};

inline constexpr ThroughRightParameters MeasuredThroughRight = {1873, 1.461};

// The lane's share of right turns, 0 to 1, for an approach whose shares `leftShare`
// and `rightShare` (0 to 1, together at most 1) turn left and right, its left turns
// in a lane of their own; 0 when every vehicle turns left.
constexpr double laneRightShare(double leftShare, double rightShare) {
    return leftShare < 1 ? rightShare / (1 - leftShare) : 0.0;
}

// The lane's saturation flow, vehicles an hour of green, for its share `rightShare`
// (0 to 1) of right turns.
constexpr double
throughRightSaturation(double rightShare,
                       const ThroughRightParameters& parameters = MeasuredThroughRight) {
    return parameters.saturation / (1 + rightShare * (parameters.rightEquivalent - 1));
}

} // namespace carrefour::advice
