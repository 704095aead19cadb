// Intervals of MPFR numbers rounded outward: whatever the exact value of a
// formula is, its interval holds it, so the number form can tell from the
// two ends whether every printed digit is decided.
#pragma once

#include <gmp.h>
#include <mpfr.h>

#include <string>

#include "digits/handles.h"

namespace zervalon::digits {

// [lo, hi] at one precision.  Every operation rounds lo down and hi up, so
// an exact value that lies in the operands' intervals lies in the result's.
// The operations accept their own result among the operands.
class Interval {
 public:
  explicit Interval(mpfr_prec_t precision);

  mpfr_srcptr lo() const { return lo_.get(); }
  mpfr_srcptr hi() const { return hi_.get(); }
  mpfr_prec_t precision() const { return mpfr_get_prec(lo_.get()); }

  // The exact rational q, or the exact number x.
  void set(mpq_srcptr q);
  void set(mpfr_srcptr x);
  // [lo, hi], each end rounded outward; lo <= hi.
  void set(mpfr_srcptr lo, mpfr_srcptr hi);
  void setZero();
  void setPi();
  // The same interval at this one's precision.
  void set(const Interval& x);

  // True when 0 lies in it.
  bool containsZero() const;

  void add(const Interval& x, const Interval& y);
  void subtract(const Interval& x, const Interval& y);
  void multiply(const Interval& x, const Interval& y);
  // x * 2^e, exact.
  void scale(const Interval& x, long e);
  void negate(const Interval& x);
  // ln x, for x > 0: one logarithm, and a point for a point.
  void log(const Interval& x);
  // e^x: exp is increasing, so its ends are those of x's.
  void exp(const Interval& x);
  // cos x and sin x, from x's midpoint widened by x's radius (neither
  // moves faster than x).
  void cosine(const Interval& x);
  void sine(const Interval& x);
  // The argument of x + iy in (-pi, pi], for a box that does not contain
  // 0 and does not cross the negative real axis (y is 0 exactly there, or
  // keeps one sign): one arctangent, and an ulp wide for a point.
  void argument(const Interval& y, const Interval& x);

  // Writes [lo, hi] in the number form with `digits` digits when that
  // decides it (appendRounded).
  bool appendText(std::string& text, int digits) const;

 private:
  // The bits of the bounds on how far a function moves over an interval.
  static constexpr mpfr_prec_t kSlopeBits = 32;

  // f(m) rounded to nearest and widened by the radius of x around its
  // midpoint m, for a function f whose slope is at most 1.
  void lipschitz(const Interval& x,
                 int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t));
  // [v, v] for the value v rounded to nearest in lo_, widened by one unit
  // on the side MPFR's ternary value names.
  void setRounded(int ternary);
  // The interval widened by radius at each end.
  void widen(mpfr_srcptr radius);
  // The least |v| for v in x, rounded down.
  static void leastMagnitude(mpfr_ptr least, const Interval& x);

  Real lo_;
  Real hi_;
};

}  // namespace zervalon::digits
