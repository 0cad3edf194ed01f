#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT

"""Reads what SUMO wrote for the runs of the crossroads' scenario, one per plan and seed, and
prints in French per approach and overall the mean time lost a vehicle over the seeds with
its 95 % confidence interval, the level of service, the vehicles and the longest queue; for
one plan also the counts of collisions, teleports and emergency brakings, and SUMO's warnings
about the signal plan, grouped and explained; for several plans one table side by side.

Usage: sumo_report.py [--table | --jsonl] --seeds N [--minutes M] [--refine STEPS] WORK PLAN...
  WORK      the folder holding plan<k>-seed<s>, the runs of the k-th PLAN with seed s, after
            netconvert and sumo have run in them
  PLAN      the four duration texts T0|T1|T2|T3 of each plan, as the headings say
  --jsonl   one JSON object a plan instead of the tables; "ci95" is null for one seed
  M         the simulated minutes each run was limited to, as the heading says
  STEPS     the steps of a refinement (sumo_refine.py): PLAN is the starting plan, then the
            plan it ended on unless the same; the table says how it went, and --jsonl gives one
            line, the last plan's object with "start" the first one's and "steps" the plans tried
"""

import argparse
import collections
import json
import math
import os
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
    # The edges write the approach's "_" as "-".
    for prefix, name in APPROACHES:
        if edge.replace("-", "_").startswith(prefix + "_"):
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


# Student's t at 97.5 % by degrees of freedom, for a 95 % interval; 1.96 beyond.
STUDENT = [12.706, 4.303, 3.182, 2.776, 2.571, 2.447, 2.365, 2.306, 2.262, 2.228, 2.201, 2.179,
           2.160, 2.145, 2.131, 2.120, 2.110, 2.101, 2.093, 2.086, 2.080, 2.074, 2.069, 2.064,
           2.060, 2.056, 2.052, 2.048, 2.045, 2.042]
# The level of service of a signalised intersection by the delay a vehicle, seconds.
LEVELS = [(10, "A"), (20, "B"), (35, "C"), (55, "D"), (80, "E")]


def level(delay):
    return next((name for limit, name in LEVELS if delay <= limit), "F")


def interval(values):
    """The mean of `values` and the half-width of its 95 % confidence interval, None for a
    single value, which gives no interval."""
    n = len(values)
    mean = sum(values) / n
    if n < 2:
        return mean, None
    deviation = math.sqrt(sum((v - mean) ** 2 for v in values) / (n - 1))
    t = STUDENT[n - 2] if n - 2 < len(STUDENT) else 1.96
    return mean, t * deviation / math.sqrt(n)


class Run:
    """What SUMO wrote for one seed of one plan."""

    def __init__(self, folder):
        self.folder = folder
        # Every vehicle of the hour: arrived, and unfinished when the run had an end.
        self.lost = collections.defaultdict(list)
        for trip in ElementTree.parse(f"{folder}/tripinfo.xml").getroot().iter("tripinfo"):
            # A vehicle that could not enter the network at once lost that time too.
            self.lost[trip.get("id").split(".")[0]].append(
                float(trip.get("timeLoss")) + float(trip.get("departDelay")))
        # A queue counts once it has stood two seconds: for a single second, SUMO's queue output
        # can take a vehicle that halts far up the lane (to change lanes) for the end of a queue
        # that is not there.
        self.longest = collections.Counter()
        previous = {}
        for step in ElementTree.parse(f"{folder}/queue.xml").getroot().iter("data"):
            current = {}
            for lane in step.iter("lane"):
                lane_id = lane.get("id")
                prefix, _ = approach_of_edge(lane_id)
                if prefix and "-entree_" in lane_id:
                    current[lane_id] = float(lane.get("queueing_length"))
                    self.longest[prefix] = max(self.longest[prefix],
                                               min(current[lane_id], previous.get(lane_id, 0.0)))
            previous = current
        statistics = ElementTree.parse(f"{folder}/statistics.xml").getroot()
        self.collisions = int(statistics.find("safety").get("collisions"))
        self.teleports = int(statistics.find("teleports").get("total"))
        with open(f"{folder}/warnings.log", encoding="utf-8", errors="replace") as log:
            self.warnings = [line.strip() for line in log if line.strip()]

    def trips(self, prefix):
        return [lost for p, values in self.lost.items() for lost in values
                if prefix is None or p == prefix]


class Plan:
    """The runs of one plan, and its figures per approach over the seeds."""

    def __init__(self, text, runs):
        self.text, self.runs = text, runs
        self.rows = {}
        for prefix, name in APPROACHES + [(None, "Ensemble")]:
            means = []
            for run in runs:
                trips = run.trips(prefix)
                means.append(sum(trips) / len(trips) if trips else 0.0)
            mean, half = interval(means)
            vehicles = sum(len(run.trips(prefix)) for run in runs) / len(runs)
            longest = max(max(run.longest.values(), default=0.0) if prefix is None
                          else run.longest[prefix] for run in runs)
            self.rows[name] = (mean, half, vehicles, longest)


def lost_text(mean, half):
    if half is None:
        return f"{quantity(mean, 's')} ± — {level(mean)}"
    return f"{number(mean)} ± {quantity(half, 's')} {level(mean)}"


# What JSON allows raw but a reader of lines may split on (Python's str.splitlines does):
# DEL and the C1 controls, NEL among them, and the line and paragraph separators.
LINE_BREAKING = re.compile("[\x7f-\x9f\u2028\u2029]")


