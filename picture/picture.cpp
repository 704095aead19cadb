// The titles of the pictures, in the calculator's notation, and the picture
// of a computed result.
#include "picture/picture.h"

#include "text/label.h"

namespace zervalon {

std::string powerTitle(Complex z, int n, int d, bool solve) {
  const std::string exponent =
      "z^(" + std::to_string(n) + "/" + std::to_string(d) + ")";
  const std::string value = rectText(z.getA(), z.getB());
  if (solve) return "the solutions of " + exponent + " = " + value;
  return exponent + " for z = " + value;
}

std::string powerTitle(Complex first, Complex second, bool solve) {
  const std::string one = rectText(first.getA(), first.getB());
  const std::string two = rectText(second.getA(), second.getB());
  if (solve) return "the solutions of z^c = w for c = " + one + ", w = " + two;
  return "z^c for z = " + one + ", c = " + two;
}

void drawResult(TextOut& out, const Result& result, int shown) {
  const Request& request = result.request();
  const bool solve = request.operation == Operation::solvePower ||
                     request.operation == Operation::solveRationalPower;
  if (result.isListing()) {
    drawRationalPowers(out, result.listing(),
                       powerTitle(request.first, request.n, request.d, solve),
                       shown);
  } else {
    drawGeneralPower(out, result.formula(),
                     powerTitle(request.first, request.second, solve));
  }
}

}  // namespace zervalon
