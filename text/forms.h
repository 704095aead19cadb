// The text forms of complex values, written to the buffered output.
#pragma once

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

}  // namespace zervalon
