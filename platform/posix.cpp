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
#include <atomic>
#include <cerrno>
#include <csignal>
#include <optional>
#include <string>
#include <utility>

#include "platform/platform.h"
#include "platform/write_all.h"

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

// The signals that end the program while a file is being replaced: each
// removes the temporary file first.
constexpr std::array kEndingSignals{SIGINT, SIGTERM, SIGHUP};
// What each did before; caught[i] when this file took it over.
std::array<struct sigaction, kEndingSignals.size()> endingBefore{};
std::array<bool, kEndingSignals.size()> caught{};
// What a broken pipe did before; held while it is ignored.
struct sigaction brokenPipeBefore {};
bool brokenPipeHeld = false;

// The temporary file a signal removes, or null.  Read inside the handler,
// so it must be lock-free.
std::atomic<const char*> temporaryToRemove{nullptr};
static_assert(std::atomic<const char*>::is_always_lock_free);

// Removes the temporary file, then ends the program as the signal would
// have: the default action is put back and the signal raised again, to be
// delivered once this handler returns.  Only async-signal-safe calls.
extern "C" void removeTemporaryAndEnd(int signal) {
  if (const char* temporary = temporaryToRemove.load()) ::unlink(temporary);
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  ::sigaction(signal, &byDefault, nullptr);
  ::raise(signal);
}

sigset_t endingSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : kEndingSignals) sigaddset(&set, signal);
  return set;
}

// Takes over each ending signal that would end the program at once; one
// ignored, or handled by someone else (an interrupt caught for a listing),
// is left as it is.
void catchEndingSignals() {
  struct sigaction action {};
  action.sa_handler = removeTemporaryAndEnd;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    ::sigaction(kEndingSignals[i], nullptr, &endingBefore[i]);
    caught[i] = endingBefore[i].sa_handler == SIG_DFL &&
                (endingBefore[i].sa_flags & SA_SIGINFO) == 0;
    if (caught[i]) ::sigaction(kEndingSignals[i], &action, nullptr);
  }
}

// A picture's reader that goes away fails the picture's write with EPIPE
// instead of ending the program.  Standard output keeps its own behaviour:
// nothing else is written while this holds.
void ignoreBrokenPipe() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  brokenPipeHeld = ::sigaction(SIGPIPE, &ignore, &brokenPipeBefore) == 0;
}

// Gives back every signal taken over above.
void releaseSignals() {
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    if (caught[i]) ::sigaction(kEndingSignals[i], &endingBefore[i], nullptr);
    caught[i] = false;
  }
  temporaryToRemove.store(nullptr);
  if (brokenPipeHeld) ::sigaction(SIGPIPE, &brokenPipeBefore, nullptr);
  brokenPipeHeld = false;
}

// Which of the program's own standard output and error is the file status
// describes, if either.
std::optional<StandardOutput::Stream> ownStream(const struct stat& file) {
  const struct {
    int fd;
    StandardOutput::Stream stream;
  } streams[] = {{STDOUT_FILENO, StandardOutput::Stream::output},
                 {STDERR_FILENO, StandardOutput::Stream::error}};
  for (const auto& own : streams) {
    struct stat status {};
    if (::fstat(own.fd, &status) == 0 && status.st_dev == file.st_dev &&
        status.st_ino == file.st_ino)
      return own.stream;
  }
  return std::nullopt;
}

// The text of the symbolic link at path.
std::string readLink(const std::string& path) {
  std::string target(256, '\0');
  for (;;) {
    const ssize_t got = ::readlink(path.c_str(), target.data(), target.size());
    if (got < 0) throw OutputClosed{errno};
    if (static_cast<std::size_t>(got) < target.size()) {
      target.resize(static_cast<std::size_t>(got));
      return target;
    }
    target.resize(target.size() * 2);
  }
}

