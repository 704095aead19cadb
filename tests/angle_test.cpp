// reduceAngle against the loop that takes one turn at a time: its result
// bit for bit where the loop ends, fmod where one turn no longer changes x.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "powers/powers.h"
#include "tests/support/angle_reference.h"

namespace zervalon {
namespace {

using testing::reduced;
using testing::stepwise;

void expectSameBits(double x) {
  const double expected = stepwise(x);
  const double actual = reduced(x);
  ASSERT_EQ(std::signbit(actual), std::signbit(expected)) << x;
  ASSERT_EQ(actual, expected) << std::hexfloat << x;
}

TEST(ReduceAngle, KnownCoefficients) {
  EXPECT_EQ(reduced(3 * TURN), stepwise(3 * TURN));
  EXPECT_GT(reduced(3 * TURN), 1.7e-15);  // a remainder would give 8.9e-16
  EXPECT_EQ(reduced(2 * TURN), 0);
  EXPECT_EQ(reduced(PI), PI);
  EXPECT_EQ(reduced(-TURN), 0);
  EXPECT_FALSE(std::signbit(reduced(-TURN)));
  EXPECT_NEAR(reduced(-3 * PI), -PI, 1e-12);
  EXPECT_FALSE(std::signbit(reduced(0.0)));
  EXPECT_TRUE(std::signbit(reduced(-0.0)));
}

TEST(ReduceAngle, SpecialValues) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  EXPECT_TRUE(std::isnan(reduced(inf)));
  EXPECT_TRUE(std::isnan(reduced(-inf)));
  EXPECT_TRUE(std::isnan(reduced(std::numeric_limits<double>::quiet_NaN())));
  // Where a turn no longer changes the value, stepping would never end.
  for (const double x :
       {0x1p56 + 16, 1e300, -1e300, 1e17, std::numeric_limits<double>::max()}) {
    SCOPED_TRACE(x);
    EXPECT_EQ(reduced(x), std::fmod(x, TURN));
  }
}

TEST(ReduceAngle, MatchesTheLiteralLoopAcrossBinades) {
  std::mt19937_64 random(20261215);
  for (int e = -60; e <= 22; ++e) {
    const double low = std::ldexp(1.0, e);
    std::uniform_real_distribution<double> inBinade(low, 2 * low);
    for (int i = 0; i < 40; ++i) {
      const double x = inBinade(random);
      expectSameBits(x);
      expectSameBits(-x);
    }
    // The edges of the binade, where steps change their unit.
    expectSameBits(low);
    expectSameBits(std::nextafter(low, 0.0));
    expectSameBits(std::nextafter(2 * low, 0.0));
  }
}

TEST(ReduceAngle, MatchesTheLiteralLoopOnLongRuns) {
  // About 1.6e8 turns each, a fraction of a second of literal stepping.
  for (const double x : {1e9, 987654321.123, -1e9 + 0.25}) {
    SCOPED_TRACE(x);
    expectSameBits(x);
  }
}

TEST(ReduceAngle, HugeCoefficientsEndInOneTurn) {
  for (const double x : {1e15, 0x1p56, 0x1p56 - 8, 4.5e15, -1e15}) {
    SCOPED_TRACE(x);
    const double r = reduced(x);
    EXPECT_LT(std::fabs(r), TURN);
    EXPECT_EQ(std::signbit(r), std::signbit(x));
  }
}

}  // namespace
}  // namespace zervalon
