// Outward-rounded interval arithmetic on MPFR: the ends of each result are
// rounded away from the exact one.
#include "digits/interval.h"

#include "digits/number.h"

namespace zervalon::digits {

Interval::Interval(mpfr_prec_t precision) : lo_(precision), hi_(precision) {}

void Interval::set(mpq_srcptr q) {
  mpfr_set_q(lo_.get(), q, MPFR_RNDD);
  mpfr_set_q(hi_.get(), q, MPFR_RNDU);
}

void Interval::set(mpfr_srcptr x) {
  mpfr_set(lo_.get(), x, MPFR_RNDD);
  mpfr_set(hi_.get(), x, MPFR_RNDU);
}

void Interval::set(mpfr_srcptr lo, mpfr_srcptr hi) {
  mpfr_set(lo_.get(), lo, MPFR_RNDD);
  mpfr_set(hi_.get(), hi, MPFR_RNDU);
}

void Interval::setZero() {
  mpfr_set_zero(lo_.get(), 1);
  mpfr_set_zero(hi_.get(), 1);
}

void Interval::setPi() {
  mpfr_const_pi(lo_.get(), MPFR_RNDD);
  mpfr_const_pi(hi_.get(), MPFR_RNDU);
}

void Interval::set(const Interval& x) {
  mpfr_set(lo_.get(), x.lo_.get(), MPFR_RNDD);
  mpfr_set(hi_.get(), x.hi_.get(), MPFR_RNDU);
}

bool Interval::containsZero() const {
  return mpfr_sgn(lo_.get()) <= 0 && mpfr_sgn(hi_.get()) >= 0;
}

void Interval::add(const Interval& x, const Interval& y) {
  mpfr_add(lo_.get(), x.lo_.get(), y.lo_.get(), MPFR_RNDD);
  mpfr_add(hi_.get(), x.hi_.get(), y.hi_.get(), MPFR_RNDU);
}

void Interval::subtract(const Interval& x, const Interval& y) {
  // y's low end is read after lo_ is written: keep it first when y is this.
  Interval low(precision());
  mpfr_sub(low.lo_.get(), x.lo_.get(), y.hi_.get(), MPFR_RNDD);
  mpfr_sub(hi_.get(), x.hi_.get(), y.lo_.get(), MPFR_RNDU);
  swap(lo_, low.lo_);
}

void Interval::multiply(const Interval& x, const Interval& y) {
  // The extremes of a product of intervals are among the four products of
  // their ends.
  const mpfr_srcptr xs[] = {x.lo_.get(), x.hi_.get()};
  const mpfr_srcptr ys[] = {y.lo_.get(), y.hi_.get()};
  Interval result(precision());
  Real product(precision());
  bool first = true;
  for (const mpfr_srcptr u : xs) {
    for (const mpfr_srcptr v : ys) {
      mpfr_mul(product.get(), u, v, MPFR_RNDD);
      if (first || mpfr_less_p(product.get(), result.lo_.get()) != 0) {
        mpfr_set(result.lo_.get(), product.get(), MPFR_RNDD);
      }
      mpfr_mul(product.get(), u, v, MPFR_RNDU);
      if (first || mpfr_greater_p(product.get(), result.hi_.get()) != 0) {
        mpfr_set(result.hi_.get(), product.get(), MPFR_RNDU);
      }
      first = false;
    }
  }
  swap(lo_, result.lo_);
  swap(hi_, result.hi_);
}

void Interval::scale(const Interval& x, long e) {
  mpfr_mul_2si(lo_.get(), x.lo_.get(), e, MPFR_RNDD);
  mpfr_mul_2si(hi_.get(), x.hi_.get(), e, MPFR_RNDU);
}

void Interval::negate(const Interval& x) {
  Interval result(precision());
  mpfr_neg(result.lo_.get(), x.hi_.get(), MPFR_RNDD);
  mpfr_neg(result.hi_.get(), x.lo_.get(), MPFR_RNDU);
  swap(lo_, result.lo_);
  swap(hi_, result.hi_);
}

void Interval::setRounded(int ternary) {
  // The value rounded to nearest is in lo_; MPFR's ternary value says on
  // which side of it the exact one lies, at most one unit away.
  mpfr_set(hi_.get(), lo_.get(), MPFR_RNDN);
  if (ternary > 0) mpfr_nextbelow(lo_.get());
  if (ternary < 0) mpfr_nextabove(hi_.get());
}

void Interval::widen(mpfr_srcptr radius) {
  mpfr_sub(lo_.get(), lo_.get(), radius, MPFR_RNDD);
  mpfr_add(hi_.get(), hi_.get(), radius, MPFR_RNDU);
}

void Interval::log(const Interval& x) {
  // One logarithm, of the low end: ln hi <= ln lo + (hi - lo) / lo.
  Interval result(precision());
  result.setRounded(mpfr_log(result.lo_.get(), x.lo_.get(), MPFR_RNDN));
  if (mpfr_equal_p(x.lo_.get(), x.hi_.get()) == 0) {
    Real slope(kSlopeBits);
    mpfr_sub(slope.get(), x.hi_.get(), x.lo_.get(), MPFR_RNDU);
    mpfr_div(slope.get(), slope.get(), x.lo_.get(), MPFR_RNDU);
    mpfr_add(result.hi_.get(), result.hi_.get(), slope.get(), MPFR_RNDU);
  }
  swap(lo_, result.lo_);
  swap(hi_, result.hi_);
}

void Interval::exp(const Interval& x) {
  Interval result(precision());
  mpfr_exp(result.lo_.get(), x.lo_.get(), MPFR_RNDD);
  mpfr_exp(result.hi_.get(), x.hi_.get(), MPFR_RNDU);
  swap(lo_, result.lo_);
  swap(hi_, result.hi_);
}

void Interval::lipschitz(const Interval& x,
                         int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t)) {
  const mpfr_prec_t p = precision();
  Real middle(p + 1);
  Real radius(p);
  Real below(p);
  // Any point near the middle will do: the radius is measured from it.
  mpfr_add(middle.get(), x.lo_.get(), x.hi_.get(), MPFR_RNDN);
  mpfr_div_2ui(middle.get(), middle.get(), 1, MPFR_RNDN);
  mpfr_sub(radius.get(), x.hi_.get(), middle.get(), MPFR_RNDU);
  mpfr_sub(below.get(), middle.get(), x.lo_.get(), MPFR_RNDU);
  mpfr_max(radius.get(), radius.get(), below.get(), MPFR_RNDU);
  setRounded(f(lo_.get(), middle.get(), MPFR_RNDN));
  widen(radius.get());
}

