// The correctly rounded power: double-doubles first, the exact and halfway
// cases directly, and fixed point of ever more limbs for the rest.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "elementary/bits.h"
#include "elementary/double_double.h"
#include "elementary/rounded.h"
#include "elementary/wide.h"

namespace zervalon::rounded {
namespace {

// x = odd 2^exponent, for a finite nonzero x.
struct OddScaled {
  std::uint64_t odd;
  int exponent;
};

OddScaled oddScaled(double x) {
  const DoubleBits fields(x);
  std::uint64_t significand = fields.fraction();
  int exponent = -1074;
  if (fields.exponentField() != 0) {
    significand = fields.significand();
    exponent = fields.exponent() - DoubleBits::kFractionBits;
  }
  const int zeros = std::countr_zero(significand);
  return {significand >> zeros, exponent + zeros};
}

// The exact integer square root of n < 2^53, or 0 where n is no square.
std::uint64_t exactSquareRoot(std::uint64_t n) {
  auto root = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(n)));
  while (root * root > n) --root;
  while ((root + 1) * (root + 1) <= n) ++root;
  return root * root == n ? root : 0;
}

// exactPower where x is a power of two, 2^e: 2^(e y).
double exactPowerOfTwo(int e, OddScaled power, bool negative) {
  // e y = e n 2^s, e and n both below 2^53.
  if (power.exponent < 0 &&
      (power.exponent < -11 || e % (1 << -power.exponent) != 0)) {
    return kNaN;  // 2^(e y) is irrational
  }
  // Far out of the range only the sign of e y matters.
  const double magnitude =
      std::ldexp(static_cast<double>(power.odd), power.exponent) *
      static_cast<double>(e < 0 ? -e : e);
  const bool up = (e < 0) == negative;
  if (magnitude > 2000.0) return up ? kInfinity : 0.0;
  const auto exponent = static_cast<int>(magnitude);
  const std::uint64_t one[] = {1, 0};
  return roundToDouble(one, up ? exponent : -exponent);
}

// exactPower where x = a 2^e with an odd a > 1 and y = n 2^s > 0.
double exactRootPower(OddScaled base, OddScaled power) {
  if (power.exponent < -5) return kNaN;
  std::uint64_t root = base.odd;
  int e = base.exponent;
  for (int k = power.exponent; k < 0; ++k) {
    if (e % 2 != 0) return kNaN;
    root = exactSquareRoot(root);
    if (root == 0) return kNaN;
    e /= 2;
  }
  // The whole power: n 2^max(0, s), at most 34 since root >= 3.
  if (power.exponent > 5 || power.odd > 34) return kNaN;
  const auto whole = static_cast<int>(power.odd << std::max(power.exponent, 0));
  if (whole > 34) return kNaN;
  constexpr std::uint64_t kLimit = std::uint64_t{1} << 54;
  std::uint64_t value = 1;
  for (int i = 0; i < whole; ++i) {
    if (value > (kLimit - 1) / root) return kNaN;
    value *= root;
  }
  const std::uint64_t limbs[] = {value, 0};
  return roundToDouble(limbs, e * whole);
}

// x^y where it is a double or lies halfway between two, for a positive
// finite x other than 1 and a finite nonzero y; NaN elsewhere.  With
// x = a 2^e and y = n 2^s (a and n odd), x^y is a dyadic rational only
// where:
//   - a = 1: x^y = 2^(e y), a dyadic rational iff e y is a whole number;
//   - a > 1: y > 0 and a is a 2^k-th power t^(2^k) and 2^k divides e,
//     where k = max(0, -s); then x^y = t^(n 2^max(0, s)) 2^(e y).  Since
//     a < 2^53, k <= 5.  Every double and every point halfway between two
//     has an odd part below 2^54, so t^(n 2^max(0, s)) must be too.
double exactPower(double x, double y) {
  const OddScaled base = oddScaled(x);
  const OddScaled power = oddScaled(y);
  if (base.odd == 1) return exactPowerOfTwo(base.exponent, power, y < 0);
  if (y < 0) return kNaN;
  return exactRootPower(base, power);
}

// The first attempt: x^y = e^(y ln x) in double-doubles, rounded where its
// error bound allows, NaN elsewhere.  The bound, 2^-93 of the value and
// 2^-95 of it for each unit of |y ln x|, is about 2^8 times the largest
// error measured against MPFR at 300 bits.
double quickPower(DD lnX, double y) {
  const DD w = multiply(lnX, y);
  const Scaled e = exponential(w);
  // The sum in units of 2^-115: sum.hi is a multiple of 2^-53, |sum.lo| is
  // at most 2^-53, and the floor of sum.lo costs one unit.
  const auto hi = static_cast<std::uint64_t>(e.sum.hi * 0x1p53);
  const auto lo = static_cast<std::int64_t>(std::floor(e.sum.lo * 0x1p115));
  const Wide n = (Wide{hi} << 62) + static_cast<Wide>(lo);
  const std::uint64_t limbs[] = {static_cast<std::uint64_t>(n),
                                 static_cast<std::uint64_t>(n >> 64), 0};
  const double bound = (0x1p-93 + std::fabs(w.hi) * 0x1p-95) * 0x1p116;
  return roundedOrNaN(limbs, e.k - 115, static_cast<Wide>(bound) + 2);
}

// 2 atanh(s) = 2 (s + s^3/3 + s^5/5 + ...) for 0 <= s <= 1/3, and the
// number of terms.
Fixed twiceAtanh(const Fixed& s, int& terms) {
  const Fixed s2 = product(s, s);
  Fixed total = fixedInteger(0, s.fraction);
  Fixed power = s;
  terms = 0;
  for (std::uint64_t odd = 1; !isZero(power); odd += 2, ++terms) {
    Fixed term = power;
    divideSmall(term, odd);
    addTo(total, term);
    power = product(power, s2);
  }
  multiplySmall(total, 2);
  return total;
}

