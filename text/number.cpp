// The number text form: six significant digits as %g writes them, with
// three-digit exponents, by one exact product for the common magnitudes.

#include "text/number.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "elementary/bits.h"

namespace zervalon {
namespace {

// The usual magnitudes, from 2^kLowest up to 10^6, take one exact product:
// v * 10^(5 - k), where 10^k <= v < 10^(k+1), is the significand times a
// factor 5^s * 2^t that is a whole number below 2^64, so the 128-bit
// product holds the scaled value exactly, as a fixed-point number with 96
// bits behind the point, and the six digits and their rounding (ties to even
// on the exact value) are read off it.  Below 2^kLowest the factor would
// need bits below the point, above 10^6 a division; those magnitudes, with
// zeros, subnormals, infinities and NaNs, go through to_chars.
constexpr int kLowest = -70;
constexpr int kHighest = 19;
constexpr int kPointBits = 96;

// base^exponent in 128 bits, at compile time; exponent >= 0.
constexpr Wide wholePower(Wide base, int exponent) {
  Wide result = 1;
  for (int i = 0; i < exponent; ++i) result *= base;
  return result;
}

// 10^k <= 2^e, exactly; 10^k and 2^e both fit in 128 bits here.
constexpr bool powerOfTenAtMost(int k, int e) {
  if (k >= 0 && e >= 0) return wholePower(10, k) <= wholePower(2, e);
  if (k < 0 && e < 0) return wholePower(2, -e) <= wholePower(10, -k);
  return k < 0;
}

// The scales of the doubles in [2^e, 2^(e+1)).
struct Scale {
  // The significands from which v >= 10^(exponent + 1).
  std::uint64_t threshold = 0;
  // The factors for the decimal exponent `exponent` and the one above it
  // (0 where that one is only reached beyond 10^6).
  std::uint64_t factor[2] = {0, 0};
  int exponent = 0;
};

constexpr Scale scaleOf(int e) {
  Scale scale;
  int k = e >= 0 ? 0 : -1;
  while (!powerOfTenAtMost(k, e)) --k;
  while (powerOfTenAtMost(k + 1, e)) ++k;
  scale.exponent = k;
  // The least significand m with m * 2^(e - 52) >= 10^(k + 1).
  const int shift = DoubleBits::kFractionBits - e;
  Wide threshold = 0;
  if (k + 1 >= 0) {
    threshold = wholePower(10, k + 1) << shift;
  } else {
    const Wide tens = wholePower(10, -(k + 1));
    threshold = ((Wide{1} << shift) + tens - 1) / tens;
  }
  const std::uint64_t never = DoubleBits::kHidden * 2;
  scale.threshold =
      threshold > never ? never : static_cast<std::uint64_t>(threshold);
  for (int up = 0; up < 2; ++up) {
    // v * 10^s * 2^96 = m * 5^s * 2^(s + e - 52 + 96).
    const int s = 5 - (k + up);
    if (s < 0) continue;
    const int twos = s + e - DoubleBits::kFractionBits + kPointBits;
    const Wide factor = wholePower(5, s) << twos;
    if (twos < 0 || (factor >> 64) != 0) throw "no exact factor";
    scale.factor[up] = static_cast<std::uint64_t>(factor);
  }
  return scale;
}

struct Scales {
  Scale byExponent[kHighest - kLowest + 1];
};

constexpr Scales makeScales() {
  Scales scales;
  for (int e = kLowest; e <= kHighest; ++e) {
    scales.byExponent[e - kLowest] = scaleOf(e);
  }
  return scales;
}

constexpr Scales kScales = makeScales();

// The magnitudes of the exact path as bit patterns, which order positive
// doubles as their values: [2^kLowest, 10^6).
constexpr std::uint64_t kLowestBits =
    std::bit_cast<std::uint64_t>(twoTo(kLowest));
constexpr std::uint64_t kSpanBits =
    std::bit_cast<std::uint64_t>(1e6) - kLowestBits;
constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;

// Eight bytes written at once, the first byte of `bytes` (its lowest) first.
void store8(char* out, std::uint64_t bytes) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, &bytes, 8);
  } else {
    for (int i = 0; i < 8; ++i) {
      out[i] = static_cast<char>(bytes >> (8 * i) & 0xff);
    }
  }
}

