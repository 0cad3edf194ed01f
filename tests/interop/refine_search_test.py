#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT

"""The search of scripts/sumo_refine.py against made-up SUMO scores, without SUMO: a plan's
score on a seed is a known bowl plus noise common to every plan on that seed plus noise of its
own. It reaches the bowl's bottom from far, taking more seeds where ten do not decide; it never
leaves the greens' minimum and the cycle's maximum; it stops for each of its reasons with its
text; and its steps hold each plan's mean over the seeds it ran on.

Usage: refine_search_test.py SCRIPTS_FOLDER
"""

import random
import sys
import unittest

sys.path.insert(0, sys.argv.pop(1))
import sumo_refine  # noqa: E402

NBSP = "\u00a0"


def cycle(plan):
    return plan[0] + plan[2] + plan[3] + 3 * plan[1]


def bowl(bottom, weight):
    return lambda plan: 30 + weight * sum((plan[i] - bottom[i]) ** 2 for i in (0, 2, 3))


class Scores:
    """run_plan's stand-in: `base(plan)` plus, on each seed, a common noise of 5 s and a noise
    of the plan's own of `own` s, both drawn from the seed alone."""

    def __init__(self, base, own):
        self.base, self.own, self.runs = base, own, []

    def __call__(self, trace, demand, plan, seeds, end=None):
        self.runs.append((plan, list(seeds)))
        durations = sumo_refine.parse(plan)
        return {s: self.base(durations) + random.Random(f"seed {s}").gauss(0, 5)
                + random.Random(f"{plan} {s}").gauss(0, self.own) for s in seeds}

    def mean(self, plan, count):
        return sum(self(None, None, plan, [s])[s] for s in range(1, count + 1)) / count


class RefineSearch(unittest.TestCase):
    def search(self, scores, start, time_limit=15, jobs=3):
        sumo_refine.sumo_runs.run_plan = scores
        with open("/dev/null", "w", encoding="utf-8") as progress:
            return sumo_refine.refine("trace", "", start, 10, jobs, time_limit, progress)

    def test_reaches_the_bottom_from_far(self):
        # From a cycle 30 s too long, with steps of 3 s that ten seeds cannot tell apart near
        # the bottom: 1 s of own noise, a green 3 s off costs 0.45 s.
        cases = {"cycle_too_long": ("35|3|45|6", (21, 3, 30, 6)),
                 "split_far_off": ("12|3|40|12", (27, 3, 22, 9)),
                 "cycle_too_short": ("10|4|12|6", (30, 4, 40, 8))}
        for name, (start, bottom) in cases.items():
            with self.subTest(name):
                base = bowl(bottom, 0.05)
                result = self.search(Scores(base, 1.0), start)
                end = sumo_refine.parse(result["end"])
                self.assertLessEqual(base(end) - 30, 0.5, result["end"])
                self.assertGreater(result["seeds"], 10)

    def test_trades_greens_along_a_valley_of_one_cycle(self):
        # Every second of cycle off 57 s costs 1 s, the split 0.02 s a second squared: only
        # moves that keep the cycle, one green given to another, go down the valley.
        def base(plan):
            return 30 + (cycle(plan) - 57) ** 2 + 0.02 * ((plan[0] - 12) ** 2 + (plan[2] - 24) ** 2)

        result = self.search(Scores(base, 0.3), "30|3|6|12")
        self.assertLessEqual(base(sumo_refine.parse(result["end"])) - 30, 1.0, result["end"])

    def test_keeps_to_the_greens_minimum_and_the_cycles_maximum(self):
        cases = {"bottom_below_the_minimum": ("20|3|20|9", (0, 3, 2, 1), "6|3|6|6"),
                 "bottom_beyond_the_maximum": ("20|3|20|9", (80, 3, 80, 80), None)}
        for name, (start, bottom, expected) in cases.items():
            with self.subTest(name):
                result = self.search(Scores(bowl(bottom, 0.05), 0.5), start)
                for step in result["steps"]:
                    plan = sumo_refine.parse(step["plan"])
                    self.assertGreaterEqual(min(plan[0], plan[2], plan[3]), 6, step)
                    self.assertLessEqual(cycle(plan), 120, step)
                end = sumo_refine.parse(result["end"])
                if expected:
                    self.assertEqual(result["end"], expected)
                else:
                    self.assertGreaterEqual(cycle(end), 117, result["end"])

    def test_stops_at_once_at_the_bottom(self):
        scores = Scores(bowl((21, 3, 30, 6), 1.0), 0.0)
        result = self.search(scores, "21|3|30|6")
        self.assertEqual(result["end"], "21|3|30|6")
        self.assertEqual(result["moves"], 0)
        self.assertEqual(result["stopped"], "aucun voisin n’est meilleur en moyenne")
        plans = [step["plan"] for step in result["steps"]]
        self.assertEqual(len(plans), len(set(plans)))
        self.assertEqual(len(plans), 1 + len(sumo_refine.neighbours((21, 3, 30, 6))))
        self.assertEqual({step["seeds"] for step in result["steps"]}, {10})
        self.assertEqual(result["seeds"], 10)

    def test_stops_when_the_most_seeds_do_not_decide(self):
        # One neighbour better in mean by 0.05 s on each even number of seeds, but by ±10 s
        # a seed: no count of seeds resolves it.
        doubtful = "24|3|30|6"

        def base(plan):
            return 0.0

        class Alternating(Scores):
            def __call__(self, trace, demand, plan, seeds, end=None):
                self.runs.append((plan, list(seeds)))
                return {s: (-10.0 if s % 2 else 9.9) if plan == doubtful else
                        0.0 if plan == "21|3|30|6" else 1.0 for s in seeds}

        result = self.search(Alternating(base, 0), "21|3|30|6")
        self.assertEqual(result["end"], "21|3|30|6")
        self.assertEqual(result["stopped"], "aucun voisin n’est meilleur au-delà de son "
                         "intervalle de confiance, même sur 40 graines")
        counts = {step["plan"]: step["seeds"] for step in result["steps"]}
        self.assertEqual(counts.pop(doubtful), 40)
        self.assertEqual(counts.pop("21|3|30|6"), 40)
        self.assertEqual(set(counts.values()), {10})

    def test_stops_at_the_time_limit(self):
        result = self.search(Scores(bowl((21, 3, 30, 6), 0.05), 1.0), "35|3|45|6", time_limit=0)
        self.assertEqual(result["stopped"], f"limite de 0{NBSP}min atteinte")
        self.assertEqual((result["end"], result["moves"]), ("35|3|45|6", 0))
        self.assertEqual([step["plan"] for step in result["steps"]], ["35|3|45|6"])

    def test_steps_give_each_plans_mean_on_its_seeds_run_once(self):
        for jobs in (1, 7):
            with self.subTest(jobs=jobs):
                scores = Scores(bowl((21, 3, 30, 6), 0.05), 1.0)
                result = self.search(scores, "30|3|40|6", jobs=jobs)
                self.assertEqual(result["start"], "30|3|40|6")
                self.assertEqual(result["steps"][0]["plan"], "30|3|40|6")
                runs = [(plan, seed) for plan, seeds in scores.runs for seed in seeds]
                self.assertEqual(len(runs), len(set(runs)))
                for step in result["steps"]:
                    self.assertEqual(set(step), {"plan", "mean", "seeds"})
                    self.assertAlmostEqual(step["mean"], scores.mean(step["plan"], step["seeds"]),
                                           places=2)


if __name__ == "__main__":
    unittest.main()
