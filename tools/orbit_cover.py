#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Finds a t-if-t wheel invariant under a permutation group as a 0/1 integer
program over the group's orbits, solved by CBC (Debian package coinor-cbc).

A wheel that the group maps onto itself is a union of orbits of tickets; it
covers every t-set exactly when it covers one t-set of each orbit of t-sets.
So the program has one row per orbit of t-sets and one column per orbit of
tickets (its cost the orbit's size), far smaller than the plain covering
problem.

    tools/orbit_cover.py N PICK T GROUP [SECONDS] > rows.txt

GROUP names the group on the positions 1..N:
    cyclic:M        one M-cycle on 1..M, the rest fixed
    cycles:A,B,...  disjoint cycles of lengths A, B, ... on 1..A, A+1..A+B, ...
                    turned together (the cyclic group they generate)
    affine:Q[:D]    x -> a x + b over Z_Q (Q prime) on 1..Q, a in the subgroup
                    of order D of the units (all of them without D), rest fixed
    psl:Q           PSL(2,Q) (Q prime) on the projective line: 1..Q are 0..Q-1,
                    Q+1 is infinity; x -> x + 1, x -> a^2 x, x -> -1/x
The rows, one ticket a line, go to standard output; the size reached and
how the solver ended go to standard error.
"""
import itertools
import os
import re
import subprocess
import sys
import tempfile


def group_generators(n, group_name):
    kind, _, arg = group_name.partition(":")
    gens = []
    if kind == "cyclic":
        m = int(arg)
        gens.append([(i + 1) % m if i < m else i for i in range(n)])
    elif kind == "cycles":
        lengths = [int(x) for x in arg.split(",")]
        perm = list(range(n))
        start = 0
        for length in lengths:
            for i in range(length):
                perm[start + i] = start + (i + 1) % length
            start += length
        gens.append(perm)
    elif kind == "affine":
        parts = arg.split(":")
        q = int(parts[0])
        order = int(parts[1]) if len(parts) > 1 else q - 1
        gens.append([(i + 1) % q if i < q else i for i in range(n)])
        # A generator of the units' subgroup of the given order.
        for g in range(2, q):
            if pow(g, order, q) == 1 and all(pow(g, d, q) != 1 for d in range(1, order)):
                gens.append([(g * i) % q if i < q else i for i in range(n)])
                break
        else:
            if order != 1:
                sys.exit("no subgroup of order %d in the units mod %d" % (order, q))
    elif kind == "psl":
        q = int(arg)
        if n < q + 1:
            sys.exit("psl:%d needs %d numbers" % (q, q + 1))
        root = next(g for g in range(2, q)
                    if all(pow(g, (q - 1) // f, q) != 1 for f in range(2, q) if (q - 1) % f == 0
                           and all(f % d for d in range(2, f))))
        square = root * root % q
        gens.append([(i + 1) % q if i < q else i for i in range(n)])
        gens.append([(square * i) % q if i < q else i for i in range(n)])
        inverse = list(range(n))
        inverse[0], inverse[q] = q, 0
        for x in range(1, q):
            inverse[x] = (-pow(x, q - 2, q)) % q
        gens.append(inverse)
    else:
        sys.exit("unknown group " + group_name)
    return gens


def image(mask, perm):
    out = 0
    while mask:
        low = mask & -mask
        out |= 1 << perm[low.bit_length() - 1]
        mask ^= low
    return out


def orbits(n, size, gens):
    """The orbits of the size-subsets of 0..n-1, each a list of masks, and a
    map from every subset to its orbit's index."""
    where = {}
    found = []
    for combo in itertools.combinations(range(n), size):
        mask = sum(1 << i for i in combo)
        if mask in where:
            continue
        index = len(found)
        orbit = [mask]
        where[mask] = index
        for m in orbit:
            for g in gens:
                im = image(m, g)
                if im not in where:
                    where[im] = index
                    orbit.append(im)
        found.append(orbit)
    return found, where


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    n, pick, t = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
    group_name = sys.argv[4]
    seconds = int(sys.argv[5]) if len(sys.argv) > 5 else 600
    gens = group_generators(n, group_name)
    t_orbits, t_where = orbits(n, t, gens)
    k_orbits, _ = orbits(n, pick, gens)
    rows = [set() for _ in t_orbits]
    for j, orbit in enumerate(k_orbits):
        block = orbit[0]
        members = [i for i in range(n) if block >> i & 1]
        for sub in itertools.combinations(members, t):
            rows[t_where[sum(1 << i for i in sub)]].add(j)
    print("%s: %d rows, %d columns" % (group_name, len(rows), len(k_orbits)), file=sys.stderr)
    with tempfile.TemporaryDirectory() as folder:
        model = os.path.join(folder, "cover.lp")
        answer = os.path.join(folder, "cover.sol")
        with open(model, "w") as out:
            out.write("Minimize\n obj: ")
            out.write(" + ".join("%d x%d" % (len(o), j) for j, o in enumerate(k_orbits)))
            out.write("\nSubject To\n")
            for i, row in enumerate(rows):
                out.write(" c%d: %s >= 1\n" % (i, " + ".join("x%d" % j for j in sorted(row))))
            out.write("Binary\n")
            for j in range(len(k_orbits)):
                out.write(" x%d\n" % j)
            out.write("End\n")
        subprocess.run(["cbc", model, "timeMode", "elapsed", "sec", str(seconds), "threads", "1",
                        "solve", "solu", answer],
                       stdout=subprocess.DEVNULL, check=True)
        with open(answer) as sol:
            status = sol.readline().strip()
            chosen = []
            for line in sol:
                fields = line.split()
                if len(fields) >= 3 and re.fullmatch(r"x\d+", fields[1]) and float(fields[2]) > 0.5:
                    chosen.append(int(fields[1][1:]))
    tickets = sorted(
        sorted(i + 1 for i in range(n) if block >> i & 1) for j in chosen for block in k_orbits[j])
    print("%s: %d tickets (%s)" % (group_name, len(tickets), status), file=sys.stderr)
    for ticket in tickets:
        print(" ".join(str(v) for v in ticket))


if __name__ == "__main__":
    main()
