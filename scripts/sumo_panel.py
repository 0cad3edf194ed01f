#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT

"""Checks the advisor on every demand of the panel against the grid search's best plan (run by
hand, after scripts/sumo_grid.py; ./test.sh does not run it): in SUMO on seeds 1 to 10, the
proposal of carrefour-trace --propose, the plan scripts/sumo.sh --refine ends on from it, and
the window's default plan. The proposal should lose at most max(3 s, 10 %) more than the
grid's best, the refined plan at most 2 s more. Since the grid's best and the refinement were
both chosen on seeds 1 to 10, the two are run again on the fresh seeds 11 to 30, their
paired difference with its 95 % interval beside them.

Usage: sumo_panel.py TRACE GRID RESULTS [--jobs N] [--time-limit MIN]
  GRID     the JSON file sumo_grid.py wrote; its demands are read from tests/interop/demands
  RESULTS  the JSON file written, with the date and SUMO's version; the table is printed too
"""

import argparse
import concurrent.futures
import datetime
import json
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sumo_refine  # noqa: E402
import sumo_runs  # noqa: E402

DEFAULT_PLAN = "25|6|20|10"
SEEDS = list(range(1, 11))
FRESH_SEEDS = list(range(11, 31))
DEMANDS = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                       "tests", "interop", "demands")


def scores(trace, demand, plan, jobs, seeds):
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        split = [seeds[i::jobs] for i in range(jobs)]
        found = {}
        for part in pool.map(lambda some: sumo_runs.run_plan(trace, demand, plan, some),
                             [s for s in split if s]):
            found.update(part)
    return [found[s] for s in seeds]


def summary(values, **more):
    mean, half = sumo_runs.interval(values)
    return dict(more, mean=round(mean, 2), ci95=round(half, 2))


def figures(trace, demand, plan, jobs, seeds=SEEDS):
    return summary(scores(trace, demand, plan, jobs, seeds), plan=plan)


def fresh(trace, demand, grid, refined, jobs):
    """The grid's best and the refined plan on FRESH_SEEDS, and their paired difference."""
    first = scores(trace, demand, grid, jobs, FRESH_SEEDS)
    second = first if refined == grid else scores(trace, demand, refined, jobs, FRESH_SEEDS)
    return {"seeds": [FRESH_SEEDS[0], FRESH_SEEDS[-1]], "grid": summary(first, plan=grid),
            "refined": summary(second, plan=refined),
            "difference": summary([b - a for a, b in zip(first, second)])}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("trace")
    parser.add_argument("grid")
    parser.add_argument("results")
    parser.add_argument("--jobs", type=int, default=6)
    parser.add_argument("--time-limit", type=float, default=15)
    options = parser.parse_args()
    with open(options.grid, encoding="utf-8") as text:
        grid = json.load(text)
    rows = []
    for entry in grid["demands"]:
        demand = os.path.join(DEMANDS, entry["demand"])
        proposal = json.loads(subprocess.run([options.trace, "--propose", "--jsonl", "--demand", demand],
                                             check=True, capture_output=True, text=True).stdout)
        began = time.monotonic()
        refined = sumo_refine.refine(options.trace, demand, proposal["plan"], len(SEEDS), options.jobs,
                                     options.time_limit)
        row = {"demand": entry["demand"], "grid": entry["best"],
               "proposal": figures(options.trace, demand, proposal["plan"], options.jobs),
               "refined": figures(options.trace, demand, refined["end"], options.jobs),
               "refine_minutes": round((time.monotonic() - began) / 60, 1),
               "refine_plans": len(refined["steps"]), "refine_moves": refined["moves"],
               "refine_seeds": refined["seeds"], "refine_stopped": refined["stopped"],
               "default": figures(options.trace, demand, DEFAULT_PLAN, options.jobs)}
        if "uncertain" in proposal:
            row["uncertain"] = proposal["uncertain"]
        best = row["grid"]["mean"]
        row["proposal_within"] = row["proposal"]["mean"] <= best + max(3, 0.1 * best)
        row["refined_within"] = row["refined"]["mean"] <= best + 2
        row["fresh"] = fresh(options.trace, demand, entry["best"]["plan"], refined["end"], options.jobs)
        rows.append(row)
        print(json.dumps(row, ensure_ascii=False), file=sys.stderr)
    results = {"date": datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d"),
               "sumo": sumo_runs.sumo_version(), "seeds": len(SEEDS), "jobs": options.jobs,
               "panel": rows}
    with open(options.results + ".tmp", "w", encoding="utf-8") as out:
        json.dump(results, out, ensure_ascii=False, indent=1)
        out.write("\n")
    os.replace(options.results + ".tmp", options.results)

    def cell(f):
        plan = f"`{f['plan'].replace('|', chr(92) + '|')}` " if f.get("plan") else ""
        return plan + f"{f['mean']:.1f} ± {f['ci95']:.1f} s".replace(".", ",")

    print("| Demand | Grid best | Proposal | Refined | Default plan | Seeds 11-30: grid best, refined, difference |")
    print("|---|---|---|---|---|---|")
    for r in rows:
        f = r["fresh"]
        print(f"| {r['demand'].removesuffix('.txt')} | {cell(r['grid'])} | {cell(r['proposal'])}"
              f"{'' if r['proposal_within'] else ' ✗'} | {cell(r['refined'])}"
              f"{'' if r['refined_within'] else ' ✗'} | {cell(r['default'])} | {cell(f['grid'])}, "
              f"{cell(f['refined'])}, {cell(f['difference'])} |")


if __name__ == "__main__":
    main()
