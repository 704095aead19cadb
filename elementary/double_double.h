// Double-doubles for the correctly rounded functions (rounded.h): the sum of
// two doubles, about 106 bits, its arithmetic and the series' coefficients.
// The arithmetic is constexpr: the tables are built by the compiler.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

namespace zervalon::rounded {

inline constexpr double kInfinity = std::numeric_limits<double>::infinity();
inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A double-double: the unevaluated sum hi + lo with |lo| <= ulp(hi) / 2,
// about 106 significant bits.  hi alone is then hi + lo rounded to nearest.
struct DD {
  double hi;
  double lo;
};

// a + b exactly: the rounded sum and its error.
constexpr DD twoSum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// The same where |a| >= |b| or a is zero.
constexpr DD fastTwoSum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// a in two halves of 26 bits, whose products with each other are exact.
constexpr DD split(double a) {
  constexpr double kSplitter = 134217729.0;  // 2^27 + 1
  const double t = kSplitter * a;
  const double high = t - (t - a);
  return {high, a - high};
}

// a * b exactly, from the halves: no fused multiply-add is needed or used.
constexpr DD twoProduct(double a, double b) {
  const double p = a * b;
  const DD x = split(a);
  const DD y = split(b);
  return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

constexpr DD add(DD a, DD b) {
  const DD s = twoSum(a.hi, b.hi);
  const DD t = twoSum(a.lo, b.lo);
  const DD u = fastTwoSum(s.hi, s.lo + t.hi);
  return fastTwoSum(u.hi, u.lo + t.lo);
}

constexpr DD add(DD a, double b) {
  const DD s = twoSum(a.hi, b);
  return fastTwoSum(s.hi, s.lo + a.lo);
}

constexpr DD negate(DD a) { return {-a.hi, -a.lo}; }

constexpr DD multiply(DD a, DD b) {
  const DD p = twoProduct(a.hi, b.hi);
  return fastTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

constexpr DD multiply(DD a, double b) {
  const DD p = twoProduct(a.hi, b);
  return fastTwoSum(p.hi, p.lo + a.lo * b);
}

constexpr DD divide(DD a, DD b) {
  const double q1 = a.hi / b.hi;
  DD rest = add(a, negate(multiply(b, q1)));
  const double q2 = rest.hi / b.hi;
  rest = add(rest, negate(multiply(b, q2)));
  const double q3 = rest.hi / b.hi;
  return add(fastTwoSum(q1, q2), q3);
}

inline DD squareRoot(DD a) {
  const double s = std::sqrt(a.hi);
  const DD rest = add(a, negate(twoProduct(s, s)));
  return fastTwoSum(s, rest.hi / (2.0 * s));
}

inline constexpr DD kOne{1.0, 0.0};
inline constexpr DD kHalfPi{0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
inline constexpr DD kLn2{0x1.62e42fefa39efp-1, 0x1.abc9e3b39803fp-56};

// 1/n! for n = 0 .. 29.
inline constexpr auto kInverseFactorial = [] {
  std::array<DD, 30> c{};
  c[0] = kOne;
  for (std::size_t n = 1; n < c.size(); ++n) {
    c[n] = divide(c[n - 1], DD{static_cast<double>(n), 0.0});
  }
  return c;
}();

// 1/(2k+1) for k = 0 .. 21.
inline constexpr auto kInverseOdd = [] {
  std::array<DD, 22> c{};
  for (std::size_t k = 0; k < c.size(); ++k) {
    c[k] = divide(kOne, DD{static_cast<double>(2 * k + 1), 0.0});
  }
  return c;
}();

// v rounded to a whole number (ties to even), for |v| < 2^51.  Adding
// 1.5 2^52 leaves no bits below the point; the libm round is a call.
constexpr double nearestWhole(double v) {
  constexpr double kShifter = 0x1.8p52;
  return (v + kShifter) - kShifter;
}

// ln x in double-doubles (atan_log_exp.cpp).
DD logarithm(double x);

// A value as s 2^k, the double-double s apart from the power of two.
struct Scaled {
  DD sum;
  int k;
};

// e^w as s 2^k, s = sum.hi + sum.lo in [0.7, 1.42], for -746 < w.hi < 710
// (atan_log_exp.cpp).
Scaled exponential(DD w);

}  // namespace zervalon::rounded
