// The digits mode's general power: the exact values found first, the
// others to N digits.
#include <gtest/gtest.h>

#include <string>

#include "digits/power.h"
#include "tests/support/capture.h"
#include "tests/support/typed.h"

namespace zervalon::digits {
namespace {

Operand operand(const char* first, const char* second,
                Operand::Form form = Operand::Form::rectangular) {
  Operand value;
  EXPECT_TRUE(testing::readTypedOperand(first, second,
                                        form == Operand::Form::polar, value));
  return value;
}

TEST(DigitsPower, ExactZerosAndTheOtherNumbers) {
  constexpr auto polar = Operand::Form::polar;
  const struct {
    Operand z;
    Operand exponent;
    bool solve;
    int digits;
    const char* a;
    const char* b;
    const char* c;
    const char* d;
  } cases[] = {
      // A real c: B = 0; z on the positive axis: C = 0; whole Re c: D = 0
      // (the default prints a residue 1.77636e-015 for D here).
      {operand("2", "0"), operand("3", "0"), false, 6, "2.07944", "0", "0",
       "0"},
      {operand("0", "1"), operand("0", "1"), false, 30,
       "-1.57079632679489661923132169164", "-6.28318530717958647692528676656",
       "0", "0"},
      {operand("-1", "0"), operand("0.5", "0"), false, 6, "0", "0", "1.5708",
       "3.14159"},
      // |z| = 1 from decimals that are no binary fractions.
      {operand("0.6", "0.8"), operand("2", "0"), false, 6, "0", "0", "1.85459",
       "0"},
      // A polar z with r = -1 and angle 0 is -1, argument pi.
      {operand("-1", "0", polar), operand("0.5", "0"), false, 6, "0", "0",
       "1.5708", "3.14159"},
      // D brought into (-2pi, 0] for a negative Re c, to 0 when it is whole.
      {operand("2", "0"), operand("-0.25", "0"), false, 6, "-0.173287", "0",
       "0", "-1.5708"},
      {operand("2", "0"), operand("-3", "1"), false, 6, "-2.07944", "-6.28319",
       "0.693147", "0"},
      {operand("2", "0"), operand("2.75", "0"), false, 6, "1.90615", "0", "0",
       "4.71239"},
      // The solved form takes 1/c exactly: 1/3, and 1/0.5 = 2 is whole.
      {operand("-8", "0"), operand("3", "0"), true, 6, "0.693147", "0",
       "1.0472", "2.0944"},
      {operand("-8", "0"), operand("0.5", "0"), true, 6, "4.15888", "0",
       "6.28319", "0"},
      // A polar z's typed angle is a rational argument, so C = Re c theta
      // (Im c = 0) and A = -Im c theta (|z| = 1) are rationals, rounded
      // exactly, ties to even: C = 0.025, 0.6172839450617283945061728394505
      // and 0.225 are halfway.
      {operand("1", "0.1", polar), operand("0.25", "0"), false, 1, "0", "0",
       "0.02", "2"},
      {operand("1", "1.234567890123456789012345678901", polar),
       operand("0.5", "0"), false, 30, "0", "0",
       "0.61728394506172839450617283945", "3.14159265358979323846264338328"},
      {operand("2", "0.45", polar), operand("2", "0"), true, 2, "0.35", "0",
       "0.22", "3.1"},
      {operand("1", "-0.5", polar), operand("0.25", "-0.25"), false, 2, "-0.12",
       "1.6", "-0.12", "1.6"},
      // The argument is the typed angle only inside (-pi, pi] and for a
      // positive modulus; else it is turned by pi, and transcendental.
      {operand("1", "3.1415", polar), operand("0.2", "0"), false, 3, "0", "0",
       "0.628", "1.26"},
      {operand("1", "-3.1416", polar), operand("0.2", "0"), false, 3, "0", "0",
       "0.628", "1.26"},
      {operand("-1", "0.5", polar), operand("0.25", "0"), false, 3, "0", "0",
       "-0.66", "1.57"},
      // z = 0 and c = 0 give the default's infinities and NaNs.
      {operand("0", "0"), operand("2", "0"), false, 6, "-inf", "0", "nan", "0"},
      {operand("0", "0", polar), operand("-1", "-1"), false, 6, "inf",
       "6.28319", "inf", "0"},
      {operand("1", "1"), operand("0", "0"), true, 6, "nan", "nan", "nan",
       "nan"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " " + c.b + " " + c.c + " " + c.d);
    const GeneralPowerText power =
        c.solve ? solvedPower(c.z, c.exponent, c.digits)
                : generalPower(c.z, c.exponent, c.digits);
    EXPECT_EQ(power.a, c.a);
    EXPECT_EQ(power.b, c.b);
    EXPECT_EQ(power.c, c.c);
    EXPECT_EQ(power.d, c.d);
  }
}

// Past its precision, Ziv's loop gives up and says so; exact numbers
// never enter it.
TEST(DigitsPower, GivesUpPlainlyPastItsPrecision) {
  const GeneralPowerText power =
      generalPower(operand("2", "0"), operand("1", "1"), 30, 64);
  EXPECT_EQ(power.a, "undecided");
  EXPECT_EQ(power.b, "undecided");
  EXPECT_EQ(power.c, "undecided");
  EXPECT_EQ(power.d, "0");
  const GeneralPowerText exact = generalPower(
      operand("1", "0.1", Operand::Form::polar), operand("0.25", "0"), 1, 64);
  EXPECT_EQ(exact.a, "0");
  EXPECT_EQ(exact.b, "0");
  EXPECT_EQ(exact.c, "0.02");
  EXPECT_EQ(exact.d, "undecided");
}

// The value for one k, as a listing writes it: a part is the exact "0"
// where the angle is a known multiple of pi/2 (z on an axis or a diagonal,
// |z| = 1 with Re c = 0), an exact rational off a rounding boundary is
// decided by its intervals, a polar c on z = 1 is the point 1 for k = 0,
// and a part on a boundary is undecided within the bits it is given.
// Checked against mpmath at 60 digits.
TEST(DigitsPower, ValueForOneK) {
  constexpr auto polar = Operand::Form::polar;
  const struct {
    Operand z;
    Operand exponent;
    bool solve;
    long k;
    int digits;
    const char* text;
  } cases[] = {
      {operand("-8", "0"), operand("0.5", "0"), false, 0, 10, "0+2.828427125i"},
      {operand("1", "1"), operand("2", "0"), false, 0, 6, "0+2i"},
      {operand("0", "1"), operand("3", "0"), false, 0, 6, "0+-1i"},
      {operand("0", "1"), operand("0", "1"), false, 0, 30,
       "0.207879576350761908546955619835+0i"},
      {operand("-1", "0"), operand("0.25", "0"), false, 2, 10,
       "-0.7071067812+-0.7071067812i"},
      {operand("2", "1", polar), operand("0.5", "0"), false, 1, 10,
       "-1.241089161+-0.6780100988i"},
      {operand("1", "0"), operand("2", "1", polar), false, 0, 10, "1+0i"},
      {operand("-8", "0"), operand("3", "0"), true, 0, 10, "1+1.732050808i"},
      {operand("-1", "0"), operand("2", "0"), true, 5, 5, "0+-1i"},
      {operand("0", "0"), operand("0.5", "0"), false, 3, 10, "0+0i"},
      {operand("0", "0"), operand("-0.5", "0"), false, 0, 10, "nan+nani"},
      {operand("2.25", "0"), operand("0.5", "0"), false, 0, 1, "undecided+0i"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const long maxBits = 4096;
    EXPECT_EQ(c.solve
                  ? solvedPowerValue(c.z, c.exponent, c.k, c.digits, maxBits)
                  : generalPowerValue(c.z, c.exponent, c.k, c.digits, maxBits),
              c.text);
  }
}

}  // namespace
}  // namespace zervalon::digits
