// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Writing of the scenario's files, all of them or none.
#include "SumoScenario.h"

#include "FileOutput.h"
#include "FrenchText.h"
#include "SumoNetwork.h"

#include <array>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace carrefour {

namespace {

using Writer = std::function<void(std::ostream&)>;

struct File {
    std::string_view name;
    Writer write;
};

std::string quoted(const std::filesystem::path& path) {
    return guillemets(path.string());
}

void writeConfiguration(std::ostream& out) {
    out << "<configuration>\n"
        << "    <input>\n"
        << "        <net-file value=\"" << SumoNetwork::NetworkFile << "\"/>\n"
        << "        <route-files value=\"" << SumoScenario::RoutesFile << "\"/>\n"
        << "        <additional-files value=\"" << SumoScenario::AdditionalFile << "\"/>\n"
        << "    </input>\n"
        << "    <time>\n"
        << "        <begin value=\"0\"/>\n"
        << "    </time>\n"
        // A queue that waits long is what a bad plan does: nobody is teleported out of it.
        << "    <processing>\n"
        << "        <time-to-teleport value=\"-1\"/>\n"
        << "    </processing>\n"
        << "    <output>\n"
        << "        <tripinfo-output value=\"" << SumoScenario::TripsFile
        << "\"/>\n"
        // Every vehicle of the hour counts, those the limit stops included.
        << "        <tripinfo-output.write-unfinished value=\"true\"/>\n"
        << "        <tripinfo-output.write-undeparted value=\"true\"/>\n"
        << "        <summary-output value=\"" << SumoScenario::SummaryFile << "\"/>\n"
        << "        <queue-output value=\"" << SumoScenario::QueuesFile << "\"/>\n"
        << "        <statistic-output value=\"" << SumoScenario::StatisticsFile << "\"/>\n"
        << "    </output>\n"
        << "</configuration>\n";
}

void writeAdditional(std::ostream& out) {
    out << "<additional>\n"
        // The program that runs from the start; startProg="panne" flashes instead.
        << "    <WAUT id=\"programme\" refTime=\"0\" startProg=\"" << SumoSignalPlan::PlanProgram
        << "\"/>\n"
        << "    <wautJunction wautID=\"programme\" junctionID=\"" << SumoSignalId << "\"/>\n"
        << "    <timedEvent type=\"SaveTLSStates\" source=\"" << SumoSignalId << "\" dest=\""
        << SumoScenario::SignalStatesFile << "\"/>\n"
        << "</additional>\n";
}

} // namespace

SumoScenario::SumoScenario(const SumoSignalPlan& plan, const SumoDemand& demand)
    : m_plan(plan)
    , m_demand(demand) {
}

std::string SumoScenario::write(const std::filesystem::path& folder) const {
    namespace fs = std::filesystem;
    const std::vector<File> files = {
        {SumoNetwork::NodesFile, &SumoNetwork::writeNodes},
        {SumoNetwork::EdgesFile, &SumoNetwork::writeEdges},
        {SumoNetwork::ConnectionsFile, &SumoNetwork::writeConnections},
        {SumoNetwork::SignalFile,
         [this](std::ostream& out) {
             out << "<tlLogics>\n";
             m_plan.write(out);
             SumoNetwork::writeSignalLinks(out);
             out << "</tlLogics>\n";
         }},
        {SumoNetwork::ConfigurationFile, &SumoNetwork::writeConfiguration},
        {RoutesFile,
         [this](std::ostream& out) {
             m_demand.write(out);
         }},
        {AdditionalFile, &writeAdditional},
        {ConfigurationFile, &writeConfiguration},
    };

    std::error_code error;
    // The folders made on the way, `folder` first and up to the first that was there:
    // a failure removes them again, each only if it is still empty.
    std::vector<fs::path> created;
    for (fs::path path = folder.has_filename() ? folder : folder.parent_path();
         !path.empty() && fs::symlink_status(path, error).type() == fs::file_type::not_found;
         path = path.parent_path()) {
        created.push_back(path);
        if (path == path.parent_path()) {
            break;
        }
    }
    const auto removeCreated = [&] {
        for (const fs::path& path : created) {
            fs::remove(path, error);
        }
    };
    error.clear();
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder, error)) {
        removeCreated();
        return "impossible de créer le dossier " + quoted(folder);
    }
    // Renaming a file over a file does not fail; over anything else it can, after
    // the files before it have been moved.
    for (const File& file : files) {
        const fs::path path = folder / file.name;
        if (fs::exists(fs::symlink_status(path, error)) && !fs::is_regular_file(path, error)) {
            return quoted(path) + " existe et n’est pas un fichier";
        }
    }
    // A folder of a new name, which no other writer holds: create_directory tells whether it
    // made the folder or found one there.
    fs::path temporary;
    std::random_device random;
    error.clear();
    for (int attempt = 0; attempt < 100 && temporary.empty() && !error; ++attempt) {
        fs::path candidate = folder / (".carrefour-sumo-" + std::to_string(random()));
        if (fs::create_directory(candidate, error)) {
            temporary = std::move(candidate);
        }
    }
    if (temporary.empty()) {
        removeCreated();
        return "impossible d’écrire dans le dossier " + quoted(folder);
    }
    const auto fail = [&](const std::string& reason) {
        fs::remove_all(temporary, error);
        removeCreated();
        return reason;
    };
    for (const File& file : files) {
        std::ostringstream out;
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        file.write(out);
        if (const std::error_code written = writeNewFile(temporary / file.name, out.str())) {
            return fail(writeFailure((folder / file.name).string(), written));
        }
    }
    for (const File& file : files) {
        fs::rename(temporary / file.name, folder / file.name, error);
        if (error) {
            return fail("impossible de remplacer " + quoted(folder / file.name));
        }
    }
    fs::remove(temporary, error);
    return {};
}

} // namespace carrefour
