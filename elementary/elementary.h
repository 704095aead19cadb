// The elementary functions every printed value goes through: sine, cosine,
// arctangent, natural logarithm and power.
//
// They are the system's C mathematics library wherever it gives sound
// results (glibc, macOS): the residues the calculator prints are that
// library's.  On Windows, whose runtime takes the sine and cosine from the
// x87 instructions (wrong in whole digits far from zero) and differs from
// glibc in the last bit of the others, they are the correctly rounded
// functions of rounded.h, which agree with glibc wherever glibc rounds
// correctly.  One source file per system makes the choice
// (elementary_system.cpp, elementary_windows.cpp); nothing else asks.
#pragma once

namespace zervalon {

struct SineCosine {
  double sin;
  double cos;
};

// sin(x) and cos(x).
SineCosine sineCosine(double x);

// Returns arctan(x), in [-pi/2, pi/2].
double arctangent(double x);

// Returns ln(x).
double naturalLog(double x);

// Returns x^y.
double power(double x, double y);

}  // namespace zervalon
