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

The lost time is measured with yellows of 3, 4 and 6 s; the model's default is the first.
Prints the demand file's lines, the measured figures as comments.

Usage: calibrate.py TRACE [SEEDS [JOBS]]
  TRACE  the carrefour-trace program
  SEEDS  the seeds of each run, 6 by default (the defaults of the demand file)
  JOBS   the runs at a time, the machine's cores by default
"""

import concurrent.futures
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

# The yellow the advisor proposes by default, then others to see how the lost time grows.
YELLOWS = (3, 4, 6)
GREENS = (20, 40)
START, END = 600, 2400  # the half hour counted, once the queues have formed
# Demand text, then the lane groups measured with it and the flows that fill them.
DEMANDS = {
    "a": ("a_nord = 3000\ngauche = 30\n", {"sature_a": ("A_nord.tout_droit", "A_nord.droite"),
                                           "sature_g": ("A_nord.gauche",)}),
    "b": ("b_est = 1800\n", {"sature_b": ("B_est.tout_droit", "B_est.droite", "B_est.gauche")}),
}


def run(trace, folder, demand, yellow, green, seed):
    os.makedirs(folder)
    with open(f"{folder}/demande.txt", "w", encoding="utf-8") as out:
        out.write(demand)
    plan = f"{green}|{yellow}|{green}|{green}"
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
    return counts, 3 * green + 3 * yellow


def main(trace, seeds, jobs):
    # Road B's lane only with the default yellow.
    keys = [(name, yellow, green, seed) for name in DEMANDS for yellow in YELLOWS
            for green in GREENS for seed in range(1, seeds + 1) if name == "a" or yellow == YELLOWS[0]]
    with tempfile.TemporaryDirectory() as work, concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        jobs = {key: pool.submit(run, trace, f"{work}/{'-'.join(map(str, key))}", DEMANDS[key[0]][0], *key[1:])
                for key in keys}
        results = {key: job.result() for key, job in jobs.items()}

    def per_green(name, flows, yellow, green):
        counted = [sum(results[(name, yellow, green, s)][0].get(f, 0) for f in flows)
                   for s in range(1, seeds + 1)]
        return sum(counted) / seeds / ((END - START) / results[(name, yellow, green, 1)][1])

    extra = None
    for yellow in YELLOWS:
        lost = []
        for key, flows in DEMANDS["a"][1].items():
            short, long = (per_green("a", flows, yellow, green) for green in GREENS)
            saturation = (long - short) / (GREENS[1] - GREENS[0]) * 3600
            lost.append(GREENS[0] - short * 3600 / saturation)
            print(f"# jaune de {yellow} s, {key} : {saturation:.0f} véh/h de vert ({short:.2f} et "
                  f"{long:.2f} véhicules par vert de {GREENS[0]} et {GREENS[1]} s), temps perdu "
                  f"par phase {yellow + lost[-1]:.2f} s, soit le jaune et {lost[-1]:.2f} s")
            if yellow == YELLOWS[0]:
                print(f"{key} = {saturation:.0f}")
        if yellow == YELLOWS[0]:
            extra = sum(lost) / len(lost)
    for key, flows in DEMANDS["b"][1].items():
        short, long = (per_green("b", flows, YELLOWS[0], green) for green in GREENS)
        print(f"# jaune de {YELLOWS[0]} s, {key} : {short:.2f} véhicules par vert de {GREENS[0]} s, "
              f"{long * 3600 / (GREENS[1] - extra):.0f} véh/h de vert effectif avec un vert de "
              f"{GREENS[1]} s")
        print(f"{key} = {short * 3600 / (GREENS[0] - extra):.0f}")
    print(f"perte = {round(10 * extra)}   # dixièmes de seconde, avec un jaune de {YELLOWS[0]} s")


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3, 4):
        sys.exit(__doc__)
    main(sys.argv[1], int(sys.argv[2]) if len(sys.argv) >= 3 else 6,
         int(sys.argv[3]) if len(sys.argv) == 4 else os.cpu_count())
