// The digits mode's number text form and its typed decimals, as the
// dialog's reader takes them.
#include <gmp.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "digits/decimal.h"
#include "digits/handles.h"
#include "digits/number.h"
#include "tests/support/typed.h"

namespace zervalon::digits {
namespace {

// The decimal text as an MPFR number, rounded to nearest at `precision`.
Real fromText(const char* text, mpfr_prec_t precision = 4000) {
  Real x(precision);
  mpfr_set_str(x.get(), text, 10, MPFR_RNDN);
  return x;
}

// What appendRounded makes of [lo, hi]: expected behind what text held
// already, or, for a null expected, false and text as it was.
void expectRounded(const Real& lo, const Real& hi, int digits,
                   const char* expected) {
  std::string text = "x";
  const bool decided = appendRounded(text, lo.get(), hi.get(), digits);
  if (expected == nullptr) {
    EXPECT_FALSE(decided);
    EXPECT_EQ(text, "x");
  } else {
    EXPECT_TRUE(decided);
    EXPECT_EQ(text, std::string("x") + expected);
  }
}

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
    const Real x = fromText(c.value);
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
    expectRounded(fromText(c.lo, 200), fromText(c.hi, 200), c.digits,
                  c.expected);
  }
}

TEST(DigitsNumber, ExponentsCarriesAndTiesAtTheEdges) {
  const struct {
    const char* lo;
    const char* hi;
    int digits;
    const char* expected;  // nullptr: not decided
  } cases[] = {
      // The last fixed forms and the first exponent forms, either side.
      {"0.0001", "0.0001", 30, "0.0001"},
      {"0.000099999", "0.000099999", 30, "9.9999e-005"},
      {"0.00009999995", "0.00009999995", 6, "0.0001"},
      {"0.00009999994", "0.00009999994", 6, "9.99999e-005"},
      {"-0.0001234565", "-0.0001234565", 6, "-0.000123456"},
      {"999999.4", "999999.4", 6, "999999"},
      {"999999.5", "999999.5", 6, "1e+006"},
      {"-999999.5", "-999999.5", 6, "-1e+006"},
      {"100000.5", "100000.5", 6, "100000"},
      {"100001.5", "100001.5", 6, "100002"},
      // A carry into the next power of ten, for an interval too.
      {"9.99999999999999999999999999999951",
       "9.99999999999999999999999999999959", 31, "10"},
      {"0.99999999999999999999999999999951",
       "0.99999999999999999999999999999999", 30, "1"},
      {"0.9999999999999999999999999999994",
       "0.99999999999999999999999999999951", 30, nullptr},
      {"-0.99999999999999999999999999999999",
       "-0.99999999999999999999999999999951", 30, "-1"},
      // Straddling a power of ten and still deciding, or not.
      {"0.99995", "1.00004", 4, "1"},
      {"0.99994", "1.00004", 4, nullptr},
      {"0.009999996", "0.010000004", 6, "0.01"},
      // Ties of exact binary values, either side of even, and near them.
      {"1.125", "1.125", 3, "1.12"},
      {"1.375", "1.375", 3, "1.38"},
      {"-1.125", "-1.125", 3, "-1.12"},
      {"1.125", "1.12500001", 3, nullptr},
      {"1.12499999", "1.125", 3, "1.12"},
      {"1.375", "1.37500001", 3, "1.38"},
      // Far from 1, both ways of rounding: inside and beyond the exponents
      // rounded in integers.
      {"1.5e4000", "1.5e4000", 30, "1.5e+4000"},
      {"2.50001e-4000", "2.6e-4000", 1, "3e-4000"},
      {"1.234567e5000", "1.234568e5000", 6, "1.23457e+5000"},
      {"9.99995e-5000", "9.99996e-5000", 5, "1e-4999"},
      {"9.99994e-5000", "9.99996e-5000", 5, nullptr},
      // Ends of different sizes a factor of many powers of two apart.
      {"1e-30", "1e30", 3, nullptr},
      {"-1e30", "-1e-30", 3, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("[") + c.lo + ", " + c.hi + "] at " +
                 std::to_string(c.digits));
    expectRounded(fromText(c.lo, 20000), fromText(c.hi, 300), c.digits,
                  c.expected);
  }
}

