// The computations in the double arithmetic: the formula of z^c, the values
// of z^(n/d), what each operation of a request computes, and their text; a
// request with digits goes to the digits mode's arithmetic instead.

#include "powers/powers.h"

#include <gmp.h>

#include <memory>
#include <string>

#include "elementary/elementary.h"
#include "text/forms.h"
#include "text/label.h"

namespace zervalon {

GeneralPower generalPower(Complex z, Complex c) {
  const Complex q = c.multiply(principalLog(z));
  // The factor -TURN is formed first, then multiplied; it is not reduced.
  const double m = c.getB() * -TURN;
  double p = c.getA() * TURN;
  reduceAngle(p);
  return {q.getA(), m, q.getB(), p};
}

namespace {

void printGeneralPower(TextOut& out, const GeneralPower& power) {
  writeFormula(out, numberText(power.a), numberText(power.b),
               numberText(power.c), numberText(power.d));
}

}  // namespace

void printGeneralPower(TextOut& out, Complex z, Complex c) {
  printGeneralPower(out, generalPower(z, c));
}

RationalPowers::RationalPowers(Complex z, int n, int d)
    : count_(d > 0 ? d : 0) {
  const double e = static_cast<double>(n) / static_cast<double>(d);
  modulus_ = power(z.getR(), e);
  start_ = z.getTheta() * e;
  step_ = TURN * e;
}

RationalPowers::Parts RationalPowers::value(int i) const {
  // A product and then a sum, each rounded on its own.
  const double angle = static_cast<double>(i) * step_ + start_;
  // The rectangular parts of fromPolar(modulus, angle), the only ones
  // printed; its modulus and argument would be computed for nothing.
  const SineCosine turn = sineCosine(angle);
  return {modulus_ * turn.cos, modulus_ * turn.sin};
}

void RationalPowers::writeLine(TextOut& out, int i) const {
  const Parts parts = value(i);
  writeRect(out, parts.a, parts.b);
  out.endLine();
}

void RationalPowers::writeLines(TextOut& out, int first, int last) const {
  for (int i = first; i < last; ++i) writeLine(out, i);
}

void printRationalPowers(TextOut& out, Complex z, int n, int d) {
  const RationalPowers powers(z, n, d);
  powers.writeLines(out, 0, powers.count());
}

GeneralPower solveGeneralPower(Complex c, Complex w) {
  return generalPower(w, Complex(1.0, 0.0).divide(c));
}

RationalPowers solveRationalPowers(Complex w, int n, int d) {
  return {w, d, n};
}

namespace {

// A typed operand's exact rationals, held while a listing reads them.
class ExactRationals {
 public:
  explicit ExactRationals(const digits::Operand& operand) {
    mpq_inits(x_, y_, nullptr);
    operand.first.toRational(x_);
    operand.second.toRational(y_);
    polar_ = operand.form == digits::Operand::Form::polar;
  }
  ExactRationals(const ExactRationals&) = delete;
  ExactRationals& operator=(const ExactRationals&) = delete;
  ~ExactRationals() { mpq_clears(x_, y_, nullptr); }
  digits::ExactOperand operand() const { return {polar_, x_, y_}; }

 private:
  mpq_t x_;
  mpq_t y_;
  bool polar_ = false;
};

using Values =
    std::variant<GeneralPower, RationalPowers, digits::GeneralPowerText,
                 std::shared_ptr<const digits::RationalDigits>>;

Values digitsValuesOf(const Request& request) {
  const int n = request.n;
  const int d = request.d;
  switch (request.operation) {
    case Operation::power:
      return digits::generalPower(request.exactFirst, request.exactSecond,
                                  request.digits);
    case Operation::solvePower:
      // The first operand is c, the second w.
      return digits::solvedPower(request.exactSecond, request.exactFirst,
                                 request.digits);
    case Operation::rationalPower:
    case Operation::solveRationalPower: {
      const bool solve = request.operation == Operation::solveRationalPower;
      const ExactRationals z(request.exactFirst);
      return std::make_shared<const digits::RationalDigits>(
          z.operand(), solve ? d : n, solve ? n : d, request.digits);
    }
  }
  return GeneralPower{};
}

Values valuesOf(const Request& request) {
  if (request.digits > 0) return digitsValuesOf(request);
  switch (request.operation) {
    case Operation::power:
      return generalPower(request.first, request.second);
    case Operation::solvePower:
      return solveGeneralPower(request.first, request.second);
    case Operation::rationalPower:
      return RationalPowers(request.first, request.n, request.d);
    case Operation::solveRationalPower:
      return solveRationalPowers(request.first, request.n, request.d);
  }
  return GeneralPower{};
}

// Writes the list of values to N digits, or the line that says why there
// is none.
int writeDigitsListing(TextOut& out, const digits::RationalDigits& powers,
                       ListingTarget target,
                       const std::function<bool()>& stop) {
  using Status = digits::RationalDigits::Status;
  switch (powers.status()) {
    case Status::values:
      break;
    case Status::pole:
      out.put("No value: 0 to a negative power");
      out.endLine();
      return 0;
    case Status::overflow:
    case Status::underflow:
      out.put("No value within the range of the digits mode: |z|^(n/d) is ");
      out.put(powers.status() == Status::overflow ? "above 2^" : "below 2^-");
      out.put(std::to_string(digits::kMaxBinaryExponent));
      out.endLine();
      return 0;
  }
  return writeListing(out, powers.count(), powers.lines(), target, stop);
}

}  // namespace

Result::Result(const Request& request)
    : request_(request), values_(valuesOf(request)) {}

int writeResult(TextOut& out, const Result& result, ListingTarget target,
                const std::function<bool()>& stop) {
  if (result.isDigits() && !result.isListing()) {
    digits::printGeneralPower(out, result.digitsFormula());
    return 0;
  }
  if (result.isDigits()) {
    return writeDigitsListing(out, result.digitsListing(), target, stop);
  }
  if (!result.isListing()) {
    printGeneralPower(out, result.formula());
    return 0;
  }
  const RationalPowers& powers = result.listing();
  return writeListing(out, powers.count(), powers.lines(), target, stop);
}

}  // namespace zervalon
