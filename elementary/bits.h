// A double's bit fields, read in one place: the sign, the biased exponent and
// the fraction, and the 128-bit integer that holds the exact product of two
// 64-bit significands.
#pragma once

#include <bit>
#include <cstdint>

namespace zervalon {

// An unsigned integer of 128 bits, for exact products of 64-bit integers.
__extension__ using Wide = unsigned __int128;

// The three fields of an IEEE double, and what follows from them for a
// normal one: v = significand * 2^(exponent - kFractionBits), with the
// significand in [2^52, 2^53).  Zeros, subnormals, infinities and NaNs are
// told by exponentField() alone (0, or kExponentField for the last two);
// exponent() and significand() mean nothing for them.
class DoubleBits {
 public:
  static constexpr int kFractionBits = 52;
  static constexpr int kBias = 1023;
  // The exponent field of infinities and NaNs.
  static constexpr int kExponentField = 2047;
  static constexpr std::uint64_t kHidden = std::uint64_t{1} << kFractionBits;
  static constexpr std::uint64_t kFractionMask = kHidden - 1;

  constexpr explicit DoubleBits(double v)
      : bits_(std::bit_cast<std::uint64_t>(v)) {}

  // Returns the bits as they stand.
  constexpr std::uint64_t bits() const { return bits_; }
  // True for a negative sign, -0.0 and NaNs with the sign bit included.
  constexpr bool negative() const { return (bits_ >> 63) != 0; }
  // Returns the biased exponent field, 0 to kExponentField.
  constexpr int exponentField() const {
    return static_cast<int>((bits_ >> kFractionBits) & 0x7ff);
  }
  // Returns the 52 fraction bits, without the hidden bit.
  constexpr std::uint64_t fraction() const { return bits_ & kFractionMask; }
  // Returns the fraction with the hidden bit of a normal double.
  constexpr std::uint64_t significand() const { return fraction() | kHidden; }
  // Returns e with v in [2^e, 2^(e+1)) for a normal double v.
  constexpr int exponent() const { return exponentField() - kBias; }

 private:
  std::uint64_t bits_;
};

// Returns 2^k, exactly, for k in the normal range -1022 .. 1023.
constexpr double twoTo(int k) {
  return std::bit_cast<double>(static_cast<std::uint64_t>(k + DoubleBits::kBias)
                               << DoubleBits::kFractionBits);
}

}  // namespace zervalon
