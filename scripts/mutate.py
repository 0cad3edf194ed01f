#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT

"""Mutation run over the plan advisor's sources, by hand (./test.sh does not run it).

Each mutant changes one thing in one of tools/advice/*.cpp: swaps an operator (a
comparison for its boundary twin or its opposite, + for -, * for /, && for ||),
drops a negation, shifts a constant (a whole number by one, a decimal by a tenth of itself, 0.0
to 0.1)
or drops a statement. The script rebuilds, in a build folder of its own, the tool
and the programs of the tests it runs, runs `ctest -L unit` and then the quick SUMO
test (WebsterTool), and records the mutant as killed when a test fails, stillborn
when it does not compile, and surviving otherwise. The source is restored after
each mutant, on Ctrl+C too; a run cut harder than that is repaired by the next one,
from the copy it keeps in the build folder.

    scripts/mutate.py [--source DIR] [--build DIR] [--jobs N] [--list] [--only N,...]
                      [--unit-only] [--report FILE]

The survivors are listed at the end, with their place and change; the whole result
goes to --report as tab-separated lines when given.
"""

import argparse
import json
import os
import re
import signal
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass
from pathlib import Path

SOURCES = "tools/advice"
QUICK_INTEROP = "^WebsterTool\\."
BUILD_TIMEOUT = 600
# A test takes well under a second here; a mutant that loops forever is a timeout.
TEST_TIMEOUT = 30

# Binary operators are written with a blank on either side; templates and streams
# are not operators to swap (<< and >> are matched whole so as to be left alone).
OPERATORS = {
    "<": ["<=", ">="],
    "<=": ["<", ">"],
    ">": [">=", "<="],
    ">=": [">", "<"],
    "==": ["!="],
    "!=": ["=="],
    "&&": ["||"],
    "||": ["&&"],
    "+": ["-"],
    "-": ["+"],
    "*": ["/"],
    "/": ["*"],
    "+=": ["-="],
    "-=": ["+="],
}
OPERATOR = re.compile(r"(?<= )(<<|>>|<=|>=|==|!=|&&|\|\||\+=|-=|<|>|\+|-|\*|/)(?= )")
NEGATION = re.compile(r"!(?!=)")
NUMBER = re.compile(r"(?<![\w.])(\d+\.\d+|\d+)(?![\w.])")
# A statement that declares or returns cannot be dropped and still compile or mean
# anything; a line opening or closing a block is not a statement.
NOT_DROPPED = re.compile(r"^\s*(return\b|const\b|constexpr\b|double\b|int\b|char\b|std::|auto\b|"
                         r"struct\b|namespace\b|using\b|#|case\b|default\b|[}{])")

# A declaration of a variable of a named type, such as "GroupFigures& f = ...".
DECLARATION = re.compile(r"^[A-Z][\w:<>]*[&*]? \w+ *(=|\{|;)")


@dataclass
class Mutant:
    number: int
    file: str
    line: int  # 1-based, where the change starts
    kind: str
    description: str
    text: str  # the whole mutated file


def masked(text):
    """The text with comments, strings and characters blanked, offsets kept."""
    out = list(text)
    i, n = 0, len(text)
    while i < n:
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
        elif text[i] in "\"'":
            quote, j = text[i], i + 1
            while j < n and text[j] != quote:
                j += 2 if text[j] == "\\" else 1
            j += 1
        elif text.startswith("#include", i):
            j = text.find("\n", i)
        else:
            i += 1
            continue
        for k in range(i, j):
            if out[k] != "\n":
                out[k] = " "
        i = j
    return "".join(out)


def shifted(literal):
    if "." not in literal:
        return str(int(literal) + 1)
    decimals = len(literal.split(".")[1]) + 1
    value = float(literal)
    return f"{value * 1.1 if value else 0.1:.{decimals}f}".rstrip("0")


def statements(code):
    """(start, end) offsets of the statements that start a line and end with ';'."""
    lines = code.split("\n")
    offsets, position = [], 0
    for line in lines:
        offsets.append(position)
        position += len(line) + 1
    found, previous = [], "{"
    i = 0
    while i < len(lines):
        line = lines[i]
        stripped = line.strip()
        if not stripped:
            i += 1
            continue
        starts = previous.endswith((";", "{", "}"))
        previous = stripped
        if (not starts or NOT_DROPPED.match(line) or DECLARATION.match(stripped)
                or not line.startswith(" ") or stripped.endswith("{")
                or stripped.startswith(("if ", "for ", "while ", "switch ", "else"))):
            i += 1
            continue
        j, depth = i, 0
        while j < len(lines):
            depth += lines[j].count("(") - lines[j].count(")")
            if lines[j].rstrip().endswith(";") and depth <= 0:
                break
            j += 1
        if j < len(lines):
            found.append((offsets[i], offsets[j] + len(lines[j]) + 1, i + 1))
            previous = lines[j].strip()
        i = j + 1
    return found


