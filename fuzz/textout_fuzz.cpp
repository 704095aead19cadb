// The output buffer against a plain string.  The input is a sequence of
// operations on a TextOut, run once on the terminal path (flushEachLine) and
// once on the file path; a std::string model runs the same operations and
// says, after each one, which writes were due: their bytes and where they
// fall.  The model is the rule of text.h, written the plain way:
//   - the text is everything put, in order, each insertion placed at the
//     flush point, the flush point then right behind it;
//   - at a flush point the terminal path writes all it holds; the file path
//     writes a block of exactly kCapacity bytes once that much lies before
//     the point;
//   - flushToPoint writes everything before the flush point, flush
//     everything;
//   - the buffer holds at most kRoom bytes not yet written.  When the next
//     item does not fit, the text before the flush point goes out; when that
//     is not room enough either, everything does, and the flush point moves
//     behind it (an insertion then lands there).  A number needs room for
//     kMaxNumberText bytes; an insertion longer than kRoom goes out at once.
//
// Operations, one byte each and then their operands:
//   c B        put(B)                 s N B...  put of the next N bytes
//   r H L B    put of H*256+L bytes B n 8 bytes number of that double
//   l          endLine                f         flushPoint
//   i N B...   insertAtFlushPoint     I H L B   insertAtFlushPoint of
//   t          flushToPoint                     8192+H*256+L bytes B
//   F          flush
// Any other byte is one of these by its value modulo 10.  Operands cut off
// by the end of the input are shorter, or zero; a flush ends every run.
//
// About 12,000 runs a second on one core (fuzz/README.md).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/check.h"
#include "text/output.h"

namespace zervalon {
namespace {

constexpr std::size_t kRoom = TextOut::kRoom;

struct Write {
  std::size_t at;
  std::size_t size;
  bool operator==(const Write&) const = default;
};

// Keeps every write: where it falls and what it holds.
class RecordingSink final : public TextSink {
 public:
  void write(std::string_view bytes) override {
    writes.push_back({text.size(), bytes.size()});
    text.append(bytes);
  }
  std::string text;
  std::vector<Write> writes;
};

// The same operations on a string, with the writes they make due.
class Model {
 public:
  explicit Model(bool flushEachLine) : flushEachLine_(flushEachLine) {}

  // Back to an empty stream, keeping the string's memory.
  void clear() {
    text.clear();
    due.clear();
    mark_ = 0;
    sent_ = 0;
  }

  void put(std::string_view bytes) {
    while (!bytes.empty()) {
      makeRoom(1);
      const std::size_t fit =
          std::min(bytes.size(), kRoom - (text.size() - sent_));
      text.append(bytes.substr(0, fit));
      bytes.remove_prefix(fit);
    }
  }
  void number(double v) {
    makeRoom(kMaxNumberText);
    char buffer[kMaxNumberText];
    text.append(buffer, formatNumber(buffer, v));
  }
  void flushPoint() {
    mark_ = text.size();
    if (flushEachLine_) {
      writeTo(mark_);
    } else if (mark_ - sent_ >= TextOut::kCapacity) {
      writeTo(sent_ + TextOut::kCapacity);
    }
  }
  void insertAtFlushPoint(std::string_view bytes) {
    makeRoom(bytes.size());
    text.insert(mark_, bytes);
    mark_ += bytes.size();
    if (bytes.size() > kRoom) writeTo(mark_);
  }
  void flushToPoint() { writeTo(mark_); }
  void flush() {
    writeTo(text.size());
    mark_ = text.size();
  }

  std::string text;
  std::vector<Write> due;

 private:
  void writeTo(std::size_t end) {
    if (end > sent_) due.push_back({sent_, end - sent_});
    sent_ = end;
  }
  void makeRoom(std::size_t size) {
    if (text.size() - sent_ + size <= kRoom) return;
    writeTo(mark_);
    if (text.size() - sent_ + size <= kRoom) return;
    flush();
  }