// The eight decimal digits of n < 10^8 as byte values 0..9, the first digit
// in the lowest byte: n split in halves of four digits, those in pairs, the
// pairs in digits, each step on all parts at once.
std::uint64_t digitBytes(std::uint32_t n) {
  std::uint64_t parts = (n / 10000) | (std::uint64_t{n % 10000} << 32);
  // x / 100 is (x * 10486) >> 20 for x < 10^4, x / 10 is (x * 103) >> 10 for
  // x < 100; neither product reaches into the next part.
  std::uint64_t high = ((parts * 10486) >> 20) & 0x0000007f0000007fULL;
  parts = high | ((parts - 100 * high) << 16);
  high = ((parts * 103) >> 10) & 0x000f000f000f000fULL;
  return high | ((parts - 10 * high) << 8);
}

// Text bytes with a point put in at byte `at` (at most 6); the last byte
// falls off.
std::uint64_t withPoint(std::uint64_t text, int at) {
  const std::uint64_t before = text & ((std::uint64_t{1} << (8 * at)) - 1);
  return before | (std::uint64_t{'.'} << (8 * at)) | ((text - before) << 8);
}

// Where the exact path does not reach: to_chars, whose only difference is
// the exponent's width.
char* formatRare(char* out, double v) {
  if (v == 0) {
    *out = '0';
    return out + 1;
  }
  if (std::isnan(v)) return std::copy_n("nan", 3, out);
  if (std::isinf(v)) {
    if (v < 0) *out++ = '-';
    return std::copy_n("inf", 3, out);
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

}  // namespace

char* formatNumber(char* out, double v) {
  const DoubleBits fields(v);
  if ((fields.bits() & ~kSignBit) - kLowestBits >= kSpanBits) {
    return formatRare(out, v);
  }
  *out = '-';
  out += fields.negative() ? 1 : 0;

  const Scale& scale = kScales.byExponent[fields.exponent() - kLowest];
  const std::uint64_t significand = fields.significand();
  const bool above = significand >= scale.threshold;
  int exponent = scale.exponent + (above ? 1 : 0);
  const Wide scaled = Wide{significand} * scale.factor[above ? 1 : 0];
  // The scaled value is below 10^6, with 96 bits behind the point.  Rounded
  // to a whole number, ties to even, by adding just under a half, or a
  // half when the whole part is odd: the carry is the rounding, and no
  // branch waits on it (it goes up half the time, at random).
  const auto odd = static_cast<std::uint64_t>(scaled >> kPointBits) & 1;
  const Wide rounded = scaled + ((Wide{1} << (kPointBits - 1)) - 1 + odd);
  auto digits = static_cast<std::uint32_t>(rounded >> kPointBits);
  if (digits == 1000000) {
    digits = 100000;
    ++exponent;
  }

  // Two zero digits behind the six, which the point or the exponent may
  // cover; `count` is the six less their trailing zeros.
  const std::uint64_t figures = digitBytes(digits * 100);
  const int count = 8 - (std::countl_zero(figures) >> 3);
  const std::uint64_t text = figures | 0x3030303030303030ULL;
  if (exponent >= 0 && exponent <= 5) {
    const int whole = exponent + 1;
    store8(out, withPoint(text, whole));
    return out + (count > whole ? count + 1 : whole);
  }
  if (exponent < 0 && exponent >= -4) {
    // "0.000000" in the order of its bytes.
    store8(out, 0x3030303030302e30ULL);
    out += 1 - exponent;
    store8(out, text);
    return out + count;
  }
  store8(out, withPoint(text, 1));
  out += count > 1 ? count + 1 : 1;
  const int magnitude = exponent < 0 ? -exponent : exponent;
  const auto hundreds = static_cast<std::uint64_t>(magnitude / 100);
  const auto tens = static_cast<std::uint64_t>(magnitude / 10 % 10);
  const auto units = static_cast<std::uint64_t>(magnitude % 10);
  const std::uint64_t sign = exponent < 0 ? std::uint64_t{'-'} : '+';
  store8(out, std::uint64_t{'e'} | sign << 8 | (0x30 + hundreds) << 16 |
                  (0x30 + tens) << 24 | (0x30 + units) << 32);
  return out + 5;
}

}  // namespace zervalon
