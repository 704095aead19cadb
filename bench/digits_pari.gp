\\ The digits listing in PARI/GP, for comparison: the 10^5 values of
\\ (2+3i)^(1/10^5) to 30 significant digits, one branch at a time.
\\   gp -q bench/digits_pari.gp > /dev/null
default(realprecision, 38);
{
  my(z = 2 + 3*I, n = 1, d = 10^5, l = n * log(z) / d, s = 2*Pi*I*n/d);
  for (k = 0, d - 1,
    my(w = exp(l + s*k));
    printf("%.30g+%.30gi\n", real(w), imag(w)));
}
quit;
