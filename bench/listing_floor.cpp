// listing_floor: the least work a listing of z^(n/d) can do, to compare the
// calculator's choice 3 against.
//
//   listing_floor [D]  >output        (z = 2+3i, n = 1, D defaults to 10^7)
//
// The same d values as the calculator lists, from the same modulus, angle
// step and per-value angle, each part written with std::to_chars (general,
// six digits) into a 64 KiB buffer that goes out with one write when full.
// No menu, no exponent padding, no special values: what remains is the
// calculator's sine, cosine, arctangent and power (elementary/elementary.h, the
// system's library or, on Windows, the correctly rounded ones), the
// conversion and the descriptor.
#include <unistd.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "elementary/elementary.h"

namespace {

constexpr double kPi = 3.14159265;
constexpr std::size_t kCapacity = std::size_t{64} * 1024;
// One value line at most: two numbers of 13 bytes, "+", "i", line end.
constexpr std::size_t kLongestLine = 64;

std::array<char, kCapacity> buffer;

void writeAll(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t put = ::write(1, data, size);
    if (put < 0) std::exit(1);
    data += put;
    size -= static_cast<std::size_t>(put);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int d = argc > 1 ? std::atoi(argv[1]) : 10'000'000;
  const int n = 1;
  const double a = 2.0;
  const double b = 3.0;
  // The modulus and argument of z, as the calculator forms them for a > 0.
  const double r = std::sqrt(b * b + a * a);
  const double theta = zervalon::arctangent(b / a);

  const double e = static_cast<double>(n) / static_cast<double>(d);
  const double modulus = zervalon::power(r, e);
  const double start = theta * e;
  const double step = (2.0 * kPi) * e;

  char* const begin = buffer.data();
  char* out = begin;
  for (int i = 0; i < d; ++i) {
    if (static_cast<std::size_t>(out - begin) > kCapacity - kLongestLine) {
      writeAll(begin, static_cast<std::size_t>(out - begin));
      out = begin;
    }
    const double angle = static_cast<double>(i) * step + start;
    const zervalon::SineCosine turn = zervalon::sineCosine(angle);
    const double re = modulus * turn.cos;
    const double im = modulus * turn.sin;
    out =
        std::to_chars(out, begin + kCapacity, re, std::chars_format::general, 6)
            .ptr;
    *out++ = '+';
    out =
        std::to_chars(out, begin + kCapacity, im, std::chars_format::general, 6)
            .ptr;
    *out++ = 'i';
    *out++ = '\n';
  }
  writeAll(begin, static_cast<std::size_t>(out - begin));
  return 0;
}