// The name a file is finally found under: symbolic links followed, a
// relative one from its link's folder, at most 40 of them as the system
// itself follows.  A link to a name that is not there yet names that name.
std::string linkTarget(std::string path) {
  constexpr int kMostLinks = 40;
  for (int links = 0;; ++links) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
      return path;
    if (links == kMostLinks) throw OutputClosed{ELOOP};
    std::string target = readLink(path);
    const std::size_t slash = path.rfind('/');
    if (!target.starts_with('/') && slash != std::string::npos)
      target.insert(0, path, 0, slash + 1);
    path = std::move(target);
  }
}

// Opens a file that is no plain file (a device, a named pipe) to be written
// where it is; returns the descriptor.
int openInPlace(const std::string& path) {
  // Not non-blocking for long: only the open must not wait for a reader.
  const int fd = ::open(path.c_str(),
                        O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) throw OutputClosed{errno};
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

// The temporary files' names for path, but for their number: hidden, in
// its folder, with the process's id.
std::string temporaryStem(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder =
      slash == std::string::npos ? "" : path.substr(0, slash + 1);
  // Room for the suffix within the longest name a folder takes (255).
  const std::string name =
      path.substr(slash == std::string::npos ? 0 : slash + 1, 200);
  return folder + "." + name + "." + std::to_string(::getpid()) + "-";
}

// Creates a new temporary file, the first number free after stem, and
// returns its descriptor with its name in name; -1 with errno when none can
// be made, and name empty.
int createTemporary(const std::string& stem, std::string& name) {
  for (int attempt = 0;; ++attempt) {
    name = stem + std::to_string(attempt) + ".tmp";
    const int fd = ::open(
        name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST || attempt == 99) {
      name.clear();
      return -1;
    }
  }
}

// Gives the file at fd the permissions of the file that status describes,
// and its owner where the user may give files away (root); returns 0 or
// the reason it failed.
int keepPermissions(int fd, const struct stat& status) {
  if (::geteuid() == 0) {
    // A file system without owners (FAT) keeps the new file's.
    [[maybe_unused]] const int owned =
        ::fchown(fd, status.st_uid, status.st_gid);
  }
  return ::fchmod(fd, status.st_mode & 07777) == 0 ? 0 : errno;
}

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
  writeAll(fd, bytes, [fd](int error) {
    // A non-blocking descriptor that is full (a slow reader's pipe, a
    // terminal set so) is waited out as a blocking one would be.
    if (error == EAGAIN || error == EWOULDBLOCK) {
      waitForOutput(fd);
      return true;
    }
    return error == EINTR;
  });
}

FileReplacement::FileReplacement(std::string path) : path_(std::move(path)) {
  struct stat status {};
  const bool exists = ::stat(path_.c_str(), &status) == 0;
  if (const auto own = exists ? ownStream(status) : std::nullopt)
    throw FileIsOwnStream{*own};
  if (exists && !S_ISREG(status.st_mode)) {
    handle_ = openInPlace(path_);
    ignoreBrokenPipe();
    return;
  }
  // A link stays a link: the file it names is the one replaced.
  path_ = linkTarget(std::move(path_));
  // No ending signal between the file's creation and the handler's knowing
  // its name: one that comes meanwhile waits for the unblock.
  const sigset_t ending = endingSet();
  sigset_t maskBefore;
  ::sigprocmask(SIG_BLOCK, &ending, &maskBefore);
  catchEndingSignals();
  const int fd = createTemporary(temporaryStem(path_), temporary_);
  int error = fd < 0 ? errno : 0;
  if (fd >= 0) {
    handle_ = fd;
    if (exists) error = keepPermissions(fd, status);
  }
  if (error == 0) {
    temporaryToRemove.store(temporary_.c_str());
  } else {
    close();
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
    releaseSignals();
  }
  ::sigprocmask(SIG_SETMASK, &maskBefore, nullptr);
  if (error != 0) throw OutputClosed{error};
}

FileReplacement::~FileReplacement() {
  close();
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  releaseSignals();
}

void FileReplacement::write(std::string_view bytes) {
  writeAll(static_cast<int>(handle_), bytes,
           [](int error) { return error == EINTR; });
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
  // A signal until here removes a name already gone, which does no harm.
  temporaryToRemove.store(nullptr);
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
