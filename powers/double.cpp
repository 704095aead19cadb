// The calculator's own arithmetic behind the seam: the typed operands read
// as doubles, made into values as the dialog of old made them, and computed
// by powers.cpp.

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "powers/arithmetic.h"
#include "powers/powers.h"
#include "text/label.h"

namespace zervalon {
namespace {

// The powers of ten that are doubles exactly.
constexpr std::array<double, 23> kExactTens = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The double a typed decimal reads as, rounded to nearest.
double nearestDouble(const digits::Decimal& x) {
  const std::string& digits = x.digits();
  const long scale = x.scale();
  // Up to 15 digits are a double exactly, and so is ten to a power up to
  // 22: their product or quotient is then rounded once, correctly.
  if (digits.size() <= 15 && scale >= -22 && scale <= 22) {
    std::uint64_t whole = 0;
    for (const char c : digits) {
      whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
    }
    const auto m = static_cast<double>(whole);
    const double ten = kExactTens[static_cast<std::size_t>(std::labs(scale))];
    const double value = scale >= 0 ? m * ten : m / ten;
    return x.negative() ? -value : value;
  }
  std::string text = x.negative() ? "-" : "";
  if (x.isZero()) {
    text += '0';
  } else {
    text += x.digits();
    text += 'e';
    text += std::to_string(x.scale());
  }
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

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

  // The value in rectangular form, the polar form's too: "-2+7.17959e-009i".
  std::string text(const Operand& z) const override {
    const Complex value = valueOf(z);
    return rectText(value.getA(), value.getB());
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
