// The program's messages on standard error, written so that a failure to
// write them ends nothing.

#include "console/report.h"

#include <cerrno>
#include <string>

namespace zervalon {

void reportError(TextSink& errors, std::string_view message) {
  std::string line = "zervalon: ";
  line += message;
  line += '\n';
  try {
    errors.write(line);
  } catch (const OutputClosed&) {
    // Nowhere left to say it; the exit status still tells.
  }
}

void reportOutputFailure(TextSink& errors, const OutputClosed& closed) {
  // A reader that went away wants nothing more, not even a message.
  if (closed.error == EPIPE) return;
  reportError(errors, "cannot write the output: " + reasonOf(closed));
}

}  // namespace zervalon
