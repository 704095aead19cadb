// The platform in WebAssembly with the WASI system interface, run by a host
// (node, or the page in a browser): plain read, write and poll on the
// standard descriptors, the terminal flag as the host gives it, a file
// replaced by rename, and the interrupt as a flag the host raises.  There
// are no signals here, and nothing but this program in the process.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "platform/platform.h"
#include "platform/write_all.h"

// True once the host's user asked to stop (the page's Stop button, its
// Ctrl-C); the host clears it when the catcher is made.
extern "C"
    __attribute__((import_module("zervalon"), import_name("interrupted"))) int
    hostInterrupted(int clear);

namespace zervalon {
namespace {

// Whether a failed write is tried again: where the host asks it to be.
bool tryAgain(int error) { return error == EINTR || error == EAGAIN; }

}  // namespace

std::size_t StandardInput::read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, buffer, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR && errno != EAGAIN) throw InputFailed{errno};
  }
}

bool StandardInput::ready() {
  pollfd request{STDIN_FILENO, POLLIN, 0};
  return ::poll(&request, 1, 0) > 0;
}

// The host keeps no typed-ahead text of its own to drop.
void StandardInput::discardTypedAhead() {}

void StandardOutput::write(std::string_view bytes) {
  writeAll(stream_ == Stream::output ? STDOUT_FILENO : STDERR_FILENO, bytes,
           tryAgain);
}

void StandardOutput::writeGathered(std::span<const std::string_view> pieces) {
  TextSink::writeGathered(pieces);
}

// No links are followed and no permissions kept, and no name is the
// program's own output: the file systems a host lends this program have
// neither links, permissions nor devices for its streams.
FileReplacement::FileReplacement(std::string path) : path_(std::move(path)) {
  struct stat status {};
  if (::stat(path_.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    const int fd = ::open(path_.c_str(), O_WRONLY | O_TRUNC);
    if (fd < 0) throw OutputClosed{errno};
    handle_ = fd;
    return;
  }
  for (int attempt = 0;; ++attempt) {
    temporary_ = path_ + "." + std::to_string(attempt) + ".tmp";
    const int fd =
        ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_TRUNC, 0666);
    if (fd >= 0) {
      handle_ = fd;
      return;
    }
    if (errno != EEXIST || attempt == 99) {
      const int error = errno;
      temporary_.clear();
      throw OutputClosed{error};
    }
  }
}

FileReplacement::~FileReplacement() {
  close();
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void FileReplacement::write(std::string_view bytes) {
  writeAll(static_cast<int>(handle_), bytes, tryAgain);
}

int FileReplacement::close() {
  if (handle_ < 0) return 0;
  const auto fd = static_cast<int>(handle_);
  handle_ = -1;
  return ::close(fd) == 0 ? 0 : errno;
}

void FileReplacement::commit() {
  if (const int error = close(); error != 0) throw OutputClosed{error};
  if (temporary_.empty()) return;
  if (::rename(temporary_.c_str(), path_.c_str()) != 0)
    throw OutputClosed{errno};
  temporary_.clear();
}

// The host says: a page tells a terminal's screen from a pipe's raw bytes
// by the type it gives the descriptors.
bool inputIsTerminal() { return ::isatty(STDIN_FILENO) == 1; }

bool outputIsTerminal() { return ::isatty(STDOUT_FILENO) == 1; }

bool prepareTerminalOutput() { return true; }

// Never needed: the page's screen takes the escape sequences.
void clearConsole() {}

InterruptCatcher::InterruptCatcher() { hostInterrupted(1); }

// A Stop that comes once the listing is over is for nothing.
InterruptCatcher::~InterruptCatcher() { hostInterrupted(1); }

// NOLINTNEXTLINE(readability-convert-member-functions-to-static)
bool InterruptCatcher::caught() const { return hostInterrupted(0) != 0; }

}  // namespace zervalon
