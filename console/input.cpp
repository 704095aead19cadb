// Reading typed numbers and characters from the input, a buffer at a time,
// the way stream extraction reads them in the "C" locale.

#include "console/input.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

namespace zervalon {
namespace {

bool isSpace(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
         c == '\r';
}

bool isDigit(int c) { return c >= '0' && c <= '9'; }

// What can decide the double of a decimal real, however long its text: the
// first kKept significant digits, whether a non-zero digit follows them,
// and where the point stands, counted.  The midpoints between neighbouring
// doubles, where the rounding turns, have at most 768 significant digits,
// so the digits past the kept ones can move the result only by being
// non-zero, and one non-zero digit in their place moves it the same way.
class DoubleDecimal {
 public:
  // Takes a digit before the exponent; point tells whether it stands after
  // the decimal point.
  void digit(int c, bool point) {
    if (kept_ == 0 && c == '0') {
      // A zero before the first significant digit stores nothing; after
      // the point it moves that digit one place further down.
      if (point) decrease(place_);
      return;
    }
    if (!point) increase(place_);
    if (kept_ < digits_.size()) {
      digits_[kept_++] = static_cast<char>(c);
    } else if (c != '0') {
      nonZeroBeyond_ = true;
    }
  }

  void sign(bool minus) { negative = minus; }
  void exponentSign(bool minus) { exponentNegative = minus; }

  // Takes a digit of the exponent.  Once past kExponentCap the exponent
  // grows no further: the value is then far outside the doubles whatever
  // the digits before it, since no count of them comes near the cap.
  void exponentDigit(int c) {
    if (exponent_ < kExponentCap) exponent_ = exponent_ * 10 + (c - '0');
  }

  // Returns the double the whole text converts to, infinite when it is too
  // large: strtod on a short text of the same value, 0.<digits>e<place>.
  double convert() const {
    std::array<char, kKept + 32> text{};
    char* at = text.data();
    if (negative) *at++ = '-';
    *at++ = '0';
    if (kept_ > 0) {
      *at++ = '.';
      at = std::copy_n(digits_.data(), kept_, at);
      if (nonZeroBeyond_) *at++ = '1';
      // Some 310 places up every value of this form is past the largest
      // double, some 330 down below half the smallest one: a place far
      // beyond both converts the same.
      const long long place =
          std::clamp(place_ + (exponentNegative ? -exponent_ : exponent_),
                     -kPlaceBound, kPlaceBound);
      *at++ = 'e';
      at = std::to_chars(at, text.data() + text.size() - 1, place).ptr;
    }
    *at = '\0';
    return std::strtod(text.data(), nullptr);
  }

  bool negative = false;
  bool exponentNegative = false;

 private:
  static constexpr std::size_t kKept = 800;
  // Counts stop at a petabyte of digits, more than is read in days; the
  // exponent at ten times that, so that no count can cancel it.
  static constexpr long long kCountCap = 1'000'000'000'000'000;
  static constexpr long long kExponentCap = 10 * kCountCap;
  static constexpr long long kPlaceBound = 9999;

  static void increase(long long& count) {
    if (count < kCountCap) ++count;
  }
  static void decrease(long long& count) {
    if (count > -kCountCap) --count;
  }

  // Not cleared: only the kept_ digits that were written are looked at.
  std::array<char, kKept> digits_;
  std::size_t kept_ = 0;
  bool nonZeroBeyond_ = false;
  // The value is 0.<digits> times ten to the power place_ + the exponent.
  long long place_ = 0;
  long long exponent_ = 0;
};

// The same characters kept exactly, for the digits mode.
class ExactDecimal {
 public:
  void sign(bool minus) { builder.setNegative(minus); }
  void digit(int c, bool point) {
    builder.addDigit(static_cast<char>(c), point);
  }
  void exponentSign(bool minus) { builder.setExponentNegative(minus); }
  void exponentDigit(int c) { builder.addExponentDigit(static_cast<char>(c)); }

