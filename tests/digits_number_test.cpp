// The digits mode's number text form and its typed decimals.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <string>

#include "digits/decimal.h"
#include "digits/number.h"

namespace zervalon::digits {
namespace {

// An MPFR number with its own precision, freed at the end of the scope.
class Real {
 public:
  explicit Real(const char* text, mpfr_prec_t precision = 4000) {
    mpfr_init2(x_, precision);
    mpfr_set_str(x_, text, 10, MPFR_RNDN);
  }
  Real(const Real&) = delete;
  Real& operator=(const Real&) = delete;
  ~Real() { mpfr_clear(x_); }
  mpfr_srcptr get() const { return x_; }

 private:
  mpfr_t x_;
};

TEST(DigitsNumber, ExactValuesInTheGeneralForm) {
  const struct {
    const char* value;
    int digits;
    const char* expected;
  } cases[] = {
      // Fixed notation, trailing zeros and the point dropped.
      {"2", 30, "2"},
      {"-2.5", 30, "-2.5"},
      {"0.125", 3, "0.125"},
      {"100", 3, "100"},
      {"0.0001", 3, "0.0001"},
      {"1.73205080756887729352744634150587236694", 30,
       "1.73205080756887729352744634151"},
      // The exponent form below 1e-4 and from 10^N, three exponent digits
      // at least, as many as it takes beyond.
      {"0.00001", 3, "1e-005"},
      {"12345", 3, "1.23e+004"},
      {"999", 3, "999"},
      {"1000", 3, "1e+003"},
      {"9995", 3, "1e+004"},
      {"1.5e1000", 30, "1.5e+1000"},
      {"-3e-500", 30, "-3e-500"},
      {"1e-100000", 1, "1e-100000"},
      // Ties on the exact binary value go to even, also where the carry
      // changes the exponent.
      {"0.125", 2, "0.12"},
      {"0.375", 2, "0.38"},
      {"2.5", 1, "2"},
      {"3.5", 1, "4"},
      {"9.5", 1, "1e+001"},
      {"-0.5", 1, "-0.5"},
      // Zero of either sign, infinities and NaN.
      {"0", 5, "0"},
      {"-0", 5, "0"},
      {"inf", 5, "inf"},
      {"-inf", 5, "-inf"},
      {"nan", 5, "nan"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " at " + std::to_string(c.digits));
    const Real x(c.value);
    EXPECT_EQ(exactText(x.get(), c.digits), c.expected);
  }
}

TEST(DigitsNumber, AnIntervalDecidesOnlyWhenBothEndsRoundAlike) {
  const struct {
    const char* lo;
    const char* hi;
    int digits;
    const char* expected;  // nullptr: not decided
  } cases[] = {
      {"1.2345", "1.2346", 3, "1.23"},
      {"1.994", "1.9949", 3, "1.99"},
      {"1.994", "1.996", 3, nullptr},
      // A tie at an end decides with the other end when both round alike.
      {"0.375", "0.3751", 2, "0.38"},
      {"0.3749", "0.375", 2, nullptr},
      {"0.125", "0.1251", 2, nullptr},
      // The carry into the next decade.
      {"9.9996", "9.9999", 4, "10"},
      {"9.9994", "9.9996", 4, nullptr},
      // Across zero, and zero against a small number, are never decided.
      {"-1e-50", "1e-50", 3, nullptr},
      {"0", "1e-50", 3, nullptr},
      {"-0", "0", 3, "0"},
      {"1e300", "inf", 3, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("[") + c.lo + ", " + c.hi + "]");
    const Real lo(c.lo, 200);
    const Real hi(c.hi, 200);
    std::string text = "x";
    const bool decided = appendRounded(text, lo.get(), hi.get(), c.digits);
    if (c.expected == nullptr) {
      EXPECT_FALSE(decided);
      EXPECT_EQ(text, "x");
    } else {
      EXPECT_TRUE(decided);
      EXPECT_EQ(text, std::string("x") + c.expected);
    }
  }
}

TEST(DigitsDecimal, TypedTextIsKeptExactly) {
  const struct {
    const char* text;
    ParseStatus status;
    bool negative;
    const char* digits;
    long scale;
  } cases[] = {
      {"0.1", ParseStatus::ok, false, "1", -1},
      {"-12.50", ParseStatus::ok, true, "125", -1},
      {"007.", ParseStatus::ok, false, "7", 0},
      {".5", ParseStatus::ok, false, "5", -1},
      {"+1200", ParseStatus::ok, false, "12", 2},
      {"1e1000", ParseStatus::ok, false, "1", 1000},
      {"3e-500", ParseStatus::ok, false, "3", -500},
      {"0.000120e+3", ParseStatus::ok, false, "12", -2},
      {"1.0000000000000000000000000000000000000001", ParseStatus::ok, false,
       "10000000000000000000000000000000000000001", -40},
      {"0", ParseStatus::ok, false, "", 0},
      {"-0.000e99999999999999999999", ParseStatus::ok, true, "", 0},
      // The limits: the first digit's exponent within 100000 either way.
      {"1e100000", ParseStatus::ok, false, "1", 100000},
      {"0.1e-99999", ParseStatus::ok, false, "1", -100000},
      {"10e100000", ParseStatus::exponentOutOfRange, false, "", 0},
      {"1e-100001", ParseStatus::exponentOutOfRange, false, "", 0},
      {"1e99999999999999999999999", ParseStatus::exponentOutOfRange, false, "",
       0},
      // Not numbers.
      {"", ParseStatus::unreadable, false, "", 0},
      {"-", ParseStatus::unreadable, false, "", 0},
      {".", ParseStatus::unreadable, false, "", 0},
      {"1e", ParseStatus::unreadable, false, "", 0},
      {"1e+", ParseStatus::unreadable, false, "", 0},
      {"1.2.3", ParseStatus::unreadable, false, "", 0},
      {"inf", ParseStatus::unreadable, false, "", 0},
      {"1 ", ParseStatus::unreadable, false, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Decimal d;
    ASSERT_EQ(parseDecimal(c.text, d), c.status);
    if (c.status != ParseStatus::ok) continue;
    EXPECT_EQ(d.negative(), c.negative);
    EXPECT_EQ(d.digits(), c.digits);
    EXPECT_EQ(d.scale(), c.scale);
  }
}

TEST(DigitsDecimal, WrittenWithEveryDigit) {
  const struct {
    const char* typed;
    const char* text;
  } cases[] = {
      {"0.1", "0.1"},
      {"-12.50", "-12.5"},
      {"1e1000", "1e+1000"},
      {"3e-500", "3e-500"},
      {"-0.0", "0"},
      {"123456", "123456"},
      {"1234567", "1234567"},
      {"1000000", "1e+006"},
      {"0.0001", "0.0001"},
      {"0.00001234", "1.234e-005"},
      {"1.0000000000000000000000001", "1.0000000000000000000000001"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Decimal d;
    ASSERT_EQ(parseDecimal(c.typed, d), ParseStatus::ok);
    EXPECT_EQ(d.text(), c.text);
  }
}

TEST(DigitsDecimal, EverySignificantDigitUpToTheLimitIsKept) {
  // Zeros around the digits cost nothing; the digits between the first and
  // the last nonzero one count.
  const std::string zeros(kMaxTypedDigits * 3, '0');
  Decimal d;
  ASSERT_EQ(parseDecimal("0.0000" + std::string(90000, '0') + "5" + zeros, d),
            ParseStatus::ok);
  EXPECT_EQ(d.digits(), "5");
  EXPECT_EQ(d.leadingExponent(), -90005);
  ASSERT_EQ(parseDecimal("-5" + zeros + "e-250000", d), ParseStatus::ok);
  EXPECT_EQ(d.digits(), "5");
  EXPECT_EQ(d.scale(), 50000);

  const std::string inner(kMaxTypedDigits - 2, '0');
  ASSERT_EQ(parseDecimal("1." + inner + "1", d), ParseStatus::ok);
  EXPECT_EQ(d.digits().size(), kMaxTypedDigits);
  EXPECT_EQ(parseDecimal("1." + inner + "01", d), ParseStatus::tooManyDigits);
  EXPECT_EQ(parseDecimal("1" + inner + "11", d), ParseStatus::tooManyDigits);
}

TEST(DigitsDecimal, ConvertsExactlyOrSaysItRounded) {
  Decimal d;
  mpfr_t x;
  mpfr_init2(x, 64);
  ASSERT_EQ(parseDecimal("0.375", d), ParseStatus::ok);
  EXPECT_EQ(d.toReal(x, MPFR_RNDD), 0);
  EXPECT_EQ(mpfr_cmp_d(x, 0.375), 0);
  ASSERT_EQ(parseDecimal("0.1", d), ParseStatus::ok);
  EXPECT_LT(d.toReal(x, MPFR_RNDD), 0);
  EXPECT_LT(mpfr_cmp_d(x, 0.1), 0);  // 0.1 as a double lies above a tenth
  EXPECT_GT(d.toReal(x, MPFR_RNDU), 0);
  mpfr_clear(x);

  mpq_t q;
  mpq_init(q);
  ASSERT_EQ(parseDecimal("-0.12", d), ParseStatus::ok);
  d.toRational(q);
  EXPECT_EQ(mpz_get_si(mpq_numref(q)), -3);
  EXPECT_EQ(mpz_get_si(mpq_denref(q)), 25);
  mpq_clear(q);
}

}  // namespace
}  // namespace zervalon::digits
