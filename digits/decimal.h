// Typed decimals kept exactly: 0.1 is one tenth, 1e1000 and 3e-500 are
// numbers like any other.
#pragma once

#include <gmp.h>
#include <mpfr.h>

#include <cstddef>
#include <string>

namespace zervalon::digits {

// The most significant digits a typed number may have, from its first
// nonzero digit to its last: every one of them is kept, since any of them
// can decide a rounding (1.00000000000000000000000000000500000001 squared
// at 30 digits).  Leading and trailing zeros are counted, not kept.
inline constexpr std::size_t kMaxTypedDigits = 100000;
// The decimal exponent of a typed number's first digit lies within
// +-kMaxTypedExponent (1e100000 and 1e-100000 are the extremes).
inline constexpr long kMaxTypedExponent = 100000;

// An exact decimal: (-1)^negative * digits * 10^scale, where digits has no
// leading and no trailing zero.  Zero has no digits (and no sign that
// matters).  A plain value; it holds at most kMaxTypedDigits digits.
class Decimal {
 public:
  Decimal() = default;
  Decimal(bool negative, std::string digits, long scale);

  bool isZero() const { return digits_.empty(); }
  bool negative() const { return negative_; }
  const std::string& digits() const { return digits_; }
  long scale() const { return scale_; }
  // The exponent of the first digit, as %e writes it: 1234.5 -> 3.
  long leadingExponent() const {
    return scale_ + static_cast<long>(digits_.size()) - 1;
  }
  // True for a whole number (zero included).
  bool isWhole() const { return isZero() || scale_ >= 0; }
  // The negated value.
  Decimal negated() const;
  // The value with every digit, in the number form's layout: "0.1",
  // "-12.5", "1e+1000", "3e-500", "0"; the exponent form when the first
  // digit's exponent is below -4 or at least max(6, number of digits).
  std::string text() const;

  // The exact value as a rational.
  void toRational(mpq_ptr q) const;
  // Sets x to the value rounded to x's precision in direction rnd, and
  // returns MPFR's ternary value: 0 exactly when x holds the value.
  int toReal(mpfr_ptr x, mpfr_rnd_t rnd) const;

 private:
  bool negative_ = false;
  std::string digits_;
  long scale_ = 0;
};

// Builds a Decimal as its text comes, piece by piece, in bounded memory:
// a sign, digits (before or after the point), an exponent.
class DecimalBuilder {
 public:
  enum class Status {
    ok,
    tooManyDigits,       // more than kMaxTypedDigits significant digits
    exponentOutOfRange,  // the first digit's exponent beyond the limit
  };

  void setNegative(bool negative) { negative_ = negative; }
  // A digit '0'..'9' of the significand; afterPoint for the fraction.
  void addDigit(char c, bool afterPoint);
  void setExponentNegative(bool negative) { exponentNegative_ = negative; }
  // A digit '0'..'9' of the exponent.
  void addExponentDigit(char c);
  // The decimal typed, or what is wrong with it.
  Status finish(Decimal& value) const;

 private:
  // Counts stop growing here, far past every limit.
  static constexpr long long kSaturated = 1'000'000'000'000'000'000;

  bool negative_ = false;
  bool exponentNegative_ = false;
  bool tooMany_ = false;
  std::string digits_;
  long long pendingZeros_ = 0;  // zeros typed behind the last kept digit
  long long fraction_ = 0;      // digits typed after the point
  long long exponent_ = 0;
};

}  // namespace zervalon::digits
