// What every fuzz target checks with: a rule that does not hold stops the
// run at once, and libFuzzer keeps the input that broke it.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdlib>

namespace zervalon {

inline void check(bool holds) {
  if (!holds) std::abort();
}

// Equal bits: +0 and -0 differ, and a NaN equals only its own bits.
inline bool sameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

}  // namespace zervalon