  bool flushEachLine_;
  std::size_t mark_ = 0;
  std::size_t sent_ = 0;
};

// Reads the operations' bytes; zeros past the end.
class Bytes {
 public:
  explicit Bytes(std::string_view data) : data_(data) {}
  bool empty() const { return data_.empty(); }
  char next() {
    if (data_.empty()) return 0;
    const char c = data_.front();
    data_.remove_prefix(1);
    return c;
  }
  std::size_t size() { return static_cast<unsigned char>(next()); }
  std::string_view take(std::size_t n) {
    const std::string_view part = data_.substr(0, n);
    data_.remove_prefix(part.size());
    return part;
  }
  // least + H * 256 + L copies of a byte B, kept in run.
  std::string_view run(std::string& run, std::size_t least) {
    const std::size_t high = size();
    const std::size_t low = size();
    run.assign(least + high * 256 + low, next());
    return run;
  }
  double real() {
    char bits[sizeof(double)] = {};
    const std::string_view part = take(sizeof bits);
    std::copy(part.begin(), part.end(), bits);
    double v = 0;
    std::memcpy(&v, bits, sizeof v);
    return v;
  }

 private:
  std::string_view data_;
};

constexpr std::string_view kOperations = "csrnlfiItF";

// One output path with its model.  Every run ends with a flush, which
// leaves the TextOut as new, so one of each serves every run: fresh ones
// would cost more in new memory pages than the operations themselves.
struct Path {
  explicit Path(bool flushEachLine)
      : out(std::make_unique<TextOut>(sink, flushEachLine)),
        model(flushEachLine) {}
  RecordingSink sink;
  // On the heap, so that the sanitizer sees the end of the buffer.
  std::unique_ptr<TextOut> out;
  Model model;
  std::string run;
};

void runOperations(std::string_view data, Path& path) {
  RecordingSink& sink = path.sink;
  TextOut* const out = path.out.get();
  Model& model = path.model;
  sink.text.clear();
  sink.writes.clear();
  model.clear();
  Bytes bytes(data);
  const auto compare = [&] {
    check(sink.writes == model.due);
    for (const Write& w : sink.writes) {
      check(sink.text.compare(w.at, w.size, model.text, w.at, w.size) == 0);
    }
    sink.writes.clear();
    model.due.clear();
  };
  while (!bytes.empty()) {
    char op = bytes.next();
    if (kOperations.find(op) == std::string_view::npos) {
      op = kOperations[static_cast<unsigned char>(op) % kOperations.size()];
    }
    switch (op) {
      case 'c': {
        const char c = bytes.next();
        out->put(c);
        model.put({&c, 1});
        break;
      }
      case 's': {
        const std::string_view text = bytes.take(bytes.size());
        out->put(text);
        model.put(text);
        break;
      }
      case 'r': {
        const std::string_view text = bytes.run(path.run, 0);
        out->put(text);
        model.put(text);
        break;
      }
      case 'n': {
        const double v = bytes.real();
        out->number(v);
        model.number(v);
        break;
      }
      case 'l':
        out->endLine();
        model.put("\n");
        model.flushPoint();
        break;
      case 'f':
        out->flushPoint();
        model.flushPoint();
        break;
      case 'i': {
        const std::string_view text = bytes.take(bytes.size());
        out->insertAtFlushPoint(text);
        model.insertAtFlushPoint(text);
        break;
      }
      case 'I': {
        const std::string_view text = bytes.run(path.run, 8192);
        out->insertAtFlushPoint(text);
        model.insertAtFlushPoint(text);
        break;
      }
      case 't':
        out->flushToPoint();
        model.flushToPoint();
        break;
      default:
        out->flush();
        model.flush();
        break;
    }
    compare();
  }
  out->flush();
  model.flush();
  compare();
  check(sink.text == model.text);
}

}  // namespace
}  // namespace zervalon

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using namespace zervalon;
  static Path terminal(true);
  static Path file(false);
  const std::string_view operations(reinterpret_cast<const char*>(data), size);
  runOperations(operations, terminal);
  runOperations(operations, file);
  return 0;
}
