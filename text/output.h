// The buffered text output every layer writes to, and the sink behind it:
// the descriptor, a string in a test, a listing's block.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <span>
#include <string_view>

#include "text/number.h"

namespace zervalon {

// Thrown when the output can no longer be written; error is the errno value,
// or 0 when a sink refuses further output on purpose.
struct OutputClosed {
  int error = 0;
};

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
    if (length_ == kRoom) spill(1);
    buffer_[length_++] = c;
  }
  void put(std::string_view text);
  // Writes v in the number text form.
  void number(double v) {
    if (kRoom - length_ < kMaxNumberText) spill(kMaxNumberText);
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
  // Writes held and then lines (text that ends with a line end) as
  // putLines(held) and putLines(lines) would: the same bytes in the same
  // writes.  The blocks are written from where the text lies instead of
  // being copied in first (a block that begins in the buffer or in held
  // goes out in one gathered write), and the text behind the last block
  // stays where it is: its view is returned, and the caller keeps those
  // bytes unchanged and hands them back as held in the next call, or to
  // putLines at the end.  held is empty or what the last call returned;
  // the view returned is empty or the end of lines.
  std::string_view putLinesInPlace(std::string_view held,
                                   std::string_view lines);
  // Where size bytes can be written straight into the buffer, or nullptr
  // when fewer are left (the text then goes piece by piece through put and
  // number, so that the writes fall where they would); commit keeps what
  // was written there, up to end.
  char* room(std::size_t size) {
    return kRoom - length_ >= size ? buffer_.data() + length_ : nullptr;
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
  // True when the gathered lines have waited long enough.
  bool gatheredLongEnough() const;
  // Writes the first block, which lies before the flush point.
  void writeBlock();

  TextSink& sink_;
  bool flushEachLine_;
  bool gathering_ = false;
  std::chrono::steady_clock::time_point lastWrite_;
  std::size_t length_ = 0;
  std::size_t mark_ = 0;
  // Not cleared: only bytes that were written into it are sent.
  std::array<char, kRoom> buffer_;
};

}  // namespace zervalon
