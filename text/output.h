// The buffered text output every layer writes to, and the sink behind it:
// the descriptor, a string in a test, a listing's block.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "text/number.h"

namespace zervalon {

// Thrown when the output can no longer be written; error is the errno value,
// or 0 when a sink refuses further output on purpose.
struct OutputClosed {
  int error = 0;
};

// Why the output closed, for a message: the system's words for the error,
// or "output limit reached".
std::string reasonOf(const OutputClosed& closed);

// Where buffered text finally goes.
class TextSink {
 public:
  TextSink() = default;
  TextSink(const TextSink&) = delete;
  TextSink& operator=(const TextSink&) = delete;
  virtual ~TextSink() = default;
  // Writes all of bytes, or throws OutputClosed.
  virtual void write(std::string_view bytes) = 0;
  // Writes the pieces one after the other as one write, or throws
  // OutputClosed.  This one joins them and writes the whole; a sink that
  // can write them from where they lie (writev) does that instead.
  virtual void writeGathered(std::span<const std::string_view> pieces);
};

// Buffered text output with the calculator's flush rule: every line end and
// every read is a flush point, where a line-flushing stream would hand its
// text to the descriptor.
//
// With flushEachLine the buffer really is written at each flush point, so a
// terminal shows each line at once.  Without it (a file or a pipe) the text
// goes out in blocks of exactly kCapacity bytes, each as soon as a flush point
// lies behind it, and the rest on flush(); the byte order is still the one
// that flushing at every point would give: text inserted with
// insertAtFlushPoint lands where the last flush point was, before any text
// written since.
//
// The text of putOwned not yet written is written, where putLines would
// have put it, before anything written after it.
//
// At most kRoom bytes are held back.  When the next item does not fit, the
// text before the flush point goes out; when that is not room enough, all of
// it does, and a later insertion lands behind it.  An insertion longer than
// kRoom goes out at once.
class TextOut {
 public:
  // The block written at once.
  static constexpr std::size_t kCapacity = std::size_t{64} * 1024;
  // The most text held back: a block and room behind it for the line under
  // way.
  static constexpr std::size_t kRoom = kCapacity + std::size_t{4} * 1024;

  TextOut(TextSink& sink, bool flushEachLine);
  TextOut(const TextOut&) = delete;
  TextOut& operator=(const TextOut&) = delete;

  void put(char c) {
    if (length_ >= limit_) makeRoom(1);
    buffer_[length_++] = c;
  }
  void put(std::string_view text);
  // Writes v in the number text form.
  void number(double v) {
    if (length_ + kMaxNumberText > limit_) makeRoom(kMaxNumberText);
    length_ = static_cast<std::size_t>(
        formatNumber(buffer_.data() + length_, v) - buffer_.data());
  }
  // Writes a line end, which is a flush point.
  void endLine() {
    put('\n');
    flushPoint();
  }
  // Marks a flush point without writing anything (before every read).
  void flushPoint() {
    mark_ = length_;
    if (flushEachLine_) {
      if (!gathering_ || gatheredLongEnough()) flush();
    } else if (mark_ >= kCapacity) {
      writeBlock();
    }
  }
  // While on, a terminal's lines are gathered instead of written one by
  // one: they go out when kGatherTime has passed since the last write, when
  // the buffer is full, and when gathering ends, which writes them all.  A
  // file or a pipe is written in blocks anyway, and is not affected.
  void gatherLines(bool on);
  // Writes lines, text that ends with a line end, the way put and endLine
  // would write them one at a time: the same bytes in the same writes, and
  // the new flush point behind the last line.
  void putLines(std::string_view lines);
  // Lines handed over, for a listing that makes its text in strings of its
  // own: writes lines (text that ends with a line end) as putLines would,
  // the same bytes in the same writes, but the blocks go out from the
  // string itself instead of being copied in first (a block that begins in
  // the buffer or in the text handed over before goes out in one gathered
  // write).  The output owns lines from here on and keeps the text behind
  // the last block in it; it hands back, empty, the string handed over
  // before (with its capacity, for the caller's next lines), or a new one.
  std::string putOwned(std::string&& lines);
  // Where size bytes can be written straight into the buffer, or nullptr
  // when fewer are left (the text then goes piece by piece through put and
  // number, so that the writes fall where they would); commit keeps what
  // was written there, up to end.
  char* room(std::size_t size) {
    return length_ + size <= limit_ ? buffer_.data() + length_ : nullptr;
  }
  void commit(const char* end) {
    length_ = static_cast<std::size_t>(end - buffer_.data());
  }
  // Puts bytes into the stream at the last flush point, ahead of anything
  // written since; the new flush point is right behind them.
  void insertAtFlushPoint(std::string_view bytes);
  // Writes everything buffered.
  void flush();
  // Writes everything up to the last flush point.
  void flushToPoint();

 private:
  // The longest a gathered line waits for the write that shows it.
  static constexpr std::chrono::milliseconds kGatherTime{50};

  // Makes room for size bytes: writes the text up to the flush point, and
  // everything when that is not enough.
  void spill(std::size_t size);
  // Takes in the text of putOwned that waits, then makes room for size
  // bytes where there is less.
  void makeRoom(std::size_t size);
  // True when the gathered lines have waited long enough.
  bool gatheredLongEnough() const;
  // Writes the first block, which lies before the flush point.
  void writeBlock();
  // True while text of putOwned waits to be written.
  bool holdsOwned() const { return ownedFrom_ < owned_.size(); }
  // Puts the text of putOwned that waits into the buffer, where putLines
  // would have put it.
  void takeOwnedIn();

  TextSink& sink_;
  bool flushEachLine_;
  bool gathering_ = false;
  std::chrono::steady_clock::time_point lastWrite_;
  std::size_t length_ = 0;
  std::size_t mark_ = 0;
  // The lines of the last putOwned; those from ownedFrom_ on follow the
  // buffer's text.
  std::string owned_;
  std::size_t ownedFrom_ = 0;
  // Where put, number and room must stop and look: the end of the room, or
  // 0 while text of putOwned waits, so that the same one comparison that
  // finds the room full takes that text in first.
  std::size_t limit_ = kRoom;
  // Not cleared: only bytes that were written into it are sent.
  std::array<char, kRoom> buffer_;
};

}  // namespace zervalon
