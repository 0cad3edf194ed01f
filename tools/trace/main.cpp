// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// carrefour-trace: runs the signal controller without a window, on commands given
// as arguments or read from standard input, and prints the state after each one;
// it can also draw the run as a timing diagram, review a timing plan, write it as a
// SUMO scenario, or propose one for a demand.
#include "AdviceReport.h"
#include "CommandLine.h"
#include "ConsoleOutput.h"
#include "DemandTraffic.h"
#include "FrenchText.h"
#include "PlanReview.h"
#include "RecordedRun.h"
#include "Report.h"
#include "Script.h"
#include "SumoDemand.h"
#include "SumoExport.h"
#include "TimingDiagram.h"
#include "TraceEngine.h"
#include "TraceVersion.h"

#include <exception>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace {

using namespace carrefour;

void complain(const std::string& message) {
    std::cerr << "carrefour-trace\u00A0: " << message << "\n";
}

int refuse(const std::string& reason) {
    complain(reason);
    std::cerr << usage();
    return 2;
}

// The demand of the file `path`, or the default one without a file; empty after a
// refusal printed.
std::optional<SumoDemand> demandOf(const std::optional<std::string>& path) {
    if (!path) {
        return SumoDemand();
    }
    SumoDemand::Parsed read = SumoDemand::readFile(*path);
    if (!read.demand) {
        refuse(read.error);
    }
    return read.demand;
}

int run(const ReviewMode& mode) {
    const std::optional<SumoDemand> demand = demandOf(mode.demand);
    if (!demand) {
        return 2;
    }
    const PlanReview planReview(mode.plan, *demand);
    planReview.print(std::cout);
    std::cout.flush();
    return std::cout && !planReview.hasError() ? 0 : 1;
}

// Writes the SUMO scenario of the plan: 0 when written, 1 when the plan is refused,
// 2 for a demand or a folder that cannot be used.
int run(const SumoMode& mode) {
    const std::optional<SumoDemand> demand = demandOf(mode.demand);
    if (!demand) {
        return 2;
    }
    const SumoExport written = exportToSumo(mode.plan, *demand, mode.folder);
    switch (written.status) {
    case SumoExport::Status::Written:
        return 0;
    case SumoExport::Status::Refused:
        complain(written.message);
        return 1;
    case SumoExport::Status::Failed:
        complain(written.message);
        return 2;
    }
    return 2;
}

// The advisor's plan for the demand: 0 when proposed, 1 when no plan can serve it,
// 2 for a demand that cannot be used.
int run(const ProposeMode& mode) {
    const std::optional<SumoDemand> demand = demandOf(mode.demand);
    if (!demand) {
        return 2;
    }
    const advice::AdviceReport report(trafficOf(*demand), mode.limits, mode.plan);
    if (!report.refusal().empty()) {
        complain(report.refusal());
        return 1;
    }
    if (mode.format == Report::Format::JsonLines) {
        report.writeJson(std::cout);
    } else {
        report.writeText(std::cout);
    }
    std::cout.flush();
    return std::cout ? 0 : 1;
}

int run(const TraceMode& mode) {
    const ParsedScript script =
        parseScript(mode.commands.empty() ? readScript(std::cin) : mode.commands);
    if (!script.commands) {
        return refuse(script.error);
    }
    if (mode.svg && script.ticks > TimingDiagram::MaxTicks) {
        return refuse("le diagramme est limité à " +
                      formatNumber(static_cast<double>(TimingDiagram::MaxTicks)) +
                      " battements, il y en a " + formatNumber(static_cast<double>(script.ticks)));
    }

    Report report(std::cout, mode.format);
    const auto write = [&report](const Snapshot& step) {
        report.write(step);
    };
    if (!mode.svg) {
        TraceEngine(write).run(*script.commands);
        std::cout.flush();
        return std::cout ? 0 : 1;
    }
    std::ofstream svg(*mode.svg, std::ios::binary);
    if (!svg) {
        complain("impossible d’écrire " + guillemets(*mode.svg));
        return 1;
    }
    RecordedRun recorded(write);
    recorded.run(*script.commands);
    std::cout.flush();
    TimingDiagram(recorded.timeline()).write(svg);
    svg.close();
    if (!svg) {
        complain("impossible d’écrire " + guillemets(*mode.svg));
        return 1;
    }
    return std::cout ? 0 : 1;
}

int run(const HelpMode&) {
    std::cout << usage();
    return 0;
}

int run(const VersionMode&) {
    std::cout << "carrefour-trace " << build::TraceVersion << '\n';
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const ConsoleOutput console;
    // What the modes cannot handle themselves (memory running out) still ends with a message.
    try {
        const ParsedCommandLine parsed =
            parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
        if (!parsed.mode) {
            return refuse(parsed.error);
        }
        return std::visit([](const auto& mode) { return run(mode); }, *parsed.mode);
    } catch (const std::exception& error) {
        complain(error.what());
        return 1;
    }
}
