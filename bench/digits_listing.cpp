// The digits listing on every core, written to standard output: the d
// values of (2+3i)^(1/d) to N digits, by default d = 10^5 and N = 30, the
// listing bench/digits_pari.gp and bench/digits_mpmath.py make.
//   digits_listing [d [N]]
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "digits/decimal.h"
#include "digits/rational.h"
#include "listing/listing.h"

namespace {

struct StandardOutput : zervalon::TextSink {
  void write(std::string_view bytes) override {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  }
};

}  // namespace

int main(int argc, char** argv) {
  using zervalon::digits::Operand;
  const int d = argc > 1 ? std::atoi(argv[1]) : 100000;
  const int digits = argc > 2 ? std::atoi(argv[2]) : 30;
  Operand z;
  parseDecimal("2", z.first);
  parseDecimal("3", z.second);
  const zervalon::digits::RationalDigits powers(z, 1, d, digits);
  StandardOutput sink;
  zervalon::TextOut out(sink, false);
  zervalon::writeInBlocks(
      out, powers.count(), zervalon::listingThreads(powers.count()),
      [&powers](zervalon::TextOut& block, int first, int last) {
        powers.writeLines(block, first, last);
      });
  out.flush();
  return 0;
}
