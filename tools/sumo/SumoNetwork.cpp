// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Writing of the crossroads' plain XML files and of their netconvert configuration.
#include "SumoNetwork.h"

namespace carrefour {

namespace {

// 50 km/h, in metres per second.
constexpr std::string_view Speed = "13.89";

void writeConnection(std::ostream& out, std::size_t index, bool withSignal) {
    const SumoLink& link = SumoLinks[index];
    out << "    <connection from=\"" << SumoNetwork::edgeId(link.from, true) << "\" to=\""
        << SumoNetwork::edgeId(link.to, false) << "\" fromLane=\"" << link.fromLane
        << "\" toLane=\"" << link.toLane << '"';
    if (withSignal) {
        out << " tl=\"" << SumoSignalId << "\" linkIndex=\"" << index << '"';
    }
    out << "/>\n";
}

} // namespace

std::string SumoNetwork::edgeId(std::size_t approach, bool entering) {
    return std::string(SumoApproaches[approach].id) + (entering ? "_entree" : "_sortie");
}

void SumoNetwork::writeNodes(std::ostream& out) {
    out << "<nodes>\n"
        << "    <node id=\"" << SumoSignalId << "\" x=\"0\" y=\"0\" type=\"traffic_light\" tl=\""
        << SumoSignalId << "\"/>\n";
    for (const SumoApproach& approach : SumoApproaches) {
        out << "    <node id=\"" << approach.id << "\" x=\"" << approach.x << "\" y=\""
            << approach.y << "\" type=\"priority\"/>\n";
    }
    out << "</nodes>\n";
}

void SumoNetwork::writeEdges(std::ostream& out) {
    out << "<edges>\n";
    for (std::size_t a = 0; a < SumoApproaches.size(); ++a) {
        const SumoApproach& approach = SumoApproaches[a];
        for (const bool entering : {true, false}) {
            out << "    <edge id=\"" << edgeId(a, entering) << "\" from=\""
                << (entering ? approach.id : SumoSignalId) << "\" to=\""
                << (entering ? SumoSignalId : approach.id) << "\" numLanes=\"" << approach.lanes
                << "\" speed=\"" << Speed << "\"/>\n";
        }
    }
    out << "</edges>\n";
}

void SumoNetwork::writeConnections(std::ostream& out) {
    out << "<connections>\n";
    for (std::size_t i = 0; i < SumoLinks.size(); ++i) {
        writeConnection(out, i, false);
    }
    out << "</connections>\n";
}

void SumoNetwork::writeSignalLinks(std::ostream& out) {
    for (std::size_t i = 0; i < SumoLinks.size(); ++i) {
        writeConnection(out, i, true);
    }
}

void SumoNetwork::writeConfiguration(std::ostream& out) {
    out << "<configuration>\n"
        << "    <input>\n"
        << "        <node-files value=\"" << NodesFile << "\"/>\n"
        << "        <edge-files value=\"" << EdgesFile << "\"/>\n"
        << "        <connection-files value=\"" << ConnectionsFile << "\"/>\n"
        << "        <tllogic-files value=\"" << SignalFile << "\"/>\n"
        << "    </input>\n"
        << "    <output>\n"
        << "        <output-file value=\"" << NetworkFile << "\"/>\n"
        << "    </output>\n"
        << "    <processing>\n"
        // Only the twelve movements of the window: nobody turns round at the signal.
        << "        <no-turnarounds value=\"true\"/>\n"
        << "    </processing>\n"
        << "</configuration>\n";
}

} // namespace carrefour
