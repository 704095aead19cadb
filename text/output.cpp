// The buffered output: flush points, blocks of exactly the capacity, text
// inserted at the flush point, and lines written from the strings handed
// over.

#include "text/output.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace zervalon {

std::string reasonOf(const OutputClosed& closed) {
  return closed.error != 0 ? std::strerror(closed.error)
                           : "output limit reached";
}

void TextSink::writeGathered(std::span<const std::string_view> pieces) {
  std::string whole;
  for (const std::string_view piece : pieces) whole += piece;
  write(whole);
}

TextOut::TextOut(TextSink& sink, bool flushEachLine)
    : sink_(sink), flushEachLine_(flushEachLine) {}

void TextOut::put(std::string_view text) {
  if (holdsOwned()) takeOwnedIn();
  while (kRoom - length_ < text.size()) {
    const std::size_t room = kRoom - length_;
    std::memcpy(buffer_.data() + length_, text.data(), room);
    length_ += room;
    text.remove_prefix(room);
    spill(1);
  }
  std::memcpy(buffer_.data() + length_, text.data(), text.size());
  length_ += text.size();
}

void TextOut::putLines(std::string_view lines) {
  if (holdsOwned()) takeOwnedIn();
  if (lines.empty()) return;
  // One line at a time where each line end may be a write of its own, and
  // while the text since the last flush point fills a block by itself.
  while (!lines.empty() && (flushEachLine_ || length_ >= kCapacity)) {
    const std::size_t end = std::min(lines.find('\n'), lines.size() - 1) + 1;
    put(lines.substr(0, end));
    flushPoint();
    lines.remove_prefix(end);
  }
  // Each block that fills goes out at once: the lines' last line end lies at
  // or behind its end, so line by line it would have gone out by then too.
  while (length_ + lines.size() >= kCapacity) {
    const std::size_t part = kCapacity - length_;
    std::memcpy(buffer_.data() + length_, lines.data(), part);
    lines.remove_prefix(part);
    length_ = kCapacity;
    sink_.write({buffer_.data(), kCapacity});
    length_ = 0;
    mark_ = 0;
  }
  std::memcpy(buffer_.data() + length_, lines.data(), lines.size());
  length_ += lines.size();
  mark_ = length_;
}

std::string TextOut::putOwned(std::string&& lines) {
  std::string before = std::move(owned_);
  const std::string_view held = std::string_view(before).substr(ownedFrom_);
  owned_ = std::move(lines);
  ownedFrom_ = owned_.size();
  limit_ = kRoom;
  std::string_view rest = owned_;
  // Where the buffer may be written line by line, or already holds a block,
  // the lines are copied in as usual.
  if (flushEachLine_ || length_ + held.size() >= kCapacity) {
    putLines(held);
    putLines(rest);
  } else if (const std::size_t first = kCapacity - length_ - held.size();
             rest.size() < first) {
    // No block fills yet: the text held so far joins the buffer, where
    // putLines would have put it, and the new lines are held instead.
    // An empty view's data may be null.
    std::copy(held.begin(), held.end(), buffer_.data() + length_);
    length_ += held.size();
    mark_ = length_;
    ownedFrom_ = 0;
    limit_ = rest.empty() ? kRoom : 0;
  } else {
    // The block that fills begins with the buffer and the text held, and
    // ends in the lines; the lines' last line end lies at or behind its
    // end, so line by line it would have gone out by then too.
    const std::string_view block[] = {
        {buffer_.data(), length_}, held, rest.substr(0, first)};
    sink_.writeGathered(block);
    length_ = 0;
    mark_ = 0;
    rest.remove_prefix(first);
    while (rest.size() >= kCapacity) {
      sink_.write(rest.substr(0, kCapacity));
      rest.remove_prefix(kCapacity);
    }
    ownedFrom_ = owned_.size() - rest.size();
    limit_ = rest.empty() ? kRoom : 0;
  }
  before.clear();
  return before;
}

void TextOut::takeOwnedIn() {
  const std::string_view held = std::string_view(owned_).substr(ownedFrom_);
  ownedFrom_ = owned_.size();
  limit_ = kRoom;
  putLines(held);
}

void TextOut::makeRoom(std::size_t size) {
  if (holdsOwned()) takeOwnedIn();
  if (kRoom - length_ < size) spill(size);
}

void TextOut::insertAtFlushPoint(std::string_view bytes) {
  if (holdsOwned()) takeOwnedIn();
  if (kRoom - length_ < bytes.size()) spill(bytes.size());
  if (bytes.size() > kRoom) {
    // Nothing is held back now, so the bytes go out in their place.
    sink_.write(bytes);
    return;
  }
  char* at = buffer_.data() + mark_;
  std::memmove(at + bytes.size(), at, length_ - mark_);
  std::memcpy(at, bytes.data(), bytes.size());
  length_ += bytes.size();
  mark_ += bytes.size();
}

void TextOut::flush() {
  if (holdsOwned()) takeOwnedIn();
  const std::size_t length = length_;
  length_ = 0;
  mark_ = 0;
  if (length > 0) sink_.write({buffer_.data(), length});
  if (gathering_) lastWrite_ = std::chrono::steady_clock::now();
}

void TextOut::gatherLines(bool on) {
  if (!flushEachLine_ || on == gathering_) return;
  gathering_ = on;
  if (on) {
    lastWrite_ = std::chrono::steady_clock::now();
  } else {
    flush();
  }
}

bool TextOut::gatheredLongEnough() const {
  return std::chrono::steady_clock::now() - lastWrite_ >= kGatherTime;
}

void TextOut::flushToPoint() {
  if (holdsOwned()) takeOwnedIn();
  if (mark_ == 0) return;
  const std::size_t mark = mark_;
  const std::size_t rest = length_ - mark;
  length_ = 0;
  mark_ = 0;
  sink_.write({buffer_.data(), mark});
  std::memmove(buffer_.data(), buffer_.data() + mark, rest);
  length_ = rest;
}

void TextOut::writeBlock() {
  sink_.write({buffer_.data(), kCapacity});
  length_ -= kCapacity;
  mark_ -= kCapacity;
  std::memmove(buffer_.data(), buffer_.data() + kCapacity, length_);
}

void TextOut::spill(std::size_t size) {
  flushToPoint();
  // The calculator's lines are short, so the text since the last flush point
  // never fills the room behind a block; if it ever does, it is written as it
  // stands and a later insertion lands behind it.
  if (kRoom - length_ < size) flush();
}

}  // namespace zervalon
