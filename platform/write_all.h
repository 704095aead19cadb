// The write loop of the systems with POSIX descriptors (posix.cpp and
// wasi.cpp): every byte written, however many calls that takes.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <string_view>

#include "platform/platform.h"

namespace zervalon {

// Writes all of bytes to fd.  A failed write asks retry(errno) whether to
// try again (after waiting, if it must); when it says no, throws
// OutputClosed with that errno:
//   writeAll(fd, "abc", [](int error) { return error == EINTR; });
template <class Retry>
void writeAll(int fd, std::string_view bytes, Retry retry) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0) {
      const int error = errno;
      if (!retry(error)) throw OutputClosed{error};
      continue;
    }
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
}

}  // namespace zervalon
