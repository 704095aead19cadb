// The digits mode's arithmetic behind the seam: digits/ computes every
// number to N digits from the operands exactly as typed; here its results
// are given the shape every output reads.

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "digits/number.h"
#include "digits/power.h"
#include "digits/rational.h"
#include "powers/arithmetic.h"

namespace zervalon {
namespace {

// The double nearest a number's N-digit text ("inf" and "nan" included),
// where the picture draws it.
double doubleOfText(const std::string& text) {
  return std::strtod(text.c_str(), nullptr);
}

// The list of values to N digits, or the reason there is none.
class DigitsListing final : public Listing {
 public:
  DigitsListing(const Operand& z, int n, int d, int digits)
      : values_(z, n, d, digits) {
    // Moduli the doubles hold with room for a picture's axes keep their
    // own scale; others are drawn at about their own power of ten (0 and
    // no values at all keep theirs, magnitude() 0).
    const digits::RationalDigits::Parts first =
        count() > 0 ? values_.value(0) : digits::RationalDigits::Parts{1, 0};
    const double size = std::hypot(first.a, first.b);
    if (!(size > kLeastScaled && size < kMostScaled)) {
      powerOfTen_ = values_.magnitude();
      // Then to the modulus's own: 4.64e-10834 is drawn as 4.64.
      const digits::RationalDigits::Parts scaled =
          values_.value(0, powerOfTen_);
      const double near = std::hypot(scaled.a, scaled.b);
      if (near > 0 && std::isfinite(near)) {
        powerOfTen_ += static_cast<long>(std::floor(std::log10(near)));
      }
    }
  }

  int count() const override { return values_.count(); }
  long powerOfTen() const override { return powerOfTen_; }
  // The modulus of the first value's nearest doubles.
  double modulus() const override {
    if (count() == 0) return 0;
    const ValueParts first = value(0);
    return std::hypot(first.a, first.b);
  }
  ValueParts value(int i) const override {
    const digits::RationalDigits::Parts parts = values_.value(i, powerOfTen_);
    return {parts.a, parts.b};
  }
  std::string text(int i) const override { return values_.text(i); }
  LineCost lineCost() const override {
    return {.bytes = values_.lineBytes(), .start = values_.runStart()};
  }
  void writeLines(TextOut& out, int first, int last) const override {
    values_.writeLines(out, first, last);
  }
  std::string noValue() const override {
    using Status = digits::RationalDigits::Status;
    switch (values_.status()) {
      case Status::values:
        break;
      case Status::pole:
        return "No value: 0 to a negative power";
      case Status::overflow:
      case Status::underflow:
        return std::string(
                   "No value within the range of the digits mode: |z|^(n/d) "
                   "is ") +
               (values_.status() == Status::overflow ? "above 2^"
                                                     : "below 2^-") +
               std::to_string(digits::kMaxBinaryExponent);
    }
    return {};
  }

 private:
  // Moduli within these are drawn as they are.
  static constexpr double kLeastScaled = 1e-280;
  static constexpr double kMostScaled = 1e280;

  digits::RationalDigits values_;
  long powerOfTen_ = 0;
};

class DigitsArithmetic final : public Arithmetic {
 public:
  explicit DigitsArithmetic(int digits) : digits_(digits) {}

  Formula power(const Operand& z, const Operand& c,
                bool reciprocal) const override {
    digits::GeneralPowerText text = reciprocal
                                        ? digits::solvedPower(z, c, digits_)
                                        : digits::generalPower(z, c, digits_);
    const GeneralPower value{doubleOfText(text.a), doubleOfText(text.b),
                             doubleOfText(text.c), doubleOfText(text.d)};
    // A title gives up long before the formula: a value's part that is
    // exact and on a rounding boundary is never decided.
    const long maxBits = 4 * digits::bitsOfDigits(digits_) + 4096;
    auto valueText = [z, c, reciprocal, digits = digits_, maxBits](int k) {
      return reciprocal ? digits::solvedPowerValue(z, c, k, digits, maxBits)
                        : digits::generalPowerValue(z, c, k, digits, maxBits);
    };
    return {std::move(text.a),
            std::move(text.b),
            std::move(text.c),
            std::move(text.d),
            value,
            std::move(valueText)};
  }

  std::shared_ptr<const Listing> rationalPower(const Operand& z, int n,
                                               int d) const override {
    return std::make_shared<const DigitsListing>(z, n, d, digits_);
  }

 private:
  int digits_;
};

}  // namespace

std::shared_ptr<const Arithmetic> digitsArithmetic(int digits) {
  return std::make_shared<const DigitsArithmetic>(digits);
}

}  // namespace zervalon
