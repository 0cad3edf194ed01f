#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT

"""Searches in SUMO for a better plan near a starting one, for scripts/sumo.sh --refine.

From the plan, it tries every neighbour: each green 1 to 3 s shorter or longer, and the cycle
a fifth or a tenth shorter, a tenth or a quarter longer, with the greens in the same shares
(none below MIN_GREEN), each green at least MIN_GREEN
and the cycle at most MAX_CYCLE. Every plan runs on the same seeds (common random numbers),
so that the difference of two plans is taken seed by seed; the search moves to the best
neighbour that is better beyond the paired difference's confidence interval (its one-sided
95 % upper bound below zero: the question is whether the neighbour is better), and stops
when no neighbour is, or when the time limit is reached. One progress line on
the standard error; the steps as one JSON object in the file STEPS: the starting plan, the
plan it ends on, and every plan tried with its mean over the seeds.

Usage: sumo_refine.py TRACE DEMAND PLAN STEPS --seeds N --jobs N --time-limit MINUTES
  DEMAND  the demand file, or "" for the default demand
"""

import argparse
import concurrent.futures
import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sumo_runs  # noqa: E402

MIN_GREEN, MAX_CYCLE = 6, 120
GREEN_STEPS = (-3, -2, -1, 1, 2, 3)
CYCLE_FACTORS = (0.8, 0.9, 1.1, 1.25)
GREENS = (0, 2, 3)  # the fields of the three greens in T0|T1|T2|T3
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
    # The greens scaled together, none below the minimum: a short left-turn green stays.
    for factor in CYCLE_FACTORS:
        found.append(tuple(max(MIN_GREEN, round(d * factor)) if i in GREENS else d
                           for i, d in enumerate(plan)))
    return [n for n in dict.fromkeys(found) if n != plan and fits(n)]


def seconds(value):
    return f"{value:.1f}".replace(".", ",") + NBSP + "s"


def refine(trace, demand, plan, seeds, jobs, time_limit, progress=sys.stderr):
    """The refinement from `plan` (its text) on seeds 1 to `seeds`: {"start", "end", "moves",
    "stopped", "steps"}, "steps" every plan tried with its mean over the seeds."""
    seeds = list(range(1, seeds + 1))
    deadline = time.monotonic() + 60 * time_limit
    scores = {}
    tried = []

    def run(plans):
        todo = [p for p in plans if p not in scores]
        with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
            for p, result in zip(todo, pool.map(
                    lambda p: sumo_runs.run_plan(trace, demand or None, sumo_runs.plan_text(p), seeds),
                    todo)):
                scores[p] = [result[s] for s in seeds]
                tried.append({"plan": sumo_runs.plan_text(p),
                              "mean": round(sum(scores[p]) / len(seeds), 2)})

    start = current = parse(plan)
    run([start])
    moves, stopped = 0, "aucun voisin n’est meilleur au-delà de son intervalle de confiance"
    while True:
        mean = sum(scores[current]) / len(seeds)
        print(f"\rAffinage{NBSP}: {moves} pas, {len(tried)} plans essayés, «{NBSP}"
              f"{sumo_runs.plan_text(current)}{NBSP}» à {seconds(mean)}   ", end="",
              file=progress, flush=True)
        if time.monotonic() >= deadline:
            stopped = f"limite de {time_limit:g}{NBSP}min atteinte"
            break
        around = neighbours(current)
        run(around)
        better = []
        for n in around:
            differences = [a - b for a, b in zip(scores[n], scores[current])]
            if sumo_runs.upper_bound(differences) < 0:
                better.append((sum(differences) / len(differences), n))
        if not better:
            break
        current = min(better)[1]
        moves += 1
    print(file=progress)
    return {"start": sumo_runs.plan_text(start), "end": sumo_runs.plan_text(current),
            "moves": moves, "stopped": stopped, "steps": tried}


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
