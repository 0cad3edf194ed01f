// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The crossroads as SUMO plain XML: four approaches around the signal `Carrefour`,
// laid out as the window draws them (north at the top, traffic on the right), and
// the twelve links of the signal, in the order of its state string.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace carrefour {

// An arm of the crossroads: an edge towards the signal and one away from it.
struct SumoApproach {
    std::string_view name; // in French, as tables print it
    std::string_view id;   // prefix of the node, edge and flow ids
    std::int16_t x = 0;    // metres from the centre of the crossing, east positive
    std::int16_t y = 0;    // metres, north positive
    std::int16_t lanes = 1;
};

// Road A, the wide road, runs north–south with a left-turn lane on each approach;
// each arm, 400 m long, holds a queue of some 50 cars a lane;
// road B, one lane each way, runs east–west.
inline constexpr std::array<SumoApproach, 4> SumoApproaches = {{
    {"A nord", "A_nord", 0, 400, 2},
    {"A sud", "A_sud", 0, -400, 2},
    {"B est", "B_est", 400, 0, 1},
    {"B ouest", "B_ouest", -400, 0, 1},
}};

enum class SumoTurn : std::uint8_t { Straight, Right, Left };

// How a link reads its head: Protected links take green as `G`; a right turn of
// road A is also open (`g`, yielding) while its head is red and its arrow flashes,
// on the dark seconds between two lit ones too; it gives way to the opposite left
// turn, which ends in the same lane (SumoNetwork::arrowPriorities); the
// left turns of road B yield to the oncoming traffic, so their green is `g`.
enum class SumoLinkRule : std::uint8_t { Protected, RightUnderArrow, YieldingLeft };

struct SumoLink {
    std::size_t from = 0; // index into SumoApproaches
    std::int16_t fromLane = 0;
    std::size_t to = 0;
    std::int16_t toLane = 0;
    SumoTurn turn = SumoTurn::Straight;
    std::size_t head = 0; // Feux(head) governs the link
    SumoLinkRule rule = SumoLinkRule::Protected;
};

// Indexed by the link's position in the signal's state string. On road A the right
// lane goes straight on or right and the left lane turns left; the two turns into a
// lane of road A from road B end in different lanes, so they never meet.
inline constexpr std::array<SumoLink, 12> SumoLinks = {{
    {1, 0, 0, 0, SumoTurn::Straight, 0, SumoLinkRule::Protected},
    {1, 0, 2, 0, SumoTurn::Right, 0, SumoLinkRule::RightUnderArrow},
    {1, 1, 3, 0, SumoTurn::Left, 4, SumoLinkRule::Protected},
    {0, 0, 1, 0, SumoTurn::Straight, 1, SumoLinkRule::Protected},
    {0, 0, 3, 0, SumoTurn::Right, 1, SumoLinkRule::RightUnderArrow},
    {0, 1, 2, 0, SumoTurn::Left, 5, SumoLinkRule::Protected},
    {2, 0, 3, 0, SumoTurn::Straight, 2, SumoLinkRule::Protected},
    {2, 0, 0, 0, SumoTurn::Right, 2, SumoLinkRule::Protected},
    {2, 0, 1, 1, SumoTurn::Left, 2, SumoLinkRule::YieldingLeft},
    {3, 0, 2, 0, SumoTurn::Straight, 3, SumoLinkRule::Protected},
    {3, 0, 1, 0, SumoTurn::Right, 3, SumoLinkRule::Protected},
    {3, 0, 0, 1, SumoTurn::Left, 3, SumoLinkRule::YieldingLeft},
}};

// The id of the signal and of the junction it stands on.
inline constexpr std::string_view SumoSignalId = "Carrefour";

class SumoNetwork {
public:
    // The files the network is built from, written by the functions below, and
    // the network netconvert builds from them; all in one folder.
    static constexpr std::string_view NodesFile = "carrefour.nod.xml";
    static constexpr std::string_view EdgesFile = "carrefour.edg.xml";
    static constexpr std::string_view ConnectionsFile = "carrefour.con.xml";
    static constexpr std::string_view SignalFile = "carrefour.tll.xml";
    static constexpr std::string_view ConfigurationFile = "carrefour.netccfg";
    static constexpr std::string_view NetworkFile = "carrefour.net.xml";

    // "A-nord-entree" (towards the signal) or "A-nord-sortie" (away from it).
    static std::string edgeId(std::size_t approach, bool entering);
    // The pairs (first, second) of SumoLinks where `second`, a right turn under its
    // flashing arrow, gives way to `first`, the protected left turn from the
    // opposite approach that ends in the same lane; no two links of a pair come
    // from the same edge and go to the same edge as another link.
    static std::vector<std::pair<std::size_t, std::size_t>> arrowPriorities();

    static void writeNodes(std::ostream& out);
    static void writeEdges(std::ostream& out);
    static void writeConnections(std::ostream& out);
    // The connections again, each with its index in the state string, as elements
    // of the traffic-light file that carries the signal's programs.
    static void writeSignalLinks(std::ostream& out);
    // The netconvert configuration that reads the four files above.
    static void writeConfiguration(std::ostream& out);
};

} // namespace carrefour
