#include "text/number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "elementary/bits.h"

namespace zervalon {
namespace {

constexpr std::uint64_t kPowersOfTen[] = {
    1ULL,
    10ULL,
    100ULL,
    1000ULL,
    10000ULL,
    100000ULL,
    1000000ULL,
    10000000ULL,
    100000000ULL,
    1000000000ULL,
    10000000000ULL,
    100000000000ULL,
    1000000000000ULL,
    10000000000000ULL,
    100000000000000ULL,
    1000000000000000ULL,
    10000000000000000ULL,
    100000000000000000ULL,
    1000000000000000000ULL,
    10000000000000000000ULL,
};

// units * 10^scale / 2^shift rounded to a whole number, ties to even, from
// the exact product.
std::uint64_t scaledRounded(std::uint64_t units, int scale, int shift) {
  const Wide product = Wide{units} * kPowersOfTen[scale];
  const Wide below = product >> shift;
  const Wide rest = product - (below << shift);
  const Wide half = Wide{1} << (shift - 1);
  const auto whole = static_cast<std::uint64_t>(below);
  return whole + ((rest > half || (rest == half && (whole & 1) != 0)) ? 1 : 0);
}

// The six significant digits and the decimal exponent of a positive normal
// v from 1e-14 up to 999999.5, where v * 10^(5 - exponent) fits the exact
// product above; false elsewhere.
bool sixDigits(double v, std::uint64_t& digits, int& exponent) {
  const DoubleBits fields(v);
  const int binary = fields.exponent();
  if (binary < -47 || binary > 19) return false;
  const std::uint64_t units = fields.significand();
  // floor(binary * log10(2)), exact over this range; the decimal exponent is
  // this or one more.
  exponent = (binary * 1233) >> 12;
  for (;;) {
    const int scale = 5 - exponent;
    if (scale < 0 || scale > 19) return false;
    digits = scaledRounded(units, scale, DoubleBits::kFractionBits - binary);
    if (digits < 1000000) return true;
    // Rounded up to seven digits: one digit fewer, rounded afresh.
    ++exponent;
  }
}

constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536"
    "37383940414243444546474849505152535455565758596061626364656667686970717273"
    "7475767778798081828384858687888990919293949596979899";

// Writes the six digits of n, 100000 <= n < 10^6.
void writeSix(char* out, std::uint64_t n) {
  const auto high = static_cast<std::size_t>(n / 10000);
  const auto middle = static_cast<std::size_t>(n / 100 % 100);
  const auto low = static_cast<std::size_t>(n % 100);
  std::memcpy(out, kPairs + 2 * high, 2);
  std::memcpy(out + 2, kPairs + 2 * middle, 2);
  std::memcpy(out + 4, kPairs + 2 * low, 2);
}

// The general notation of six digits with decimal exponent -14 to 5.  The
// digits are written straight into out and moved into place there: a local
// array here would cost the whole listing a stack-protector check per
// number.
char* writeGeneral(char* out, std::uint64_t n, int exponent) {
  // The significant digits, trailing zeros dropped.
  int count = 6;
  for (std::uint64_t rest = n; rest % 10 == 0; rest /= 10) --count;
  if (exponent < -4) {
    // d.ddddde-0xx: the first digit, then the point over the second.
    writeSix(out + 1, n);
    out[0] = out[1];
    if (count > 1) {
      out[1] = '.';
      out += count + 1;
    } else {
      out += 1;
    }
    out = std::copy_n("e-0", 3, out);
    *out++ = static_cast<char>('0' + -exponent / 10);
    *out++ = static_cast<char>('0' + -exponent % 10);
    return out;
  }
  if (exponent < 0) {
    out = std::copy_n("0.000", 1 - exponent, out);
    writeSix(out, n);
    return out + count;
  }
  const int whole = exponent + 1;
  writeSix(out, n);
  if (count <= whole) return out + whole;
  std::memmove(out + whole + 1, out + whole,
               static_cast<std::size_t>(count - whole));
  out[whole] = '.';
  return out + count + 1;
}

}  // namespace

char* formatNumber(char* out, double v) {
  if (v == 0) {
    *out = '0';
    return out + 1;
  }
  if (std::isnan(v)) return std::copy_n("nan", 3, out);
  if (std::isinf(v)) {
    if (v < 0) *out++ = '-';
    return std::copy_n("inf", 3, out);
  }
  // The usual magnitudes take the exact integer path; the rest, like the
  // tie 999999.5 -> "1e+006", go through to_chars.
  std::uint64_t digits = 0;
  int exponent = 0;
  if (sixDigits(std::fabs(v), digits, exponent)) {
    if (v < 0) *out++ = '-';
    return writeGeneral(out, digits, exponent);
  }
  char* end =
      std::to_chars(out, out + kMaxNumberText, v, std::chars_format::general, 6)
          .ptr;
  // A two-digit exponent ("e-05") gets a third digit behind its sign; only
  // such an exponent puts an 'e' four places from the end.
  if (end - out >= 4 && end[-4] == 'e') {
    end[0] = end[-1];
    end[-1] = end[-2];
    end[-2] = '0';
    ++end;
  }
  return end;
}

}  // namespace zervalon
