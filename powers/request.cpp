// The operands of a request as typed: a double the reader took, written as
// the shortest decimal that reads back as it.

#include "powers/request.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <string>

namespace zervalon {

digits::Decimal shortestDecimal(double x) {
  // The shortest text that reads back as x, as "-1.25e-03": its digits
  // without the point, and the exponent moved past the digits after it.
  std::array<char, 32> text{};
  const char* const end = std::to_chars(text.data(), text.data() + text.size(),
                                        x, std::chars_format::scientific)
                              .ptr;
  const char* at = text.data();
  const bool negative = *at == '-';
  if (negative) ++at;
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

Operand rectangular(double a, double b) {
  return {Operand::Form::rectangular, shortestDecimal(a), shortestDecimal(b)};
}

Operand polar(double r, double theta) {
  return {Operand::Form::polar, shortestDecimal(r), shortestDecimal(theta)};
}

}  // namespace zervalon
