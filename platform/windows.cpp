// The platform on Windows: ReadFile and WriteFile on the standard handles,
// GetConsoleMode for "is this a console", the console's virtual-terminal
// mode for the escape sequences, and Ctrl-C through SetConsoleCtrlHandler.
// The handles are used as they are, without the C runtime's text mode, so
// the bytes written are those written on any other system: "\n" stays "\n".
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "platform/platform.h"

namespace zervalon {
namespace {

// The most one ReadFile or WriteFile is asked to move: their counts are
// DWORDs.
constexpr std::size_t kMostAtOnce = std::size_t{1} << 30;

// The errno value for a failed ReadFile or WriteFile, as the C runtime
// would give it; the messages are then the same as on other systems.
int errnoFor(DWORD error) {
  constexpr struct {
    DWORD error;
    int number;
  } kNumbers[] = {
      {ERROR_BROKEN_PIPE, EPIPE},
      {ERROR_NO_DATA, EPIPE},  // "the pipe is being closed": its reader left
      {ERROR_PIPE_NOT_CONNECTED, EPIPE},
      {ERROR_DISK_FULL, ENOSPC},
      {ERROR_HANDLE_DISK_FULL, ENOSPC},
      {ERROR_INVALID_HANDLE, EBADF},
      {ERROR_ACCESS_DENIED, EACCES},
      {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},
      {ERROR_OUTOFMEMORY, ENOMEM},
      {ERROR_FILE_NOT_FOUND, ENOENT},
      {ERROR_PATH_NOT_FOUND, ENOENT},
      {ERROR_INVALID_NAME, ENOENT},
      {ERROR_FILE_EXISTS, EEXIST},
      {ERROR_ALREADY_EXISTS, EEXIST},
      {ERROR_SHARING_VIOLATION, EACCES},
      {ERROR_WRITE_PROTECT, EROFS},
      {ERROR_DIRECTORY, ENOTDIR},
  };
  for (const auto& known : kNumbers) {
    if (known.error == error) return known.number;
  }
  return EIO;
}

// The handle, or nullptr where the process was started without one.
HANDLE standardHandle(DWORD which) {
  const HANDLE handle = ::GetStdHandle(which);
  return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

bool isConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && ::GetConsoleMode(handle, &mode) != 0;
}

std::atomic<bool> interrupted{false};

// The C runtime's SIGINT handler in force before the catcher, and the one
// it puts in its place: raise(SIGINT) in the program interrupts too.
void (*previousSignal)(int) = SIG_DFL;

extern "C" void noteSignal(int /*signal*/) { interrupted = true; }

// Runs on a thread of its own that the system starts for each event.
BOOL WINAPI noteInterrupt(DWORD event) {
  if (event != CTRL_C_EVENT) return FALSE;  // Ctrl-Break, closing: as before
  interrupted = true;
  return TRUE;
}

// The console output's mode before the escape sequences were turned on,
// put back when the program ends so the shell gets its console as it was.
HANDLE preparedConsole = nullptr;
DWORD modeBefore = 0;

void restoreConsoleMode() { ::SetConsoleMode(preparedConsole, modeBefore); }

}  // namespace

std::size_t StandardInput::read(char* buffer, std::size_t size) {
  const HANDLE input = standardHandle(STD_INPUT_HANDLE);
  if (input == nullptr) throw InputFailed{EBADF};
  const auto count = static_cast<DWORD>(std::min(size, kMostAtOnce));
  for (;;) {
    DWORD got = 0;
    ::SetLastError(ERROR_SUCCESS);
    const bool done = ::ReadFile(input, buffer, count, &got, nullptr) != 0;
    const DWORD error = ::GetLastError();
    // A console read that Ctrl-C cut short ends with nothing and this
    // error, reported as a success or not; the person has not ended the
    // input.
    if (got == 0 && error == ERROR_OPERATION_ABORTED) continue;
    if (done) return got;
    // A pipe whose writer closed its end reports the end of the input so.
    if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return 0;
    // A pipe in no-wait mode with nothing in it yet: looked at again after
    // a moment, so it reads like one that waits.
    if (error == ERROR_NO_DATA) {
      ::Sleep(10);
      continue;
    }
    throw InputFailed{errnoFor(error)};
  }
}

bool StandardInput::ready() {
  const HANDLE input = standardHandle(STD_INPUT_HANDLE);
  if (input == nullptr) return true;  // the read fails at once
  switch (::GetFileType(input)) {
    case FILE_TYPE_PIPE: {
      DWORD waiting = 0;
      // A pipe whose writer is gone reads its end at once.
      if (::PeekNamedPipe(input, nullptr, 0, nullptr, &waiting, nullptr) == 0)
        return true;
      return waiting > 0;
    }
    case FILE_TYPE_CHAR:
      // A console read waits for a whole line from the person; other
      // character devices (NUL) answer at once.
      return !isConsole(input);
    default:
      return true;  // a file, or a handle whose read fails at once
  }
}

void StandardInput::discardTypedAhead() {
  const HANDLE input = standardHandle(STD_INPUT_HANDLE);
  // Only a console holds typed-ahead text; elsewhere this does nothing.
  if (isConsole(input)) ::FlushConsoleInputBuffer(input);
}

void StandardOutput::write(std::string_view bytes) {
  const HANDLE output = standardHandle(
      stream_ == Stream::output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  if (output == nullptr) throw OutputClosed{EBADF};
  while (!bytes.empty()) {
    const auto count = static_cast<DWORD>(std::min(bytes.size(), kMostAtOnce));
    DWORD put = 0;
    if (::WriteFile(output, bytes.data(), count, &put, nullptr) == 0)
      throw OutputClosed{errnoFor(::GetLastError())};
    // Only a full pipe in no-wait mode takes nothing and says nothing: it is
    // written again after a moment, so it writes like one that waits.
    if (put == 0) {
      ::Sleep(10);
      continue;
    }
    bytes.remove_prefix(put);
  }
}

namespace {

// The handle a FileReplacement keeps, as the Win32 calls take it.
HANDLE fileHandle(std::intptr_t handle) {
  // NOLINTNEXTLINE(performance-no-int-to-ptr): a handle kept as an integer
  return reinterpret_cast<HANDLE>(handle);
}

// True when the two handles are one file: the same file of the same volume,
// or both a console.
bool sameFile(HANDLE one, HANDLE other) {
  if (isConsole(one) && isConsole(other)) return true;
  if (::GetFileType(one) != FILE_TYPE_DISK ||
      ::GetFileType(other) != FILE_TYPE_DISK)
    return false;
  BY_HANDLE_FILE_INFORMATION first{};
  BY_HANDLE_FILE_INFORMATION second{};
  return ::GetFileInformationByHandle(one, &first) != 0 &&
         ::GetFileInformationByHandle(other, &second) != 0 &&
         first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
         first.nFileIndexHigh == second.nFileIndexHigh &&
         first.nFileIndexLow == second.nFileIndexLow;
}

// Which of the program's own standard output and error the open file is,
// if either.
std::optional<StandardOutput::Stream> ownStream(HANDLE file) {
  const struct {
    DWORD which;
    StandardOutput::Stream stream;
  } streams[] = {{STD_OUTPUT_HANDLE, StandardOutput::Stream::output},
                 {STD_ERROR_HANDLE, StandardOutput::Stream::error}};
  for (const auto& own : streams) {
    const HANDLE handle = standardHandle(own.which);
    if (handle != nullptr && sameFile(file, handle)) return own.stream;
  }
  return std::nullopt;
}

// The name under which the open file is finally found, for a name that is
// a symbolic link; any other name as it is.
std::string finalName(HANDLE file, const std::string& path) {
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES ||
      (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
    return path;
  std::string name(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = ::GetFinalPathNameByHandleA(
        file, name.data(), static_cast<DWORD>(name.size()), VOLUME_NAME_DOS);
    if (length == 0) return path;
    if (length < name.size()) {
      name.resize(length);
      return name;
    }
    name.resize(length);
  }
}

// The temporary file a Ctrl-C, Ctrl-Break or a closing console removes,
// or null.
std::atomic<HANDLE> temporaryToRemove{nullptr};

// Runs on a thread of its own that the system starts for each event.  The
// file is marked to go when its handle closes, as it does when the next
// handler, in the end the system's own, ends the program.
BOOL WINAPI removeTemporary(DWORD /*event*/) {
  const HANDLE file = temporaryToRemove.exchange(nullptr);
  if (file != nullptr) {
    FILE_DISPOSITION_INFO gone{};
    gone.DeleteFile = TRUE;
    ::SetFileInformationByHandle(file, FileDispositionInfo, &gone, sizeof gone);
  }
  return FALSE;
}

}  // namespace

FileReplacement::FileReplacement(std::string path) : path_(std::move(path)) {
  // A name that is there and is no file on a disk (NUL, CON, a pipe) is
  // written directly; a rename could not replace it.
  const HANDLE existing = ::CreateFileA(
      path_.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (existing != INVALID_HANDLE_VALUE) {
    if (const auto own = ownStream(existing)) {
      ::CloseHandle(existing);
      throw FileIsOwnStream{*own};
    }
    if (::GetFileType(existing) != FILE_TYPE_DISK) {
      handle_ = reinterpret_cast<std::intptr_t>(existing);  // NOLINT
      return;
    }
    // A link stays a link: the file it names is the one replaced.
    path_ = finalName(existing, path_);
    ::CloseHandle(existing);
  }
  const std::size_t slash = path_.find_last_of("/\\:");
  const std::string folder =
      slash == std::string::npos ? "" : path_.substr(0, slash + 1);
  const std::string name =
      path_.substr(slash == std::string::npos ? 0 : slash + 1, 200);
  const std::string stem =
      folder + "." + name + "." + std::to_string(::GetCurrentProcessId()) + "-";
  for (int attempt = 0;; ++attempt) {
    temporary_ = stem + std::to_string(attempt) + ".tmp";
    // DELETE: for the mark that removes it when the program is ended.
    const HANDLE file =
        ::CreateFileA(temporary_.c_str(), GENERIC_WRITE | DELETE, 0, nullptr,
                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      handle_ = reinterpret_cast<std::intptr_t>(file);  // NOLINT
      temporaryToRemove.store(file);
      ::SetConsoleCtrlHandler(removeTemporary, TRUE);
      return;
    }
    const DWORD error = ::GetLastError();
    if (error != ERROR_FILE_EXISTS || attempt == 99) {
      temporary_.clear();
      throw OutputClosed{errnoFor(error)};
    }
  }
}

FileReplacement::~FileReplacement() {
  close();
  if (!temporary_.empty()) {
    ::DeleteFileA(temporary_.c_str());
    ::SetConsoleCtrlHandler(removeTemporary, FALSE);
  }
}

void FileReplacement::write(std::string_view bytes) {
  const HANDLE file = fileHandle(handle_);
  while (!bytes.empty()) {
    const auto count = static_cast<DWORD>(std::min(bytes.size(), kMostAtOnce));
    DWORD put = 0;
    if (::WriteFile(file, bytes.data(), count, &put, nullptr) == 0)
      throw OutputClosed{errnoFor(::GetLastError())};
    if (put == 0) throw OutputClosed{EAGAIN};
    bytes.remove_prefix(put);
  }
}

int FileReplacement::close() {
  if (handle_ == -1) return 0;
  const HANDLE file = fileHandle(handle_);
  handle_ = -1;
  temporaryToRemove.store(nullptr);
  return ::CloseHandle(file) != 0 ? 0 : errnoFor(::GetLastError());
}

void FileReplacement::commit() {
  if (const int error = close(); error != 0) throw OutputClosed{error};
  if (temporary_.empty()) return;
  // ReplaceFile keeps the replaced file's permissions (its ACL) and
  // attributes.  A file not there (any more), or one ReplaceFile does not
  // take (wine's refuses to replace the pictures' files), is
  // put in place by a move, whose error is the one told.
  if (::ReplaceFileA(
          path_.c_str(), temporary_.c_str(), nullptr,
          REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS,
          nullptr, nullptr) == 0 &&
      ::MoveFileExA(temporary_.c_str(), path_.c_str(),
                    MOVEFILE_REPLACE_EXISTING) == 0) {
    throw OutputClosed{errnoFor(::GetLastError())};
  }
  ::SetConsoleCtrlHandler(removeTemporary, FALSE);
  temporary_.clear();
}

// WriteFile takes one buffer: the pieces are joined.
void StandardOutput::writeGathered(std::span<const std::string_view> pieces) {
  TextSink::writeGathered(pieces);
}

bool inputIsTerminal() { return isConsole(standardHandle(STD_INPUT_HANDLE)); }

bool outputIsTerminal() { return isConsole(standardHandle(STD_OUTPUT_HANDLE)); }

bool prepareTerminalOutput() {
  const HANDLE output = standardHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (output == nullptr || ::GetConsoleMode(output, &mode) == 0) return false;
  if ((mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0) return true;
  // Consoles older than Windows 10 refuse the mode.
  if (::SetConsoleMode(output, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) == 0)
    return false;
  if (preparedConsole == nullptr) {
    preparedConsole = output;
    modeBefore = mode;
    std::atexit(restoreConsoleMode);
  }
  return true;
}

void clearConsole() {
  const HANDLE output = standardHandle(STD_OUTPUT_HANDLE);
  CONSOLE_SCREEN_BUFFER_INFO screen{};
  if (output == nullptr || ::GetConsoleScreenBufferInfo(output, &screen) == 0)
    return;
  // The whole buffer, the part scrolled out of the window too: unlike the
  // escape sequences, this clear does not keep the scroll-back (the README
  // and the manual say so).  Whatever fails, the dialog goes on.
  const DWORD cells =
      static_cast<DWORD>(screen.dwSize.X) * static_cast<DWORD>(screen.dwSize.Y);
  const COORD home{0, 0};
  DWORD done = 0;
  ::FillConsoleOutputCharacterA(output, ' ', cells, home, &done);
  ::FillConsoleOutputAttribute(output, screen.wAttributes, cells, home, &done);
  ::SetConsoleCursorPosition(output, home);
}

InterruptCatcher::InterruptCatcher() {
  interrupted = false;
  // A process started with Ctrl-C ignored never calls the handler, so an
  // interrupt the caller chose to ignore stays ignored.
  ::SetConsoleCtrlHandler(noteInterrupt, TRUE);
  previousSignal = std::signal(SIGINT, noteSignal);
}

InterruptCatcher::~InterruptCatcher() {
  std::signal(SIGINT, previousSignal);
  ::SetConsoleCtrlHandler(noteInterrupt, FALSE);
}

// A member, though the flag is the process's: one catcher lives at a time.
// NOLINTNEXTLINE(readability-convert-member-functions-to-static)
bool InterruptCatcher::caught() const { return interrupted; }

}  // namespace zervalon
