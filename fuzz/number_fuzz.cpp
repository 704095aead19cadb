// The number text form against printf's %g, which it stands in for.  Every
// eight bytes of the input are a double, taken as it is and negated; the
// same bytes also pick a decimal tie at the seventh significant digit
// (ddddddd5 times a power of ten) and the doubles around it, where rounding
// to six digits is closest to going either way.  formatNumber must write
// exactly what snprintf("%g") writes, once this program's own rules are
// applied to printf's text:
//   - the exponent has at least three digits ("1e-05" is "1e-005");
//   - a zero of either sign is "0";
//   - a NaN is "nan" whatever its sign bit (printf may write "-nan").
// It must also write no more than kMaxNumberText bytes: it writes into a
// heap buffer of exactly that size, where the sanitizer sees its end.
//
// About 50,000 runs a second on one core (fuzz/README.md).
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/check.h"
#include "text/number.h"

namespace zervalon {
namespace {

// printf's %g with this program's rules applied.
std::string reference(double v) {
  if (v == 0) return "0";
  if (std::isnan(v)) return "nan";
  char buffer[64];
  const int length = std::snprintf(buffer, sizeof buffer, "%g", v);
  std::string text(buffer, static_cast<std::size_t>(length));
  // printf's exponent has at least two digits: "e+05" becomes "e+005".
  const std::size_t e = text.find('e');
  if (e != std::string::npos && text.size() - e == 4) text.insert(e + 2, "0");
  return text;
}

void checkNumber(double v) {
  static const auto buffer = std::make_unique<char[]>(kMaxNumberText);
  char* const out = buffer.get();
  const char* end = formatNumber(out, v);
  check(end > out && end <= out + kMaxNumberText);
  const std::string_view text(out, static_cast<std::size_t>(end - out));
  check(text == reference(v));
}

// The double nearest to the tie d5 * 10^exponent, with d six digits, and
// the doubles up to two steps away on either side.
void checkTie(std::uint64_t bits) {
  const std::uint64_t digits = 100000 + bits % 900000;
  const int exponent = static_cast<int>((bits >> 20) % 640) - 336;
  char decimal[48];
  std::snprintf(decimal, sizeof decimal, "%llu5e%d",
                static_cast<unsigned long long>(digits), exponent);
  const double tie = std::strtod(decimal, nullptr);
  double below = tie;
  double above = tie;
  checkNumber(tie);
  for (int step = 0; step < 2; ++step) {
    below = std::nextafter(below, 0.0);
    above = std::nextafter(above, HUGE_VAL);
    checkNumber(below);
    checkNumber(above);
  }
}

}  // namespace
}  // namespace zervalon

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using namespace zervalon;
  for (std::size_t at = 0; at + 8 <= size; at += 8) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, data + at, 8);
    const auto v = std::bit_cast<double>(bits);
    checkNumber(v);
    checkNumber(-v);
    checkTie(bits);
  }
  return 0;
}
