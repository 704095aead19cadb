// std::from_chars for double, which the WebAssembly build's libc++ (19)
// does not have yet: the toolchain (wasi.cmake) puts this before every
// source of that build, and no source knows it.  It reads what from_chars
// reads (an optional minus, decimal digits, a fraction and an exponent;
// "inf" and "nan" too) through wasi-libc's strtod, which rounds correctly
// as from_chars does; a number out of range leaves value as it was.
#pragma once

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace std {

inline from_chars_result from_chars(const char* first, const char* last,
                                    double& value,
                                    chars_format /*format*/ =
                                        chars_format::general) {
  // strtod would skip white space and take a plus sign or a hexadecimal
  // number; from_chars takes none of them.
  const char* at = first != last && *first == '-' ? first + 1 : first;
  if (at == last || !(*at == '.' || (*at >= '0' && *at <= '9') ||
                      *at == 'i' || *at == 'I' || *at == 'n' || *at == 'N') ||
      (last - at > 1 && at[0] == '0' && (at[1] == 'x' || at[1] == 'X')))
    return {first, errc::invalid_argument};
  const string text(first, last);
  char* end = nullptr;
  errno = 0;
  const double parsed = strtod(text.c_str(), &end);
  const char* stop = first + (end - text.c_str());
  if (stop == first) return {first, errc::invalid_argument};
  if (errno == ERANGE) return {stop, errc::result_out_of_range};
  value = parsed;
  return {stop, errc{}};
}

}  // namespace std
