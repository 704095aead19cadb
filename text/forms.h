// The text forms of complex values, written to the buffered output.
#pragma once

#include <string>
#include <string_view>

#include "complex/complex.h"
#include "text/output.h"

namespace zervalon {

// Writes z in rectangular form, real part "+" imaginary part "i" (3 - 4i is
// "3+-4i"), with no line end, and returns out.
TextOut& writeRect(TextOut& out, const Complex& z);
// The same form from the two parts alone.
TextOut& writeRect(TextOut& out, double a, double b);

// Writes z's modulus, "exp[i", its argument and "]" (2i is "2exp[i1.5708]"),
// with no line end.
void printExp(TextOut& out, const Complex& z);

// The formula for every value of z^c, from its four numbers as written:
// "exp[<A>+<B>k]exp[i<C>+<D>k]", the "+" written whatever the sign behind.
std::string formulaLine(std::string_view a, std::string_view b,
                        std::string_view c, std::string_view d);
// Writes the formula on three lines: an empty one (the screen has just been
// cleared, so the formula stands on the second), formulaLine, and "where k
// is any integer".
void writeFormula(TextOut& out, std::string_view a, std::string_view b,
                  std::string_view c, std::string_view d);

}  // namespace zervalon
