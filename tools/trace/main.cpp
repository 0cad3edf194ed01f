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
#include "FileOutput.h"
#include "FrenchText.h"
#include "InputFile.h"
#include "PlanReview.h"
#include "Report.h"
#include "Script.h"
#include "ScriptReader.h"
#include "StandardStreams.h"
#include "SumoDemand.h"
#include "SumoExport.h"
#include "SystemError.h"
#include "Timeline.h"
#include "TimingDiagram.h"
#include "TraceEngine.h"
#include "TraceVersion.h"
#include "Utf8Path.h"

#include <exception>
#include <iostream>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

namespace {

using namespace carrefour;

// Standard output first, so that the message follows what the run printed before it.
void complain(const std::string& message) {
    std::cout.flush();
    std::cerr << "carrefour-trace\u00A0: " << message << "\n";
}

int refuse(const std::string& reason) {
    complain(reason);
    std::cerr << usage();
    return 2;
}

// The exit status of an output that could not be written, told apart from the findings.
constexpr int WriteFailed = 3;

int outputFailed(const std::error_code& error) {
    complain("impossible d’écrire la sortie" + std::string(NoBreakSpace) + ": " +
             systemReason(error));
    return WriteFailed;
}

// `status`, once everything written to standard output has gone out; WriteFailed when
// it cannot.
int finish(int status) {
    if (const std::optional<std::error_code> error = flushFailure(std::cout)) {
        return outputFailed(*error);
    }
    return status;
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
    return finish(planReview.hasError() ? 1 : 0);
}

// Writes the SUMO scenario of the plan: 0 when written, 1 when the plan is refused,
// 2 for a demand or a folder that cannot be used.
int run(const SumoMode& mode) {
    const std::optional<SumoDemand> demand = demandOf(mode.demand);
    if (!demand) {
        return 2;
    }
    const SumoExport written = exportToSumo(mode.plan, *demand, pathFromUtf8(mode.folder));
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
    return finish(0);
}

// Why the diagram is refused, if it is, after `commands` commands and `ticks` ticks;
// `atLeast` when more may follow.
std::optional<std::string> diagramTooLong(std::size_t commands, std::size_t ticks, bool atLeast) {
    const std::string limit =
        "le diagramme est limité à " + formatNumber(static_cast<double>(TimingDiagram::MaxTicks));
    const std::string count = (atLeast ? "au moins " : "");
    if (ticks > TimingDiagram::MaxTicks) {
        return limit + " battements, il y en a " + count + formatNumber(static_cast<double>(ticks));
    }
    if (commands > TimingDiagram::MaxTicks) {
        return limit + " commandes, il y en a " + count +
               formatNumber(static_cast<double>(commands));
    }
    return std::nullopt;
}

// Runs the commands given, or those of standard input line by line as they arrive, and
// prints every step; with --svg, draws the run once it is whole. A standard output that
// fails ends the run, unless the diagram is still to be drawn.
int run(const TraceMode& mode) {
    std::vector<Command> given;
    if (!mode.commands.empty()) {
        ParsedScript script = parseScript(mode.commands);
        if (!script.commands) {
            return refuse(script.error);
        }
        const std::optional<std::string> tooLong =
            diagramTooLong(script.commands->size(), script.ticks, false);
        if (mode.svg && tooLong) {
            return refuse(*tooLong);
        }
        given = std::move(*script.commands);
    }

    Report report(std::cout, mode.format);
    Timeline timeline;
    TraceEngine engine([&](const Snapshot& step) {
        report.write(step);
        if (mode.svg) {
            timeline.record(step);
        }
    });
    std::optional<std::error_code> outputError;
    if (!mode.commands.empty()) {
        engine.run(given);
    } else {
        InputFile input = InputFile::standardInput();
        // What the lines read so far printed goes out before waiting for more.
        ScriptReader script(
            [&](std::span<char> buffer, std::error_code& error) {
                if (!outputError) {
                    outputError = flushFailure(std::cout);
                }
                return input.read(buffer, error);
            },
            "l’entrée standard");
        std::size_t commands = 0;
        std::size_t ticks = 0;
        while (const std::optional<Command> command = script.next()) {
            if (outputError && !mode.svg) {
                return outputFailed(*outputError);
            }
            ++commands;
            if (const auto* battements = std::get_if<Battements>(&*command); battements) {
                ticks += static_cast<std::size_t>(battements->count);
            }
            // The run is kept for the diagram: it is bounded as the diagram is.
            if (const std::optional<std::string> tooLong = diagramTooLong(commands, ticks, true);
                mode.svg && tooLong) {
                complain(*tooLong);
                return 2;
            }
            engine.run(*command);
        }
        // The line is named: the usage would not help.
        if (!script.error().empty()) {
            complain(script.error());
            return 2;
        }
    }
    // Before the diagram is written, whose system calls would hide the cause.
    if (!outputError) {
        outputError = flushFailure(std::cout);
    }
    if (mode.svg) {
        std::ostringstream svg;
        TimingDiagram(timeline).write(svg);
        if (const std::error_code error = replaceFile(pathFromUtf8(*mode.svg), svg.str())) {
            complain(writeFailure(*mode.svg, error));
            return WriteFailed;
        }
    }
    return outputError ? outputFailed(*outputError) : 0;
}

int run(const HelpMode&) {
    std::cout << usage();
    return finish(0);
}

int run(const VersionMode&) {
    std::cout << "carrefour-trace " << build::TraceVersion << '\n';
    return finish(0);
}

} // namespace

int main(int argc, char** argv) {
    // No file the tool opens may become its standard input or output.
    if (!carrefour::guardStandardStreams()) {
        complain("impossible d’ouvrir le périphérique nul sur un flux standard fermé");
        return 2;
    }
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