// x^y with `fraction` limbs below the point, NaN where that does not
// decide the rounding.  Error bounds are in units of the last place, with
// room to spare: ln 2 and ln m are each off by at most 5 units per term
// of their series and 3 more.
double precisePower(double x, double y, std::size_t fraction) {
  // ln 2 = 2 atanh(1/3).
  Fixed third = fixedInteger(1, fraction);
  divideSmall(third, 3);
  int terms = 0;
  const Fixed ln2 = twiceAtanh(third, terms);
  const double ln2Error = 5.0 * terms + 3.0;
  // x = m 2^e with m = a / 2^q in [sqrt(1/2), sqrt(2)), and
  // ln m = 2 atanh((a - 2^q) / (a + 2^q)).
  const OddScaled base = oddScaled(x);
  const auto length = static_cast<int>(std::bit_width(base.odd));
  auto a = base.odd << (53 - length);
  int e = base.exponent + length - 1;
  int q = 52;
  if (a > 0x16a09e667f3bcdULL) ++q, ++e;  // above sqrt(2) 2^52: m = a / 2^53
  const std::uint64_t one = std::uint64_t{1} << q;
  Fixed s = fixedInteger(a > one ? a - one : one - a, fraction);
  divideSmall(s, a + one);
  SignedFixed lnX{twiceAtanh(s, terms), a < one};
  const double lnXError =
      std::fabs(static_cast<double>(e)) * ln2Error + 5.0 * terms + 3.0;
  Fixed eLn2 = ln2;
  multiplySmall(eLn2, static_cast<std::uint64_t>(e < 0 ? -e : e));
  lnX = sum(lnX, {eLn2, e < 0});
  // w = y ln x, y = b 2^t.
  const OddScaled power = oddScaled(y);
  SignedFixed w{lnX.magnitude, lnX.negative != (y < 0)};
  multiplySmall(w.magnitude, power.odd);
  scaleBy(w.magnitude, power.exponent);
  const double wError = std::fabs(y) * lnXError + 1.0;
  // r = w - k ln 2, |r| <= 0.35.
  const double wValue = toDouble(w.magnitude);
  const auto k = static_cast<std::uint64_t>(std::nearbyint(wValue / kLn2.hi));
  Fixed turns = ln2;
  multiplySmall(turns, k);
  const SignedFixed r = sum(w, {turns, !w.negative});
  const double rError = wError + static_cast<double>(k) * ln2Error;
  // e^|r| summed by parity of the powers, so that e^-|r| is their
  // difference.
  Fixed even = fixedInteger(1, fraction);
  Fixed odd = fixedInteger(0, fraction);
  Fixed term = fixedInteger(1, fraction);
  int exponentialTerms = 0;
  for (std::uint64_t n = 1;; ++n, ++exponentialTerms) {
    term = product(term, r.magnitude);
    divideSmall(term, n);
    if (isZero(term)) break;
    addTo(n % 2 == 0 ? even : odd, term);
  }
  if (r.negative) {
    subtractFrom(even, odd);
  } else {
    addTo(even, odd);
  }
  // e^r < 1.42: its error is at most 1.42 times that of r, and 3 units a
  // term.
  const double error = 1.5 * rError + 3.0 * exponentialTerms + 8.0;
  const int scale = w.negative ? -static_cast<int>(k) : static_cast<int>(k);
  return roundedOrNaN(even.limbs, scale - 64 * static_cast<int>(fraction),
                      static_cast<Wide>(error) + 1);
}

// x^y for a positive finite x other than 1 and a finite nonzero y.
double positivePower(double x, double y) {
  const DD lnX = logarithm(x);
  // |ln x| >= 2^-53 here, so the products below stay finite.
  const double estimate = lnX.hi * y;
  if (estimate > 710.0) return kInfinity;
  if (estimate < -746.0) return 0.0;
  const double quick = quickPower(lnX, y);
  if (!std::isnan(quick)) return quick;
  // Only an exact result or one halfway between two doubles can never be
  // decided by more precision (x^y is otherwise not a dyadic rational).
  const double exact = exactPower(x, y);
  if (!std::isnan(exact)) return exact;
  for (std::size_t fraction = 5;; fraction *= 2) {
    const double precise = precisePower(x, y, fraction);
    if (!std::isnan(precise)) return precise;
  }
}

// pow(x, +-inf) for a finite or infinite x other than 1, |x| = magnitude.
double infinitePower(double magnitude, double y) {
  if (magnitude == 1) return 1.0;
  return (magnitude < 1) == (y < 0) ? kInfinity : 0.0;
}

// pow(x, y) for a negative finite x and a finite nonzero y.
double negativePower(double x, double y, bool whole, bool odd) {
  if (!whole) return kNaN;
  if (x == -1) return odd ? -1.0 : 1.0;
  const double result = positivePower(-x, y);
  return odd ? -result : result;
}

}  // namespace

double power(double x, double y) {
  if (y == 0 || x == 1) return 1.0;
  if (std::isnan(x) || std::isnan(y)) return kNaN;
  if (std::isinf(y)) return infinitePower(std::fabs(x), y);
  const bool whole = std::trunc(y) == y;
  const bool odd = whole && std::fabs(y) < 0x1p53 && std::fmod(y, 2.0) != 0;
  if (x == 0 || std::isinf(x)) {
    const double result = (x == 0) == (y < 0) ? kInfinity : 0.0;
    return odd && std::signbit(x) ? -result : result;
  }
  if (x < 0) return negativePower(x, y, whole, odd);
  return positivePower(x, y);
}

}  // namespace zervalon::rounded
