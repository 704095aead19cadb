\\ The digits listing in PARI/GP written as fast as GP allows: the d values
\\ of z^(n/d), z = 2+3i, n = 1, to N significant digits, in blocks of m =
\\ ceil(sqrt(d)) values.  The m roots of unity exp(2 pi i j/d), j < m, are
\\ made once; each block takes one exp, its anchor exp(log(z)/d + 2 pi i b
\\ m/d), one vector product by the roots, and prints its lines in one call.
\\   N=30 D=100000 gp -q bench/pari_fast.gp > /dev/null
\\ N and D come from the environment (30 and 10^5 when unset).  The lines
\\ are PARI's %.Ng, "re+imi", as the calculator lays a value out.
{
  my(N = getenv("N"), d = getenv("D"));
  N = if (N, eval(N), 30);
  d = if (d, eval(d), 10^5);
  \\ Guard digits for the product and the anchor's error.
  default(realprecision, N + 10);
  my(z = 2 + 3*I, n = 1, l = n * log(z) / d, s = 2 * Pi * I * n / d);
  my(m = sqrtint(d - 1) + 1);
  my(R = vector(m, j, exp(s * (j - 1))));
  my(fmt = Str("%.", N, "g+%.", N, "gi"));
  forstep (first = 0, d - 1, m,
    my(count = min(m, d - first), a = exp(l + s * first));
    my(V = a * R[1..count]);
    print(strjoin(apply(w -> strprintf(fmt, real(w), imag(w)), V), "\n")));
}
quit;
