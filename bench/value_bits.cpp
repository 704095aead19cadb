// value_bits: every double that requests compute, as the bits it holds, to
// compare two builds of the program (Linux's and the browser's) bit for bit
// where the text shows only six digits.  One request a line of standard
// input, as the dialog's answers: the choice (1 to 4), each operand's input
// method (1 rectangular, 2 exponential) and its two numbers, and n and d
// for choices 3 and 4.  Writes one value a line, its parts in hexadecimal:
// the formula's four numbers, or each value of a list.
//   value_bits <requests >bits
#include <bit>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "powers/request.h"
#include "powers/result.h"

namespace {

using zervalon::Operation;

// Reads one operand: its method, then its two numbers.
zervalon::Operand readOperand() {
  int method = 0;
  double x = 0.0;
  double y = 0.0;
  // No iostreams: their library pulls a second copy of the exception
  // runtime into the browser's build.
  if (std::scanf("%d %lf %lf", &method, &x, &y) != 3) std::exit(1);
  return method == 2 ? zervalon::polar(x, y) : zervalon::rectangular(x, y);
}

void writeBits(double x) {
  std::printf(" %016" PRIx64, std::bit_cast<std::uint64_t>(x));
}

}  // namespace

int main() try {
  int choice = 0;
  while (std::scanf("%d", &choice) == 1) {
    zervalon::Request request;
    request.operation = static_cast<Operation>(choice - 1);
    request.first = readOperand();
    if (choice <= 2) {
      request.second = readOperand();
    } else {
      if (std::scanf("%d %d", &request.n, &request.d) != 2) return 1;
    }
    const zervalon::Result result(request);
    if (!result.isListing()) {
      const zervalon::GeneralPower& formula = result.formula().value;
      for (const double x : {formula.a, formula.b, formula.c, formula.d})
        writeBits(x);
      std::printf("\n");
      continue;
    }
    const zervalon::Listing& values = result.listing();
    for (int i = 0; i < values.count(); ++i) {
      const auto value = values.value(i);
      writeBits(value.a);
      writeBits(value.b);
      std::printf("\n");
    }
  }
  return 0;
} catch (const std::exception& failure) {
  std::fprintf(stderr, "value_bits: %s\n", failure.what());
  return 1;
}
