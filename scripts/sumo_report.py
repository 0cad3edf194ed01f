#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT

"""Reads what SUMO wrote for a scenario of the crossroads and prints, in French, per
approach the vehicles arrived, the mean waiting time, the mean time lost and the
longest queue, then the counts of collisions, teleports and emergency brakings, and
SUMO's warnings about the signal plan, grouped and explained.

Usage: sumo_report.py SCENARIO WARNINGS PLAN MINUTES
  SCENARIO  the folder of the scenario, after netconvert and sumo have run in it
  WARNINGS  the file SUMO wrote its warnings into (--error-log)
  PLAN      the four duration texts T0|T1|T2|T3, as the heading says
  MINUTES   the simulated minutes, as the heading says
"""

import collections
import re
import sys
import textwrap
import xml.etree.ElementTree as ElementTree

NBSP = "\u00a0"  # before « : » and units, inside « »
NNBSP = "\u202f"  # between groups of three digits
MINUS = "\u2212"

# The approaches as the scenario names them, in the order of the table.
APPROACHES = [("A_nord", "A nord"), ("A_sud", "A sud"), ("B_est", "B est"), ("B_ouest", "B ouest")]
TURNS = {"s": "tout droit", "r": "à droite", "l": "à gauche"}

MISSING_YELLOW = re.compile(
    r"Missing yellow phase in tlLogic '([^']*)', program '([^']*)' for tl-index (\d+) "
    r"when switching to phase (\d+)")
EMERGENCY_BRAKING = re.compile(r"performs emergency braking")
TELEPORT = re.compile(r"^Teleporting vehicle|teleporting", re.IGNORECASE)
COLLISION = re.compile(r"collision", re.IGNORECASE)


def number(value, decimals=1):
    """A number as French text writes it: 1 234,5 with a narrow no-break space."""
    text = f"{abs(value):,.{decimals}f}".replace(",", NNBSP).replace(".", ",")
    return (MINUS if value < 0 and text.strip("0,." + NNBSP) else "") + text


def quantity(value, unit, decimals=1):
    return number(value, decimals) + NBSP + unit


def approach_of_edge(edge):
    for prefix, name in APPROACHES:
        if edge.startswith(prefix + "_"):
            return prefix, name
    return None, None


def read_links(net_file):
    """Index in the signal's state → "A sud, à droite", from the connections of the net."""
    links = {}
    for connection in ElementTree.parse(net_file).getroot().iter("connection"):
        if connection.get("tl") == "Carrefour" and connection.get("linkIndex") is not None:
            _, name = approach_of_edge(connection.get("from"))
            turn = TURNS.get(connection.get("dir"), connection.get("dir"))
            links[int(connection.get("linkIndex"))] = (name, connection.get("dir"), turn)
    return links


def read_program(net_file, program):
    """The phases of a program of the signal as (first second, state), and its length."""
    phases, second = [], 0
    for logic in ElementTree.parse(net_file).getroot().iter("tlLogic"):
        if logic.get("programID") == program:
            for phase in logic.iter("phase"):
                phases.append((second, phase.get("state")))
                second += int(float(phase.get("duration")))
    return phases, second


def green_to_red(phases, switch):
    """The links that go from green straight to red when `phases` switch to `switch` (the
    switch to phase 0 comes from the last phase)."""
    before, after = phases[switch - 1][1], phases[switch][1]
    return [i for i, (b, a) in enumerate(zip(before, after)) if b in "Gg" and a == "r"]


def seconds_text(seconds):
    ranges, i = [], 0
    seconds = sorted(set(seconds))
    while i < len(seconds):
        j = i
        while j + 1 < len(seconds) and seconds[j + 1] == seconds[j] + 1:
            j += 1
        ranges.append(str(seconds[i]) if i == j else f"{seconds[i]} à {seconds[j]}")
        i = j + 1
    return ", ".join(ranges)


