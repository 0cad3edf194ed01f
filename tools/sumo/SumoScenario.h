// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// A whole SUMO scenario of the crossroads: the network's plain XML and its
// netconvert configuration, the signal's programs, the demand, and a SUMO
// configuration that runs them and records the signal every second, the trips and
// a summary. The configuration gives no end: the demand stops after its hour and
// SUMO runs until the last of its vehicles has left; a run given an end (`--end`)
// stops there and records the vehicles still on the way or still waiting to enter
// as unfinished, with the time they have lost so far.
#pragma once

#include "SumoDemand.h"
#include "SumoSignalPlan.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace carrefour {

class SumoScenario {
public:
    static constexpr std::string_view ConfigurationFile = "carrefour.sumocfg";
    static constexpr std::string_view AdditionalFile = "carrefour.add.xml";
    static constexpr std::string_view RoutesFile = "carrefour.rou.xml";
    // What `sumo -c` writes, next to the configuration.
    static constexpr std::string_view SignalStatesFile = "tls-states.xml";
    static constexpr std::string_view TripsFile = "tripinfo.xml";
    static constexpr std::string_view SummaryFile = "summary.xml";
    static constexpr std::string_view QueuesFile = "queue.xml";
    static constexpr std::string_view StatisticsFile = "statistics.xml";

    // Keeps references: both must outlive the scenario. `plan` must not be refused.
    SumoScenario(const SumoSignalPlan& plan, const SumoDemand& demand);

    // Writes every file into `folder`, created if missing with the folders above it;
    // files of the same names are replaced and nothing else there is touched. The files
    // are written into a temporary folder inside `folder` first and moved into place
    // only once all of them are complete, so that a failure leaves no part of a
    // scenario, and no folder that the call created. Returns an empty text on success,
    // else the reason in French.
    std::string write(const std::filesystem::path& folder) const;

private:
    const SumoSignalPlan& m_plan;
    const SumoDemand& m_demand;
};

} // namespace carrefour
