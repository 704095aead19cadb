// Test helper: numbers typed as text, read by the dialog's own reader the
// way the digits mode keeps them (console/input.h), for the tests and the
// programs that need a decimal or an operand from a string.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "console/input.h"
#include "digits/decimal.h"
#include "digits/power.h"
#include "tests/support/capture.h"

namespace zervalon::testing {

// Reads text as the digits mode reads a typed number (Input::readDecimal):
// ok only when the number is the whole of text, white space around it
// aside; unreadable when more follows it, ended when text is empty.
inline Input::Status readTyped(std::string_view text, digits::Decimal& value) {
  StringSource source{std::string(text)};
  StringSink prompts;
  // On the heap: both buffers are large for a stack.
  const auto out = std::make_unique<TextOut>(prompts, false);
  const auto in = std::make_unique<Input>(source, *out);
  const Input::Status status = in->readDecimal(value);
  char behind = 0;
  if (status == Input::Status::ok &&
      in->readChar(behind) != Input::Status::ended) {
    return Input::Status::unreadable;
  }
  return status;
}

// An operand typed as two numbers, in rectangular form (a and b) or in
// polar form (r and theta); false when either is not a number.
inline bool readTypedOperand(std::string_view first, std::string_view second,
                             bool polar, digits::Operand& value) {
  value.form =
      polar ? digits::Operand::Form::polar : digits::Operand::Form::rectangular;
  return readTyped(first, value.first) == Input::Status::ok &&
         readTyped(second, value.second) == Input::Status::ok;
}

}  // namespace zervalon::testing
