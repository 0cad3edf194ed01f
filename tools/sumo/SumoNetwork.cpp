// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Writing of the crossroads' plain XML files and of their netconvert configuration.
#include "SumoNetwork.h"

#include <algorithm>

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
    // netconvert reads a "_" in an edge of a prohibition as the start of a lane
    // number, so the edges use "-" instead.
    std::string id(SumoApproaches[approach].id);
    std::replace(id.begin(), id.end(), '_', '-');
    return id + (entering ? "-entree" : "-sortie");
}

std::vector<std::pair<std::size_t, std::size_t>> SumoNetwork::arrowPriorities() {
    std::vector<std::pair<std::size_t, std::size_t>> priorities;
    for (std::size_t right = 0; right < SumoLinks.size(); ++right) {
        for (std::size_t left = 0; left < SumoLinks.size(); ++left) {
            const SumoLink& r = SumoLinks[right];
            const SumoLink& l = SumoLinks[left];
            if (r.rule == SumoLinkRule::RightUnderArrow && l.turn == SumoTurn::Left &&
                l.rule == SumoLinkRule::Protected && l.to == r.to && l.toLane == r.toLane) {
                priorities.emplace_back(left, right);
            }
        }
    }
    return priorities;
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
    // Left to itself, netconvert makes the protected left turn give way to the right
    // turn merging into its lane.
    const auto edges = [](std::size_t link) {
        return edgeId(SumoLinks[link].from, true) + "->" + edgeId(SumoLinks[link].to, false);
    };
    for (const auto& [first, second] : arrowPriorities()) {
        out << "    <prohibition prohibitor=\"" << edges(first) << "\" prohibited=\""
            << edges(second) << "\"/>\n";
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
