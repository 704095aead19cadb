// The GMP, MPFR and MPC that the Windows build makes for itself: linked in
// statically, they compute and write correctly rounded values under wine,
// and MPFR keeps its state per thread.
#include <gtest/gtest.h>
#include <mpc.h>
#include <mpfr.h>

#include <array>
#include <string>
#include <thread>

namespace {

// x to `digits` significant digits, written by MPFR's own %g.
std::string written(const mpfr_t x, int digits) {
  std::array<char, 128> text{};
  mpfr_snprintf(text.data(), text.size(), "%.*Rg", digits, x);
  return text.data();
}

}  // namespace

TEST(WindowsLibraries, PiToThirtyDigits) {
  mpfr_t pi;
  mpfr_init2(pi, 128);
  mpfr_const_pi(pi, MPFR_RNDN);
  EXPECT_EQ(written(pi, 30), "3.14159265358979323846264338328");
  mpfr_clear(pi);
}

TEST(WindowsLibraries, SquareRootOfAComplexNumber) {
  mpc_t z;
  mpc_init2(z, 128);
  mpc_set_ui_ui(z, 2, 3, MPC_RNDNN);
  mpc_sqrt(z, z, MPC_RNDNN);
  EXPECT_EQ(written(mpc_realref(z), 30), "1.67414922803554004044803930085");
  // The thirtieth digit is 0, so %g writes 29.
  EXPECT_EQ(written(mpc_imagref(z), 30), "0.89597747612983812471573375529");
  mpc_clear(z);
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
