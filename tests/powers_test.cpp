// Tests of the computations: the formula of z^c, the listing of z^(n/d),
// and each operation of a request written as the dialog writes it.

#include "powers/powers.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "powers/request.h"
#include "tests/support/capture.h"
#include "tests/support/typed.h"

namespace zervalon {
namespace {

std::string printedGeneralPower(Complex z, Complex c) {
  return testing::captured([&](TextOut& out) { printGeneralPower(out, z, c); });
}

std::string rationalPowers(Complex z, int n, int d) {
  return testing::captured(
      [&](TextOut& out) { printRationalPowers(out, z, n, d); });
}

TEST(GeneralPower, WritesTheWholeFamilyAsOneFormula) {
  const struct {
    const char* name;
    Complex z;
    Complex c;
    const char* formula;
  } cases[] = {
      {"i^i", Complex(0, 1), Complex(0, 1), "exp[-1.5708+-6.28319k]exp[i0+0k]"},
      {"(-1)^0.5", Complex(-1, 0), Complex(0.5, 0),
       "exp[0+0k]exp[i1.5708+3.14159k]"},
      {"2^3", Complex(2, 0), Complex(3, 0),
       "exp[2.07944+0k]exp[i0+1.77636e-015k]"},
      {"(1+i)^(2+i)", Complex(1, 1), Complex(2, 1),
       "exp[-0.092251+-6.28319k]exp[i1.91737+0k]"},
      {"2^-1.5", Complex(2, 0), Complex(-1.5, 0),
       "exp[-1.03972+0k]exp[i0+-3.14159k]"},
      // Zero values give infinities and NaNs, written as they come.
      {"0^1", Complex(0, 0), Complex(1, 0), "exp[-inf+0k]exp[inan+0k]"},
      {"2^(1/0)", Complex(2, 0), Complex(1, 0).divide(Complex(0, 0)),
       "exp[nan+nank]exp[inan+nank]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(printedGeneralPower(c.z, c.c),
              std::string("\n") + c.formula + "\nwhere k is any integer\n");
  }
}

// Operands well inside the doubles whose squares, or 1/|c|^2, are not.
// Choice 2 passes 1/c, formed by divide.
TEST(GeneralPower, FiniteOperandsAcrossTheWholeRange) {
  const Complex one(1, 0);
  const struct {
    const char* name;
    Complex z;
    Complex c;
    const char* formula;
  } cases[] = {
      {"1e200^1", Complex(1e200, 0), one, "exp[460.517+0k]exp[i0+0k]"},
      {"(-1e200)^1", Complex(-1e200, 0), one,
       "exp[460.517+0k]exp[i3.14159+0k]"},
      {"(1e200i)^1", Complex(0, 1e200), one, "exp[460.517+0k]exp[i1.5708+0k]"},
      {"(1e200 exp(i PI/2))^1", fromPolar(1e200, PI / 2.0), one,
       "exp[460.517+0k]exp[i1.5708+0k]"},
      {"1e-200^1", Complex(1e-200, 0), one, "exp[-460.517+0k]exp[i0+0k]"},
      // 2PI times 1/1e-160, less whole turns, is 3.28471, from the double
      // nearest 1e160 and from the one above it alike.
      {"z^1e-160=1", one, one.divide(Complex(1e-160, 0)),
       "exp[0+0k]exp[i0+3.28471k]"},
      {"z^-1e-160=1", one, one.divide(Complex(-1e-160, 0)),
       "exp[0+0k]exp[i0+-3.28471k]"},
      {"z^1e-160i=1", one, one.divide(Complex(0, 1e-160)),
       "exp[0+6.28319e+160k]exp[i0+0k]"},
      {"z^1e-160=2", Complex(2, 0), one.divide(Complex(1e-160, 0)),
       "exp[6.93147e+159+0k]exp[i0+3.28471k]"},
      {"z^1e160=1", one, one.divide(Complex(1e160, 0)),
       "exp[0+0k]exp[i0+6.28319e-160k]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(printedGeneralPower(c.z, c.c),
              std::string("\n") + c.formula + "\nwhere k is any integer\n");
  }
}

// The result written whole, to a file and to a terminal, is text; a list
// says it wrote all its values.
void expectWritten(const Result& result, std::string_view text) {
  for (const ListingTarget target :
       {ListingTarget::stream, ListingTarget::screen}) {
    int written = -1;
    EXPECT_EQ(testing::captured([&](TextOut& out) {
                written = writeResult(out, result, target);
              }),
              text);
    EXPECT_EQ(written, result.isListing() ? result.count() : 0);
  }
}

// Each operation of a request, written as the dialog writes it: solving
// z^c = w gives the values of w^(1/c), solving z^(n/d) = w the n values of
// w^(d/n).
TEST(Request, EachOperationGivesItsValues) {
  const struct {
    const char* name;
    Request request;
    const char* text;
  } cases[] = {
      {"z^c",
       {Operation::power, rectangular(1, 1), rectangular(2, 1), 0, 0},
       "\nexp[-0.092251+-6.28319k]exp[i1.91737+0k]\nwhere k is any integer\n"},
      {"z^3 = -8",
       {Operation::solvePower, rectangular(3, 0), rectangular(-8, 0), 0, 0},
       "\nexp[0.693147+0k]exp[i1.0472+2.0944k]\nwhere k is any integer\n"},
      {"z^(1/3) for z = 8",
       {Operation::rationalPower, rectangular(8, 0), {}, 1, 3},
       "2+0i\n-1+1.73205i\n-1+-1.73205i\n"},
      {"z^(3/1) = -8",
       {Operation::solveRationalPower, rectangular(-8, 0), {}, 3, 1},
       "1+1.73205i\n-2+7.17959e-009i\n1+-1.73205i\n"},
      {"z^(0/1) = 1 has no solution listed",
       {Operation::solveRationalPower, rectangular(1, 0), {}, 0, 1},
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectWritten(Result(c.request), c.text);
  }
}

// Each operation of a request with digits, written as the dialog writes it,
// and where a list has no value the one line that says why: 0 to a
// negative power, or a modulus beyond the digits mode's range either way.
TEST(Request, EachOperationToNDigitsOrWhyThereIsNoValue) {
  const struct {
    const char* name;
    Request request;
    const char* text;
  } cases[] = {
      {"z^c", testing::digitsRequest(Operation::power, "1 1", "2 1", 0, 0, 10),
       "\nexp[-0.09225098284+-6.283185307k]exp[i1.917369917+0k]\n"
       "where k is any integer\n"},
      {"i^i", testing::digitsRequest(Operation::power, "0 1", "0 1", 0, 0, 10),
       "\nexp[-1.570796327+-6.283185307k]exp[i0+0k]\n"
       "where k is any integer\n"},
      {"(1+i)^(2+i) to 30 digits",
       testing::digitsRequest(Operation::power, "1 1", "2 1", 0, 0, 30),
       "\n"
       "exp[-0.0922509828375030001984287243617+-6.28318530717958647692"
       "528676656k]exp[i1.91736991707486927393993775237+0k]\n"
       "where k is any integer\n"},
      {"z^3 = -8",
       testing::digitsRequest(Operation::solvePower, "3 0", "-8 0", 0, 0, 10),
       "\nexp[0.6931471806+0k]exp[i1.047197551+2.094395102k]\n"
       "where k is any integer\n"},
      {"z^(1/3) for z = 8",
       testing::digitsRequest(Operation::rationalPower, "8 0", nullptr, 1, 3,
                              10),
       "2+0i\n-1+1.732050808i\n-1+-1.732050808i\n"},
      {"z^(3/1) = -8",
       testing::digitsRequest(Operation::solveRationalPower, "-8 0", nullptr, 3,
                              1, 10),
       "1+1.732050808i\n-2+0i\n1+-1.732050808i\n"},
      {"z^(1/4) for z = 2exp[i1]",
       testing::digitsRequest(Operation::rationalPower, "polar 2 1", nullptr, 1,
                              4, 10),
       "1.152237546+0.2942145486i\n-0.2942145486+1.152237546i\n"
       "-1.152237546+-0.2942145486i\n0.2942145486+-1.152237546i\n"},
      {"z^(-1/3) for z = 0",
       testing::digitsRequest(Operation::rationalPower, "0 0", nullptr, -1, 3,
                              10),
       "No value: 0 to a negative power\n"},
      {"z^(2/-1) = 0",
       testing::digitsRequest(Operation::solveRationalPower, "0 0", nullptr, 2,
                              -1, 10),
       "No value: 0 to a negative power\n"},
      {"z^10000 for z = 1e100000",
       testing::digitsRequest(Operation::rationalPower, "1e100000 0", nullptr,
                              10000, 1, 10),
       "No value within the range of the digits mode: |z|^(n/d) is above "
       "2^536870912\n"},
      {"z^10000 for z = 1e-100000",
       testing::digitsRequest(Operation::rationalPower, "1e-100000 0", nullptr,
                              10000, 1, 10),
       "No value within the range of the digits mode: |z|^(n/d) is below "
       "2^-536870912\n"},
      {"z^(1/0) has no value listed",
       testing::digitsRequest(Operation::rationalPower, "2 0", nullptr, 1, 0,
                              10),
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Result result(c.request);
    expectWritten(result, c.text);
  }
}

// At a terminal, a listing ends at the line after which stop says so.
TEST(Request, ScreenListingStopsWhenAsked) {
  const Result result({Operation::rationalPower, rectangular(8, 0), {}, 1, 3});
  int asked = 0;
  int written = 0;
  EXPECT_EQ(testing::captured([&](TextOut& out) {
              written = writeResult(out, result, ListingTarget::screen,
                                    [&asked] { return ++asked == 2; });
            }),
            "2+0i\n-1+1.73205i\n");
  EXPECT_EQ(written, 2);
}

// A double the reader took is handed on as the shortest decimal that reads
// back as it, and an operand typed in polar form is made into its value by
// the arithmetic, as fromPolar makes it.
TEST(Request, OperandsAreHandedOnAsTyped) {
  const struct {
    double x;
    const char* text;
    bool negative;
  } numbers[] = {
      {0.1, "0.1", false},
      {-2.5, "-2.5", true},
      {1e300, "1e+300", false},
      {5e-324, "5e-324", false},
      {-0.0, "0", true},
      {123456789, "123456789", false},
      {0.30000000000000004, "0.30000000000000004", false},
  };
  for (const auto& c : numbers) {
    SCOPED_TRACE(c.text);
    const digits::Decimal decimal = shortestDecimal(c.x);
    EXPECT_EQ(decimal.text(), c.text);
    EXPECT_EQ(decimal.negative(), c.negative);
  }
  EXPECT_EQ(shortestDecimal(5e-324).digits(), "5");
  EXPECT_EQ(shortestDecimal(5e-324).scale(), -324);

  // A result keeps its operands as they were typed, polar ones polar.
  const Result polarZ({Operation::rationalPower, polar(2, PI), {}, 1, 1});
  EXPECT_EQ(polarZ.first().form, Operand::Form::polar);
  EXPECT_EQ(polarZ.first().second.text(), "3.14159265");
  const Result typed({.operation = Operation::solvePower,
                      .first = polar(2, 0.5),
                      .second = rectangular(1e-5, -3),
                      .digits = 20});
  EXPECT_EQ(typed.first().first.text(), "2");
  EXPECT_EQ(typed.first().second.text(), "0.5");
  EXPECT_EQ(typed.second().form, Operand::Form::rectangular);
  EXPECT_EQ(typed.second().first.text(), "1e-005");
  EXPECT_EQ(typed.second().second.text(), "-3");
}

TEST(RationalPowers, ListsEveryValueWithThePiResidues) {
  const struct {
    const char* name;
    Complex z;
    int n;
    int d;
    const char* lines;
  } cases[] = {
      {"8^(1/3)", Complex(8, 0), 1, 3, "2+0i\n-1+1.73205i\n-1+-1.73205i\n"},
      {"(-1)^(1/2)", Complex(-1, 0), 1, 2,
       "1.7949e-009+1i\n-5.38469e-009+-1i\n"},
      {"1^(2/4), not reduced", Complex(1, 0), 2, 4,
       "1+0i\n-1+3.58979e-009i\n1+-7.17959e-009i\n-1+1.07694e-008i\n"},
      {"4^(-1/2), a negative zero angle", Complex(4, 0), -1, 2,
       "0.5+0i\n-0.5+-1.7949e-009i\n"},
      {"i^2", Complex(0, 1), 2, 1, "-1+3.58979e-009i\n"},
      {"(-8)^(1/3) as choice 4 passes it", Complex(-8, 0), 1, 3,
       "1+1.73205i\n-2+7.17959e-009i\n1+-1.73205i\n"},
      {"0^(-1/2)", Complex(0, 0), -1, 2, "inf+infi\n-inf+-infi\n"},
      {"d = 0", Complex(8, 0), 1, 0, ""},
      {"d < 0", Complex(8, 0), 1, -3, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rationalPowers(c.z, c.n, c.d), c.lines);
  }
}

// Moduli whose squares leave the doubles: z^(1/1) is z again, with the
// residues of the short PI in place of zeros.
TEST(RationalPowers, FiniteOperandsAcrossTheWholeRange) {
  const struct {
    const char* name;
    Complex z;
    const char* line;
  } cases[] = {
      {"1e155", Complex(1e155, 0), "1e+155+0i\n"},
      {"-1e155", Complex(-1e155, 0), "-1e+155+3.58979e+146i\n"},
      {"1e155i", Complex(0, 1e155), "1.7949e+146+1e+155i\n"},
      {"1e155 exp(i PI)", fromPolar(1e155, PI), "-1e+155+7.17959e+146i\n"},
      {"1e-160", Complex(1e-160, 0), "1e-160+0i\n"},
      {"-1e-160i", Complex(0, -1e-160), "1.7949e-169+-1e-160i\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rationalPowers(c.z, 1, 1), c.line);
  }
}

TEST(RationalPowers, LongListingHasOneLinePerValue) {
  const int d = 5000;
  const std::string text = rationalPowers(Complex(1, 0), 1, d);
  std::size_t lines = 0;
  for (const char c : text) lines += c == '\n' ? 1 : 0;
  EXPECT_EQ(lines, static_cast<std::size_t>(d));
  EXPECT_EQ(text.substr(0, 5), "1+0i\n");
  // The last root of unity lies just below a full turn.
  EXPECT_EQ(text.substr(text.rfind('\n', text.size() - 2) + 1),
            "0.999999+-0.00125664i\n");
}

}  // namespace
}  // namespace zervalon
