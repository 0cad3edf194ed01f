#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT

"""Measures in SUMO the saturation flows and the lost time of the crossroads' lane groups,
and the parameters of road B's shared lane, the figures the plan advisor's model uses (keys
sature_a, sature_g and perte of a demand file; the constants of SharedLane.h).

One approach at a time is given more traffic than it can pass; the vehicles it lets through
in half an hour are counted with two plans whose greens differ by 20 s. A lane passes
s × (G − e) / 3600 vehicles a green G, so the difference gives the saturation flow s and
either count the lost time e beyond the yellow. Road A's lanes are measured with 30 % of
left turns so that both of its lanes are full.

Road B's east lane, whose left turns give way to the opposite approach, is filled with left
shares of 5 to 30 % against opposite flows of 0 to 600 vehicles an hour straight on and
right, the opposite lane without left turns (so that it never waits) and with the same
share of them, under greens of 30 and 50 s; the shared lane's model (shared_lane below,
the same as SharedLane.cpp) is fitted to the vehicles it passes a cycle by least squares on
the relative error: its saturation flow without opposite traffic, the critical gap and
follow-up time of its left turns, the left turns that leave at the end of the green, and
the time two opposite left turns take together. The cases where the opposite lane could
not pass nine tenths of its demand are left out (its queue never clears; a plan that serves
the opposite approach avoids them).

The lost time is measured with yellows of 3, 4 and 6 s; the model's default is the first.
Prints the demand file's lines and the shared lane's constants, the measured figures and the
fit's error as comments.

Usage: calibrate.py TRACE [SEEDS [JOBS]]
  TRACE  the carrefour-trace program
  SEEDS  the seeds of each run, 6 by default (the defaults of the demand file)
  JOBS   the runs at a time, the machine's cores by default
"""

import concurrent.futures
import math
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

# The yellow the advisor proposes by default, then others to see how the lost time grows.
YELLOWS = (3, 4, 6)
GREENS = (20, 40)
START, END = 600, 2400  # the half hour counted, once the queues have formed
# Demand text and the lane groups of road A measured with it, with the flows that fill them.
ROAD_A = ("a_nord = 3000\ngauche = 30\n", {"sature_a": ("A_nord.tout_droit", "A_nord.droite"),
                                           "sature_g": ("A_nord.gauche",)})
# Road B's east lane: its flows, its left shares (per cent), the opposite flows (vehicles an
# hour, straight on and right) and road B's greens, with road A's greens at their least.
SHARED_FLOWS = ("B_est.tout_droit", "B_est.droite", "B_est.gauche")
OPPOSITE_FLOWS = ("B_ouest.tout_droit", "B_ouest.droite")
LEFT_SHARES = (5, 10, 15, 20, 30)
OPPOSITE = (0, 100, 200, 300, 400, 500, 600)
SHARED_GREENS = (30, 50)
SHARED_RIGHT = 10
# The share of its demand the opposite lane must pass for a case to be fitted.
SERVED = 0.9
OTHER_GREEN = 6


def simulate(trace, folder, demand, plan, seed, drop=None):
    """The vehicles of each flow that reached the end of their exit in the half hour counted,
    `drop` a flow taken out of the routes."""
    os.makedirs(folder)
    with open(f"{folder}/demande.txt", "w", encoding="utf-8") as out:
        out.write(demand)
    subprocess.run([trace, "--sumo", folder, "--demand", f"{folder}/demande.txt", plan], check=True)
    if drop:
        with open(f"{folder}/carrefour.rou.xml", encoding="utf-8") as routes:
            text = routes.read()
        text = re.sub(rf'    <flow id="{re.escape(drop)}".*?</flow>\n', "", text, flags=re.S)
        with open(f"{folder}/carrefour.rou.xml", "w", encoding="utf-8") as routes:
            routes.write(text)
    subprocess.run(["netconvert", "-c", "carrefour.netccfg"], cwd=folder, check=True,
                   capture_output=True)
    subprocess.run(["sumo", "-c", "carrefour.sumocfg", "--seed", str(seed), "--end", str(END + 120),
                    "--no-step-log", "--no-warnings"], cwd=folder, check=True, capture_output=True)
    counts = {}
    for trip in ElementTree.parse(f"{folder}/tripinfo.xml").getroot().iter("tripinfo"):
        # Arrival at the end of the exit, some 30 s after the stop line, for either plan.
        if START <= float(trip.get("arrival")) < END:
            flow = trip.get("id").rsplit(".", 1)[0]
            counts[flow] = counts.get(flow, 0) + 1
    return counts


def run_road_a(trace, folder, yellow, green, seed):
    plan = f"{green}|{yellow}|{green}|{green}"
    return simulate(trace, folder, ROAD_A[0], plan, seed), 3 * green + 3 * yellow


