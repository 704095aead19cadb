// Typed decimals: the digits and the scale as they are typed, and their
// exact value handed to GMP and MPFR.
#include "digits/decimal.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "digits/handles.h"
#include "digits/number.h"

namespace zervalon::digits {

Decimal::Decimal(bool negative, std::string digits, long scale)
    : negative_(negative), digits_(std::move(digits)), scale_(scale) {
  const auto first = digits_.find_first_not_of('0');
  if (first == std::string::npos) {
    digits_.clear();
    scale_ = 0;
    return;
  }
  const auto last = digits_.find_last_not_of('0');
  scale_ += static_cast<long>(digits_.size() - 1 - last);
  digits_ = digits_.substr(first, last + 1 - first);
}

Decimal Decimal::negated() const {
  Decimal d = *this;
  d.negative_ = !negative_;
  return d;
}

std::string Decimal::text() const {
  if (isZero()) return "0";
  std::string out;
  appendLaidOut(out, negative_, digits_, leadingExponent(),
                std::max(6L, static_cast<long>(digits_.size())));
  return out;
}

void Decimal::toRational(mpq_ptr q) const {
  if (isZero()) {
    mpq_set_ui(q, 0, 1);
    return;
  }
  mpz_set_str(mpq_numref(q), digits_.c_str(), 10);
  mpz_set_ui(mpq_denref(q), 1);
  Integer power;
  mpz_ui_pow_ui(power.get(), 10, static_cast<unsigned long>(std::labs(scale_)));
  if (scale_ >= 0) {
    mpz_mul(mpq_numref(q), mpq_numref(q), power.get());
  } else {
    mpz_set(mpq_denref(q), power.get());
    mpq_canonicalize(q);
  }
  if (negative_) mpq_neg(q, q);
}

int Decimal::toReal(mpfr_ptr x, mpfr_rnd_t rnd) const {
  if (isZero()) {
    mpfr_set_zero(x, negative_ ? -1 : 1);
    return 0;
  }
  std::string text;
  text.reserve(digits_.size() + 24);
  if (negative_) text += '-';
  text += digits_;
  text += 'e';
  text += std::to_string(scale_);
  return mpfr_strtofr(x, text.c_str(), nullptr, 10, rnd);
}

void DecimalBuilder::addDigit(char c, bool afterPoint) {
  if (afterPoint && fraction_ < kSaturated) ++fraction_;
  if (c == '0') {
    if (!digits_.empty() && pendingZeros_ < kSaturated) ++pendingZeros_;
    return;
  }
  if (tooMany_) return;
  const auto needed =
      digits_.size() + static_cast<std::size_t>(pendingZeros_) + 1;
  if (pendingZeros_ >= static_cast<long long>(kMaxTypedDigits) ||
      needed > kMaxTypedDigits) {
    tooMany_ = true;
    return;
  }
  digits_.append(static_cast<std::size_t>(pendingZeros_), '0');
  digits_ += c;
  pendingZeros_ = 0;
}

void DecimalBuilder::addExponentDigit(char c) {
  // Stops at kSaturated without ever passing through a product too large.
  exponent_ = exponent_ >= kSaturated / 10
                  ? kSaturated
                  : std::min(exponent_ * 10 + (c - '0'), kSaturated);
}

DecimalBuilder::Status DecimalBuilder::finish(Decimal& value) const {
  if (tooMany_) return Status::tooManyDigits;
  if (digits_.empty()) {
    value = Decimal(negative_, "", 0);
    return Status::ok;
  }
  // Every count is below 10^18, so these sums stay far inside long long.
  const long long scale =
      (exponentNegative_ ? -exponent_ : exponent_) - fraction_ + pendingZeros_;
  const long long leading = scale + static_cast<long long>(digits_.size()) - 1;
  if (leading > kMaxTypedExponent || leading < -kMaxTypedExponent) {
    return Status::exponentOutOfRange;
  }
  value = Decimal(negative_, digits_, static_cast<long>(scale));
  return Status::ok;
}

}  // namespace zervalon::digits
