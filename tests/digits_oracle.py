#!/usr/bin/env python3
"""Checks every printed digit of the digits mode's general-power formula
and of its listings of z^(n/d) against mpmath, an independent
arbitrary-precision library, working with more than twice the digits.

    digits_oracle.py DIGITS_FORMULA [DIGITS_LISTING]

Exits 77 (skipped) when mpmath is not installed (tools/setup dev installs it).
"""
import decimal
import subprocess
import sys

try:
    import mpmath
except ImportError:
    print("mpmath not installed (python3-mpmath): skipped")
    sys.exit(77)

# (N, choice, z form, z1, z2, c form, c1, c2, the numbers that are exact:
# capitals for exactly 0, small letters for a rational, which is taken to
# be a tie where it lies within the oracle's error of one)
CASES = [
    # Exact zeros: a real c, |z| = 1, z on the positive axis, Re c whole.
    (30, 1, "rect", "0", "1", "rect", "0", "1", "CD"),
    (30, 1, "rect", "-1", "0", "rect", "0.5", "0", "AB"),
    (30, 1, "rect", "2", "0", "rect", "3", "0", "BCD"),
    (30, 1, "rect", "0.6", "0.8", "rect", "2.5", "-1.5", ""),
    (30, 1, "rect", "5", "0", "rect", "0", "2", "AD"),
    (30, 1, "polar", "-1", "0.75", "rect", "-7", "0", "ABD"),
    # Ordinary values, decimals that are no binary fractions.
    (30, 1, "rect", "1", "1", "rect", "2", "1", "D"),
    (30, 1, "rect", "0.1", "-0.3", "rect", "-0.7", "0.01", ""),
    (30, 1, "polar", "2", "1", "polar", "1.5", "0.3", ""),
    (30, 1, "polar", "-2", "100000", "polar", "-0.5", "-2.5", ""),
    # Beyond the double range, in the operands and in the results.
    (30, 1, "rect", "1e1000", "3e-500", "rect", "0.1", "0.2", ""),
    (30, 1, "rect", "3e-500", "-1e-500", "rect", "1e400", "-2.5e-300", "D"),
    (30, 1, "rect", "-4", "1e-90000", "rect", "123456.789", "1e99999", ""),
    # The solved form, w^(1/c).
    (30, 2, "rect", "-8", "0", "rect", "3", "0", "B"),
    (30, 2, "rect", "2", "3", "rect", "0.3", "-0.4", ""),
    (30, 2, "rect", "1", "0", "rect", "1e-300", "1e-300", "ACD"),
    (30, 2, "polar", "3", "-2", "polar", "0.25", "1", ""),
    # Rationals from a polar z's typed angle, many of them halfway.
    (1, 1, "polar", "1", "0.1", "rect", "0.25", "0", "ABc"),
    (1, 1, "polar", "2", "0.25", "rect", "0.1", "0", "Bc"),
    (30, 1, "polar", "1", "1.234567890123456789012345678901", "rect", "0.5",
     "0", "ABc"),
    (2, 1, "polar", "1", "0.5", "rect", "0.25", "0.25", "ac"),
    (2, 1, "polar", "1", "-0.5", "rect", "0", "0.25", "aCD"),
    (2, 1, "polar", "3", "-0.5", "rect", "0.25", "0", "Bc"),
    (2, 1, "polar", "1", "3.1415", "rect", "0.2", "0", "ABc"),
    (2, 1, "polar", "1", "3.1416", "rect", "0.2", "0", "AB"),
    (2, 1, "polar", "-1", "0.5", "rect", "0.25", "0", "AB"),
    (2, 2, "polar", "2", "0.45", "rect", "2", "0", "Bc"),
    (2, 2, "polar", "1", "0.5", "rect", "4", "0", "ABc"),
    (2, 2, "polar", "1", "0.5", "rect", "0", "-4", "aCD"),
    # One digit, and a few thousand.
    (1, 1, "rect", "1", "1", "rect", "2", "1", "D"),
    (1, 1, "rect", "9.5", "0", "rect", "1", "0", "BCD"),
    (1, 2, "rect", "-8", "0", "rect", "3", "0", "B"),
    (2500, 1, "rect", "1", "1", "rect", "2", "1", "D"),
    (2500, 2, "polar", "-2", "3", "rect", "0.1", "7", ""),
]


