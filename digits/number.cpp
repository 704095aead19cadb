// The digits mode's number text form: both ends of an interval rounded
// exactly to N decimal digits in integers (MPFR's decimal conversion for
// exponents far from zero), compared, and laid out the way %g lays them out.
#include "digits/number.h"

#include <gmp.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

#include "digits/fraction.h"
#include "digits/handles.h"

namespace zervalon::digits {
namespace {

// One end's decimal digits: a sign, N digits (ties to even) and the exponent
// of the first one, or a special text.
struct Rounded {
  std::string_view special;  // "0", "inf", "-inf", "nan"; empty otherwise
  bool negative = false;
  std::string_view digits;  // N digits, no sign
  long exponent = 0;        // the value is d.ddd * 10^exponent
};

// The digits are written into buffer, which must hold digits + 2 bytes.
Rounded roundEnd(mpfr_srcptr x, int digits, char* buffer) {
  Rounded r;
  if (mpfr_nan_p(x)) {
    r.special = "nan";
  } else if (mpfr_inf_p(x)) {
    r.special = mpfr_signbit(x) ? "-inf" : "inf";
  } else if (mpfr_zero_p(x)) {
    r.special = "0";
  } else {
    mpfr_exp_t e = 0;
    mpfr_get_str(buffer, &e, 10, static_cast<std::size_t>(digits), x,
                 MPFR_RNDN);
    r.negative = buffer[0] == '-';
    r.digits = std::string_view(buffer + (r.negative ? 1 : 0),
                                static_cast<std::size_t>(digits));
    r.exponent = static_cast<long>(e) - 1;
  }
  return r;
}

bool same(const Rounded& x, const Rounded& y) {
  return x.special == y.special && x.negative == y.negative &&
         x.digits == y.digits && x.exponent == y.exponent;
}

// Lays r out in the %g form with `digits` significant digits.
void layOut(std::string& text, const Rounded& r, int digits) {
  if (!r.special.empty()) {
    text += r.special;
    return;
  }
  appendLaidOut(text, r.negative, r.digits, r.exponent, digits);
}

// The decimal exponents, either way from 0, that are rounded in integers:
// the power 5^k they take has at most 2.33 (N + 4096) bits, a few KiB at
// 30 digits and about the length of the N digits at the most.  Farther
// out the exact power would be long and slow to make, and MPFR's
// conversion, which makes its power of ten only as precise as the N
// digits need, is the quicker.
constexpr long kScaledExponents = 4096;

// One end rounded to N digits: |x| = digits * 10^(exponent - N + 1), up
// to the rounding, with 10^(N-1) <= digits < 10^N.
struct Scaled {
  bool negative = false;
  long exponent = 0;
  Integer digits;
};

// Rounds numbers to N digits exactly in integers: m * 2^e * 10^k, k = N -
// 1 - exponent, has the N digits for its whole part, and its fraction
// decides the rounding, ties to even.  The powers of five and of ten it
// takes are kept between numbers, one set per thread.
class Scaler {
 public:
  // Rounds m * 2^e, m > 0, into r (its sign left alone), and returns true;
  // false when its decimal exponent lies beyond kScaledExponents.  guess,
  // when given, is likely the decimal exponent.
  bool round(mpz_srcptr m, long e, int digits, const long* guess, Scaled& r);
  // How m + w, for the m of the last round and a small w > 0, rounds:
  // the same (r untouched), into r the quick way when it has the same
  // decimal exponent, or unknown, and round must be asked.
  enum class Wider { same, rounded, unknown };
  Wider roundWider(unsigned long w, Scaled& r);

 private:
  // The whole part of scaled_ * 2^-out into whole, and whether it rounds
  // up, ties to even; lastTie_ tells whether the fraction was one half.
  bool shiftOut(mpz_ptr whole, mp_bitcnt_t out);
  // Ends a round with whole and its rounding: false when whole is not
  // 10^(N-1) .. 10^N - 1, else r has the N digits.
  bool finish(mpz_ptr whole, bool up, long exponent, Scaled& r);

  // 5^j, from a few kept between calls: a listing needs two or three.
  struct Power;
  const Power& five(long j);
  // 10^(N-1) and 10^N.
  void setDigits(int digits);
  // The decimal exponent of m * 2^e, m > 0, or a neighbour of it very
  // near a power of ten (round puts it right): 2^(b-1) <= m 2^e < 2^b
  // leaves two, and the leading bits choose.  The boundary between them
  // is kept for a few b.
  long exponentOf(mpz_srcptr m, long e);

