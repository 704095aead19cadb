// The digits mode's outward-rounded intervals: one evaluation of the
// logarithm and of the argument, and the interval still holds every exact
// value of the function over its operands.
#include <gmp.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <initializer_list>
#include <string>

#include "digits/handles.h"
#include "digits/interval.h"

namespace zervalon::digits {
namespace {

constexpr mpfr_prec_t kPrecision = 100;
// Four times the bits: the reference values are bracketed far tighter.
constexpr mpfr_prec_t kReference = 4 * kPrecision;

// The interval [lo, hi] of the decimals as typed: each end rounded outward
// at kPrecision, a point when both are the same binary fraction.
void setTyped(Interval& x, const char* lo, const char* hi) {
  Fraction q;
  Real low(kPrecision);
  Real high(kPrecision);
  mpq_set_str(q.get(), lo, 10);
  mpq_canonicalize(q.get());
  mpfr_set_q(low.get(), q.get(), MPFR_RNDD);
  mpq_set_str(q.get(), hi, 10);
  mpq_canonicalize(q.get());
  mpfr_set_q(high.get(), q.get(), MPFR_RNDU);
  x.set(low.get(), high.get());
}

// The exact values of a function at the ends or corners of its operands,
// each bracketed at kReference bits: whether x holds them all, and by how
// much x is wider than four times their spread (room for the bound on the
// slope), in units of the last place of x's low end.
class Exacts {
 public:
  // A value rounded to nearest, with MPFR's ternary value.
  void add(mpfr_srcptr value, int ternary) {
    Real other(kReference);
    mpfr_set(other.get(), value, MPFR_RNDN);
    if (ternary > 0) mpfr_nextbelow(other.get());
    if (ternary < 0) mpfr_nextabove(other.get());
    for (mpfr_srcptr v : {value, static_cast<mpfr_srcptr>(other.get())}) {
      if (first_ || mpfr_less_p(v, low_.get()) != 0) {
        mpfr_set(low_.get(), v, MPFR_RNDN);
      }
      if (first_ || mpfr_greater_p(v, high_.get()) != 0) {
        mpfr_set(high_.get(), v, MPFR_RNDN);
      }
      first_ = false;
    }
  }

  bool heldBy(const Interval& x) const {
    return mpfr_lessequal_p(x.lo(), low_.get()) != 0 &&
           mpfr_lessequal_p(high_.get(), x.hi()) != 0;
  }

  double excessUlps(const Interval& x) const {
    Real width(kReference);
    Real spread(kReference);
    mpfr_sub(width.get(), x.hi(), x.lo(), MPFR_RNDN);
    mpfr_sub(spread.get(), high_.get(), low_.get(), MPFR_RNDN);
    mpfr_mul_ui(spread.get(), spread.get(), 4, MPFR_RNDN);
    mpfr_sub(width.get(), width.get(), spread.get(), MPFR_RNDN);
    const mpfr_exp_t e =
        (mpfr_zero_p(x.lo()) != 0 ? 1 : mpfr_get_exp(x.lo())) - kPrecision;
    mpfr_mul_2si(width.get(), width.get(), -e, MPFR_RNDN);
    return mpfr_get_d(width.get(), MPFR_RNDN);
  }

 private:
  bool first_ = true;
  Real low_{kReference};
  Real high_{kReference};
};

TEST(DigitsInterval, LogarithmHoldsBothEnds) {
  const struct {
    const char* lo;
    const char* hi;
    double maxUlps;  // beyond four times the exact values' spread
  } cases[] = {
      {"2", "2", 1},       {"1", "1", 0},  // ln 1 = 0 exactly
      {"1/10", "1/10", 3}, {"3", "7/2", 1}, {"1/1000000", "3/1000000", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.lo) + " .. " + c.hi);
    Interval x(kPrecision);
    setTyped(x, c.lo, c.hi);
    Interval y(kPrecision);
    y.log(x);
    Exacts exacts;
    Real value(kReference);
    for (mpfr_srcptr end : {x.lo(), x.hi()}) {
      exacts.add(value.get(), mpfr_log(value.get(), end, MPFR_RNDN));
    }
    EXPECT_TRUE(exacts.heldBy(y));
    EXPECT_LE(exacts.excessUlps(y), c.maxUlps);
  }
}

TEST(DigitsInterval, ArgumentHoldsEveryCorner) {
  const struct {
    const char* yLo;
    const char* yHi;
    const char* xLo;
    const char* xHi;
    double maxUlps;
  } cases[] = {
      {"3", "3", "2", "2", 1},
      {"0", "0", "5", "5", 0},      // the positive axis: 0 exactly
      {"0", "0", "-2", "-3/2", 1},  // the negative axis: pi
      {"0", "0", "3/2", "2", 0},    // 0 however wide x is
      {"1/10", "1/10", "-3/10", "-3/10", 4},
      {"-1", "-999/1000", "-2", "-1999/1000", 1},
      {"1/1000000", "2/1000000", "1", "1", 1},
      {"7", "7", "-1/1000000", "1/1000000", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.yLo) + " .. " + c.yHi + ", " + c.xLo + " .. " +
                 c.xHi);
    Interval y(kPrecision);
    Interval x(kPrecision);
    setTyped(y, c.yLo, c.yHi);
    setTyped(x, c.xLo, c.xHi);
    Interval theta(kPrecision);
    theta.argument(y, x);
    Exacts exacts;
    Real value(kReference);
    for (mpfr_srcptr v : {y.lo(), y.hi()}) {
      for (mpfr_srcptr u : {x.lo(), x.hi()}) {
        exacts.add(value.get(), mpfr_atan2(value.get(), v, u, MPFR_RNDN));
      }
    }
    EXPECT_TRUE(exacts.heldBy(theta));
    EXPECT_LE(exacts.excessUlps(theta), c.maxUlps);
  }
}

}  // namespace
}  // namespace zervalon::digits
