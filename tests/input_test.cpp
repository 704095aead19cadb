// Tests of the number reader: the syntax it takes, the ranges, the end of
// input and reads split across buffers.

#include "console/input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "capture.h"

namespace zervalon {
namespace {

using Status = Input::Status;

// Reads one value of type T from text, then reports what the next
// character read would be ('$' at the end), to show what the read left.
struct Reader {
  explicit Reader(std::string text, std::size_t chunk = 1 << 16)
      : source(std::move(text), chunk), out(sink, false), in(source, out) {}
  std::string rest() {
    char c = 0;
    return in.readChar(c) == Status::ok ? std::string(1, c) : "$";
  }
  testing::StringSource source;
  testing::StringSink sink;
  TextOut out;
  Input in;
};

TEST(Input, WholeNumbersAsStreamExtractionReadsThem) {
  const struct {
    const char* text;
    Status status;
    int value;
    const char* rest;
  } cases[] = {
      {"42\n", Status::ok, 42, "$"},
      {"  \t\n\v\f\r-7 x", Status::ok, -7, "x"},
      {"+5", Status::ok, 5, "$"},
      {"007", Status::ok, 7, "$"},
      {"0x10", Status::ok, 0, "x"},
      {"12.5", Status::ok, 12, "."},
      {"n2", Status::unreadable, 0, "n"},
      {"2147483647", Status::ok, 2147483647, "$"},
      {"-2147483648", Status::ok, -2147483647 - 1, "$"},
      {"2147483648", Status::outOfRange, 0, "$"},
      {"-2147483649", Status::outOfRange, 0, "$"},
      {"99999999999999999999999", Status::outOfRange, 0, "$"},
      {"-", Status::unreadable, 0, "$"},
      {"- 5", Status::unreadable, 0, " "},
      {"", Status::ended, 0, "$"},
      {" \n\n ", Status::ended, 0, "$"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Reader r(c.text);
    int value = 0;
    ASSERT_EQ(r.in.readWhole(value), c.status);
    if (c.status == Status::ok) {
      EXPECT_EQ(value, c.value);
      EXPECT_EQ(r.rest(), c.rest);
    }
  }
}

TEST(Input, RealsAsStreamExtractionReadsThem) {
  const struct {
    const char* text;
    Status status;
    double value;
    const char* rest;
  } cases[] = {
      {"2.5", Status::ok, 2.5, "$"},
      {"-0.75\n", Status::ok, -0.75, "$"},
      {"+3", Status::ok, 3, "$"},
      {".5", Status::ok, 0.5, "$"},
      {"7.", Status::ok, 7, "$"},
      {"1e3", Status::ok, 1000, "$"},
      {"1E+3x", Status::ok, 1000, "x"},
      {"-2.5e-3 ", Status::ok, -0.0025, "$"},
      {"1.5.2", Status::ok, 1.5, "."},
      {"1e5e3", Status::ok, 1e5, "e"},
      {"0x1p3", Status::ok, 0, "x"},
      {"3i", Status::ok, 3, "i"},
      {"1e-400", Status::ok, 0, "$"},
      {"1e", Status::unreadable, 0, "$"},
      {"1e+", Status::unreadable, 0, "$"},
      {".", Status::unreadable, 0, "$"},
      {"-", Status::unreadable, 0, "$"},
      {".e1", Status::unreadable, 0, "$"},
      {"e5", Status::unreadable, 0, "$"},
      {"inf", Status::unreadable, 0, "$"},
      {"nan", Status::unreadable, 0, "$"},
      {"1e400", Status::outOfRange, 0, "$"},
      {"-1e400", Status::outOfRange, 0, "$"},
      {"\n\n", Status::ended, 0, "$"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Reader r(c.text);
    double value = 0;
    ASSERT_EQ(r.in.readReal(value), c.status);
    if (c.status == Status::ok) {
      EXPECT_EQ(value, c.value);
      EXPECT_EQ(r.rest(), c.rest);
    }
  }
}

// The exact decimal text of n * 2^-1075, n odd: its digits are those of
// n * 5^1075, worked out one multiplication by 5 at a time.
std::string halfStepsOfTheSmallestDouble(std::uint64_t n) {
  std::string digits;  // least significant first
  for (; n > 0; n /= 10) digits += static_cast<char>('0' + n % 10);
  for (int i = 0; i < 1075; ++i) {
    int carry = 0;
    for (char& d : digits) {
      const int product = (d - '0') * 5 + carry;
      d = static_cast<char>('0' + product % 10);
      carry = product / 10;
    }
    if (carry > 0) digits += static_cast<char>('0' + carry);
  }
  std::reverse(digits.begin(), digits.end());
  return digits + "e-1075";
}

// Numbers far longer than any buffer, read as strtod reads their whole text,
// down to the last bit: ties and near-ties decided by digits a million
// places away, leading zeros, exponents with a million digits, and places
// that cancel.
// strtod on the whole text is the oracle where the C library reads texts
// of any length exactly, as glibc does.  mingw-w64's strtod gives inf for a
// million-digit integer brought down by e-1000000 and takes minutes over
// the longest texts; there the hand-written values alone are checked.
#ifdef _WIN32
constexpr bool kStrtodReadsAnyLength = false;
#else
constexpr bool kStrtodReadsAnyLength = true;
#endif

TEST(Input, RealsOfAnyLengthConvertAsTheirWholeText) {
  const std::string zeros(1000000, '0');
  const std::string nines(1000000, '9');
  // Halfway between the largest double below 2^-1021 and 2^-1021: 768
  // significant digits, the most any such midpoint has.
  const std::string midpoint = halfStepsOfTheSmallestDouble((1ULL << 54) - 1);
  ASSERT_EQ(midpoint.size(), 768 + 6);
  std::string belowMidpoint = midpoint;
  belowMidpoint[767] = static_cast<char>(belowMidpoint[767] - 1);
  const std::string halfOfTheSmallest = halfStepsOfTheSmallestDouble(1);
  constexpr double kNever = 0;  // the value of a case out of range
  const struct {
    const char* name;
    std::string text;
    Status status;
    double value;  // written by hand; strtod on the text must agree
  } cases[] = {
      {"2^53 + 1 is a tie, to even", "9007199254740993", Status::ok,
       9007199254740992.0},
      {"a 1 a million places on decides it", "9007199254740993." + zeros + "1",
       Status::ok, 9007199254740994.0},
      {"the same 1 behind an integer, cancelled",
       "9007199254740993" + zeros + "1e-1000001", Status::ok,
       9007199254740994.0},
      {"only zeros follow the tie", "9007199254740993" + zeros + "e-1000000",
       Status::ok, 9007199254740992.0},
      {"1 + 2^-53 is a tie, to even",
       "1.00000000000000011102230246251565404236316680908203125", Status::ok,
       1.0},
      {"just above 1 + 2^-53",
       "1.00000000000000011102230246251565404236316680908203125" + zeros + "1",
       Status::ok, 0x1.0000000000001p0},
      {"just below 1 + 2^-53",
       "1.00000000000000011102230246251565404236316680908203124" + nines,
       Status::ok, 1.0},
      {"a 768-digit midpoint, a tie to even", midpoint, Status::ok, 0x1p-1021},
      {"the midpoint with a million zeros inside",
       midpoint.substr(0, 768) + zeros + "e-" + std::to_string(1075 + 1000000),
       Status::ok, 0x1p-1021},
      {"one unit of the 768th digit below it", belowMidpoint, Status::ok,
       0x1.fffffffffffffp-1022},
      {"half the smallest double is a tie, to 0", halfOfTheSmallest, Status::ok,
       0.0},
      {"just above half the smallest double",
       halfOfTheSmallest.substr(0, halfOfTheSmallest.size() - 6) + zeros +
           "1e-" + std::to_string(1075 + 1000001),
       Status::ok, 0x1p-1074},
      {"-just above half the smallest double", "-2.4703282292062328e-324",
       Status::ok, -0x1p-1074},
      {"-just below it is a negative zero", "-2.4703282292062327e-324",
       Status::ok, -0.0},
      {"a thousand zeros in the exponent", "1e" + zeros.substr(0, 1000) + "5",
       Status::ok, 100000.0},
      {"a million leading zeros", zeros + "1.5", Status::ok, 1.5},
      {"a million zeros after the point", "-0." + zeros + "25e1000001",
       Status::ok, -2.5},
      {"cancelled up to the largest double",
       "0." + zeros + "17976931348623157e1000309", Status::ok,
       1.7976931348623157e308},
      {"cancelled up past it", "0." + zeros + "17976931348623159e1000309",
       Status::outOfRange, kNever},
      {"a million-digit integer", "1" + zeros, Status::outOfRange, kNever},
      {"a million-digit integer brought down", "1" + zeros + ".5e-1000000",
       Status::ok, 1.0},
      {"a million-digit fraction", "." + nines, Status::ok, 1.0},
      {"a million-digit exponent", "1e" + nines, Status::outOfRange, kNever},
      {"a million-digit negative exponent", "-1e-" + nines, Status::ok, -0.0},
      {"zero with a million-digit exponent", "0e+" + nines, Status::ok, 0.0},
      {"-zero with a million-digit exponent", "-0.000e" + nines, Status::ok,
       -0.0},
      {"a million-digit exponent, mostly zeros", "1e+" + zeros + "308",
       Status::ok, 1e308},
      {"the same, one higher", "1e+" + zeros + "309", Status::outOfRange,
       kNever},
      {"a million digits, then an exponent without digits", "1" + zeros + "e",
       Status::unreadable, kNever},
      {"a lone point after a million zeros", zeros + "0.", Status::ok, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reader r(c.text + " x");
    double value = kNever;
    ASSERT_EQ(r.in.readReal(value), c.status);
    EXPECT_EQ(r.rest(), "x");
    const double whole =
        kStrtodReadsAnyLength ? std::strtod(c.text.c_str(), nullptr) : value;
    if (c.status != Status::ok) {
      if (c.status == Status::outOfRange && kStrtodReadsAnyLength) {
        EXPECT_TRUE(std::isinf(whole));
      }
      continue;
    }
    EXPECT_EQ(std::bit_cast<std::uint64_t>(value),
              std::bit_cast<std::uint64_t>(c.value))
        << value;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(value),
              std::bit_cast<std::uint64_t>(whole))
        << whole;
  }
}

// A number out of range is read to its end, and its text is kept for the
// message that names it: whole up to 32 characters, a longer one as its
// first and last 16 around "...", in the same small memory however long
// and however many reads of the source it spans.
TEST(Input, NumbersOutOfRangeKeepTheirText) {
  const std::string zeros(1000000, '0');
  enum class Kind { whole, real };
  const struct {
    Kind kind;
    std::string text;  // read from a buffer that has " x" behind it
    const char* shown;
  } cases[] = {
      {Kind::whole, " \n 2147483648", "2147483648"},
      {Kind::whole, "-99999999999", "-99999999999"},
      {Kind::whole, "+00000000000000000000000000002147483648",
       "+000000000000000...0000002147483648"},
      {Kind::real, "1e999", "1e999"},
      {Kind::real, "-1.5E+400", "-1.5E+400"},
      {Kind::real, "1234567890123456789012345678e999",
       "1234567890123456789012345678e999"},
      {Kind::real, "12345678901234567890123456789e999",
       "1234567890123456...890123456789e999"},
      {Kind::real, "9" + zeros + "12345",
       "9000000000000000...0000000000012345"},
      {Kind::real, "." + zeros + "1e" + zeros + "1000400",
       ".000000000000000...0000000001000400"},
  };
  for (const auto& c : cases) {
    for (const std::size_t chunk :
         {std::size_t{1}, std::size_t{7}, Input::kCapacity}) {
      SCOPED_TRACE(std::string(c.shown) + " in reads of " +
                   std::to_string(chunk));
      Reader r(c.text + " x", chunk);
      if (c.kind == Kind::whole) {
        int value = 0;
        ASSERT_EQ(r.in.readWhole(value), Status::outOfRange);
      } else {
        double value = 0;
        ASSERT_EQ(r.in.readReal(value), Status::outOfRange);
      }
      EXPECT_EQ(r.in.numberText(), c.shown);
      EXPECT_EQ(r.rest(), "x");
    }
  }
  // Each read keeps only its own number.
  Reader r("99999999999 1e999");
  int whole = 0;
  double real = 0;
  ASSERT_EQ(r.in.readWhole(whole), Status::outOfRange);
  ASSERT_EQ(r.in.readReal(real), Status::outOfRange);
  EXPECT_EQ(r.in.numberText(), "1e999");
}

TEST(Input, NumbersSplitAcrossReadsOfTheSource) {
  Reader r("  -12.5e1  4096 ", 1);
  double real = 0;
  int whole = 0;
  ASSERT_EQ(r.in.readReal(real), Status::ok);
  EXPECT_EQ(real, -125);
  ASSERT_EQ(r.in.readWhole(whole), Status::ok);
  EXPECT_EQ(whole, 4096);
  EXPECT_EQ(r.rest(), "$");
}

TEST(Input, CharactersSkipWhiteSpaceAndTakeAnyByte) {
  Reader r(std::string("\n y\0\xff", 5));
  char c = 0;
  ASSERT_EQ(r.in.readChar(c), Status::ok);
  EXPECT_EQ(c, 'y');
  ASSERT_EQ(r.in.readChar(c), Status::ok);
  EXPECT_EQ(c, '\0');
  ASSERT_EQ(r.in.readChar(c), Status::ok);
  EXPECT_EQ(c, '\xff');
  EXPECT_EQ(r.in.readChar(c), Status::ended);
}

// Notepad saves UTF-8 with this byte-order mark in front.
const std::string kMark = "\xEF\xBB\xBF";

TEST(Input, ByteOrderMarkOnlyAtTheVeryStartIsPassedOver) {
  const struct {
    const char* name;
    std::string text;
    std::string chars;  // every character read, to the end
  } cases[] = {
      {"mark, then answers", kMark + "3\r\n y\r\n", "3y"},
      {"only the mark", kMark, ""},
      {"a second mark is text", kMark + kMark + "y", kMark + "y"},
      {"after white space it is text", " " + kMark + "y", kMark + "y"},
      {"the mark's beginning is text", kMark.substr(0, 2) + "y",
       kMark.substr(0, 2) + "y"},
      {"the mark's beginning, then the end", kMark.substr(0, 2),
       kMark.substr(0, 2)},
      {"its bytes in another order", "\xBB\xEF\xBF", "\xBB\xEF\xBF"},
  };
  for (const auto& c : cases) {
    for (const std::size_t chunk :
         {std::size_t{1}, std::size_t{2}, std::size_t{1} << 16}) {
      SCOPED_TRACE(::testing::Message()
                   << c.name << ", " << chunk << " bytes a read");
      Reader r(c.text, chunk);
      std::string chars;
      for (char ch = 0; r.in.readChar(ch) == Status::ok;) chars += ch;
      EXPECT_EQ(chars, c.chars);
    }
  }
}

TEST(Input, NumbersAfterTheByteOrderMark) {
  Reader marked(kMark + "-42\r\n", 1);
  int value = 0;
  ASSERT_EQ(marked.in.readWhole(value), Status::ok);
  EXPECT_EQ(value, -42);
  EXPECT_EQ(marked.rest(), "$");

  // The number must follow the one mark: a second one is unreadable.
  Reader twice(kMark + kMark + "1");
  EXPECT_EQ(twice.in.readWhole(value), Status::unreadable);
  EXPECT_EQ(twice.rest(), "\xEF");
}

}  // namespace
}  // namespace zervalon
