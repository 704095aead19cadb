/* The digits listing in GNU MPC written as fast as MPC allows: the d values
   of z^(n/d), z = 2+3i, n = 1, to N significant digits, in blocks of m =
   ceil(sqrt(d)) values.  The m roots of unity exp(2 pi i j/d), j < m, are
   made once; each block takes one exp, its anchor exp(log(z)/d + 2 pi i b
   m/d), one product by each root, and writes its lines in one call.
     mpc_fast N D > /dev/null
   The lines are MPFR's %.NRg, "re+imi", as the calculator lays a value
   out; nothing checks that the printed digits are decided. */
#include <gmp.h>
#include <mpc.h>
#include <mpfr.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  if (argc != 3) {
    fputs("usage: mpc_fast N D\n", stderr);
    return 2;
  }
  const int digits = atoi(argv[1]);
  const long d = atol(argv[2]);
  if (digits < 1 || d < 1) return 2;
  /* N digits and guard bits for the anchor's and the product's errors. */
  const mpfr_prec_t p = (mpfr_prec_t)digits * 3322 / 1000 + 32;
  long m = 1;
  while (m * m < d) ++m;

  mpc_t log, anchor, w;
  mpfr_t turn;
  mpc_init2(log, p);
  mpc_init2(anchor, p);
  mpc_init2(w, p);
  mpfr_init2(turn, p);
  mpc_set_ui_ui(log, 2, 3, MPC_RNDNN);
  mpc_log(log, log, MPC_RNDNN);
  mpc_div_ui(log, log, (unsigned long)d, MPC_RNDNN);
  /* 2 pi / d: the angle between consecutive values. */
  mpfr_const_pi(turn, MPFR_RNDN);
  mpfr_mul_2ui(turn, turn, 1, MPFR_RNDN);
  mpfr_div_ui(turn, turn, (unsigned long)d, MPFR_RNDN);

  mpc_t* roots = malloc((size_t)m * sizeof(mpc_t));
  for (long j = 0; j < m; ++j) {
    mpc_init2(roots[j], p);
    mpc_rootofunity(roots[j], (unsigned long)d, (unsigned long)j, MPC_RNDNN);
  }

  /* A line: two numbers of N digits, signs, a point, an exponent, "+i\n". */
  const size_t line = 2 * (size_t)digits + 40;
  char* text = malloc((size_t)m * line);
  for (long first = 0; first < d; first += m) {
    const long count = d - first < m ? d - first : m;
    mpfr_set(mpc_realref(anchor), mpc_realref(log), MPFR_RNDN);
    mpfr_mul_ui(mpc_imagref(anchor), turn, (unsigned long)first, MPFR_RNDN);
    mpfr_add(mpc_imagref(anchor), mpc_imagref(anchor), mpc_imagref(log),
             MPFR_RNDN);
    mpc_exp(anchor, anchor, MPC_RNDNN);
    size_t used = 0;
    for (long j = 0; j < count; ++j) {
      mpc_mul(w, anchor, roots[j], MPC_RNDNN);
      used += (size_t)mpfr_snprintf(text + used, line, "%.*Rg+%.*Rgi\n", digits,
                                    mpc_realref(w), digits, mpc_imagref(w));
    }
    fwrite(text, 1, used, stdout);
  }

  free(text);
  for (long j = 0; j < m; ++j) mpc_clear(roots[j]);
  free(roots);
  mpc_clear(log);
  mpc_clear(anchor);
  mpc_clear(w);
  mpfr_clear(turn);
  return 0;
}
