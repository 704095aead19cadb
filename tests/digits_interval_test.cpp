// The digits mode's outward-rounded intervals: one evaluation of the
// logarithm and of the argument, and the interval still holds every exact
// value of the function over its operands.
#include <gmp.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <initializer_list>
#include <string>

#include "digits/interval.h"

namespace zervalon::digits {
namespace {

constexpr mpfr_prec_t kPrecision = 100;
// Four times the bits: the reference values are bracketed far tighter.
constexpr mpfr_prec_t kReference = 4 * kPrecision;

// The interval [lo, hi] of the decimals as typed: each end rounded outward
// at kPrecision, a point when both are the same binary fraction.
void setTyped(Interval& x, const char* lo, const char* hi) {
  mpq_t q;
  mpfr_t low;
  mpfr_t high;
  mpq_init(q);
  mpfr_inits2(kPrecision, low, high, static_cast<mpfr_ptr>(nullptr));
  mpq_set_str(q, lo, 10);
  mpq_canonicalize(q);
  mpfr_set_q(low, q, MPFR_RNDD);
  mpq_set_str(q, hi, 10);
  mpq_canonicalize(q);
  mpfr_set_q(high, q, MPFR_RNDU);
  x.set(low, high);
  mpfr_clears(low, high, static_cast<mpfr_ptr>(nullptr));
  mpq_clear(q);
}

// The exact values of a function at the ends or corners of its operands,
// each bracketed at kReference bits: whether x holds them all, and by how
// much x is wider than four times their spread (room for the bound on the
// slope), in units of the last place of x's low end.
class Exacts {
 public:
  Exacts() {
    mpfr_inits2(kReference, low_, high_, static_cast<mpfr_ptr>(nullptr));
  }
  Exacts(const Exacts&) = delete;
  Exacts& operator=(const Exacts&) = delete;
  ~Exacts() { mpfr_clears(low_, high_, static_cast<mpfr_ptr>(nullptr)); }

  // A value rounded to nearest, with MPFR's ternary value.
  void add(mpfr_srcptr value, int ternary) {
    mpfr_t other;
    mpfr_init2(other, kReference);
    mpfr_set(other, value, MPFR_RNDN);
    if (ternary > 0) mpfr_nextbelow(other);
    if (ternary < 0) mpfr_nextabove(other);
    for (mpfr_srcptr v : {value, static_cast<mpfr_srcptr>(other)}) {
      if (first_ || mpfr_less_p(v, low_) != 0) mpfr_set(low_, v, MPFR_RNDN);
      if (first_ || mpfr_greater_p(v, high_) != 0) {
        mpfr_set(high_, v, MPFR_RNDN);
      }
      first_ = false;
    }
    mpfr_clear(other);
  }

  bool heldBy(const Interval& x) const {
    return mpfr_lessequal_p(x.lo(), low_) != 0 &&
           mpfr_lessequal_p(high_, x.hi()) != 0;
  }

  double excessUlps(const Interval& x) const {
    mpfr_t width;
    mpfr_t spread;
    mpfr_inits2(kReference, width, spread, static_cast<mpfr_ptr>(nullptr));
    mpfr_sub(width, x.hi(), x.lo(), MPFR_RNDN);
    mpfr_sub(spread, high_, low_, MPFR_RNDN);
    mpfr_mul_ui(spread, spread, 4, MPFR_RNDN);
    mpfr_sub(width, width, spread, MPFR_RNDN);
    const mpfr_exp_t e =
        (mpfr_zero_p(x.lo()) != 0 ? 1 : mpfr_get_exp(x.lo())) - kPrecision;
    mpfr_mul_2si(width, width, -e, MPFR_RNDN);
    const double units = mpfr_get_d(width, MPFR_RNDN);
    mpfr_clears(width, spread, static_cast<mpfr_ptr>(nullptr));
    return units;
  }

 private:
  bool first_ = true;
  mpfr_t low_;
  mpfr_t high_;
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
    mpfr_t value;
    mpfr_init2(value, kReference);
    for (mpfr_srcptr end : {x.lo(), x.hi()}) {
      exacts.add(value, mpfr_log(value, end, MPFR_RNDN));
    }
    mpfr_clear(value);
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
    mpfr_t value;
    mpfr_init2(value, kReference);
    for (mpfr_srcptr v : {y.lo(), y.hi()}) {
      for (mpfr_srcptr u : {x.lo(), x.hi()}) {
        exacts.add(value, mpfr_atan2(value, v, u, MPFR_RNDN));
      }
    }
    mpfr_clear(value);
    EXPECT_TRUE(exacts.heldBy(theta));
    EXPECT_LE(exacts.excessUlps(theta), c.maxUlps);
  }
}

}  // namespace
}  // namespace zervalon::digits