  DecimalBuilder builder;
};

}  // namespace

Input::Input(ByteSource& source, TextOut& out) : source_(source), out_(out) {}

bool Input::fill() {
  while (!ended_) {
    // Text waiting in the output buffer goes out only when the read would
    // wait: a script's answers read from a file cost no write each.
    if (!source_.ready()) out_.flushToPoint();
    // The number under way keeps what it needs of the bytes about to go.
    if (numberOpen_) {
      keepNumber(length_);
      numberFrom_ = 0;
    }
    position_ = 0;
    length_ = source_.read(buffer_.data(), buffer_.size());
    ended_ = length_ == 0;
    if (atStart_) skipByteOrderMark();
    // An input that was only the mark so far has nothing to read yet.
    if (position_ < length_) return true;
  }
  return false;
}

// Notepad starts a file saved as UTF-8 with the byte-order mark EF BB BF;
// a file of answers saved so reads as the same answers without it.  Only
// at the very start: anywhere else these bytes are text like any other.
void Input::skipByteOrderMark() {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  const auto gathered = [&] {
    return std::string_view(buffer_.data(), std::min(length_, kMark.size()));
  };
  // A source may hand the mark over a byte at a time: more is asked for
  // only while all that came is the mark's beginning, so a read never
  // waits for text beyond what an answer needs.
  while (!ended_ && length_ < kMark.size() && kMark.starts_with(gathered())) {
    if (!source_.ready()) out_.flushToPoint();
    const std::size_t more =
        source_.read(buffer_.data() + length_, buffer_.size() - length_);
    ended_ = more == 0;
    length_ += more;
  }
  atStart_ = false;
  if (gathered() == kMark) position_ = kMark.size();
}

void Input::openNumber() {
  numberOpen_ = true;
  numberFrom_ = position_;
  numberLength_ = 0;
}

void Input::keepNumber(std::size_t to) {
  const char* const bytes = buffer_.data() + numberFrom_;
  const std::size_t count = to - numberFrom_;
  for (std::size_t i = 0; i < count && numberLength_ + i < kShownEnd; ++i) {
    numberHead_[numberLength_ + i] = bytes[i];
  }
  for (std::size_t i = count > kShownEnd ? count - kShownEnd : 0; i < count;
       ++i) {
    numberTail_[(numberLength_ + i) % kShownEnd] = bytes[i];
  }
  numberLength_ += count;
  numberFrom_ = to;
}

Input::Status Input::closeNumber(Status status) {
  keepNumber(position_);
  numberOpen_ = false;
  return status;
}

bool Input::skipSpace() {
  for (;;) {
    const int c = peek();
    if (c < 0) return false;
    if (!isSpace(c)) return true;
    advance();
  }
}

Input::Status Input::readWhole(int& value) {
  if (!skipSpace()) return Status::ended;
  openNumber();
  bool negative = false;
  if (const int c = peek(); c == '+' || c == '-') {
    negative = c == '-';
    advance();
  }
  if (!isDigit(peek())) return closeNumber(Status::unreadable);
  // Accumulated as a negative number, whose range holds INT_MIN.
  long long magnitude = 0;
  bool tooLarge = false;
  for (int c = peek(); isDigit(c); c = peek()) {
    if (!tooLarge) {
      magnitude = magnitude * 10 + (c - '0');
      tooLarge = magnitude > static_cast<long long>(INT_MAX) + 1;
    }
    advance();
  }
  const long long signedValue = negative ? -magnitude : magnitude;
  if (tooLarge || signedValue > INT_MAX || signedValue < INT_MIN) {
    return closeNumber(Status::outOfRange);
  }
  value = static_cast<int>(signedValue);
  return closeNumber(Status::ok);
}

template <class Number>
bool Input::scanReal(Number& number) {
  if (const int c = peek(); c == '+' || c == '-') {
    number.sign(c == '-');
    advance();
  }
  bool digits = false;
  bool point = false;
  bool exponent = false;
  bool exponentDigits = false;
  for (int c = peek(); c >= 0; c = peek()) {
    if (c == '.' && !point && !exponent) {
      point = true;
    } else if ((c == 'e' || c == 'E') && digits && !exponent) {
      exponent = true;
      advance();
      if (const int sign = peek(); sign == '+' || sign == '-') {
        number.exponentSign(sign == '-');
        advance();
      }
      continue;
    } else if (isDigit(c) && exponent) {
      exponentDigits = true;
      number.exponentDigit(c);
    } else if (isDigit(c)) {
      digits = true;
      number.digit(c, point);
    } else {
      break;
    }
    advance();
  }
  return digits && (!exponent || exponentDigits);
}

Input::Status Input::readReal(double& value) {
  if (!skipSpace()) return Status::ended;
  openNumber();
  // The characters a stream's extraction would take are taken, and their
  // value kept in a DoubleDecimal; text that would not convert whole is
  // unreadable.
  DoubleDecimal number;
  if (!scanReal(number)) return closeNumber(Status::unreadable);
  const double converted = number.convert();
  if (std::isinf(converted)) return closeNumber(Status::outOfRange);
  value = converted;
  return closeNumber(Status::ok);
}

Input::Status Input::readDecimal(Decimal& value) {
  if (!skipSpace()) return Status::ended;
  openNumber();
  ExactDecimal number;
  if (!scanReal(number)) return closeNumber(Status::unreadable);
  switch (number.builder.finish(value)) {
    case DecimalBuilder::Status::ok:
      return closeNumber(Status::ok);
    case DecimalBuilder::Status::tooManyDigits:
      return closeNumber(Status::tooManyDigits);
    case DecimalBuilder::Status::exponentOutOfRange:
      break;
  }
  return closeNumber(Status::outOfRange);
}

std::string Input::numberText() const {
  std::string text(numberHead_.data(), std::min(numberLength_, kShownEnd));
  // The bytes behind the head that are shown: all of them when they fit in
  // the tail, else the tail's.
  std::size_t from = kShownEnd;
  if (numberLength_ > 2 * kShownEnd) {
    text += "...";
    from = numberLength_ - kShownEnd;
  }
  for (std::size_t i = from; i < numberLength_; ++i) {
    text += numberTail_[i % kShownEnd];
  }
  return text;
}

Input::Status Input::readChar(char& value) {
  if (!skipSpace()) return Status::ended;
  value = static_cast<char>(peek());
  advance();
  return Status::ok;
}

void Input::discardLine() {
  for (;;) {
    if (position_ == length_ && !source_.ready()) return;
    const int c = peek();
    if (c < 0) return;
    advance();
    if (c == '\n') return;
  }
}

void Input::discardTypedAhead() {
  position_ = length_;
  source_.discardTypedAhead();
}

}  // namespace zervalon
