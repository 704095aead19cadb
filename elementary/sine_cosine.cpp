// The correctly rounded sine and cosine: a quick sum in doubles where it
// decides the rounding, double-doubles where it does not.
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "elementary/bits.h"
#include "elementary/double_double.h"
#include "elementary/rounded.h"

namespace zervalon::rounded {
namespace {

// sin and cos of one angle in double-doubles.
struct SinCosDD {
  DD sin;
  DD cos;
};

// The table steps: sin and cos of j/64 for j = 0 .. 51, which covers a
// reduced angle up to pi/4.
constexpr int kSteps = 64;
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

}  // namespace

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

}  // namespace zervalon::rounded
