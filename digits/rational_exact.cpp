// Finding the exact parts of the values of z^(n/d).  A part of such a value
// is rational only in two ways (a Galois argument: a rational real part of
// w with w^d in Q(i) makes w / conj(w) a root of unity, or w itself lies in
// Q(i)): the angle is pi times a rational, which needs z on an axis or a
// diagonal, or the value is a Gaussian rational, which needs z = u^d.
#include "digits/rational_exact.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "digits/handles.h"
#include "digits/number.h"

namespace zervalon::digits {
namespace {

// Exact values of more bits than this, their powers of ten set apart, are
// not looked for, and Ziv's loop decides them: a tie has at most 100001
// significant digits, and a part on an axis made of such a power has at
// least about 0.08 of a digit for each of its bits (3^k / 2 has the
// fewest), some 330000 here.  Off the axes a part is as long unless the
// cosine or sine of u^n's angle is below about 10^-200000.
constexpr std::size_t kMaxExactBits = std::size_t{1} << 22;

std::size_t bits(mpz_srcptr v) { return mpz_sizeinbase(v, 2); }

void power10(mpz_ptr result, long exponent) {
  mpz_ui_pow_ui(result, 10, static_cast<unsigned long>(exponent));
}

// The sign of num/den - 10^e, num and den positive.
int compareWithPower10(mpz_srcptr num, mpz_srcptr den, long e) {
  Integer left;
  Integer right;
  if (e >= 0) {
    power10(right.get(), e);
    mpz_mul(right.get(), right.get(), den);
    return mpz_cmp(num, right.get());
  }
  power10(left.get(), -e);
  mpz_mul(left.get(), left.get(), num);
  return mpz_cmp(left.get(), den);
}

// (p + qi)^k into (re, im), by squaring.
void gaussianPower(mpz_ptr re, mpz_ptr im, mpz_srcptr p, mpz_srcptr q,
                   unsigned long k) {
  Integer baseRe;
  Integer baseIm;
  Integer t1;
  Integer t2;
  mpz_set(baseRe.get(), p);
  mpz_set(baseIm.get(), q);
  mpz_set_ui(re, 1);
  mpz_set_ui(im, 0);
  while (k != 0) {
    if ((k & 1U) != 0) {
      mpz_mul(t1.get(), re, baseRe.get());
      mpz_submul(t1.get(), im, baseIm.get());
      mpz_mul(t2.get(), re, baseIm.get());
      mpz_addmul(t2.get(), im, baseRe.get());
      mpz_swap(re, t1.get());
      mpz_swap(im, t2.get());
    }
    k >>= 1U;
    if (k == 0) break;
    mpz_mul(t1.get(), baseRe.get(), baseRe.get());
    mpz_submul(t1.get(), baseIm.get(), baseIm.get());
    mpz_mul(t2.get(), baseRe.get(), baseIm.get());
    mpz_mul_2exp(t2.get(), t2.get(), 1);
    mpz_swap(baseRe.get(), t1.get());
    mpz_swap(baseIm.get(), t2.get());
  }
}

// The norm re^2 + im^2 of a Gaussian integer.
void gaussianNorm(mpz_ptr result, mpz_srcptr re, mpz_srcptr im) {
  mpz_mul(result, re, re);
  mpz_addmul(result, im, im);
}

// root = s^(1/d) when both terms of s are d-th powers.
bool exactRoot(mpq_ptr root, mpq_srcptr s, long d) {
  const auto k = static_cast<unsigned long>(d);
  return mpz_root(mpq_numref(root), mpq_numref(s), k) != 0 &&
         mpz_root(mpq_denref(root), mpq_denref(s), k) != 0;
}

// root = sqrt(s) when s is the square of a rational.
bool exactSquareRoot(mpq_ptr root, mpq_srcptr s) {
  if (mpz_perfect_square_p(mpq_numref(s)) == 0 ||
      mpz_perfect_square_p(mpq_denref(s)) == 0) {
    return false;
  }
  mpz_sqrt(mpq_numref(root), mpq_numref(s));
  mpz_sqrt(mpq_denref(root), mpq_denref(s));
  return true;
}

long positiveModulo(std::int64_t v, std::int64_t m) {
  return static_cast<long>(((v % m) + m) % m);
}

}  // namespace

void squaredModulus(mpq_ptr result, const ExactOperand& z) {
  mpq_mul(result, z.x, z.x);
  if (!z.polar) {
    Fraction square;
    mpq_mul(square.get(), z.y, z.y);
    mpq_add(result, result, square.get());
  }
}

std::string roundedText(mpq_srcptr t, int digits) {
  return roundedText(t, 0, digits);
}

std::string roundedText(mpq_srcptr t, long exponent10, int digits) {
  std::string text;
  if (mpq_sgn(t) == 0) return "0";
  // 10^e <= |t| < 10^(e+1): a guess from a logarithm, then checked exactly.
  Fraction a;
  mpq_abs(a.get(), t);
  Real guess(64);
  mpfr_set_q(guess.get(), a.get(), MPFR_RNDN);
  mpfr_log10(guess.get(), guess.get(), MPFR_RNDN);
  long e = mpfr_get_si(guess.get(), MPFR_RNDD);
  mpz_srcptr num = mpq_numref(a.get());
  mpz_srcptr den = mpq_denref(a.get());
  while (compareWithPower10(num, den, e) < 0) --e;
  while (compareWithPower10(num, den, e + 1) >= 0) ++e;
  // |t| 10^shift rounded to an integer of `digits` digits, ties to even.
  const long shift = digits - 1 - e;
  Integer scaledNum;
  Integer scaledDen;
  if (shift >= 0) {
    power10(scaledNum.get(), shift);
    mpz_mul(scaledNum.get(), scaledNum.get(), num);
    mpz_set(scaledDen.get(), den);
  } else {
    power10(scaledDen.get(), -shift);
    mpz_mul(scaledDen.get(), scaledDen.get(), den);
    mpz_set(scaledNum.get(), num);
  }
  Integer q;
  Integer r;
  mpz_fdiv_qr(q.get(), r.get(), scaledNum.get(), scaledDen.get());
  mpz_mul_2exp(r.get(), r.get(), 1);
  const int half = mpz_cmp(r.get(), scaledDen.get());
  if (half > 0 || (half == 0 && mpz_odd_p(q.get()) != 0)) {
    mpz_add_ui(q.get(), q.get(), 1);
  }
  // Rounding up to 10^digits adds a digit: the first is then 1, the rest
  // zeros, which the layout drops.
  std::string d(mpz_sizeinbase(q.get(), 10) + 1, '\0');
  mpz_get_str(d.data(), 10, q.get());
  d.resize(d.find('\0'));
  const long leading =
      e + exponent10 + (static_cast<long>(d.size()) > digits ? 1 : 0);
  appendLaidOut(text, mpq_sgn(t) < 0, d, leading, digits);
  return text;
}

AxisAngle axisAngle(const ExactOperand& z) {
  const int sx = mpq_sgn(z.x);
  const int sy = mpq_sgn(z.y);
  if (z.polar) {
    // Angle 0, turned by pi when the modulus is negative.
    if (sy != 0) return {};
    return {true, sx > 0 ? 0 : 4};
  }
  if (sy == 0) return {true, sx > 0 ? 0 : 4};
  if (sx == 0) return {true, sy > 0 ? 2 : -2};
  if (mpz_cmpabs(mpq_numref(z.x), mpq_numref(z.y)) != 0 ||
      mpz_cmp(mpq_denref(z.x), mpq_denref(z.y)) != 0) {
    return {};
  }
  if (sx > 0) return {true, sy > 0 ? 1 : -1};
  return {true, sy > 0 ? 3 : -3};
}

ExactParts::ExactParts(const ExactOperand& z, long n, long d, int digits)
    : n_(n), d_(d) {
  const AxisAngle axis = axisAngle(z);
  if (axis.onAxis) {
    kind_ = Kind::axis;
    m_ = axis.m;
    findAxisParts(z, digits);
  } else if (!z.polar) {
    findGaussianParts(z, digits);
  }
}

void ExactParts::findAxisParts(const ExactOperand& z, int digits) {
  // |z|^(2n/d) = (|z|^2)^(n/d) is rational only when both terms of |z|^2
  // are d-th powers (n/d is in lowest terms).
  Fraction s;
  Fraction root;
  squaredModulus(s.get(), z);
  if (!exactRoot(root.get(), s.get(), d_)) return;
  if (n_ < 0) mpq_inv(root.get(), root.get());
  // The root's powers of ten are kept apart as a decimal exponent, never
  // made: 2.5e-80000 squared is 6.25 and 10^-160000.  Its terms stay in
  // lowest terms, since only one of them can be a multiple of ten.
  Integer ten;
  mpz_set_ui(ten.get(), 10);
  Fraction mantissa;
  const auto up =
      mpz_remove(mpq_numref(mantissa.get()), mpq_numref(root.get()), ten.get());
  const auto down =
      mpz_remove(mpq_denref(mantissa.get()), mpq_denref(root.get()), ten.get());
  const auto k = static_cast<unsigned long>(std::abs(std::int64_t{n_}));
  if (k * (bits(mpq_numref(mantissa.get())) +
           bits(mpq_denref(mantissa.get()))) >
      kMaxExactBits) {
    return;
  }
  // |z|^(2n/d) = rho2 10^(2 half), rho2 taking the odd power of ten.
  const std::int64_t exponent =
      static_cast<std::int64_t>(k) *
      (static_cast<std::int64_t>(up) - static_cast<std::int64_t>(down));
  const std::int64_t half =
      exponent >= 0 ? exponent / 2 : -((1 - exponent) / 2);
  Fraction rho2;
  mpz_pow_ui(mpq_numref(rho2.get()), mpq_numref(mantissa.get()), k);
  mpz_pow_ui(mpq_denref(rho2.get()), mpq_denref(mantissa.get()), k);
  if (exponent - 2 * half != 0) {
    mpz_mul_ui(mpq_numref(rho2.get()), mpq_numref(rho2.get()), 10);
    mpq_canonicalize(rho2.get());
  }
  // The part squared is |z|^(2n/d) times 4 cos^2 / 4; rational cosines
  // squared are 1/4, 1/2, 3/4 and 1.
  for (unsigned long c4 = 1; c4 <= 4; ++c4) {
    Fraction square;
    Fraction part;
    mpq_set_ui(square.get(), c4, 4);
    mpq_canonicalize(square.get());
    mpq_mul(square.get(), square.get(), rho2.get());
    if (!exactSquareRoot(part.get(), square.get())) continue;
    positive_.at(c4) = roundedText(part.get(), static_cast<long>(half), digits);
    mpq_neg(part.get(), part.get());
    negative_.at(c4) = roundedText(part.get(), static_cast<long>(half), digits);
  }
}

void ExactParts::findGaussianParts(const ExactOperand& z, int digits) {
  // z = (A + Bi) / D with D of the form 2^x 5^y: the typed decimals.
  Integer den;
  mpz_lcm(den.get(), mpq_denref(z.x), mpq_denref(z.y));
  Integer rest;
  Integer two;
  Integer five;
  mpz_set_ui(two.get(), 2);
  mpz_set_ui(five.get(), 5);
  mpz_set(rest.get(), den.get());
  const auto twos = mpz_remove(rest.get(), rest.get(), two.get());
  const auto fives = mpz_remove(rest.get(), rest.get(), five.get());
  if (mpz_cmp_ui(rest.get(), 1) != 0) return;
  Integer a;
  Integer b;
  mpz_divexact(a.get(), den.get(), mpq_denref(z.x));
  mpz_mul(a.get(), a.get(), mpq_numref(z.x));
  mpz_divexact(b.get(), den.get(), mpq_denref(z.y));
  mpz_mul(b.get(), b.get(), mpq_numref(z.y));
  // A d-th power of a Gaussian rational u that is not a unit (units lie
  // on the axes) has at least d bits in its terms: a shorter z is none.
  if (static_cast<std::size_t>(d_) >
      bits(a.get()) + bits(b.get()) + bits(den.get()) + 8) {
    return;
  }
  Fraction s;
  Fraction root;
  squaredModulus(s.get(), z);
  if (!exactRoot(root.get(), s.get(), d_)) return;
  // U = u D' is a Gaussian integer, D' = 2^ceil(x/d) 5^ceil(y/d), and
  // U^d = (A + Bi) D'^d / D.
  const auto ud = static_cast<unsigned long>(d_);
  Integer scale;
  Integer factor;
  mpz_ui_pow_ui(scale.get(), 2, (twos + ud - 1) / ud);
  mpz_ui_pow_ui(factor.get(), 5, (fives + ud - 1) / ud);
  mpz_mul(scale.get(), scale.get(), factor.get());
  mpz_pow_ui(factor.get(), scale.get(), ud);
  mpz_divexact(factor.get(), factor.get(), den.get());
  mpz_mul(a.get(), a.get(), factor.get());
  mpz_mul(b.get(), b.get(), factor.get());
  Integer norm;
  Integer normRoot;
  gaussianNorm(norm.get(), a.get(), b.get());
  if (mpz_root(normRoot.get(), norm.get(), ud) == 0) return;
  // The d roots of A + Bi, one after the other, rounded to Gaussian
  // integers; the first whose d-th power is A + Bi is U.
  const auto precision =
      static_cast<mpfr_prec_t>(bits(normRoot.get()) / 2 + 64);
  Real theta(precision);
  Real angle(precision);
  Real modulus(precision);
  Real re(precision);
  Real im(precision);
  Real pi(precision);
  mpfr_set_z(re.get(), a.get(), MPFR_RNDN);
  mpfr_set_z(im.get(), b.get(), MPFR_RNDN);
  mpfr_atan2(theta.get(), im.get(), re.get(), MPFR_RNDN);
  mpfr_set_z(modulus.get(), normRoot.get(), MPFR_RNDN);
  mpfr_sqrt(modulus.get(), modulus.get(), MPFR_RNDN);
  mpfr_const_pi(pi.get(), MPFR_RNDN);
  Integer p;
  Integer q;
  Integer powerRe;
  Integer powerIm;
  Integer check;
  bool found = false;
  for (long j = 0; j < d_ && !found; ++j) {
    mpfr_mul_si(angle.get(), pi.get(), 2 * j, MPFR_RNDN);
    mpfr_add(angle.get(), angle.get(), theta.get(), MPFR_RNDN);
    mpfr_div_si(angle.get(), angle.get(), d_, MPFR_RNDN);
    mpfr_sin_cos(im.get(), re.get(), angle.get(), MPFR_RNDN);
    mpfr_mul(re.get(), re.get(), modulus.get(), MPFR_RNDN);
    mpfr_mul(im.get(), im.get(), modulus.get(), MPFR_RNDN);
    mpfr_get_z(p.get(), re.get(), MPFR_RNDN);
    mpfr_get_z(q.get(), im.get(), MPFR_RNDN);
    gaussianNorm(check.get(), p.get(), q.get());
    if (mpz_cmp(check.get(), normRoot.get()) != 0) continue;
    gaussianPower(powerRe.get(), powerIm.get(), p.get(), q.get(), ud);
    if (mpz_cmp(powerRe.get(), a.get()) == 0 &&
        mpz_cmp(powerIm.get(), b.get()) == 0) {
      found = true;
      jRoot_ = j;
    }
  }
  if (!found) return;
  // u^n = U^n / D'^n, or for n < 0 conj(U)^|n| D'^|n| / |U|^(2|n|); D' =
  // 10^tens D'', the powers of ten kept apart as a decimal exponent.
  const auto up2 = (twos + ud - 1) / ud;
  const auto up5 = (fives + ud - 1) / ud;
  const auto tens = std::min(up2, up5);
  mpz_ui_pow_ui(scale.get(), 2, up2 - tens);
  mpz_ui_pow_ui(factor.get(), 5, up5 - tens);
  mpz_mul(scale.get(), scale.get(), factor.get());
  const auto k = static_cast<unsigned long>(std::abs(std::int64_t{n_}));
  if (k * (bits(p.get()) + bits(q.get()) + bits(scale.get()) +
           bits(normRoot.get())) >
      kMaxExactBits) {
    return;
  }
  const std::int64_t exponent = static_cast<std::int64_t>(k) *
                                static_cast<std::int64_t>(tens) *
                                (n_ < 0 ? 1 : -1);
  Integer valueDen;
  if (n_ < 0) {
    mpz_neg(q.get(), q.get());
    gaussianPower(powerRe.get(), powerIm.get(), p.get(), q.get(), k);
    mpz_pow_ui(factor.get(), scale.get(), k);
    mpz_mul(powerRe.get(), powerRe.get(), factor.get());
    mpz_mul(powerIm.get(), powerIm.get(), factor.get());
    mpz_pow_ui(valueDen.get(), normRoot.get(), k);
  } else {
    gaussianPower(powerRe.get(), powerIm.get(), p.get(), q.get(), k);
    mpz_pow_ui(valueDen.get(), scale.get(), k);
  }
  Fraction part;
  for (int side = 0; side < 2; ++side) {
    mpz_set(mpq_numref(part.get()), side == 0 ? powerRe.get() : powerIm.get());
    mpz_set(mpq_denref(part.get()), valueDen.get());
    mpq_canonicalize(part.get());
    std::array<std::string, 2>& texts = side == 0 ? re_ : im_;
    texts[0] = roundedText(part.get(), static_cast<long>(exponent), digits);
    mpq_neg(part.get(), part.get());
    texts[1] = roundedText(part.get(), static_cast<long>(exponent), digits);
  }
  kind_ = Kind::gaussian;
}

ExactParts::Texts ExactParts::at(long j) const {
  if (kind_ == Kind::axis) return axisTexts(j);
  if (kind_ == Kind::gaussian) return gaussianTexts(j);
  return {};
}

ExactParts::Texts ExactParts::axisTexts(long j) const {
  // The angle is pi num / (4d), num in 0 .. 8d-1; its cosine squared is
  // rational at multiples of pi/6 and pi/4, where 12 num / (4d) is whole
  // and even or a multiple of 3.
  const std::int64_t turn = std::int64_t{8} * d_;
  const std::int64_t num =
      positiveModulo(std::int64_t{n_} * m_ + std::int64_t{8} * j, turn);
  if ((3 * num) % d_ != 0) return {};
  const std::int64_t r12 = 3 * num / d_;
  if (r12 % 2 != 0 && r12 % 3 != 0) return {};
  static constexpr std::array<int, 12> kCos4 = {4, 0, 3, 2, 1, 0,
                                                0, 0, 1, 2, 3, 0};
  const int cos4 = kCos4.at(static_cast<std::size_t>(r12 % 12));
  const int sin4 = 4 - cos4;
  const int cosSign = (r12 == 6 || r12 == 18) ? 0
                      : (r12 < 6 || r12 > 18) ? 1
                                              : -1;
  const int sinSign = (r12 == 0 || r12 == 12) ? 0 : (r12 < 12) ? 1 : -1;
  const auto pick = [this](int c4, int sign) -> const std::string* {
    if (sign == 0) return &zero_;
    const auto index = static_cast<std::size_t>(c4);
    const std::string& text =
        sign > 0 ? positive_.at(index) : negative_.at(index);
    return text.empty() ? nullptr : &text;
  };
  return {pick(cos4, cosSign), pick(sin4, sinSign)};
}

ExactParts::Texts ExactParts::gaussianTexts(long j) const {
  // The value is u^n times the d-th root of unity of turn j - n jRoot;
  // the rational ones are 1, i, -1, -i.
  const std::int64_t diff =
      positiveModulo(std::int64_t{j} - std::int64_t{n_} * jRoot_, d_);
  if ((4 * diff) % d_ != 0) return {};
  switch (4 * diff / d_) {
    case 0:
      return {&re_.front(), &im_.front()};
    case 1:
      return {&im_.back(), &re_.front()};
    case 2:
      return {&re_.back(), &im_.back()};
    default:
      return {&im_.front(), &re_.back()};
  }
}

}  // namespace zervalon::digits
