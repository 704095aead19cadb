#include "picture/svg.h"

#include <array>
#include <charconv>
#include <cmath>

#include "text/number.h"

namespace zervalon {

void putEscaped(TextOut& out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '&':
        out.put("&amp;");
        break;
      case '<':
        out.put("&lt;");
        break;
      case '>':
        out.put("&gt;");
        break;
      case '"':
        out.put("&quot;");
        break;
      default:
        out.put(c);
    }
  }
}

void putPixel(TextOut& out, double v) {
  // Half a hundredth rounds to a zero that would print as "-0.00".
  if (std::fabs(v) < 0.005) v = 0.0;
  std::array<char, 64> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), v,
                                    std::chars_format::fixed, 2);
  out.put(std::string_view(text.data(),
                           static_cast<std::size_t>(result.ptr - text.data())));
}

void putExact(TextOut& out, double v) {
  std::array<char, 64> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), v);
  out.put(std::string_view(text.data(),
                           static_cast<std::size_t>(result.ptr - text.data())));
}

std::string numberText(double v) {
  std::array<char, kMaxNumberText> text{};
  char* end = formatNumber(text.data(), v);
  return {text.data(), static_cast<std::size_t>(end - text.data())};
}

std::string rectText(double a, double b) {
  return numberText(a) + "+" + numberText(b) + "i";
}

}  // namespace zervalon
