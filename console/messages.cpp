// The dialog's messages that are made, not written out: about answers that
// are not the number asked for, a failed input and a stopped listing.

#include "console/messages.h"

#include <cstring>
#include <limits>

namespace zervalon {

std::string problemMessage(const Question& question, Input::Status status,
                           std::string_view number, std::string_view range) {
  const std::string name(question.name);
  std::string expected =
      "expected " + std::string(question.what) + " for " + name;
  switch (status) {
    case Input::Status::ok:
    case Input::Status::unreadable:
      break;
    case Input::Status::ended:
      return expected + ", found the end of the input";
    case Input::Status::outOfRange:
      return std::string(number) + " is out of range for " + name + " (" +
             std::string(range) + ")";
    case Input::Status::tooManyDigits:
      return std::string(number) + " has too many digits for " + name +
             " (at most " + std::to_string(kMaxTypedDigits) +
             " significant digits are kept)";
  }
  return expected;
}

std::string rangeText(int /*type*/) {
  return std::to_string(std::numeric_limits<int>::min()) + " to " +
         std::to_string(std::numeric_limits<int>::max());
}

std::string rangeText(double /*type*/) {
  return "-1.79769e+308 to 1.79769e+308";
}

std::string rangeText(const Decimal& /*type*/) {
  const std::string limit = std::to_string(kMaxTypedExponent);
  return "exponents -" + limit + " to " + limit;
}

std::string inputFailedMessage(int error) {
  return std::string("cannot read the input: ") + std::strerror(error);
}

std::string interruptedMessage(int shown, int count) {
  return "Interrupted: " + std::to_string(shown) + " of " +
         std::to_string(count) + " values shown";
}

}  // namespace zervalon
