// The plain-MPFR peer of choice 1 in the digits mode: the formula's four
// numbers for z^c at N digits, each function called once at N digits and
// some guard bits, as a user of MPFR would write it: no interval, no check
// that the printed digits are decided.
//   digits_mpfr_parts N a b x y     for z = a + bi and c = x + yi
// Writes A, B, C and D on one line each (%Rg).
#include <gmp.h>
#include <mpfr.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fputs("usage: digits_mpfr_parts N a b x y\n", stderr);
    return 2;
  }
  const int digits = std::atoi(argv[1]);
  const auto p = static_cast<mpfr_prec_t>(digits) * 3322 / 1000 + 64;
  mpfr_t a;
  mpfr_t b;
  mpfr_t x;
  mpfr_t y;
  mpfr_t L;
  mpfr_t theta;
  mpfr_t pi;
  mpfr_t A;
  mpfr_t B;
  mpfr_t C;
  mpfr_t D;
  mpfr_inits2(p, a, b, x, y, L, theta, pi, A, B, C, D,
              static_cast<mpfr_ptr>(nullptr));
  mpfr_set_str(a, argv[2], 10, MPFR_RNDN);
  mpfr_set_str(b, argv[3], 10, MPFR_RNDN);
  mpfr_set_str(x, argv[4], 10, MPFR_RNDN);
  mpfr_set_str(y, argv[5], 10, MPFR_RNDN);
  // Log z = ln |z| + i arg z; A + iC = c Log z.
  mpfr_hypot(L, a, b, MPFR_RNDN);
  mpfr_log(L, L, MPFR_RNDN);
  mpfr_atan2(theta, b, a, MPFR_RNDN);
  mpfr_fmms(A, x, L, y, theta, MPFR_RNDN);
  mpfr_fmma(C, y, L, x, theta, MPFR_RNDN);
  // B = -2 pi Im c, D = 2 pi times the fraction of Re c.
  mpfr_const_pi(pi, MPFR_RNDN);
  mpfr_mul_2ui(pi, pi, 1, MPFR_RNDN);
  mpfr_mul(B, pi, y, MPFR_RNDN);
  mpfr_neg(B, B, MPFR_RNDN);
  mpfr_frac(D, x, MPFR_RNDN);
  mpfr_mul(D, D, pi, MPFR_RNDN);
  for (mpfr_srcptr v : {A, B, C, D}) mpfr_printf("%.*Rg\n", digits, v);
  mpfr_clears(a, b, x, y, L, theta, pi, A, B, C, D,
              static_cast<mpfr_ptr>(nullptr));
  return 0;
}
