// The complex value type: construction from either form, the arithmetic
// in the order each step is rounded, and the principal logarithm.

#include "complex/complex.h"

#include <cmath>
#include <limits>

#include "elementary/elementary.h"

namespace zervalon {
namespace {

// Powers of two that bring parts whose squares leave the doubles back to the
// middle of the range; multiplying by them is exact.
constexpr double kScaleDown = 0x1p-600;
constexpr double kScaleUp = 0x1p600;

// Returns sqrt(b*b + a*a), summed in this order.  Where a square overflows,
// or the sum falls below the normal doubles while a part is not zero, the
// modulus itself may well be a double: the same formula then runs on
// the parts scaled by a power of two, and its result is scaled back.  Every
// other modulus is the plain formula's, bit for bit.
double modulus(double a, double b) {
  const double sum = b * b + a * a;
  if (std::isinf(sum) && std::isfinite(a) && std::isfinite(b)) {
    const double x = a * kScaleDown;
    const double y = b * kScaleDown;
    // Infinite only where the modulus is beyond the doubles.
    return std::sqrt(y * y + x * x) * kScaleUp;
  }
  if (sum < std::numeric_limits<double>::min() && (a != 0 || b != 0)) {
    const double x = a * kScaleUp;
    const double y = b * kScaleUp;
    return std::sqrt(y * y + x * x) * kScaleDown;
  }
  return std::sqrt(sum);
}

// Returns z / w for finite z and a finite non-zero w whose plain quotient
// leaves the normal doubles on the way.  Both are scaled by powers of two to
// parts below 2, divided in the same steps as divide, where nothing then
// leaves the range, and the quotient is scaled back once: it overflows or
// underflows only where the answer does.  Scaling by a power of two is exact
// and moves every rounding with it, so these are the roundings the plain
// steps would make if the doubles had no ends.
Complex scaledQuotient(Complex z, Complex w) {
  const double zLargest = std::fmax(std::fabs(z.getA()), std::fabs(z.getB()));
  const int zScale = zLargest == 0 ? 0 : std::ilogb(zLargest);
  const int wScale = std::ilogb(w.getR());
  const Complex zs(std::ldexp(z.getA(), -zScale),
                   std::ldexp(z.getB(), -zScale));
  const Complex ws(std::ldexp(w.getA(), -wScale),
                   std::ldexp(w.getB(), -wScale));
  double s = 1.0 / ws.getR();
  s = s / ws.getR();
  const Complex q = zs.multiply(Complex(s, 0.0)).multiply(ws.conjugate());
  return {std::ldexp(q.getA(), zScale - wScale),
          std::ldexp(q.getB(), zScale - wScale)};
}

}  // namespace

Complex::Complex(double real, double imaginary) : a(real), b(imaginary) {
  r = modulus(a, b);
  // The one-argument arctangent with a case split, not atan2: a == 0 gives
  // -PI/2 when b is zero too, and a < 0 with a zero b of either sign gives PI.
  if (a == 0) {
    theta = b > 0 ? PI / 2.0 : -PI / 2.0;
  } else if (a > 0) {
    theta = arctangent(b / a);
  } else {
    const double t = arctangent(b / a);
    theta = b < 0 ? t - PI : t + PI;
  }
}

Complex Complex::conjugate() const { return {a, -b}; }

Complex Complex::add(Complex w) const { return {a + w.a, b + w.b}; }

Complex Complex::subtract(Complex w) const { return {a - w.a, b - w.b}; }

Complex Complex::multiply(Complex w) const {
  return {a * w.a - b * w.b, a * w.b + b * w.a};
}

Complex Complex::divide(Complex w) const {
  // Two divisions by the modulus, not one by its square: the residues differ.
  double s = 1.0 / w.r;
  s = s / w.r;
  const Complex t = multiply(Complex(s, 0.0));
  // 1/|w|^2, or a part of this times it, can leave the doubles although
  // the quotient, of size |this|/|w|, is well inside: for w = 1e-160,
  // 1/|w|^2 is infinite.  Only then is it scaled; a zero or infinite
  // divisor and infinite or NaN parts give what the plain steps give.
  const bool finite =
      std::isfinite(a) && std::isfinite(b) && std::isfinite(w.r) && w.r != 0;
  if (finite && (!std::isnormal(s) || (a != 0 && !std::isnormal(t.a)) ||
                 (b != 0 && !std::isnormal(t.b)))) {
    return scaledQuotient(*this, w);
  }
  return t.multiply(w.conjugate());
}

bool Complex::equals(Complex w) const { return a == w.a && b == w.b; }

Complex fromPolar(double r, double theta) {
  const SineCosine angle = sineCosine(theta);
  return {r * angle.cos, r * angle.sin};
}

Complex principalLog(Complex z) { return {naturalLog(z.getR()), z.getTheta()}; }

}  // namespace zervalon
