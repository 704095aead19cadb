// Argand diagrams of the results: every value of a power drawn as a dot in
// the complex plane, written as an SVG 1.1 document.  The pictures are made
// from the printers' own numbers (powers/powers.h) and carry each value in
// the calculator's text form; they know nothing of the dialog or of files:
// the document goes to a TextOut like any other output.
//
// The picture is 640 by 700 pixels: three or four lines of text at the top,
// then a square plane.  The group of the dots (id "values") tells, in
// attributes of the namespace kPlaneNamespace, where a value is drawn:
//   zv:origin="X Y"     the pixel of 0
//   zv:reach="R"        how many pixels from the origin ...
//   zv:radius="linear"  ... zv:extent is: a value a+bi is drawn at
//                       X + R a / extent, Y - R b / extent; or
//   zv:radius="log10"   ... zv:decades decades are: a value of modulus m
//                       and argument t is drawn at the distance
//                       R (log10 m - zv:from) / decades from the origin,
//                       in the direction t (true angles).
#pragma once

#include <string>
#include <string_view>

#include "complex/complex.h"
#include "powers/powers.h"
#include "text/output.h"

namespace zervalon {

inline constexpr std::string_view kPlaneNamespace = "urn:x-zervalon:plane";

// The most dots a picture holds; a longer listing is drawn as its first
// kMostDots values, and the picture says so.
inline constexpr int kMostDots = 10000;

// Choices 1 and 2 draw the values for k = -kGeneralWindow .. kGeneralWindow
// (fewer where the moduli would leave the doubles).
inline constexpr int kGeneralWindow = 6;

// Titles in the calculator's notation, the operands in rectangular form:
//   powerTitle(8, 1, 3)                -> "z^(1/3) for z = 8+0i"
//   powerTitle(-8, 3, 1, solve)        -> "the solutions of z^(3/1) = -8+0i"
//   powerTitle(1+i, 0.5+0.2i)          -> "z^c for z = 1+1i, c = 0.5+0.2i"
//   powerTitle(3, -8, solve)           -> "the solutions of z^c = w for
//                                          c = 3+0i, w = -8+0i"
// With solve, the first operand is w (rational) or c (general).
std::string powerTitle(Complex z, int n, int d, bool solve = false);
std::string powerTitle(Complex first, Complex second, bool solve = false);

// Draws the values of powers (z^(n/d)) as dots on the dashed circle of their
// common modulus, the value for k = 0 marked; title heads the picture, with
// ": 3 values" or ": first 10000 of 2147483647 values" behind it.  Values
// that are not finite are left out and counted; an empty listing says there
// are no values.  Only the first kMostDots values are computed.
void drawRationalPowers(TextOut& out, const RationalPowers& powers,
                        std::string_view title);

// Draws the values of exp[A+Bk]exp[i(C+Dk)] for a window of k around 0,
// each labelled with its k, on the curve they lie on for real k: a circle
// when B = 0, a ray from 0 when D = 0, a logarithmic spiral otherwise.
// Where the moduli drawn differ by more than a factor 10 the radius is drawn
// on a logarithmic scale (true angles, a ring at each power of 10), and the
// picture says which view it is.
void drawGeneralPower(TextOut& out, const GeneralPower& power,
                      std::string_view title);

// Draws the values of result, titled with its request: the first `shown`
// values of a listing (all of them unless it was stopped), or the formula's
// values.
void drawResult(TextOut& out, const Result& result, int shown);

}  // namespace zervalon
