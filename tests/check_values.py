#!/usr/bin/env python3
"""Checks a picture against the values its dialog wrote.

Usage: check_values.py PICTURE.svg OUTPUT

OUTPUT is what the dialog wrote; the picture holds its last result, the
last screen (between form feeds) that ends in "Exit?[y/n]" and is no menu.
A list of values: every dot's title, each of its lines "k = K: a+bi", is
the K-th listed line, to the last digit.  A formula "exp[A+Bk]exp[iC+Dk]":
every dot's title lies on it for its k, as near as the digits of the title
and of the formula allow, and the dot is the formula's value in doubles.
Either way every dot stands where its value maps to, by the
plane's mapping in the picture's own attributes (a listing beyond the
doubles at its own scale, zv:scale), to the hundredth of a pixel its
coordinates are written with; and a short list has all its finite
values drawn.  Uses the standard library only.
"""
import decimal
import math
import re
import sys
import xml.etree.ElementTree as ElementTree

SVG = "{http://www.w3.org/2000/svg}"
PLANE = "{urn:x-zervalon:plane}"
NUMBER = r"-?(?:inf|nan|\d+(?:\.\d*)?(?:e[+-]\d+)?)"
VALUE = re.compile(rf"^({NUMBER})\+({NUMBER})i$")
FORMULA = re.compile(
    rf"^exp\[({NUMBER})\+({NUMBER})k\]exp\[i({NUMBER})\+({NUMBER})k\]$")
TITLE = re.compile(r"^k = (-?\d+): (.*)$")


def last_result(output):
    """The lines of the last result the dialog wrote, or None."""
    for screen in reversed(output.split("\f")):
        if "Exit?[y/n]" in screen and "Welcome to Zervalon" not in screen:
            return screen[:screen.index("Exit?[y/n]")].split("\n")[:-1]
    return None


def mapping(values):
    """The function from a+bi to its pixel, from the picture itself."""
    x0, y0 = (float(v) for v in values.get(PLANE + "origin").split())
    reach = float(values.get(PLANE + "reach"))
    if values.get(PLANE + "radius") == "linear":
        extent = float(values.get(PLANE + "extent"))
        return lambda a, b: (x0 + reach * (a / extent), y0 - reach * (b / extent))
    start = float(values.get(PLANE + "from"))
    decades = float(values.get(PLANE + "decades"))

    def place(a, b):
        modulus = math.hypot(a, b)
        distance = reach * (math.log10(modulus) - start) / decades
        return x0 + distance * a / modulus, y0 - distance * b / modulus
    return place


def main():
    svg_path, output_path = sys.argv[1:]
    with open(output_path, encoding="utf-8", errors="replace") as file:
        result = last_result(file.read())
    if result is None:
        print(f"FAIL {output_path} holds no result")
        return 1
    root = ElementTree.parse(svg_path).getroot()
    values = next(g for g in root.iter(SVG + "g") if g.get("id") == "values")
    place = mapping(values)
    scale = int(values.get(PLANE + "scale", "0"))
    exact = decimal.Context(prec=200, Emin=-decimal.MAX_EMAX,
                            Emax=decimal.MAX_EMAX)
    pixels = (0 if scale == 0 else
              float(values.get(PLANE + "reach")) /
              float(values.get(PLANE + "extent")))

    def half_unit(part, power):
        """Half a unit of part's last digit, divided by 10^power."""
        last = decimal.Decimal(part).as_tuple().exponent
        return 0.5 * 10.0 ** max(-300, min(300, last - power))
    def unit(part):
        """Half a unit of part's last digit; 0 for an exact 0."""
        number = decimal.Decimal(part)
        if number == 0 or not number.is_finite():
            return 0.0
        return 0.5 * 10.0 ** max(-300, min(300, number.as_tuple().exponent))
    formula = FORMULA.match(result[1]) if len(result) == 3 else None
    failures = []
    dots = 0
    drawn = 0
    for circle in values.iter(SVG + "circle"):
        title = circle.find(SVG + "title")
        if title is None:
            continue
        dots += 1
        lines = [TITLE.match(line) for line in title.text.split("\n")]
        drawn += len(lines)
        if None in lines:
            failures.append(f"a title not of values: {title.text!r}")
            continue
        k, text = int(lines[0].group(1)), lines[0].group(2)
        # The parts at the picture's scale: exactly, then to the double.
        a, b = (float(part) if scale == 0 else
                float(exact.scaleb(decimal.Decimal(part), -scale))
                for part in VALUE.match(text).groups())
        if formula:
            coefficients = [float(part) for part in formula.groups()]
            big_a, big_b, big_c, big_d = coefficients
            # The dot is the formula's value for k in doubles; the title is
            # the value itself, rounded to the digits it is written with.
            # They are as near as the rounding of the formula's numbers
            # and of the title's parts allow, and a little more for the
            # doubles' own.
            modulus = math.exp(big_a + big_b * k)
            angle = big_c + big_d * k
            on_formula = complex(modulus * math.cos(angle),
                                 modulus * math.sin(angle))
            log_slack = unit(formula.group(1)) + abs(k) * unit(formula.group(2))
            angle_slack = (unit(formula.group(3)) +
                           abs(k) * unit(formula.group(4)))
            near = modulus * (math.expm1(log_slack) + angle_slack + 1e-9 * (
                1 + abs(big_a) + abs(big_b * k) + abs(big_c) +
                abs(big_d * k))) + math.hypot(*(
                    unit(part) for part in VALUE.match(text).groups()))
            if not abs(complex(a, b) - on_formula) <= near:
                failures.append(f"k = {k}: {text} is not on {result[1]}")
            dot_a, dot_b = on_formula.real, on_formula.imag
        else:
            dot_a, dot_b = a, b
            for line in lines:
                index = int(line.group(1))
                if not 0 <= index < len(result) or result[index] != line.group(2):
                    failures.append(f"a dot's title {line.group(0)!r} is no "
                                    f"listed line")
        # A value that is not 0 is never drawn as 0, however far beyond the
        # doubles it is.
        if a == 0 and b == 0 and any(decimal.Decimal(part) != 0 for part
                                     in VALUE.match(text).groups()):
            failures.append(f"k = {k}: {text} is drawn as 0")
        x, y = place(dot_a, dot_b)
        cx, cy = float(circle.get("cx")), float(circle.get("cy"))
        # At its own scale a listing is drawn from its exact values: a part
        # is then known from its text to half a unit of its last digit.
        slack_x, slack_y = (
            0.02 + (0 if scale == 0 else pixels * half_unit(part, scale))
            for part in VALUE.match(text).groups())
        if abs(cx - x) > slack_x or abs(cy - y) > slack_y:
            failures.append(f"k = {k}: {text} at ({cx}, {cy}), "
                            f"wanted ({x:.2f}, {y:.2f})")
    # A short list is drawn whole: a dot for each finite value (beyond the
    # doubles too), values that coincide sharing one.
    finite = [line for line in result
              if VALUE.match(line) and all(
                  decimal.Decimal(part).is_finite()
                  for part in VALUE.match(line).groups())]
    if not formula and len(result) <= 1000 and drawn != len(finite):
        failures.append(f"{drawn} values drawn of {len(finite)} listed")
    for failure in failures:
        print("FAIL " + failure)
    print(f"{dots} dots of {len(result)} lines checked, "
          f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