// A value in fixed point, mid +- radius units of 2^exponent, as the
// listing keeps its parts.
TEST(DigitsNumber, FixedPointMidpointAndRadius) {
  const struct {
    std::string mid;
    unsigned long radius;
    long exponent;
    int digits;
    const char* expected;  // nullptr: not decided
  } cases[] = {
      {"3", 0, -1, 30, "1.5"},
      {"-3", 0, -1, 30, "-1.5"},
      {"0", 0, 10, 5, "0"},
      {"0", 1, 10, 5, nullptr},
      {"5", 5, 0, 5, nullptr},
      {"-5", 6, 0, 5, nullptr},
      // 2.5 and 3.5 at one digit: ties to even, exactly; a unit more or
      // less is no tie.
      {"5", 0, -1, 1, "2"},
      {"7", 0, -1, 1, "4"},
      {"23", 1, -3, 1, "3"},
      {"19", 1, -3, 1, "2"},
      {"21", 1, -3, 1, nullptr},
      {"20", 1, -3, 1, nullptr},
      // 1 - 2^-100 +- 2^-110 and 1 - 2^-110 +- 2^-110, near a power of ten.
      {"1298074214633706907132624082304000", 1, -110, 30,
       "0.999999999999999999999999999999"},
      {"1298074214633706907132624082304000", 1, -110, 31,
       "0.9999999999999999999999999999992"},
      {"1298074214633706907132624082304000", 1, -110, 32,
       "0.99999999999999999999999999999921"},
      {"1298074214633706907132624082305023", 1, -110, 30, "1"},
      {"-1298074214633706907132624082305023", 1, -110, 32, "-1"},
      {"1298074214633706907132624082305023", 1, -110, 34, nullptr},
      // Ties and near ties past 19 digits, where the fraction is
      // multiplied into digits: 0.5 + 2^-70 and 0.5 + 3 2^-70 go to even,
      // 1 - 2^-80 carries into a new first digit, 1.5 + 2^-70 has a whole
      // part.
      {"590295810358705651713", 0, -70, 69,
       "0."
       "500000000000000000000847032947254300339068322500679641962051391601562"},
      {"590295810358705651715", 0, -70, 69,
       "0."
       "500000000000000000002541098841762901017204967502038925886154174804688"},
      {"1208925819614629174706175", 0, -80, 20, "1"},
      {"1770887431076116955137", 0, -70, 22, "1.500000000000000000001"},
      {"1770887431076116955137", 0, -70, 21, "1.5"},
      // About 0.1234567890123456789012345678905 +- 0.1 units of the 30th
      // digit straddles its rounding boundary; a quarter unit below or
      // above it, +- 0.075 units, does not.
      {"164102220224921470326328272570874120", 130000, -120, 30, nullptr},
      {"164102220224921470326328272570541813", 100000, -120, 30,
       "0.12345678901234567890123456789"},
      {"164102220224921470326328272571206427", 100000, -120, 30,
       "0.123456789012345678901234567891"},
      // 2^100 and 2^-100 whole, in the exponent form.
      {"1", 0, 100, 30, "1.26765060022822940149670320538e+030"},
      {"1", 0, -100, 30, "7.88860905221011805411728565283e-031"},
      // Beyond the exponents rounded in integers.
      {"1", 0, -20000, 3, "2.51e-6021"},
      {"-3", 0, 20000, 3, "-1.19e+6021"},
      {"1", 1, -20000, 3, nullptr},
      {"25" + std::string(4099, '0'), 0, 0, 1, "2e+4100"},
      {"35" + std::string(4099, '0'), 0, 0, 1, "4e+4100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mid.substr(0, 40) + " +- " + std::to_string(c.radius) +
                 " times 2^" + std::to_string(c.exponent));
    Integer mid;
    mpz_set_str(mid.get(), c.mid.c_str(), 10);
    std::string text = "x";
    const bool decided =
        appendRounded(text, mid.get(), c.radius, c.exponent, c.digits);
    if (c.expected == nullptr) {
      EXPECT_FALSE(decided);
      EXPECT_EQ(text, "x");
    } else {
      EXPECT_TRUE(decided);
      EXPECT_EQ(text, std::string("x") + c.expected);
    }
  }
}

