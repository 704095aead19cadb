// Sine, cosine, arctangent, natural logarithm and power, each rounded
// correctly: the double nearest to the exact value (ties to even), so a
// result has the same bits wherever it is computed.
//
// The C libraries' own functions differ in the last bit from one library to
// the next, and some lose whole digits: the x87 sine that mingw-w64 uses
// reduces the angle with 66 bits of pi, so its sine of 1e22 is not even of
// the right sign.  These are the calculator's functions where the system's
// library cannot be trusted (see elementary.h).  Each is computed with
// about 100 significant bits and then rounded once, so a result can only be
// wrong when the exact value lies within about 2^-100 of a halfway point;
// exact halfway cases (an integer raised to a small whole power) are not
// told apart, save powers of two.
//
// Special values are those of C: a NaN gives NaN, sin and cos of an
// infinity are NaN, atan(+-inf) is +-pi/2 (rounded), log(0) is -inf and
// log(x < 0) NaN, and power follows C's pow in every special case.
#pragma once

#include "elementary/elementary.h"

namespace zervalon::rounded {

// sin(x) and cos(x), from one reduction of x.
SineCosine sineCosine(double x);

// Returns arctan(x), in [-pi/2, pi/2].
double arctangent(double x);

// Returns ln(x).
double naturalLog(double x);

// Returns x^y.
double power(double x, double y);

}  // namespace zervalon::rounded
