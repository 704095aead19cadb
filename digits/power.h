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
// Each is the exact value correctly rounded, ties to even, with true pi
// and the typed decimals as the numbers they write.
//
// Exact values are found first, because no interval around them ever
// decides.  With x + iy = c and L + i theta = Log z, A = x L - y theta and
// C = y L + x theta.  For a rectangular c, x and y are rational; L is 0
// for |z| = 1 and transcendental otherwise; theta is 0 for a positive real
// z, the typed angle of a polar z whose modulus is positive and whose
// angle lies in (-pi, pi] (a rational), and transcendental otherwise.  A
// sum of such terms is rational only when each term is (Baker's theorem on
// linear forms in logarithms), so A and C are rational exactly when every
// term is 0 or a product of rationals, and are then rounded as the
// rationals they are: z = exp(i0.25) and c = 0.1 give C = 0.025, "0.02" at
// one digit.  B = 0 when y = 0, D = 0 when x is a whole number; other
// multiples of pi are transcendental.  A c typed in polar form with an
// angle other than 0 has transcendental x and y; its numbers are 0 where a
// factor is (A = C = 0 for z = 1), and are not known to be rational
// elsewhere.  Every number not found exact is computed with outward-rounded
// intervals at a precision that grows by half until the interval decides
// all N digits (Ziv's strategy), which it does in the end when the number
// is no rational.  Past maxBits it stops, and the number's text is
// kUndecided instead of digits: a guard for the numbers of a polar c,
// which no typed input is known to reach.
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

// The precision at which Ziv's loop for the formula gives up, about 630000
// digits, and the text of a number it gave up on.
inline constexpr long kMaxFormulaBits = 1L << 21;
inline constexpr const char* kUndecided = "undecided";

// The formula for z^c (menu choice 1).
GeneralPowerText generalPower(const Operand& z, const Operand& c, int digits,
                              long maxBits = kMaxFormulaBits);
// The formula for the solutions of z^c = w, w^(1/c) with 1/c exact (menu
// choice 2).  c = 0 makes every number nan, as in the default's arithmetic.
GeneralPowerText solvedPower(const Operand& w, const Operand& c, int digits,
                             long maxBits = kMaxFormulaBits);

// The value of the formula for one k, exp[A+Bk]exp[i(C+Dk)], in the form
// a listing writes a value: "<re>+<im>i", each part the exact one rounded
// to N digits ("0+2.828427125i" for (-8)^0.5 and k = 0 at 10 digits).  It is
// z^c on the branch k, exp(c (Log z + 2 pi i k)), with the same reciprocal
// for the solutions.  A part is the exact "0" where the typed operands make
// it 0: its angle is then a known multiple of pi/2, as for a real c and a z
// on an axis or a diagonal.  Other parts are computed by Ziv's strategy up
// to maxBits, past which the part is kUndecided (an exact value on a
// rounding boundary, such as 1.5 at one digit, is never decided).  For
// z = 0 the value is "0+0i" when Re c > 0, and "nan+nani" otherwise.
std::string generalPowerValue(const Operand& z, const Operand& c, long k,
                              int digits, long maxBits);
// The same for the solutions of w = z^c (solvedPower).
std::string solvedPowerValue(const Operand& w, const Operand& c, long k,
                             int digits, long maxBits);

}  // namespace zervalon::digits
