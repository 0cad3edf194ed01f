#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT

"""Searches in SUMO for a better plan near a starting one, for scripts/sumo.sh --refine.

From the plan, it tries every neighbour: each green 1 to 3 s shorter or longer; two greens
traded against each other, one 3 or 6 s longer and the other as much shorter, the cycle
kept; and the cycle a fifth or a tenth shorter, a tenth or a quarter longer, with the
greens in the same shares. Each green stays at least MIN_GREEN and the cycle at most
MAX_CYCLE; the yellow is kept. Every plan runs on the same seeds (common random numbers),
so that the difference of two plans is taken seed by seed, and the search moves to the
best neighbour that is better beyond the paired difference's confidence interval (its
one-sided 95 % upper bound below zero: the question is whether the neighbour is better).
When some neighbours are better in mean but none beyond its bound, the current plan and
the FEW best of them run on twice and then four times the seeds before it decides; it stops
when no neighbour is better in mean, when none is beyond its bound on the most seeds, or at
the time limit. A plan it has left is not gone back to. One progress line on the standard
error; the steps as one JSON object in the file STEPS: the starting plan, the plan it ends
on, why it stopped, and every plan tried with its mean over the seeds it ran on.

Usage: sumo_refine.py TRACE DEMAND PLAN STEPS --seeds N --jobs N --time-limit MINUTES
  DEMAND  the demand file, or "" for the default demand
  N       the seeds of the first comparison of each step (1 to N); 2 N and 4 N at most
"""

import argparse
import concurrent.futures
import json
import math
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sumo_runs  # noqa: E402

MIN_GREEN, MAX_CYCLE = 6, 120
GREEN_STEPS = (-3, -2, -1, 1, 2, 3)
TRADE_STEPS = (3, 6)
CYCLE_FACTORS = (0.8, 0.9, 1.1, 1.25)
GREENS = (0, 2, 3)  # the fields of the three greens in T0|T1|T2|T3
SEED_FACTORS = (1, 2, 4)  # the seeds of a step's comparisons, in multiples of N
FEW = 3  # the neighbours that go on to more seeds
NBSP = "\u00a0"


def parse(text):
    return tuple(int(part) for part in text.split("|"))


def fits(plan):
    return min(plan[g] for g in GREENS) >= MIN_GREEN and sum(plan) + 2 * plan[1] <= MAX_CYCLE


def neighbours(plan):
    found = []
    for field in GREENS:
        for step in GREEN_STEPS:
            n = list(plan)
            n[field] += step
            found.append(tuple(n))
    # One green's time given to another: the split moves far while the cycle stays.
    for longer in GREENS:
        for shorter in GREENS:
            for step in TRADE_STEPS if longer != shorter else ():
                n = list(plan)
                n[longer] += step
                n[shorter] -= step
                found.append(tuple(n))
    # The greens scaled together, none below the minimum: a short left-turn green stays.
    for factor in CYCLE_FACTORS:
        found.append(tuple(max(MIN_GREEN, round(d * factor)) if i in GREENS else d
                           for i, d in enumerate(plan)))
    return [n for n in dict.fromkeys(found) if n != plan and fits(n)]


def seconds(value):
    return f"{value:.1f}".replace(".", ",") + NBSP + "s"


def mean(values):
    return sum(values) / len(values)


def refine(trace, demand, plan, seeds, jobs, time_limit, progress=sys.stderr):
    """The refinement from `plan` (its text), its comparisons on seeds 1 to `seeds`, then
    to 2 and 4 times as many where they do not resolve: {"start", "end", "moves", "seeds",
    "stopped", "steps"}, "seeds" the most seeds a comparison took, "steps" every plan tried
    with its mean over the seeds it ran on and their number."""
    counts = [seeds * f for f in SEED_FACTORS]
    deadline = time.monotonic() + 60 * time_limit
    scores = {}  # plan: its scores on seeds 1, 2, ... in order
    step_of = {}  # plan: its entry in "steps"
    tried = []

    def run(plans, count):
        """Runs each of `plans` on the seeds up to `count` it has not run on, the work split
        so that every job has some."""
        todo = [(p, list(range(len(scores.get(p, [])) + 1, count + 1))) for p in plans]
        todo = [(p, s) for p, s in todo if s]
        if not todo:
            return
        parts = max(1, math.ceil(jobs / len(todo)))
        tasks = [(p, s[i::parts]) for p, s in todo for i in range(parts) if s[i::parts]]
        found = {p: {} for p, _ in todo}
        with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
            for (p, _), result in zip(tasks, pool.map(
                    lambda task: sumo_runs.run_plan(trace, demand or None, sumo_runs.plan_text(task[0]),
                                                    task[1]), tasks)):
                found[p].update(result)
        for p, s in todo:
            scores.setdefault(p, []).extend(found[p][seed] for seed in s)
            if p not in step_of:
                step_of[p] = {"plan": sumo_runs.plan_text(p)}
                tried.append(step_of[p])
            step_of[p].update(mean=round(mean(scores[p]), 2), seeds=len(scores[p]))

    def differences(n, count):
        return [a - b for a, b in zip(scores[n][:count], scores[current][:count])]

    start = current = parse(plan)
    left = {start}
    run([start], counts[0])
    moves, most = 0, counts[0]
    stopped = None
    while stopped is None:
        candidates = [n for n in neighbours(current) if n not in left]
        chosen = None
        for count in counts:
            print(f"\rAffinage{NBSP}: {moves} pas, {len(tried)} plans essayés, «{NBSP}"
                  f"{sumo_runs.plan_text(current)}{NBSP}» à {seconds(mean(scores[current][:counts[0]]))}"
                  f", voisins sur {count} graines   ", end="", file=progress, flush=True)
            if time.monotonic() >= deadline:
                stopped = f"limite de {time_limit:g}{NBSP}min atteinte"
                break
            run([current] + candidates, count)
            most = max(most, count)
            ranked = sorted((mean(differences(n, count)), n) for n in candidates)
            ranked = [(d, n) for d, n in ranked if d < 0]
            if not ranked:
                stopped = ("aucun voisin n’est meilleur en moyenne" if count == counts[0] else
                           f"aucun voisin n’est meilleur en moyenne sur {count} graines")
                break
            resolved = [n for _, n in ranked if sumo_runs.upper_bound(differences(n, count)) < 0]
            if resolved:
                chosen = resolved[0]
                break
            candidates = [n for _, n in ranked[:FEW]]
        else:
            stopped = (f"aucun voisin n’est meilleur au-delà de son intervalle de confiance, "
                       f"même sur {counts[-1]} graines")
        if chosen is not None:
            current = chosen
            left.add(current)
            moves += 1
    print(file=progress)
    return {"start": sumo_runs.plan_text(start), "end": sumo_runs.plan_text(current),
            "moves": moves, "seeds": most, "stopped": stopped, "steps": tried}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("trace")
    parser.add_argument("demand")
    parser.add_argument("plan")
    parser.add_argument("steps")
    parser.add_argument("--seeds", type=int, required=True)
    parser.add_argument("--jobs", type=int, required=True)
    parser.add_argument("--time-limit", type=float, required=True)
    options = parser.parse_args()
    result = refine(options.trace, options.demand, options.plan, options.seeds, options.jobs,
                    options.time_limit)
    with open(options.steps, "w", encoding="utf-8") as out:
        json.dump(result, out, ensure_ascii=False)


if __name__ == "__main__":
    main()
