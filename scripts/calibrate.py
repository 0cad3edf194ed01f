#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT

"""Measures in SUMO the saturation flows and the lost time of the crossroads' lane groups,
and the parameters of road B's shared lane, the figures the plan advisor's model uses (keys
sature_a, sature_g and perte of a demand file; the constants of SharedLane.h).

One approach at a time is given more traffic than it can pass; the vehicles it lets through
in half an hour are counted with two plans whose greens differ by 20 s. A lane passes
s × (G − e) / 3600 vehicles a green G, so the difference gives the saturation flow s and
either count the lost time e beyond the yellow.

Road A's north approach (3,000 vehicles an hour) is measured over left shares of 5 to 30 %
and right shares of 0 to 35 %; its left-turn lane is fed at least 900 vehicles an hour (30 %
of the approach) so that it stays full whatever the share. The through-and-right lane's
saturation flow is fitted, by least squares on its inverse, to the HCM's adjustment of a
shared lane for its right turns (Highway Capacity Manual 2010, chapter 31, the saturation
flow of a shared through and right-turn lane): s = s_T / (1 + P_R (E_R − 1)), P_R the
lane's share of right turns, E_R their through-car equivalent (1.18 in the HCM). The noise of a case is the standard error of its seeds' figures.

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

The lost time is measured with yellows of 3, 4 and 6 s at 30 % of left turns and 15 % of
right turns; the model's default is the first. Prints the date, SUMO's version and the
seeds, the demand file's lines and the model's constants, the measured figures and the
fits' errors as comments.

Usage: calibrate.py TRACE [SEEDS [JOBS]]
  TRACE  the carrefour-trace program
  SEEDS  the seeds of each run, 6 by default (the defaults of the demand file)
  JOBS   the runs at a time, the machine's cores by default
"""

import concurrent.futures
import datetime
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
# Road A's north approach: its flow, the lane groups and the flows that fill them, the left and
# right shares (per cent) measured, the least its left-turn lane is fed (vehicles an hour), and
# the shares at which the lost time is measured with every yellow.
ROAD_A_FLOW = 3000
ROAD_A_LANES = {"sature_a": ("A_nord.tout_droit", "A_nord.droite"), "sature_g": ("A_nord.gauche",)}
ROAD_A_LEFT = (5, 10, 15, 20, 30)
ROAD_A_RIGHT = (0, 5, 10, 15, 20, 25, 30, 35)
LEFT_FEED = 900
LOST_SHARES = (30, 15)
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


def set_rate(text, flow, rate):
    """The routes `text` with flow `flow` at `rate` vehicles an hour, taken out at 0."""
    if rate <= 0:
        return re.sub(rf'    <flow id="{re.escape(flow)}".*?</flow>\n', "", text, flags=re.S)
    return re.sub(rf'(<flow id="{re.escape(flow)}"[^>]*probability=")[0-9.]+"',
                  rf'\g<1>{rate / 3600:.6f}"', text)


def simulate(trace, folder, demand, plan, seed, rates=None):
    """The vehicles of each flow that reached the end of their exit in the half hour counted,
    `rates` the flows whose vehicles an hour are set in the routes (0 takes one out)."""
    os.makedirs(folder)
    with open(f"{folder}/demande.txt", "w", encoding="utf-8") as out:
        out.write(demand)
    subprocess.run([trace, "--sumo", folder, "--demand", f"{folder}/demande.txt", plan], check=True)
    if rates:
        with open(f"{folder}/carrefour.rou.xml", encoding="utf-8") as routes:
            text = routes.read()
        for flow, rate in rates.items():
            text = set_rate(text, flow, rate)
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


def run_road_a(trace, folder, left, right, yellow, green, seed):
    demand = f"a_nord = {ROAD_A_FLOW}\ngauche = {left}\ndroite = {right}\n"
    plan = f"{green}|{yellow}|{green}|{green}"
    feed = {"A_nord.gauche": LEFT_FEED} if ROAD_A_FLOW * left / 100 < LEFT_FEED else None
    return simulate(trace, folder, demand, plan, seed, feed), 3 * green + 3 * yellow


