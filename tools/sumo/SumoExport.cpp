// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The plan run on the engine, turned into SUMO's programs and written with its demand.
#include "SumoExport.h"

#include "FrenchText.h"
#include "RecordedRun.h"
#include "SumoScenario.h"
#include "SumoSignalPlan.h"

namespace carrefour {

SumoExport exportToSumo(const Appliquer& plan, const SumoDemand& demand,
                        const std::filesystem::path& folder) {
    RecordedRun recorded;
    recorded.run(plan);
    if (const Snapshot& applied = recorded.engine().last(); !applied.outcome.accepted()) {
        return {SumoExport::Status::Refused,
                "plan refusé" + std::string(NoBreakSpace) + ": " + applied.refusal};
    }
    const std::int16_t cycle = recorded.engine().carrefour().Seuils()[0];
    // At most four cycles of 32767 ticks and two more, well within MaxTicks.
    recorded.run(Battements{static_cast<std::int32_t>(SumoSignalPlan::ticksNeeded(cycle))});
    const SumoSignalPlan signalPlan(recorded.timeline().ticks(), cycle);
    if (!signalPlan.refusal().empty()) {
        return {SumoExport::Status::Refused, signalPlan.refusal()};
    }
    if (std::string error = SumoScenario(signalPlan, demand).write(folder); !error.empty()) {
        return {SumoExport::Status::Failed, std::move(error)};
    }
    return {};
}

} // namespace carrefour
