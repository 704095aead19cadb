// The correctly rounded arctangent and natural logarithm, and the
// logarithm and exponential in double-doubles that power builds on.
#include <bit>
#include <cmath>
#include <cstddef>
#include <limits>

#include "elementary/bits.h"
#include "elementary/double_double.h"
#include "elementary/rounded.h"

namespace zervalon::rounded {
namespace {

// arctan(u) for 0 <= u <= 1.
DD smallArctangent(DD u) {
  // Three halvings of the angle, atan u = 2 atan(u / (1 + sqrt(1 + u^2))),
  // bring u below tan(pi/32) < 0.0985, where 17 terms of the series do.
  for (int i = 0; i < 3; ++i) {
    u = divide(u, add(kOne, squareRoot(add(kOne, multiply(u, u)))));
  }
  const DD u2 = multiply(u, u);
  const double x = u2.hi;
  double tail = 0.0;
  for (std::size_t k = 16; k >= 8; --k) {
    tail = tail * x + (k % 2 == 0 ? kInverseOdd[k].hi : -kInverseOdd[k].hi);
  }
  DD sum{tail, 0.0};
  for (std::size_t k = 8; k-- > 0;) {
    const DD term = k % 2 == 0 ? kInverseOdd[k] : negate(kInverseOdd[k]);
    sum = add(multiply(sum, u2), term);
  }
  return multiply(multiply(sum, u), 8.0);
}

}  // namespace

// ln x for a positive finite x: x = m 2^e with m in [sqrt(1/2), sqrt(2)),
// and ln m = 2 atanh(s) with s = (m - 1)/(m + 1), |s| < 0.172.
DD logarithm(double x) {
  int e = 0;
  if (x < std::numeric_limits<double>::min()) {
    x *= 0x1p54;
    e = -54;
  }
  const DoubleBits fields(x);
  e += fields.exponent();
  // The significand brought to [1, 2): the fraction under 1.0's exponent.
  auto m = std::bit_cast<double>(fields.fraction() | DoubleBits(1.0).bits());
  if (m > 0x1.6a09e667f3bcdp+0) {
    m *= 0.5;
    ++e;
  }
  // m - 1 is exact, m and 1 being within a factor 2.
  const DD s = divide(DD{m - 1.0, 0.0}, twoSum(m, 1.0));
  const DD s2 = multiply(s, s);
  const double x2 = s2.hi;
  double tail = 0.0;
  for (std::size_t k = 21; k >= 12; --k) tail = tail * x2 + kInverseOdd[k].hi;
  DD sum{tail, 0.0};
  for (std::size_t k = 12; k-- > 0;)
    sum = add(multiply(sum, s2), kInverseOdd[k]);
  const DD lnM = multiply(multiply(sum, s), 2.0);
  return add(multiply(kLn2, static_cast<double>(e)), lnM);
}

Scaled exponential(DD w) {
  // ln 2 in three parts; k times either of the first two is exact.
  constexpr double kLn2High = 0x1.62e42fefa3800p-1;
  constexpr double kLn2Middle = 0x1.ef35793c76000p-45;
  constexpr double kLn2Low = 0x1.cc01f97b57a08p-87;
  const double k = nearestWhole(w.hi * 0x1.71547652b82fep+0);
  // w.hi and k ln 2 are within a factor 2 of each other: exact.
  DD r = twoSum(w.hi - k * kLn2High, -k * kLn2Middle);
  r = add(r, w.lo);
  r = add(r, -k * kLn2Low);
  // |r| <= 0.347: the series to the 24th power; from the 14th on, the
  // terms are below 2^-57 and summed in doubles.
  const auto& f = kInverseFactorial;
  double tail = 0.0;
  for (std::size_t n = 24; n >= 14; --n) tail = tail * r.hi + f[n].hi;
  DD sum{tail, 0.0};
  for (std::size_t n = 14; n-- > 0;) sum = add(multiply(sum, r), f[n]);
  return {sum, static_cast<int>(k)};
}

double arctangent(double x) {
  if (std::isnan(x)) return x;
  const double magnitude = std::fabs(x);
  // atan x rounds to x; far out, pi/2 - 1/x rounds to pi/2.
  if (magnitude < 0x1p-27) return x;
  if (magnitude > 0x1p60) return std::copysign(kHalfPi.hi, x);
  const DD angle =
      magnitude > 1.0
          ? add(kHalfPi, negate(smallArctangent(divide(kOne, {magnitude, 0}))))
          : smallArctangent({magnitude, 0.0});
  return std::copysign(angle.hi, x);
}

double naturalLog(double x) {
  if (std::isnan(x)) return x;
  if (x < 0) return kNaN;
  if (x == 0) return -kInfinity;
  if (std::isinf(x)) return x;
  return logarithm(x).hi;
}

}  // namespace zervalon::rounded
