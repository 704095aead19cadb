#!/usr/bin/env python3
"""Checks a peer's digits listing against the calculator's, line by line:
the values of (2+3i)^(1/d) to N digits, as pari_fast.gp and mpc_fast print
them.  Two numbers agree when their decimal values are equal, whatever the
layout ("1.2340 e-7" and "1.234e-007" agree).  Every line where they differ
is settled with mpmath at N + 40 digits, and the wrong ones are counted.

    python3 bench/digits_compare.py N D OURS PEER
"""
import re
import sys
from decimal import Decimal

import mpmath

NUMBER = r"(-?[0-9.]+(?: ?e[+-]?[0-9]+)?)"
LINE = re.compile("^" + NUMBER + r"\+" + NUMBER + "i$")


def parts(line):
    match = LINE.match(line.rstrip("\n"))
    if match is None:
        raise SystemExit("not a value: " + line)
    return [Decimal(part.replace(" ", "")) for part in match.groups()]


def exact(k, digits, d):
    """Value k rounded to `digits` digits from mpmath at digits + 40."""
    mpmath.mp.dps = digits + 40
    z = mpmath.mpc(2, 3)
    w = mpmath.exp(mpmath.log(z) / d + 2j * mpmath.pi * k / d)
    return [Decimal(mpmath.nstr(part, digits, strip_zeros=False,
                                min_fixed=1, max_fixed=0))
            for part in (w.real, w.imag)]


def main():
    digits, d = int(sys.argv[1]), int(sys.argv[2])
    with open(sys.argv[3]) as ours_file, open(sys.argv[4]) as peer_file:
        ours = ours_file.readlines()
        peer = peer_file.readlines()
    if len(ours) != d or len(peer) != d:
        raise SystemExit(f"lines: ours {len(ours)}, peer {len(peer)}, d {d}")
    differ = ours_wrong = peer_wrong = 0
    for k, (a, b) in enumerate(zip(ours, peer)):
        x, y = parts(a), parts(b)
        if x == y:
            continue
        differ += 1
        right = exact(k, digits, d)
        ours_wrong += x != right
        peer_wrong += y != right
        if x != right:
            print(f"line {k}: ours {a.strip()} against {right}")
    print(f"{d} lines at {digits} digits: {differ} differ; wrong: "
          f"ours {ours_wrong}, peer {peer_wrong}")
    return 1 if ours_wrong else 0


if __name__ == "__main__":
    sys.exit(main())
