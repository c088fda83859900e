#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes tools/wheel-library.txt: one line a shipped wheel of resources/tables
with its cell, its size, the best known size and what made it.

    tools/library_table.py [FILE=METHOD ...]

The method of a wheel already listed is kept unless FILE=METHOD names a new
one; a wheel not listed yet was made by the search ("search"). The best known
sizes come from the covering records (t if t) and the measured wheel sizes
(m if t) of ../shared/data, or RECORDS and SIZES; "-" where none is known.
"""
import csv
import os
import struct
import sys

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.dirname(here)
tables = os.path.join(root, "resources", "tables")
listing = os.path.join(here, "wheel-library.txt")
records = os.environ.get("RECORDS", os.path.join(root, "..", "shared", "data", "covering-records.csv"))
sizes = os.environ.get("SIZES", os.path.join(root, "..", "shared", "data", "wheel-sizes.csv"))

HEADING = """\
# The shipped wheel library: one line a wheel of resources/tables.
# pick N match if: the cell; tickets: its size; best: the best known size
# (covering records for t if t, measured wheel sizes for m if t; - where
# none is known); method: what made it. Written by tools/library_table.py.
# search          the wheel search of make_wheels (greedy start, annealing)
# orbits G        the cover invariant under the group G, found over its
#                 orbits (as a 0/1 integer program by tools/orbit_cover.py
#                 with CBC, or by the search over orbits, make_wheels
#                 --group); "then the search": given to the search to drop
#                 tickets where it can
# steiner S(...)  a Steiner system of tools/steiner_systems.py
# full            every ticket of the numbers
"""


def known_sizes():
    best = {}
    if os.path.exists(records):
        for row in csv.DictReader(open(records)):
            v, k, t = int(row["v"]), int(row["k"]), int(row["t"])
            best[(k, v, t, t)] = int(row["size"])
    if os.path.exists(sizes):
        for row in csv.DictReader(open(sizes)):
            best[(int(row["pick"]), int(row["N"]), int(row["match"]), int(row["if"]))] = int(row["size"])
    return best


def main():
    methods = {}
    if os.path.exists(listing):
        for line in open(listing):
            if line.startswith("#") or not line.strip():
                continue
            fields = line.split(None, 7)
            methods[fields[6]] = fields[7].strip()
    for arg in sys.argv[1:]:
        name, _, method = arg.partition("=")
        methods[name] = method
    best = known_sizes()
    lines = []
    for name in os.listdir(tables):
        with open(os.path.join(tables, name), "rb") as wheel:
            header = wheel.read(35)
        n, tickets, match, pick, if_count = struct.unpack("<5H", header[25:35])
        cell = (pick, n, match, if_count)
        if match == if_count == pick:
            method = methods.get(name, "full")
        else:
            method = methods.get(name, "search")
        known = best.get(cell) if not (match == if_count == pick) else tickets
        lines.append((cell, "%d %2d %d %d %5d %5s %-16s %s\n" % (
            pick, n, match, if_count, tickets, known if known else "-", name, method)))
    with open(listing, "w") as out:
        out.write(HEADING)
        out.write("# pick  N k t  tickets best file            method\n")
        for _, line in sorted(lines):
            out.write(line)


if __name__ == "__main__":
    main()
