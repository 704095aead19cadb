#include "complex/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "complex/complex.h"

namespace zervalon {

char* formatNumber(char* out, double v) {
  if (v == 0) {
    *out = '0';
    return out + 1;
  }
  if (std::isnan(v)) return std::copy_n("nan", 3, out);
  if (std::isinf(v)) {
    if (v < 0) *out++ = '-';
    return std::copy_n("inf", 3, out);
  }
  char* end =
      std::to_chars(out, out + kMaxNumberText, v, std::chars_format::general, 6)
          .ptr;
  // A two-digit exponent ("e-05") gets a third digit behind its sign; only
  // such an exponent puts an 'e' four places from the end.
  if (end[-4] == 'e') {
    end[0] = end[-1];
    end[-1] = end[-2];
    end[-2] = '0';
    ++end;
  }
  return end;
}

TextOut::TextOut(TextSink& sink, bool flushEachLine)
    : sink_(sink), flushEachLine_(flushEachLine) {}

void TextOut::put(std::string_view text) {
  while (kCapacity - length_ < text.size()) {
    const std::size_t room = kCapacity - length_;
    std::memcpy(buffer_.data() + length_, text.data(), room);
    length_ += room;
    text.remove_prefix(room);
    spill();
  }
  std::memcpy(buffer_.data() + length_, text.data(), text.size());
  length_ += text.size();
}

void TextOut::insertAtFlushPoint(std::string_view bytes) {
  if (kCapacity - length_ < bytes.size()) spill();
  char* at = buffer_.data() + mark_;
  std::memmove(at + bytes.size(), at, length_ - mark_);
  std::memcpy(at, bytes.data(), bytes.size());
  length_ += bytes.size();
  mark_ += bytes.size();
}

void TextOut::flush() {
  const std::size_t length = length_;
  length_ = 0;
  mark_ = 0;
  if (length > 0) sink_.write({buffer_.data(), length});
}

void TextOut::flushToPoint() {
  if (mark_ == 0) return;
  const std::size_t mark = mark_;
  const std::size_t rest = length_ - mark;
  length_ = 0;
  mark_ = 0;
  sink_.write({buffer_.data(), mark});
  std::memmove(buffer_.data(), buffer_.data() + mark, rest);
  length_ = rest;
}

void TextOut::spill() {
  // The calculator's lines are short, so the text since the last flush point
  // never fills the buffer alone; if it ever did, it is written as it stands
  // and a later insertion lands behind it.
  if (mark_ == 0) {
    flush();
  } else {
    flushToPoint();
  }
}

TextOut& writeRect(TextOut& out, const Complex& z) {
  out.number(z.getA());
  out.put('+');
  out.number(z.getB());
  out.put('i');
  return out;
}

}  // namespace zervalon
