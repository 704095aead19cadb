// Argand diagrams of the results: every value of a power drawn as a dot in
// the complex plane, written as an SVG 1.1 document.  The pictures are made
// from the printers' own numbers (powers/result.h), whichever arithmetic
// made them, and carry each value in its printed text; they know nothing of
// the dialog or of files: the document goes to a TextOut like any other
// output.
//
// A picture is 640 pixels wide and 720 high (scaled down, whole, where it
// is shown in less room): up to five lines of text at
// the top (a long title or note wraps; each line beyond five adds 17
// pixels), then a square plane of 600 pixels and a margin of 8.  The
// document's own <title> is the picture's title, its <desc> the notes; a
// style sheet gives it light colours, or dark ones, or light ones and dark
// ones where the page asks for them (prefers-color-scheme: dark), as its
// PlotStyle says.  Labels stay inside the plane,
// never on a dot or another label, each with a halo in the background's
// colour; the value labels are written as a student writes them
// (readableValue, text/label.h), the dots' titles hold the calculator's
// exact text.  Values a person cannot tell apart are one dot.
//
// The group of the dots (id "values") tells, in attributes of the namespace
// kPlaneNamespace, where a value is drawn:
//   zv:origin="X Y"     the pixel of 0
//   zv:reach="R"        how many pixels from the origin ...
//   zv:radius="linear"  ... zv:extent is: a value a+bi is drawn at
//                       X + R a / extent, Y - R b / extent; or
//   zv:radius="log10"   ... zv:decades decades are: a value of modulus m
//                       and argument t is drawn at the distance
//                       R (log10 m - zv:from) / decades from the origin,
//                       in the direction t (true angles);
//   zv:scale="P"        where there, the values are divided by 10^P first
//                       (a listing beyond the doubles, drawn at its own
//                       scale).
// Each dot's title is "k = 2: -1+-1.73205i", one line for each value it
// stands for.
#pragma once

#include <limits>
#include <string>
#include <string_view>

#include "picture/plane.h"
#include "picture/svg.h"
#include "powers/result.h"
#include "text/output.h"

namespace zervalon {

// The most dots a picture holds; a longer listing is drawn as every m-th
// value, spread over the whole, and the picture says which.
inline constexpr int kMostDots = 10000;

// Choices 1 and 2 draw the values for 2 kGeneralWindow + 1 consecutive k:
// -kGeneralWindow .. kGeneralWindow where every modulus is within the
// doubles, else as near 0 as the values that are allow, wherever they are.
inline constexpr int kGeneralWindow = 6;

// An operand as a student writes it, in the form it was typed, every digit
// typed: a rectangular one as its value, a polar one as r·e^(θi), with θ as
// a multiple of π where the typed angle is one to every digit typed (at
// least five of them); a true minus, powers of ten as superscripts:
//   8, 0 -> "8"    0, -1 -> "−i"    -123456.789, 1e-5 -> "−123456.789 +
//   10⁻⁵i"    polar 8, 3.141592653589793 -> "8·e^(πi)"    polar 2, 0.5 ->
//   "2·e^(0.5i)"    polar 1, -1.5708 -> "e^(−πi/2)"
std::string readableOperand(const digits::Operand& z);

// The formula of choices 1 and 2 as a student writes it, its numbers as
// printed (every digit) in readableText's form, a term that is 0 left out,
// and a factor that is e^0 where the other is not:
//   "0.693147", "0", "0", "2.0944" -> "e^(0.693147) · e^(i(2.0944k))"
//   "0", "0", "1.5", "0" -> "e^(i(1.5))"    "0", "0", "0", "0" -> "e^(0)"
//   "1", "-6.28319", "2", "-1e-005" -> "e^(1 − 6.28319k) ·
//                                       e^(i(2 − 1×10⁻⁵k))"
// Spaces stand only between terms, so a line breaks there.
std::string readableFormula(const Formula& formula);

// The title of result's picture, its operands by readableOperand:
//   z^(1/3) for z = 8                 -> "z^(1/3) for z = 8"
//   the solutions of z^(3/1) = -8     -> "the solutions of z^(3/1) = −8"
//   z^c for z = 1+i, c = 0.5+0.2i     -> "z^c for z = 1 + i, c = 0.5 + 0.2i"
//   the solutions of z^c = w, c = 3, w = polar 8, 3.14159
//                                     -> "the solutions of z^c = w for
//                                         c = 3, w = 8·e^(πi)"
std::string pictureTitle(const Result& result);

// Draws the first `shown` values of a listing (z^(n/d); all of them by
// default) as dots on the dashed circle of their common modulus, the value
// for k = 0 ringed, each point labelled with its k (and up to 12 points with
// their values), or for more than 24 points a few of them and an arrow for
// increasing k.  The dots' titles carry the values' text as the listing
// writes it (up to 16 MiB of it in all; beyond, the six-digit text of the
// doubles drawn).  title heads the picture, with ": 3 values",
// ": 26 values at 2 points", ": 100000 values, every 10th drawn" or
// ": interrupted after 8765 of 100000 values" behind it.  Values that are
// not finite are left out and counted; an empty listing says there are no
// values.  At most kMostDots values are computed.
void drawListing(TextOut& out, const Listing& listing, std::string_view title,
                 int shown = std::numeric_limits<int>::max(),
                 PlotStyle style = PlotStyle::light);

// Draws the values of exp[A+Bk]exp[i(C+Dk)] for a window of k around 0,
// each labelled with its k, on the curve they lie on for real k: a dashed
// circle when B = 0, a ray from 0 when D = 0, a logarithmic spiral
// otherwise.  The heading gives the formula in its printed text; the values
// are drawn from its doubles, and each dot is titled with its value as the
// formula's arithmetic writes it (N digits with --digits).  Values that are
// not finite in the window are left out and counted.
// Where the moduli drawn differ by more than a factor 10 the radius is drawn
// on a logarithmic scale (true angles, a ring at each power of 10), and the
// picture says which view it is.
void drawFormula(TextOut& out, const Formula& formula, std::string_view title,
                 PlotStyle style = PlotStyle::light);

// Draws the values of result, titled by pictureTitle: the first `shown`
// values of a listing (all of them unless it was stopped), or the formula's
// values; in the colours of style.
void drawResult(TextOut& out, const Result& result, int shown,
                PlotStyle style = PlotStyle::light);

}  // namespace zervalon
