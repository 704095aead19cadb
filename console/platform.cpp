#include "console/platform.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace zervalon {

std::size_t DescriptorSource::read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(fd_, buffer, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) return 0;
  }
}

bool DescriptorSource::ready() {
  pollfd request{fd_, POLLIN, 0};
  return ::poll(&request, 1, 0) > 0;
}

void DescriptorSink::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd_, bytes.data(), bytes.size());
    if (put < 0) {
      if (errno == EINTR) continue;
      throw OutputClosed{errno};
    }
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
}

bool isTerminal(int fd) { return ::isatty(fd) == 1; }

}  // namespace zervalon