def mutants_of(path, relative, first):
    text = path.read_text(encoding="utf-8")
    code = masked(text)
    line_of = [0] * (len(text) + 1)
    line = 1
    for k, c in enumerate(text):
        line_of[k] = line
        line += c == "\n"
    found = []

    def add(start, end, replacement, kind, description):
        mutated = text[:start] + replacement + text[end:]
        if kind != "statement":
            # The changed line as it reads after the change.
            begin = mutated.rfind("\n", 0, start) + 1
            line = mutated[begin:mutated.find("\n", start)].strip()
            description += f": {line}"
        found.append(Mutant(first + len(found), relative, line_of[start], kind, description,
                            mutated))

    for m in OPERATOR.finditer(code):
        for other in OPERATORS.get(m.group(1), []):
            add(m.start(), m.end(), other, "operator", f"{m.group(1)} → {other}")
    for m in NEGATION.finditer(code):
        add(m.start(), m.end(), "", "negation", "! dropped")
    for m in NUMBER.finditer(code):
        # A number inside a name (a value like 0xC0u is skipped whole) is not a constant.
        before = code[max(0, m.start() - 2):m.start()]
        if before.endswith("0x") or code[m.end():m.end() + 1].isalpha():
            continue
        add(m.start(), m.end(), shifted(m.group(1)), "constant", f"{m.group(1)} → {shifted(m.group(1))}")
    for start, end, number in statements(code):
        dropped = " ".join(text[start:end].split())
        add(start, end, "", "statement", f"dropped: {dropped[:70]}")
    return found


def run(command, cwd=None, timeout=None):
    # In a session of its own, so that what a hung test started (ctest ends the test,
    # not the programs it runs) is ended with it rather than left looping; the output
    # goes through a file, which such a program cannot hold open.
    with tempfile.TemporaryFile(mode="w+", encoding="utf-8", errors="replace") as log:
        process = subprocess.Popen(command, cwd=cwd, stdout=log, stderr=subprocess.STDOUT,
                                   start_new_session=True)
        try:
            code = process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            code = None
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        process.wait()
        log.seek(0)
        return code, log.read() if code is not None else ""


def test_targets(build):
    """The programs the unit tests and the quick SUMO test run, as build outputs."""
    code, listing = run(["ctest", "--show-only=json-v1"], cwd=build)
    if code != 0:
        sys.exit("mutate: ctest cannot list the tests:\n" + listing)
    targets = {"tools/trace/carrefour-trace"}
    for test in json.loads(listing)["tests"]:
        labels = [p["value"] for p in test.get("properties", []) if p["name"] == "LABELS"]
        wanted = "unit" in (labels[0] if labels else []) or re.match(QUICK_INTEROP, test["name"])
        if not wanted:
            continue
        for word in test["command"]:
            path = Path(word.split("=", 1)[-1])
            if build in path.parents and path.is_file() and os.access(path, os.X_OK):
                targets.add(str(path.relative_to(build)))
    return sorted(targets)


