// For the oracle test: the listing of z^(n/d) to N digits, for an operand
// given on the command line.
//   digits_listing N form z1 z2 n d
// form is "rect" or "polar".  Writes the listing's lines, made in blocks on
// two threads (so the blocks' seams are checked too), or "no values".
#include <cstdio>
#include <cstdlib>
#include <string>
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
  using zervalon::digits::ParseStatus;
  if (argc != 7) {
    std::fputs("usage: digits_listing N form z1 z2 n d\n", stderr);
    return 2;
  }
  Operand z;
  z.form = std::string(argv[2]) == "polar" ? Operand::Form::polar
                                           : Operand::Form::rectangular;
  if (parseDecimal(argv[3], z.first) != ParseStatus::ok ||
      parseDecimal(argv[4], z.second) != ParseStatus::ok) {
    std::fputs("digits_listing: not a number\n", stderr);
    return 2;
  }
  const zervalon::digits::RationalDigits powers(
      z, std::atoi(argv[5]), std::atoi(argv[6]), std::atoi(argv[1]));
  if (powers.status() != zervalon::digits::RationalDigits::Status::values) {
    std::puts("no values");
    return 0;
  }
  StandardOutput sink;
  zervalon::TextOut out(sink, false);
  writeInBlocks(out, powers.count(), 2,
                [&powers](zervalon::TextOut& block, int first, int last) {
                  powers.writeLines(block, first, last);
                });
  out.flush();
  return 0;
}
