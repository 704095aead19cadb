// Test helper: numbers typed as text, read by the dialog's own reader the
// way the digits mode keeps them (console/input.h), for the tests and the
// programs that need a decimal, an operand or a request from a string.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "console/input.h"
#include "digits/decimal.h"
#include "digits/power.h"
#include "powers/request.h"
#include "powers/result.h"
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

// A request with --digits N, its operands typed as text: "8 0" is a and b,
// "polar 2 1" r and theta; no second operand for the rational operations.
inline Request digitsRequest(Operation operation, const char* first,
                             const char* second, int n, int d, int digits) {
  Request request;
  request.operation = operation;
  request.n = n;
  request.d = d;
  request.digits = digits;
  const auto typed = [](std::string_view text, digits::Operand& operand) {
    const bool polar = text.starts_with("polar ");
    if (polar) text.remove_prefix(6);
    const std::size_t space = text.find(' ');
    return readTypedOperand(text.substr(0, space), text.substr(space + 1),
                            polar, operand);
  };
  if (!typed(first, request.first) ||
      (second != nullptr && !typed(second, request.second))) {
    request.digits = -1;  // no request: the test sees it fail
  }
  return request;
}

}  // namespace zervalon::testing
