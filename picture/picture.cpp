// The title of a result's picture, in the calculator's notation, and the
// picture of a computed result.
#include "picture/picture.h"

#include <string>

namespace zervalon {

std::string pictureTitle(const Result& result) {
  const std::string one = result.first();
  switch (result.operation()) {
    case Operation::power:
      return "z^c for z = " + one + ", c = " + result.second();
    case Operation::solvePower:
      return "the solutions of z^c = w for c = " + one +
             ", w = " + result.second();
    case Operation::rationalPower:
    case Operation::solveRationalPower:
      break;
  }
  const std::string exponent = "z^(" + std::to_string(result.n()) + "/" +
                               std::to_string(result.d()) + ")";
  if (result.operation() == Operation::solveRationalPower) {
    return "the solutions of " + exponent + " = " + one;
  }
  return exponent + " for z = " + one;
}

void drawResult(TextOut& out, const Result& result, int shown,
                PlotStyle style) {
  if (result.isListing()) {
    drawListing(out, result.listing(), pictureTitle(result), shown, style);
  } else {
    drawFormula(out, result.formula(), pictureTitle(result), style);
  }
}

}  // namespace zervalon
