// The d values of z^(n/d) to N significant digits, every printed digit
// right: the listing of choices 3 and 4 in the digits mode, made fast by
// turning one value into the next and streamed in blocks like the default's.
#pragma once

#include <gmp.h>
#include <mpfr.h>

#include <memory>
#include <string>

#include "digits/power.h"
#include "text/output.h"

namespace zervalon::digits {

// A complex operand as typed, in exact rationals: x + iy (rectangular) or
// x exp(iy) (polar, y in radians).  A polar operand is normalised the way
// the default's fromPolar does it: a negative x turns the argument by pi,
// and the argument is brought into (-pi, pi].  The rationals are read, not
// kept.
struct ExactOperand {
  bool polar = false;
  mpq_srcptr x = nullptr;
  mpq_srcptr y = nullptr;
};

// The largest power of two a value's modulus may have, and the smallest: a
// decimal exponent of about +-161 million.  Beyond it the listing is not
// made (RationalDigits::status).
inline constexpr long kMaxBinaryExponent = 1L << 29;

// The d values of z^(n/d) for k = 0 .. d-1,
//   |z|^(n/d) exp(i (n/d) (arg z + 2 pi k)),   arg z in (-pi, pi],
// each part written with N significant digits, correctly rounded, ties to
// even, in the rectangular form: real part, "+", imaginary part, "i"
// ("0+-2i" for -2i; zero is "0").  Choice 4 (the solutions of z^(n/d) = w)
// is RationalDigits(w, d, n, N): the n values of w^(d/n).
//
// Exact parts are found before any rounding, from the operand's exact
// rationals:
// - when z lies on an axis or a diagonal (polar: angle 0), every value's
//   angle is pi times a rational, so a part is zero exactly where that
//   rational says; a non-zero part is rational only at angles whose cosine
//   squared is rational (multiples of pi/6 and pi/4) and when |z|^(2n/d) is
//   rational, and it is then the square root of their product, tested
//   exactly ("2", "-0.5" of 8^(1/3) and 1^(1/3));
// - otherwise no part is zero, and a part is rational only when the value
//   is a Gaussian rational: z is then u^d for a Gaussian rational u (n/d in
//   lowest terms), found exactly, and the rational values are u^n times
//   1, i, -1, -i (both parts of 3+4i's square roots +-(2+i));
// - a polar operand with a non-zero angle has no rational part.
// Every other part is irrational, and Ziv's loop (an interval of the value
// narrowed until writeRounded decides) always ends on it.  Exact values are
// looked for with their powers of ten set apart (6.25e-160000 is 6.25 and
// an exponent); those of more than 2^22 bits besides are not, since none of
// them is a tie at N digits, and Ziv's loop decides them.  The loop ends at
// 2^22 bits and rounds what it has as exact: only a part that close to a
// rounding boundary, and no tie, would get so far.
//
// The values are made in runs, in fixed point at a precision that keeps
// the error, which grows with the steps, well below the N-th digit: the
// run's first value of index i is the first value turned by the powers
// S^(2^k) of the step S = exp(2 pi i n/d) for the bits k of i mod d (the
// powers made once, by squaring, the first time a run begins elsewhere
// than at the first value), each next one is the last times S; a part
// whose interval does not decide is made again directly by Ziv's loop.
// The lines of a range of indices depend on the indices alone: a range
// begins a run of its own, so writeLines on any range gives the bytes the
// whole listing has there, on any thread.
class RationalDigits {
 public:
  // What the listing holds.
  enum class Status {
    values,     // the count() values
    pole,       // z = 0 with n < 0: no value exists
    overflow,   // the modulus is beyond 2^kMaxBinaryExponent
    underflow,  // the modulus is below 2^-kMaxBinaryExponent (and not 0)
  };

  // The values of z^(n/d) with `digits` significant digits, 1 <= digits <=
  // kMaxDigits (digits/number.h).  d <= 0 gives no values.  0^0 is 1.
  RationalDigits(const ExactOperand& z, int n, int d, int digits);
  // The same for an operand as typed.
  RationalDigits(const Operand& z, int n, int d, int digits);
  RationalDigits(const RationalDigits&) = delete;
  RationalDigits& operator=(const RationalDigits&) = delete;
  ~RationalDigits();

  Status status() const;
  // How many lines there are: d, or 0 when d <= 0 or status() is not
  // values.
  int count() const;
  int digits() const;

  // Writes value i, 0 <= i < count(), in rectangular form and ends the line.
  void writeLine(TextOut& out, int i) const;
  // Writes the lines of values first .. last-1.
  void writeLines(TextOut& out, int first, int last) const;
  // What a line costs, for cutting the listing into blocks: about how long
  // it is, its end included (two parts of N digits), and what beginning a
  // run of lines costs, in lines' worth of work.
  int lineBytes() const;
  int runStart() const;
  // The text of value i without its line end: "0+-2i".
  std::string text(int i) const;

  // The parts of value i divided by 10^powerOfTen, as the nearest doubles
  // (infinities beyond the double range, zeros below it), for a picture.
  struct Parts {
    double a;
    double b;
  };
  Parts value(int i, long powerOfTen = 0) const;
  // About log10 of the common modulus: 10^magnitude() <= |z|^(n/d) <
  // 10^(magnitude() + 2); 0 when every value is 0 or 1, or there are none.
  long magnitude() const;

 private:
  struct State;
  static std::unique_ptr<const State> makeState(const ExactOperand& z, int n,
                                                int d, int digits);
  std::unique_ptr<const State> state_;
};

}  // namespace zervalon::digits
