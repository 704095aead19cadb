// The titles of the pictures, in the calculator's notation, and the picture
// of a computed result.
#include "picture/picture.h"

#include <cstdlib>
#include <string>

#include "text/forms.h"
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

namespace {

// The digits mode's operand as typed: a+bi, or rexp[itheta] for one typed
// in polar form.
std::string typedText(const digits::Operand& z) {
  if (z.form == digits::Operand::Form::polar) {
    return z.first.text() + "exp[i" + z.second.text() + "]";
  }
  return z.first.text() + "+" + z.second.text() + "i";
}

// The double nearest a number in the digits mode's text ("inf" and "nan"
// included), for where it is drawn.
double nearestDouble(const std::string& text) {
  return std::strtod(text.c_str(), nullptr);
}

// The picture of a result to N digits: the operands as typed in the title,
// the N-digit text in the heading and the dots' titles.
void drawDigitsResult(TextOut& out, const Result& result, bool solve,
                      int shown) {
  const Request& request = result.request();
  const std::string one = typedText(request.exactFirst);
  if (result.isListing()) {
    const std::string exponent = "z^(" + std::to_string(request.n) + "/" +
                                 std::to_string(request.d) + ")";
    drawRationalDigits(out, result.digitsListing(),
                       solve ? "the solutions of " + exponent + " = " + one
                             : exponent + " for z = " + one,
                       shown);
    return;
  }
  const std::string two = typedText(request.exactSecond);
  const digits::GeneralPowerText& text = result.digitsFormula();
  const GeneralPower power{nearestDouble(text.a), nearestDouble(text.b),
                           nearestDouble(text.c), nearestDouble(text.d)};
  drawGeneralPower(
      out, power,
      solve ? "the solutions of z^c = w for c = " + one + ", w = " + two
            : "z^c for z = " + one + ", c = " + two,
      formulaLine(text.a, text.b, text.c, text.d));
}

}  // namespace

void drawResult(TextOut& out, const Result& result, int shown) {
  const Request& request = result.request();
  const bool solve = request.operation == Operation::solvePower ||
                     request.operation == Operation::solveRationalPower;
  if (result.isDigits()) {
    drawDigitsResult(out, result, solve, shown);
  } else if (result.isListing()) {
    drawRationalPowers(out, result.listing(),
                       powerTitle(request.first, request.n, request.d, solve),
                       shown);
  } else {
    drawGeneralPower(out, result.formula(),
                     powerTitle(request.first, request.second, solve));
  }
}

}  // namespace zervalon
