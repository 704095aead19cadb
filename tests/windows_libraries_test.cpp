// The GMP and MPFR that the Windows build makes for itself: linked in
// statically, they compute and write correctly rounded values under wine,
// and MPFR keeps its state per thread.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <array>
#include <string>
#include <thread>

#include "digits/handles.h"

namespace {

// x to `digits` significant digits, written by MPFR's own %g.
std::string written(mpfr_srcptr x, int digits) {
  std::array<char, 128> text{};
  mpfr_snprintf(text.data(), text.size(), "%.*Rg", digits, x);
  return text.data();
}

}  // namespace

TEST(WindowsLibraries, PiToThirtyDigits) {
  zervalon::digits::Real pi(128);
  mpfr_const_pi(pi.get(), MPFR_RNDN);
  EXPECT_EQ(written(pi.get(), 30), "3.14159265358979323846264338328");
}

// GMP's own integers, past one limb: 2^200 in decimal.
TEST(WindowsLibraries, WholeNumberPastOneLimb) {
  zervalon::digits::Integer power;
  mpz_ui_pow_ui(power.get(), 2, 200);
  std::array<char, 128> text{};
  mpz_get_str(text.data(), 10, power.get());
  EXPECT_STREQ(text.data(),
               "1606938044258990275541962092341162602522202993782792835301376");
}

// The listings compute on several threads: each has MPFR's exponent range,
// flags and caches of its own.
TEST(WindowsLibraries, MpfrStateIsPerThread) {
  EXPECT_NE(mpfr_buildopt_tls_p(), 0);
  const mpfr_exp_t here = mpfr_get_emin();
  mpfr_exp_t there = 0;
  std::thread([&there] {
    mpfr_set_emin(-10);
    there = mpfr_get_emin();
  }).join();
  EXPECT_EQ(there, -10);
  EXPECT_EQ(mpfr_get_emin(), here);
}