def run_shared(trace, folder, left, opposite, green, seed, opposite_turns):
    # The opposite approach's entering flow is set so that what goes straight on and right
    # is `opposite`; its left turns are dropped, or kept with the same share.
    west = round(opposite / (1 - left / 100))
    demand = (f"a_nord = 0\na_sud = 0\nb_est = 1800\nb_ouest = {west}\n"
              f"gauche = {left}\ndroite = {SHARED_RIGHT}\n")
    plan = f"{green}|{YELLOWS[0]}|{OTHER_GREEN}|{OTHER_GREEN}"
    return simulate(trace, folder, demand, plan, seed,
                    None if opposite_turns else {"B_ouest.gauche": 0}), \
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


def mean_and_noise(values):
    """The mean of `values` and its standard error."""
    mean = sum(values) / len(values)
    if len(values) < 2:
        return mean, 0.0
    variance = sum((v - mean) ** 2 for v in values) / (len(values) - 1)
    return mean, math.sqrt(variance / len(values))


def lane_figures(results, flows, shares, yellow, seeds):
    """Saturation flow (vehicles an hour of green) and its noise, lost time beyond the yellow
    (seconds) and the vehicles a cycle under either green, of road A's lane that `flows`
    fill, at the left and right `shares`."""
    def per_green(green, seed):
        counts, cycle = results[(*shares, yellow, green, seed)]
        return sum(counts.get(f, 0) for f in flows) / ((END - START) / cycle)

    short, long = ([per_green(g, s) for s in range(1, seeds + 1)] for g in GREENS)
    slopes = [(b - a) / (GREENS[1] - GREENS[0]) * 3600 for a, b in zip(short, long)]
    saturation, noise = mean_and_noise(slopes)
    short, long = sum(short) / seeds, sum(long) / seeds
    return saturation, noise, GREENS[0] - short * 3600 / saturation, short, long


def spread_text(key, measured):
    """How lane `key`'s (saturation flow, noise) `measured` over the cases spread, against the
    noise: a spread from case to case within twice the mean standard error is the noise's."""
    flows = [m for m, _ in measured]
    mean, error = mean_and_noise(flows)
    spread = error * math.sqrt(len(flows))
    noise = sum(n for _, n in measured) / len(measured)
    verdict = "au-delà du" if spread > 2 * noise else "dans le"
    return (f"# {key} : de {min(flows):.0f} à {max(flows):.0f} véh/h de vert, moyenne "
            f"{mean:.0f}, écart type {spread:.0f} ({100 * spread / mean:.1f} %) d'un cas à l'autre "
            f"pour une erreur type moyenne des mesures de {noise:.0f} ({100 * noise / mean:.1f} %) : "
            f"les parts le font varier {verdict} bruit")


def right_share(left, right):
    """The through-and-right lane's share of right turns, 0 to 1, for shares in per cent."""
    return right / (100 - left) if left < 100 else 0.0


def right_turn_fit(cases):
    """s_T and E_R of s = s_T / (1 + P_R (E_R − 1)) fitted to (P_R, s) `cases` by least squares
    on 1 / s, which is linear in P_R."""
    n = len(cases)
    mp = sum(p for p, _ in cases) / n
    mi = sum(1 / s for _, s in cases) / n
    slope = sum((p - mp) * (1 / s - mi) for p, s in cases) / sum((p - mp) ** 2 for p, _ in cases)
    intercept = mi - slope * mp
    return 1 / intercept, 1 + slope / intercept


def right_turn_saturation(through, equivalent, share):
    return through / (1 + share * (equivalent - 1))


