// The general power to N digits: the operands made exact rationals, the
// formula's four numbers computed as intervals, the precision raised until
// each interval decides its digits.
#include "digits/power.h"

#include <array>
#include <string>

#include "digits/handles.h"
#include "digits/interval.h"
#include "digits/number.h"
#include "digits/rational_exact.h"

namespace zervalon::digits {
namespace {

// A complex number held exactly: first + i second with rational parts, or,
// when polar, first * exp(i second) with a rational modulus and angle,
// neither of them 0 (a polar number with either 0 is held as the rational
// real number it is).
struct Exact {
  bool polar = false;
  Fraction first;
  Fraction second;

  bool isZero() const {
    return !polar && mpq_sgn(first.get()) == 0 && mpq_sgn(second.get()) == 0;
  }
  // The same number, read in place.
  ExactOperand operand() const { return {polar, first.get(), second.get()}; }
};

Exact exactOf(const Operand& operand) {
  Exact z;
  operand.first.toRational(z.first.get());
  operand.second.toRational(z.second.get());
  if (operand.form == Operand::Form::polar) {
    // r exp(i0) is r, and 0 exp(i theta) is 0, with the argument fromPolar
    // gives them: pi for a negative r.
    if (mpq_sgn(z.first.get()) == 0 || mpq_sgn(z.second.get()) == 0) {
      mpq_set_ui(z.second.get(), 0, 1);
    } else {
      z.polar = true;
    }
  }
  return z;
}

// 1 / c for c other than 0, exactly.
Exact reciprocal(const Exact& c) {
  Exact inverse;
  inverse.polar = c.polar;
  if (c.polar) {
    mpq_inv(inverse.first.get(), c.first.get());
    mpq_neg(inverse.second.get(), c.second.get());
    return inverse;
  }
  Fraction norm;
  squaredModulus(norm.get(), c.operand());
  mpq_div(inverse.first.get(), c.first.get(), norm.get());
  mpq_div(inverse.second.get(), c.second.get(), norm.get());
  mpq_neg(inverse.second.get(), inverse.second.get());
  return inverse;
}

// The parts of c as intervals.  An exact 0 is the point 0, so that every
// product with it is exactly 0.
void parts(const Exact& c, Interval& re, Interval& im) {
  if (!c.polar) {
    re.set(c.first.get());
    im.set(c.second.get());
    return;
  }
  Interval modulus(re.precision());
  Interval angle(re.precision());
  modulus.set(c.first.get());
  angle.set(c.second.get());
  re.cosine(angle);
  re.multiply(re, modulus);
  im.sine(angle);
  im.multiply(im, modulus);
}

// x times 2 pi, in place: a whole number of turns as an angle.
void timesTwoPi(Interval& x, const Interval& pi) {
  x.multiply(x, pi);
  x.scale(x, 1);
}

// The argument of a polar z, its angle (turned by pi for a negative
// modulus) brought into (-pi, pi] by a whole number of turns.  False when
// this precision does not tell which number of turns.
bool polarArgument(const Exact& z, const Interval& pi, Interval& theta) {
  const mpfr_prec_t p = theta.precision();
  theta.set(z.second.get());
  if (mpq_sgn(z.first.get()) < 0) theta.add(theta, pi);
  // The turns k = ceil((theta + pi) / 2pi) - 1, from the low ends; the
  // result then shows whether k was right.
  Real k(p);
  mpfr_add(k.get(), theta.lo(), pi.lo(), MPFR_RNDN);
  mpfr_div(k.get(), k.get(), pi.lo(), MPFR_RNDN);
  mpfr_div_2ui(k.get(), k.get(), 1, MPFR_RNDN);
  mpfr_ceil(k.get(), k.get());
  mpfr_sub_ui(k.get(), k.get(), 1, MPFR_RNDN);
  Interval turns(p);
  turns.set(k.get());
  timesTwoPi(turns, pi);
  theta.subtract(theta, turns);
  Real lowest(p);
  mpfr_neg(lowest.get(), pi.lo(), MPFR_RNDN);
  // -pi <= -pi.lo < theta.lo, and theta.hi <= pi.lo <= pi.
  return mpfr_greater_p(theta.lo(), lowest.get()) != 0 &&
         mpfr_lessequal_p(theta.hi(), pi.lo()) != 0;
}

// Log z = L + i theta for z other than 0; false when this precision does
// not decide the argument's turns.  |z| = 1 gives the point L = 0 (ln 1 is
// exactly 0), and a positive real z the point theta = 0.
bool logarithm(const Exact& z, const Interval& pi, Interval& L,
               Interval& theta) {
  if (z.polar) {
    Fraction modulus;
    mpq_abs(modulus.get(), z.first.get());
    L.set(modulus.get());
    L.log(L);
    return polarArgument(z, pi, theta);
  }
  // ln |z| = ln(a^2 + b^2) / 2, the sum exact.
  Fraction norm;
  squaredModulus(norm.get(), z.operand());
  L.set(norm.get());
  L.log(L);
  L.scale(L, -1);
  Interval re(theta.precision());
  Interval im(theta.precision());
  re.set(z.first.get());
  im.set(z.second.get());
  theta.argument(im, re);
  return true;
}

// The fraction of Re c that D turns by, Re c minus its whole part taken
// toward 0: in [0, 1) for Re c > 0, in (-1, 0] for Re c < 0.  Exact for a
// rational c; for a polar one, false when this precision does not decide
// the whole part.
bool fraction(const Exact& c, const Interval& re, Interval& f) {
  if (!c.polar) {
    Fraction whole;
    mpz_tdiv_q(mpq_numref(whole.get()), mpq_numref(c.first.get()),
               mpq_denref(c.first.get()));
    Fraction rest;
    mpq_sub(rest.get(), c.first.get(), whole.get());
    f.set(rest.get());
    return true;
  }
  if (re.containsZero()) return false;
  Real low(re.precision());
  Real high(re.precision());
  mpfr_trunc(low.get(), re.lo());
  mpfr_trunc(high.get(), re.hi());
  if (mpfr_equal_p(low.get(), high.get()) == 0) return false;
  Interval whole(re.precision());
  whole.set(low.get());
  f.subtract(re, whole);
  return true;
}

// What is known of a real number of the formula before any rounding: that
// it is 0, that it is a given rational, or neither (transcendental, or,
// for the parts of a polar c, not known to be rational).
struct Known {
  enum class Kind { zero, rational, other };
  Kind kind = Kind::other;
  Fraction value;  // when rational
};

Known knownZero() {
  Known k;
  k.kind = Known::Kind::zero;
  return k;
}

Known knownRational(mpq_srcptr q) {
  if (mpq_sgn(q) == 0) return knownZero();
  Known k;
  k.kind = Known::Kind::rational;
  mpq_set(k.value.get(), q);
  return k;
}

Known product(const Known& u, const Known& v) {
  if (u.kind == Known::Kind::zero || v.kind == Known::Kind::zero) {
    return knownZero();
  }
  if (u.kind == Known::Kind::other || v.kind == Known::Kind::other) return {};
  Fraction q;
  mpq_mul(q.get(), u.value.get(), v.value.get());
  return knownRational(q.get());
}

// u + sign v.  A rational plus a number that is not is not rational: for
// the linear forms in logarithms here, Baker's theorem says so.
Known sum(const Known& u, int sign, const Known& v) {
  if (u.kind == Known::Kind::other || v.kind == Known::Kind::other) return {};
  Fraction q;
  if (sign < 0) {
    mpq_sub(q.get(), u.value.get(), v.value.get());
  } else {
    mpq_add(q.get(), u.value.get(), v.value.get());
  }
  return knownRational(q.get());
}

// The argument of z other than 0: 0 for a positive real z, the typed angle
// of a polar z with a positive modulus when it lies in (-pi, pi] already;
// any other is 0 plus a whole number of pi, or the argument of a Gaussian
// rational off the axes, and transcendental.
Known knownArgument(const Exact& z) {
  if (!z.polar) {
    return mpq_sgn(z.second.get()) == 0 && mpq_sgn(z.first.get()) > 0
               ? knownZero()
               : Known{};
  }
  if (mpq_sgn(z.first.get()) < 0) return {};
  Fraction angle;
  mpq_abs(angle.get(), z.second.get());
  // |angle| against pi, which it never equals: enough bits tell.
  for (mpfr_prec_t p = 64;; p *= 2) {
    Interval pi(p);
    pi.setPi();
    if (mpfr_cmp_q(pi.lo(), angle.get()) > 0) {
      return knownRational(z.second.get());
    }
    if (mpfr_cmp_q(pi.hi(), angle.get()) < 0) return {};
  }
}

// The four numbers A, B, C, D as far as the exact rationals tell.  Re c and
// Im c of a polar c are transcendental, and so is ln |z| but for |z| = 1;
// A and C are linear forms in them, B and D multiples of pi.  For z = 0,
// A and C are left to timesMinusInfinity.
std::array<Known, 4> knownNumbers(const Exact& z, const Exact& c) {
  std::array<Known, 4> known;
  Known re;
  Known im;
  if (!c.polar) {
    re = knownRational(c.first.get());
    im = knownRational(c.second.get());
  }
  if (!z.isZero()) {
    Fraction norm;
    squaredModulus(norm.get(), z.operand());
    const Known L = mpq_cmp_ui(norm.get(), 1, 1) == 0 ? knownZero() : Known{};
    const Known theta = knownArgument(z);
    known[0] = sum(product(re, L), -1, product(im, theta));
    known[2] = sum(product(im, L), 1, product(re, theta));
  }
  if (im.kind == Known::Kind::zero) known[1] = knownZero();
  if (!c.polar && mpz_divisible_p(mpq_numref(c.first.get()),
                                  mpq_denref(c.first.get())) != 0) {
    known[3] = knownZero();
  }
  return known;
}

// For z = 0, x * -infinity plus something finite: "-inf" for x > 0, "inf"
// for x < 0, "nan" for x = 0; empty while x's sign is not decided.
const char* timesMinusInfinity(const Interval& x) {
  if (mpfr_zero_p(x.lo()) != 0 && mpfr_zero_p(x.hi()) != 0) return "nan";
  if (mpfr_sgn(x.lo()) > 0) return "-inf";
  if (mpfr_sgn(x.hi()) < 0) return "inf";
  return "";
}

// The formula's four texts as far as they are decided.
struct Texts {
  std::array<std::string, 4> text;
  std::array<bool, 4> done{};

