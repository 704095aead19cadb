// The correctly rounded functions (elementary/rounded.h) against MPFR, bit
// for bit: sin, cos, atan and log of x, and pow(x, y), for each pair of
// doubles in the input.  MPFR's result is rounded to binary64 with its
// subnormals (tests/support/mpfr_reference.h).
//
// Every sixteen bytes are x and y, tried as they are and with x and y
// negated.  The same bytes also pick inputs where power's rounding is
// hardest: a whole power of a small odd number (halfway results), a base a
// few units from 1 (results near a halfway point), and a root of a 2^k-th
// power.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "elementary/rounded.h"
#include "fuzz/check.h"
#include "tests/support/mpfr_reference.h"

namespace zervalon {
namespace {

using mpfr_reference::sameDouble;

void checkOne(mpfr_reference::Binary64& mpfr, double x) {
  const SineCosine got = rounded::sineCosine(x);
  check(sameDouble(got.sin, mpfr.sin(x)));
  check(sameDouble(got.cos, mpfr.cos(x)));
  check(sameDouble(rounded::arctangent(x), mpfr.atan(x)));
  check(sameDouble(rounded::naturalLog(x), mpfr.log(x)));
}

void checkPower(mpfr_reference::Binary64& mpfr, double x, double y) {
  check(sameDouble(rounded::power(x, y), mpfr.pow(x, y)));
}

// t^(2^k) 2^(2^k e) to the power n / 2^k, for a small odd t: exact or
// halfway where t^n has at most 54 bits.
void checkRootPower(mpfr_reference::Binary64& mpfr, std::uint64_t bits) {
  const int k = static_cast<int>(bits % 6);
  const auto t = static_cast<double>(((bits >> 3) % 2048) | 1);
  double x = 1.0;
  for (int i = 0; i < (1 << k); ++i) x *= t;
  const int e = static_cast<int>((bits >> 14) % 2100) - 1075;
  x = std::ldexp(x, e / (1 << k) * (1 << k));
  const auto n = static_cast<double>(static_cast<int>((bits >> 26) % 81) - 40);
  const double y = std::ldexp(n, -k);
  checkPower(mpfr, x, y);
  checkPower(mpfr, std::nextafter(x, 0.0), y);
}

}  // namespace
}  // namespace zervalon

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using namespace zervalon;
  mpfr_reference::Binary64 mpfr;
  for (std::size_t at = 0; at + 16 <= size; at += 16) {
    std::uint64_t xBits = 0;
    std::uint64_t yBits = 0;
    std::memcpy(&xBits, data + at, 8);
    std::memcpy(&yBits, data + at + 8, 8);
    const auto x = std::bit_cast<double>(xBits);
    const auto y = std::bit_cast<double>(yBits);
    checkOne(mpfr, x);
    checkOne(mpfr, -x);
    checkPower(mpfr, x, y);
    checkPower(mpfr, -x, y);
    checkPower(mpfr, x, -y);
    // Whole powers of small odd numbers, times a power of two.
    const auto odd = static_cast<double>((xBits % 1000) | 1);
    checkPower(mpfr,
               std::ldexp(odd, static_cast<int>((xBits >> 10) % 2100) - 1075),
               static_cast<double>(static_cast<int>((yBits % 81)) - 40));
    // A base a few units from 1, to y as it is and to small fractions.
    const double nearOne =
        1.0 +
        std::ldexp(static_cast<double>(static_cast<int>(xBits % 41) - 20), -53);
    checkPower(mpfr, nearOne, y);
    checkPower(mpfr, nearOne,
               static_cast<double>(static_cast<int>(yBits % 17) - 8) / 2);
    checkRootPower(mpfr, xBits ^ yBits);
  }
  return 0;
}