def run_shared(trace, folder, left, opposite, green, seed, opposite_turns):
    # The opposite approach's entering flow is set so that what goes straight on and right
    # is `opposite`; its left turns are dropped, or kept with the same share.
    west = round(opposite / (1 - left / 100))
    demand = (f"a_nord = 0\na_sud = 0\nb_est = 1800\nb_ouest = {west}\n"
              f"gauche = {left}\ndroite = {SHARED_RIGHT}\n")
    plan = f"{green}|{YELLOWS[0]}|{OTHER_GREEN}|{OTHER_GREEN}"
    return simulate(trace, folder, demand, plan, seed,
                    drop=None if opposite_turns else "B_ouest.gauche"), \
        green + 2 * OTHER_GREEN + 3 * YELLOWS[0]


def geometric_max(p, q):
    """E[max(J, K)] for J and K geometric on 0, 1, … with success odds p and q, above 0."""
    both = 1 - (1 - p) * (1 - q)
    return (1 - p) / p + (1 - q) / q - (1 - p) * (1 - q) / both


def shared_lane(green, cycle, left, opposite, s0, gap, follow, sneakers, pair, opposite_left=0.0):
    """Vehicles a cycle of a single lane whose left turns (share `left`) give way to
    `opposite` vehicles an hour (throughs and right turns; `opposite_left` of the opposite
    lane turns left), under an effective green `green` in `cycle` s; the model of
    SharedLane.cpp. Both lanes are queued at the start of the green. Without left turns in
    front, j throughs (j = 0, 1, … with the odds of the left share) lead the first left turn
    and leave at s0, which then waits until the opposite queue has cleared; with left turns
    in front, the two queues leave in rounds, each lane's throughs until its first left turn,
    then both left turns together, in `pair` seconds. Once the opposite queue has cleared, the
    lane passes its mix, each left turn at the rate of gap acceptance (Harders; 1 / follow
    without opposite traffic); the left turn that holds the lane when the green ends lets
    `sneakers` left turns go."""
    h = 3600 / s0
    whole = opposite / (1 - opposite_left) / 3600
    if opposite_left <= 0 or left <= 0:
        ours, theirs = 0.0, 1 / h  # the opposite queue runs unhindered
    else:
        round_time = geometric_max(left, opposite_left) * h + pair
        ours, theirs = 1 / left / round_time, 1 / opposite_left / round_time
    clearing = green if whole >= theirs else min(green, whole * (cycle - green) / (theirs - whole))
    v = opposite / 3600
    left_time = follow if v <= 0 else (1 - math.exp(-v * follow)) / (v * math.exp(-v * gap))
    per_vehicle = left * left_time + (1 - left) * h  # seconds of green a vehicle of the mix
    held = 1.0 if clearing >= green else left * (left_time - follow) / per_vehicle
    if left <= 0:
        return green / h
    if ours > 0:
        return ours * clearing + (green - clearing) / per_vehicle + sneakers * held
    vehicles, j, odds = 0.0, 0, left
    while j * h < green:
        mixed = green - max(j * h, clearing)
        vehicles += odds * (j + max(0.0, mixed) / per_vehicle + sneakers * held)
        j += 1
        odds *= 1 - left
    return vehicles + (1 - left) ** j * green / h


def nelder_mead(f, start, steps, iterations=600):
    points = [list(start)] + [[x + (steps[i] if i == j else 0) for i, x in enumerate(start)]
                              for j in range(len(start))]
    values = [f(p) for p in points]
    for _ in range(iterations):
        order = sorted(range(len(points)), key=values.__getitem__)
        points, values = [points[i] for i in order], [values[i] for i in order]
        centre = [sum(p[i] for p in points[:-1]) / (len(points) - 1) for i in range(len(start))]
        def towards(t):
            return [c + t * (w - c) for c, w in zip(centre, points[-1])]
        reflected = towards(-1)
        fr = f(reflected)
        if fr < values[0]:
            expanded = towards(-2)
            fe = f(expanded)
            points[-1], values[-1] = (expanded, fe) if fe < fr else (reflected, fr)
        elif fr < values[-2]:
            points[-1], values[-1] = reflected, fr
        else:
            contracted = towards(0.5)
            fc = f(contracted)
            if fc < values[-1]:
                points[-1], values[-1] = contracted, fc
            else:
                points = [points[0]] + [[b + 0.5 * (x - b) for b, x in zip(points[0], p)]
                                        for p in points[1:]]
                values = [values[0]] + [f(p) for p in points[1:]]
    best = min(range(len(points)), key=values.__getitem__)
    return points[best], values[best]


