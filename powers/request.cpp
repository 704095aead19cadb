// The operands of a request as typed: a double the reader took written as
// a decimal of fewest digits that reads back as it, and a decimal read as
// its double.

#include "powers/request.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace zervalon {

namespace {

// The powers of ten that are doubles exactly.
constexpr std::array<double, 23> kExactTens = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// Whole numbers below this, up to 15 digits, are doubles exactly.
constexpr double kExactWhole = 1e15;

}  // namespace

digits::Decimal shortestDecimal(double x) {
  // Most numbers typed have few digits: a whole number below kExactWhole
  // over a power of ten, found by one product and checked by the quotient
  // nearestDouble takes, reads back as x; fewer places after the point are
  // tried first.  Else the shortest text there is.
  const bool negative = std::signbit(x);
  const double magnitude = std::fabs(x);
  for (std::size_t places = 0; places < kExactTens.size(); ++places) {
    const double whole = magnitude * kExactTens[places];
    if (whole >= kExactWhole) break;
    if (whole == std::floor(whole) && whole / kExactTens[places] == magnitude) {
      return {negative, std::to_string(static_cast<std::uint64_t>(whole)),
              -static_cast<long>(places)};
    }
  }
  // The shortest text that reads back as |x|, as "1.25e-03": its digits
  // without the point, and the exponent moved past the digits after it.
  std::array<char, 32> text{};
  const char* const end =
      std::to_chars(text.data(), text.data() + text.size(), magnitude,
                    std::chars_format::scientific)
          .ptr;
  const char* at = text.data();
  std::string digits;
  long fraction = 0;
  bool point = false;
  for (; at != end && *at != 'e'; ++at) {
    if (*at == '.') {
      point = true;
      continue;
    }
    digits += *at;
    if (point) ++fraction;
  }
  int exponent = 0;
  if (at != end) {
    ++at;
    if (*at == '+') ++at;
    std::from_chars(at, end, exponent);
  }
  return {negative, digits, exponent - fraction};
}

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
    text += digits;
    text += 'e';
    text += std::to_string(scale);
  }
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

Operand rectangular(double a, double b) {
  return {Operand::Form::rectangular, shortestDecimal(a), shortestDecimal(b)};
}

Operand polar(double r, double theta) {
  return {Operand::Form::polar, shortestDecimal(r), shortestDecimal(theta)};
}

}  // namespace zervalon
