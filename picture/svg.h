// The small pieces of SVG text the pictures are written with.
#pragma once

#include <string>
#include <string_view>

#include "text/output.h"

namespace zervalon {

// Writes text with the four characters that would end it escaped, so any
// text is safe as an element's content or an attribute's value in quotes:
//   a<b & "c"> -> a&lt;b &amp; &quot;c&quot;&gt;
void putEscaped(TextOut& out, std::string_view text);

// Writes a pixel coordinate with two decimals: 320 -> "320.00",
// -0.004 -> "0.00" (no minus sign on a zero).
void putPixel(TextOut& out, double v);

// Writes v in the shortest form that reads back as the same double:
// 0.1 -> "0.1", 255 -> "255", -5 -> "-5".
void putExact(TextOut& out, double v);

// The rectangular text form of a+bi, as writeRect writes it: "-1+1.73205i".
std::string rectText(double a, double b);

// The number text form of v, as the printers write it: "1e-005".
std::string numberText(double v);

}  // namespace zervalon