// MPFR's own decimal conversion, laid out: what every interval's ends must
// give.
std::string convertedByMpfr(mpfr_srcptr x, int digits) {
  std::string buffer(static_cast<std::size_t>(digits) + 2, '\0');
  mpfr_exp_t e = 0;
  mpfr_get_str(buffer.data(), &e, 10, static_cast<std::size_t>(digits), x,
               MPFR_RNDN);
  const bool negative = buffer[0] == '-';
  std::string text;
  appendLaidOut(text, negative,
                std::string_view(buffer).substr(
                    negative ? 1 : 0, static_cast<std::size_t>(digits)),
                static_cast<long>(e) - 1, digits);
  return text;
}

// Sample i of twelve at about 2^exponent into x: random bits of either
// sign, then 10^j and 1.25 * 10^j (a tie at two digits) and the numbers
// just below them.
void sample(mpfr_ptr x, int i, long exponent, gmp_randstate_t random) {
  if (i < 8) {
    mpfr_urandomb(x, random);
    mpfr_mul_2si(x, x, exponent, MPFR_RNDN);
  } else {
    mpfr_ui_pow_ui(x, 10, static_cast<unsigned long>(std::labs(exponent) / 4),
                   MPFR_RNDN);
    if (exponent < 0) mpfr_ui_div(x, 1, x, MPFR_RNDN);
    if (i >= 10) mpfr_mul_d(x, x, 1.25, MPFR_RNDN);
  }
  if (i % 2 == 1 && i < 8) mpfr_neg(x, x, MPFR_RNDN);
  if (i % 2 == 1 && i >= 8) mpfr_nextbelow(x);
}

// The exact value x and the interval up to the next number, against MPFR's
// conversion.
void expectMpfrsText(mpfr_srcptr x, mpfr_ptr next, int digits) {
  const std::string expected = convertedByMpfr(x, digits);
  SCOPED_TRACE(expected + " at " + std::to_string(digits) + " digits, " +
               std::to_string(mpfr_get_prec(x)) + " bits");
  EXPECT_EQ(exactText(x, digits), expected);
  mpfr_set(next, x, MPFR_RNDN);
  mpfr_nextabove(next);
  const bool alike = convertedByMpfr(next, digits) == expected;
  std::string text;
  EXPECT_EQ(appendRounded(text, x, next, digits), alike);
  EXPECT_EQ(text, alike ? expected : "");
}

// Random numbers at every precision and magnitude, and next to powers of
// ten and to ties, against MPFR's decimal conversion.
TEST(DigitsNumber, AgreesWithMpfrsConversion) {
  gmp_randstate_t random;
  gmp_randinit_default(random);
  gmp_randseed_ui(random, 26);
  const int digitCounts[] = {1, 2, 6, 17, 19, 20, 30, 38, 39, 100, 1000};
  const long exponents[] = {-14000, -13600, -60, -17, -14, -1,    0,
                            1,      3,      50,  99,  130, 13600, 14000};
  for (const mpfr_prec_t precision : {24, 64, 141, 500}) {
    Real x(precision);
    Real next(precision);
    for (const int digits : digitCounts) {
      for (const long exponent : exponents) {
        for (int i = 0; i < 12; ++i) {
          sample(x.get(), i, exponent, random);
          expectMpfrsText(x.get(), next.get(), digits);
        }
      }
    }
  }
  gmp_randclear(random);
}

