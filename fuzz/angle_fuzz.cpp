// reduceAngle against the loop it stands in for, which takes one turn
// (TURN) at a time:
//   - a finite x whose loop ends within kMaxSteps turns gets the loop's
//     result bit for bit, the sign of a zero included;
//   - a finite x whose loop runs longer gets what powers.h promises: fmod(x,
//     2PI) where one turn no longer changes x; elsewhere a result in [0, 2PI)
//     for x > 0 and in (-2PI, 0] for x < 0, and the same result as the value
//     the loop reaches after kPrefixSteps turns (the loop ends alike from
//     every value on its way);
//   - an infinity gives NaN, and a NaN stays as it is, bit for bit.
// Every eight bytes of the input are a double, checked as it is and
// negated.  The same bytes also pick a value a few units from a whole number
// of turns (skewed towards few turns), where a step lands on or near zero,
// and one a few units from a power of two, where the steps change their
// unit.
//
// About 20,000 runs a second on one core (fuzz/README.md).
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/check.h"
#include "powers/powers.h"
#include "tests/support/angle_reference.h"

namespace zervalon {
namespace {

using testing::reduced;
using testing::stepwise;

constexpr long kMaxSteps = 100000;
constexpr long kPrefixSteps = 1000;

void checkAngle(double x) {
  const double got = reduced(x);
  if (std::isnan(x)) {
    check(sameBits(got, x));
    return;
  }
  if (std::isinf(x)) {
    check(std::isnan(got));
    return;
  }
  const double magnitude = std::fabs(x);
  if (magnitude - TURN == magnitude) {
    check(sameBits(got, std::fmod(x, TURN)));
    return;
  }
  double loop = x;
  // The loop takes about |x| / 2PI turns; twice the budget is room enough.
  if (magnitude < static_cast<double>(kMaxSteps) * TURN) {
    check(stepwise(loop, 2 * kMaxSteps));
    check(sameBits(got, loop));
    return;
  }
  check(!stepwise(loop, kPrefixSteps));
  check(sameBits(reduced(loop), got));
  // A step that lands on zero gives +0 from either side.
  if (x > 0) check(got < TURN && !std::signbit(got));
  if (x < 0) check(got > -TURN && got <= 0);
}

// Moves x by units steps of its last place.
double nudged(double x, int units) {
  for (; units > 0; --units) x = std::nextafter(x, HUGE_VAL);
  for (; units < 0; ++units) x = std::nextafter(x, -HUGE_VAL);
  return x;
}

// A few units from k turns, k below 2^17 and mostly small.
double nearTurns(std::uint64_t bits) {
  const auto k = (bits & 0x1ffff) >> ((bits >> 17) % 18);
  const double x = nudged(static_cast<double>(k) * TURN,
                          static_cast<int>((bits >> 22) % 9) - 4);
  return (bits >> 63) != 0 ? -x : x;
}

// A few units from a power of two between 2^-60 and 2^35.
double nearBinadeEdge(std::uint64_t bits) {
  const int exponent = static_cast<int>((bits >> 26) % 96) - 60;
  const double x =
      nudged(std::ldexp(1.0, exponent), static_cast<int>((bits >> 33) % 9) - 4);
  return (bits >> 62 & 1) != 0 ? -x : x;
}

}  // namespace
}  // namespace zervalon

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using namespace zervalon;
  for (std::size_t at = 0; at + 8 <= size; at += 8) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, data + at, 8);
    const auto x = std::bit_cast<double>(bits);
    checkAngle(x);
    checkAngle(-x);
    checkAngle(nearTurns(bits));
    checkAngle(nearBinadeEdge(bits));
  }
  return 0;
}
