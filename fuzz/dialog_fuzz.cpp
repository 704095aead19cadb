// Feeds any bytes to the whole dialog as what is typed, through the same
// runDialog the program runs, and checks what every run must keep to:
//   - it ends, with status 0 or 1;
//   - status 0 leaves standard error empty; status 1 writes one line there
//     saying why, or two when the output failed after the input did; the
//     output ends with a line end;
//   - reaching the output limit ends it the way a write error does;
//   - the bytes written do not depend on how the input arrives or where
//     the output goes: a terminal and a pipe read a few bytes at a time and
//     a file read whole write the same text, save for the screen clears;
//   - input that stops early writes a beginning of what the whole input
//     writes.
// Each input is run so twice: in the double arithmetic, and with --digits N
// (N from 1 to 30, picked by the input's size), where every operand is kept
// exactly as typed and its limits are the digits mode's.
//
// The output limit is small, and the terminal runs first: it writes each
// line as it ends, so a listing of a million values stops after a few
// hundred lines.  An input whose output reaches the limit there is checked
// on that run alone; the other runs would write the same lines again, and a
// file or a pipe holds back a 64 KiB block before its first write, sixteen
// times the work.  The buffered path with long texts is the output
// buffer's own target (textout_fuzz.cpp).
//
// About 17,000 runs a second on one core (fuzz/README.md); with a 96 KiB
// limit and the file run first it was 3,400 on the same machine.  The
// digits runs cost most of the time: on a shared machine, 230 inputs a
// second with them against 3,600 without, for two and a half times the
// edges reached.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "console/dialog.h"
#include "fuzz/check.h"
#include "platform/platform.h"
#include "text/output.h"

namespace zervalon {
namespace {

// One run writes at most this much: about ten menus, or a listing of a
// few hundred values.  Past it a sink refuses output as a full disk would.
constexpr std::size_t kOutputLimit = std::size_t{4} * 1024;

// What a screen clear writes to a terminal, and to anything else.
constexpr std::string_view kTerminalClear = "\x1b[H\x1b[2J";
constexpr std::string_view kFileClear = "\f";

constexpr std::string_view kLimitMessage =
    "zervalon: cannot write the output: output limit reached\n";

// Serves the fuzzer's bytes as standard input, at most chunk bytes a read.
// byLine also stops a read behind a line end, as a terminal hands over one
// line at a time; ready tells whether the dialog sees the bytes as already
// there (a file) or still to be typed.
class MemorySource final : public ByteSource {
 public:
  MemorySource(std::string_view bytes, std::size_t chunk, bool byLine,
               bool isReady)
      : bytes_(bytes), chunk_(chunk), byLine_(byLine), ready_(isReady) {}

  std::size_t read(char* buffer, std::size_t size) override {
    std::size_t n = std::min({size, chunk_, bytes_.size()});
    if (byLine_) {
      const std::size_t end = bytes_.substr(0, n).find('\n');
      if (end != std::string_view::npos) n = end + 1;
    }
    std::memcpy(buffer, bytes_.data(), n);
    bytes_.remove_prefix(n);
    return n;
  }
  bool ready() override { return ready_; }

 private:
  std::string_view bytes_;
  std::size_t chunk_;
  bool byLine_;
  bool ready_;
};

// Keeps what is written up to limit; past it keeps what fits and refuses
// the rest, like a disk that fills up.
class BoundedSink final : public TextSink {
 public:
  explicit BoundedSink(std::size_t limit) : limit_(limit) {}
  void write(std::string_view bytes) override {
    if (full) std::abort();  // nothing may be written after a refusal
    const std::size_t room = limit_ - text.size();
    text.append(bytes.substr(0, room));
    if (bytes.size() > room) {
      full = true;
      throw OutputClosed{0};
    }
  }
  std::string text;
  bool full = false;

