// The digits mode's listing of z^(n/d): exact parts, ties, the operand's
// forms, and ranges and threads that give the whole listing's bytes.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "digits/decimal.h"
#include "digits/handles.h"
#include "digits/rational.h"
#include "digits/rational_exact.h"
#include "listing/listing.h"
#include "tests/support/capture.h"
#include "tests/support/typed.h"

namespace zervalon::digits {
namespace {

// An operand typed as two decimals.
class Typed {
 public:
  Typed(bool polar, const char* x, const char* y) : polar_(polar) {
    Decimal value;
    EXPECT_EQ(testing::readTyped(x, value), Input::Status::ok);
    value.toRational(x_.get());
    EXPECT_EQ(testing::readTyped(y, value), Input::Status::ok);
    value.toRational(y_.get());
  }
  ExactOperand operand() const { return {polar_, x_.get(), y_.get()}; }

 private:
  bool polar_;
  Fraction x_;
  Fraction y_;
};

std::string lines(const RationalDigits& powers, int first, int last) {
  return testing::captured(
      [&](TextOut& out) { powers.writeLines(out, first, last); });
}

// The power as a trace names it: "2 + i 3 ^ 1/5", "3 exp i -2 ^ 5/7".
std::string named(bool polar, const char* x, const char* y, int n, int d) {
  return std::string(x) + (polar ? " exp i " : " + i ") + y + " ^ " +
         std::to_string(n) + "/" + std::to_string(d);
}

std::string joined(const std::vector<std::string>& texts) {
  std::string all;
  for (const std::string& text : texts) all += text + "\n";
  return all;
}

TEST(DigitsRational, ListingsWithExactAndRoundedParts) {
  const struct {
    bool polar;
    const char* x;
    const char* y;
    int n;
    int d;
    int digits;
    std::vector<std::string> expected;
  } cases[] = {
      // On the axes: the zeros are exact, the other parts too where the
      // modulus allows.
      {false, "16", "0", 1, 4, 30, {"2+0i", "0+2i", "-2+0i", "0+-2i"}},
      {false,
       "8",
       "0",
       1,
       3,
       30,
       {"2+0i", "-1+1.73205080756887729352744634151i",
        "-1+-1.73205080756887729352744634151i"}},
      {false,
       "1",
       "0",
       1,
       3,
       30,
       {"1+0i", "-0.5+0.866025403784438646763723170753i",
        "-0.5+-0.866025403784438646763723170753i"}},
      {false, "-1", "0", 1, 2, 30, {"0+1i", "0+-1i"}},
      {false, "0", "1", 2, 1, 30, {"-1+0i"}},
      {false, "4", "0", -1, 2, 30, {"0.5+0i", "-0.5+0i"}},
      // The fraction is not reduced: the values come round again.
      {false, "1", "0", 2, 4, 30, {"1+0i", "-1+0i", "1+0i", "-1+0i"}},
      // Choice 4 with w = -8, n = 3, d = 1: the 3 values of (-8)^(1/3).
      {false,
       "-8",
       "0",
       1,
       3,
       30,
       {"1+1.73205080756887729352744634151i", "-2+0i",
        "1+-1.73205080756887729352744634151i"}},
      // On a diagonal.
      {false, "1", "1", 4, 1, 30, {"-4+0i"}},
      {false, "-2", "2", 2, 1, 30, {"0+-8i"}},
      {false, "0", "2", 1, 2, 30, {"1+1i", "-1+-1i"}},
      // Ties at one digit go to even: 1.5 and 2.5 both to 2.
      {false, "-27", "0", 1, 3, 1, {"2+3i", "-3+0i", "2+-3i"}},
      // Gaussian rational roots off the axes.
      {false, "3", "4", 1, 2, 30, {"2+1i", "-2+-1i"}},
      {false, "4", "7.5", 1, 2, 1, {"2+2i", "-2+-2i"}},
      {false, "4", "7.5", 1, 2, 2, {"2.5+1.5i", "-2.5+-1.5i"}},
      {false, "-7", "24", -1, 2, 30, {"0.12+-0.16i", "-0.12+0.16i"}},
      // Polar operands: a negative modulus turns the argument by pi.
      {true,
       "-2",
       "0",
       1,
       2,
       30,
       {"0+1.41421356237309504880168872421i",
        "0+-1.41421356237309504880168872421i"}},
      {true, "1", "3.14", 2, 1, 6, {"0.999995+-0.0031853i"}},
      // Beyond the double range.
      {false,
       "1e1000",
       "0",
       1,
       3,
       20,
       {"2.1544346900318837218e+333+0i",
        "-1.0772173450159418609e+333+1.8657951723620640158e+333i",
        "-1.0772173450159418609e+333+-1.8657951723620640158e+333i"}},
      {false,
       "3e-500",
       "0",
       1,
       2,
       20,
       {"1.7320508075688772935e-250+0i", "-1.7320508075688772935e-250+0i"}},
      // Exact far beyond the doubles, the powers of ten set apart: ties
      // to even (6.25e-160000, 3.375e+-300000, -2.5e+150002 and
      // -1.375e-149997 are halfway) and no long wait.
      {false, "2.5e-80000", "0", 2, 1, 2, {"6.2e-160000+0i"}},
      {false, "1.5e-100000", "0", 3, 1, 3, {"3.38e-300000+0i"}},
      {false, "1.5e100000", "0", 3, 1, 3, {"3.38e+300000+0i"}},
      {false, "4e-80000", "0", -2, 1, 2, {"6.2e+159998+0i"}},
      {false, "5e50000", "5e50000", 3, 1, 1, {"-2e+150002+2e+150002i"}},
      {false,
       "-7.5e-99999",
       "1e-99998",
       3,
       2,
       3,
       {"-1.38e-149997+-2.5e-149998i", "1.38e-149997+2.5e-149998i"}},
      // Zero and the power 0.
      {false, "0", "0", 1, 3, 5, {"0+0i", "0+0i", "0+0i"}},
      {false, "0", "0", 0, 2, 5, {"1+0i", "1+0i"}},
      {false, "2", "3", 0, 1, 5, {"1+0i"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(named(c.polar, c.x, c.y, c.n, c.d) + " at " +
                 std::to_string(c.digits));
    const Typed z(c.polar, c.x, c.y);
    const RationalDigits powers(z.operand(), c.n, c.d, c.digits);
    ASSERT_EQ(powers.status(), RationalDigits::Status::values);
    ASSERT_EQ(powers.count(), c.d);
    EXPECT_EQ(lines(powers, 0, powers.count()), joined(c.expected));
    for (int i = 0; i < powers.count(); ++i) {
      EXPECT_EQ(powers.text(i), c.expected.at(static_cast<std::size_t>(i)));
    }
  }
}

TEST(DigitsRational, NoValuesWhereNoneExist) {
  const struct {
    const char* x;
    int n;
    int d;
    RationalDigits::Status status;
  } cases[] = {
      {"0", -1, 3, RationalDigits::Status::pole},
      {"1e100000", 10000, 1, RationalDigits::Status::overflow},
      {"1e-100000", 10000, 1, RationalDigits::Status::underflow},
      {"2", 1, 0, RationalDigits::Status::values},
      {"2", 1, -3, RationalDigits::Status::values},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.x) + " ^ " + std::to_string(c.n) + "/" +
                 std::to_string(c.d));
    const Typed z(false, c.x, "0");
    const RationalDigits powers(z.operand(), c.n, c.d, 30);
    EXPECT_EQ(powers.status(), c.status);
    EXPECT_EQ(powers.count(), 0);
  }
}

TEST(DigitsRational, RangesAndThreadsGiveTheWholeListingsBytes) {
  // Long enough for several runs and blocks; parts near zero come round
  // every quarter turn and take the direct way.
  const Typed z(false, "2", "3");
  const RationalDigits powers(z.operand(), 7, 20000, 30);
  const std::string whole = lines(powers, 0, powers.count());
  std::string pieces;
  for (const int cut : {0, 1, 4095, 4096, 4097, 9999, 12345}) {
    SCOPED_TRACE(cut);
    pieces = lines(powers, 0, cut) + lines(powers, cut, powers.count());
    EXPECT_EQ(pieces, whole);
  }
  // Blocks of 4096 lines, and of the listing's own 256 KiB, which cut the
  // runs of 4096 elsewhere.
  const LineCost own{.bytes = powers.lineBytes(), .start = powers.runStart()};
  for (const LineCost cost : {kShortLines, own}) {
    for (const unsigned threads : {2U, 3U}) {
      SCOPED_TRACE(std::to_string(threads) + " threads, blocks of " +
                   std::to_string(blockLines(cost)));
      EXPECT_EQ(testing::captured([&](TextOut& out) {
                  writeInBlocks(
                      out, powers.count(), threads,
                      [&powers](TextOut& block, int first, int last) {
                        powers.writeLines(block, first, last);
                      },
                      cost);
                }),
                whole);
    }
  }
}

// A value written on its own begins a run there: the base turned by a power
// of the step for each bit of its index, up to the 30 of an index near
// 2^31.  The expected texts are mpmath's at twice the digits and more.
TEST(DigitsRational, ARunBegunAtAnyIndex) {
  const struct {
    bool polar;
    const char* x;
    const char* y;
    int n;
    int d;
    int digits;
    int i;
    const char* text;
  } cases[] = {
      {false, "2", "3", 1, 2147483647, 30, 2147483646,
       "1.00000000059719880724779055337+-2.46818717083233973123399718442e-"
       "009i"},
      {false, "2", "3", 1, 2147483647, 30, 1431655765,
       "-0.499999999057647604809315166652+-0.866025405018091842378749220556i"},
      {false, "-0.5", "1e-7", 7, 1000003, 25, 1000002,
       "0.9999951477542604222778213+-2.199097729927789277657303e-005i"},
      {true, "3", "-2", 5, 65536, 40, 65535,
       "1.000083621277168684224969774376863672019+"
       "-0.0006320098160164076792115885297823845670852i"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(named(c.polar, c.x, c.y, c.n, c.d) + " value " +
                 std::to_string(c.i));
    const Typed z(c.polar, c.x, c.y);
    const RationalDigits powers(z.operand(), c.n, c.d, c.digits);
    EXPECT_EQ(powers.text(c.i), c.text);
    // The run from the value before gives the same line.
    EXPECT_EQ(lines(powers, c.i - 1, c.i + 1)
                  .substr(lines(powers, c.i - 1, c.i).size()),
              std::string(c.text) + "\n");
  }
}

// Exact parts far beyond the doubles are found before any rounding, their
// powers of ten set apart: Ziv's loop would never decide these ties.
TEST(DigitsRational, ExactPartsFarBeyondTheDoubles) {
  const struct {
    const char* x;
    const char* y;
    long n;
    long d;
    int digits;
    long j;
    const char* re;
    const char* im;
  } cases[] = {
      {"2.5e-80000", "0", 2, 1, 2, 0, "6.2e-160000", "0"},
      {"1.5e100000", "0", 3, 1, 3, 0, "3.38e+300000", "0"},
      {"0", "-2.5e-80000", 2, 1, 2, 0, "-6.2e-160000", "0"},
      // |z|^2 = 5e100001, an odd power of ten, and halfway at one digit.
      {"5e50000", "5e50000", 3, 1, 1, 0, "-2e+150002", "2e+150002"},
      // |z|^2 = 2e-100000 = 10^-99999 / 5.
      {"1e-50000", "1e-50000", 3, 1, 1, 0, "-2e-150000", "2e-150000"},
      {"-7.5e-99999", "1e-99998", 3, 2, 3, 0, "-1.38e-149997", "-2.5e-149998"},
      {"-7.5e-99999", "1e-99998", 3, 2, 3, 1, "1.38e-149997", "2.5e-149998"},
      {"-7.5e-99999", "1e-99998", -1, 2, 2, 0, "4e+49998", "-8e+49998"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.x) + " + i " + c.y + " ^ " +
                 std::to_string(c.n) + "/" + std::to_string(c.d) + " turn " +
                 std::to_string(c.j));
    const Typed z(false, c.x, c.y);
    const ExactParts parts(z.operand(), c.n, c.d, c.digits);
    const ExactParts::Texts texts = parts.at(c.j);
    ASSERT_NE(texts.re, nullptr);
    ASSERT_NE(texts.im, nullptr);
    EXPECT_EQ(*texts.re, c.re);
    EXPECT_EQ(*texts.im, c.im);
  }
}

TEST(DigitsRational, ValuesAsDoublesForAPicture) {
  const Typed z(false, "16", "0");
  const RationalDigits powers(z.operand(), 1, 4, 30);
  const struct {
    int i;
    double a;
    double b;
  } cases[] = {{0, 2, 0}, {1, 0, 2}, {2, -2, 0}, {3, 0, -2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.i);
    const RationalDigits::Parts parts = powers.value(c.i);
    EXPECT_EQ(parts.a, c.a);
    EXPECT_EQ(parts.b, c.b);
  }
}

TEST(DigitsRational, ExactRationalsRoundedToEven) {
  const struct {
    long num;
    long den;
    int digits;
    const char* expected;
    long exponent10 = 0;  // the rational times 10^exponent10
  } cases[] = {
      {5, 2, 1, "2"},
      {7, 2, 1, "4"},
      {-5, 2, 1, "-2"},
      {1, 3, 3, "0.333"},
      {999, 1, 2, "1e+003"},
      {1, 100000, 2, "1e-005"},
      {1, 8, 2, "0.12"},
      {3, 8, 2, "0.38"},
      {0, 1, 5, "0"},
      {25, 10, 1, "2e-160001", -160001},
      {35, 10, 1, "4e+160000", 160000},
      {-95, 10, 1, "-1e+200001", 200000},
      {15, 10, 1, "0.2", -1},
      {5, 1, 1, "5e-005", -5},
      {0, 1, 3, "0", 100000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.num) + "/" + std::to_string(c.den) + " e" +
                 std::to_string(c.exponent10));
    Fraction t;
    mpq_set_si(t.get(), c.num, static_cast<unsigned long>(c.den));
    mpq_canonicalize(t.get());
    EXPECT_EQ(roundedText(t.get(), c.exponent10, c.digits), c.expected);
    if (c.exponent10 == 0) {
      EXPECT_EQ(roundedText(t.get(), c.digits), c.expected);
    }
  }
}

}  // namespace
}  // namespace zervalon::digits
