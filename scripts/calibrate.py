#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT

"""Measures in SUMO the saturation flows and the lost time of the crossroads' lane groups,
the figures the plan advisor's model uses (keys sature_a, sature_b, sature_g and perte of a
demand file).

One approach at a time is given more traffic than it can pass; the vehicles it lets through
in half an hour are counted with two plans whose greens differ by 20 s. A lane passes
s × (G − e) / 3600 vehicles a green G, so the difference gives the saturation flow s and
either count the lost time e beyond the yellow. Road A's lanes are measured with 30 % of
left turns so that both of its lanes are full. Road B's lane, whose left turns give way to
the opposite approach (here at its default flow), passes fewer vehicles a second the longer
its green, as the opposite queue clears and the left turns wait for gaps: its saturation
flow is the count of the shorter green over its effective green, with road A's lost time.

Usage: calibrate.py TRACE [SEEDS]   TRACE the carrefour-trace program, SEEDS 3 by default
"""

import concurrent.futures
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

YELLOW = 3
GREENS = (20, 40)
START, END = 600, 2400  # the half hour counted, once the queues have formed
# Demand text, then the lane groups measured with it and the flows that fill them.
DEMANDS = {
    "a": ("a_nord = 3000\ngauche = 30\n", {"sature_a": ("A_nord.tout_droit", "A_nord.droite"),
                                           "sature_g": ("A_nord.gauche",)}),
    "b": ("b_est = 1800\n", {"sature_b": ("B_est.tout_droit", "B_est.droite", "B_est.gauche")}),
}


def run(trace, folder, demand, green, seed):
    os.makedirs(folder)
    with open(f"{folder}/demande.txt", "w", encoding="utf-8") as out:
        out.write(demand)
    plan = f"{green}|{YELLOW}|{green}|{green}"
    subprocess.run([trace, "--sumo", folder, "--demand", f"{folder}/demande.txt", plan], check=True)
    subprocess.run(["netconvert", "-c", "carrefour.netccfg"], cwd=folder, check=True,
                   capture_output=True)
    subprocess.run(["sumo", "-c", "carrefour.sumocfg", "--seed", str(seed), "--end", str(END + 120),
                    "--no-step-log", "--no-warnings"], cwd=folder, check=True, capture_output=True)
    counts = {}
    for trip in ElementTree.parse(f"{folder}/tripinfo.xml").getroot().iter("tripinfo"):
        arrival = float(trip.get("arrival"))
        # Arrival at the end of the exit, some 30 s after the stop line, for either plan.
        if START <= arrival < END:
            counts[trip.get("id").rsplit(".", 1)[0]] = counts.get(trip.get("id").rsplit(".", 1)[0], 0) + 1
    return counts, 3 * green + 3 * YELLOW


def main(trace, seeds):
    figures = {}
    with tempfile.TemporaryDirectory() as work, concurrent.futures.ThreadPoolExecutor() as pool:
        jobs = {(name, green, seed): pool.submit(run, trace, f"{work}/{name}-{green}-{seed}", demand,
                                                 green, seed)
                for name, (demand, _) in DEMANDS.items() for green in GREENS
                for seed in range(1, seeds + 1)}
        results = {key: job.result() for key, job in jobs.items()}
    def per_green(name, flows, green):
        counted = [sum(results[(name, green, s)][0].get(f, 0) for f in flows)
                   for s in range(1, seeds + 1)]
        return sum(counted) / seeds / ((END - START) / results[(name, green, 1)][1])

    lost = []
    for key, flows in DEMANDS["a"][1].items():
        short, long = (per_green("a", flows, green) for green in GREENS)
        saturation = (long - short) / (GREENS[1] - GREENS[0]) * 3600
        lost.append(GREENS[0] - short * 3600 / saturation)
        print(f"{key} = {saturation:.0f}   # {short:.2f} et {long:.2f} véhicules par vert de "
              f"{GREENS[0]} et {GREENS[1]} s ; temps perdu en plus du jaune {lost[-1]:.2f} s")
    extra = sum(lost) / len(lost)
    for key, flows in DEMANDS["b"][1].items():
        short, long = (per_green("b", flows, green) for green in GREENS)
        print(f"{key} = {short * 3600 / (GREENS[0] - extra):.0f}   # {short:.2f} véhicules par vert "
              f"de {GREENS[0]} s ({long * 3600 / (GREENS[1] - extra):.0f} par heure de vert "
              f"effectif avec un vert de {GREENS[1]} s)")
    print(f"perte = {round(10 * extra)}   # dixièmes de seconde")


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    main(sys.argv[1], int(sys.argv[2]) if len(sys.argv) == 3 else 3)
