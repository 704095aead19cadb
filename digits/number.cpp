// The digits mode's number text form: the digits of both ends of an
// interval from MPFR's correctly rounded decimal conversion, compared, and
// laid out the way %g lays them out.
#include "digits/number.h"

#include <cstddef>
#include <cstdlib>
#include <string_view>
#include <vector>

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

// Scratch room for the two ends' digits, one set per thread.
struct Scratch {
  std::vector<char> lo;
  std::vector<char> hi;
  std::string text;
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
  const Rounded low = roundEnd(lo, digits, s.lo.data());
  if (lo != hi && mpfr_equal_p(lo, hi) == 0) {
    const Rounded high = roundEnd(hi, digits, s.hi.data());
    if (!same(low, high)) return false;
  }
  layOut(text, low, digits);
  return true;
}

bool writeRounded(TextOut& out, mpfr_srcptr lo, mpfr_srcptr hi, int digits) {
  std::string& text = scratch(digits).text;
  text.clear();
  if (!appendRounded(text, lo, hi, digits)) return false;
  out.put(text);
  return true;
}

void writeExact(TextOut& out, mpfr_srcptr x, int digits) {
  writeRounded(out, x, x, digits);
}

std::string exactText(mpfr_srcptr x, int digits) {
  std::string text;
  appendRounded(text, x, x, digits);
  return text;
}

}  // namespace zervalon::digits