TEST(DigitsDecimal, TypedTextIsKeptExactly) {
  const struct {
    const char* text;
    Input::Status status;
    bool negative;
    const char* digits;
    long scale;
  } cases[] = {
      {"0.1", Input::Status::ok, false, "1", -1},
      {"-12.50", Input::Status::ok, true, "125", -1},
      {"007.", Input::Status::ok, false, "7", 0},
      {".5", Input::Status::ok, false, "5", -1},
      {"+1200", Input::Status::ok, false, "12", 2},
      {"1e1000", Input::Status::ok, false, "1", 1000},
      {"3e-500", Input::Status::ok, false, "3", -500},
      {"0.000120e+3", Input::Status::ok, false, "12", -2},
      {"1.0000000000000000000000000000000000000001", Input::Status::ok, false,
       "10000000000000000000000000000000000000001", -40},
      {"0", Input::Status::ok, false, "", 0},
      {"-0.000e99999999999999999999", Input::Status::ok, true, "", 0},
      // The limits: the first digit's exponent within 100000 either way.
      {"1e100000", Input::Status::ok, false, "1", 100000},
      {"0.1e-99999", Input::Status::ok, false, "1", -100000},
      {"10e100000", Input::Status::outOfRange, false, "", 0},
      {"1e-100001", Input::Status::outOfRange, false, "", 0},
      {"1e99999999999999999999999", Input::Status::outOfRange, false, "", 0},
      // Not numbers.
      {"", Input::Status::ended, false, "", 0},
      {"-", Input::Status::unreadable, false, "", 0},
      {".", Input::Status::unreadable, false, "", 0},
      {"1e", Input::Status::unreadable, false, "", 0},
      {"1e+", Input::Status::unreadable, false, "", 0},
      {"1.2.3", Input::Status::unreadable, false, "", 0},
      {"inf", Input::Status::unreadable, false, "", 0},
      {"1 x", Input::Status::unreadable, false, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Decimal d;
    ASSERT_EQ(testing::readTyped(c.text, d), c.status);
    if (c.status != Input::Status::ok) continue;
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
    ASSERT_EQ(testing::readTyped(c.typed, d), Input::Status::ok);
    EXPECT_EQ(d.text(), c.text);
  }
}

TEST(DigitsDecimal, EverySignificantDigitUpToTheLimitIsKept) {
  // Zeros around the digits cost nothing; the digits between the first and
  // the last nonzero one count.
  const std::string zeros(kMaxTypedDigits * 3, '0');
  Decimal d;
  ASSERT_EQ(
      testing::readTyped("0.0000" + std::string(90000, '0') + "5" + zeros, d),
      Input::Status::ok);
  EXPECT_EQ(d.digits(), "5");
  EXPECT_EQ(d.leadingExponent(), -90005);
  ASSERT_EQ(testing::readTyped("-5" + zeros + "e-250000", d),
            Input::Status::ok);
  EXPECT_EQ(d.digits(), "5");
  EXPECT_EQ(d.scale(), 50000);

  const std::string inner(kMaxTypedDigits - 2, '0');
  ASSERT_EQ(testing::readTyped("1." + inner + "1", d), Input::Status::ok);
  EXPECT_EQ(d.digits().size(), kMaxTypedDigits);
  EXPECT_EQ(testing::readTyped("1." + inner + "01", d),
            Input::Status::tooManyDigits);
  EXPECT_EQ(testing::readTyped("1" + inner + "11", d),
            Input::Status::tooManyDigits);
}

TEST(DigitsDecimal, ConvertsExactlyOrSaysItRounded) {
  Decimal d;
  Real x(64);
  ASSERT_EQ(testing::readTyped("0.375", d), Input::Status::ok);
  EXPECT_EQ(d.toReal(x.get(), MPFR_RNDD), 0);
  EXPECT_EQ(mpfr_cmp_d(x.get(), 0.375), 0);
  ASSERT_EQ(testing::readTyped("0.1", d), Input::Status::ok);
  EXPECT_LT(d.toReal(x.get(), MPFR_RNDD), 0);
  EXPECT_LT(mpfr_cmp_d(x.get(), 0.1), 0);  // 0.1 as a double lies above a tenth
  EXPECT_GT(d.toReal(x.get(), MPFR_RNDU), 0);

  Fraction q;
  ASSERT_EQ(testing::readTyped("-0.12", d), Input::Status::ok);
  d.toRational(q.get());
  EXPECT_EQ(mpz_get_si(mpq_numref(q.get())), -3);
  EXPECT_EQ(mpz_get_si(mpq_denref(q.get())), 25);
}

}  // namespace
}  // namespace zervalon::digits
