// The typed-number reader against the stream extraction it stands in for.
// The same text goes to an Input and to a std::istringstream in the classic
// locale, and both read ints, doubles and chars in the order the input
// picks.  After every read both must agree on success or failure, on the
// value bit for bit, and on what is left unread; a number out of range
// must be shown by the text the stream took for it.
//
// An input is a line of reads, then the text they read:
//   "dic\n-12.5e3 7 y"   a double, an int and a char from "-12.5e3 7 y"
// In the first line 'i' reads an int, 'd' a double and 'c' a char; a digit
// sets how many bytes the source hands over a read from then on ('0': all
// that is asked for, the default); any other byte picks a read by its value
// modulo 3.  Without a line end there are no reads.  After the reads both
// sides are read on one char at a time, to the end or for kDrain bytes.
//
// In the text, DEL (0x7f) followed by bytes k and c stands for k + 1 copies
// of c, or for k from 250 on 2^(k - 239) copies (2,048 to 65,536), so that a
// short input spells a number thousands of digits long, or one that spans
// the reader's 64 KiB buffer; the long runs are rare, as each costs
// milliseconds.
//
// What is left unread shows three ways: the reads that follow see it; the
// final reading on sees it but for white space, which no read can tell apart
// because every read skips it; and the source sees that a read never asks
// for bytes past the one that ends it (on a terminal such a read would wait
// for a line nobody has typed yet).
//
// About 8,000 runs a second on one core (fuzz/README.md).
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <locale>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "console/input.h"
#include "fuzz/check.h"
#include "platform/platform.h"
#include "text/output.h"

namespace zervalon {
namespace {

using Status = Input::Status;

// The expanded text stops growing here, a little past the reader's buffer:
// longer texts only refill it again, at milliseconds a run.
constexpr std::size_t kMaxText = Input::kCapacity + std::size_t{4} * 1024;
// The most bytes read one by one after the reads.
constexpr std::size_t kDrain = 1024;

// Hands out a text, at most chunk bytes a read, and tells where the latest
// read started.
class ChunkSource final : public ByteSource {
 public:
  explicit ChunkSource(std::string_view text) : text_(text) {}
  std::size_t read(char* buffer, std::size_t size) override {
    askedAt = served;
    asked = true;
    const std::size_t n = std::min({size, chunk, text_.size() - served});
    std::memcpy(buffer, text_.data() + served, n);
    served += n;
    return n;
  }

  std::size_t chunk = std::numeric_limits<std::size_t>::max();
  std::size_t served = 0;
  // How many bytes had been served when read was last called, and whether
  // it was called since asked was last cleared.
  std::size_t askedAt = 0;
  bool asked = false;

 private:
  std::string_view text_;
};

class NullSink final : public TextSink {
 public:
  void write(std::string_view /*bytes*/) override {}
};

// Where the reader parts from the stream on purpose, said once.  In each of
// these cases both fail and leave the same text unread; they differ only in
// what the stream stores on failure, so a failed read's value is never
// compared:
//   - an int outside int ("2147483648"): the stream stores INT_MAX or
//     INT_MIN and fails, the reader tells it out of range;
//   - a real too large for a double ("1e400"): the stream stores the largest
//     double or its negative and fails, the reader tells it out of range;
//   - text that is no number ("x", "-", "1e+"): the stream stores 0, the
//     reader tells it unreadable.
// The reader stores nothing: the dialog stops at the first failed read, and
// a typed answer must never turn into a number nobody typed.  "inf", "nan"
// and hex floats need no rule of their own: the stream's extraction takes
// no letter but an exponent's e, so both stop in front of them ("-inf"
// fails after the sign, "0x1p3" reads 0 and leaves "x1p3").
//
// The stream also has no "ended": a failed read that found nothing but
// white space before the end of the text is one.
template <class T>
Status expectedStatus(bool streamFailed, T stored,
                      std::string_view unreadBefore) {
  if (!streamFailed) return Status::ok;
  if (stored == std::numeric_limits<T>::max() ||
      stored == std::numeric_limits<T>::lowest()) {
    return Status::outOfRange;
  }
  const auto& ctype = std::use_facet<std::ctype<char>>(std::locale::classic());
  const bool onlySpace =
      std::all_of(unreadBefore.begin(), unreadBefore.end(),
                  [&](char c) { return ctype.is(std::ctype_base::space, c); });
  return onlySpace ? Status::ended : Status::unreadable;
}

// A UTF-8 byte-order mark at the very start of the text is passed over by
// the reader and read by the stream: the stream gets the text without it,
// and its positions are shifted by the mark's length.  To tell a mark from
// other bytes the reader asks for the first three bytes, however few a
// read needs, as long as those that came are the mark's beginning.
constexpr std::string_view kMark = "\xEF\xBB\xBF";

// The length of the mark at the start of the text, 0 without one.
std::size_t markAtStart(std::string_view text) {
  return text.starts_with(kMark) ? kMark.size() : 0;
}

// How far into the text the reader may ask the source before any read
// needs it: up to the last byte it looks at to find the mark.
std::size_t markLookahead(std::string_view text) {
  std::size_t same = 0;
  while (same < kMark.size() - 1 && same < text.size() &&
         text[same] == kMark[same]) {
    ++same;
  }
  return same;
}

// The oracle: stream extraction in the classic locale.
class StreamReader {
 public:
  explicit StreamReader(const std::string& text) : text_(text), stream_(text) {
    stream_.imbue(std::locale::classic());
  }
  StreamReader(const StreamReader&) = delete;
  StreamReader& operator=(const StreamReader&) = delete;
  ~StreamReader() = default;

