// The correctly rounded value of each function in rounded.h, from MPFR: 53
// bits, round to nearest, with binary64's exponent range and its
// subnormals emulated (mpfr_subnormalize).  The tests and the fuzz target
// compare with it bit for bit.  MPFR is a test oracle only; the program
// never links it.
#pragma once

#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "digits/handles.h"

namespace zervalon::mpfr_reference {

// MPFR numbers of 53 bits, and binary64's exponent range while they live:
// the least subnormal is 2^-1074 = 0.1 * 2^-1073, the largest finite
// number below 2^1024.
class Binary64 {
 public:
  Binary64() {
    emin_ = mpfr_get_emin();
    emax_ = mpfr_get_emax();
    mpfr_set_emin(-1073);
    mpfr_set_emax(1024);
  }
  ~Binary64() {
    mpfr_set_emin(emin_);
    mpfr_set_emax(emax_);
  }
  Binary64(const Binary64&) = delete;
  Binary64& operator=(const Binary64&) = delete;

  double sin(double x) { return unary(mpfr_sin, x); }
  double cos(double x) { return unary(mpfr_cos, x); }
  double atan(double x) { return unary(mpfr_atan, x); }
  double log(double x) { return unary(mpfr_log, x); }

  double pow(double x, double y) {
    mpfr_set_d(x_.get(), x, MPFR_RNDN);
    mpfr_set_d(y_.get(), y, MPFR_RNDN);
    return rounded(mpfr_pow(result_.get(), x_.get(), y_.get(), MPFR_RNDN));
  }

 private:
  double unary(int (*function)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t), double x) {
    mpfr_set_d(x_.get(), x, MPFR_RNDN);
    return rounded(function(result_.get(), x_.get(), MPFR_RNDN));
  }

  // The result, rounded once more where it lies below the normal range
  // (the ternary value says on which side of it the exact value was).
  double rounded(int ternary) {
    mpfr_subnormalize(result_.get(), ternary, MPFR_RNDN);
    return mpfr_get_d(result_.get(), MPFR_RNDN);
  }

  mpfr_exp_t emin_;
  mpfr_exp_t emax_;
  digits::Real x_{53};
  digits::Real y_{53};
  digits::Real result_{53};
};

// Equal bits, so that +0 and -0 differ; every NaN is alike.
inline bool sameDouble(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) ||
         std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

}  // namespace zervalon::mpfr_reference
