// The elementary functions every printed value goes through: sine, cosine,
// arctangent, natural logarithm and power.
//
// They are the system's C mathematics library wherever it gives sound
// results (glibc, macOS): the residues the calculator prints are that
// library's.  Windows is the exception.  Its C runtime (msvcrt, with
// mingw-w64's mathematics) takes the sine and cosine from the x87
// instructions, which reduce the angle with 66 bits of pi: far from zero
// they are wrong in whole digits, and the sine of 1e22 is not even of the
// right sign.  Its other functions differ from glibc in the last bit.  So
// on Windows they are the correctly rounded functions of rounded.h, which
// agree with glibc wherever glibc rounds correctly: every result, residues
// included, is the same digit for digit as on Linux, and the same
// transcripts pass under wine.  The browser's build (WebAssembly) takes
// them too: its C library's mathematics misrounds the last bit of many
// values, and with rounded.h its doubles are the Windows program's, bit
// for bit.  One source file per system makes the choice
// (elementary_system.cpp, elementary_windows.cpp); nothing else asks.
// This is the one place that tells why; the others point here.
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
