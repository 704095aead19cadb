// The computations: what a request asks for, computed once in the double
// arithmetic, and written as text: every value of a complex power as one
// formula in k, or the list of the values of a rational power.
#pragma once

#include <functional>
#include <variant>

#include "complex/complex.h"
#include "listing/listing.h"
#include "text/output.h"

namespace zervalon {

// Every value of z^c, one for each integer k, as four real numbers:
//   z^c = exp[A + B k] exp[i (C + D k)]
// with q = c * Log z: A = Re q, B = Im c * -2PI, C = Im q, and D = Re c * 2PI
// brought into one turn by reduceAngle.  Computed in one place, so the
// formula printed and any picture of it hold the very same numbers.
struct GeneralPower {
  double a;  // A, the logarithm of the modulus for k = 0
  double b;  // B, what each step of k adds to it
  double c;  // C, the angle for k = 0
  double d;  // D, what each step of k adds to it
};

// Returns the four numbers of the formula for z^c.
GeneralPower generalPower(Complex z, Complex c);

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
class RationalPowers {
 public:
  RationalPowers(Complex z, int n, int d);

  // How many values there are: d, or 0 when d <= 0.
  int count() const { return count_; }
  // The modulus every value has: |z|^(n/d).
  double modulus() const { return modulus_; }
  // The rectangular parts of value i, the ones writeLine writes.
  struct Parts {
    double a;
    double b;
  };
  Parts value(int i) const;
  // Writes value i, 0 <= i < count(), in rectangular form and ends the line.
  void writeLine(TextOut& out, int i) const;
  // Writes the lines of values first .. last-1.
  void writeLines(TextOut& out, int first, int last) const;
  // writeLines, for a listing (listing/listing.h); valid while this is.
  LineRange lines() const {
    return [this](TextOut& out, int first, int last) {
      writeLines(out, first, last);
    };
  }

 private:
  double modulus_;
  double start_;
  double step_;
  int count_;
};

// Writes the d values of z^(n/d), one per line in rectangular form, as each
// is computed.  Writes nothing when d <= 0.
void printRationalPowers(TextOut& out, Complex z, int n, int d);

// The four operations of the calculator.
enum class Operation {
  power,               // every value of z^c
  solvePower,          // the solutions of z^c = w
  rationalPower,       // the d values of z^(n/d)
  solveRationalPower,  // the solutions of z^(n/d) = w
};

// What was asked: the operation and its operands, as they were entered.
struct Request {
  Operation operation = Operation::power;
  // z for power and rationalPower; c for solvePower; w for
  // solveRationalPower.
  Complex first;
  // c for power; w for solvePower; not used by the rational operations.
  Complex second;
  // The exponent n/d of the rational operations.
  int n = 0;
  int d = 0;
};

// The solutions of z^c = w: the values of w^(1/c), 1/c by Complex::divide.
GeneralPower solveGeneralPower(Complex c, Complex w);
// The solutions of z^(n/d) = w: the n values of w^(d/n).
RationalPowers solveRationalPowers(Complex w, int n, int d);

// Every value a request asks for, computed once: the formula's four numbers
// for the general operations, the list of values for the rational ones.
// The text, the listing and the picture are all made from it.
class Result {
 public:
  explicit Result(const Request& request);

  const Request& request() const { return request_; }
  // True for the rational operations, whose values are a list.
  bool isListing() const {
    return std::holds_alternative<RationalPowers>(values_);
  }
  // The formula; only when !isListing().
  const GeneralPower& formula() const {
    return std::get<GeneralPower>(values_);
  }
  // The list of values; only when isListing().
  const RationalPowers& listing() const {
    return std::get<RationalPowers>(values_);
  }

 private:
  Request request_;
  std::variant<GeneralPower, RationalPowers> values_;
};

// Writes result as text to out: the formula on its three lines, or the
// list of values the way target is best served (listing/listing.h).
// Returns how many values of the list were written, fewer than them all
// only when stop said so; 0 for a formula.
int writeResult(TextOut& out, const Result& result, ListingTarget target,
                const std::function<bool()>& stop = nullptr);

}  // namespace zervalon
