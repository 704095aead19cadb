// The platform on POSIX systems: read, write and poll on the standard
// descriptors, isatty, SIGINT through sigaction, and a file replaced by
// rename.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <string>
#include <utility>

#include "platform/platform.h"

namespace zervalon {
namespace {

// Waits until fd has something to read (or has ended or failed).
void waitForInput(int fd) {
  pollfd request{fd, POLLIN, 0};
  while (::poll(&request, 1, -1) < 0 && errno == EINTR) {
  }
}

// Waits until fd takes more bytes (or its reader has gone, which the next
// write then tells).
void waitForOutput(int fd) {
  pollfd request{fd, POLLOUT, 0};
  while (::poll(&request, 1, -1) < 0 && errno == EINTR) {
  }
}

volatile std::sig_atomic_t interrupted = 0;

extern "C" void noteInterrupt(int /*signal*/) { interrupted = 1; }

struct sigaction previousAction;

}  // namespace

std::size_t StandardInput::read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, buffer, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      waitForInput(STDIN_FILENO);
    } else if (errno != EINTR) {
      throw InputFailed{errno};
    }
  }
}

bool StandardInput::ready() {
  pollfd request{STDIN_FILENO, POLLIN, 0};
  return ::poll(&request, 1, 0) > 0;
}

void StandardInput::discardTypedAhead() {
  // Only a terminal holds typed-ahead text; elsewhere this does nothing.
  ::tcflush(STDIN_FILENO, TCIFLUSH);
}

void StandardOutput::write(std::string_view bytes) {
  const int fd = stream_ == Stream::output ? STDOUT_FILENO : STDERR_FILENO;
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0) {
      // A non-blocking descriptor that is full (a slow reader's pipe, a
      // terminal set so) is waited out as a blocking one would be.
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        waitForOutput(fd);
      } else if (errno != EINTR) {
        throw OutputClosed{errno};
      }
      continue;
    }
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
}

FileReplacement::FileReplacement(std::string path) : path_(std::move(path)) {
  struct stat status {};
  if (::stat(path_.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    // Not non-blocking for long: only the open must not wait for a reader.
    const int fd = ::open(
        path_.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) throw OutputClosed{errno};
    handle_ = fd;
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return;
  }
  const std::size_t slash = path_.rfind('/');
  const std::string folder =
      slash == std::string::npos ? "" : path_.substr(0, slash + 1);
  // Room for the suffix within the longest name a folder takes (255).
  const std::string name =
      path_.substr(slash == std::string::npos ? 0 : slash + 1, 200);
  const std::string stem =
      folder + "." + name + "." + std::to_string(::getpid()) + "-";
  for (int attempt = 0;; ++attempt) {
    temporary_ = stem + std::to_string(attempt) + ".tmp";
    const int fd =
        ::open(temporary_.c_str(),
               O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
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
  const auto fd = static_cast<int>(handle_);
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0) {
      if (errno == EINTR) continue;
      throw OutputClosed{errno};
    }
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
}

int FileReplacement::close() {
  if (handle_ < 0) return 0;
  const auto fd = static_cast<int>(handle_);
  handle_ = -1;
  // A file system that writes late (NFS) may report a failed write only
  // here.  The descriptor is gone either way, EINTR included.
  return ::close(fd) == 0 ? 0 : errno;
}

void FileReplacement::commit() {
  if (const int error = close(); error != 0) throw OutputClosed{error};
  if (temporary_.empty()) return;
  if (::rename(temporary_.c_str(), path_.c_str()) != 0)
    throw OutputClosed{errno};
  temporary_.clear();
}

void StandardOutput::writeGathered(std::span<const std::string_view> pieces) {
  // The output's gathered writes have three pieces; more are joined.
  std::array<iovec, 4> parts{};
  if (pieces.size() > parts.size()) {
    TextSink::writeGathered(pieces);
    return;
  }
  std::size_t count = 0;
  for (const std::string_view piece : pieces) {
    if (piece.empty()) continue;
    // writev only reads the pieces; its iovec is not const.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-const-cast)
    parts[count++] = {const_cast<char*>(piece.data()), piece.size()};
  }
  const int fd = stream_ == Stream::output ? STDOUT_FILENO : STDERR_FILENO;
  iovec* next = parts.data();
  while (count > 0) {
    const ssize_t put = ::writev(fd, next, static_cast<int>(count));
    if (put < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        waitForOutput(fd);
        continue;
      }
      throw OutputClosed{errno};
    }
    // What a short write left: the pieces not begun, the rest of the one cut.
    auto done = static_cast<std::size_t>(put);
    while (count > 0 && done >= next->iov_len) {
      done -= next->iov_len;
      ++next;
      --count;
    }
    if (count > 0) {
      next->iov_base = static_cast<char*>(next->iov_base) + done;
      next->iov_len -= done;
    }
  }
}

bool inputIsTerminal() { return ::isatty(STDIN_FILENO) == 1; }

bool outputIsTerminal() { return ::isatty(STDOUT_FILENO) == 1; }

bool prepareTerminalOutput() { return true; }

// Never needed: every terminal here takes the escape sequences.
void clearConsole() {}

InterruptCatcher::InterruptCatcher() {
  interrupted = 0;
  ::sigaction(SIGINT, nullptr, &previousAction);
  // An interrupt the caller chose to ignore stays ignored.
  if (previousAction.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = noteInterrupt;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: the flag is looked at between lines, never inside a
  // read, and a write that a signal cuts short is simply written on.
  action.sa_flags = 0;
  ::sigaction(SIGINT, &action, &previousAction);
}

InterruptCatcher::~InterruptCatcher() {
  ::sigaction(SIGINT, &previousAction, nullptr);
}

// The signal has one flag, as there is one catcher at a time.
// NOLINTNEXTLINE(readability-convert-member-functions-to-static)
bool InterruptCatcher::caught() const { return interrupted != 0; }

}  // namespace zervalon
