// The correctly rounded functions give the correctly rounded value, bit for
// bit, on every system: each expected value below is the exact result rounded
// to nearest, worked out to 400 bits elsewhere and written here by hand.
// Several are values that a C library of the day rounds the other way.
#include "elementary/rounded.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zervalon::rounded {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kTrue = std::numeric_limits<double>::denorm_min();

// Equal bits, so that +0 and -0 differ and every NaN matches.
::testing::AssertionResult sameDouble(double got, double want) {
  if ((std::isnan(got) && std::isnan(want)) ||
      (got == want && std::signbit(got) == std::signbit(want))) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "got " << std::hexfloat << got << ", want " << want;
}

TEST(CorrectlyRounded, SineAndCosine) {
  const struct {
    const char* name;
    double x;
    double sin;
    double cos;
  } cases[] = {
      {"zero", 0.0, 0.0, 1.0},
      {"negative zero", -0.0, -0.0, 1.0},
      {"tiny", 0x1p-30, 0x1p-30, 1.0},
      {"the short pi", 3.14159265, 0x1.ed609d1a62633p-29, -1.0},
      {"half the short pi", 1.570796325, 1.0, 0x1.ed609d1a62633p-30},
      {"pi/2 rounded", 0x1.921fb54442d18p+0, 1.0, 0x1.1a62633145c07p-54},
      {"-pi/2 rounded", -0x1.921fb54442d18p+0, -1.0, 0x1.1a62633145c07p-54},
      // Far out, where the x87 sine fails (elementary.h).
      {"1e22", 1e22, -0x1.b453ab76bf397p-1, 0x1.0be2cef01c8f4p-1},
      {"largest double", kMax, 0x1.452fc98b34e97p-8, -0x1.fffe62ecfab75p-1},
      // The double closest to a multiple of pi/2.
      {"6381956970095103 * 2^797", 0x1.6ac5b262ca1ffp+849, 1.0,
       -0x1.14ae72e6ba22fp-61},
      // glibc 2.36 rounds these sines up or down by one unit.
      {"5.36", 0x1.570146fb64bfp+2, -0x1.9880bd5702d2fp-1,
       0x1.34a84b43481c5p-1},
      {"2^803 multiple", -0x1.6a7bb7cac41bap+803, -0x1.d71d31429b0ecp-1,
       0x1.90fa0595be5c6p-2},
      {"infinity", kInf, kNaN, kNaN},
      {"NaN", kNaN, kNaN, kNaN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SineCosine got = sineCosine(c.x);
    EXPECT_TRUE(sameDouble(got.sin, c.sin));
    EXPECT_TRUE(sameDouble(got.cos, c.cos));
  }
}

TEST(CorrectlyRounded, ArctangentAndLogarithm) {
  const struct {
    const char* name;
    double (*function)(double);
    double x;
    double want;
  } cases[] = {
      {"atan 1", arctangent, 1.0, 0x1.921fb54442d18p-1},
      {"atan -4/3", arctangent, -4.0 / 3.0, -0x1.dac670561bb4fp-1},
      {"atan tiny", arctangent, -0x1p-40, -0x1p-40},
      {"atan -0", arctangent, -0.0, -0.0},
      {"atan 2^61", arctangent, 0x1p61, 0x1.921fb54442d18p+0},
      {"atan -inf", arctangent, -kInf, -0x1.921fb54442d18p+0},
      {"atan NaN", arctangent, kNaN, kNaN},
      // glibc 2.36 rounds this one up by a unit.
      {"atan -0.0896", arctangent, -0x1.6fb8ea4ddb22bp-4,
       -0x1.6ebd39b750349p-4},
      {"log 1", naturalLog, 1.0, 0.0},
      {"log 10", naturalLog, 10.0, 0x1.26bb1bbb55516p+1},
      {"log least subnormal", naturalLog, kTrue, -0x1.74385446d71c3p+9},
      {"log largest", naturalLog, kMax, 0x1.62e42fefa39efp+9},
      {"log 0", naturalLog, 0.0, -kInf},
      {"log -1", naturalLog, -1.0, kNaN},
      {"log inf", naturalLog, kInf, kInf},
      // glibc 2.36 rounds these away from zero by a unit.
      {"log 5.6e-12", naturalLog, 0x1.8bcc0afb839f6p-38, -0x1.9e763f12a0a38p+4},
      {"log 2^130", naturalLog, 0x1.7defd806b3a9ep+130, 0x1.6a096eb7870cbp+6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(sameDouble(c.function(c.x), c.want));
  }
}

TEST(CorrectlyRounded, Power) {
  const struct {
    const char* name;
    double x;
    double y;
    double want;
  } cases[] = {
      {"cube root of 8", 8.0, 1.0 / 3.0, 2.0},
      {"square root of 2 squared", 0x1.6a09e667f3bcdp+0, 2.0,
       0x1.0000000000001p+1},
      {"2^-1074", 2.0, -1074.0, kTrue},
      {"2^-1075 ties to 0", 2.0, -1075.0, 0.0},
      {"4^-537.5 ties to 0", 4.0, -537.5, 0.0},
      {"2^1023", 2.0, 1023.0, 0x1p1023},
      {"2^1024 overflows", 2.0, 1024.0, kInf},
      {"10^-320.3", 10.0, -320.3, 0x0.00000000003f6p-1022},
      {"0.1^400", 0.1, 400.0, 0.0},
      // glibc 2.36 rounds these up by a unit.
      {"60.7^-0.0634", 0x1.e5da1ba0323d8p+5, -0x1.038c60f00f9ap-4,
       0x1.8ab1eb341ce23p-1},
      {"28.3^-0.455", 0x1.c53ea583184f9p+4, -0x1.d1e1167ce5fp-2,
       0x1.bf553f65b5375p-3},
      // Below the normal range the step is 2^-1074, not 2^-1022's ulp.
      {"just below 2^-1022", 0x1.bdb8cdadbe12p-103, 10.0,
       0x0.fffffffffffffp-1022},
      {"just below 2^-1022, y not whole", 0x1.03ecbee9b1f27p-11,
       0x1.7461233cd3e4dp+6, 0x0.fffffffffffffp-1022},
      // Exactly halfway between two doubles: ties to even.
      {"7^19", 7.0, 19.0, 0x1.43f9e0d2d93ecp+53},
      {"6^34", 6.0, 34.0, 0x1.d9fe779881944p+87},
      {"halfway between subnormals", 0x1.4p-213, 5.0, 0x0.000000000061ap-1022},
      {"2^-1075 from a subnormal base", 0x1p-1024, 0x1.0ccp+0, 0.0},
      // Within about 2^-102 of a halfway point.
      {"sqrt(1 - 2^-53)", 0x1.fffffffffffffp-1, 0.5, 0x1.fffffffffffffp-1},
      {"1 / (1 - 2^-53)", 0x1.fffffffffffffp-1, -1.0, 0x1.0000000000001p+0},
      {"(1 - 2^-53)^1.5", 0x1.fffffffffffffp-1, 1.5, 0x1.fffffffffffffp-1},
      {"(2^-10 - 2^-63)^-3", 0x1.fffffffffffffp-11, -3.0,
       0x1.0000000000002p+30},
      // The special cases of C.
      {"x^0", kNaN, 0.0, 1.0},
      {"1^y", 1.0, kNaN, 1.0},
      {"NaN^y", kNaN, 2.0, kNaN},
      {"x^NaN", 2.0, kNaN, kNaN},
      {"0^-1", 0.0, -1.0, kInf},
      {"-0^-1", -0.0, -1.0, -kInf},
      {"-0^3", -0.0, 3.0, -0.0},
      {"0^0.5", 0.0, 0.5, 0.0},
      {"inf^-2", kInf, -2.0, 0.0},
      {"-inf^3", -kInf, 3.0, -kInf},
      {"0.5^inf", 0.5, kInf, 0.0},
      {"0.5^-inf", 0.5, -kInf, kInf},
      {"-1^inf", -1.0, kInf, 1.0},
      {"-1^2^1000", -1.0, 0x1p+1000, 1.0},
      {"-1^-max", -1.0, -kMax, 1.0},
      {"-1^(2^53 - 1)", -1.0, 0x1.fffffffffffffp+52, -1.0},
      {"-8^(1/3)", -8.0, 1.0 / 3.0, kNaN},
      {"-2^3", -2.0, 3.0, -8.0},
      {"-2^-2", -2.0, -2.0, 0.25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(sameDouble(power(c.x, c.y), c.want));
  }
}

}  // namespace
}  // namespace zervalon::rounded
