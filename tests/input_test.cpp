#include "console/input.h"

#include <gtest/gtest.h>

#include <cmath>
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
      {"2147483648", Status::unreadable, 0, "$"},
      {"-2147483649", Status::unreadable, 0, "$"},
      {"99999999999999999999999", Status::unreadable, 0, "$"},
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
      {"1e400", Status::unreadable, 0, "$"},
      {"-1e400", Status::unreadable, 0, "$"},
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

}  // namespace
}  // namespace zervalon