def main(folder, warnings_file, plan, minutes):
    net = f"{folder}/carrefour.net.xml"
    trips = collections.defaultdict(list)
    for trip in ElementTree.parse(f"{folder}/tripinfo.xml").getroot().iter("tripinfo"):
        trips[trip.get("id").split(".")[0]].append(trip)

    # The longest queue of an approach: the longest of its lanes' at any second.
    longest = collections.Counter()
    for lane in ElementTree.parse(f"{folder}/queue.xml").getroot().iter("lane"):
        prefix, _ = approach_of_edge(lane.get("id"))
        if prefix and "-entree_" in lane.get("id"):
            longest[prefix] = max(longest[prefix], float(lane.get("queueing_length")))

    simulated = "minute simulée" if minutes == 1 else "minutes simulées"
    print(f"Plan «{NBSP}{plan}{NBSP}», {number(minutes, 0)} {simulated}{NBSP}:")
    print()
    rows = [("Approche", "Véhicules arrivés", "Attente moyenne", "Temps perdu moyen",
             "File la plus longue")]
    every = []
    for prefix, name in APPROACHES:
        arrived = trips[prefix]
        every += arrived
        rows.append(row(name, arrived, longest[prefix]))
    rows.append(row("Ensemble", every, max(longest.values(), default=0.0)))
    widths = [max(len(r[c]) for r in rows) for c in range(len(rows[0]))]
    for r in rows:
        print("  ".join([r[0].ljust(widths[0])] + [r[c].rjust(widths[c]) for c in range(1, len(r))]))
    print()

    statistics = ElementTree.parse(f"{folder}/statistics.xml").getroot()
    collisions = int(statistics.find("safety").get("collisions"))
    teleports = int(statistics.find("teleports").get("total"))

    with open(warnings_file, encoding="utf-8", errors="replace") as log:
        warnings = [line.strip() for line in log if line.strip()]
    switches = set()  # (program, phase) where SUMO misses a yellow
    brakings = 0
    others = collections.Counter()
    for warning in warnings:
        text = warning.removeprefix("Warning: ")
        found = MISSING_YELLOW.search(text)
        if found:
            switches.add((found.group(2), int(found.group(4))))
        elif EMERGENCY_BRAKING.search(text):
            brakings += 1
        elif not TELEPORT.search(text) and not COLLISION.search(text):
            # Ids and numbers vary from one warning to the next of the same kind.
            others[re.sub(r"'[^']*'|\d+(\.\d+)?", "…", text)] += 1

    print(f"Collisions{NBSP}: {number(collisions, 0)}")
    print(f"Téléportations{NBSP}: {number(teleports, 0)}")
    print(f"Freinages d’urgence{NBSP}: {number(brakings, 0)}")
    print()

    if not switches and not others:
        print("SUMO ne signale rien sur le plan de feux.")
        return
    print(f"Avertissements de SUMO sur le plan de feux{NBSP}:")
    links = read_links(net)
    # SUMO names the first such link of a switch only; the program tells all of them.
    missing = collections.defaultdict(list)
    lengths = {}
    for program, switch in sorted(switches):
        phases, lengths[program] = read_program(net, program)
        if 0 <= switch < len(phases):
            for index in green_to_red(phases, switch):
                missing[(program, index)].append(phases[switch][0])
    for (program, index), seconds in sorted(missing.items()):
        name, direction, turn = links.get(index, ("?", "?", "?"))
        explain(f"vert sans jaune avant le rouge, lien {index} ({name}, {turn}), "
                f"aux secondes {seconds_text(seconds)} du cycle de "
                f"{quantity(lengths[program], 's', 0)} (programme «{NBSP}{program}{NBSP}»)",
                "- ")
    if any(links.get(index, ("", "", ""))[1] == "r" for _, index in missing):
        explain("Les flèches des tourne-à-droite de la voie A clignotent pendant le vert et le "
              "jaune des tourne-à-gauche. Allumée, une flèche ouvre le tourne-à-droite en "
              f"cédant le passage (lettre g de SUMO){NBSP}; éteinte, le feu est rouge (r). "
              f"Chaque extinction passe donc de g à r sans jaune{NBSP}: SUMO, qui attend un "
              "jaune après tout vert, le signale. Un véhicule qui approche quand la flèche "
              "s’éteint doit s’arrêter d’un coup ou passer au rouge.")
    if any(links.get(index, ("", "", ""))[1] != "r" for _, index in missing):
        explain("Un mouvement qui passe du vert au rouge sans jaune surprend le conducteur "
              "proche de la ligne d’arrêt, qui ne peut plus s’arrêter à temps.")
    for text, count in sorted(others.items()):
        explain(f"{number(count, 0)} fois{NBSP}: {text}", "- ")


def explain(text, first="  "):
    print(textwrap.fill(text, width=90, initial_indent=first, subsequent_indent="  "))


def row(name, trips, longest):
    count = len(trips)
    waiting = sum(float(t.get("waitingTime")) for t in trips) / count if count else 0.0
    # A vehicle that could not enter the network at once lost that time too.
    lost = sum(float(t.get("timeLoss")) + float(t.get("departDelay")) for t in trips)
    lost = lost / count if count else 0.0
    return (name, number(count, 0), quantity(waiting, "s"), quantity(lost, "s"),
            quantity(longest, "m"))


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]))
