// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Road B's single lane, whose left turns give way to the opposite approach, as the
// HCM models a permitted left turn from a shared lane (Highway Capacity Manual 2000,
// chapter 16, appendix C): in each green the lane first serves its queue while the
// opposite queue clears (g_q), then passes its mix of throughs and left turns, each
// left turn at the rate of gap acceptance in the opposite flow (Harders's formula,
// from which the HCM's through-car equivalent E_L1 derives); the left turn still
// waiting when the green ends lets the sneakers go. While the opposite queue clears,
// a left turn goes only when the opposite lane's head is a left turn too (the HCM's
// E_L2): the two queues leave in rounds, each its throughs until its first left turn,
// then both left turns together (SharedLaneParameters::pairTime); without left turns opposite, the
// lane's first left turn waits until the queue has gone. Where the HCM takes the time to the first
// left turn (g_f) from the arrivals, the lane here is queued, as it is near capacity, where a plan
// is decided: j throughs lead the first left turn with the odds (1 − p)^j p.
#pragma once

namespace carrefour::advice {

// The parameters of the shared lane, measured in the crossroads' SUMO scenario by
// scripts/calibrate.py (its figures and the fit's error are in HACKING.md).
struct SharedLaneParameters {
    double saturation;  // of the throughs, vehicles an hour of green, above 0
    double criticalGap; // seconds, the least gap a left turn accepts, at least followUp
    double followUp;    // seconds between left turns through one gap, and between
                        // left turns without opposite traffic, above 0
    double sneakers;    // left turns a cycle leaving at the end of the green, 0 or more
    double pairTime;    // seconds two opposite left turns take together, above 0
};

inline constexpr SharedLaneParameters MeasuredSharedLane = {1751, 9.59, 2.63, 0.88, 5.37};

// What the lane passes in one cycle, and how; expectations over the position of the
// first left turn.
struct SharedLaneCycle {
    double clearing = 0; // seconds of effective green until the opposite queue has gone
    double sneaking = 0; // vehicles a cycle leaving at the end of the green
    double vehicles = 0; // vehicles a cycle, the sneakers with them
};

class SharedLane {
public:
    // `leftShare` of the lane's vehicles and `opposingLeftShare` of the opposite
    // lane's, 0 to 1 (below 1 for the opposite lane); `opposingFlow` the opposite
    // lane's throughs and right turns, the stream the left turns cross, vehicles an
    // hour, 0 or more. The opposite lane's queue is of its whole flow and clears at
    // its mix's unopposed rate; when that flow reaches the rate, it never clears.
    SharedLane(double leftShare, double opposingFlow, double opposingLeftShare,
               const SharedLaneParameters& parameters = MeasuredSharedLane);

    // The cycle of `green` seconds of effective green in `cycle` seconds (0 <= green
    // <= cycle, cycle above 0); a green of none passes nothing, the sneakers neither.
    SharedLaneCycle serve(double green, double cycle) const;
    // The lane's saturation flow over that effective green, vehicles an hour of
    // green; the unopposed mix's when the green is none.
    double saturationFlow(double green, double cycle) const;
    // Seconds of green a left turn takes through the opposite flow.
    double leftTurnTime() const { return m_leftTime; }
    // Seconds of green a vehicle of the lane's mix takes once the opposite queue has
    // cleared, and without opposite traffic.
    double mixTime() const;
    double unopposedMixTime() const { return unopposedMixTime(m_left); }

private:
    double unopposedMixTime(double leftShare) const;

    double m_left;
    double m_opposing;
    double m_opposingLeft;
    SharedLaneParameters m_parameters;
    double m_leftTime;
};

} // namespace carrefour::advice
