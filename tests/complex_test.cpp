// Tests of the complex value type: construction, polar form, arithmetic and
// the principal logarithm, on the values whose residues the design fixes.

#include "complex/complex.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "capture.h"
#include "text/forms.h"

namespace zervalon {
namespace {

// What writeRect prints for z, so a test can compare the exact text, including how a sign or a
// zero part comes out.
std::string rect(const Complex& z) {
  return testing::captured([&](TextOut& out) { writeRect(out, z); });
}

// One double as TextOut prints it, to six significant digits: 1/3 gives "0.333333". Values that
// agree that far look alike here.
std::string text(double x) {
  return testing::captured([&](TextOut& out) { out.number(x); });
}

// One value with its expected modulus, angle and printed text; r and theta are compared exactly,
// without tolerance.
struct ValueCase {
  const char* name;
  Complex value;
  double r;
  double theta;
  const char* text;
};

TEST(Complex, PolarPartsAndTextOfTypicalValues) {
  // PI is the program's own constant, a little short of the true pi, so expected angles are built
  // from it and not from a library value.
  const double quarter = PI / 2.0;
  // arctan 1 and arctan(-4/3) rounded to nearest.
  const double atanOne = 0x1.921fb54442d18p-1;
  const double atanMinusFourThirds = -0x1.dac670561bb4fp-1;
  // The angle of a zero depends on how it was made: the default value has 0, while Complex(0, 0)
  // has -PI/2. In the third quadrant the angle is the arctangent of b/a less PI: for -1-i that is
  // arctan 1 - PI, about -2.356.
  const ValueCase cases[] = {
      {"default", Complex(), 0, 0, "0+0i"},
      {"zero", Complex(0, 0), 0, -quarter, "0+0i"},
      {"i*2", Complex(0, 2), 2, quarter, "0+2i"},
      {"-i*2", Complex(0, -2), 2, -quarter, "0+-2i"},
      {"-1", Complex(-1, 0), 1, PI, "-1+0i"},
      {"-1-i", Complex(-1, -1), std::sqrt(2.0), atanOne - PI, "-1+-1i"},
      {"1-i", Complex(1, -1), std::sqrt(2.0), -atanOne, "1+-1i"},
      {"3-4i", Complex(3, -4), 5, atanMinusFourThirds, "3+-4i"},
      {"conjugate of 3", Complex(3, 0).conjugate(), 3, 0, "3+0i"},
      {"fromPolar(-2, 0)", fromPolar(-2, 0), 2, PI, "-2+0i"},
      {"log(-1)", principalLog(Complex(-1, 0)), PI, quarter, "0+3.14159i"},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.value.getR(), c.r);
    EXPECT_EQ(c.value.getTheta(), c.theta);
    EXPECT_EQ(rect(c.value), c.text);
  }
}

// Both values print "+0i" and EXPECT_EQ takes -0.0 for 0, so only signbit shows that the imaginary
// part is a negative zero. The last check matters because a plain atan2(-0.0, -1) would give minus
// pi, where the angle here must be PI.
TEST(Complex, NegativeZeroImaginaryPartsStillGiveThetaPi) {
  EXPECT_TRUE(std::signbit(Complex(3, 0).conjugate().getB()));
  EXPECT_TRUE(std::signbit(fromPolar(-2, 0).getB()));
  EXPECT_EQ(Complex(-1, -0.0).getTheta(), PI);
}

TEST(Complex, FromPolarKeepsTheResidueOfTheShortPi) {
  // 2 sin(PI) is about 7.18e-9 because PI falls about 3.59e-9 short of pi. That residue must
  // survive into the text, and it brings the angle read back just below PI.
  const Complex z = fromPolar(2, PI);
  EXPECT_EQ(rect(z), "-2+7.17959e-009i");
  EXPECT_EQ(z.getR(), 2);
  EXPECT_LT(z.getTheta(), PI);
  EXPECT_GT(z.getTheta(), PI - 1e-8);
}

// The first quotient by hand: (1+2i)(3-4i) = 11+2i, and divided by |3+4i|^2 = 25 that is
// 0.44+0.08i.
TEST(Complex, Arithmetic) {
  const struct {
    const char* name;
    Complex value;
    const char* text;
  } cases[] = {
      {"(1+2i)/(3+4i)", Complex(1, 2).divide(Complex(3, 4)), "0.44+0.08i"},
      {"1/i", Complex(1, 0).divide(Complex(0, 1)), "0+-1i"},
      {"1/3", Complex(1, 0).divide(Complex(3, 0)), "0.333333+0i"},
      {"i*i", Complex(0, 1).multiply(Complex(0, 1)), "-1+0i"},
      {"(1+2i)+(3-4i)", Complex(1, 2).add(Complex(3, -4)), "4+-2i"},
      {"(1+2i)-(3-4i)", Complex(1, 2).subtract(Complex(3, -4)), "-2+6i"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rect(c.value), c.text);
  }
}

TEST(Complex, DivisionByZeroGivesNaNParts) {
  // 1/|w|^2 is infinite here, and infinity times the zero parts is NaN. NaN never equals itself,
  // hence isnan.
  const Complex q = Complex(1, 0).divide(Complex(0, 0));
  EXPECT_TRUE(std::isnan(q.getA()));
  EXPECT_TRUE(std::isnan(q.getB()));
  EXPECT_EQ(rect(q), "nan+nani");
}

// Moduli whose squares leave the doubles, the modulus itself inside.
TEST(Complex, ModuliAcrossTheWholeRange) {
  constexpr double kMax = std::numeric_limits<double>::max();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // Squaring the parts directly would fail both ways: (3e-200)^2 underflows to 0 and (1e155)^2
  // overflows, though the moduli 5e-200 and 1e155 are ordinary doubles. With parts kMax and
  // -kMax/2 the modulus itself is about 1.118 kMax, so infinity is the right answer.
  const struct {
    const char* name;
    Complex value;
    const char* r;
  } cases[] = {
      {"1e-160", Complex(1e-160, 0), "1e-160"},
      {"-1e-160", Complex(-1e-160, 0), "1e-160"},
      {"-1e-160i", Complex(0, -1e-160), "1e-160"},
      {"1e-160 exp(i PI/2)", fromPolar(1e-160, PI / 2.0), "1e-160"},
      {"3e-200-4e-200i", Complex(3e-200, -4e-200), "5e-200"},
      {"the smallest double", Complex(0x1p-1074, 0), "4.94066e-324"},
      {"1e155", Complex(1e155, 0), "1e+155"},
      {"-1e155i", Complex(0, -1e155), "1e+155"},
      {"1e155 exp(i PI)", fromPolar(1e155, PI), "1e+155"},
      {"-3e200+4e200i", Complex(-3e200, 4e200), "5e+200"},
      {"1e308+1e308i", Complex(1e308, 1e308), "1.41421e+308"},
      {"the largest double", Complex(-kMax, 0), "1.79769e+308"},
      // Infinite or NaN where the parts make it so.
      {"beyond the largest double", Complex(kMax, -kMax / 2), "inf"},
      {"an infinite part", Complex(1, -kInf), "inf"},
      {"a NaN part", Complex(std::nan(""), 1e200), "nan"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(text(c.value.getR()), c.r);
  }
  // The table compares six printed digits only; these two require the modulus of a number on an
  // axis to be exact to the last bit.
  EXPECT_EQ(Complex(1e-160, 0).getR(), 1e-160);
  EXPECT_EQ(Complex(0, -kMax).getR(), kMax);
}

// Quotients whose 1/|w|^2, or the dividend times it, leave the doubles.
TEST(Complex, QuotientsAcrossTheWholeRange) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const Complex one(1, 0);
  // For 1/1e-160 the factor 1/|w|^2 would be 1e320, beyond the doubles, while the quotient 1e160
  // fits; for 1e200/1e200 it would be 1e-400 and vanish. An infinite divisor still gives NaN, not
  // 0: the factor is 0, and 0 times infinity is NaN.
  const struct {
    const char* name;
    Complex value;
    const char* text;
  } cases[] = {
      {"1/1e-160", one.divide(Complex(1e-160, 0)), "1e+160+0i"},
      {"1/-1e-160", one.divide(Complex(-1e-160, 0)), "-1e+160+0i"},
      {"1/1e-160i", one.divide(Complex(0, 1e-160)), "0+-1e+160i"},
      {"1/1e160", one.divide(Complex(1e160, 0)), "1e-160+0i"},
      {"1e200/1e200", Complex(1e200, 0).divide(Complex(1e200, 0)), "1+0i"},
      {"the smallest double over itself",
       Complex(0x1p-1074, 0).divide(Complex(0x1p-1074, 0)), "1+0i"},
      {"(1+i)/(1-i), both times 1e-160",
       Complex(1e-160, 1e-160).divide(Complex(1e-160, -1e-160)), "0+1i"},
      {"0/1e-160", Complex(0, 0).divide(Complex(1e-160, 0)), "0+0i"},
      {"1e300/1e-5", Complex(1e300, 0).divide(Complex(0, 1e-5)), "0+-1e+305i"},
      {"1e-300/1e15", Complex(1e-300, 0).divide(Complex(1e15, 0)), "1e-315+0i"},
      // Beyond the doubles, or from a zero or infinite divisor.
      {"(1e300+1e300i)/(1e-10+1e-10i)",
       Complex(1e300, 1e300).divide(Complex(1e-10, 1e-10)), "inf+0i"},
      {"1/0", one.divide(Complex(0, 0)), "nan+nani"},
      {"1/inf", one.divide(Complex(kInf, 0)), "nan+nani"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rect(c.value), c.text);
  }
}

// Comparing bit patterns tells -0.0 from 0.0, which == does not.
std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// Parts of moderate size, from zeros of either sign to about 2^500.
std::vector<double> moderateParts(int lowest, int highest, int step) {
  // Zeros of both signs go in first, so pairs of parts also cover the axes and the origin.
  std::vector<double> parts = {0.0, -0.0};
  for (const double m : {1.0, 7.0 / 3.0, PI, 9.99}) {
    for (int e = lowest; e <= highest; e += step) {
      // ldexp only changes the exponent here, so each magnitude keeps the same significand bits at
      // every scale.
      parts.push_back(std::ldexp(m, e));
      parts.push_back(-std::ldexp(m, e));
    }
  }
  return parts;
}

// Wherever no step leaves the normal doubles, the modulus and the quotient
// are those of the plain formulas, bit for bit.
TEST(Complex, ModerateValuesKeepThePlainArithmetic) {
  // Squares and their sums between 2^-1000 and 2^1008.
  const std::vector<double> wide = moderateParts(-500, 500, 50);
  for (const double a : wide) {
    for (const double b : wide) {
      const Complex z(a, b);
      // ASSERT ends the test at the first mismatch; the loops make 170 * 170 = 28900 pairs, too
      // many to report one by one.
      ASSERT_EQ(bits(z.getR()), bits(std::sqrt(b * b + a * a))) << a << b;
    }
  }
  // Here 1/|w|^2, the dividend times it and the quotient's products stay
  // between 2^-970 and 2^970.
  const std::vector<double> narrow = moderateParts(-240, 240, 120);
  std::vector<Complex> values;
  for (const double a : narrow) {
    for (const double b : narrow) values.emplace_back(a, b);
  }
  // The 42 parts make 1764 values, and every nonzero one divides all of them, about 3.1 million
  // quotients.
  for (const Complex& w : values) {
    // Only the four zeros, one for each pairing of signs, have modulus 0; they have no finite
    // 1/|w|^2 to compare with.
    if (w.getR() == 0) continue;
    // Two divisions by the modulus, not one by its square: each rounds, so 1/(r*r) could differ in
    // the last bit and fail the comparison.
    double s = 1.0 / w.getR();
    s = s / w.getR();
    for (const Complex& z : values) {
      // The order counts for the same reason: the dividend is scaled first and then multiplied by
      // the conjugate, both as full complex products, whose zero terms also settle the signs of
      // zero parts.
      const Complex plain = z.multiply(Complex(s, 0.0)).multiply(w.conjugate());
      const Complex q = z.divide(w);
      ASSERT_EQ(bits(q.getA()), bits(plain.getA()));
      ASSERT_EQ(bits(q.getB()), bits(plain.getB()));
    }
  }
}

// The two zeros are equal although their angles differ (-PI/2 and 0), and there is no tolerance: a
// difference of 1e-300 in one part is enough to make values unequal.
TEST(Complex, EqualsComparesOnlyTheRectangularParts) {
  EXPECT_TRUE(Complex(0, 0).equals(Complex()));
  EXPECT_FALSE(Complex(1, 0).equals(Complex(1, -1e-300)));
}

TEST(Complex, PrintExpWritesModulusAndArgument) {
  // The angle of 2i is PI/2, printed to six digits as 1.5708.
  EXPECT_EQ(
      testing::captured([](TextOut& out) { printExp(out, Complex(0, 2)); }),
      "2exp[i1.5708]");
}

}  // namespace
}  // namespace zervalon
