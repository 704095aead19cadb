// The parts of the values of z^(n/d) that are exact rationals, found from
// the operand's exact rationals before any rounding, and their texts.
#pragma once

#include <gmp.h>
#include <mpfr.h>

#include <array>
#include <string>

#include "digits/rational.h"

namespace zervalon::digits {

// The text of the exact rational t with `digits` significant digits,
// rounded to nearest, ties to even: 5/2 -> "2" at one digit, 0 -> "0".
std::string roundedText(mpq_srcptr t, int digits);
// The same for t * 10^exponent10, the power of ten kept apart so that it
// is never made: 25/10 with exponent10 -160001 -> "2.5e-160001", and
// "2e-160001" at one digit.
std::string roundedText(mpq_srcptr t, long exponent10, int digits);

// |z|^2 exactly: x^2 + y^2, or x^2 for a polar z.
void squaredModulus(mpq_ptr result, const ExactOperand& z);

// Where z lies, as its exact rationals tell: the argument m pi/4 of a z on
// an axis or a diagonal (m in -3 .. 4), or none.
struct AxisAngle {
  bool onAxis = false;  // true when arg z = m pi/4
  int m = 0;
};
// z must not be 0.
AxisAngle axisAngle(const ExactOperand& z);

// The exact parts of the values of z^(n/d), n/d in lowest terms, d > 0,
// z != 0, n != 0.  The value whose angle is (n arg z + 2 pi j) / d, for j in
// 0 .. d-1, is asked for by j.
class ExactParts {
 public:
  ExactParts(const ExactOperand& z, long n, long d, int digits);

  // The texts of the value's exact parts; nullptr for an irrational part.
  struct Texts {
    const std::string* re = nullptr;
    const std::string* im = nullptr;
  };
  Texts at(long j) const;

 private:
  enum class Kind { none, axis, gaussian };
  void findAxisParts(const ExactOperand& z, int digits);
  void findGaussianParts(const ExactOperand& z, int digits);
  Texts axisTexts(long j) const;
  Texts gaussianTexts(long j) const;

  Kind kind_ = Kind::none;
  long n_;
  long d_;
  int m_ = 0;
  // axis: by 4 cos^2 of the angle (0 .. 4) and the sign, the part's text
  // where |z|^(n/d) times the cosine or sine is rational, else empty.
  std::array<std::string, 5> positive_;
  std::array<std::string, 5> negative_;
  std::string zero_ = "0";
  // gaussian: one root u of z, whose argument is (arg z + 2 pi jRoot) / d,
  // and the texts of u^n's parts and of their negatives.
  long jRoot_ = 0;
  std::array<std::string, 2> re_;  // Re u^n, -Re u^n
  std::array<std::string, 2> im_;  // Im u^n, -Im u^n
};

}  // namespace zervalon::digits
