// The computations in the double arithmetic: the formula of z^c, the values
// of z^(n/d), and their text.

#include "powers/powers.h"

#include <cmath>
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

ValueParts formulaValue(const GeneralPower& power, int k) {
  const double modulus = std::exp(power.a + power.b * k);
  if (modulus == 0) return {0, 0};
  const SineCosine turn = sineCosine(power.c + power.d * k);
  return {modulus * turn.cos, modulus * turn.sin};
}

Formula formulaOf(const GeneralPower& power) {
  return {numberText(power.a),
          numberText(power.b),
          numberText(power.c),
          numberText(power.d),
          power,
          [power](int k) {
            const ValueParts value = formulaValue(power, k);
            return rectText(value.a, value.b);
          }};
}

void printGeneralPower(TextOut& out, Complex z, Complex c) {
  writeFormula(out, formulaOf(generalPower(z, c)));
}

RationalPowers::RationalPowers(Complex z, int n, int d)
    : count_(d > 0 ? d : 0) {
  const double e = static_cast<double>(n) / static_cast<double>(d);
  modulus_ = power(z.getR(), e);
  start_ = z.getTheta() * e;
  step_ = TURN * e;
}

ValueParts RationalPowers::value(int i) const {
  // A product and then a sum, each rounded on its own.
  const double angle = static_cast<double>(i) * step_ + start_;
  // The rectangular parts of fromPolar(modulus, angle), the only ones
  // printed; its modulus and argument would be computed for nothing.
  const SineCosine turn = sineCosine(angle);
  return {modulus_ * turn.cos, modulus_ * turn.sin};
}

std::string RationalPowers::text(int i) const {
  const ValueParts parts = value(i);
  return rectText(parts.a, parts.b);
}

void RationalPowers::writeLine(TextOut& out, int i) const {
  const ValueParts parts = value(i);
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

}  // namespace zervalon