def road_a_part(results, seeds):
    """Prints road A's figures and returns the lost time beyond the yellow the model takes."""
    extra = None
    for yellow in YELLOWS:
        lost = []
        for key, flows in ROAD_A_LANES.items():
            saturation, _, e, short, long = lane_figures(results, flows, LOST_SHARES, yellow,
                                                         seeds)
            lost.append(e)
            print(f"# jaune de {yellow} s, {key} : {saturation:.0f} véh/h de vert ({short:.2f} et "
                  f"{long:.2f} véhicules par vert de {GREENS[0]} et {GREENS[1]} s), temps perdu "
                  f"par phase {yellow + e:.2f} s, soit le jaune et {e:.2f} s")
        if yellow == YELLOWS[0]:
            extra = sum(lost) / len(lost)
    print(f"perte = {round(10 * extra)}   # dixièmes de seconde, avec un jaune de {YELLOWS[0]} s, "
          f"à {LOST_SHARES[0]} % de tourne-à-gauche et {LOST_SHARES[1]} % de tourne-à-droite")

    figures = {}
    for left in ROAD_A_LEFT:
        for right in ROAD_A_RIGHT:
            figures[(left, right)] = {
                key: lane_figures(results, flows, (left, right), YELLOWS[0], seeds)
                for key, flows in ROAD_A_LANES.items()}
    through, equivalent = right_turn_fit([(right_share(*k), f["sature_a"][0])
                                          for k, f in figures.items()])
    print(f"# voie A nord ({ROAD_A_FLOW} véh/h, sa voie de gauche nourrie d'au moins {LEFT_FEED} "
          f"véh/h), jaune de {YELLOWS[0]} s : débits de saturation en véh/h de vert, ± l'erreur "
          f"type des graines, et temps perdu au-delà du jaune, selon les parts de l'approche ; "
          f"entre parenthèses, la part de tourne-à-droite dans la voie directe et de droite et le "
          f"modèle s_T / (1 + P_R (E_R - 1)) :")
    errors = []
    for (left, right), f in figures.items():
        share = right_share(left, right)
        a, a_noise, a_lost = f["sature_a"][:3]
        g, g_noise, g_lost = f["sature_g"][:3]
        model = right_turn_saturation(through, equivalent, share)
        errors.append(model / a - 1)
        print(f"#   gauche {left:2d} %, droite {right:2d} % ({100 * share:4.1f} %) : sature_a "
              f"{a:4.0f} ± {a_noise:2.0f} (modèle {model:4.0f}, {100 * errors[-1]:+5.1f} %), "
              f"{a_lost:+5.2f} s ; sature_g {g:4.0f} ± {g_noise:2.0f}, {g_lost:+5.2f} s")
    rms = math.sqrt(sum(e * e for e in errors) / len(errors))
    for key in ROAD_A_LANES:
        print(spread_text(key, [f[key][:2] for f in figures.values()]))
    print(f"# sature_a, le modèle : écart quadratique moyen {100 * rms:.1f} %, écart le plus grand "
          f"{100 * max(map(abs, errors)):.1f} %, sur {len(errors)} cas de {seeds} graines ; à la "
          f"demande par défaut (15 % et 15 %, P_R = {100 * right_share(15, 15):.1f} %) : "
          f"{right_turn_saturation(through, equivalent, right_share(15, 15)):.0f} véh/h de vert")
    print(f"ThroughRightSaturation = {through:.0f}   # véh/h de vert, sans tourne-à-droite")
    print(f"RightTurnEquivalent = {equivalent:.3f}   # véhicules directs par tourne-à-droite")
    left_flows = [f["sature_g"][0] for f in figures.values()]
    print(f"sature_g = {sum(left_flows) / len(left_flows):.0f}   # moyenne des {len(left_flows)} cas")
    return extra


def sumo_version():
    text = subprocess.run(["sumo", "--version"], check=True, capture_output=True, text=True).stdout
    return text.splitlines()[0].replace("Eclipse SUMO sumo ", "")


def main(trace, seeds, jobs):
    road_a = [(left, right, YELLOWS[0], green, seed) for left in ROAD_A_LEFT
              for right in ROAD_A_RIGHT for green in GREENS for seed in range(1, seeds + 1)]
    road_a += [(*LOST_SHARES, yellow, green, seed) for yellow in YELLOWS[1:] for green in GREENS
               for seed in range(1, seeds + 1)]
    shared = [(left, opposite, green, seed, turns) for turns in (0, 1) for left in LEFT_SHARES
              for opposite in OPPOSITE for green in SHARED_GREENS for seed in range(1, seeds + 1)]
    print(f"# scripts/calibrate.py TRACE {seeds} {jobs} ({seeds} graines, {jobs} à la fois), le "
          f"{datetime.date.today().isoformat()}, SUMO {sumo_version()}")
    with tempfile.TemporaryDirectory() as work, concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        a_jobs = {key: pool.submit(run_road_a, trace, f"{work}/a-{'-'.join(map(str, key))}", *key)
                  for key in road_a}
        b_jobs = {key: pool.submit(run_shared, trace, f"{work}/b-{'-'.join(map(str, key))}", *key)
                  for key in shared}
        a_results = {key: job.result() for key, job in a_jobs.items()}
        b_results = {key: job.result() for key, job in b_jobs.items()}

    extra = road_a_part(a_results, seeds)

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
