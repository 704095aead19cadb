// The platform on POSIX systems: read, write and poll on the standard
// descriptors, isatty, and SIGINT through sigaction.
#include <poll.h>
#include <sys/uio.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

#include "platform/platform.h"

namespace zervalon {
namespace {

// Waits until fd has something to read (or has ended or failed).
void waitForInput(int fd) {
  pollfd request{fd, POLLIN, 0};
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
      if (errno == EINTR) continue;
      throw OutputClosed{errno};
    }
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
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