  template <class T>
  Status read(T& value) {
    const std::size_t from = position();
    stream_ >> value;
    const bool failed = stream_.fail();
    // The next read starts afresh, as the reader's does.
    stream_.clear();
    return expectedStatus(failed, value, std::string_view(text_).substr(from));
  }
  // How many bytes the stream has taken.
  std::size_t position() {
    return static_cast<std::size_t>(std::streamoff(stream_.tellg()));
  }

 private:
  const std::string& text_;
  std::istringstream stream_;
};

std::string expand(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size() && out.size() < kMaxText; ++i) {
    if (text[i] == '\x7f' && i + 2 < text.size()) {
      const std::size_t k = static_cast<unsigned char>(text[i + 1]);
      out.append(k < 250 ? k + 1 : std::size_t{1} << (k - 239), text[i + 2]);
      i += 2;
    } else {
      out += text[i];
    }
  }
  if (out.size() > kMaxText) out.resize(kMaxText);
  return out;
}

// How a number out of range is shown, worked out from the whole text a
// read took (white space first): past 2 * kShownEnd characters, its two
// ends around "...".
std::string shown(std::string_view taken) {
  const auto& ctype = std::use_facet<std::ctype<char>>(std::locale::classic());
  while (!taken.empty() && ctype.is(std::ctype_base::space, taken.front())) {
    taken.remove_prefix(1);
  }
  constexpr std::size_t kEnd = Input::kShownEnd;
  if (taken.size() <= 2 * kEnd) return std::string(taken);
  return std::string(taken.substr(0, kEnd)) + "..." +
         std::string(taken.substr(taken.size() - kEnd));
}

// After a read that found a number out of range, the reader shows the text
// the stream took for it.
void checkShown(Status status, const Input& in, std::string_view taken) {
  if (status == Status::outOfRange) check(in.numberText() == shown(taken));
}

enum class Read { whole, real, character };

Read readFor(char op) {
  switch (op) {
    case 'i':
      return Read::whole;
    case 'd':
      return Read::real;
    case 'c':
      return Read::character;
    default:
      return static_cast<Read>(static_cast<unsigned char>(op) % 3);
  }
}

// One read on both sides, compared; returns how it went.
Status readBoth(Read kind, Input& in, StreamReader& stream) {
  switch (kind) {
    case Read::whole: {
      int got = 0;
      int expected = 0;
      const Status status = in.readWhole(got);
      check(status == stream.read(expected));
      if (status == Status::ok) check(got == expected);
      return status;
    }
    case Read::real: {
      double got = 0;
      double expected = 0;
      const Status status = in.readReal(got);
      check(status == stream.read(expected));
      if (status == Status::ok) check(sameBits(got, expected));
      return status;
    }
    case Read::character: {
      char got = 0;
      char expected = 0;
      const Status status = in.readChar(got);
      check(status == stream.read(expected));
      if (status == Status::ok) check(got == expected);
      return status;
    }
  }
  return Status::ended;
}

}  // namespace
}  // namespace zervalon

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using namespace zervalon;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t lineEnd = input.find('\n');
  const std::string_view reads = lineEnd == std::string_view::npos
                                     ? std::string_view{}
                                     : input.substr(0, lineEnd);
  const std::string text = expand(
      lineEnd == std::string_view::npos ? input : input.substr(lineEnd + 1));

  ChunkSource source(text);
  NullSink sink;
  // On the heap, so that the sanitizer sees the end of each buffer.
  const auto out = std::make_unique<TextOut>(sink, false);
  const auto in = std::make_unique<Input>(source, *out);
  const std::size_t mark = markAtStart(text);
  const std::string streamText = text.substr(mark);
  StreamReader stream(streamText);
  const std::size_t lookahead = markLookahead(text);
  // Where the source stands when the stream has taken what it has.
  const auto sourceAt = [&](std::size_t streamAt) {
    return std::max(streamAt + mark, lookahead);
  };

  // A read never asks the source for bytes past the last one it needs: a
  // number needs the byte behind it to see that it has ended, a char does
  // not, and finding the end needs all there is.
  const auto readOnce = [&](Read kind) {
    source.asked = false;
    const std::size_t before = stream.position();
    const Status status = readBoth(kind, *in, stream);
    const std::size_t taken = stream.position();
    const bool tookChar = kind == Read::character && status == Status::ok;
    if (source.asked) {
      check(source.askedAt <= sourceAt(tookChar ? taken - 1 : taken));
    }
    checkShown(status, *in,
               std::string_view(streamText).substr(before, taken - before));
  };
  for (const char op : reads) {
    if (op >= '0' && op <= '9') {
      source.chunk = op == '0' ? std::numeric_limits<std::size_t>::max()
                               : static_cast<std::size_t>(op - '0');
    } else {
      readOnce(readFor(op));
    }
  }
  // The rest, byte by byte, as the stream would read it with chars: white
  // space skipped, any other byte taken.  Scanned here, and only the first
  // kDrain bytes: they tell where the reader stopped, and reading long rests
  // to the end, extracting each byte from the stream, cut the runs a second
  // to a quarter.
  const auto& ctype = std::use_facet<std::ctype<char>>(std::locale::classic());
  std::size_t at = stream.position();
  for (std::size_t taken = 0; taken < kDrain; ++taken, ++at) {
    while (at < streamText.size() &&
           ctype.is(std::ctype_base::space, streamText[at])) {
      ++at;
    }
    char c = 0;
    source.asked = false;
    const Status status = in->readChar(c);
    if (source.asked) check(source.askedAt <= sourceAt(at));
    if (at == streamText.size()) {
      check(status == Status::ended);
      break;
    }
    check(status == Status::ok && c == streamText[at]);
  }
  return 0;
}