  struct Power {
    long j = -1;
    Integer value;
    mp_bitcnt_t bits = 0;  // its length in bits
  };
  struct Decade {
    bool known = false;
    long b = 0;
    long low = 0;         // the exponent below 10^(low + 1)
    double boundary = 0;  // 10^(low + 1) / 2^b
  };
  std::array<Decade, 64> decades_;
  std::array<Power, 8> fives_;
  std::size_t nextFive_ = 0;
  std::size_t lastAsked_ = 0;  // the one asked for last
  int digits_ = 0;
  Integer least_;   // 10^(N-1)
  Integer beyond_;  // 10^N
  std::size_t leastBits_ = 0;
  std::size_t beyondBits_ = 0;
  Integer scaled_;   // m * 5^k, or m * 2^e
  Integer divisor_;  // 5^-k * 2^-e when both are needed
  Integer rest_;     // the remainder of the division
  // The last round's scaled_ = m * 5^k, shifted out by out bits, when it
  // took that way (roundWider): 5^k and its length in bits, the bits
  // shifted out, whether the fraction was exactly one half, the decimal
  // exponent.
  mpz_srcptr lastFive_ = nullptr;
  mp_bitcnt_t lastFiveBits_ = 0;
  mp_bitcnt_t lastOut_ = 0;
  bool lastTie_ = false;
  long lastExponent_ = 0;
};

const Scaler::Power& Scaler::five(long j) {
  if (fives_[lastAsked_].j == j) return fives_[lastAsked_];
  for (std::size_t i = 0; i < fives_.size(); ++i) {
    if (fives_[i].j == j) {
      lastAsked_ = i;
      return fives_[i];
    }
  }
  lastAsked_ = nextFive_;
  Power& p = fives_[nextFive_];
  nextFive_ = (nextFive_ + 1) % fives_.size();
  mpz_ui_pow_ui(p.value.get(), 5, static_cast<unsigned long>(j));
  p.bits = static_cast<mp_bitcnt_t>(mpz_sizeinbase(p.value.get(), 2));
  p.j = j;
  return p;
}

void Scaler::setDigits(int digits) {
  if (digits == digits_) return;
  mpz_ui_pow_ui(least_.get(), 10, static_cast<unsigned long>(digits - 1));
  mpz_mul_ui(beyond_.get(), least_.get(), 10);
  leastBits_ = mpz_sizeinbase(least_.get(), 2);
  beyondBits_ = mpz_sizeinbase(beyond_.get(), 2);
  digits_ = digits;
}

long Scaler::exponentOf(mpz_srcptr m, long e) {
  constexpr double kLog2 = 0.30102999566398120;
  const long b = static_cast<long>(mpz_sizeinbase(m, 2)) + e;
  Decade& d = decades_[static_cast<unsigned long>(b) % decades_.size()];
  if (d.b != b || !d.known) {
    d.b = b;
    d.known = true;
    const auto bits = static_cast<double>(b);
    d.low = static_cast<long>(std::floor((bits - 1) * kLog2));
    // 10^(low + 1) / 2^b, in [0.5, 1) when that power lies in the range;
    // beyond 1 (never reached) when it does not.
    d.boundary = std::pow(10.0, static_cast<double>(d.low + 1) - bits * kLog2);
  }
  if (d.boundary >= 1) return d.low;
  long top = 0;
  return mpz_get_d_2exp(&top, m) >= d.boundary ? d.low + 1 : d.low;
}

bool Scaler::shiftOut(mpz_ptr whole, mp_bitcnt_t out) {
  const bool half = mpz_tstbit(scaled_.get(), out - 1) != 0;
  const bool more = half && mpz_scan1(scaled_.get(), 0) < out - 1;
  lastTie_ = half && !more;
  mpz_tdiv_q_2exp(whole, scaled_.get(), out);
  return half && (more || mpz_odd_p(whole));
}

bool Scaler::finish(mpz_ptr whole, bool up, long exponent, Scaled& r) {
  // Longer than 10^(N-1) in bits is more, shorter than 10^N less.
  const std::size_t bits = mpz_sizeinbase(whole, 2);
  if ((bits <= leastBits_ && mpz_cmp(whole, least_.get()) < 0) ||
      (bits >= beyondBits_ && mpz_cmp(whole, beyond_.get()) >= 0))
    return false;
  if (up) {
    mpz_add_ui(whole, whole, 1);
    // 9.99..95 and up carry into the next power of ten.
    if (bits >= beyondBits_ - 1 && mpz_cmp(whole, beyond_.get()) == 0) {
      mpz_set(whole, least_.get());
      ++exponent;
    }
  }
  r.exponent = exponent;
  return true;
}

Scaler::Wider Scaler::roundWider(unsigned long w, Scaled& r) {
  if (lastFive_ == nullptr) return Wider::unknown;
  mpz_srcptr five = lastFive_;
  lastFive_ = nullptr;
  // w 5^k < 2^bits.  A 0 among the fraction's bits from bits + 1 up to
  // the one below the half leaves the fraction plus w 5^k short of the
  // half, or of the next whole number when it was past the half: the
  // whole part and the side of the half stay, and so does the rounding
  // (but for an exact half, which went to even).
  const auto bits = lastFiveBits_ + static_cast<mp_bitcnt_t>(std::bit_width(w));
  if (!lastTie_ && bits + 2 < lastOut_ &&
      mpz_scan0(scaled_.get(), bits + 1) < lastOut_ - 1)
    return Wider::same;
  mpz_addmul_ui(scaled_.get(), five, w);
  mpz_ptr whole = r.digits.get();
  const bool up = shiftOut(whole, lastOut_);
  return finish(whole, up, lastExponent_, r) ? Wider::rounded : Wider::unknown;
}

bool Scaler::round(mpz_srcptr m, long e, int digits, const long* guess,
                   Scaled& r) {
  setDigits(digits);
  lastFive_ = nullptr;
  long exponent = guess != nullptr ? *guess : exponentOf(m, e);
  mpz_ptr whole = r.digits.get();
  for (int tries = 0; tries < 3; ++tries) {
    if (std::labs(exponent) > kScaledExponents) return false;
    const long k = digits - 1 - exponent;
    const long shift = e + k;
    bool up = false;
    if (k >= 0) {
      // m * 5^k * 2^(e + k): a shift, the bits shifted out the fraction.
      const Power& power = five(k);
      mpz_mul(scaled_.get(), m, power.value.get());
      if (shift >= 0) {
        mpz_mul_2exp(whole, scaled_.get(), static_cast<mp_bitcnt_t>(shift));
      } else {
        const auto out = static_cast<mp_bitcnt_t>(-shift);
        up = shiftOut(whole, out);
        lastFive_ = power.value.get();
        lastFiveBits_ = power.bits;
        lastOut_ = out;
        lastExponent_ = exponent;
      }
    } else {
      // m * 2^(e + k) / 5^-k: a division, the remainder the fraction.
      mpz_srcptr divisor = five(-k).value.get();
      mpz_srcptr dividend = m;
      if (shift >= 0) {
        mpz_mul_2exp(scaled_.get(), m, static_cast<mp_bitcnt_t>(shift));
        dividend = scaled_.get();
      } else {
        mpz_mul_2exp(divisor_.get(), divisor, static_cast<mp_bitcnt_t>(-shift));
        divisor = divisor_.get();
      }
      mpz_fdiv_qr(whole, rest_.get(), dividend, divisor);
      mpz_mul_2exp(rest_.get(), rest_.get(), 1);
      const int half = mpz_cmp(rest_.get(), divisor);
      up = half > 0 || (half == 0 && mpz_odd_p(whole));
    }
    if (finish(whole, up, exponent, r)) return true;
    lastFive_ = nullptr;
    exponent += mpz_cmp(whole, least_.get()) < 0 ? -1 : 1;
  }
  return false;
}

// Scratch room for the two ends' digits, one set per thread.
struct Scratch {
  std::vector<char> lo;
  std::vector<char> hi;
  std::string text;
  Scaler scaler;
  Scaled low;
  Scaled high;
  Integer shifted;
  Integer width;
  Integer near;
  Integer far;
};

Scratch& scratch(int digits) {
  thread_local Scratch s;
  const auto size = static_cast<std::size_t>(digits) + 2;
  if (s.lo.size() < size) {
    s.lo.resize(size);
    s.hi.resize(size);
  }
  return s;
}

// Writes the N digits of 10^(N-1) <= r < 10^N into buffer: up to 38 of
// them as two machine words (18 where a word has 32 bits) (q is room), more by
// GMP.
void writeDigits(char* buffer, mpz_srcptr r, int digits, mpz_ptr q) {
  // 10^19 where unsigned long has 64 bits, 10^9 where it has 32.
  constexpr int kWordDigits = std::numeric_limits<unsigned long>::digits10;
  constexpr unsigned long kWord = [] {
    unsigned long w = 1;
    for (int i = 0; i < kWordDigits; ++i) w *= 10;
    return w;
  }();
  if (digits > 2 * kWordDigits) {
    mpz_get_str(buffer, 10, r);
    return;
  }
  char* const end = buffer + digits;
  unsigned long low = mpz_get_ui(r);
  if (digits > kWordDigits) {
    low = mpz_tdiv_q_ui(q, r, kWord);
    char* const lowStart = end - kWordDigits;
    // The high word fills the places before them exactly.
    std::to_chars(buffer, lowStart, mpz_get_ui(q));
    const char* const written = std::to_chars(lowStart, end, low).ptr;
    const auto length = static_cast<std::size_t>(written - lowStart);
    std::memmove(end - length, lowStart, length);
    std::memset(lowStart, '0', static_cast<std::size_t>(kWordDigits) - length);
    return;
  }
  std::to_chars(buffer, end, low);
}

// Rounds the magnitudes near and far = near + width (width > 0 when wide;
// far nullptr when not at hand, width then exact) and appends the text
// when they round alike: 1 when decided, 0 when not, -1 when the exponents
// lie too far out for this way.
int appendSpan(std::string& text, bool negative, mpz_srcptr near,
               mpz_srcptr far, bool wide, unsigned long width, long e,
               int digits, Scratch& s) {
  if (!wide && appendByFraction(text, negative, near, width, e, digits))
    return 1;
  if (!s.scaler.round(near, e, digits, nullptr, s.low)) return -1;
  if (wide || width != 0) {
    using Wider = Scaler::Wider;
    const Wider wider =
        wide ? Wider::unknown : s.scaler.roundWider(width, s.high);
    if (wider == Wider::unknown) {
      if (far == nullptr) {
        mpz_add_ui(s.far.get(), near, width);
        far = s.far.get();
      }
      if (!s.scaler.round(far, e, digits, &s.low.exponent, s.high)) return -1;
    }
    if (wider != Wider::same &&
        (s.low.exponent != s.high.exponent ||
         mpz_cmp(s.low.digits.get(), s.high.digits.get()) != 0))
      return 0;
  }
  writeDigits(s.lo.data(), s.low.digits.get(), digits, s.width.get());
  appendLaidOut(text, negative,
                std::string_view(s.lo.data(), static_cast<std::size_t>(digits)),
                s.low.exponent, digits);
  return 1;
}

// appendRounded for [lo, hi] * 2^e, lo <= hi, in integers: as appendSpan.
int appendScaled(std::string& text, mpz_srcptr lo, mpz_srcptr hi, long e,
                 int digits, Scratch& s) {
  const int sign = mpz_sgn(lo);
  if (sign != mpz_sgn(hi)) return 0;
  if (sign == 0) {
    text += '0';
    return 1;
  }
  // Magnitudes, read in place: the nearer end of a negative interval is hi.
  mpz_srcptr nearer = sign > 0 ? lo : hi;
  mpz_srcptr farther = sign > 0 ? hi : lo;
  mpz_t near;
  mpz_t far;
  mpz_roinit_n(near, mpz_limbs_read(nearer),
               static_cast<mp_size_t>(mpz_size(nearer)));
  mpz_roinit_n(far, mpz_limbs_read(farther),
               static_cast<mp_size_t>(mpz_size(farther)));
  mpz_sub(s.width.get(), far, near);
  const bool wide = mpz_fits_ulong_p(s.width.get()) == 0;
  const unsigned long width = wide ? 0 : mpz_get_ui(s.width.get());
  return appendSpan(text, sign < 0, near, far, wide, width, e, digits, s);
}

// An MPFR number's significand as an integer, read in place: x = m * 2^e,
// e returned.  x is regular.
long significand(mpfr_srcptr x, mpz_ptr m) {
  const auto limbs = static_cast<mp_size_t>(
      (mpfr_get_prec(x) + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS);
  mpz_roinit_n(m, static_cast<mp_srcptr>(mpfr_custom_get_significand(x)),
               mpfr_signbit(x) != 0 ? -limbs : limbs);
  return static_cast<long>(mpfr_get_exp(x)) - limbs * GMP_NUMB_BITS;
}

}  // namespace

void appendLaidOut(std::string& text, bool negative, std::string_view digits,
                   long exponent, long width) {
  std::string_view d = digits;
  while (d.size() > 1 && d.back() == '0') d.remove_suffix(1);
  if (negative) text += '-';
  const long x = exponent;
  if (x < -4 || x >= width) {
    text += d[0];
    if (d.size() > 1) {
      text += '.';
      text += d.substr(1);
    }
    text += x < 0 ? "e-" : "e+";
    const std::string magnitude = std::to_string(std::labs(x));
    if (magnitude.size() < 3) text.append(3 - magnitude.size(), '0');
    text += magnitude;
  } else if (x < 0) {
    text += "0.";
    text.append(static_cast<std::size_t>(-x - 1), '0');
    text += d;
  } else {
    const auto whole = static_cast<std::size_t>(x) + 1;
    if (d.size() <= whole) {
      text += d;
      text.append(whole - d.size(), '0');
    } else {
      text += d.substr(0, whole);
      text += '.';
      text += d.substr(whole);
    }
  }
}

bool appendRounded(std::string& text, mpfr_srcptr lo, mpfr_srcptr hi,
                   int digits) {
  Scratch& s = scratch(digits);
  if (mpfr_regular_p(lo) != 0 && mpfr_regular_p(hi) != 0 &&
      mpfr_signbit(lo) == mpfr_signbit(hi) &&
      std::labs(mpfr_get_exp(lo) - mpfr_get_exp(hi)) <= 2) {
    // Both ends at one binary exponent, the lower one.
    mpz_t low;
    mpz_t high;
    long e = significand(lo, low);
    long f = significand(hi, high);
    int scaled = -1;
    if (e == f) {
      scaled = appendScaled(text, low, high, e, digits, s);
    } else {
      Integer& shifted = s.shifted;
      mpz_srcptr wider = e > f ? low : high;
      mpz_mul_2exp(shifted.get(), wider,
                   static_cast<mp_bitcnt_t>(std::labs(e - f)));
      const long least = std::min(e, f);
      scaled = e > f ? appendScaled(text, shifted.get(), high, least, digits, s)
                     : appendScaled(text, low, shifted.get(), least, digits, s);
    }
    if (scaled >= 0) return scaled == 1;
  }
  const Rounded low = roundEnd(lo, digits, s.lo.data());
  if (lo != hi && mpfr_equal_p(lo, hi) == 0) {
    const Rounded high = roundEnd(hi, digits, s.hi.data());
    if (!same(low, high)) return false;
  }
  layOut(text, low, digits);
  return true;
}

namespace {

// appendRounded for a value in fixed point, with the thread's scratch.
bool appendFixed(std::string& text, mpz_srcptr mid, unsigned long radius,
                 long exponent, int digits, Scratch& s) {
  if (mpz_cmpabs_ui(mid, radius) <= 0) {
    // 0 is in the interval: decided only for the exact 0.
    if (radius != 0) return false;
    text += '0';
    return true;
  }
  // The nearer end's magnitude, |mid| - radius > 0, and the width 2 radius.
  if (mpz_sgn(mid) > 0) {
    mpz_sub_ui(s.near.get(), mid, radius);
  } else {
    mpz_add_ui(s.near.get(), mid, radius);
    mpz_neg(s.near.get(), s.near.get());
  }
  const bool wide = radius > std::numeric_limits<unsigned long>::max() / 2;
  const int scaled = appendSpan(text, mpz_sgn(mid) < 0, s.near.get(), nullptr,
                                wide, 2 * radius, exponent, digits, s);
  if (scaled >= 0) return scaled == 1;
  // Far from 1: the ends as MPFR numbers, exactly.
  Integer lo;
  Integer hi;
  mpz_sub_ui(lo.get(), mid, radius);
  mpz_add_ui(hi.get(), mid, radius);
  const auto bits = [](mpz_srcptr m) {
    return static_cast<mpfr_prec_t>(
        std::max<std::size_t>(mpz_sizeinbase(m, 2), MPFR_PREC_MIN));
  };
  Real low(bits(lo.get()));
  Real high(bits(hi.get()));
  mpfr_set_z_2exp(low.get(), lo.get(), exponent, MPFR_RNDN);
  mpfr_set_z_2exp(high.get(), hi.get(), exponent, MPFR_RNDN);
  return appendRounded(text, low.get(), high.get(), digits);
}

}  // namespace

bool appendRounded(std::string& text, mpz_srcptr mid, unsigned long radius,
                   long exponent, int digits) {
  return appendFixed(text, mid, radius, exponent, digits, scratch(digits));
}

bool writeRounded(TextOut& out, mpz_srcptr mid, unsigned long radius,
                  long exponent, int digits) {
  Scratch& s = scratch(digits);
  s.text.clear();
  if (!appendFixed(s.text, mid, radius, exponent, digits, s)) return false;
  out.put(s.text);
  return true;
}

bool writeRounded(TextOut& out, mpfr_srcptr lo, mpfr_srcptr hi, int digits) {
  std::string& text = scratch(digits).text;
  text.clear();
  if (!appendRounded(text, lo, hi, digits)) return false;
  out.put(text);
  return true;
}

std::string exactText(mpfr_srcptr x, int digits) {
  std::string text;
  appendRounded(text, x, x, digits);
  return text;
}

}  // namespace zervalon::digits
