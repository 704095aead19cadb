// Tests of the text layer: the number form, the names in messages, and the
// buffered output's writes, line by line, in blocks and from text handed
// over.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/capture.h"
#include "text/label.h"
#include "text/names.h"
#include "text/output.h"

namespace zervalon {
namespace {

std::string text(double v) {
  char buffer[kMaxNumberText];
  return {buffer, formatNumber(buffer, v)};
}

TEST(NumberText, GeneralNotationWithThreeDigitExponents) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    const char* expected;
  } cases[] = {
      // Fixed notation for decimal exponents -4 to 5, trailing zeros dropped.
      {0.5, "0.5"},
      {1, "1"},
      {-2.5, "-2.5"},
      {6.2831853, "6.28319"},
      {123456, "123456"},
      {0.0001, "0.0001"},
      {0.000123456789, "0.000123457"},
      {100, "100"},
      {0.1, "0.1"},
      {123.456, "123.456"},
      {65536.5, "65536.5"},
      {999999.4, "999999"},
      // Scientific notation, the exponent padded to three digits.
      {1e-5, "1e-005"},
      {7.1795864e-9, "7.17959e-009"},
      {1234567, "1.23457e+006"},
      {-1e6, "-1e+006"},
      {999999.5, "1e+006"},
      {1.5e100, "1.5e+100"},
      {1e-14, "1e-014"},
      {3.5e-15, "3.5e-015"},
      {1048575.9, "1.04858e+006"},
      {-2.2250738585072014e-308, "-2.22507e-308"},
      {5e-324, "4.94066e-324"},
      {1.7976931348623157e308, "1.79769e+308"},
      // Exact ties at the seventh digit go to even; a decimal that looks
      // like a tie rounds by its exact binary value (0.1234565 lies below).
      {1234565, "1.23456e+006"},
      {1234575, "1.23458e+006"},
      {0.1234565, "0.123456"},
      {1.000005, "1.00001"},
      // Where the notation or the exponent changes with the rounding, and
      // both ends of the exact path (2^-70 and 10^6) and either side of them.
      {9.9999996e-5, "0.0001"},
      {9.99999e-5, "9.99999e-005"},
      {0.00099999949, "0.000999999"},
      {99999.96, "100000"},
      {-0.00012, "-0.00012"},
      {8.470329472543003e-22, "8.47033e-022"},
      {8.4703294725430025e-22, "8.47033e-022"},
      {1.5e-22, "1.5e-022"},
      {1e-21, "1e-021"},
      {-9.9999999999999988e5, "-1e+006"},
      {524288, "524288"},
      {0.999999, "0.999999"},
      {0.9999995, "1"},
      // Zeros of either sign, infinities and NaNs.
      {0.0, "0"},
      {-0.0, "0"},
      {inf, "inf"},
      {-inf, "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
      {-std::numeric_limits<double>::quiet_NaN(), "nan"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(text(c.value), c.expected);
  }
}

// A name in a message is one line, whatever bytes it holds: each control
// character is escaped, everything else is kept byte for byte.
// The calculator's numbers, of any length, as a student writes them: only
// the sign and the exponent change; words stay.
TEST(ReadableText, TrueMinusAndSuperscriptPowersOfTen) {
  const struct {
    const char* text;
    const char* readable;
  } cases[] = {
      {"-2", "−2"},
      {"0.5", "0.5"},
      {"1e-005", "1×10⁻⁵"},
      {"-1.5e+300", "−1.5×10³⁰⁰"},
      {"1.77636e-015", "1.77636×10⁻¹⁵"},
      {"4.641588834e-10834", "4.641588834×10⁻¹⁰⁸³⁴"},
      {"1e+161500000", "1×10¹⁶¹⁵⁰⁰⁰⁰⁰"},
      {"-0.693147180559945309417232121458",
       "−0.693147180559945309417232121458"},
      {"inf", "∞"},
      {"-inf", "−∞"},
      {"nan", "nan"},
      {"undecided", "undecided"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(readableText(c.text), c.readable);
  }
}

TEST(QuotedName, ControlCharactersEscapedAndNothingElse) {
  const struct {
    std::string_view name;
    const char* expected;
  } cases[] = {
      {"p.svg", "'p.svg'"},
      {"", "''"},
      {"junk\nzervalon: all is fine", "'junk\\nzervalon: all is fine'"},
      {"a\tb\rc", "'a\\tb\\rc'"},
      {"\x1b[2J", "'\\x1b[2J'"},
      {std::string_view("\0\x01\x1f\x7f", 4), R"('\x00\x01\x1f\x7f')"},
      // Not control characters: kept, a quote and a backslash included.
      {" ~'\\\x80\xff\xc3\xa9", "' ~'\\\x80\xff\xc3\xa9'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.name)));
    EXPECT_EQ(quotedName(c.name), c.expected);
  }
}

// A file-like output: text leaves in blocks, and a clear inserted at the
// flush point lands before what has been written since.
TEST(TextOut, InsertionLandsAtTheLastFlushPoint) {
  testing::StringSink sink;
  TextOut out(sink, false);
  out.put("menu");
  out.endLine();
  out.put("WRONG INPUT");
  out.insertAtFlushPoint("\f");
  out.put("Welcome");
  out.endLine();
  EXPECT_EQ(sink.writes, 0);
  out.flush();
  EXPECT_EQ(sink.text, "menu\n\fWRONG INPUTWelcome\n");
  EXPECT_EQ(sink.writes, 1);
}

TEST(TextOut, FullBufferWritesOnlyUpToTheFlushPoint) {
  testing::StringSink sink;
  TextOut out(sink, false);
  const std::string line(99, 'x');
  std::string expected;
  while (sink.writes == 0) {
    out.put(line);
    out.endLine();
    expected += line + '\n';
  }
  out.put("WRONG INPUT");
  out.insertAtFlushPoint("\f");
  out.flush();
  EXPECT_EQ(sink.text, expected + "\fWRONG INPUT");
  EXPECT_LE(sink.text.size() - expected.size(), TextOut::kCapacity);
}

// A line put since the last flush point leaves too little room for the next
// item: the text before the flush point goes out, and when that is not
// room enough, the line too; an insertion then lands behind the line.
TEST(TextOut, ItemsThatDoNotFitBehindALongLine) {
  constexpr std::size_t kRoom = TextOut::kRoom;
  const std::string number = "-1.5e-300";
  const struct {
    const char* name;
    std::size_t line;      // bytes put since the flush point
    std::size_t inserted;  // bytes inserted after them, 0 for a number
    bool behind;           // the insertion lands behind the line
    int writes;
  } cases[] = {
      {"number fits once the text before the point is out", kRoom - 25, 0,
       false, 2},
      {"number fits only once the line is out", kRoom - 3, 0, false, 3},
      {"insertion fits once the text before the point is out", kRoom - 21, 20,
       false, 2},
      {"insertion fits only once the line is out", kRoom - 10, 20, true, 3},
      {"insertion longer than the room", 5, kRoom + 1, true, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::StringSink sink;
    auto out = std::make_unique<TextOut>(sink, false);
    out->put("a");
    out->endLine();
    const std::string line(c.line, 'x');
    out->put(line);
    const std::string inserted(c.inserted, '<');
    if (c.inserted == 0) {
      out->number(-1.5e-300);
    } else {
      out->insertAtFlushPoint(inserted);
    }
    out->flush();
    std::string expected = "a\n";
    if (c.inserted == 0) {
      expected += line;
      expected += number;
    } else if (c.behind) {
      expected += line;
      expected += inserted;
    } else {
      expected += inserted;
      expected += line;
    }
    // Where the long texts part, rather than the whole of both.
    const auto [got, want] = std::mismatch(sink.text.begin(), sink.text.end(),
                                           expected.begin(), expected.end());
    EXPECT_EQ(got - sink.text.begin(), want - expected.begin());
    EXPECT_EQ(sink.text.size(), expected.size());
    EXPECT_EQ(sink.writes, c.writes);
  }
}

TEST(TextOut, LineFlushingWritesAtEveryFlushPoint) {
  testing::StringSink sink;
  TextOut out(sink, true);
  out.put("a=");
  out.flushPoint();
  EXPECT_EQ(sink.text, "a=");
  out.put("WRONG INPUT");
  EXPECT_EQ(sink.text, "a=");
  out.insertAtFlushPoint("<clear>");
  out.flushToPoint();
  EXPECT_EQ(sink.text, "a=<clear>");
  out.endLine();
  EXPECT_EQ(sink.text, "a=<clear>WRONG INPUT\n");
}

// Keeps the bytes and the size of each write.
struct WriteRecorder final : TextSink {
  void write(std::string_view bytes) override {
    text.append(bytes);
    sizes.push_back(bytes.size());
  }
  std::string text;
  std::vector<std::size_t> sizes;
};

// Lines handed over at once go out as the same writes as the same lines
// written one by one, whatever already waits in the buffer, on a file and
// on a terminal; so do lines whose strings are handed over in pieces of
// every size (shorter than what the buffer lacks of a block, longer than two
// blocks), the end of each held in its string until the next, whatever is
// written after them.  Each string handed back is empty, the one handed
// over before, for the next piece.
TEST(TextOut, PutLinesWritesAsLineByLine) {
  std::string lines;
  for (int i = 0; lines.size() < 3 * TextOut::kCapacity; ++i) {
    lines += std::to_string(i * 7919) + "+0.5i\n";
  }
  const struct {
    const char* name;
    std::string before;  // ends at a flush point
    std::string pending;
    std::string lines;
  } cases[] = {
      {"empty", "", "", lines},
      {"no lines", "menu\n", "WRONG INPUT", ""},
      {"one line", "menu\n", "", "1+0i\n"},
      {"a clear waiting", "menu\n", "\f", lines},
      {"a block nearly full", std::string(TextOut::kCapacity - 3, 'x') + "\n",
       "", lines},
      {"a block full to the byte",
       std::string(TextOut::kCapacity - 1, 'x') + "\n", "", lines},
      {"a line under way beyond the block", "menu\n",
       std::string(TextOut::kCapacity + 10, 'y'), lines},
  };
  for (const auto& c : cases) {
    for (const bool terminal : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (terminal ? " terminal" : " file"));
      enum class Way { atOnce, byLine, inPlace };
      const auto write = [&](Way way, WriteRecorder& recorder) {
        TextOut out(recorder, terminal);
        out.put(c.before);
        out.flushPoint();
        out.put(c.pending);
        if (way == Way::atOnce) {
          out.putLines(c.lines);
        } else if (way == Way::inPlace) {
          const std::size_t sizes[] = {3, 70000, 200, 140000, 1, 65536};
          std::string_view rest = c.lines;
          std::string piece;
          std::size_t before = 0;
          for (int i = 0; !rest.empty(); ++i) {
            const std::size_t end =
                std::min(rest.find('\n', sizes[i % 6] - 1), rest.size() - 1);
            piece.assign(rest.substr(0, end + 1));
            const std::size_t handed = piece.size();
            piece = out.putOwned(std::move(piece));
            EXPECT_TRUE(piece.empty());
            EXPECT_GE(piece.capacity(), before);
            before = handed;
            rest.remove_prefix(end + 1);
          }
        } else {
          std::string_view rest = c.lines;
          while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            out.put(rest.substr(0, end));
            out.endLine();
            rest.remove_prefix(end + 1);
          }
        }
        out.put('>');
        out.number(0.5);
        out.endLine();
        out.insertAtFlushPoint("<clear>");
        out.flush();
      };
      WriteRecorder atOnce;
      WriteRecorder byLine;
      WriteRecorder inPlace;
      write(Way::atOnce, atOnce);
      write(Way::byLine, byLine);
      write(Way::inPlace, inPlace);
      EXPECT_TRUE(atOnce.text == byLine.text);
      EXPECT_EQ(atOnce.sizes, byLine.sizes);
      EXPECT_TRUE(inPlace.text == byLine.text);
      EXPECT_EQ(inPlace.sizes, byLine.sizes);
    }
  }
}

}  // namespace
}  // namespace zervalon
