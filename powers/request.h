// What the dialog hands on: the operation and its operands as they were
// typed, and the arithmetic to compute them in.  The values are made from
// the typed operands by the arithmetic (powers/result.h), never by the
// dialog.
#pragma once

#include "digits/decimal.h"
#include "digits/number.h"
#include "digits/power.h"
#include "powers/result.h"

namespace zervalon {

// The typed decimal that every operand part is read into, kept exactly,
// and the builder the reader makes one with; its limits: kMaxTypedDigits
// significant digits, the first digit's exponent within kMaxTypedExponent
// either way (digits/decimal.h).
using digits::Decimal;
using digits::DecimalBuilder;
using digits::kMaxTypedDigits;
using digits::kMaxTypedExponent;
// The most digits N of --digits N.
using digits::kMaxDigits;

// A complex operand as it was typed: a + bi, or r exp(i theta), each part
// the decimal the reader took.  In the calculator's double arithmetic a part
// is the shortest decimal that reads as the double of the typed text (the
// reader's own rounding of a text of any length); with digits, the typed
// text exactly.
using Operand = digits::Operand;

// A short decimal that reads back as x, the shortest there is where x has
// more than 15 digits or is far from 1: 0.1 -> "0.1", 6.163 -> "6.163",
// 0.30000000000000004 as it is, -0.0 -> a zero that keeps its sign,
// 5e-324 -> "5e-324".  x is finite.
digits::Decimal shortestDecimal(double x);
// The double x reads as, rounded to nearest (ties to even): "0.1" -> 0.1,
// "-0" -> -0.0.  x is within the doubles.
double nearestDouble(const digits::Decimal& x);
// The operands typed as these doubles, in the two forms.
Operand rectangular(double a, double b);
Operand polar(double r, double theta);

// What was asked: the operation and its operands, as they were typed.
struct Request {
  Operation operation = Operation::power;
  // z for power and rationalPower; c for solvePower; w for
  // solveRationalPower.
  Operand first;
  // c for power; w for solvePower; not used by the rational operations.
  Operand second;
  // The exponent n/d of the rational operations.
  int n = 0;
  int d = 0;
  // N for every number written with N digits, each of them right
  // (--digits N, digits/); 0 for the calculator's double arithmetic.
  int digits = 0;
};

}  // namespace zervalon
