// The calculator's own arithmetic, in doubles: every value of a complex
// power as one formula in k, and the list of the values of a rational power,
// each written as text.
#pragma once

#include <string>

#include "complex/complex.h"
#include "powers/result.h"
#include "text/output.h"

namespace zervalon {

// Returns the four numbers of the formula for z^c (powers/result.h), D
// brought into one turn by reduceAngle.  Computed in one place, so the
// formula printed and any picture of it hold the very same numbers.
GeneralPower generalPower(Complex z, Complex c);

// The formula of power as this arithmetic prints it: each number in the
// number text form ("1.77636e-015"), beside its double.
Formula formulaOf(const GeneralPower& power);

// Writes every value of z^c as one formula in the integer k, on three lines:
// an empty line, then
//   exp[<A>+<B>k]exp[i<C>+<D>k]
// then "where k is any integer".
void printGeneralPower(TextOut& out, Complex z, Complex c);

// Brings the angle coefficient x into one turn, stepping one turn (TURN)
// at a time so that each step's rounding residue stays in the result:
//   x > 0 ends in [0, 2PI), x < 0 in (-2PI, 0], 0 and NaN stay as they are.
// 3 * 2PI -> 1.77636e-015 (a remainder operation would give 8.9e-16).
// The result is the stepwise one however many steps it takes, found in
// bounded time; where stepping could never finish (x - 2PI rounds back to x)
// it is fmod(x, 2PI), and an infinite x gives NaN.
void reduceAngle(double& x);

// The d values of z^(n/d): the value for i = 0 .. d-1 has modulus
// |z|^(n/d) and angle i * (2PI * n/d) + arg z * n/d.  Each value depends on
// its index alone, so the lines of any range of indices can be written on
// their own, by any thread, and are the bytes the whole listing has there.
class RationalPowers final : public Listing {
 public:
  RationalPowers(Complex z, int n, int d);

  // How many values there are: d, or 0 when d <= 0.
  int count() const override { return count_; }
  // The modulus every value has: |z|^(n/d).
  double modulus() const override { return modulus_; }
  // The rectangular parts of value i, the ones writeLine writes.
  ValueParts value(int i) const override;
  // The text writeLine writes for value i, without its line end.
  std::string text(int i) const override;
  // Writes value i, 0 <= i < count(), in rectangular form and ends the line.
  void writeLine(TextOut& out, int i) const;
  // Writes the lines of values first .. last-1.
  void writeLines(TextOut& out, int first, int last) const override;

 private:
  double modulus_;
  double start_;
  double step_;
  int count_;
};

// Writes the d values of z^(n/d), one per line in rectangular form, as each
// is computed.  Writes nothing when d <= 0.
void printRationalPowers(TextOut& out, Complex z, int n, int d);

}  // namespace zervalon
