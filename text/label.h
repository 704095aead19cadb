// Numbers and complex values in the two forms a picture shows: the
// calculator's own, as the printers write them, and the one a person writes
// on a board, for the labels a student reads.
#pragma once

#include <string>
#include <string_view>

namespace zervalon {

// The number text form of v, as the printers write it: "1e-005", "-2".
std::string numberText(double v);

// The rectangular text form of a+bi, as writeRect writes it: "-1+1.73205i",
// "1+-1.73205i".
std::string rectText(double a, double b);

// v with six significant digits as a person writes it: a true minus sign
// (U+2212), no exponent from 0.0001 up to 999999, and beyond them the power
// of ten written out with superscript digits:
//   -2 -> "−2"       0.5 -> "0.5"       -0.0 -> "0"
//   1e-5 -> "1×10⁻⁵"     1234567 -> "1.23457×10⁶"
//   infinity -> "∞"   -infinity -> "−∞"   NaN -> "nan"
std::string readableNumber(double v);

// A number as the calculator writes it, any number of digits, written as
// readableNumber writes it: a true minus, the exponent as a power of ten
// with superscript digits, infinities as ∞; other words as they are:
//   "-2" -> "−2"   "1e-005" -> "1×10⁻⁵"   "-1.5e+300" -> "−1.5×10³⁰⁰"
//   "-inf" -> "−∞"   "nan" -> "nan"   "undecided" -> "undecided"
std::string readableText(std::string_view text);

// coefficient × 10^exponent, exactly, in readableNumber's form; for numbers
// that a double cannot hold exactly, such as the ticks of a tiny axis:
//   (25, -1) -> "2.5"   (-3, 0) -> "−3"   (2, -324) -> "2×10⁻³²⁴"
//   (50, 5) -> "5×10⁶"  (12, -5) -> "0.00012"
std::string readableScaled(long long coefficient, int exponent);

// a+bi as a student writes it.  A part smaller than a millionth of the
// modulus is dropped, an imaginary part of 1 is written i alone, and the
// sign between the parts stands between spaces:
//   (1, -1.7320508) -> "1 − 1.73205i"    (-2, 7.17959e-9) -> "−2"
//   (1.7949e-9, 1) -> "i"    (0, -1) -> "−i"    (0, 0) -> "0"
//   (0.5, 2e-5) -> "0.5 + 2×10⁻⁵i"
std::string readableValue(double a, double b);

}  // namespace zervalon
