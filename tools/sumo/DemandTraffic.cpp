// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Per cent to shares and tenths of a second to seconds, key by key.
#include "DemandTraffic.h"

#include "ThroughRightLane.h"

namespace carrefour {

advice::Traffic trafficOf(const SumoDemand& demand) {
    advice::Traffic traffic;
    for (std::size_t a = 0; a < traffic.approaches.size(); ++a) {
        traffic.approaches[a] = demand.value(a);
    }
    traffic.leftShare = demand.value(SumoDemand::LeftKey) / 100.0;
    traffic.rightShare = demand.value(SumoDemand::RightKey) / 100.0;
    for (std::size_t s = 0; s < traffic.saturation.size(); ++s) {
        traffic.saturation[s] = demand.value(SumoDemand::FirstSaturationKey + s);
    }
    traffic.extraLost = demand.value(SumoDemand::LostKey) / 10.0;
    // Road A's lane follows its share of right turns unless the user forces its saturation flow.
    const auto throughRight = static_cast<std::size_t>(advice::SaturationKind::ThroughAndRight);
    if (!demand.given(SumoDemand::FirstSaturationKey + throughRight)) {
        traffic.saturation[throughRight] = advice::throughRightSaturation(
            advice::laneRightShare(traffic.leftShare, traffic.rightShare));
    }
    // Road B's lane follows its opposite flow unless the user forces its saturation flow.
    traffic.sharedLane =
        !demand.given(SumoDemand::FirstSaturationKey +
                      static_cast<std::size_t>(advice::SaturationKind::SharedWithYieldingLeft));
    return traffic;
}

} // namespace carrefour
