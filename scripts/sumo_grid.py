#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT

"""Searches a grid of timing plans in SUMO for the best plan of each demand of the panel, and
records the results (run by hand: an hour or so on six cores; ./test.sh does not run it).

The grid, coarse to fine so that it fits in that hour:
  1. the coarse grid: a yellow of 3 s, every green from 6 s in steps of 6 s, the cycle at most
     120 s, less the plans that even generous saturation flows (PRUNE_SATURATION, PRUNE_LOST)
     put past a degree of saturation of 1.25 on some lane group, on seeds 1 to 3;
  2. twice, around each of the best plans so far (the 5 best, then the 3 best), every plan
     whose greens differ by 0 or ±3 s, with a yellow of 3 and of 4 s, on the same seeds;
  3. the 20 best of all those on seeds 1 to 10; the best of them on ten seeds is the grid's
     best.
With --full, the whole grid instead of steps 1 and 2, to check them (several hours on all
cores for the panel): every plan of a yellow of 3 or 4 s and greens from 6 s in steps of 3 s,
the cycle at most 120 s, less the same hopeless plans, on seeds 1 to 3; then step 3.
Every score is the mean time a vehicle lost, as « Ensemble » of scripts/sumo.sh.

Usage: sumo_grid.py TRACE RESULTS DEMAND... [--jobs N] [--full]
  TRACE    the carrefour-trace program
  RESULTS  the JSON file written (atomically) with the grid's description, the date, SUMO's
           version and each demand's best plans
  DEMAND   the demand files; their runs are kept in RESULTS.cache so that a run stopped midway
           starts again where it was
"""

import argparse
import concurrent.futures
import datetime
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sumo_runs  # noqa: E402

MIN_GREEN, MAX_CYCLE = 6, 120
COARSE_STEP, FINE_STEP = 6, 3
FINE_CENTRES, FINAL = (5, 3), 20
FIRST_SEEDS, ALL_SEEDS = [1, 2, 3], list(range(1, 11))
# Generous saturation flows (vehicles an hour of green: road A's through lane, road B's lane,
# road A's left-turn lane) and lost time beyond the yellow, to prune only hopeless plans.
PRUNE_SATURATION = (1800, 1600, 1750)
PRUNE_LOST = 0.8
PRUNE_X = 1.25


def read_demand(path):
    values = {"a_nord": 600, "a_sud": 600, "b_est": 300, "b_ouest": 300, "gauche": 15, "droite": 15}
    with open(path, encoding="utf-8") as text:
        for line in text:
            line = line.split("#")[0].strip()
            if "=" in line:
                key, value = (part.strip() for part in line.split("=", 1))
                values[key] = int(value)
    return values


def hopeless(demand, plan):
    a, yellow, b, g = plan
    cycle = a + b + g + 3 * yellow
    left = demand["gauche"] / 100
    groups = [(max(demand["a_nord"], demand["a_sud"]) * (1 - left), PRUNE_SATURATION[0], b),
              (max(demand["b_est"], demand["b_ouest"]), PRUNE_SATURATION[1], a),
              (max(demand["a_nord"], demand["a_sud"]) * left, PRUNE_SATURATION[2], g)]
    return any(flow > PRUNE_X * s * (green - PRUNE_LOST) / cycle for flow, s, green in groups)


def grid(demand, step, yellows):
    """Every plan of these yellows and of greens from MIN_GREEN in steps of `step`, the
    cycle at most MAX_CYCLE, less the hopeless ones."""
    greens = range(MIN_GREEN, MAX_CYCLE, step)
    return [(a, yellow, b, g) for yellow in yellows for a in greens for b in greens for g in greens
            if a + b + g + 3 * yellow <= MAX_CYCLE and not hopeless(demand, (a, yellow, b, g))]


def neighbours(plan):
    a, _, b, g = plan
    steps = (-FINE_STEP, 0, FINE_STEP)
    return [(a + da, yellow, b + db, g + dg) for yellow in (3, 4) for da in steps for db in steps
            for dg in steps
            if min(a + da, b + db, g + dg) >= MIN_GREEN and a + da + b + db + g + dg + 3 * yellow <= MAX_CYCLE]


