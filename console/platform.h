// The standard descriptors, each behind one small class.
#pragma once

#include <cstddef>

#include "complex/text.h"

namespace zervalon {

// Where typed text comes from.
class ByteSource {
 public:
  ByteSource() = default;
  ByteSource(const ByteSource&) = delete;
  ByteSource& operator=(const ByteSource&) = delete;
  virtual ~ByteSource() = default;
  // Reads up to size bytes into buffer and returns how many; 0 at the end.
  virtual std::size_t read(char* buffer, std::size_t size) = 0;
  // True when read would return without waiting for someone to type.
  virtual bool ready() { return true; }
};

// Reads a descriptor; a read error counts as the end of the input.
class DescriptorSource final : public ByteSource {
 public:
  explicit DescriptorSource(int fd) : fd_(fd) {}
  std::size_t read(char* buffer, std::size_t size) override;
  bool ready() override;

 private:
  int fd_;
};

// Writes a descriptor; throws OutputClosed with errno when it fails.
class DescriptorSink final : public TextSink {
 public:
  explicit DescriptorSink(int fd) : fd_(fd) {}
  void write(std::string_view bytes) override;

 private:
  int fd_;
};

// True when fd is a terminal.
bool isTerminal(int fd);

}  // namespace zervalon
