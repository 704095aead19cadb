// Reads typed numbers and characters the way C++ stream extraction does in
// the "C" locale, from a buffer over a ByteSource.
#pragma once

#include <array>
#include <cstddef>

#include "platform/platform.h"
#include "text/output.h"

namespace zervalon {

class Input {
 public:
  enum class Status {
    ok,          // a value was read
    ended,       // only white space was left before the end of the input
    unreadable,  // the text there is not the number asked for
  };

  static constexpr std::size_t kCapacity = std::size_t{64} * 1024;

  // Before it has to wait for the source, the input hands out's text up to
  // its flush point to the descriptor, so that every prompt shows first.
  Input(ByteSource& source, TextOut& out);
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Skips white space and reads a decimal integer with an optional sign.
  // "0x10" reads 0 and leaves "x10"; a value outside int is unreadable.
  Status readWhole(int& value);
  // Skips white space and reads a decimal real: optional sign, digits with
  // an optional point, an optional exponent ("-1.5e-3", ".5", "7.").  Text
  // such as "inf" or "nan" is unreadable, and so is a value too large for a
  // double; one too small becomes 0 or a subnormal.  A number of any length
  // is read in the same small memory and converts exactly as its whole text
  // would: "9007199254740993" is 2^53, but the same digits followed by ".",
  // a million zeros and a 1 are 2^53 + 2.
  Status readReal(double& value);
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
  // Refills the buffer; false only at the end of the input.  A UTF-8
  // byte-order mark at the very start is passed over here.
  bool fill();
  void skipByteOrderMark();
  // Skips white space; false when the input ends first.
  bool skipSpace();

  ByteSource& source_;
  TextOut& out_;
  bool ended_ = false;
  bool atStart_ = true;
  std::size_t position_ = 0;
  std::size_t length_ = 0;
  // Not cleared: only bytes that were read into it are looked at.
  std::array<char, kCapacity> buffer_;
};

}  // namespace zervalon
