// reduceAngle: the angle coefficient brought into one turn with the
// stepwise loop's residues, in bounded time for any coefficient.

#include <cmath>
#include <cstdint>
#include <limits>

#include "elementary/bits.h"
#include "powers/powers.h"

namespace zervalon {
namespace {

// Below this the turns are taken one at a time.  Above it a turn is many
// units of the binade, never an odd number of half units, so rounding a step
// never meets a tie.
constexpr double kSkipFrom = 64.0 * TURN;

// Takes, all at once, as many turns from x as surely keep every step inside
// the binade [low, 2 low) that holds x, and returns the value the stepwise
// loop then has.  Within one binade every step rounds its exact result to a
// multiple of the binade's unit, so each takes off the same amount: the turn
// rounded to a whole number of units.
double skipWholeTurns(double x) {
  const DoubleBits fields(x);
  // x = units * unit exactly, with units in [2^52, 2^53).
  const std::uint64_t units = fields.significand();
  const double unit = twoTo(fields.exponent() - DoubleBits::kFractionBits);
  // The turn in units of this binade, rounded to nearest: the turn's own
  // 53-bit significand shifted right by the binades between them.
  constexpr DoubleBits kTurnFields(TURN);
  const int shift = fields.exponent() - kTurnFields.exponent();
  const std::uint64_t step =
      (kTurnFields.significand() + (std::uint64_t{1} << (shift - 1))) >> shift;
  // A step from v (in units) lands in the binade, on v - step, when
  // v - step - 1 >= 2^52: the exact v - turn is then at least low + unit/2.
  const std::uint64_t lowest = DoubleBits::kHidden + step + 1;
  if (units < lowest) return x;
  // Both below 2^53, so exact as doubles; the rounded quotient is at most
  // one too large.
  auto steps = static_cast<std::uint64_t>(static_cast<double>(units - lowest) /
                                          static_cast<double>(step));
  if (steps * step > units - lowest) --steps;
  ++steps;
  return static_cast<double>(units - steps * step) * unit;
}

// The stepwise reduction of a positive x whose loop finishes.
double reducePositive(double x) {
  for (;;) {
    if (x >= kSkipFrom) x = skipWholeTurns(x);
    const double next = x - TURN;
    if (!(next >= 0)) return x;
    x = next;
  }
}

}  // namespace

void reduceAngle(double& x) {
  if (x == 0 || std::isnan(x)) return;
  if (std::isinf(x)) {
    x = std::numeric_limits<double>::quiet_NaN();
    return;
  }
  const double magnitude = std::fabs(x);
  // Where one turn no longer changes the value, stepping would never end.
  if (magnitude - TURN == magnitude) {
    x = std::fmod(x, TURN);
    return;
  }
  // Rounding is symmetric, so x < 0 stepping up by turns mirrors |x|
  // stepping down, except that a step landing on zero gives +0 either way.
  const double reduced = reducePositive(magnitude);
  x = (x < 0 && reduced != 0) ? -reduced : reduced;
}

}  // namespace zervalon
