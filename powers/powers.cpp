#include "powers/powers.h"

#include "elementary/elementary.h"
#include "listing/listing.h"
#include "text/forms.h"

namespace zervalon {

GeneralPower generalPower(Complex z, Complex c) {
  const Complex q = c.multiply(principalLog(z));
  // The factor -TURN is formed first, then multiplied; it is not reduced.
  const double m = c.getB() * -TURN;
  double p = c.getA() * TURN;
  reduceAngle(p);
  return {q.getA(), m, q.getB(), p};
}

void printGeneralPower(TextOut& out, const GeneralPower& power) {
  // The screen has just been cleared: the first line end leaves the top line
  // empty and the formula stands on the second.
  out.endLine();
  out.put("exp[");
  out.number(power.a);
  out.put('+');
  out.number(power.b);
  out.put("k]exp[i");
  out.number(power.c);
  out.put('+');
  out.number(power.d);
  out.put("k]");
  out.endLine();
  out.put("where k is any integer");
  out.endLine();
}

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

int printRationalPowers(TextOut& out, Complex z, int n, int d,
                        const std::function<bool()>& stop) {
  const RationalPowers powers(z, n, d);
  // Nothing is stored: each value is written as it is computed, so a listing
  // of any length runs in constant memory and can be interrupted at any line.
  for (int i = 0; i < powers.count(); ++i) {
    powers.writeLine(out, i);
    if (stop && stop()) return i + 1;
  }
  return powers.count();
}

void writeInBlocks(TextOut& out, const RationalPowers& powers,
                   unsigned threads) {
  writeInBlocks(out, powers.count(), threads,
                [&powers](TextOut& to, int first, int last) {
                  powers.writeLines(to, first, last);
                });
}

int listRationalPowers(TextOut& out, Complex z, int n, int d,
                       ListingTarget target,
                       const std::function<bool()>& stop) {
  if (target == ListingTarget::stream) {
    const RationalPowers powers(z, n, d);
    const unsigned threads = listingThreads(powers.count());
    if (threads == 1) {
      powers.writeLines(out, 0, powers.count());
    } else {
      writeInBlocks(out, powers, threads);
    }
    return powers.count();
  }
  out.gatherLines(true);
  const int shown = printRationalPowers(out, z, n, d, stop);
  out.gatherLines(false);
  return shown;
}

}  // namespace zervalon
