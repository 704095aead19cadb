// The angle coefficient brought into one turn as the reduction is defined:
// one turn (TURN) at a time, so that every step's rounding stays in the
// result.  The unit test, the benchmark and the fuzz target hold
// reduceAngle to it, bit for bit.
#pragma once

#include <limits>

#include "powers/powers.h"

namespace zervalon::testing {

// Steps x towards zero one turn at a time, for at most steps turns; false,
// with x where the steps stopped, when the loop would go on.
inline bool stepwise(double& x, long steps) {
  if (x > 0) {
    while (x - TURN >= 0) {
      if (steps-- == 0) return false;
      x = x - TURN;
    }
  } else if (x < 0) {
    while (x + TURN <= 0) {
      if (steps-- == 0) return false;
      x = x + TURN;
    }
  }
  return true;
}

// The loop to its end, which it never reaches where one turn no longer
// changes x (|x| of 2^56 and above).
inline double stepwise(double x) {
  stepwise(x, std::numeric_limits<long>::max());
  return x;
}

// reduceAngle's result, as a value.
inline double reduced(double x) {
  reduceAngle(x);
  return x;
}

}  // namespace zervalon::testing