def operand(form, first, second):
    x, y = mpmath.mpf(first), mpmath.mpf(second)
    if form == "polar":
        return x * mpmath.expj(y)
    return mpmath.mpc(x, y)


def expected_numbers(case):
    digits, choice, zf, z1, z2, cf, c1, c2, _ = case
    z = operand(zf, z1, z2)
    c = operand(cf, c1, c2)
    if choice == 2:
        c = 1 / c
    q = c * mpmath.log(z)
    x = c.real
    whole = mpmath.floor(x) if x >= 0 else mpmath.ceil(x)
    return [q.real, -2 * mpmath.pi * c.imag, q.imag,
            2 * mpmath.pi * (x - whole)]


def text(value, digits, error):
    """The number form of value with digits digits (%g, ties to even,
    three exponent digits at least); None when value lies within error of
    a rounding boundary, where its digits are not decided."""
    s = mpmath.nstr(value, 2 * digits + 40, strip_zeros=False,
                    min_fixed=1, max_fixed=0)
    exact = decimal.Decimal(s)
    context = decimal.Context(prec=digits, rounding=decimal.ROUND_HALF_EVEN)
    rounded = context.plus(exact)
    # The boundaries around the exact value must lie farther than error.
    unit = decimal.Decimal(1).scaleb(rounded.adjusted() - digits + 1)
    distance = abs(abs(exact - rounded) - unit / 2)
    if distance <= decimal.Decimal(mpmath.nstr(error, 5)):
        return None
    return layout(rounded, digits)


def layout(rounded, digits):
    """The number form of the decimal rounded, which has at most digits
    significant digits."""
    sign, coefficient, exponent = rounded.as_tuple()
    significant = "".join(map(str, coefficient)).rstrip("0") or "0"
    point = rounded.adjusted()
    minus = "-" if sign else ""
    if point < -4 or point >= digits:
        mantissa = significant[0]
        if len(significant) > 1:
            mantissa += "." + significant[1:]
        return "%s%se%s%03d" % (minus, mantissa, "-" if point < 0 else "+",
                                abs(point))
    if point < 0:
        return minus + "0." + "0" * (-point - 1) + significant
    whole = significant[:point + 1].ljust(point + 1, "0")
    rest = significant[point + 1:]
    return minus + whole + ("." + rest if rest else "")


# (N, choice, z form, z1, z2, n, d, exact): choice 3 lists z^(n/d), choice
# 4 the solutions of z^(n/d) = w, w^(d/n).  Where exact is set, a part that
# lies within the oracle's error of 0 or of a tie is taken to be it.
LISTING_CASES = [
    # On the axes and the diagonals: exact zeros, exact parts, ties.
    (30, 3, "rect", "16", "0", 1, 4, True),
    (30, 3, "rect", "8", "0", 1, 3, True),
    (30, 3, "rect", "1", "0", 1, 12, True),
    (30, 3, "rect", "2", "2", 3, 8, True),
    (30, 3, "rect", "0", "-2.25", -1, 2, True),
    (30, 3, "polar", "-2", "0", 1, 6, True),
    (1, 3, "rect", "-27", "0", 1, 3, True),
    # Gaussian rational roots off the axes.
    (30, 3, "rect", "3", "4", 1, 2, True),
    (1, 3, "rect", "4", "7.5", 1, 2, True),
    (30, 3, "rect", "-7", "24", 3, 4, True),
    # Ordinary values, long listings made in runs and blocks.
    (30, 3, "rect", "2", "3", 1, 5000, False),
    (30, 3, "rect", "0.1", "-0.3", -7, 9, False),
    (30, 3, "polar", "-2", "100000", 2, 7, False),
    # Beyond the double range.
    (30, 3, "rect", "1e1000", "3e-500", 1, 7, False),
    (30, 3, "rect", "3e-500", "0", 1, 4, True),
    (30, 3, "rect", "-1e-90000", "0", 5, 3, True),
    # Choice 4.
    (30, 4, "rect", "-8", "0", 3, 1, True),
    (30, 4, "rect", "1", "1", 2, 3, False),
    # One digit, and a few thousand.
    (1, 3, "rect", "2", "3", 1, 50, False),
    (2500, 3, "rect", "2", "3", 1, 3, False),
    # Blocks of 43 lines, each beginning a run of its own.
    (3000, 3, "rect", "2", "3", 1, 100, False),
    (2500, 3, "rect", "1", "0", 1, 6, True),
    (2000, 4, "polar", "3", "-2", 2, 5, False),
]


