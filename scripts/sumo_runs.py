#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT

"""Runs one timing plan of the crossroads in SUMO on a few seeds and gives each seed's score:
the mean time a vehicle lost (timeLoss plus the delay before it could enter), the figure
sumo_report.py gives as « Ensemble ». Shared by the grid search, the refinement and their
checks; the scenario is the trace tool's, as scripts/sumo.sh runs it, with only the trips
written out.
"""

import math
import os
import subprocess
import tempfile
import xml.etree.ElementTree as ElementTree

# The grid and the panel give a plan's mean and 95 % interval as the report does.
from sumo_report import interval  # noqa: F401

# Student's t at 95 % one-sided by degrees of freedom; 1.645 beyond.
ONE_SIDED = [6.314, 2.920, 2.353, 2.132, 2.015, 1.943, 1.895, 1.860, 1.833, 1.812, 1.796, 1.782,
             1.771, 1.761, 1.753, 1.746, 1.740, 1.734, 1.729, 1.725, 1.721, 1.717, 1.714, 1.711,
             1.708, 1.706, 1.703, 1.701, 1.699, 1.697]


def upper_bound(values):
    """The one-sided 95 % upper confidence bound of the mean of `values`."""
    n = len(values)
    mean = sum(values) / n
    if n < 2:
        return math.inf
    deviation = math.sqrt(sum((v - mean) ** 2 for v in values) / (n - 1))
    t = ONE_SIDED[n - 2] if n - 2 < len(ONE_SIDED) else 1.645
    return mean + t * deviation / math.sqrt(n)


def plan_text(durations):
    return "|".join(str(d) for d in durations)


def sumo_version():
    first = subprocess.run(["sumo", "--version"], capture_output=True, text=True).stdout.splitlines()
    return first[0].replace("Eclipse SUMO sumo ", "") if first else "?"


def score(tripinfo):
    lost = [float(t.get("timeLoss")) + float(t.get("departDelay"))
            for t in ElementTree.parse(tripinfo).getroot().iter("tripinfo")]
    return sum(lost) / len(lost) if lost else 0.0


def run_plan(trace, demand, plan, seeds, end=None):
    """{seed: score} of `plan` (its text T0|T1|T2|T3) under the demand file `demand` (None for
    the default demand), each seed run to an empty network or to second `end`."""
    os.environ.setdefault("SUMO_HOME", "/usr/share/sumo")
    with tempfile.TemporaryDirectory(prefix="carrefour-plan-") as relative:
        work = os.path.abspath(relative)
        folder = f"{work}/scenario"
        subprocess.run([trace, "--sumo", folder] + (["--demand", demand] if demand else []) + [plan],
                       check=True, capture_output=True)
        subprocess.run(["netconvert", "-c", "carrefour.netccfg"], cwd=folder, check=True,
                       capture_output=True)
        scores = {}
        for seed in seeds:
            trips = f"{work}/trips-{seed}.xml"
            subprocess.run(["sumo", "-n", "carrefour.net.xml", "-r", "carrefour.rou.xml",
                            "-a", "carrefour.add.xml", "--time-to-teleport", "-1", "--seed", str(seed),
                            "--tripinfo-output", trips, "--tripinfo-output.write-unfinished", "true",
                            "--tripinfo-output.write-undeparted", "true", "--no-step-log",
                            "--no-warnings"] + (["--end", str(end)] if end else []),
                           cwd=folder, check=True, capture_output=True)
            scores[seed] = score(trips)
        return scores