 private:
  std::size_t limit_;
};

// How the typed bytes reach the dialog.
enum class Feed {
  // A script read from a file: whole reads, always ready.
  whole,
  // Typed, or piped by a slow writer: short reads that stop at line ends,
  // never ready ahead, so every prompt is written before the read.
  typed,
};

// One whole dialog, and what it wrote; digits is N of --digits N, 0 for
// the double arithmetic.
struct Run {
  // The one place the dialog is started.
  Run(std::string_view typed, Feed feed, bool screen, int digits) {
    const bool whole = feed == Feed::whole;
    MemorySource source(typed, whole ? typed.size() : 1 + typed.size() % 13,
                        !whole, whole);
    status = runDialog(source, out, err, Console{.screen = screen}, {}, digits);
  }

  int status = 0;
  BoundedSink out{kOutputLimit};
  BoundedSink err{4096};
};

// One line on standard error: "zervalon: " and why.
bool isReason(std::string_view line) {
  return line.size() > 11 && line.starts_with("zervalon: ") &&
         line.find('\n') == line.size() - 1;
}

// The rules every single run keeps.
void checkRun(const Run& run) {
  check(!run.err.full);
  std::string_view err = run.err.text;
  if (run.out.full) {
    // The input's trouble, if it came first, is told first.
    check(run.status == 1 && err.ends_with(kLimitMessage));
    err.remove_suffix(kLimitMessage.size());
    check(err.empty() || isReason(err));
    return;
  }
  // The dialog always ends on a fresh line: no person's Enter key is
  // echoed here.
  const std::string_view out = run.out.text;
  check(!out.empty() && out.back() == '\n');
  if (run.status == 0) {
    check(err.empty());
    return;
  }
  check(run.status == 1 && isReason(err));
}

// The terminal's text with each clear written as in a file.
std::string withFileClears(std::string text) {
  for (std::size_t at = text.find(kTerminalClear); at != std::string::npos;
       at = text.find(kTerminalClear, at + kFileClear.size())) {
    text.replace(at, kTerminalClear.size(), kFileClear);
  }
  return text;
}

// White space as the number reads skip it.
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
         c == '\r';
}

bool isPrefix(std::string_view shorter, std::string_view longer) {
  return shorter.size() <= longer.size() &&
         longer.compare(0, shorter.size(), shorter) == 0;
}

bool sameEnd(const Run& a, const Run& b) {
  return a.status == b.status && a.err.text == b.err.text;
}

// Every rule for one input with --digits N (0 for none): a terminal, a
// file and a pipe write the same text, and a cut input a beginning of it.
void checkDialog(std::string_view typed, int digits) {
  const std::size_t size = typed.size();
  const Run terminal(typed, Feed::typed, true, digits);
  checkRun(terminal);
  if (terminal.out.full) return;

  // Its clears are shorter, so the file's text is within the limit too.
  const Run file(typed, Feed::whole, false, digits);
  checkRun(file);
  check(!file.out.full && file.out.text == withFileClears(terminal.out.text));
  check(sameEnd(file, terminal));

  const Run pipe(typed, Feed::typed, false, digits);
  checkRun(pipe);
  check(pipe.out.text == file.out.text && sameEnd(pipe, file));

  // The script cut behind a white-space byte, so that every read before the
  // cut reads what it read in the whole script: what the cut run wrote
  // before the line end that closes it was written by the whole run too.
  std::size_t cut = size - size / 3;
  while (cut > 0 && !isSpace(typed[cut - 1])) --cut;
  if (cut == size) return;
  const Run part(typed.substr(0, cut), Feed::whole, false, digits);
  checkRun(part);
  std::string_view shown = part.out.text;
  if (!part.out.full) {
    if (shown.back() != '\n') {
      // The last "y" came before the cut.
      check(shown == file.out.text);
      return;
    }
    shown.remove_suffix(1);
  }
  check(isPrefix(shown, file.out.text));
}

}  // namespace
}  // namespace zervalon

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using namespace zervalon;
  const std::string_view typed(reinterpret_cast<const char*>(data), size);

  checkDialog(typed, 0);
  // The same input in the digits mode, its N picked by the input's size.
  constexpr int kDigits[] = {1, 2, 6, 17, 30};
  checkDialog(typed, kDigits[size % std::size(kDigits)]);
  return 0;
}