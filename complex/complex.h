// The one value type of the calculator: a complex number that carries its
// rectangular form (a, b) and its polar form (r, theta) side by side.  It
// knows no output: its text forms (writeRect, printExp) are in text/forms.h.
#pragma once

namespace zervalon {

// Every pi in the calculator is this eight-place constant, not the
// full-precision one: sin(PI) is about 3.59e-9, and such residues are part of
// the printed results.
inline constexpr double PI = 3.14159265;
// A full turn, 2.0 * PI; doubling is exact, so it is the same double however
// it is formed.
inline constexpr double TURN = 2.0 * PI;

// A complex value.
//
// Holds four doubles: the real part a, the imaginary part b, the modulus r and
// the argument theta.  Invariant: r and theta are always computed from a and b
// by the constructor below; the default value, all four fields zero, is the
// one exception (its theta is 0, whereas Complex(0, 0) has theta -PI/2).
//
// Nothing is tested: zero divisors and logarithms of zero give infinities and
// NaNs, which flow on through later arithmetic.  Operations return new values
// and leave their operands unchanged.  A modulus that is a double comes out
// right even where the squares in its formula are not doubles, and so does a
// quotient whose divisor has such a modulus; wherever no step of a formula
// leaves the normal doubles, the result is bit for bit the formula's.
class Complex {
 public:
  // All four fields zero.
  constexpr Complex() = default;
  // From real and imaginary part; computes r and theta.
  Complex(double real, double imaginary);

  double getA() const { return a; }
  double getB() const { return b; }
  double getR() const { return r; }
  double getTheta() const { return theta; }

  // Returns a - ib.
  Complex conjugate() const;
  // Returns this + w.
  Complex add(Complex w) const;
  // Returns this - w.
  Complex subtract(Complex w) const;
  // Returns this * w, as (a*w.a - b*w.b) + i(a*w.b + b*w.a).
  Complex multiply(Complex w) const;
  // Returns this / w, multiplied by 1/|w|^2 and then by the conjugate of w.
  Complex divide(Complex w) const;
  // True when the rectangular parts are equal; r and theta are not compared.
  bool equals(Complex w) const;

 private:
  double a = 0.0;
  double b = 0.0;
  double r = 0.0;
  double theta = 0.0;
};

// Returns Complex(r * cos(theta), r * sin(theta)).  The modulus and angle
// passed in are not kept: both are recomputed from the rectangular parts, so
// fromPolar(-2, 0) has modulus 2 and argument PI.
Complex fromPolar(double r, double theta);

// Returns the principal logarithm Complex(ln |z|, arg z).  Its own modulus and
// argument are computed from those two parts like any value's.
Complex principalLog(Complex z);

}  // namespace zervalon