def verdict(build, targets, jobs, unit_only):
    code, output = run(["cmake", "--build", str(build), "-j", str(jobs), "--target", *targets],
                       timeout=BUILD_TIMEOUT)
    if code != 0:
        return "stillborn" if code is not None else "timeout", output
    code, output = run(["ctest", "-L", "^unit$", "-j", str(jobs), "--timeout", str(TEST_TIMEOUT)],
                       cwd=build, timeout=TEST_TIMEOUT * 4)
    if code is None:
        return "timeout", output
    if code != 0:
        return "killed", output
    if unit_only:
        return "survived", output
    code, output = run(["ctest", "-R", QUICK_INTEROP, "--timeout", str(TEST_TIMEOUT)], cwd=build,
                       timeout=TEST_TIMEOUT * 2)
    if code is None:
        return "timeout", output
    return ("killed" if code != 0 or "Not Run" in output else "survived"), output


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--source", type=Path, default=Path(__file__).resolve().parent.parent)
    parser.add_argument("--build", type=Path)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--list", action="store_true", help="list the mutants and stop")
    parser.add_argument("--only", help="run these mutants alone, numbers joined by commas")
    parser.add_argument("--unit-only", action="store_true", help="skip the quick SUMO test")
    parser.add_argument("--report", type=Path, help="write every verdict to this file")
    args = parser.parse_args()
    source = args.source.resolve()
    build = (args.build or source / "build" / "mutate").resolve()
    keep = build / "mutate-original"

    # A copy left by a run that was killed outright is put back first.
    if keep.is_dir():
        for saved in keep.rglob("*.cpp"):
            relative = saved.relative_to(keep)
            os.replace(saved, source / relative)
            print(f"mutate: restored {relative} from an interrupted run")

    files = sorted((source / SOURCES).glob("*.cpp"))
    mutants = []
    for path in files:
        mutants += mutants_of(path, str(path.relative_to(source)), len(mutants) + 1)
    if args.only:
        chosen = {int(n) for n in args.only.split(",")}
        mutants = [m for m in mutants if m.number in chosen]
    if args.list:
        for m in mutants:
            print(f"{m.number}\t{m.file}:{m.line}\t{m.kind}\t{m.description}")
        return 0

    # Lightly optimised: a run compiles far more than it runs.
    if not (build / "CMakeCache.txt").exists():
        code, output = run(["cmake", "-S", str(source), "-B", str(build), "-G", "Ninja",
                            "-DCMAKE_BUILD_TYPE=Release", "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -DNDEBUG -D_GLIBCXX_ASSERTIONS",
                            "-DCARREFOUR_BENCH=OFF"])
        if code != 0:
            sys.exit("mutate: cannot configure:\n" + output)
    # The tests are known once their programs are built: build everything once,
    # going on past a target that fails (only the ones the run needs must build).
    run(["cmake", "--build", str(build), "-j", str(args.jobs), "--", "-k", "0"])
    targets = test_targets(build)
    result, output = verdict(build, targets, args.jobs, args.unit_only)
    if result != "survived":
        sys.exit(f"mutate: the unmutated sources do not pass ({result}):\n{output[-3000:]}")

    originals = {}

    def restore():
        for relative, text in originals.items():
            partial = source / (relative + ".mutate")
            partial.write_text(text, encoding="utf-8")
            os.replace(partial, source / relative)
            (keep / relative).unlink(missing_ok=True)
        originals.clear()

    def interrupted(signum, _frame):
        restore()
        sys.exit(128 + signum)

    signal.signal(signal.SIGINT, interrupted)
    signal.signal(signal.SIGTERM, interrupted)
    verdicts = []
    started = time.monotonic()
    try:
        for m in mutants:
            path = source / m.file
            originals[m.file] = path.read_text(encoding="utf-8")
            (keep / m.file).parent.mkdir(parents=True, exist_ok=True)
            (keep / m.file).write_text(originals[m.file], encoding="utf-8")
            path.write_text(m.text, encoding="utf-8")
            try:
                result, _ = verdict(build, targets, args.jobs, args.unit_only)
            finally:
                restore()
            verdicts.append((m, result))
            print(f"{len(verdicts)}/{len(mutants)}\t{m.number}\t{result}\t{m.file}:{m.line}\t"
                  f"{m.description}", flush=True)
    finally:
        restore()
        if keep.is_dir():
            for folder in sorted(keep.rglob("*"), reverse=True):
                if folder.is_dir():
                    folder.rmdir()
            keep.rmdir()
    # Back to a build of the sources as they are.
    run(["cmake", "--build", str(build), "-j", str(args.jobs), "--target", *targets])

    counts = {}
    for _, result in verdicts:
        counts[result] = counts.get(result, 0) + 1
    minutes = (time.monotonic() - started) / 60
    print(f"\n{len(verdicts)} mutants in {minutes:.1f} min: "
          + ", ".join(f"{counts[k]} {k}" for k in sorted(counts)))
    survivors = [m for m, result in verdicts if result == "survived"]
    if survivors:
        print("\nSurvivors:")
        for m in survivors:
            print(f"  {m.number}\t{m.file}:{m.line}\t{m.kind}\t{m.description}")
    if args.report:
        partial = args.report.with_name(args.report.name + ".part")
        partial.write_text("".join(f"{m.number}\t{result}\t{m.file}:{m.line}\t{m.kind}\t"
                                   f"{m.description}\n" for m, result in verdicts),
                           encoding="utf-8")
        os.replace(partial, args.report)
    return 0


if __name__ == "__main__":
    sys.exit(main())
