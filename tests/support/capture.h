// Test helpers: output captured in memory, input served from a string.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "text/output.h"

namespace zervalon::testing {

// Keeps everything written, and how many writes it took.
class StringSink final : public TextSink {
 public:
  void write(std::string_view bytes) override {
    text.append(bytes);
    ++writes;
  }
  std::string text;
  int writes = 0;
};

// Serves a fixed text, at most chunk bytes per read.
class StringSource final : public ByteSource {
 public:
  explicit StringSource(std::string text, std::size_t chunk = 1 << 16)
      : text_(std::move(text)), chunk_(chunk) {}
  std::size_t read(char* buffer, std::size_t size) override {
    const std::size_t n = std::min({size, chunk_, text_.size() - at_});
    std::memcpy(buffer, text_.data() + at_, n);
    at_ += n;
    return n;
  }

 private:
  std::string text_;
  std::size_t chunk_;
  std::size_t at_ = 0;
};

// Text typed by a person: one byte a read, and never there ahead of the
// read, so the output is written before each one.
class TypedSource final : public ByteSource {
 public:
  explicit TypedSource(std::string text) : text_(std::move(text)) {}
  std::size_t read(char* buffer, std::size_t size) override {
    if (at_ == text_.size() || size == 0) return 0;
    *buffer = text_[at_++];
    return 1;
  }
  bool ready() override { return false; }

 private:
  std::string text_;
  std::size_t at_ = 0;
};

// Lines typed by a person at a terminal: each read hands over one whole
// line, and the next is never there ahead of the read.
class LineSource final : public ByteSource {
 public:
  explicit LineSource(std::string text) : text_(std::move(text)) {}
  std::size_t read(char* buffer, std::size_t size) override {
    std::size_t n = std::min(size, text_.size() - at_);
    const std::size_t end = text_.find('\n', at_);
    if (end != std::string::npos) n = std::min(n, end + 1 - at_);
    std::memcpy(buffer, text_.data() + at_, n);
    at_ += n;
    return n;
  }
  bool ready() override { return false; }

 private:
  std::string text_;
  std::size_t at_ = 0;
};

// Runs write(out) on a file-like TextOut and returns all it wrote.
template <class Write>
std::string captured(Write write) {
  StringSink sink;
  {
    TextOut out(sink, false);
    write(out);
    out.flush();
  }
  return sink.text;
}

}  // namespace zervalon::testing
