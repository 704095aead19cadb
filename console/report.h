// The program's messages on standard error: one line each, "zervalon: "
// and why.
#pragma once

#include <string_view>

#include "text/output.h"

namespace zervalon {

// Writes "zervalon: <message>" and a line end on errors; when even that
// fails, the exit status is all that is left to tell.
void reportError(TextSink& errors, std::string_view message);

// Tells why the output failed: "zervalon: cannot write the output: <reason>",
// or nothing when the reader went away (EPIPE).
void reportOutputFailure(TextSink& errors, const OutputClosed& closed);

}  // namespace zervalon
