// Test helper: a whole dialog run in memory, and all it wrote.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "console/dialog.h"
#include "tests/support/capture.h"

namespace zervalon::testing {

// What a dialog wrote: its exit status, its standard output (and in how
// many writes) and its standard error.
struct Session {
  int status = 0;
  std::string out;
  std::string err;
  int writes = 0;
};

// Runs the dialog on source as the program runs it with console and its
// options (--plot picture, --digits N), and keeps what it wrote.
inline Session runSession(ByteSource& source, Console console = {},
                          std::string_view picture = {}, int digits = 0) {
  StringSink out;
  StringSink err;
  Session session;
  session.status = runDialog(source, out, err, console, picture, digits);
  session.out = std::move(out.text);
  session.err = std::move(err.text);
  session.writes = out.writes;
  return session;
}

// The same for typed text, served as Source serves it (capture.h: a file's
// StringSource, a person's TypedSource or LineSource).
template <class Source = StringSource>
Session runSession(std::string typed, Console console = {}, int digits = 0) {
  Source source(std::move(typed));
  return runSession(source, console, {}, digits);
}

}  // namespace zervalon::testing
