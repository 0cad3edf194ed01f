#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT

"""Reads JSON Lines on standard input as strictly as a careful reader does, and prints the
values named on the command line, one a line, as ASCII JSON, for every record in turn.

Usage: read_json_lines.py KEY...
  KEY  a key of each record, or keys and list indexes joined by "." for a value inside one
       ("given.plan", "groups.0")

Refused, with exit status 1 and the reason on standard error: bytes that are not UTF-8,
input that does not end with a line end, an empty line, a line that is not one JSON
object (NaN and Infinity included), a record that a reader of lines would split (a raw
U+2028, U+2029 or NEL inside it: Python's str.splitlines is such a reader), and a
record without a key asked for.
"""

import json
import sys


def refuse(reason):
    print(f"read_json_lines.py: {reason}", file=sys.stderr)
    sys.exit(1)


def no_constant(name):
    refuse(f"{name} is not JSON")


def value_at(record, path):
    value = record
    for key in path.split("."):
        if isinstance(value, list) and key.isdigit() and int(key) < len(value):
            value = value[int(key)]
        elif isinstance(value, dict) and key in value:
            value = value[key]
        else:
            refuse(f"no {path} in {json.dumps(record, ensure_ascii=True)}")
    return value


def main():
    data = sys.stdin.buffer.read()
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as error:
        refuse(f"not UTF-8: {error}")
    if not text.endswith("\n"):
        refuse("the last line has no line end")
    lines = text[:-1].split("\n")
    if len(text.splitlines()) != len(lines):
        refuse("a reader of lines splits a record (a raw U+2028, U+2029, NEL or the like)")
    for number, line in enumerate(lines, 1):
        if not line:
            refuse(f"line {number} is empty")
        try:
            record = json.loads(line, parse_constant=no_constant)
        except json.JSONDecodeError as error:
            refuse(f"line {number}: {error}: {line!r}")
        if not isinstance(record, dict):
            refuse(f"line {number} is not an object")
        for path in sys.argv[1:]:
            print(json.dumps(value_at(record, path), ensure_ascii=True))


if __name__ == "__main__":
    main()
