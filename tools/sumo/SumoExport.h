// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Exporting a timing plan to SUMO: the plan runs on a fresh trace engine for as
// many ticks as its signal programs need, and the scenario that plays it is
// written.
#pragma once

#include "Script.h"
#include "SumoDemand.h"

#include <filesystem>
#include <string>

namespace carrefour {

struct SumoExport {
    enum class Status {
        Written, // the scenario is in the folder
        Refused, // the controller refuses the plan, or it shows a head SUMO has no letter for
        Failed,  // the folder cannot be written
    };
    Status status = Status::Written;
    std::string message; // in French; empty when written
};

// Applies `plan` as « Appliquer » does and writes the scenario of `plan` and
// `demand` into `folder` (SumoScenario::write). Nothing is written unless the
// status is Written.
SumoExport exportToSumo(const Appliquer& plan, const SumoDemand& demand,
                        const std::filesystem::path& folder);

} // namespace carrefour
