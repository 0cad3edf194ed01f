// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The traffic of a demand text as the plan advisor's model reads it.
#pragma once

#include "SumoDemand.h"
#include "TrafficModel.h"

namespace carrefour {

// The approaches' flows, the turning shares, the saturation flows and the extra
// lost time of `demand`, in the model's units.
advice::Traffic trafficOf(const SumoDemand& demand);

} // namespace carrefour