def snapped_text(value, digits, error):
    """The text of value where it lies within error of 0 or of a tie at
    digits digits, as that exact number; None elsewhere."""
    if abs(value) <= error:
        return "0"
    s = mpmath.nstr(value, 2 * digits + 40, strip_zeros=False,
                    min_fixed=1, max_fixed=0)
    exact = decimal.Decimal(s)
    tie = decimal.Context(prec=digits + 1).plus(exact)
    if abs(exact - tie) > decimal.Decimal(mpmath.nstr(error, 5)):
        return None
    context = decimal.Context(prec=digits, rounding=decimal.ROUND_HALF_EVEN)
    return layout(context.plus(tie), digits)


def check_listings(program):
    failures = 0
    for case in LISTING_CASES:
        digits, choice, form, z1, z2, n, d, exact = case
        if choice == 4:
            n, d = d, n
        printed = subprocess.run(
            [program, str(digits), form, z1, z2, str(n), str(d), "2"],
            check=True, capture_output=True, text=True).stdout.splitlines()
        wanted = []
        for k in range(d):
            # A part far smaller than the modulus needs more digits: they
            # are added until it is decided.
            parts = [None, None]
            for extra in (0, 200, 2000):
                mpmath.mp.dps = 2 * digits + 100 + extra
                z = operand(form, z1, z2)
                modulus = abs(z) ** (mpmath.mpf(n) / d)
                error = modulus * mpmath.mpf(10) ** (-(2 * digits + 40 + extra))
                w = modulus * mpmath.expj(mpmath.mpf(n) / d *
                                          (mpmath.arg(z) + 2 * mpmath.pi * k))
                for side, part in enumerate((w.real, w.imag)):
                    if parts[side] is not None:
                        continue
                    if exact and abs(part) <= error:
                        parts[side] = "0"
                    else:
                        parts[side] = text(part, digits, error)
                    if parts[side] is None and exact:
                        parts[side] = snapped_text(part, digits, error)
                if None not in parts:
                    break
            wanted.append(parts)
        if len(printed) != len(wanted):
            print("%d lines of %s, expected %d" % (len(printed), case,
                                                   len(wanted)))
            failures += 1
            continue
        for k, (line, parts) in enumerate(zip(printed, wanted)):
            if None in parts:
                print("undecided in the oracle: value %d of %s" % (k, case))
                failures += 1
            elif line != parts[0] + "+" + parts[1] + "i":
                print("value %d of %s:\n  printed  %s\n  expected %s+%si"
                      % (k, case, line, parts[0], parts[1]))
                failures += 1
    print("%d listings, %d failures" % (len(LISTING_CASES), failures))
    return failures


def main():
    program = sys.argv[1]
    if hasattr(sys, "set_int_max_str_digits"):
        sys.set_int_max_str_digits(0)
    failures = 0
    for case in CASES:
        digits = case[0]
        mpmath.mp.dps = 2 * digits + 100
        numbers = expected_numbers(case)
        args = [program] + [str(item) for item in case[:-1]]
        printed = subprocess.run(args, check=True, capture_output=True,
                                 text=True).stdout.split()
        # mpmath rounds the operands and every step, with a relative error
        # far below 10^-(2N + 40); where it computes an exact 0, it may
        # leave a residue of about that size.
        for name, value, got in zip("ABCD", numbers, printed):
            if name in case[-1]:
                want = "0"
                if abs(value) > mpmath.mpf(10) ** (-(2 * digits + 40)):
                    print("not 0 in the oracle:", name, case)
                    failures += 1
            else:
                error = abs(value) * mpmath.mpf(10) ** (-(2 * digits + 40))
                want = text(value, digits, error)
                if want is None and name.lower() in case[-1]:
                    want = snapped_text(value, digits, error)
            if want is None:
                print("undecided in the oracle:", name, case)
                failures += 1
            elif want != got:
                print("%s of %s:\n  printed  %s\n  expected %s"
                      % (name, case, got, want))
                failures += 1
    print("%d cases, %d failures" % (len(CASES), failures))
    if len(sys.argv) > 2:
        failures += check_listings(sys.argv[2])
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
