// The calculator's number text form.
#pragma once

#include <cstddef>

namespace zervalon {

// The room formatNumber needs at out: its longest text ("-1.23457e-308" is
// 13 bytes) and the scratch bytes it may leave behind the text, which it
// writes in words of eight.
inline constexpr std::size_t kMaxNumberText = 24;

// Writes v in the calculator's number text form at out and returns the end.
// That is printf's %g with six significant digits (ties to even on the exact
// binary value), except that the exponent has at least three digits and a
// zero of either sign is plain 0:
//   0.5 -> "0.5"        1234567 -> "1.23457e+006"    1e-5 -> "1e-005"
//   -0.0 -> "0"         6.2831853 -> "6.28319"
//   infinity -> "inf"   -infinity -> "-inf"          NaN -> "nan" (no sign)
char* formatNumber(char* out, double v);

}  // namespace zervalon
