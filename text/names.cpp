// The one way a message shows a name the user gave.

#include "text/names.h"

namespace zervalon {

std::string quotedName(std::string_view name) {
  constexpr std::string_view kHex = "0123456789abcdef";
  std::string shown = "'";
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      shown += "\\n";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (c == '\r') {
      shown += "\\r";
    } else if (byte < 0x20 || byte == 0x7f) {
      shown += "\\x";
      shown += kHex[byte >> 4U];
      shown += kHex[byte & 0xfU];
    } else {
      shown += c;
    }
  }
  shown += '\'';
  return shown;
}

}  // namespace zervalon