class Grid:
    def __init__(self, trace, cache, jobs):
        self.trace, self.cache_path, self.jobs = trace, cache, jobs
        self.scores = {}
        if os.path.exists(cache):
            with open(cache, encoding="utf-8") as lines:
                for line in lines:
                    row = json.loads(line)
                    self.scores[(row["demand"], row["plan"], row["seed"])] = row["score"]
        self.cache = open(cache, "a", encoding="utf-8")
        self.runs = 0

    def score(self, demand, plans, seeds, label):
        """{plan: mean over `seeds`}, running what the cache lacks."""
        todo = [(p, [s for s in seeds if (demand, sumo_runs.plan_text(p), s) not in self.scores])
                for p in plans]
        todo = [(p, s) for p, s in todo if s]
        with concurrent.futures.ThreadPoolExecutor(self.jobs) as pool:
            futures = {pool.submit(sumo_runs.run_plan, self.trace, demand, sumo_runs.plan_text(p), s): p
                       for p, s in todo}
            for done, future in enumerate(concurrent.futures.as_completed(futures), 1):
                text = sumo_runs.plan_text(futures[future])
                for seed, value in future.result().items():
                    self.scores[(demand, text, seed)] = value
                    self.cache.write(json.dumps({"demand": demand, "plan": text, "seed": seed,
                                                 "score": value}) + "\n")
                    self.runs += 1
                self.cache.flush()
                print(f"\r{os.path.basename(demand)}, {label}: {done} / {len(todo)} plans", end="",
                      file=sys.stderr, flush=True)
        print(file=sys.stderr)
        return {p: sum(self.scores[(demand, sumo_runs.plan_text(p), s)] for s in seeds) / len(seeds)
                for p in plans}

    def search(self, path, full):
        demand = read_demand(path)
        if full:
            tried = self.score(path, grid(demand, FINE_STEP, (3, 4)), FIRST_SEEDS, "grille entière")
        else:
            tried = self.score(path, grid(demand, COARSE_STEP, (3,)), FIRST_SEEDS, "grille grossière")
            for round_, count in enumerate(FINE_CENTRES):
                centres = sorted(tried, key=tried.get)[:count]
                around = {n for c in centres for n in neighbours(c)} - set(tried)
                tried.update(self.score(path, sorted(around), FIRST_SEEDS, f"grille fine {round_ + 1}"))
        finalists = sorted(tried, key=tried.get)[:FINAL]
        self.score(path, finalists, ALL_SEEDS, "dix graines")
        ranked = []
        for plan in finalists:
            values = [self.scores[(path, sumo_runs.plan_text(plan), s)] for s in ALL_SEEDS]
            mean, half = sumo_runs.interval(values)
            ranked.append({"plan": sumo_runs.plan_text(plan), "mean": round(mean, 2),
                           "ci95": round(half, 2), "seeds": [round(v, 2) for v in values]})
        ranked.sort(key=lambda r: r["mean"])
        return {"demand": os.path.basename(path), "plans_scored": len(tried), "best": ranked[0],
                "top": ranked[:10]}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("trace")
    parser.add_argument("results")
    parser.add_argument("demands", nargs="+")
    parser.add_argument("--jobs", type=int, default=6)
    parser.add_argument("--full", action="store_true")
    options = parser.parse_args()
    grid = Grid(options.trace, options.results + ".cache", options.jobs)
    start = datetime.datetime.now(datetime.timezone.utc)
    demands = [grid.search(path, options.full) for path in options.demands]
    results = {
        "date": start.strftime("%Y-%m-%d"),
        "sumo": sumo_runs.sumo_version(),
        "grid": __doc__.split("\n\n")[1].strip(),
        "full": options.full,
        "runs": sum(1 for key in grid.scores if key[0] in options.demands),
        "jobs": options.jobs,
        # The minutes of this call; a call that took up the cache's runs took less.
        "minutes": round((datetime.datetime.now(datetime.timezone.utc) - start).total_seconds() / 60),
        "demands": demands,
    }
    with open(options.results + ".tmp", "w", encoding="utf-8") as out:
        json.dump(results, out, ensure_ascii=False, indent=1)
        out.write("\n")
    os.replace(options.results + ".tmp", options.results)


if __name__ == "__main__":
    main()
