// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The shared lane's cycle: the same formulas as scripts/calibrate.py fits.
#include "SharedLane.h"

#include <algorithm>
#include <cmath>

namespace carrefour::advice {

namespace {

constexpr double Hour = 3600;

// Harders: an opposite flow of v a second lets v e^(−v t_c) / (1 − e^(−v t_f)) left
// turns go a second; one left turn takes the inverse.
double leftTime(double opposing, const SharedLaneParameters& p) {
    if (opposing <= 0) {
        return p.followUp;
    }
    const double v = opposing / Hour;
    return (1 - std::exp(-v * p.followUp)) / (v * std::exp(-v * p.criticalGap));
}

// E[max(J, K)] of two geometric counts on 0, 1, … with success odds p and q above 0.
double geometricMax(double p, double q) {
    const double both = 1 - (1 - p) * (1 - q);
    return (1 - p) / p + (1 - q) / q - (1 - p) * (1 - q) / both;
}

} // namespace

SharedLane::SharedLane(double leftShare, double opposingFlow, double opposingLeftShare,
                       const SharedLaneParameters& parameters)
    : m_left(leftShare)
    , m_opposing(opposingFlow)
    , m_opposingLeft(opposingLeftShare)
    , m_parameters(parameters)
    , m_leftTime(leftTime(opposingFlow, parameters)) {
}

double SharedLane::mixTime() const {
    return m_left * m_leftTime + (1 - m_left) * Hour / m_parameters.saturation;
}

double SharedLane::unopposedMixTime(double leftShare) const {
    return leftShare * m_parameters.followUp + (1 - leftShare) * Hour / m_parameters.saturation;
}

SharedLaneCycle SharedLane::serve(double green, double cycle) const {
    const double headway = Hour / m_parameters.saturation;
    SharedLaneCycle c;
    if (green <= 0) {
        return c;
    }
    if (m_left <= 0) {
        c.vehicles = green / headway;
        return c;
    }
    // Two queued lanes with left turns leave in rounds: each its throughs until its first
    // left turn, then both left turns together. Without left turns in front, the opposite
    // queue runs unhindered, and this lane's first left turn waits for its end.
    double ours = 0;
    double theirs = 1 / headway;
    if (m_opposingLeft > 0) {
        const double round = geometricMax(m_left, m_opposingLeft) * headway + m_parameters.pairTime;
        ours = 1 / m_left / round;
        theirs = 1 / m_opposingLeft / round;
    }
    // The opposite queue of the red clears at that rate less its arrivals.
    const double arriving = m_opposing / (1 - m_opposingLeft) / Hour;
    c.clearing = arriving >= theirs
                     ? green
                     : std::min(green, arriving * (cycle - green) / (theirs - arriving));
    const double perVehicle = mixTime();
    // The share of the filtering time a left turn holds the lane beyond its own headway.
    const double held =
        c.clearing >= green ? 1 : m_left * (m_leftTime - m_parameters.followUp) / perVehicle;
    if (ours > 0) {
        c.sneaking = m_parameters.sneakers * held;
        c.vehicles = ours * c.clearing + (green - c.clearing) / perVehicle + c.sneaking;
        return c;
    }
    // j throughs ahead of the first left turn, while they fit in the green.
    double odds = m_left;
    int j = 0;
    for (; j * headway < green; ++j) {
        const double reached = j * headway;
        c.vehicles +=
            odds * (j + std::max(0.0, green - std::max(reached, c.clearing)) / perVehicle);
        odds *= 1 - m_left;
    }
    // Otherwise only throughs reach the stop line in this green, and none is held.
    const double onlyThroughs = std::pow(1 - m_left, j);
    c.sneaking = m_parameters.sneakers * held * (1 - onlyThroughs);
    c.vehicles += onlyThroughs * green / headway + c.sneaking;
    return c;
}

double SharedLane::saturationFlow(double green, double cycle) const {
    return green > 0 ? serve(green, cycle).vehicles * Hour / green : Hour / unopposedMixTime();
}

} // namespace carrefour::advice
