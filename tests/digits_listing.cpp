// The listing of z^(n/d) to N digits, for an operand given on the command
// line, written to standard output; the oracle test's program and the
// digits benchmark's.
//   digits_listing N form z1 z2 n d [threads]
// form is "rect" or "polar".  Writes the listing's lines, made in blocks on
// threads threads (by default on every core, as the program makes a long
// listing; the oracle takes two, so the blocks' seams are checked too), or
// "no values".  bench/run.sh times 10^5 values of (2+3i)^(1/10^5) at 30
// digits, the listing bench/digits_pari.gp and bench/digits_mpmath.py make.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "digits/rational.h"
#include "listing/listing.h"
#include "platform/platform.h"
#include "tests/support/typed.h"

int main(int argc, char** argv) {
  using zervalon::digits::RationalDigits;
  if (argc != 7 && argc != 8) {
    std::fputs("usage: digits_listing N form z1 z2 n d [threads]\n", stderr);
    return 2;
  }
  zervalon::digits::Operand z;
  if (!zervalon::testing::readTypedOperand(
          argv[3], argv[4], std::string(argv[2]) == "polar", z)) {
    std::fputs("digits_listing: not a number\n", stderr);
    return 2;
  }
  const RationalDigits powers(z, std::atoi(argv[5]), std::atoi(argv[6]),
                              std::atoi(argv[1]));
  if (powers.status() != RationalDigits::Status::values) {
    std::puts("no values");
    return 0;
  }
  const zervalon::LineCost cost{.bytes = powers.lineBytes(),
                                .start = powers.runStart()};
  const unsigned threads = argc == 8
                               ? static_cast<unsigned>(std::atoi(argv[7]))
                               : zervalon::listingThreads(powers.count(), cost);
  zervalon::StandardOutput output(zervalon::StandardOutput::Stream::output);
  zervalon::TextOut out(output, false);
  writeInBlocks(
      out, powers.count(), threads,
      [&powers](zervalon::TextOut& block, int first, int last) {
        powers.writeLines(block, first, last);
      },
      cost);
  out.flush();
  return 0;
}
