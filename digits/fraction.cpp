// The number text form's quick way for long numbers near 1: the fraction
// multiplied into decimal digits, 19 at a time, in machine words.
#include "digits/fraction.h"

#include <gmp.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "digits/number.h"

namespace zervalon::digits {

#if GMP_NUMB_BITS == 64
namespace {

// The digits written by multiplying the fraction, N >= 20 up to this many:
// its cost grows as N^2, and beyond it GMP's conversion is the quicker.
constexpr int kFractionDigits = 12000;

// 10^0 .. 10^19, one limb each.
constexpr std::array<mp_limb_t, 20> kLimbTens = [] {
  std::array<mp_limb_t, 20> t{};
  mp_limb_t p = 1;
  for (auto& v : t) {
    v = p;
    p *= 10;
  }
  return t;
}();

constexpr std::array<char, 200> kPairs = [] {
  std::array<char, 200> t{};
  for (std::size_t i = 0; i < 100; ++i) {
    t[2 * i] = static_cast<char>('0' + i / 10);
    t[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return t;
}();

// Writes the 8 digits of v < 10^8, zeros in front, at out, two at a time:
// y / 2^57 is v / 10^6, above it by less than 10^-10 of a unit, so its
// whole part is the first two digits, and each product of its fraction by
// 100 gives the next two (the excess, 100 times larger each time, stays
// below the 10^-6 that the fraction's exact value keeps from the next
// whole number).
void writeEight(char* out, std::uint32_t v) {
  constexpr std::uint64_t kScale = 144115188076;  // ceil(2^57 / 10^6)
  constexpr std::uint64_t kMask = (std::uint64_t{1} << 57) - 1;
  std::uint64_t y = v * kScale;
  for (int i = 0; i < 8; i += 2) {
    const auto pair = static_cast<std::size_t>(y >> 57);
    out[i] = kPairs[2 * pair];
    out[i + 1] = kPairs[2 * pair + 1];
    y = (y & kMask) * 100;
  }
}

// Writes `width` digits of v < 10^width, zeros in front, at out: eight at
// a time from the right, the rest two at a time from a table.
void writeWord(char* out, mp_limb_t v, int width) {
  auto at = static_cast<std::size_t>(width);
  for (; at >= 8; at -= 8) {
    writeEight(out + at - 8, static_cast<std::uint32_t>(v % 100000000));
    v /= 100000000;
  }
  auto part = static_cast<std::uint32_t>(v);
  for (; at >= 2; at -= 2) {
    const std::size_t pair = std::size_t{2} * (part % 100);
    part /= 100;
    out[at - 2] = kPairs[pair];
    out[at - 1] = kPairs[pair + 1];
  }
  if (at == 1) out[0] = static_cast<char>('0' + part);
}

// Adds a unit to the last of the digits at out, the value d.ddd *
// 10^exponent: 9.99 carries into 10.0, written 1.00 with the exponent one
// more.
void addUnit(char* out, int digits, long& exponent) {
  int i = digits - 1;
  while (i >= 0 && out[i] == '9') out[i--] = '0';
  if (i < 0) {
    out[0] = '1';
    ++exponent;
  } else {
    ++out[i];
  }
}

// Room for one number's digits and fraction, one set per thread.
struct Scratch {
  std::vector<char> digits;
  std::vector<mp_limb_t> fraction;  // the fraction multiplied into digits
};

Scratch& scratch(int digits) {
  thread_local Scratch s;
  const auto size = static_cast<std::size_t>(digits) + 2;
  if (s.digits.size() < size) s.digits.resize(size);
  return s;
}

}  // namespace

bool appendByFraction(std::string& text, bool negative, mpz_srcptr near,
                      unsigned long width, long e, int digits) {
  constexpr double kLog2Ten = 3.3219280948873623;
  if (e >= 0 || digits < 20 || digits > kFractionDigits) return false;
  const auto fractionBits = static_cast<std::size_t>(-e);
  const std::size_t bits = mpz_sizeinbase(near, 2);
  if (bits > fractionBits + 63 || bits + 64 < fractionBits) return false;
  // The fraction in limbs 0 .. n-1, its point above the top one; the whole
  // part in limb n.
  std::size_t n = (fractionBits + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS;
  const auto pad = static_cast<unsigned>(n * GMP_NUMB_BITS - fractionBits);
  Scratch& s = scratch(digits);
  std::vector<mp_limb_t>& f = s.fraction;
  f.assign(n + 1, 0);
  const std::size_t size = mpz_size(near);
  std::copy_n(mpz_limbs_read(near), std::min(size, n + 1), f.begin());
  if (pad != 0)
    mpn_lshift(f.data(), f.data(), static_cast<mp_size_t>(n + 1), pad);
  mp_limb_t* p = f.data();
  char* const out = s.digits.data();
  // Writes 0 < v < 10^19 without zeros in front: its digits are the t or
  // the t + 1 that its bits tell, t = floor(bits * log10 2).
  const auto writeAll = [out](mp_limb_t v, int& at) {
    const auto t = static_cast<std::size_t>(std::bit_width(v) * 1233 >> 12);
    const int length = static_cast<int>(t) + (v >= kLimbTens[t] ? 1 : 0);
    writeWord(out + at, v, length);
    at += length;
  };
  int written = 0;
  long exponent = 0;
  long places = 0;  // the fraction's decimal places consumed
  if (f[n] != 0) {
    writeAll(f[n], written);
    exponent = written - 1;
  } else {
    const mp_limb_t first =
        mpn_mul_1(p, p, static_cast<mp_size_t>(n), kLimbTens[19]);
    if (first == 0) return false;
    writeAll(first, written);
    exponent = written - 20;
    places = 19;
  }
  while (written < digits) {
    const int rest = digits - written;
    const int step = std::min(rest, 19);
    // rest log2(10) bits for the digits to come, and a limb beyond them.
    const auto keep = static_cast<std::size_t>(
        (static_cast<double>(rest) * kLog2Ten + 2 * GMP_NUMB_BITS - 1) /
        GMP_NUMB_BITS);
    if (n > keep) {
      p += n - keep;
      n = keep;
    }
    const mp_limb_t word = mpn_mul_1(p, p, static_cast<mp_size_t>(n),
                                     kLimbTens[static_cast<std::size_t>(step)]);
    writeWord(out + written, word, step);
    written += step;
    places += step;
  }
  // The rounding's fraction r, in [low, low + 2^-48), and the width in
  // units of the last digit; both ends round alike when r and r + width
  // stay on one side of the half, below 1.
  const double low = static_cast<double>(p[n - 1] >> 11) * 0x1p-53;
  double wide = 0;
  if (width != 0) {
    const double log2Width = static_cast<double>(std::bit_width(width)) +
                             static_cast<double>(places) * kLog2Ten -
                             static_cast<double>(fractionBits);
    if (log2Width > -1) return false;
    wide = std::exp2(std::max(log2Width, -60.0) + 0x1p-20);
  }
  const double high = low + 0x1p-40 + wide;
  bool up = false;
  if (high < 0.5) {
    up = false;
  } else if (low > 0.5 && high < 1) {
    up = true;
  } else {
    return false;
  }
  if (up) addUnit(out, digits, exponent);
  appendLaidOut(text, negative,
                std::string_view(out, static_cast<std::size_t>(digits)),
                exponent, digits);
  return true;
}
#else
// Where a limb has 32 bits, the exact way does it all.
bool appendByFraction(std::string& /*text*/, bool /*negative*/,
                      mpz_srcptr /*near*/, unsigned long /*width*/, long /*e*/,
                      int /*digits*/) {
  return false;
}
#endif

}  // namespace zervalon::digits
