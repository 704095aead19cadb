// The calculator's own arithmetic behind the seam: the typed operands read
// as doubles, made into values as the dialog of old made them, and computed
// by powers.cpp.

#include <memory>
#include <string>

#include "powers/arithmetic.h"
#include "powers/powers.h"
#include "powers/request.h"

namespace zervalon {
namespace {

// The value of an operand: Complex(a, b), or fromPolar(r, theta), whose
// modulus and argument are recomputed from the rectangular parts.
Complex valueOf(const Operand& z) {
  const double first = nearestDouble(z.first);
  const double second = nearestDouble(z.second);
  return z.form == Operand::Form::polar ? fromPolar(first, second)
                                        : Complex(first, second);
}

class DoubleArithmetic final : public Arithmetic {
 public:
  Formula power(const Operand& z, const Operand& c,
                bool reciprocal) const override {
    const Complex exponent =
        reciprocal ? Complex(1.0, 0.0).divide(valueOf(c)) : valueOf(c);
    return formulaOf(generalPower(valueOf(z), exponent));
  }

  std::shared_ptr<const Listing> rationalPower(const Operand& z, int n,
                                               int d) const override {
    return std::make_shared<const RationalPowers>(valueOf(z), n, d);
  }
};

}  // namespace

std::shared_ptr<const Arithmetic> doubleArithmetic() {
  // It holds nothing: one serves every result.
  static const std::shared_ptr<const Arithmetic> arithmetic =
      std::make_shared<const DoubleArithmetic>();
  return arithmetic;
}

}  // namespace zervalon
