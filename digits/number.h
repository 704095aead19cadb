// The number text form of the digits mode: C's %.Ng with N significant
// digits, decided on an interval that holds the exact value.
#pragma once

#include <gmp.h>
#include <mpfr.h>

#include <cmath>
#include <string>
#include <string_view>

#include "text/output.h"

namespace zervalon::digits {

// The most significant digits a number can be written with (--digits N).
inline constexpr int kMaxDigits = 100000;

// The bits that hold N significant digits, ceil(N log2 10): 1 -> 4,
// 30 -> 100, 1000 -> 3322, kMaxDigits -> 332193.
inline mpfr_prec_t bitsOfDigits(int digits) {
  return static_cast<mpfr_prec_t>(std::ceil(digits * 3.3219280948873623));
}

// Writes the number text form with `digits` significant digits of every
// real number in [lo, hi] when they all round to the same text (ties to
// even), and returns true; returns false, writing nothing, when the
// interval straddles a rounding boundary.  lo == hi is an exact value,
// which always decides.  lo <= hi; 1 <= digits <= kMaxDigits.
//
// The form is %.Ng's: trailing zeros and a trailing point dropped; the
// exponent form when the decimal exponent is below -4 or at least N, with
// the exponent's sign and at least three digits; zero is "0" without a
// sign; an infinity "inf" or "-inf", a NaN "nan".  At N = 3:
//   [2, 2] -> "2"            [1.2345, 1.2346] -> "1.23"
//   [0.00001, 0.00001] -> "1e-005"       [12345, 12345] -> "1.23e+004"
//   [0.125, 0.125] -> "0.125"            [-0, -0] -> "0"
//   [0.1255, 0.1255] -> "0.126"          [0.1245, 0.1245] -> "0.124"
//   [1.995, 2.005] -> false: 1.99 or 2 (the boundary 1.995 lies inside)
// Rounding is monotonic, so the whole interval rounds alike exactly when
// its two ends do: that is the test.
bool writeRounded(TextOut& out, mpfr_srcptr lo, mpfr_srcptr hi, int digits);

// The same text appended to text instead; false, text unchanged, when the
// interval does not decide.
bool appendRounded(std::string& text, mpfr_srcptr lo, mpfr_srcptr hi,
                   int digits);

// The same for the interval [(mid - radius) * 2^exponent, (mid + radius) *
// 2^exponent] of a value kept in fixed point; radius 0 is an exact value.
// Rounded in integers, without MPFR, and quicker for it.
bool writeRounded(TextOut& out, mpz_srcptr mid, unsigned long radius,
                  long exponent, int digits);
bool appendRounded(std::string& text, mpz_srcptr mid, unsigned long radius,
                   long exponent, int digits);

// Appends the number form of (-1)^negative * d.ddd * 10^exponent, where
// digits holds d, ddd (no leading zero), as %g would lay it out with
// `width` significant digits: trailing zeros dropped, the exponent form
// when exponent < -4 or exponent >= width.
void appendLaidOut(std::string& text, bool negative, std::string_view digits,
                   long exponent, long width);

// The text of the exact value x: appendRounded(text, x, x, digits).
std::string exactText(mpfr_srcptr x, int digits);

}  // namespace zervalon::digits
