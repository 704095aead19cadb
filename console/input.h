// Reads typed numbers and characters the way C++ stream extraction does in
// the "C" locale, from a buffer over a ByteSource.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "platform/platform.h"
#include "powers/request.h"
#include "text/output.h"

namespace zervalon {

class Input {
 public:
  enum class Status {
    ok,          // a value was read
    ended,       // only white space was left before the end of the input
    unreadable,  // the text there is not the number asked for
    outOfRange,  // a number, but outside int, or too large for a double
                 // (readDecimal: its first digit's exponent beyond the limit)
    tooManyDigits,  // readDecimal: more significant digits than are kept
  };

  static constexpr std::size_t kCapacity = std::size_t{64} * 1024;

  // Before it has to wait for the source, the input hands out's text up to
  // its flush point to the descriptor, so that every prompt shows first.
  Input(ByteSource& source, TextOut& out);
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Skips white space and reads a decimal integer with an optional sign.
  // "0x10" reads 0 and leaves "x10"; a value outside int is out of range,
  // its digits read to their end.
  Status readWhole(int& value);
  // Skips white space and reads a decimal real: optional sign, digits with
  // an optional point, an optional exponent ("-1.5e-3", ".5", "7.").  Text
  // such as "inf" or "nan" is unreadable; a value too large for a double is
  // out of range, and one too small becomes 0 or a subnormal.  A number of
  // any length is read in the same small memory and converts exactly as its
  // whole text would: "9007199254740993" is 2^53, but the same digits
  // followed by ".", a million zeros and a 1 are 2^53 + 2.
  Status readReal(double& value);
  // Reads the same text as readReal, kept exactly for the digits mode: 0.1
  // is one tenth, 1e1000 a number.  Its limits are powers/request.h's:
  // tooManyDigits past kMaxTypedDigits significant digits, outOfRange past
  // kMaxTypedExponent; the rest of the number is read either way.
  Status readDecimal(Decimal& value);
  // The text of the number the latest readWhole or readReal took, for a
  // message: as typed up to 2 * kShownEnd characters, a longer one as its
  // first and last kShownEnd around "...".  Only signs, digits, points and
  // exponent letters are ever in it.
  std::string numberText() const;
  static constexpr std::size_t kShownEnd = 16;
  // Skips white space and takes the next byte, whatever it is.
  Status readChar(char& value);
  // Drops the rest of the line under way, its line end included, as far as
  // it has been typed: it never waits for more.
  void discardLine();
  // Drops everything typed and not yet read.
  void discardTypedAhead();

 private:
  // The next byte, or -1 at the end of the input.
  int peek() {
    if (position_ == length_ && !fill()) return -1;
    return static_cast<unsigned char>(buffer_[position_]);
  }
  void advance() { ++position_; }
  // The number under way, for numberText: it starts at position_; what of
  // it the buffer holds up to `to` is kept; and it ends there, its status
  // passed through.
  void openNumber();
  void keepNumber(std::size_t to);
  Status closeNumber(Status status);
  // Refills the buffer; false only at the end of the input.  A UTF-8
  // byte-order mark at the very start is passed over here.
  bool fill();
  void skipByteOrderMark();
  // Skips white space; false when the input ends first.
  bool skipSpace();
  // Takes the characters of a real that stream extraction would take,
  // handing them to number; false when they do not make a number (no digit
  // before the exponent, or an exponent without digits).
  template <class Number>
  bool scanReal(Number& number);

  ByteSource& source_;
  TextOut& out_;
  bool ended_ = false;
  bool atStart_ = true;
  std::size_t position_ = 0;
  std::size_t length_ = 0;
  // The number under way, kept a buffer at a time and not a byte at a time,
  // which would slow the reading of digits: where in the buffer its bytes
  // not yet kept start; its first bytes, its last ones (each at its index
  // modulo kShownEnd), and how many it has.
  bool numberOpen_ = false;
  std::size_t numberFrom_ = 0;
  std::array<char, kShownEnd> numberHead_{};
  std::array<char, kShownEnd> numberTail_{};
  std::size_t numberLength_ = 0;
  // Not cleared: only bytes that were read into it are looked at.
  std::array<char, kCapacity> buffer_;
};

}  // namespace zervalon
