// Outward-rounded interval arithmetic on MPFR: the ends of each result are
// rounded away from the exact one.
#include "digits/interval.h"

#include "digits/number.h"

namespace zervalon::digits {

Interval::Interval(mpfr_prec_t precision) {
  mpfr_init2(lo_, precision);
  mpfr_init2(hi_, precision);
}

Interval::~Interval() {
  mpfr_clear(lo_);
  mpfr_clear(hi_);
}

void Interval::set(mpq_srcptr q) {
  mpfr_set_q(lo_, q, MPFR_RNDD);
  mpfr_set_q(hi_, q, MPFR_RNDU);
}

void Interval::set(mpfr_srcptr x) {
  mpfr_set(lo_, x, MPFR_RNDD);
  mpfr_set(hi_, x, MPFR_RNDU);
}

void Interval::set(mpfr_srcptr lo, mpfr_srcptr hi) {
  mpfr_set(lo_, lo, MPFR_RNDD);
  mpfr_set(hi_, hi, MPFR_RNDU);
}

void Interval::setZero() {
  mpfr_set_zero(lo_, 1);
  mpfr_set_zero(hi_, 1);
}

void Interval::setPi() {
  mpfr_const_pi(lo_, MPFR_RNDD);
  mpfr_const_pi(hi_, MPFR_RNDU);
}

void Interval::set(const Interval& x) {
  mpfr_set(lo_, x.lo_, MPFR_RNDD);
  mpfr_set(hi_, x.hi_, MPFR_RNDU);
}

bool Interval::containsZero() const {
  return mpfr_sgn(lo_) <= 0 && mpfr_sgn(hi_) >= 0;
}

void Interval::add(const Interval& x, const Interval& y) {
  mpfr_add(lo_, x.lo_, y.lo_, MPFR_RNDD);
  mpfr_add(hi_, x.hi_, y.hi_, MPFR_RNDU);
}

void Interval::subtract(const Interval& x, const Interval& y) {
  // y's low end is read after lo_ is written: keep it first when y is this.
  Interval low(precision());
  mpfr_sub(low.lo_, x.lo_, y.hi_, MPFR_RNDD);
  mpfr_sub(hi_, x.hi_, y.lo_, MPFR_RNDU);
  mpfr_swap(lo_, low.lo_);
}

void Interval::multiply(const Interval& x, const Interval& y) {
  // The extremes of a product of intervals are among the four products of
  // their ends.
  const mpfr_srcptr xs[] = {x.lo_, x.hi_};
  const mpfr_srcptr ys[] = {y.lo_, y.hi_};
  Interval result(precision());
  mpfr_t product;
  mpfr_init2(product, precision());
  bool first = true;
  for (const mpfr_srcptr u : xs) {
    for (const mpfr_srcptr v : ys) {
      mpfr_mul(product, u, v, MPFR_RNDD);
      if (first || mpfr_less_p(product, result.lo_) != 0) {
        mpfr_set(result.lo_, product, MPFR_RNDD);
      }
      mpfr_mul(product, u, v, MPFR_RNDU);
      if (first || mpfr_greater_p(product, result.hi_) != 0) {
        mpfr_set(result.hi_, product, MPFR_RNDU);
      }
      first = false;
    }
  }
  mpfr_clear(product);
  mpfr_swap(lo_, result.lo_);
  mpfr_swap(hi_, result.hi_);
}

void Interval::scale(const Interval& x, long e) {
  mpfr_mul_2si(lo_, x.lo_, e, MPFR_RNDD);
  mpfr_mul_2si(hi_, x.hi_, e, MPFR_RNDU);
}

void Interval::negate(const Interval& x) {
  Interval result(precision());
  mpfr_neg(result.lo_, x.hi_, MPFR_RNDD);
  mpfr_neg(result.hi_, x.lo_, MPFR_RNDU);
  mpfr_swap(lo_, result.lo_);
  mpfr_swap(hi_, result.hi_);
}

void Interval::setRounded(int ternary) {
  // The value rounded to nearest is in lo_; MPFR's ternary value says on
  // which side of it the exact one lies, at most one unit away.
  mpfr_set(hi_, lo_, MPFR_RNDN);
  if (ternary > 0) mpfr_nextbelow(lo_);
  if (ternary < 0) mpfr_nextabove(hi_);
}

void Interval::widen(mpfr_srcptr radius) {
  mpfr_sub(lo_, lo_, radius, MPFR_RNDD);
  mpfr_add(hi_, hi_, radius, MPFR_RNDU);
}

void Interval::log(const Interval& x) {
  // One logarithm, of the low end: ln hi <= ln lo + (hi - lo) / lo.
  Interval result(precision());
  result.setRounded(mpfr_log(result.lo_, x.lo_, MPFR_RNDN));
  if (mpfr_equal_p(x.lo_, x.hi_) == 0) {
    mpfr_t slope;
    mpfr_init2(slope, kSlopeBits);
    mpfr_sub(slope, x.hi_, x.lo_, MPFR_RNDU);
    mpfr_div(slope, slope, x.lo_, MPFR_RNDU);
    mpfr_add(result.hi_, result.hi_, slope, MPFR_RNDU);
    mpfr_clear(slope);
  }
  mpfr_swap(lo_, result.lo_);
  mpfr_swap(hi_, result.hi_);
}

void Interval::lipschitz(const Interval& x,
                         int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t)) {
  const mpfr_prec_t p = precision();
  mpfr_t middle;
  mpfr_t radius;
  mpfr_t below;
  mpfr_init2(middle, p + 1);
  mpfr_init2(radius, p);
  mpfr_init2(below, p);
  // Any point near the middle will do: the radius is measured from it.
  mpfr_add(middle, x.lo_, x.hi_, MPFR_RNDN);
  mpfr_div_2ui(middle, middle, 1, MPFR_RNDN);
  mpfr_sub(radius, x.hi_, middle, MPFR_RNDU);
  mpfr_sub(below, middle, x.lo_, MPFR_RNDU);
  mpfr_max(radius, radius, below, MPFR_RNDU);
  setRounded(f(lo_, middle, MPFR_RNDN));
  widen(radius);
  mpfr_clears(middle, radius, below, static_cast<mpfr_ptr>(nullptr));
}

