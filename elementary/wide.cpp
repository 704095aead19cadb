// Wide values: a many-limb integer rounded once to the nearest double, and
// the fixed-point arithmetic of the correctly rounded power's last resort.
#include "elementary/wide.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "elementary/bits.h"
#include "elementary/double_double.h"

namespace zervalon::rounded {
namespace {

// Rounds a many-limb integer times a power of two to a double, and does arithmetic on unsigned
// fixed-point numbers of many limbs. Rounding finds the highest set bit, cuts out the bits the
// double can hold, and uses the rest only to decide on the last unit; the interval form rounds
// both ends and compares. The fixed-point half passes carries, borrows and remainders from limb to
// limb. It never aligns operands, so they must share limb count and fraction, and whatever leaves
// either end is lost.
int bitLength(Limbs n) {
  for (std::size_t k = n.size(); k-- > 0;) {
    if (n[k] != 0) {
      return 64 * static_cast<int>(k) + static_cast<int>(std::bit_width(n[k]));
    }
  }
  return 0;
}

bool bitAt(Limbs n, int at) {
  return (n[static_cast<std::size_t>(at / 64)] >> (at % 64) & 1) != 0;
}

// Whether any bit below position `at` is set.
bool anyBelow(Limbs n, int at) {
  const auto word = static_cast<std::size_t>(at / 64);
  for (std::size_t k = 0; k < word; ++k) {
    if (n[k] != 0) return true;
  }
  const int shift = at % 64;
  // A whole-limb position leaves nothing more to test, and a shift by 64 would be undefined.
  return shift != 0 && (n[word] << (64 - shift)) != 0;
}

// The `count` (at most 53) bits of n from position `from` on.
std::uint64_t bitsFrom(Limbs n, int from, int count) {
  // With no bits wanted, `from` may equal the full width of n, where n[word] would lie past the
  // end.
  if (count == 0) return 0;
  const auto word = static_cast<std::size_t>(from / 64);
  const int shift = from % 64;
  std::uint64_t bits = n[word] >> shift;
  if (shift != 0 && word + 1 < n.size()) bits |= n[word + 1] << (64 - shift);
  return bits & ((std::uint64_t{1} << count) - 1);
}

}  // namespace

double roundToDouble(Limbs n, int e) {
  const int length = bitLength(n);
  if (length == 0) return 0.0;
  const int top = length - 1 + e;  // n 2^e is in [2^top, 2^(top + 1))
  if (top >= 1024) return kInfinity;
  // Below 2^-1022 the last place stays at 2^-1074, so each halving costs a bit: top = -1074 leaves
  // one, and top = -1075 leaves none, where q can only become 1 by rounding up.
  const int precision = top >= -1022 ? 53 : top + 1075;
  if (precision < 0) return 0.0;  // below half the least subnormal
  const int dropped = length - precision;
  std::uint64_t q = 0;
  if (dropped <= 0) {
    q = bitsFrom(n, 0, length) << -dropped;
  } else {
    q = bitsFrom(n, dropped, precision);
    // The first dropped bit is worth half a unit; a tie goes up only from an odd q. For e = 0,
    // 2^53 + 1 gives q = 2^52 and stays, while 2^53 + 3 gives 2^52 + 1 and rounds up to 2^53 + 4.
    if (bitAt(n, dropped - 1) && ((q & 1) != 0 || anyBelow(n, dropped - 1))) {
      ++q;
    }
  }
  // q <= 2^53 and the power is in range: exact, or 2^1024 and infinite.
  return std::ldexp(static_cast<double>(q), top - precision + 1);
}

namespace {

// n +- error in place, n with a spare top limb; false where n < error
// (n is then zero).
bool addError(std::span<std::uint64_t> n, Wide error, bool subtract) {
  for (std::size_t k = 0; k < n.size(); ++k) {
    const auto part = static_cast<std::uint64_t>(error);
    error >>= 64;
    const std::uint64_t before = n[k];
    if (subtract) {
      n[k] = before - part;
      // A limb that grew under subtraction has wrapped, so the borrow joins what is left of error
      // for the next limb. That remainder is below 2^64 after the shift, so adding one cannot
      // overflow it.
      error += n[k] > before ? 1U : 0U;
    } else {
      n[k] = before + part;
      error += n[k] < before ? 1U : 0U;
    }
    if (error == 0 && k >= 1) return true;
  }
  if (error == 0) return true;
  std::fill(n.begin(), n.end(), 0);
  return false;
}

}  // namespace

double roundedOrNaN(Limbs n, int e, Wide error) {
  // The first attempt's three limbs stay off the heap.
  std::array<std::uint64_t, 3> shortLow{};
  std::array<std::uint64_t, 3> shortHigh{};
  std::vector<std::uint64_t> longLow;
  std::vector<std::uint64_t> longHigh;
  std::span<std::uint64_t> low(shortLow.data(), n.size());
  std::span<std::uint64_t> high(shortHigh.data(), n.size());
  // The spans own nothing, so the vectors are declared outside this block to outlive it.
  if (n.size() > shortLow.size()) {
    longLow.resize(n.size());
    longHigh.resize(n.size());
    low = longLow;
    high = longHigh;
  }
  std::copy(n.begin(), n.end(), low.begin());
  std::copy(n.begin(), n.end(), high.begin());
  addError(low, error, true);
  addError(high, error, false);
  const double down = roundToDouble(low, e);
  const double up = roundToDouble(high, e);
  // Two infinite ends compare equal and give infinity.
  return down == up ? down : kNaN;
}

Fixed fixedInteger(std::uint64_t value, std::size_t fraction) {
  Fixed f{std::vector<std::uint64_t>(fraction + 2, 0), fraction};
  f.limbs[fraction] = value;
  return f;
}

bool isZero(const Fixed& a) {
  return std::all_of(a.limbs.begin(), a.limbs.end(),
                     [](std::uint64_t w) { return w == 0; });
}

namespace {

int compare(const Fixed& a, const Fixed& b) {
  for (std::size_t k = a.limbs.size(); k-- > 0;) {
    if (a.limbs[k] != b.limbs[k]) return a.limbs[k] < b.limbs[k] ? -1 : 1;
  }
  return 0;
}

}  // namespace

void addTo(Fixed& a, const Fixed& b) {
  unsigned carry = 0;
  for (std::size_t k = 0; k < a.limbs.size(); ++k) {
    const Wide sum = Wide{a.limbs[k]} + b.limbs[k] + carry;
    a.limbs[k] = static_cast<std::uint64_t>(sum);
    carry = static_cast<unsigned>(sum >> 64);
  }
}

void subtractFrom(Fixed& a, const Fixed& b) {
  unsigned borrow = 0;
  for (std::size_t k = 0; k < a.limbs.size(); ++k) {
    const std::uint64_t before = a.limbs[k];
    a.limbs[k] = before - b.limbs[k] - borrow;
    // When the limbs are equal, an incoming borrow still passes on: 5 - 5 - 1 wraps to 2^64 - 1.
    borrow =
        (before < b.limbs[k] || (before == b.limbs[k] && borrow != 0)) ? 1 : 0;
  }
}

void multiplySmall(Fixed& a, std::uint64_t m) {
  Wide carry = 0;
  for (auto& word : a.limbs) {
    const Wide product = Wide{word} * m + carry;
    word = static_cast<std::uint64_t>(product);
    carry = product >> 64;
  }
}

void divideSmall(Fixed& a, std::uint64_t d) {
  Wide rest = 0;
  for (std::size_t k = a.limbs.size(); k-- > 0;) {
    // d must not be zero. As rest < d, each quotient fits one limb; halving limbs {0, 1} leaves
    // rest 1 at the top, then 2^63 below.
    const Wide part = (rest << 64) | a.limbs[k];
    a.limbs[k] = static_cast<std::uint64_t>(part / d);
    rest = part % d;
  }
}

Fixed product(const Fixed& a, const Fixed& b) {
  const std::size_t size = a.limbs.size();
  std::vector<std::uint64_t> full(2 * size, 0);
  for (std::size_t i = 0; i < size; ++i) {
    Wide carry = 0;
    for (std::size_t j = 0; j < size; ++j) {
      // The largest case, (2^64 - 1)^2 + 2 (2^64 - 1), is exactly 2^128 - 1, so the sum cannot
      // overflow.
      const Wide sum = Wide{a.limbs[i]} * b.limbs[j] + full[i + j] + carry;
      full[i + j] = static_cast<std::uint64_t>(sum);
      carry = sum >> 64;
    }
    full[i + size] = static_cast<std::uint64_t>(carry);
  }
  Fixed p{std::vector<std::uint64_t>(size), a.fraction};
  // The full product has twice the fraction limbs below the point. With size 4 and fraction 2,
  // limbs 2 to 5 are kept: 0 and 1 are truncated, and 6 and 7 must be zero for the result to fit.
  std::copy_n(full.begin() + static_cast<std::ptrdiff_t>(a.fraction), size,
              p.limbs.begin());
  return p;
}

void scaleBy(Fixed& a, int shift) {
  const auto size = static_cast<int>(a.limbs.size());
  std::vector<std::uint64_t> out(a.limbs.size(), 0);
  for (int k = 0; k < size; ++k) {
    // Bit 64 k + b of a moves to 64 k + b + shift.
    const int to = 64 * k + shift;
    // Rounds down also for negative positions, so bit stays in 0 to 63: to = -1 gives word -1 and
    // bit 63.
    const int word = to >= 0 ? to / 64 : -((-to + 63) / 64);
    const int bit = to - 64 * word;
    const std::uint64_t w = a.limbs[static_cast<std::size_t>(k)];
    if (word >= 0 && word < size) {
      out[static_cast<std::size_t>(word)] |= w << bit;
    }
    // Word -1 still matters here, as its upper part lands in limb 0. A zero bit is skipped because
    // it would shift by 64.
    if (bit != 0 && word + 1 >= 0 && word + 1 < size) {
      const int next = word + 1;
      out[static_cast<std::size_t>(next)] |= w >> (64 - bit);
    }
  }
  a.limbs = std::move(out);
}

double toDouble(const Fixed& a) {
  double value = 0.0;
  for (std::size_t k = 0; k < a.limbs.size(); ++k) {
    value +=
        std::ldexp(static_cast<double>(a.limbs[k]),
                   64 * (static_cast<int>(k) - static_cast<int>(a.fraction)));
  }
  return value;
}

SignedFixed sum(SignedFixed a, SignedFixed b) {
  if (a.negative == b.negative) {
    addTo(a.magnitude, b.magnitude);
    return a;
  }
  // The larger magnitude goes first, as subtractFrom needs, and its sign is kept: 3 + (-5) becomes
  // -(5 - 3). Equal magnitudes leave zero with a's sign, so a zero may be marked negative.
  if (compare(a.magnitude, b.magnitude) < 0) std::swap(a, b);
  subtractFrom(a.magnitude, b.magnitude);
  return a;
}

}  // namespace zervalon::rounded