void Interval::cosine(const Interval& x) { lipschitz(x, mpfr_cos); }

void Interval::sine(const Interval& x) { lipschitz(x, mpfr_sin); }

void Interval::argument(const Interval& y, const Interval& x) {
  // One arctangent, at the low corner.  Away from 0 the argument's
  // gradient has length 1/|z|, so over the box it moves from there by at
  // most (width of x + width of y) / (the least |z| on the box); the box
  // does not cross the cut, where it jumps.
  Interval result(precision());
  result.setRounded(
      mpfr_atan2(result.lo_.get(), y.lo_.get(), x.lo_.get(), MPFR_RNDN));
  // On the real axis, y exactly 0, the argument is 0 or pi for every x.
  const bool onAxis =
      mpfr_zero_p(y.lo_.get()) != 0 && mpfr_zero_p(y.hi_.get()) != 0;
  if (!onAxis && (mpfr_equal_p(x.lo_.get(), x.hi_.get()) == 0 ||
                  mpfr_equal_p(y.lo_.get(), y.hi_.get()) == 0)) {
    Real radius(kSlopeBits);
    Real nearest(kSlopeBits);
    Real width(kSlopeBits);
    mpfr_sub(radius.get(), x.hi_.get(), x.lo_.get(), MPFR_RNDU);
    mpfr_sub(width.get(), y.hi_.get(), y.lo_.get(), MPFR_RNDU);
    mpfr_add(radius.get(), radius.get(), width.get(), MPFR_RNDU);
    leastMagnitude(nearest.get(), x);
    leastMagnitude(width.get(), y);
    mpfr_hypot(nearest.get(), nearest.get(), width.get(), MPFR_RNDD);
    mpfr_div(radius.get(), radius.get(), nearest.get(), MPFR_RNDU);
    result.widen(radius.get());
  }
  swap(lo_, result.lo_);
  swap(hi_, result.hi_);
}

void Interval::leastMagnitude(mpfr_ptr least, const Interval& x) {
  if (x.containsZero()) {
    mpfr_set_zero(least, 1);
  } else if (mpfr_sgn(x.lo_.get()) > 0) {
    mpfr_set(least, x.lo_.get(), MPFR_RNDD);
  } else {
    mpfr_neg(least, x.hi_.get(), MPFR_RNDD);
  }
}

bool Interval::appendText(std::string& text, int digits) const {
  return appendRounded(text, lo_.get(), hi_.get(), digits);
}

}  // namespace zervalon::digits
