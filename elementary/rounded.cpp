#include "elementary/rounded.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace zervalon {
namespace {

__extension__ using Wide = unsigned __int128;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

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

DD squareRoot(DD a) {
  const double s = std::sqrt(a.hi);
  const DD rest = add(a, negate(twoProduct(s, s)));
  return fastTwoSum(s, rest.hi / (2.0 * s));
}

constexpr DD kOne{1.0, 0.0};
constexpr DD kHalfPi{0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
constexpr DD kLn2{0x1.62e42fefa39efp-1, 0x1.abc9e3b39803fp-56};

// 1/n! for n = 0 .. 29.
constexpr auto kInverseFactorial = [] {
  std::array<DD, 30> c{};
  c[0] = kOne;
  for (std::size_t n = 1; n < c.size(); ++n) {
    c[n] = divide(c[n - 1], DD{static_cast<double>(n), 0.0});
  }
  return c;
}();

// 1/(2k+1) for k = 0 .. 21.
constexpr auto kInverseOdd = [] {
  std::array<DD, 22> c{};
  for (std::size_t k = 0; k < c.size(); ++k) {
    c[k] = divide(kOne, DD{static_cast<double>(2 * k + 1), 0.0});
  }
  return c;
}();

// 2^k for a k in the normal range, exactly.
double twoTo(int k) {
  return std::bit_cast<double>(static_cast<std::uint64_t>(k + 1023) << 52);
}

// --- sine and cosine -------------------------------------------------------

// The table steps: sin and cos of j/64 for j = 0 .. 51, which covers a
// reduced angle up to pi/4.
constexpr int kSteps = 64;
struct SinCosDD {
  DD sin;
  DD cos;
};
constexpr auto kStepTable = [] {
  std::array<SinCosDD, 52> table{};
  for (std::size_t j = 0; j < table.size(); ++j) {
    const DD a{static_cast<double>(j) / kSteps, 0.0};
    const DD a2 = multiply(a, a);
    // The series to the term below 2^-110 of the value, for a <= 0.8.
    DD s{0.0, 0.0};
    DD c{0.0, 0.0};
    for (std::size_t k = 14; k-- > 0;) {
      const DD sinTerm = k % 2 == 0 ? kInverseFactorial[2 * k + 1]
                                    : negate(kInverseFactorial[2 * k + 1]);
      const DD cosTerm = k % 2 == 0 ? kInverseFactorial[2 * k]
                                    : negate(kInverseFactorial[2 * k]);
      s = add(multiply(s, a2), sinTerm);
      c = add(multiply(c, a2), cosTerm);
    }
    table[j] = {multiply(s, a), c};
  }
  return table;
}();

// sin t and cos t for |t| <= 1/128.  The terms from t^7 on (sine) and t^8
// on (cosine) are below 2^-54 of the value and are summed in doubles.
SinCosDD smallSineCosine(DD t) {
  const DD t2 = multiply(t, t);
  const double x = t2.hi;
  const auto& f = kInverseFactorial;
  const double sineTail =
      x * (-f[7].hi + x * (f[9].hi + x * (-f[11].hi + x * f[13].hi)));
  DD s = add(f[5], sineTail);
  s = add(negate(f[3]), multiply(s, t2));
  s = add(kOne, multiply(s, t2));
  const double cosineTail = x * (f[8].hi + x * (-f[10].hi + x * f[12].hi));
  DD c = add(negate(f[6]), cosineTail);
  c = add(f[4], multiply(c, t2));
  c = add(negate(f[2]), multiply(c, t2));
  c = add(kOne, multiply(c, t2));
  return {multiply(s, t), c};
}

// r = j/64 + t with |t| <= 1/128 (a little more after rounding).
struct Split {
  int j;
  DD t;
};

Split splitAngle(DD r) {
  const double nearest = std::round(r.hi * kSteps);
  // r.hi and j/64 are within a factor 2 of each other unless j is 0: the
  // difference is exact.
  return {static_cast<int>(nearest), twoSum(r.hi - nearest / kSteps, r.lo)};
}

// The value hi + lo rounded, where its error is below 2^-63 of it (the
// quick sums below stay under 2^-65); NaN where that error could decide
// the rounding.
double roundedOrNaN(double hi, double lo) {
  const DD v = fastTwoSum(hi, lo);
  const double error = std::fabs(v.hi) * 0x1p-63;
  const double up = v.hi + (v.lo + error);
  return up == v.hi + (v.lo - error) ? up : kNaN;
}

// sin r and cos r to about 2^-64 in doubles, from the table and short
// series: NaN where that is not enough to round them.
SineCosine quickReducedSineCosine(Split split) {
  const double t = split.t.hi;
  const double x = t * t;
  const auto& f = kInverseFactorial;
  // sin t = t + sinRest, cos t = 1 + cosRest, each rest to 2^-66 of one.
  const double sinRest =
      split.t.lo +
      t * x * (-f[3].hi + x * (f[5].hi + x * (-f[7].hi + x * f[9].hi)));
  const double cosRest =
      x * (-f[2].hi + x * (f[4].hi + x * (-f[6].hi + x * f[8].hi))) -
      t * split.t.lo;
  if (split.j == 0) {
    return {roundedOrNaN(t, sinRest), roundedOrNaN(1.0, cosRest)};
  }
  const SinCosDD& step =
      kStepTable[static_cast<std::size_t>(split.j < 0 ? -split.j : split.j)];
  const double sign = split.j < 0 ? -1.0 : 1.0;
  const DD s{sign * step.sin.hi, sign * step.sin.lo};
  const DD& c = step.cos;
  // sin r = s + c t + (s cosRest + c sinRest), cos r = c - s t + (...),
  // the leading products and sums exact.
  const DD ct = twoProduct(c.hi, t);
  const DD sinLead = twoSum(s.hi, ct.hi);
  const double sinLow =
      sinLead.lo + ct.lo + s.lo + c.lo * t + s.hi * cosRest + c.hi * sinRest;
  const DD st = twoProduct(s.hi, t);
  const DD cosLead = twoSum(c.hi, -st.hi);
  const double cosLow =
      cosLead.lo - st.lo + c.lo - s.lo * t + c.hi * cosRest - s.hi * sinRest;
  return {roundedOrNaN(sinLead.hi, sinLow), roundedOrNaN(cosLead.hi, cosLow)};
}

// sin r and cos r for |r| <= pi/4 (a little more after rounding):
// r = j/64 + t, and the sums of angles from the table.
SinCosDD reducedSineCosine(DD r) {
  const Split split = splitAngle(r);
  const int j = split.j;
  if (j == 0) return smallSineCosine(r);
  const DD& t = split.t;
  const SinCosDD small = smallSineCosine(t);
  const SinCosDD& step = kStepTable[static_cast<std::size_t>(j < 0 ? -j : j)];
  const DD stepSin = j < 0 ? negate(step.sin) : step.sin;
  return {
      add(multiply(stepSin, small.cos), multiply(step.cos, small.sin)),
      add(multiply(step.cos, small.cos), negate(multiply(stepSin, small.sin)))};
}

// The bits of 2/pi, 1280 of them, behind two words of zeros that stand for
// the integer places of the smallest angles reduced.
constexpr std::uint64_t kTwoOverPi[] = {
    0,
    0,
    0xa2f9836e4e441529,
    0xfc2757d1f534ddc0,
    0xdb6295993c439041,
    0xfe5163abdebbc561,
    0xb7246e3a424dd2e0,
    0x06492eea09d1921c,
    0xfe1deb1cb129a73e,
    0xe88235f52ebb4484,
    0xe99c7026b45f7e41,
    0x3991d639835339f4,
    0x9c845f8bbdf9283b,
    0x1ff897ffde05980f,
    0xef2f118b5a0a6d1f,
    0x6d367ecf27cb09b7,
    0x4f463f669e5fea2d,
    0x7527bac7ebe5f17b,
    0x3d0739f78a5292ea,
    0x6bfb5fb11f8d5d08,
    0x56033046fc7b6bab,
    0xf0cfbc209af4361d,
};

// The 64 bits of the table from bit position `at` on.
std::uint64_t twoOverPiBits(int at) {
  const auto word = static_cast<std::size_t>(at / 64);
  const int shift = at % 64;
  if (shift == 0) return kTwoOverPi[word];
  return (kTwoOverPi[word] << shift) | (kTwoOverPi[word + 1] >> (64 - shift));
}

struct Reduced {
  unsigned quadrant;  // x = (quadrant + 4n) * pi/2 + r
  DD r;               // |r| <= pi/4
};

// Reduces x > pi/4 by multiples of pi/2, with the exact product of x and
// enough bits of 2/pi: x = m 2^e, and the bits of 2/pi worth 4 or more
// after the product are whole turns and left out.  The 256 bits of the
// fraction that remain hold r to well over 106 bits even for the doubles
// that come closest to a multiple of pi/2 (about 2^-61 away).
Reduced reduce(double x) {
  const auto bits = std::bit_cast<std::uint64_t>(x);
  const int e = static_cast<int>(bits >> 52) - 1075;
  const std::uint64_t m =
      (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  // Window of 320 bits starting at the bit of 2/pi worth 2^(63 - e) before
  // the product; the product's binary point then falls 256 bits from its
  // end.  Little-endian words.
  const int first = e - 63 + 127;
  std::uint64_t window[5];
  for (int k = 0; k < 5; ++k) window[4 - k] = twoOverPiBits(first + 64 * k);
  std::uint64_t product[6];
  Wide carry = 0;
  for (int k = 0; k < 5; ++k) {
    const Wide sum = Wide{m} * window[k] + carry;
    product[k] = static_cast<std::uint64_t>(sum);
    carry = sum >> 64;
  }
  product[5] = static_cast<std::uint64_t>(carry);
  auto quadrant = static_cast<unsigned>(product[4] & 3);
  // The fraction in [0, 1), or its distance below the next quadrant.
  std::uint64_t* fraction = product;
  bool negative = false;
  if ((fraction[3] >> 63) != 0) {
    negative = true;
    ++quadrant;
    unsigned borrow = 1;
    for (int k = 0; k < 4; ++k) {
      fraction[k] = ~fraction[k] + borrow;
      borrow = borrow != 0 && fraction[k] == 0 ? 1 : 0;
    }
  }
  int top = 3;
  while (top >= 0 && fraction[top] == 0) --top;
  if (top < 0) return {quadrant & 3, {0.0, 0.0}};
  // 128 bits from the leading one.
  const int zeros = std::countl_zero(fraction[top]);
  const auto word = [&](int k) { return k >= 0 ? fraction[k] : 0; };
  Wide lead = (Wide{word(top)} << 64) | word(top - 1);
  if (zeros != 0) {
    lead = (lead << zeros) | (word(top - 2) >> (64 - zeros));
  }
  constexpr std::uint64_t kMask53 = (std::uint64_t{1} << 53) - 1;
  const auto high = static_cast<std::uint64_t>(lead >> 75);
  const auto middle = static_cast<std::uint64_t>(lead >> 22) & kMask53;
  const int exponent = 64 * top - zeros - 245;
  const DD f = fastTwoSum(static_cast<double>(high) * twoTo(exponent),
                          static_cast<double>(middle) * twoTo(exponent - 53));
  const DD r = multiply(f, kHalfPi);
  return {quadrant & 3, negative ? negate(r) : r};
}

// Reduces pi/4 < x < 2^20 by k pi/2 with pi/2 in three parts, the first
// two of 33 bits so that k times either is exact: r to about 2^-100, which
// the quick sums need only where r is not tiny.
Reduced quickReduce(double x) {
  constexpr double kHalfPi1 = 0x1.921fb544p+0;
  constexpr double kHalfPi2 = 0x1.0b4611a6p-34;
  constexpr double kHalfPi3 = 0x1.3198a2e037073p-69;
  const double k = std::round(x * 0x1.45f306dc9c883p-1);
  // x and k pi/2 are within a factor 2 of each other: exact.
  const DD r = twoSum(x - k * kHalfPi1, -(k * kHalfPi2));
  return {static_cast<unsigned>(static_cast<int>(k) & 3),
          add(r, negate(twoProduct(k, kHalfPi3)))};
}

// --- arctangent, logarithm, exponential ------------------------------------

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

// ln x for a positive finite x: x = m 2^e with m in [sqrt(1/2), sqrt(2)),
// and ln m = 2 atanh(s) with s = (m - 1)/(m + 1), |s| < 0.172.
DD logarithm(double x) {
  int e = 0;
  if (x < std::numeric_limits<double>::min()) {
    x *= 0x1p54;
    e = -54;
  }
  const auto bits = std::bit_cast<std::uint64_t>(x);
  e += static_cast<int>(bits >> 52) - 1023;
  auto m = std::bit_cast<double>((bits & ((std::uint64_t{1} << 52) - 1)) |
                                 (std::uint64_t{1023} << 52));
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

// v 2^k with a single rounding, for v in [1/2, 2] and any k that leaves the
// result above half the least subnormal.
double scaled(double v, int k) {
  if (k > 1023) return v * twoTo(1023) * twoTo(k - 1023);
  if (k < -1022) return v * twoTo(k + 1000) * twoTo(-1000);
  return v * twoTo(k);
}

// e^w for -746 < w.hi < 710.
double exponential(DD w) {
  // ln 2 in three parts; k times either of the first two is exact.
  constexpr double kLn2High = 0x1.62e42fefa3800p-1;
  constexpr double kLn2Middle = 0x1.ef35793c76000p-45;
  constexpr double kLn2Low = 0x1.cc01f97b57a08p-87;
  const double k = std::round(w.hi * 0x1.71547652b82fep+0);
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
  const int scale = static_cast<int>(k);
  const double result = scaled(sum.hi, scale);
  if (result >= std::numeric_limits<double>::min()) return result;
  // A result below the normal range rounds sum.hi once more, to a coarser
  // step.  Where that rounding met a tie, sum.lo says on which side of it
  // the exact value lies.
  const double back = result * twoTo(1000) * twoTo(-scale - 1000);
  const double dropped = sum.hi - back;
  if (std::fabs(dropped) == twoTo(-1075 - scale) && sum.lo != 0 &&
      (dropped > 0) == (sum.lo > 0)) {
    return std::nextafter(result, dropped > 0 ? kInfinity : 0.0);
  }
  return result;
}

// x^y for a positive finite x other than 1 and a finite nonzero y.
double positivePower(double x, double y) {
  // A power of two to a power that leaves a power of two is exact, even
  // where it lies halfway between two subnormals.
  const auto bits = std::bit_cast<std::uint64_t>(x);
  if ((bits & ((std::uint64_t{1} << 52) - 1)) == 0 &&
      x >= std::numeric_limits<double>::min()) {
    const DD exponent =
        twoProduct(static_cast<double>(static_cast<int>(bits >> 52) - 1023), y);
    if (exponent.lo == 0 && std::trunc(exponent.hi) == exponent.hi) {
      if (exponent.hi > 1023) return kInfinity;
      if (exponent.hi <= -1075) return 0.0;  // 2^-1075 ties to even: 0
      return scaled(1.0, static_cast<int>(exponent.hi));
    }
  }
  const DD lnX = logarithm(x);
  // |ln x| >= 2^-53 here, so the products below stay finite.
  const double estimate = lnX.hi * y;
  if (estimate > 710.0) return kInfinity;
  if (estimate < -746.0) return 0.0;
  return exponential(multiply(lnX, y));
}

}  // namespace

namespace rounded {

SineCosine sineCosine(double x) {
  if (!std::isfinite(x)) return {kNaN, kNaN};
  const double magnitude = std::fabs(x);
  // sin x rounds to x, cos x to 1.
  if (magnitude < 0x1p-27) return {x, 1.0};
  constexpr double kQuarterPi = 0x1.921fb54442d18p-1;
  const bool near = magnitude > kQuarterPi && magnitude < 0x1p20;
  Reduced reduced = magnitude <= kQuarterPi ? Reduced{0, {magnitude, 0.0}}
                    : near                  ? quickReduce(magnitude)
                                            : reduce(magnitude);
  // Mostly the quick sums round; the rest, about three in a thousand, and
  // the angles that come close to a multiple of pi/2, take the long ones.
  SineCosine value{kNaN, kNaN};
  if (!near || std::fabs(reduced.r.hi) > 0x1p-30) {
    value = quickReducedSineCosine(splitAngle(reduced.r));
  }
  if (std::isnan(value.sin) || std::isnan(value.cos)) {
    if (near) reduced = reduce(magnitude);
    const SinCosDD exact = reducedSineCosine(reduced.r);
    value = {exact.sin.hi, exact.cos.hi};
  }
  double sin = 0.0;
  double cos = 0.0;
  switch (reduced.quadrant) {
    case 0:
      sin = value.sin;
      cos = value.cos;
      break;
    case 1:
      sin = value.cos;
      cos = -value.sin;
      break;
    case 2:
      sin = -value.sin;
      cos = -value.cos;
      break;
    default:
      sin = -value.cos;
      cos = value.sin;
      break;
  }
  return {x < 0 ? -sin : sin, cos};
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

double power(double x, double y) {
  if (y == 0 || x == 1) return 1.0;
  if (std::isnan(x) || std::isnan(y)) return kNaN;
  const double magnitude = std::fabs(x);
  if (std::isinf(y)) {
    if (magnitude == 1) return 1.0;
    return (magnitude < 1) == (y < 0) ? kInfinity : 0.0;
  }
  const bool whole = std::trunc(y) == y;
  const bool odd = whole && std::fabs(y) < 0x1p53 && std::fmod(y, 2.0) != 0;
  if (x == 0 || std::isinf(x)) {
    const double result = (x == 0) == (y < 0) ? kInfinity : 0.0;
    return odd && std::signbit(x) ? -result : result;
  }
  if (x < 0) {
    if (!whole) return kNaN;
    const double result = positivePower(magnitude, y);
    return odd ? -result : result;
  }
  return positivePower(x, y);
}

}  // namespace rounded
}  // namespace zervalon
