#include "powers/powers.h"

#include <gtest/gtest.h>

#include <string>

#include "capture.h"

namespace zervalon {
namespace {

std::string generalPower(Complex z, Complex c) {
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
      {"(-8)^(1/3) as the solution of z^3=-8", Complex(-8, 0),
       Complex(1, 0).divide(Complex(3, 0)),
       "exp[0.693147+0k]exp[i1.0472+2.0944k]"},
      {"2^-1.5", Complex(2, 0), Complex(-1.5, 0),
       "exp[-1.03972+0k]exp[i0+-3.14159k]"},
      // Zero values give infinities and NaNs, written as they come.
      {"0^1", Complex(0, 0), Complex(1, 0), "exp[-inf+0k]exp[inan+0k]"},
      {"2^(1/0)", Complex(2, 0), Complex(1, 0).divide(Complex(0, 0)),
       "exp[nan+nank]exp[inan+nank]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(generalPower(c.z, c.c),
              std::string("\n") + c.formula + "\nwhere k is any integer\n");
  }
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
