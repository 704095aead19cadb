// Wide values for the correctly rounded power: integers of many 64-bit
// limbs rounded once to a double, and fixed point of many limbs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "elementary/bits.h"

namespace zervalon::rounded {

// A nonnegative integer in 64-bit limbs, the lowest first.
using Limbs = std::span<const std::uint64_t>;

// n 2^e rounded to the nearest double, ties to even: to 53 bits in the
// normal range, to a multiple of 2^-1074 below it, infinity from
// 2^1024 - 2^970 on.
double roundToDouble(Limbs n, int e);

// The double nearest to a value known to lie within error of n 2^e, or
// NaN where values in that interval round to two doubles.  n has a spare
// top limb.  Rounding is monotonic: if both ends round alike, so does
// every value between them.
double roundedOrNaN(Limbs n, int e, Wide error);

// Fixed point: `limbs` 64-bit words, the lowest first, the lowest
// `fraction` of them below the point.  Every operation but addition
// truncates towards zero.
struct Fixed {
  std::vector<std::uint64_t> limbs;
  std::size_t fraction;
};

// Returns the whole number value, with `fraction` limbs below the point
// and two above.
Fixed fixedInteger(std::uint64_t value, std::size_t fraction);
// Whether a is zero.
bool isZero(const Fixed& a);
// a + b, in a.  The operands of each operation have as many limbs.
void addTo(Fixed& a, const Fixed& b);
// a - b for a >= b.
void subtractFrom(Fixed& a, const Fixed& b);
// a m, in a.
void multiplySmall(Fixed& a, std::uint64_t m);
// a / d, in a.
void divideSmall(Fixed& a, std::uint64_t d);
// Returns a b, with the limbs of a.
Fixed product(const Fixed& a, const Fixed& b);
// a 2^shift.
void scaleBy(Fixed& a, int shift);
// Returns about a: the sum of its limbs, each rounded to a double.
double toDouble(const Fixed& a);

// A fixed-point value with its sign apart.
struct SignedFixed {
  Fixed magnitude;
  bool negative;
};

// Returns a + b.
SignedFixed sum(SignedFixed a, SignedFixed b);

}  // namespace zervalon::rounded
