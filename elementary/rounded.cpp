#include "elementary/rounded.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "elementary/bits.h"

namespace zervalon {
namespace {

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

// v rounded to a whole number (ties to even), for |v| < 2^51.  Adding
// 1.5 2^52 leaves no bits below the point; the libm round is a call.
constexpr double nearestWhole(double v) {
  constexpr double kShifter = 0x1.8p52;
  return (v + kShifter) - kShifter;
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
  const double nearest = nearestWhole(r.hi * kSteps);
  // r.hi and j/64 are within a factor 2 of each other unless j is 0: the
  // difference is exact.
  return {static_cast<int>(nearest), twoSum(r.hi - nearest / kSteps, r.lo)};
}

constexpr double kSign[] = {1.0, -1.0};

// The quick phase.  For 0 <= r <= pi/4 + 2^-30, r = a + T with a = j/64
// and |T| <= 1/128, and with S = sin a, C = cos a:
//   sin r = S + C T + S (cos T - 1) + C (sin T - T),
//   cos r = C - S T + C (cos T - 1) - S (sin T - T).
// Only C T and S T need more than a double, and they are not formed with a
// Dekker product: S and C are cut into a top, a multiple of 2^-32 below 1,
// and a rest under 2^-33; T into a top, a multiple of 2^-27 of at most
// 2^-7, and a rest under 2^-28.  Top times top is then an exact double
// (fewer than 2^32 2^20 < 2^53 units of 2^-59), and each other product is
// small enough to be rounded on its own.
struct QuickStep {
  double sinTop;
  double sinRest;  // S - sinTop, rounded (error below 2^-86)
  double sin;      // S rounded
  double cosTop;
  double cosRest;
  double cos;
};
constexpr auto kQuickSteps = [] {
  std::array<QuickStep, kStepTable.size()> steps{};
  constexpr double kShifter = 0x1.8p20;  // leaves multiples of 2^-32
  for (std::size_t j = 0; j < steps.size(); ++j) {
    const SinCosDD& step = kStepTable[j];
    const double sinTop = (step.sin.hi + kShifter) - kShifter;
    const double cosTop = (step.cos.hi + kShifter) - kShifter;
    // hi - top is exact: a multiple of ulp(hi) below 2^-33.
    steps[j] = {sinTop, (step.sin.hi - sinTop) + step.sin.lo, step.sin.hi,
                cosTop, (step.cos.hi - cosTop) + step.cos.lo, step.cos.hi};
  }
  return steps;
}();

// hi + lo rounded, where |lo| <= 2^-13 |hi|, |hi| >= 2^-900 and hi + lo is
// within 2^-64 |hi + lo| of the exact value; NaN where that could decide
// the rounding.  E = 2^-63 |hi| is exact, and lo + E is rounded by at most
// 2^-53 (2^-13 + 2^-63) |hi| < 2^-65.9 |hi|: hi + (lo + E) is at least
// hi + lo + 2^-63.3 |hi|, above the exact value, and hi + (lo - E) below
// it.  Rounding is monotonic, so where both round alike so does the value.
double quickRounded(double hi, double lo) {
  const double error = std::fabs(hi) * 0x1p-63;
  const double up = hi + (lo + error);
  return up == hi + (lo - error) ? up : kNaN;
}

// sin r and cos r rounded, for r = hi + lo, 0 <= hi <= pi/4 + 2^-30,
// |lo| <= ulp(hi) / 2, and r within 2^-70 |r| of the angle meant; NaN
// where the quick sums are not enough to round them.
//
// The error, relative to the result, stays under 2^-64 (quickRounded):
// worst for sin r at j = 1, where S <= 2 sin r and C <= 128 sin r.  With
// |t| <= 2^-7, |sin T - T| <= 2^-23.5 and |cos T - 1| <= 2^-15:
//   cos T - 1 from its series in doubles, within 3.1 2^-53 2^-15, times
//     S: 2^-65.4;
//   the rounding of S (cos T - 1) and of the last sum: 2^-67 and 2^-66.9;
//   sin T - T within 4.1 2^-53 of itself (2^-67.5), 1/6 rounded (2^-70),
//     the rounding of its product with C and of the sums before (2^-69.6,
//     2^-67.5);
//   the series cut after t^9 and t^8, the tables, the rests of T and of S
//     and C, lo's second-order effects, and r's own error: under 2^-68 in
//     all.
// That is 2^-64.2; cos r >= 0.69 and sin r at j = 0 (where the quick
// sums are t + (lo + (sin T - T)) and 1 + (cos T - 1)) fare better.
SineCosine quickSineCosine(double hi, double lo) {
  const double nearest = nearestWhole(hi * kSteps);
  const double t = hi - nearest / kSteps;  // exact, as in splitAngle
  const double x = t * t;
  const auto& f = kInverseFactorial;
  // sin T - T and cos T - 1 for T = t + lo: the next terms of the series,
  // t^9/9! and t^8/8!, are below 2^-74.5 of T and 2^-71.3; lo counts as lo
  // (in T) and -t lo (in cos T - 1); its other effects are below 2^-68 lo.
  const double sinPart = t * x * (-f[3].hi + x * (f[5].hi - x * f[7].hi));
  const double cosPart = x * (-f[2].hi + x * (f[4].hi - x * f[6].hi)) - t * lo;
  if (nearest == 0) {
    return {quickRounded(t, lo + sinPart), quickRounded(1.0, cosPart)};
  }
  const QuickStep& step = kQuickSteps[static_cast<std::size_t>(nearest)];
  constexpr double kShifter = 0x1.8p25;  // leaves multiples of 2^-27
  const double top = (t + kShifter) - kShifter;
  const double rest = (t - top) + lo;  // t - top is exact
  // For j >= 1, S > 2^-6 > |C top| and C > 1/2 > |S top|: fastTwoSum will
  // do.  The small terms are summed from the smallest up.
  const DD sinLead = fastTwoSum(step.sinTop, step.cosTop * top);
  const double sinLow =
      ((((sinLead.lo + step.sinRest) + step.cosRest * t) + step.cosTop * rest) +
       step.cos * sinPart) +
      step.sin * cosPart;
  const DD cosLead = fastTwoSum(step.cosTop, -(step.sinTop * top));
  const double cosLow =
      ((((cosLead.lo + step.cosRest) - step.sinRest * t) - step.sinTop * rest) -
       step.sin * sinPart) +
      step.cos * cosPart;
  return {quickRounded(sinLead.hi, sinLow), quickRounded(cosLead.hi, cosLow)};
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
  const DoubleBits fields(x);
  const int e = fields.exponent() - DoubleBits::kFractionBits;
  const std::uint64_t m = fields.significand();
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

// The long phase, out of line: the quick one is what runs, and stays small.
[[gnu::noinline]] SineCosine longSineCosine(const Reduced& reduced) {
  const SinCosDD exact = reducedSineCosine(reduced.r);
  return {exact.sin.hi, exact.cos.hi};
}

// Reduces pi/4 < x < 2^20 by k pi/2, with pi/2 = P1 + P2 + P3 + d where
// P1 and P2 have 33 bits and |d| < 2^-122.  k < 2^19.4, so k P1 and k P2
// are exact; x and k P1 are within a factor 2 of each other (k = 0 leaves
// r = x), so x - k P1 is exact, and the twoSum with k P2 too.  What is
// left out or rounded: k d (< 2^-102.6), k P3 rounded (< 2^-103.4) and its
// sum with the twoSum's low part (< 2^-49.3, rounded by < 2^-102.3).  So r
// is within 2^-101 of x - k pi/2, which the quick sums take only where
// |r| > 2^-30 (2^-71 of r); the final fastTwoSum is exact there.
Reduced quickReduce(double x) {
  constexpr double kHalfPi1 = 0x1.921fb544p+0;
  constexpr double kHalfPi2 = 0x1.0b4611a6p-34;
  constexpr double kHalfPi3 = 0x1.3198a2e037073p-69;
  const double k = nearestWhole(x * 0x1.45f306dc9c883p-1);
  const DD r = twoSum(x - k * kHalfPi1, -(k * kHalfPi2));
  return {static_cast<unsigned>(static_cast<int>(k) & 3),
          fastTwoSum(r.hi, r.lo - k * kHalfPi3)};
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

// --- rounding a wide value once --------------------------------------------

// A nonnegative integer in 64-bit limbs, the lowest first.
using Limbs = std::span<const std::uint64_t>;

int bitLength(Limbs n) {
  for (std::size_t k = n.size(); k-- > 0;) {
    if (n[k] != 0) {
      return 64 * static_cast<int>(k) + static_cast<int>(std::bit_width(n[k]));
    }
  }
  return 0;
}

bool bitAt(Limbs n, int at) {
  return (n[static_cast<std::size_t>(at / 64)] >> (at % 64) & 1) != 0;
}

// Whether any bit below position `at` is set.
bool anyBelow(Limbs n, int at) {
  const auto word = static_cast<std::size_t>(at / 64);
  for (std::size_t k = 0; k < word; ++k) {
    if (n[k] != 0) return true;
  }
  const int shift = at % 64;
  return shift != 0 && (n[word] << (64 - shift)) != 0;
}

// The `count` (at most 53) bits of n from position `from` on.
std::uint64_t bitsFrom(Limbs n, int from, int count) {
  if (count == 0) return 0;
  const auto word = static_cast<std::size_t>(from / 64);
  const int shift = from % 64;
  std::uint64_t bits = n[word] >> shift;
  if (shift != 0 && word + 1 < n.size()) bits |= n[word + 1] << (64 - shift);
  return bits & ((std::uint64_t{1} << count) - 1);
}

// n 2^e rounded to the nearest double, ties to even: to 53 bits in the
// normal range, to a multiple of 2^-1074 below it, infinity from
// 2^1024 - 2^970 on.
double roundToDouble(Limbs n, int e) {
  const int length = bitLength(n);
  if (length == 0) return 0.0;
  const int top = length - 1 + e;  // n 2^e is in [2^top, 2^(top + 1))
  if (top >= 1024) return kInfinity;
  const int precision = top >= -1022 ? 53 : top + 1075;
  if (precision < 0) return 0.0;  // below half the least subnormal
  const int dropped = length - precision;
  std::uint64_t q = 0;
  if (dropped <= 0) {
    q = bitsFrom(n, 0, length) << -dropped;
  } else {
    q = bitsFrom(n, dropped, precision);
    if (bitAt(n, dropped - 1) && ((q & 1) != 0 || anyBelow(n, dropped - 1))) {
      ++q;
    }
  }
  // q <= 2^53 and the power is in range: exact, or 2^1024 and infinite.
  return std::ldexp(static_cast<double>(q), top - precision + 1);
}

// n +- error in place, n with a spare top limb; false where n < error
// (n is then zero).
bool addError(std::span<std::uint64_t> n, Wide error, bool subtract) {
  for (std::size_t k = 0; k < n.size(); ++k) {
    const auto part = static_cast<std::uint64_t>(error);
    error >>= 64;
    const std::uint64_t before = n[k];
    if (subtract) {
      n[k] = before - part;
      error += n[k] > before ? 1U : 0U;
    } else {
      n[k] = before + part;
      error += n[k] < before ? 1U : 0U;
    }
    if (error == 0 && k >= 1) return true;
  }
  if (error == 0) return true;
  std::fill(n.begin(), n.end(), 0);
  return false;
}

// The double nearest to a value known to lie within error of n 2^e, or
// NaN where values in that interval round to two doubles.  n has a spare
// top limb.  Rounding is monotonic: if both ends round alike, so does
// every value between them.
double roundedOrNaN(Limbs n, int e, Wide error) {
  // The first attempt's three limbs stay off the heap.
  std::array<std::uint64_t, 3> shortLow{};
  std::array<std::uint64_t, 3> shortHigh{};
  std::vector<std::uint64_t> longLow;
  std::vector<std::uint64_t> longHigh;
  std::span<std::uint64_t> low(shortLow.data(), n.size());
  std::span<std::uint64_t> high(shortHigh.data(), n.size());
  if (n.size() > shortLow.size()) {
    longLow.resize(n.size());
    longHigh.resize(n.size());
    low = longLow;
    high = longHigh;
  }
  std::copy(n.begin(), n.end(), low.begin());
  std::copy(n.begin(), n.end(), high.begin());
  addError(low, error, true);
  addError(high, error, false);
  const double down = roundToDouble(low, e);
  const double up = roundToDouble(high, e);
  return down == up ? down : kNaN;
}

// --- power ------------------------------------------------------------------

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

// x^y where it is a double or lies halfway between two, for a positive
// finite x other than 1 and a finite nonzero y; NaN elsewhere.  With
// x = a 2^e and y = n 2^s (a and n odd), x^y is a dyadic rational only
// where:
//   - a = 1: x^y = 2^(e y), a dyadic rational iff e y is a whole number;
//   - a > 1: y > 0 and a is a 2^k-th power t^(2^k) and 2^k divides e,
//     where k = max(0, -s); then x^y = t^(n 2^max(0, s)) 2^(e y).  Since
//     a < 2^53, k <= 5.  Every double and every point halfway between two
//     has an odd part below 2^54, so t^(n 2^max(0, s)) must be too.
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

double exactPower(double x, double y) {
  const OddScaled base = oddScaled(x);
  const OddScaled power = oddScaled(y);
  if (base.odd == 1) return exactPowerOfTwo(base.exponent, power, y < 0);
  if (y < 0) return kNaN;
  return exactRootPower(base, power);
}

// e^w as s 2^k, s = sum.hi + sum.lo in [0.7, 1.42], for -746 < w.hi < 710.
struct Scaled {
  DD sum;
  int k;
};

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

// Fixed point: `limbs` 64-bit words, the lowest first, the lowest
// `fraction` of them below the point.  Every operation but addition
// truncates towards zero.
struct Fixed {
  std::vector<std::uint64_t> limbs;
  std::size_t fraction;
};

Fixed fixedInteger(std::uint64_t value, std::size_t fraction) {
  Fixed f{std::vector<std::uint64_t>(fraction + 2, 0), fraction};
  f.limbs[fraction] = value;
  return f;
}

bool isZero(const Fixed& a) {
  return std::all_of(a.limbs.begin(), a.limbs.end(),
                     [](std::uint64_t w) { return w == 0; });
}

int compare(const Fixed& a, const Fixed& b) {
  for (std::size_t k = a.limbs.size(); k-- > 0;) {
    if (a.limbs[k] != b.limbs[k]) return a.limbs[k] < b.limbs[k] ? -1 : 1;
  }
  return 0;
}

void addTo(Fixed& a, const Fixed& b) {
  unsigned carry = 0;
  for (std::size_t k = 0; k < a.limbs.size(); ++k) {
    const Wide sum = Wide{a.limbs[k]} + b.limbs[k] + carry;
    a.limbs[k] = static_cast<std::uint64_t>(sum);
    carry = static_cast<unsigned>(sum >> 64);
  }
}

// a - b for a >= b.
void subtractFrom(Fixed& a, const Fixed& b) {
  unsigned borrow = 0;
  for (std::size_t k = 0; k < a.limbs.size(); ++k) {
    const std::uint64_t before = a.limbs[k];
    a.limbs[k] = before - b.limbs[k] - borrow;
    borrow =
        (before < b.limbs[k] || (before == b.limbs[k] && borrow != 0)) ? 1 : 0;
  }
}

void multiplySmall(Fixed& a, std::uint64_t m) {
  Wide carry = 0;
  for (auto& word : a.limbs) {
    const Wide product = Wide{word} * m + carry;
    word = static_cast<std::uint64_t>(product);
    carry = product >> 64;
  }
}

void divideSmall(Fixed& a, std::uint64_t d) {
  Wide rest = 0;
  for (std::size_t k = a.limbs.size(); k-- > 0;) {
    const Wide part = (rest << 64) | a.limbs[k];
    a.limbs[k] = static_cast<std::uint64_t>(part / d);
    rest = part % d;
  }
}

Fixed product(const Fixed& a, const Fixed& b) {
  const std::size_t size = a.limbs.size();
  std::vector<std::uint64_t> full(2 * size, 0);
  for (std::size_t i = 0; i < size; ++i) {
    Wide carry = 0;
    for (std::size_t j = 0; j < size; ++j) {
      const Wide sum = Wide{a.limbs[i]} * b.limbs[j] + full[i + j] + carry;
      full[i + j] = static_cast<std::uint64_t>(sum);
      carry = sum >> 64;
    }
    full[i + size] = static_cast<std::uint64_t>(carry);
  }
  Fixed p{std::vector<std::uint64_t>(size), a.fraction};
  std::copy_n(full.begin() + static_cast<std::ptrdiff_t>(a.fraction), size,
              p.limbs.begin());
  return p;
}

// a 2^shift.
void scaleBy(Fixed& a, int shift) {
  const auto size = static_cast<int>(a.limbs.size());
  std::vector<std::uint64_t> out(a.limbs.size(), 0);
  for (int k = 0; k < size; ++k) {
    // Bit 64 k + b of a moves to 64 k + b + shift.
    const int to = 64 * k + shift;
    const int word = to >= 0 ? to / 64 : -((-to + 63) / 64);
    const int bit = to - 64 * word;
    const std::uint64_t w = a.limbs[static_cast<std::size_t>(k)];
    if (word >= 0 && word < size) {
      out[static_cast<std::size_t>(word)] |= w << bit;
    }
    if (bit != 0 && word + 1 >= 0 && word + 1 < size) {
      const int next = word + 1;
      out[static_cast<std::size_t>(next)] |= w >> (64 - bit);
    }
  }
  a.limbs = std::move(out);
}

double toDouble(const Fixed& a) {
  double value = 0.0;
  for (std::size_t k = 0; k < a.limbs.size(); ++k) {
    value +=
        std::ldexp(static_cast<double>(a.limbs[k]),
                   64 * (static_cast<int>(k) - static_cast<int>(a.fraction)));
  }
  return value;
}

struct SignedFixed {
  Fixed magnitude;
  bool negative;
};

SignedFixed sum(SignedFixed a, SignedFixed b) {
  if (a.negative == b.negative) {
    addTo(a.magnitude, b.magnitude);
    return a;
  }
  if (compare(a.magnitude, b.magnitude) < 0) std::swap(a, b);
  subtractFrom(a.magnitude, b.magnitude);
  return a;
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
    // sin(-r) = -sin r, cos(-r) = cos r.
    const double sign = kSign[reduced.r.hi < 0 ? 1 : 0];
    value = quickSineCosine(sign * reduced.r.hi, sign * reduced.r.lo);
    value.sin *= sign;
  }
  if (std::isnan(value.sin) || std::isnan(value.cos)) {
    value = longSineCosine(near ? reduce(magnitude) : reduced);
  }
  // sin(r + q pi/2) is sin r, cos r, -sin r, -cos r for q = 0 .. 3, and
  // the cosine the same a quadrant later; chosen without branches, which
  // the random quadrants of a listing would mispredict.
  const unsigned q = reduced.quadrant;
  const bool odd = (q & 1) != 0;
  const double sin = odd ? value.cos : value.sin;
  const double cos = odd ? value.sin : value.cos;
  return {sin * kSign[((q >> 1) ^ (x < 0 ? 1U : 0U)) & 1],
          cos * kSign[((q + 1) >> 1) & 1]};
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

}  // namespace rounded
}  // namespace zervalon
