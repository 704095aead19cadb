// Sine, cosine, arctangent, natural logarithm and power, each rounded
// correctly: the double nearest to the exact value (ties to even), so a
// result has the same bits wherever it is computed.  Results below the
// normal range are rounded once, to a multiple of 2^-1074, as IEEE 754
// says; a result at or above 2^1024 - 2^970 is infinite.
//
// The C libraries' own functions differ in the last bit from one library to
// the next, and some lose whole digits.  These are the calculator's
// functions where the system's library cannot be trusted; elementary.h
// says where and why.
//
// power(x, y) never guesses.  It first works with about 100 bits and
// rounds only where its error bound leaves a single double; an exact
// result or one halfway between two doubles (possible only where y is a
// whole number, or y = n/2^k with x a 2^k-th power, k <= 5) is found
// directly and rounded exactly; anything else is worked out again with 320
// bits, then 640, and so on until the rounding is decided, which it always
// is in the end since such an x^y is no dyadic rational.
//
// sineCosine, arctangent and naturalLog work with about 100 bits and round
// once (the sine and cosine first try 64 bits with a rounding test).  They
// can only be wrong where the exact value lies within about 2^-100 of a
// halfway point.  Some doubles do: the hardest published cases come within
// 2^-110 and more; those checked against MPFR in the tests are rounded
// right, but for these three that is measured, not proven.
//
// Special values are those of C: a NaN gives NaN, sin and cos of an
// infinity are NaN, atan(+-inf) is +-pi/2 (rounded), log(0) is -inf and
// log(x < 0) NaN, and power follows C's pow in every special case
// (pow(x, +-0) = pow(1, y) = 1 even for a NaN, pow(-1, +-inf) = 1, and a
// negative x to a y that is no whole number is NaN).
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
