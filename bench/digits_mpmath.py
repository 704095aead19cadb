#!/usr/bin/env python3
"""The digits listing in mpmath, for comparison: the 10^5 values of
(2+3i)^(1/10^5) to 30 significant digits, one branch at a time.

    python3 bench/digits_mpmath.py > /dev/null
"""
import sys

import mpmath

mpmath.mp.dps = 38
z = mpmath.mpc(2, 3)
n, d = 1, 10**5
log = n * mpmath.log(z) / d
step = 2j * mpmath.pi * n / d
out = sys.stdout
for k in range(d):
    w = mpmath.exp(log + step * k)
    out.write(mpmath.nstr(w.real, 30) + "+" + mpmath.nstr(w.imag, 30) + "i\n")
