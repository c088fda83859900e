#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the blocks of a Steiner system, one ticket a line, positions from 1.

A Steiner system S(t,k,v) is a t-if-t wheel of v numbers and tickets of k in
which every t-set lies in exactly one ticket: C(v,t)/C(k,t) tickets, the
fewest any such wheel can have. A search seldom finds the large ones; the
Golay codes give them at once.

    tools/steiner_systems.py S(3,6,22)|S(5,6,12)|S(4,5,11)|S(5,8,24)

S(5,8,24): the words of weight 8 of the extended binary Golay code.
S(3,6,22): its blocks through two fixed points, those points taken out.
S(5,6,12): the supports of the words of weight 6 of the extended ternary
           Golay code.
S(4,5,11): its blocks through one fixed point, that point taken out.
Every system is checked before it is printed.
"""
import itertools
import sys
from math import comb


def cyclic_code(length, generator, q):
    """Every word of the cyclic code of the given length over GF(q) with the
    generator polynomial (coefficients from the constant term up)."""
    degree = len(generator) - 1
    dimension = length - degree
    rows = []
    for shift in range(dimension):
        row = [0] * length
        for i, c in enumerate(generator):
            row[shift + i] = c % q
        rows.append(row)
    for coefficients in itertools.product(range(q), repeat=dimension):
        word = [0] * length
        for c, row in zip(coefficients, rows):
            if c:
                word = [(w + c * r) % q for w, r in zip(word, row)]
        yield word


def golay24_octads():
    # g(x) = 1 + x^2 + x^4 + x^5 + x^6 + x^10 + x^11 generates the binary Golay code of length 23.
    octads = set()
    for word in cyclic_code(23, [1, 0, 1, 0, 1, 1, 1, 0, 0, 0, 1, 1], 2):
        word = word + [sum(word) % 2]
        if sum(word) == 8:
            octads.add(frozenset(i for i, w in enumerate(word) if w))
    return octads


def golay12_hexads():
    # g(x) = 2 + x^2 + 2x^3 + x^4 + x^5 generates the ternary Golay code of length 11.
    hexads = set()
    for word in cyclic_code(11, [2, 0, 1, 2, 1, 1], 3):
        word = word + [(-sum(word)) % 3]
        support = frozenset(i for i, w in enumerate(word) if w)
        if len(support) == 6:
            hexads.add(support)
    return hexads


def derived(blocks, points):
    """The blocks through every one of `points`, those points taken out and
    the rest renumbered from 0."""
    kept = [b - set(points) for b in blocks if set(points) <= b]
    rest = sorted(set().union(*kept))
    number = {p: i for i, p in enumerate(rest)}
    return [frozenset(number[p] for p in b) for b in kept]


def check(blocks, t, k, v):
    seen = set()
    for b in blocks:
        if len(b) != k or not all(0 <= p < v for p in b):
            sys.exit("a block is not a %d-set of %d points" % (k, v))
        for sub in itertools.combinations(sorted(b), t):
            if sub in seen:
                sys.exit("a %d-set lies in two blocks" % t)
            seen.add(sub)
    if len(seen) != comb(v, t):
        sys.exit("some %d-set lies in no block" % t)


def main():
    systems = {
        "S(5,8,24)": (5, 8, 24, lambda: golay24_octads()),
        "S(3,6,22)": (3, 6, 22, lambda: derived(golay24_octads(), [22, 23])),
        "S(5,6,12)": (5, 6, 12, lambda: golay12_hexads()),
        "S(4,5,11)": (4, 5, 11, lambda: derived(golay12_hexads(), [11])),
    }
    if len(sys.argv) != 2 or sys.argv[1] not in systems:
        sys.exit(__doc__)
    t, k, v, make = systems[sys.argv[1]]
    blocks = list(make())
    check(blocks, t, k, v)
    for b in sorted(sorted(p + 1 for p in b) for b in blocks):
        print(" ".join(str(p) for p in b))


if __name__ == "__main__":
    main()
