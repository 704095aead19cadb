// The number and value texts of the pictures: the calculator's forms made
// from formatNumber, and the readable forms rewritten from them.
#include "text/label.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "text/number.h"

namespace zervalon {
namespace {

constexpr std::string_view kMinus = "−";
constexpr std::string_view kTimesTen = "×10";

std::string superscript(long exponent) {
  constexpr std::array<std::string_view, 10> kDigits = {
      "⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
  std::string text;
  if (exponent < 0) text += "⁻";
  const std::string digits = std::to_string(std::labs(exponent));
  for (const char digit : digits) {
    text += kDigits.at(static_cast<std::size_t>(digit - '0'));
  }
  return text;
}

// text with a leading '-' made a true minus sign.
std::string withMinus(std::string_view text) {
  if (!text.empty() && text.front() == '-') {
    return std::string(kMinus) + std::string(text.substr(1));
  }
  return std::string(text);
}

}  // namespace

std::string numberText(double v) {
  std::array<char, kMaxNumberText> text{};
  const char* end = formatNumber(text.data(), v);
  return {text.data(), static_cast<std::size_t>(end - text.data())};
}

std::string rectText(double a, double b) {
  return numberText(a) + "+" + numberText(b) + "i";
}

std::string readableNumber(double v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v < 0 ? std::string(kMinus) + "∞" : "∞";
  // The six digits are the calculator's own; only the way they are
  // written changes.
  return readableText(numberText(v));
}

std::string readableText(std::string_view text) {
  if (text == "inf") return "∞";
  if (text == "-inf") return std::string(kMinus) + "∞";
  const std::size_t e = text.find('e');
  // An exponent stands behind a digit or the point, never in a word.
  if (e == std::string_view::npos || e == 0 ||
      ((text[e - 1] < '0' || text[e - 1] > '9') && text[e - 1] != '.')) {
    return withMinus(text);
  }
  const long exponent =
      std::strtol(std::string(text.substr(e + 1)).c_str(), nullptr, 10);
  return withMinus(text.substr(0, e)) + std::string(kTimesTen) +
         superscript(exponent);
}

std::string readableScaled(long long coefficient, int exponent) {
  if (coefficient == 0) return "0";
  const std::string sign = coefficient < 0 ? std::string(kMinus) : "";
  unsigned long long digitsValue =
      coefficient < 0 ? 0ULL - static_cast<unsigned long long>(coefficient)
                      : static_cast<unsigned long long>(coefficient);
  while (digitsValue % 10 == 0) {
    digitsValue /= 10;
    ++exponent;
  }
  const std::string digits = std::to_string(digitsValue);
  const int length = static_cast<int>(digits.size());
  // The power of ten of the leading digit.
  const int magnitude = length - 1 + exponent;
  if (magnitude < -4 || magnitude >= 6) {
    std::string text = sign + digits.substr(0, 1);
    if (length > 1) text += "." + digits.substr(1);
    return text + std::string(kTimesTen) + superscript(magnitude);
  }
  if (exponent >= 0) {
    return sign + digits + std::string(static_cast<std::size_t>(exponent), '0');
  }
  const int whole = length + exponent;
  if (whole > 0) {
    const auto cut = static_cast<std::size_t>(whole);
    return sign + digits.substr(0, cut) + "." + digits.substr(cut);
  }
  return sign + "0." + std::string(static_cast<std::size_t>(-whole), '0') +
         digits;
}

std::string readableValue(double a, double b) {
  double modulus = std::hypot(a, b);
  if (std::isinf(modulus)) modulus = std::fmax(std::fabs(a), std::fabs(b));
  // A part below a millionth of the modulus is a residue of the rounding
  // (the 8-digit PI leaves 7.17959e-009 on -2), not a part of the value.
  const double negligible = modulus * 1e-6;
  const bool real = std::fabs(a) >= negligible && a != 0;
  const bool imaginary = std::fabs(b) >= negligible && b != 0;
  if (!real && !imaginary) return "0";
  std::string text = real ? readableNumber(a) : "";
  if (!imaginary) return text;
  std::string size = readableNumber(std::fabs(b));
  if (size == "1") size.clear();
  if (!real) return (b < 0 ? std::string(kMinus) : "") + size + "i";
  return text + (b < 0 ? " − " : " + ") + size + "i";
}

}  // namespace zervalon
