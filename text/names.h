// Names the user gave (a file, a program argument) as every message shows
// them, so that no name can forge a line of its own.
#pragma once

#include <string>
#include <string_view>

namespace zervalon {

// name between single quotes, each control character escaped as C writes
// it; every other byte, a quote included, stays as it is:
//   "p.svg" -> "'p.svg'"      "" -> "''"
//   "a\nb" -> "'a\\nb'"       "\t\r" -> "'\\t\\r'"
//   "\x1b[2J" -> "'\\x1b[2J'" "\x7f" -> "'\\x7f'"
std::string quotedName(std::string_view name);

}  // namespace zervalon
