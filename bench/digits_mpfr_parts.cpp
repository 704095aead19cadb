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

#include "digits/handles.h"
#include "digits/number.h"

using zervalon::digits::Real;

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fputs("usage: digits_mpfr_parts N a b x y\n", stderr);
    return 2;
  }
  const int digits = std::atoi(argv[1]);
  const mpfr_prec_t p = zervalon::digits::bitsOfDigits(digits) + 64;
  Real a(p);
  Real b(p);
  Real x(p);
  Real y(p);
  Real L(p);
  Real theta(p);
  Real pi(p);
  Real A(p);
  Real B(p);
  Real C(p);
  Real D(p);
  mpfr_set_str(a.get(), argv[2], 10, MPFR_RNDN);
  mpfr_set_str(b.get(), argv[3], 10, MPFR_RNDN);
  mpfr_set_str(x.get(), argv[4], 10, MPFR_RNDN);
  mpfr_set_str(y.get(), argv[5], 10, MPFR_RNDN);
  // Log z = ln |z| + i arg z; A + iC = c Log z.
  mpfr_hypot(L.get(), a.get(), b.get(), MPFR_RNDN);
  mpfr_log(L.get(), L.get(), MPFR_RNDN);
  mpfr_atan2(theta.get(), b.get(), a.get(), MPFR_RNDN);
  mpfr_fmms(A.get(), x.get(), L.get(), y.get(), theta.get(), MPFR_RNDN);
  mpfr_fmma(C.get(), y.get(), L.get(), x.get(), theta.get(), MPFR_RNDN);
  // B = -2 pi Im c, D = 2 pi times the fraction of Re c.
  mpfr_const_pi(pi.get(), MPFR_RNDN);
  mpfr_mul_2ui(pi.get(), pi.get(), 1, MPFR_RNDN);
  mpfr_mul(B.get(), pi.get(), y.get(), MPFR_RNDN);
  mpfr_neg(B.get(), B.get(), MPFR_RNDN);
  mpfr_frac(D.get(), x.get(), MPFR_RNDN);
  mpfr_mul(D.get(), D.get(), pi.get(), MPFR_RNDN);
  for (const Real* v : {&A, &B, &C, &D}) {
    mpfr_printf("%.*Rg\n", digits, v->get());
  }
  return 0;
}
