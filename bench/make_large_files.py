#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the large files the command-line benchmarks run on, into a folder:

  large.db6    32,767 pick-6 drawings of 49 with a bonus, newest first
  shuffled.db6 the same drawings in a shuffled order
  large.tkt    20,000 tickets of 6 numbers of 49, with bonus numbers
  large.wl6    a 32,767-row wheel of 49 numbers, 3 if 6

The numbers come from a fixed seed, so every run writes the same files.
Usage: make_large_files.py FOLDER
"""
import os
import random
import struct
import sys

DRAWINGS = 32767
TICKETS = 20000
WHEEL_ROWS = 32767


def dates(count):
    """One drawing a day (28 to a month) going back from 12/28/49."""
    year, month, day = 49, 12, 28
    for _ in range(count):
        yield month, day, year
        day -= 1
        if day == 0:
            day = 28
            month -= 1
            if month == 0:
                month = 12
                year = (year + 99) % 100


def database_text(draws):
    lines = ["%-25s %d %d %d %d" % ("Large Bench Lotto", 6, 49, len(draws), 1)]
    for (month, day, year), numbers, bonus in draws:
        lines.append("%02d/%02d/%02d     %s %02d" % (month, day, year, "-".join("%02d" % n for n in numbers), bonus))
    return "\r\n".join(lines)


def header(description, to_wheel, count, match, per_ticket, if_drawn):
    field = description.encode("ascii")[:24].ljust(25, b"\0")
    return field + struct.pack("<5h", to_wheel, count, match, per_ticket, if_drawn)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    rng = random.Random(19)
    draws = []
    for date in dates(DRAWINGS):
        picked = rng.sample(range(1, 50), 7)
        draws.append((date, picked[:6], picked[6]))
    with open(os.path.join(folder, "large.db6"), "w", newline="") as out:
        out.write(database_text(draws))
    shuffled = list(draws)
    rng.shuffle(shuffled)
    with open(os.path.join(folder, "shuffled.db6"), "w", newline="") as out:
        out.write(database_text(shuffled))

    chosen = list(range(1, 50)) + [0] * 11
    tickets = [sorted(rng.sample(range(1, 50), 6)) for _ in range(TICKETS)]
    data = header("Large Bench Set", 49, TICKETS, 3, 6, 6)
    data += struct.pack("<60h", *chosen)
    for ticket in tickets:
        data += struct.pack("<6h", *ticket)
    data += struct.pack("<h", 1)
    data += struct.pack("<%dh" % TICKETS, *(rng.randint(1, 49) for _ in range(TICKETS)))
    with open(os.path.join(folder, "large.tkt"), "wb") as out:
        out.write(data)

    rows = [sorted(rng.sample(range(1, 50), 6)) for _ in range(WHEEL_ROWS)]
    data = header("Large Bench Wheel", 49, WHEEL_ROWS, 3, 6, 6)
    for row in rows:
        data += struct.pack("<6h", *row)
    with open(os.path.join(folder, "large.wl6"), "wb") as out:
        out.write(data)


if __name__ == "__main__":
    main()