void Interval::cosine(const Interval& x) { lipschitz(x, mpfr_cos); }

void Interval::sine(const Interval& x) { lipschitz(x, mpfr_sin); }

void Interval::argument(const Interval& y, const Interval& x) {
  // One arctangent, at the low corner.  Away from 0 the argument's
  // gradient has length 1/|z|, so over the box it moves from there by at
  // most (width of x + width of y) / (the least |z| on the box); the box
  // does not cross the cut, where it jumps.
  Interval result(precision());
  result.setRounded(mpfr_atan2(result.lo_, y.lo_, x.lo_, MPFR_RNDN));
  // On the real axis, y exactly 0, the argument is 0 or pi for every x.
  const bool onAxis = mpfr_zero_p(y.lo_) != 0 && mpfr_zero_p(y.hi_) != 0;
  if (!onAxis &&
      (mpfr_equal_p(x.lo_, x.hi_) == 0 || mpfr_equal_p(y.lo_, y.hi_) == 0)) {
    mpfr_t radius;
    mpfr_t nearest;
    mpfr_t width;
    mpfr_inits2(kSlopeBits, radius, nearest, width,
                static_cast<mpfr_ptr>(nullptr));
    mpfr_sub(radius, x.hi_, x.lo_, MPFR_RNDU);
    mpfr_sub(width, y.hi_, y.lo_, MPFR_RNDU);
    mpfr_add(radius, radius, width, MPFR_RNDU);
    leastMagnitude(nearest, x);
    leastMagnitude(width, y);
    mpfr_hypot(nearest, nearest, width, MPFR_RNDD);
    mpfr_div(radius, radius, nearest, MPFR_RNDU);
    result.widen(radius);
    mpfr_clears(radius, nearest, width, static_cast<mpfr_ptr>(nullptr));
  }
  mpfr_swap(lo_, result.lo_);
  mpfr_swap(hi_, result.hi_);
}

void Interval::leastMagnitude(mpfr_ptr least, const Interval& x) {
  if (x.containsZero()) {
    mpfr_set_zero(least, 1);
  } else if (mpfr_sgn(x.lo_) > 0) {
    mpfr_set(least, x.lo_, MPFR_RNDD);
  } else {
    mpfr_neg(least, x.hi_, MPFR_RNDD);
  }
}

bool Interval::appendText(std::string& text, int digits) const {
  return appendRounded(text, lo_, hi_, digits);
}

}  // namespace zervalon::digits
