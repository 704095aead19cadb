// The title of a result's picture and its formula, as a student writes
// them, and the picture of a computed result.
#include "picture/picture.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <numeric>
#include <optional>
#include <string>

#include "powers/request.h"
#include "text/label.h"

namespace zervalon {
namespace {

constexpr std::string_view kMinus = "−";

// Angles typed with fewer significant digits than this are never read as
// multiples of pi: 0.5 is not pi/6, though pi/6 is 0.5 to one digit.
constexpr std::size_t kPiDigits = 5;
// The multiples p pi / q tried: q up to this, |p pi / q| up to two turns.
constexpr int kPiDenominators = 12;

// x as written, in the readable form: "−123456.789", "10³⁰⁰".
std::string readable(const digits::Decimal& x) {
  if (x.isZero()) return "0";
  std::string text = readableText(x.text());
  // "1×10³⁰⁰" reads "10³⁰⁰".
  for (const std::string_view one : {"1×", "−1×"}) {
    if (text.starts_with(one)) text.erase(text.find("1×"), 3);
  }
  return text;
}

// The significant digits of x rounded to `count` of them, and the exponent
// of the first: (2.0943951, 5) -> "20944", 0.
struct Rounded {
  std::string digits;
  int exponent;
};
Rounded roundTo(double x, std::size_t count) {
  std::array<char, 64> text{};
  std::snprintf(text.data(), text.size(), "%.*e", static_cast<int>(count) - 1,
                x);
  Rounded rounded{{}, 0};
  const char* at = text.data();
  for (; *at != 'e'; ++at) {
    if (*at >= '0' && *at <= '9') rounded.digits += *at;
  }
  rounded.exponent = std::atoi(at + 1);
  const auto last = rounded.digits.find_last_not_of('0');
  rounded.digits.erase(last == std::string::npos ? 0 : last + 1);
  return rounded;
}

// The angle as a multiple of pi, "π", "−πi/2" without its i: p and q, when
// the typed angle is p pi / q to every digit typed (at least kPiDigits of
// them), or the double typed when it has more digits than a double holds.
std::optional<std::array<int, 2>> piMultiple(const digits::Decimal& angle) {
  const std::size_t count = angle.digits().size();
  if (angle.isZero() || count < kPiDigits || count > 17) return std::nullopt;
  const double typed = nearestDouble(angle);
  for (int q = 1; q <= kPiDenominators; ++q) {
    for (int p = 1; p <= 2 * q; ++p) {
      if (std::gcd(p, q) != 1) continue;
      const double multiple = p * std::numbers::pi / q;
      const Rounded rounded = roundTo(multiple, count);
      if ((rounded.digits == angle.digits() &&
           rounded.exponent == angle.leadingExponent()) ||
          (count > 15 && multiple == std::fabs(typed))) {
        return std::array<int, 2>{angle.negative() ? -p : p, q};
      }
    }
  }
  return std::nullopt;
}

// The exponent of e for a polar operand's angle: "3.14159i" as typed, or
// "πi", "2πi/3", "−πi/2".
std::string angleText(const digits::Decimal& angle) {
  const std::optional<std::array<int, 2>> multiple = piMultiple(angle);
  if (!multiple) return readable(angle) + "i";
  const auto [p, q] = *multiple;
  std::string text = p < 0 ? std::string(kMinus) : "";
  if (std::abs(p) != 1) text += std::to_string(std::abs(p));
  text += "πi";
  if (q != 1) text += "/" + std::to_string(q);
  return text;
}

// a + bi from the parts as written: the part that is 0 left out, an
// imaginary 1 written i alone, the sign between spaces.
std::string sum(const std::string& a, const std::string& b) {
  const bool real = a != "0";
  std::string size = b;
  const bool negative = size.starts_with(kMinus);
  if (negative) size.erase(0, kMinus.size());
  if (size == "0") return a;
  if (size == "1") size.clear();
  if (!real) return (negative ? std::string(kMinus) : "") + size + "i";
  return a + (negative ? " − " : " + ") + size + "i";
}

}  // namespace

std::string readableOperand(const digits::Operand& z) {
  if (z.form == digits::Operand::Form::rectangular) {
    return sum(readable(z.first), readable(z.second));
  }
  std::string modulus = readable(z.first);
  if (modulus == "1") modulus.clear();
  if (modulus == "−1") modulus = kMinus;
  if (!modulus.empty() && modulus != kMinus) modulus += "·";
  return modulus + "e^(" + angleText(z.second) + ")";
}

std::string readableFormula(const Formula& formula) {
  // e^(A + Bk) and e^(i(C + Dk)), a term that is 0 left out.
  auto exponent = [](std::string_view first, std::string_view step) {
    // -0 is 0.
    std::string a = first == "-0" ? "0" : readableText(first);
    std::string b = readableText(step);
    const bool negative = b.starts_with(kMinus);
    if (negative) b.erase(0, kMinus.size());
    if (b == "0") return a;
    b += "k";
    if (a == "0") return (negative ? std::string(kMinus) : "") + b;
    return a + (negative ? " − " : " + ") + b;
  };
  // A factor e^0 is 1, and left out where the other is there.
  const std::string modulus = exponent(formula.a, formula.b);
  const std::string angle = exponent(formula.c, formula.d);
  if (angle == "0") return "e^(" + modulus + ")";
  std::string turn = "e^(i(" + angle + "))";
  if (modulus == "0") return turn;
  return "e^(" + modulus + ") · " + turn;
}

std::string pictureTitle(const Result& result) {
  const std::string one = readableOperand(result.first());
  switch (result.operation()) {
    case Operation::power:
      return "z^c for z = " + one + ", c = " + readableOperand(result.second());
    case Operation::solvePower:
      return "the solutions of z^c = w for c = " + one +
             ", w = " + readableOperand(result.second());
    case Operation::rationalPower:
    case Operation::solveRationalPower:
      break;
  }
  // n and d with every digit, a true minus before a negative one.
  auto whole = [](int n) {
    return n < 0 ? std::string(kMinus) + std::to_string(-static_cast<long>(n))
                 : std::to_string(n);
  };
  const std::string exponent =
      "z^(" + whole(result.n()) + "/" + whole(result.d()) + ")";
  if (result.operation() == Operation::solveRationalPower) {
    return "the solutions of " + exponent + " = " + one;
  }
  return exponent + " for z = " + one;
}

void drawResult(TextOut& out, const Result& result, int shown,
                PlotStyle style) {
  if (result.isListing()) {
    drawListing(out, result.listing(), pictureTitle(result), shown, style);
  } else {
    drawFormula(out, result.formula(), pictureTitle(result), style);
  }
}

}  // namespace zervalon