def json_line(value):
    """`value` as one line of JSON, in UTF-8, with what could split it escaped."""
    text = json.dumps(value, ensure_ascii=False)
    return LINE_BREAKING.sub(lambda found: f"\\u{ord(found.group()):04x}", text)


def typed(text):
    """A plan as typed on the command line, whose bytes need not be UTF-8: each ill-formed
    part becomes U+FFFD, as the trace tool writes it."""
    return os.fsencode(text).decode("utf-8", "replace")


def print_table(rows):
    widths = [max(len(r[c]) for r in rows) for c in range(len(rows[0]))]
    for r in rows:
        print("  ".join([r[0].ljust(widths[0])] + [r[c].rjust(widths[c]) for c in range(1, len(r))]))


def heading(seeds, minutes):
    limit = f"limitée à {number(minutes, 0)}{NBSP}min" if minutes else "jusqu’à ce que le carrefour soit vide"
    return (f"{number(seeds, 0)} graines (1 à {number(seeds, 0)}), demande d’une heure, {limit}{NBSP}:\n"
            f"Temps perdu moyen par véhicule ± intervalle de confiance à 95{NBSP}%, niveau de service.")


def print_plan(plan, seeds, minutes):
    print(f"Plan «{NBSP}{plan.text}{NBSP}», {heading(seeds, minutes)}")
    print()
    rows = [("Approche", "Véhicules", "Temps perdu moyen", "File la plus longue")]
    for name, (mean, half, vehicles, longest) in plan.rows.items():
        rows.append((name, number(vehicles, 0), lost_text(mean, half), quantity(longest, "m")))
    print_table(rows)
    print()
    print(f"Collisions{NBSP}: {number(sum(r.collisions for r in plan.runs), 0)}")
    print(f"Téléportations{NBSP}: {number(sum(r.teleports for r in plan.runs), 0)}")
    warnings = [w for run in plan.runs for w in run.warnings]
    report_warnings(f"{plan.runs[0].folder}/carrefour.net.xml", warnings)


def print_comparison(plans, seeds, minutes):
    print(f"Comparaison sur {heading(seeds, minutes)}")
    print()
    rows = [("Approche",) + tuple(f"«{NBSP}{p.text}{NBSP}»" for p in plans)]
    for name in plans[0].rows:
        rows.append((name,) + tuple(lost_text(*p.rows[name][:2]) for p in plans))
    rows.append(("Véhicules",) + tuple(number(p.rows["Ensemble"][2], 0) for p in plans))
    rows.append(("File la plus longue",) + tuple(quantity(p.rows["Ensemble"][3], "m") for p in plans))
    rows.append(("Collisions",) + tuple(number(sum(r.collisions for r in p.runs), 0) for p in plans))
    print_table(rows)


def report_warnings(net, warnings):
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
        name, _, turn = links.get(index, ("?", "?", "?"))
        explain(f"vert sans jaune avant le rouge, lien {index} ({name}, {turn}), "
                f"aux secondes {seconds_text(seconds)} du cycle de "
                f"{quantity(lengths[program], 's', 0)} (programme «{NBSP}{program}{NBSP}»)",
                "- ")
    if missing:
        explain("Un mouvement qui passe du vert au rouge sans jaune surprend le conducteur "
                "proche de la ligne d’arrêt, qui ne peut plus s’arrêter à temps.")
    for text, count in sorted(others.items()):
        explain(f"{number(count, 0)} fois{NBSP}: {text}", "- ")


def explain(text, first="  "):
    print(textwrap.fill(text, width=90, initial_indent=first, subsequent_indent="  "))


def plan_object(plan, seeds):
    approaches = {name: {"mean": mean, "ci95": half, "los": level(mean), "vehicles": vehicles,
                         "longest_queue": longest}
                  for name, (mean, half, vehicles, longest) in plan.rows.items()}
    return {"plan": plan.text, "seeds": seeds, "approaches": approaches,
            "collisions": sum(r.collisions for r in plan.runs),
            "teleports": sum(r.teleports for r in plan.runs),
            "warnings": sum(len(r.warnings) for r in plan.runs)}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--table", action="store_true")
    parser.add_argument("--jsonl", action="store_true")
    parser.add_argument("--seeds", type=int, required=True)
    parser.add_argument("--minutes", type=int)
    parser.add_argument("--refine")
    parser.add_argument("work")
    parser.add_argument("plans", nargs="+")
    options = parser.parse_args()
    plans = [Plan(typed(text), [Run(f"{options.work}/plan{k}-seed{s}")
                                for s in range(1, options.seeds + 1)])
             for k, text in enumerate(options.plans)]
    steps = None
    if options.refine:
        with open(options.refine, encoding="utf-8") as text:
            steps = json.load(text)
    if options.jsonl:
        objects = [plan_object(plan, options.seeds) for plan in plans]
        if steps is not None:
            objects = [dict(objects[-1], start=objects[0], steps=steps["steps"])]
        for line in objects:
            print(json_line(line))
    elif steps is not None:
        print_comparison(plans, options.seeds, options.minutes)
        print()
        explain(f"Affinage{NBSP}: {number(len(steps['steps']), 0)} plans essayés, "
                f"{number(steps['moves'], 0)} pas, de «{NBSP}{steps['start']}{NBSP}» à "
                f"«{NBSP}{steps['end']}{NBSP}» ; arrêt{NBSP}: {steps['stopped']}.", "")
    elif len(plans) == 1:
        print_plan(plans[0], options.seeds, options.minutes)
    else:
        print_comparison(plans, options.seeds, options.minutes)


if __name__ == "__main__":
    main()
