// The pictures on any operands: each input picks a choice, the two complex
// operands (any doubles: subnormals, infinities, NaNs), n, d and how many
// values the listing showed, and the picture drawn from them must
//   - end (libFuzzer's -timeout catches a loop that does not);
//   - stay under 4 MiB: the sink stops the drawing at once past that;
//   - be well-formed XML: one root element, every element closed in order,
//     attributes quoted, no bare '<' or '&' in text, and valid UTF-8.
//
// Input: one byte for the choice (1 to 4), then z's and c's (or w's) parts
// as four doubles of eight bytes, then n, d and shown as four-byte ints;
// missing bytes read as zero.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/check.h"
#include "picture/picture.h"
#include "powers/request.h"
#include "powers/result.h"
#include "text/output.h"

namespace zervalon {
namespace {

constexpr std::size_t kLimit = std::size_t{4} << 20;

// Keeps the document and aborts as soon as it passes the limit, so a
// picture that would grow forever is caught where it grows.
class LimitedSink final : public TextSink {
 public:
  void write(std::string_view bytes) override {
    text.append(bytes);
    check(text.size() <= kLimit);
  }
  std::string text;
};

// Reads the input's fields in order, zero where it has ended.
class Fields {
 public:
  Fields(const std::uint8_t* data, std::size_t size)
      : data_(data), size_(size) {}
  template <class T>
  T next() {
    unsigned char bytes[sizeof(T)] = {};
    for (unsigned char& byte : bytes) {
      if (at_ < size_) byte = data_[at_++];
    }
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

bool isNameByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         (c >= '0' && c <= '9') || c == ':' || c == '-' || c == '_';
}

// Text between markup: no bare '<', every '&' an entity the pictures use.
void checkText(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    check(text[i] != '<' && text[i] != '>');
    if (text[i] != '&') continue;
    const std::size_t end = text.find(';', i);
    check(end != std::string_view::npos);
    const std::string_view entity = text.substr(i, end - i + 1);
    check(entity == "&amp;" || entity == "&lt;" || entity == "&gt;" ||
          entity == "&quot;");
    i = end;
  }
}

void checkUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 1;
    if (lead >= 0xF0 && lead < 0xF5) {
      length = 4;
    } else if (lead >= 0xE0) {
      length = 3;
    } else if (lead >= 0xC2) {
      length = 2;
    } else {
      check(lead < 0x80);
    }
    check(i + length <= text.size());
    for (std::size_t j = 1; j < length; ++j) {
      check((static_cast<unsigned char>(text[i + j]) & 0xC0U) == 0x80U);
    }
    i += length;
  }
}

std::string_view readName(std::string_view xml, std::size_t& at) {
  const std::size_t start = at;
  while (at < xml.size() && isNameByte(xml[at])) ++at;
  return xml.substr(start, at - start);
}

// Reads a start tag's attributes, name="value" with the value plain text,
// up to its end; true when the element stays open (">"), false when it is
// empty ("/>").
bool readAttributes(std::string_view xml, std::size_t& at) {
  for (;;) {
    while (at < xml.size() && xml[at] == ' ') ++at;
    check(at < xml.size());
    if (xml.substr(at, 2) == "/>") {
      at += 2;
      return false;
    }
    if (xml[at] == '>') {
      ++at;
      return true;
    }
    check(!readName(xml, at).empty() && xml.substr(at, 2) == "=\"");
    at += 2;
    const std::size_t end = xml.find('"', at);
    check(end != std::string_view::npos);
    checkText(xml.substr(at, end - at));
    at = end + 1;
  }
}

// The document's shape: a declaration, one root element, elements closed in
// order, attributes in double quotes, and nothing after the root.
void checkXml(std::string_view xml) {
  checkUtf8(xml);
  std::size_t at = 0;
  constexpr std::string_view kDeclaration = "<?xml";
  if (xml.starts_with(kDeclaration)) {
    at = xml.find("?>");
    check(at != std::string_view::npos);
    at += 2;
  }
  std::vector<std::string_view> open;
  bool rootClosed = false;
  while (at < xml.size()) {
    const std::size_t tag = xml.find('<', at);
    const std::string_view text =
        xml.substr(at, (tag == std::string_view::npos ? xml.size() : tag) - at);
    checkText(text);
    if (open.empty()) {
      check(text.find_first_not_of(" \n") == std::string_view::npos);
    }
    if (tag == std::string_view::npos) break;
    check(!rootClosed);
    at = tag + 1;
    const bool closing = at < xml.size() && xml[at] == '/';
    if (closing) ++at;
    const std::string_view name = readName(xml, at);
    check(!name.empty());
    if (closing) {
      check(!open.empty() && open.back() == name);
      check(at < xml.size() && xml[at] == '>');
      ++at;
      open.pop_back();
      rootClosed = open.empty();
      continue;
    }
    if (readAttributes(xml, at)) {
      open.push_back(name);
    } else {
      rootClosed = open.empty();
    }
  }
  check(open.empty() && rootClosed);
}

}  // namespace
}  // namespace zervalon

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using namespace zervalon;
  Fields fields(data, size);
  Request request;
  request.operation = static_cast<Operation>(fields.next<std::uint8_t>() % 4);
  // The reader takes only finite numbers.
  double parts[4];
  for (double& part : parts) {
    part = fields.next<double>();
    if (!std::isfinite(part)) return 0;
  }
  request.first = rectangular(parts[0], parts[1]);
  request.second = rectangular(parts[2], parts[3]);
  request.n = fields.next<std::int32_t>();
  request.d = fields.next<std::int32_t>();
  const int shown = fields.next<std::int32_t>();

  LimitedSink sink;
  {
    TextOut out(sink, false);
    drawResult(out, Result(request), shown);
    out.flush();
  }
  checkXml(sink.text);
  return 0;
}
