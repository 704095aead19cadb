// Every value of z^c to N significant digits, each printed digit right:
// the four numbers of the formula exp[A+Bk]exp[iC+Dk], from the operands
// exactly as they were typed.
#pragma once

#include <string>

#include "digits/decimal.h"

namespace zervalon::digits {

// A complex number as it was typed: a + bi, or r exp(i theta) (normalised
// as the default's fromPolar does: a negative r turns the argument by pi,
// which is then brought into (-pi, pi]).  Both parts are exact decimals.
struct Operand {
  enum class Form { rectangular, polar };
  Form form = Form::rectangular;
  Decimal first;   // a, or r
  Decimal second;  // b, or theta
};

// The formula's four numbers in the number form with N digits:
//   z^c = exp[A + B k] exp[i (C + D k)]  for every integer k,
// A = Re(c Log z), B = -2 pi Im c, C = Im(c Log z), and D = 2 pi Re c
// brought into one turn: [0, 2 pi) for Re c > 0, (-2 pi, 0] for Re c < 0.
// Each is the exact value correctly rounded (ties to even, though no tie
// can arise), with true pi and the typed decimals as the numbers they
// write.
//
// Exact values are found first, because no interval around them ever
// decides.  Every one of the four is 0 or transcendental, since for Gaussian
// rationals z and c (and for polar operands, whose angle is rational) each
// is a linear form in logarithms of algebraic numbers (Baker's theorem):
//   A = 0  when (Re c = 0 or |z| = 1) and (Im c = 0 or arg z = 0);
//   C = 0  when (Im c = 0 or |z| = 1) and (Re c = 0 or arg z = 0);
//   B = 0  when Im c = 0;     D = 0  when Re c is a whole number;
// tested on the exact rationals (|z|^2 = 1 with GMP).  A c typed in polar
// form with an angle other than 0 has transcendental parts: neither is 0
// nor whole, and A and C are 0 only for z = 1.  Every other value is
// computed with outward-rounded intervals at a precision that grows by half
// until the interval decides all N digits (Ziv's strategy), which it does
// in the end since the value is no rational.
//
// z = 0 gives what the default's arithmetic gives for the logarithm
// -infinity - i pi/2: A is -inf, inf or nan as Re c is > 0, < 0 or 0, C the
// same by Im c; B and D as always.
struct GeneralPowerText {
  std::string a;
  std::string b;
  std::string c;
  std::string d;
};

// The formula for z^c (menu choice 1).
GeneralPowerText generalPower(const Operand& z, const Operand& c, int digits);
// The formula for the solutions of z^c = w, w^(1/c) with 1/c exact (menu
// choice 2).  c = 0 makes every number nan, as in the default's arithmetic.
GeneralPowerText solvedPower(const Operand& w, const Operand& c, int digits);

}  // namespace zervalon::digits
