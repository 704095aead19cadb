// The operating system behind one small interface: the standard
// descriptors, the terminal test, the console's own clear, the interrupt, and
// the replacement of a file in one step.
// One source file per system implements it (posix.cpp, windows.cpp), chosen
// by the build; nothing else in the program asks which system it runs on.
// It writes to the output's sink (text/output.h) and knows nothing of the
// dialog or the printers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "text/output.h"

namespace zervalon {

// Thrown when reading the input fails for a reason other than its end;
// error is the errno value.
struct InputFailed {
  int error = 0;
};

// Where typed text comes from.
class ByteSource {
 public:
  ByteSource() = default;
  ByteSource(const ByteSource&) = delete;
  ByteSource& operator=(const ByteSource&) = delete;
  virtual ~ByteSource() = default;
  // Reads up to size bytes into buffer and returns how many; 0 at the end.
  // Throws InputFailed when the input cannot be read.
  virtual std::size_t read(char* buffer, std::size_t size) = 0;
  // True when read would return without waiting for someone to type.
  virtual bool ready() { return true; }
  // Drops what was typed ahead and not yet read (after an interrupt, so
  // that keys pressed in haste answer nothing).
  virtual void discardTypedAhead() {}
};

// Reads the standard input.  An interrupted read is tried again, and an
// input that would block is waited for, so a non-blocking descriptor reads
// like a blocking one; any other failure throws InputFailed.
class StandardInput final : public ByteSource {
 public:
  std::size_t read(char* buffer, std::size_t size) override;
  bool ready() override;
  void discardTypedAhead() override;
};

// Writes one of the standard outputs, unchanged (no line-end translation).
// An interrupted write is tried again, and an output that is full without
// blocking is waited for, so a non-blocking descriptor writes like a
// blocking one; any other failure throws OutputClosed with errno.  Gathered
// pieces go out in one writev where the system has it, joined elsewhere.
class StandardOutput final : public TextSink {
 public:
  enum class Stream { output, error };
  explicit StandardOutput(Stream stream) : stream_(stream) {}
  void write(std::string_view bytes) override;
  void writeGathered(std::span<const std::string_view> pieces) override;

 private:
  Stream stream_;
};

// Thrown by FileReplacement for a name that is the program's own standard
// output or error (/dev/stdout, /dev/fd/2, the file standard output was
// sent to): writing it would mix the file into the dialog's own text.
struct FileIsOwnStream {
  StandardOutput::Stream stream;
};

// Writes a file anew so that a reader never finds half of it: the bytes go
// to a temporary file in the same folder, which takes the file's place, in
// one rename, only on commit.  Until then the old file stays as it was, and
// a replacement that is not committed (a failed write, an exception) removes
// its temporary file, and so does a signal that ends the program meanwhile
// (an interrupt, a termination, a hang-up), before it ends it.  A file
// replaced keeps its permissions (and, for root, its owner).  A symbolic
// link stays a link: the file it names is replaced.  A name that is there
// already and is no plain file (a device such as /dev/null or /dev/full, a
// named pipe) cannot be replaced by a rename, and is written directly
// instead; a named pipe with no reader fails at once rather than waiting for
// one, and one whose reader goes away fails the write (EPIPE) rather than
// ending the program.  One at a time: it holds the signals while it lives.
//
// The name is used as the system takes it; nothing but the temporary file
// and the named file is ever created.  A name for the program's own
// standard output or error throws FileIsOwnStream; every other failure
// throws OutputClosed with the errno value (on Windows the system's error as
// errno would name it): opening in the constructor, writing in write,
// closing and renaming in commit.
class FileReplacement final : public TextSink {
 public:
  explicit FileReplacement(std::string path);
  ~FileReplacement() override;
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  void write(std::string_view bytes) override;
  // Puts the written file in the named file's place.
  void commit();

 private:
  // Closes the file; returns 0 or the reason it failed.
  int close();

  std::string path_;
  // Empty when the named file itself is written.
  std::string temporary_;
  // The open file: a descriptor, or a Windows handle; -1 when closed.
  std::intptr_t handle_ = -1;
};

// True when standard input is a terminal (or a console) a person types at.
bool inputIsTerminal();
// True when standard output is a terminal, whose screen can be cleared.
bool outputIsTerminal();

// Prepares standard output, a terminal, for the escape sequences that clear
// the screen (nothing to do on most terminals), and returns whether they
// work there.  Where they do not (a console that refuses the mode for
// them), clearConsole clears the screen instead.
bool prepareTerminalOutput();

// Clears the console that standard output is, through the console's own
// calls: every cell blank and the cursor home.  Only for a console where
// prepareTerminalOutput returned false.
void clearConsole();

// While one lives, an interrupt (Ctrl-C) only raises a flag instead of
// ending the program; once it is gone an interrupt ends the program again.
// One at a time.
class InterruptCatcher {
 public:
  InterruptCatcher();
  ~InterruptCatcher();
  InterruptCatcher(const InterruptCatcher&) = delete;
  InterruptCatcher& operator=(const InterruptCatcher&) = delete;
  // True once an interrupt came while this one lives.
  bool caught() const;
};

}  // namespace zervalon
