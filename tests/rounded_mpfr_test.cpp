// The correctly rounded functions against MPFR, bit for bit: C's special
// values, the hardest cases known for each function, and a sweep of random
// inputs.  Expected values come from MPFR at run time
// (tests/support/mpfr_reference.h).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "elementary/rounded.h"
#include "tests/support/mpfr_reference.h"

namespace zervalon::rounded {
namespace {

using mpfr_reference::Binary64;
using mpfr_reference::sameDouble;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kMin = std::numeric_limits<double>::min();
constexpr double kTrue = std::numeric_limits<double>::denorm_min();

::testing::AssertionResult agrees(const char* what, double got, double want) {
  if (sameDouble(got, want)) return ::testing::AssertionSuccess();
  // One message: the result would start each insertion afresh, in decimal.
  return ::testing::AssertionFailure()
         << (::testing::Message()
             << what << ": got " << std::hexfloat << got << ", MPFR " << want);
}

// Arguments every one-argument function is tried on, each also negated:
// zeros, infinities, NaN, the ends of the ranges, where the functions
// change their method, and the published hardest cases of the sine, cosine
// and logarithm (those that agree with a halfway point to 59 bits and more
// beyond the last place).
constexpr double kArguments[] = {
    0.0,
    kInf,
    kNaN,
    kTrue,
    kMin,
    0x0.fffffffffffffp-1022,
    kMax,
    1.0,
    0x1p-27,
    0x1.fffffffffffffp-28,
    0x1p-30,
    0x1p60,
    0x1.0000000000001p60,
    0x1p20,
    0x1.921fb54442d18p-1,
    0x1.921fb54442d18p+0,
    1e22,
    0x1.6ac5b262ca1ffp+849,
    0x1.6a09e667f3bcdp+0,
    0x1.6a09e667f3bccp-1,
    // sine and cosine
    0x1.005023d32fee5p+1,
    0x1.00874a5f9fc33p-13,
    0x1.0192deafac33fp+0,
    0x1.034c2318b3f2dp+0,
    0x1.04394261cffa6p-1,
    0x1.06800e629d672p-23,
    0x1.184a0aa58191dp-24,
    0x1.30c7efbee12acp-24,
    0x1.45dd7c26e54b9p-24,
    0x1.58868e3115187p-24,
    0x1.695b9b149a438p-24,
    0x1.1fa6b462b1c81p+1,
    0x1.6a8730cd13abcp-1,
    0x1.65ddbedbb99d2p-1,
    0x1.5a6f19f60d638p-1,
    // logarithm
    0x1.a6ae5142326b5p+0,
    0x1.a6ba95b1520f9p+0,
    0x1.c877cba59d0acp+0,
    0x1.1e852e6951306p+1,
    0x1.f003daa798b71p+0,
    0x1.6f6cc943605c5p+11,
    0x1.a455a70c31d8p+13,
    0x1.561031d4db97cp+16,
    0x1.7d822b508bb3bp+20,
    0x1.187473f1019f6p+31,
    0x1.a6004162f2b8cp+45,
    0x1.eb85cf7cd78a1p+3,
};

TEST(RoundedAgainstMpfr, OneArgumentFunctions) {
  Binary64 mpfr;
  for (const double magnitude : kArguments) {
    for (const double x : {magnitude, -magnitude}) {
      SCOPED_TRACE(::testing::Message() << std::hexfloat << "x = " << x);
      const SineCosine got = sineCosine(x);
      EXPECT_TRUE(agrees("sin", got.sin, mpfr.sin(x)));
      EXPECT_TRUE(agrees("cos", got.cos, mpfr.cos(x)));
      EXPECT_TRUE(agrees("atan", arctangent(x), mpfr.atan(x)));
      EXPECT_TRUE(agrees("log", naturalLog(x), mpfr.log(x)));
    }
  }
}

TEST(RoundedAgainstMpfr, Power) {
  const struct {
    const char* name;
    double x;
    double y;
  } cases[] = {
      // C's special values.
      {"x^0", kNaN, 0.0},
      {"x^-0", kInf, -0.0},
      {"1^NaN", 1.0, kNaN},
      {"1^-inf", 1.0, -kInf},
      {"NaN^1", kNaN, 1.0},
      {"2^NaN", 2.0, kNaN},
      {"0^-3", 0.0, -3.0},
      {"-0^-3", -0.0, -3.0},
      {"-0^-4", -0.0, -4.0},
      {"-0^-0.5", -0.0, -0.5},
      {"-0^-inf", -0.0, -kInf},
      {"-0^3", -0.0, 3.0},
      {"-0^4", -0.0, 4.0},
      {"-0^0.5", -0.0, 0.5},
      {"-0^inf", -0.0, kInf},
      {"-1^inf", -1.0, kInf},
      {"-1^-inf", -1.0, -kInf},
      {"0.5^inf", 0.5, kInf},
      {"0.5^-inf", 0.5, -kInf},
      {"-2^inf", -2.0, kInf},
      {"-2^-inf", -2.0, -kInf},
      {"-inf^-3", -kInf, -3.0},
      {"-inf^-2.5", -kInf, -2.5},
      {"-inf^3", -kInf, 3.0},
      {"-inf^2.5", -kInf, 2.5},
      {"inf^-1", kInf, -1.0},
      {"inf^0.5", kInf, 0.5},
      {"-8^(1/3)", -8.0, 1.0 / 3.0},
      {"-2^(2^53 - 1)", -2.0, 0x1.fffffffffffffp+52},
      {"-1^(2^53 - 1)", -1.0, 0x1.fffffffffffffp+52},
      {"-1^(2^53 + 2)", -1.0, 0x1.0000000000001p+53},
      // -1 to an even power past 2^996, where the product of y's halves
      // overflows.
      {"-1^2^1000", -1.0, 0x1p+1000},
      {"-1^max", -1.0, kMax},
      {"-1^-max", -1.0, -kMax},
      {"-1^0x1.ffffffcp+996", -1.0, 0x1.ffffffcp+996},
      {"2^max", 2.0, kMax},
      {"0.5^max", 0.5, kMax},
      {"max^-max", kMax, -kMax},
      // Just below the least normal: a multiple of 2^-1074, not 2^-1022.
      {"below the normal range, 10", 0x1.bdb8cdadbe12p-103, 10.0},
      {"below the normal range, 20", 0x1.ddb680117ab12p-52, 20.0},
      {"below the normal range, y not whole", 0x1.03ecbee9b1f27p-11,
       0x1.7461233cd3e4dp+6},
      // Exactly halfway between two doubles: ties to even.
      {"7^19", 7.0, 19.0},
      {"6^34", 6.0, 34.0},
      {"3^34", 3.0, 34.0},
      {"halfway between subnormals", 0x1.4p-213, 5.0},
      {"2^-1075 from a subnormal", 0x1p-1024, 0x1.0ccp+0},
      {"2^-1075", 2.0, -1075.0},
      {"4^-537.5", 4.0, -537.5},
      {"(3^4 2^-1000)^(5/4)", 0x1.44p-994, 1.25},
      {"(2^52 + 1)^2", 0x1.0000000000001p+52, 2.0},
      // Within about 2^-102 of a halfway point.
      {"sqrt of the double below 1", 0x1.fffffffffffffp-1, 0.5},
      {"1 / the double below 1", 0x1.fffffffffffffp-1, -1.0},
      {"(1 - 2^-53)^1.5", 0x1.fffffffffffffp-1, 1.5},
      {"(2^-10 - 2^-63)^-3", 0x1.fffffffffffffp-11, -3.0},
      {"(1 + 2^-52)^0.5", 0x1.0000000000001p+0, 0.5},
      {"(1 + 2^-52)^-0.5", 0x1.0000000000001p+0, -0.5},
      // Overflow and underflow at their edges.
      {"just below overflow", 0x1.fffffffffffffp+1023, 1.0},
      {"overflow", 0x1.fffffffffffffp+511, 2.0},
      {"least subnormal", kTrue, 1.0},
      {"least subnormal squared", kTrue, 2.0},
      {"e^709.78", 0x1.5bf0a8b145769p+1, 0x1.62e42fefa39efp+9},
  };
  Binary64 mpfr;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(agrees("pow", power(c.x, c.y), mpfr.pow(c.x, c.y)));
    if (!std::isnan(c.x)) {
      EXPECT_TRUE(agrees("pow of -x", power(-c.x, c.y), mpfr.pow(-c.x, c.y)));
    }
  }
}

// A double from random bits: every class of double, but mostly of either
// sign and any exponent.
double anyDouble(std::mt19937_64& random) {
  return std::bit_cast<double>(random());
}

// Random inputs in the ranges where the work is: angles up to 2^20 and
// beyond, arguments near 1 for the logarithm, powers whose result stays
// finite, whole powers of small bases, and bases near 1.
TEST(RoundedAgainstMpfr, RandomSweep) {
  constexpr int kEach = 20000;
  std::mt19937_64 random(20240611);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  Binary64 mpfr;
  int failures = 0;
  const auto check = [&](const char* what, double x, double y, double got,
                         double want) {
    if (!sameDouble(got, want) && ++failures <= 10) {
      ADD_FAILURE() << what << std::hexfloat << "(" << x << ", " << y
                    << "): got " << got << ", MPFR " << want;
    }
  };
  for (int i = 0; i < kEach; ++i) {
    const double wide = anyDouble(random);
    const double angle =
        std::ldexp(unit(random) - 0.5, static_cast<int>(random() % 26));
    const double nearOne =
        1.0 + std::ldexp(unit(random) - 0.5, -static_cast<int>(random() % 40));
    for (const double x : {wide, angle, nearOne}) {
      const SineCosine got = sineCosine(x);
      check("sin", x, 0.0, got.sin, mpfr.sin(x));
      check("cos", x, 0.0, got.cos, mpfr.cos(x));
      check("atan", x, 0.0, arctangent(x), mpfr.atan(x));
      check("log", x, 0.0, naturalLog(x), mpfr.log(x));
    }
    const double base = std::ldexp(0.5 + unit(random) / 2,
                                   static_cast<int>(random() % 2100) - 1075);
    const double exponent = (unit(random) - 0.5) * 1500.0 /
                            std::max(1.0, std::fabs(std::log2(base)));
    const auto small = static_cast<double>(random() % 1000);
    const auto whole =
        static_cast<double>(static_cast<int>(random() % 80) - 40);
    const double powers[][2] = {
        {wide, anyDouble(random)},
        {base, exponent},
        {-small, whole},
        {nearOne,
         std::ldexp(unit(random) - 0.5, static_cast<int>(random() % 64))}};
    for (const auto& p : powers) {
      check("pow", p[0], p[1], power(p[0], p[1]), mpfr.pow(p[0], p[1]));
    }
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace zervalon::rounded
