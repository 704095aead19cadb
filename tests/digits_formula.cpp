// For the oracle test: the four numbers of the general-power formula to N
// digits, for operands given on the command line.
//   digits_formula N choice form z1 z2 form c1 c2
// choice 1 is z^c, 2 the solutions of z^c = w with w as z; form is "rect"
// or "polar".  Writes "A B C D" on one line.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "digits/power.h"
#include "tests/support/typed.h"

namespace {

using zervalon::digits::Operand;

bool operand(const char* form, const char* first, const char* second,
             Operand& value) {
  return zervalon::testing::readTypedOperand(
      first, second, std::string(form) == "polar", value);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 9) {
    std::fputs("usage: digits_formula N choice form z1 z2 form c1 c2\n",
               stderr);
    return 2;
  }
  const int digits = std::atoi(argv[1]);
  const std::string choice = argv[2];
  Operand z;
  Operand c;
  if (!operand(argv[3], argv[4], argv[5], z) ||
      !operand(argv[6], argv[7], argv[8], c)) {
    std::fputs("digits_formula: not a number\n", stderr);
    return 2;
  }
  const auto power = choice == "2"
                         ? zervalon::digits::solvedPower(z, c, digits)
                         : zervalon::digits::generalPower(z, c, digits);
  std::printf("%s %s %s %s\n", power.a.c_str(), power.b.c_str(),
              power.c.c_str(), power.d.c_str());
  return 0;
}