def main(trace, seeds, jobs):
    road_a = [(yellow, green, seed) for yellow in YELLOWS for green in GREENS
              for seed in range(1, seeds + 1)]
    shared = [(left, opposite, green, seed, turns) for turns in (0, 1) for left in LEFT_SHARES
              for opposite in OPPOSITE for green in SHARED_GREENS for seed in range(1, seeds + 1)]
    with tempfile.TemporaryDirectory() as work, concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        a_jobs = {key: pool.submit(run_road_a, trace, f"{work}/a-{'-'.join(map(str, key))}", *key)
                  for key in road_a}
        b_jobs = {key: pool.submit(run_shared, trace, f"{work}/b-{'-'.join(map(str, key))}", *key)
                  for key in shared}
        a_results = {key: job.result() for key, job in a_jobs.items()}
        b_results = {key: job.result() for key, job in b_jobs.items()}

    def per_green(flows, yellow, green):
        counted = [sum(a_results[(yellow, green, s)][0].get(f, 0) for f in flows)
                   for s in range(1, seeds + 1)]
        return sum(counted) / seeds / ((END - START) / a_results[(yellow, green, 1)][1])

    extra = None
    for yellow in YELLOWS:
        lost = []
        for key, flows in ROAD_A[1].items():
            short, long = (per_green(flows, yellow, green) for green in GREENS)
            saturation = (long - short) / (GREENS[1] - GREENS[0]) * 3600
            lost.append(GREENS[0] - short * 3600 / saturation)
            print(f"# jaune de {yellow} s, {key} : {saturation:.0f} véh/h de vert ({short:.2f} et "
                  f"{long:.2f} véhicules par vert de {GREENS[0]} et {GREENS[1]} s), temps perdu "
                  f"par phase {yellow + lost[-1]:.2f} s, soit le jaune et {lost[-1]:.2f} s")
            if yellow == YELLOWS[0]:
                print(f"{key} = {saturation:.0f}")
        if yellow == YELLOWS[0]:
            extra = sum(lost) / len(lost)
    print(f"perte = {round(10 * extra)}   # dixièmes de seconde, avec un jaune de {YELLOWS[0]} s")

    # Per case, the vehicles of the shared lane a cycle and the opposite flow it met.
    cases = []
    for turns, left, opposite, green in ((t, l, o, g) for t in (0, 1) for l in LEFT_SHARES
                                         for o in OPPOSITE for g in SHARED_GREENS):
        runs = [b_results[(left, opposite, green, s, turns)] for s in range(1, seeds + 1)]
        cycle = runs[0][1]
        cycles = (END - START) / cycle
        passed = [sum(r[0].get(f, 0) for f in SHARED_FLOWS) / cycles for r in runs]
        met = [sum(r[0].get(f, 0) for f in OPPOSITE_FLOWS) * 3600 / (END - START) for r in runs]
        cases.append((turns, left, green, cycle, sum(passed) / seeds, sum(met) / seeds, opposite))
    # A case whose opposite lane could not pass its own demand is left out: its queue never
    # clears, which a plan that serves the opposite approach avoids.
    cases = [c for c in cases if c[5] >= SERVED * c[6]]
    effective = [(green - extra, cycle, left / 100, met, passed, turns * left / 100)
                 for turns, left, green, cycle, passed, met, _ in cases]

    def error(p):
        s0, gap, follow, sneakers, pair = p
        if s0 < 500 or not 0.5 < follow < gap < 15 or not 0 <= sneakers < 5 or not 0 < pair < 30:
            return 1e9
        return sum((shared_lane(g, c, l, o, *p, t) / n - 1) ** 2 for g, c, l, o, n, t in effective)

    fitted, residual = nelder_mead(error, (1750, 6.0, 2.6, 1.0, 3.0), (100, 1.0, 0.3, 0.5, 1.0))
    s0, gap, follow, sneakers, pair = fitted
    errors = [shared_lane(g, c, l, o, *fitted, t) / n - 1 for g, c, l, o, n, t in effective]
    rms = math.sqrt(residual / len(effective))
    print(f"# voie unique de la voie B, véhicules par cycle mesurés (modèle) selon la part de "
          f"tourne-à-gauche, le débit opposé mesuré et le vert :")
    for (turns, left, green, cycle, passed, met, _), e in zip(cases, errors):
        print(f"#   {left:2d} %, {met:5.0f} véh/h en face {'avec' if turns else 'sans'} ses "
              f"tourne-à-gauche, vert de {green} s (cycle {cycle} s) : "
              f"{passed:5.2f} ({passed * (1 + e):5.2f}, {100 * e:+5.1f} %)")
    print(f"# écart quadratique moyen {100 * rms:.1f} %, écart le plus grand "
          f"{100 * max(map(abs, errors)):.1f} %, sur {len(cases)} cas de {seeds} graines")
    print(f"SharedSaturation = {s0:.0f}   # véh/h de vert, sans trafic opposé")
    print(f"CriticalGap = {gap:.2f}   # s")
    print(f"FollowUp = {follow:.2f}   # s")
    print(f"Sneakers = {sneakers:.2f}   # tourne-à-gauche par cycle à la fin du vert")
    print(f"PairTime = {pair:.2f}   # s, deux tourne-à-gauche opposés ensemble")


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3, 4):
        sys.exit(__doc__)
    main(sys.argv[1], int(sys.argv[2]) if len(sys.argv) >= 3 else 6,
         int(sys.argv[3]) if len(sys.argv) == 4 else os.cpu_count())