  bool complete() const { return done[0] && done[1] && done[2] && done[3]; }
  // Ziv's loop gave up: it says so in every text not decided.
  void giveUp() {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (!done.at(i)) text.at(i) = kUndecided;
    }
  }
};

// One round of Ziv's loop at precision p: every number not yet decided is
// computed as an interval, and written if that decides it.
void tryAt(mpfr_prec_t p, const Exact& z, const Exact& c, int digits,
           Texts& t) {
  Interval pi(p);
  pi.setPi();
  Interval re(p);
  Interval im(p);
  parts(c, re, im);
  // A and C.
  if (z.isZero()) {
    t.text[0] = timesMinusInfinity(re);
    t.text[2] = timesMinusInfinity(im);
    t.done[0] = !t.text[0].empty();
    t.done[2] = !t.text[2].empty();
  } else if (!t.done[0] || !t.done[2]) {
    Interval L(p);
    Interval theta(p);
    if (logarithm(z, pi, L, theta)) {
      Interval value(p);
      Interval term(p);
      value.multiply(re, L);
      term.multiply(im, theta);
      value.subtract(value, term);
      t.done[0] = t.done[0] || value.appendText(t.text[0], digits);
      value.multiply(im, L);
      term.multiply(re, theta);
      value.add(value, term);
      t.done[2] = t.done[2] || value.appendText(t.text[2], digits);
    }
  }
  // B = -2 pi Im c.
  if (!t.done[1]) {
    Interval value(p);
    value.multiply(pi, im);
    value.scale(value, 1);
    value.negate(value);
    t.done[1] = value.appendText(t.text[1], digits);
  }
  // D = 2 pi times the fraction of Re c.
  Interval value(p);
  if (!t.done[3] && fraction(c, re, value)) {
    value.multiply(value, pi);
    value.scale(value, 1);
    t.done[3] = value.appendText(t.text[3], digits);
  }
}

// The four numbers of the formula for z^c: the exact ones rounded as
// rationals, the others by Ziv's strategy up to maxBits.
GeneralPowerText compute(const Exact& z, const Exact& c, int digits,
                         mpfr_prec_t maxBits) {
  Texts t;
  const std::array<Known, 4> known = knownNumbers(z, c);
  for (std::size_t i = 0; i < known.size(); ++i) {
    if (known.at(i).kind == Known::Kind::other) continue;
    t.text.at(i) = roundedText(known.at(i).value.get(), digits);
    t.done.at(i) = true;
  }
  // Guard bits beyond the N digits keep most first tries.
  for (mpfr_prec_t p = bitsOfDigits(digits) + 64; !t.complete(); p += p / 2) {
    if (p > maxBits) {
      t.giveUp();
      break;
    }
    tryAt(p, z, c, digits, t);
  }
  return {t.text[0], t.text[1], t.text[2], t.text[3]};
}

// The argument of z other than 0 as a multiple r of pi, where it is a
// rational one: 0 on the positive real axis, 1 on the negative one, 1/2 or
// -1/2 on the imaginary axis, and 1/4 or 3/4 (either sign) on a diagonal.
// False for any other: the argument of another Gaussian rational is no
// rational multiple of pi, nor is a typed angle other than 0 plus turns.
bool argumentInPi(const Exact& z, Fraction& r) {
  if (z.polar) return false;
  const int a = mpq_sgn(z.first.get());
  const int b = mpq_sgn(z.second.get());
  if (b == 0) {
    mpq_set_si(r.get(), a > 0 ? 0 : 1, 1);
    return true;
  }
  Fraction size;
  mpq_abs(size.get(), z.first.get());
  Fraction other;
  mpq_abs(other.get(), z.second.get());
  if (a == 0) {
    mpq_set_si(r.get(), b, 2);
  } else if (mpq_equal(size.get(), other.get()) != 0) {
    mpq_set_si(r.get(), a > 0 ? b : 3 * b, 4);
  } else {
    return false;
  }
  return true;
}

// Which parts of the value for k are exactly 0.  With x + iy = c and
// L + i theta = Log z, the value's angle is y L + x (theta + 2 pi k).  It is
// a multiple of pi/2 only where y L is 0 and x theta is a rational multiple
// of pi; a nonzero y L is no such multiple (e^(q pi) is transcendental),
// nor is x theta for an argument theta that is not (Baker's theorem).  A
// polar c is left to its intervals: its one exact 0, for z = 1 and k = 0,
// is a point there.
struct ZeroParts {
  bool re = false;
  bool im = false;
};

ZeroParts zeroParts(const Exact& z, const Exact& c, long k) {
  if (c.polar) return {};
  Fraction norm;
  squaredModulus(norm.get(), z.operand());
  if (mpq_sgn(c.second.get()) != 0 && mpq_cmp_ui(norm.get(), 1, 1) != 0) {
    return {};
  }
  // The angle in units of pi: x (r + 2k).
  Fraction inPi;
  if (mpq_sgn(c.first.get()) != 0) {
    Fraction r;
    if (!argumentInPi(z, r)) return {};
    mpq_set_si(inPi.get(), 2 * k, 1);
    mpq_add(inPi.get(), inPi.get(), r.get());
    mpq_mul(inPi.get(), inPi.get(), c.first.get());
  }
  ZeroParts zero;
  if (mpz_cmp_ui(mpq_denref(inPi.get()), 1) == 0) {
    zero.im = true;
  } else if (mpz_cmp_ui(mpq_denref(inPi.get()), 2) == 0) {
    zero.re = true;
  }
  return zero;
}

// One round of Ziv's loop for the value for k at precision p: the parts
// not yet decided are computed as intervals, and written if that decides
// them.
void valueAt(mpfr_prec_t p, const Exact& z, const Exact& c, long k, int digits,
             std::array<std::string, 2>& text, std::array<bool, 2>& done) {
  Interval pi(p);
  pi.setPi();
  Interval x(p);
  Interval y(p);
  parts(c, x, y);
  Interval L(p);
  Interval angle(p);
  if (!logarithm(z, pi, L, angle)) return;
  // The argument on branch k: theta + 2 pi k.
  Fraction turns;
  mpq_set_si(turns.get(), k, 1);
  Interval branch(p);
  branch.set(turns.get());
  timesTwoPi(branch, pi);
  angle.add(angle, branch);
  // e^(x L - y angle) exp(i (y L + x angle)).
  Interval modulus(p);
  Interval term(p);
  modulus.multiply(x, L);
  term.multiply(y, angle);
  modulus.subtract(modulus, term);
  modulus.exp(modulus);
  Interval turn(p);
  turn.multiply(y, L);
  term.multiply(x, angle);
  turn.add(turn, term);
  Interval part(p);
  if (!done[0]) {
    part.cosine(turn);
    part.multiply(part, modulus);
    done[0] = part.appendText(text[0], digits);
  }
  if (!done[1]) {
    part.sine(turn);
    part.multiply(part, modulus);
    done[1] = part.appendText(text[1], digits);
  }
}

// The sign of Re c, decided by intervals for a polar c (whose cosine is
// never 0); 0 when maxBits does not tell.
int realSign(const Exact& c, mpfr_prec_t maxBits) {
  if (!c.polar) return mpq_sgn(c.first.get());
  for (mpfr_prec_t p = 64; p <= maxBits; p *= 2) {
    Interval re(p);
    Interval im(p);
    parts(c, re, im);
    if (mpfr_sgn(re.lo()) > 0) return 1;
    if (mpfr_sgn(re.hi()) < 0) return -1;
  }
  return 0;
}

std::string valueText(const Exact& z, const Exact& c, long k, int digits,
                      mpfr_prec_t maxBits) {
  if (z.isZero()) return realSign(c, maxBits) > 0 ? "0+0i" : "nan+nani";
  const ZeroParts zero = zeroParts(z, c, k);
  std::array<std::string, 2> text;
  std::array<bool, 2> done{zero.re, zero.im};
  if (zero.re) text[0] = "0";
  if (zero.im) text[1] = "0";
  for (mpfr_prec_t p = bitsOfDigits(digits) + 64; !done[0] || !done[1];
       p += p / 2) {
    if (p > maxBits) {
      if (!done[0]) text[0] = kUndecided;
      if (!done[1]) text[1] = kUndecided;
      break;
    }
    valueAt(p, z, c, k, digits, text, done);
  }
  return text[0] + "+" + text[1] + "i";
}

}  // namespace

std::string generalPowerValue(const Operand& z, const Operand& c, long k,
                              int digits, long maxBits) {
  return valueText(exactOf(z), exactOf(c), k, digits, maxBits);
}

std::string solvedPowerValue(const Operand& w, const Operand& c, long k,
                             int digits, long maxBits) {
  const Exact exponent = exactOf(c);
  if (exponent.isZero()) return "nan+nani";
  return valueText(exactOf(w), reciprocal(exponent), k, digits, maxBits);
}

GeneralPowerText generalPower(const Operand& z, const Operand& c, int digits,
                              long maxBits) {
  return compute(exactOf(z), exactOf(c), digits, maxBits);
}

GeneralPowerText solvedPower(const Operand& w, const Operand& c, int digits,
                             long maxBits) {
  const Exact exponent = exactOf(c);
  if (exponent.isZero()) return {"nan", "nan", "nan", "nan"};
  return compute(exactOf(w), reciprocal(exponent), digits, maxBits);
}

}  // namespace zervalon::digits
