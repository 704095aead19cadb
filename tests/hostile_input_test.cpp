// The dialog under input that stops anywhere or is not text, and under
// output that cannot be written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/dialog.h"
#include "tests/support/capture.h"
#include "tests/support/session.h"

namespace zervalon {
namespace {

using testing::StringSink;
using testing::StringSource;
using testing::TypedSource;

using Outcome = testing::Session;

// A script read from a file, with --digits N where given.
Outcome runScript(std::string typed, int digits = 0) {
  return testing::runSession(std::move(typed), {}, digits);
}

// The same, typed a byte at a time.
Outcome runTyped(std::string typed, int digits = 0) {
  return testing::runSession<TypedSource>(std::move(typed), {}, digits);
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool endsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         text.substr(text.size() - suffix.size()) == suffix;
}

// What the read waiting behind the last prompt on the screen asks for, or
// nothing when that read is the menu choice or the exit question.
std::string awaited(std::string_view screen) {
  const struct {
    std::string_view prompt;
    std::string_view what;
  } reads[] = {
      {"rational r.\n", ""},
      {"Exit?[y/n]", ""},
      {"r*exp(i*theta)).\n", "a whole number for the input method"},
      {"\na=", "a real number for a"},
      {"\nb=", "a real number for b"},
      {"\nr=", "a real number for r"},
      {"\ntheta=", "a real number for theta"},
      {"\nn=", "a whole number for n"},
      {"\nd=", "a whole number for d"},
  };
  for (const auto& read : reads) {
    if (endsWith(screen, read.prompt)) return std::string(read.what);
  }
  ADD_FAILURE() << "no prompt at the end of:\n" << screen;
  return "?";
}

// Sessions whose every cut reads what the whole session reads, up to the
// cut: a cut number ("2.0" cut to "2.") keeps its value or is a lone sign.
const char* const kSessions[] = {
    "1\n1\n2.0\n0\n1\n3\n0\ny\n",
    "2\n2\n2\n0\n1\n1\n0\nn\n3\n1\n8\n0\n1\n3\ny\n",
    "4\n1\n-8\n0\n3\n1\n Y 4\n2\n1\n2\n2\n1\ny\n",
    "5\n1\n3\n1\n2\n0\n2\n1\n0\ny\ny\n",
};
// Each of them in the double arithmetic and with --digits 12; a last one
// with --digits 1 whose operands only the digits mode reads (1e400, 3e-500)
// and whose result is no value.
const struct {
  const char* session;
  int digits;
} kCutSessions[] = {
    {kSessions[0], 0},
    {kSessions[1], 0},
    {kSessions[2], 0},
    {kSessions[3], 0},
    {kSessions[0], 12},
    {kSessions[1], 12},
    {kSessions[2], 12},
    {kSessions[3], 12},
    {"3\n2\n1e400\n3e-500\n1\n2\nn\n3\n1\n0\n0\n-1\n2\ny\n", 1},
};

// Input that ends anywhere: the dialog ends with a line end after what was
// already on the screen, status 0 where the menu or the exit question
// waited and status 1 with one message anywhere else; with --digits N too.
TEST(HostileInput, SessionCutAtEveryByte) {
  for (const auto& [typedSession, digits] : kCutSessions) {
    const std::string session = typedSession;
    SCOPED_TRACE(session);
    SCOPED_TRACE("digits " + std::to_string(digits));
    const Outcome whole = runScript(session, digits);
    ASSERT_EQ(whole.status, 0);
    ASSERT_EQ(whole.err, "");
    for (std::size_t cut = 0; cut <= session.size(); ++cut) {
      const std::string typed = session.substr(0, cut);
      SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes");
      const Outcome script = runScript(typed, digits);
      const Outcome byHand = runTyped(typed, digits);
      EXPECT_EQ(byHand.status, script.status);
      EXPECT_EQ(byHand.out, script.out);
      EXPECT_EQ(byHand.err, script.err);
      if (script.out == whole.out) {
        // The last "y" was read: the dialog is complete.
        EXPECT_EQ(script.status, 0);
        EXPECT_EQ(script.err, "");
        continue;
      }
      ASSERT_TRUE(endsWith(script.out, "\n"));
      const std::string_view screen(script.out.data(), script.out.size() - 1);
      EXPECT_TRUE(startsWith(whole.out, screen)) << script.out;
      const std::string what = awaited(screen);
      if (what.empty()) {
        EXPECT_EQ(script.status, 0);
        EXPECT_EQ(script.err, "");
      } else if (endsWith(typed, "-") || endsWith(typed, "e")) {
        // A sign, or an exponent's letter, with nothing behind it is text
        // that is not a number.
        EXPECT_EQ(script.status, 1);
        EXPECT_EQ(script.err, "zervalon: expected " + what + "\n");
      } else {
        EXPECT_EQ(script.status, 1);
        EXPECT_EQ(script.err, "zervalon: expected " + what +
                                  ", found the end of the input\n");
      }
    }
  }
}

// Typed text that reaches each prompt that reads a number, and what the
// message names there.
const struct NumberPrompt {
  const char* name;
  const char* typed;
  const char* message;
} kNumberPrompts[] = {
    {"menu", "", "zervalon: expected a whole number for the menu choice\n"},
    {"method", "1\n",
     "zervalon: expected a whole number for the input method\n"},
    {"a", "1\n1\n", "zervalon: expected a real number for a\n"},
    {"b", "1\n1\n2\n", "zervalon: expected a real number for b\n"},
    {"r", "2\n2\n", "zervalon: expected a real number for r\n"},
    {"theta", "2\n2\n2\n", "zervalon: expected a real number for theta\n"},
    {"n", "3\n1\n8\n0\n", "zervalon: expected a whole number for n\n"},
    {"d", "4\n1\n8\n0\n1\n", "zervalon: expected a whole number for d\n"},
};

// Bytes that no number starts with end the dialog at any number prompt:
// the screen as the end of the input would leave it, status 1, and one
// message naming the number asked for.
TEST(HostileInput, BytesThatAreNotANumberAtEveryPrompt) {
  const std::string junk[] = {
      std::string(1, '\0'),
      std::string("\0\n5\n", 4),
      "\x80\xff\n",
      "\xc3\xa9\n",  // a letter outside ASCII
      "\x1b[A\n",    // an arrow key
      "inf\n",
      "nan\n",
      std::string(1 << 20, 'x'),
  };
  for (const NumberPrompt& prompt : kNumberPrompts) {
    for (const int digits : {0, 30}) {
      SCOPED_TRACE(prompt.name + (" digits " + std::to_string(digits)));
      const Outcome ended = runScript(prompt.typed, digits);
      for (const std::string& bytes : junk) {
        SCOPED_TRACE(::testing::PrintToString(bytes.substr(0, 8)));
        const Outcome got = runScript(prompt.typed + bytes, digits);
        EXPECT_EQ(got.status, 1);
        EXPECT_EQ(got.err, prompt.message);
        EXPECT_EQ(got.out, ended.out);
      }
    }
  }
}

// A number too large for the type asked for ends the dialog as text that
// is no number does, at every prompt but the menu and whether or not a line
// end follows it; the message names the number (its middle left out when it
// is long) and the range.  With --digits N a real is kept as typed, so its
// limits are the digits mode's: the exponent of its first digit and the
// count of its significant digits; whole numbers keep their ints.
TEST(HostileInput, NumbersOutOfRangeAtEveryPrompt) {
  const std::string ones(1 << 20, '1');
  const std::string digitsOnes(100000, '1');
  const struct {
    const char* name;
    int digits;
    const char* typed;
    std::string number;
    const char* message;
  } cases[] = {
      {"method", 0, "1\n", "-2147483649",
       "zervalon: -2147483649 is out of range for the input method "
       "(-2147483648 to 2147483647)\n"},
      {"a", 0, "1\n1\n", "1e999",
       "zervalon: 1e999 is out of range for a (-1.79769e+308 to "
       "1.79769e+308)\n"},
      {"b", 0, "1\n1\n2\n", "-1.8e308",
       "zervalon: -1.8e308 is out of range for b (-1.79769e+308 "
       "to 1.79769e+308)\n"},
      {"r", 0, "2\n2\n", ones,
       "zervalon: 1111111111111111...1111111111111111 is out of range for r "
       "(-1.79769e+308 to 1.79769e+308)\n"},
      {"theta", 0, "2\n2\n2\n", "1e+" + ones,
       "zervalon: 1e+1111111111111...1111111111111111 is out of range for "
       "theta (-1.79769e+308 to 1.79769e+308)\n"},
      {"n", 0, "3\n1\n8\n0\n", "99999999999",
       "zervalon: 99999999999 is out of range for n "
       "(-2147483648 to 2147483647)\n"},
      {"d", 0, "4\n1\n8\n0\n1\n", ones,
       "zervalon: 1111111111111111...1111111111111111 is out of range for d "
       "(-2147483648 to 2147483647)\n"},
      {"a", 5, "1\n1\n", "1e100001",
       "zervalon: 1e100001 is out of range for a (exponents -100000 to "
       "100000)\n"},
      {"b", 5, "1\n1\n2\n", "-0.01e-99999",
       "zervalon: -0.01e-99999 is out of range for b (exponents -100000 to "
       "100000)\n"},
      {"r", 5, "2\n2\n", "1" + digitsOnes,
       "zervalon: 1111111111111111...1111111111111111 has too many digits "
       "for r (at most 100000 significant digits are kept)\n"},
      {"theta", 5, "2\n2\n2\n", "0.00" + digitsOnes + "1e-5",
       "zervalon: 0.00111111111111...1111111111111e-5 has too many digits "
       "for theta (at most 100000 significant digits are kept)\n"},
      {"n", 5, "3\n1\n8\n0\n", "99999999999",
       "zervalon: 99999999999 is out of range for n "
       "(-2147483648 to 2147483647)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + (" digits " + std::to_string(c.digits)));
    const Outcome ended = runScript(c.typed, c.digits);
    for (const char* behind : {"", "\n", " 5\n1\n0\ny\n"}) {
      SCOPED_TRACE(::testing::PrintToString(behind));
      const Outcome got = runScript(c.typed + c.number + behind, c.digits);
      EXPECT_EQ(got.status, 1);
      EXPECT_EQ(got.err, c.message);
      EXPECT_EQ(got.out, ended.out);
    }
  }
}

// Just inside the digits mode's limits a typed number is read: 100000
// digits, and first digits at 10^100000 and 10^-100000.
TEST(HostileInput, DigitsModeNumbersAtItsLimits) {
  const std::string ones(100000, '1');
  for (const std::string& number :
       {ones, std::string("9.99e100000"), std::string("-1e-100000")}) {
    SCOPED_TRACE(number.substr(0, 16));
    const Outcome got = runScript("3\n1\n" + number + "\n0\n0\n1\ny\n", 5);
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.err, "");
    EXPECT_TRUE(endsWith(got.out, "\f1+0i\nExit?[y/n]\n")) << got.out;
  }
}

// On the menu a whole number too large for an int is a wrong choice, as 5
// is: "WRONG INPUT", a nested menu loop, and no message.
TEST(HostileInput, MenuChoicesOutOfRangeAreWrongChoices) {
  const std::string rest = "\n3\n1\n8\n0\n1\n3\ny\ny\n";
  const Outcome five = runScript("5" + rest);
  ASSERT_EQ(five.status, 0);
  ASSERT_NE(five.out.find("WRONG INPUTWelcome"), std::string::npos);
  for (const std::string& number :
       {std::string("2147483648"), std::string("-2147483649"),
        std::string("99999999999999999999"), std::string(1 << 20, '7')}) {
    SCOPED_TRACE(number.substr(0, 24));
    for (const Outcome& got :
         {runScript(number + rest), runTyped(number + rest)}) {
      EXPECT_EQ(got.status, 0);
      EXPECT_EQ(got.err, "");
      EXPECT_EQ(got.out, five.out);
    }
  }
}

constexpr std::string_view kMenu =
    "\fWelcome to Zervalon\n"
    "Every value of powers of complex numbers, on every branch of the "
    "logarithm.\n"
    "\n"
    "Choose the desired operation:\n"
    "1)Compute z^c for given complex numbers z and c.\n"
    "2)Solve the equation z^c=w for given complex c and w.\n"
    "3)Compute z^r for given complex number z and rational r.\n"
    "4)Solve the equation z^r=w for given complex w and rational r.\n";

// The exit question takes whatever byte comes first; only "y" ends.
TEST(HostileInput, AnyByteAnswersTheExitQuestion) {
  const std::string roots = "3\n1\n8\n0\n1\n3\n";
  const std::string asked = runScript(roots).out;  // ends "Exit?[y/n]\n"
  ASSERT_TRUE(endsWith(asked, "Exit?[y/n]\n"));
  const std::string before = asked.substr(0, asked.size() - 1);
  const std::string menuAgain = before + std::string(kMenu) + "\n";
  const struct {
    std::string typed;
    int status;
    std::string out;
    std::string err;
  } cases[] = {
      {std::string(1, '\0'), 0, menuAgain, ""},
      {"\xff", 0, menuAgain, ""},
      {"\xc3\xa9", 1, menuAgain,
       "zervalon: expected a whole number for the menu choice\n"},
      {"\xffy\n", 1, menuAgain,
       "zervalon: expected a whole number for the menu choice\n"},
      {std::string(1 << 20, ' ') + "y", 0, asked, ""},
      {std::string(1 << 20, '\n') + "Y", 0, menuAgain, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.typed.substr(0, 8)));
    const Outcome got = runScript(roots + c.typed);
    EXPECT_EQ(got.status, c.status);
    EXPECT_EQ(got.out, c.out);
    EXPECT_EQ(got.err, c.err);
  }
}

// Runs of a megabyte with no line end, across many fills of the input
// buffer, are read as far as stream extraction reads them: white space is
// skipped, leading zeros are part of the number, and a fraction too small
// for a double is 0.
TEST(HostileInput, MegabyteRunsReadAsTheShortForm) {
  const std::string spaces(1 << 20, ' ');
  const std::string zeros(1 << 20, '0');
  const struct {
    std::string typed;
    std::string same;
  } cases[] = {
      {spaces + "1\n1\n2\n0\n1\n3\n0\ny\n", "1\n1\n2\n0\n1\n3\n0\ny\n"},
      {zeros + "3\n1\n8\n0\n1\n3\ny\n", "3\n1\n8\n0\n1\n3\ny\n"},
      {"3\n1\n8\n0\n1\n" + zeros + "3\ny\n", "3\n1\n8\n0\n1\n3\ny\n"},
      {"1\n1\n" + zeros + "2.5\n0\n1\n3\n0\ny\n", "1\n1\n2.5\n0\n1\n3\n0\ny\n"},
      {"1\n1\n0." + zeros + "5\n1\n1\n3\n0\ny\n", "1\n1\n0\n1\n1\n3\n0\ny\n"},
      {"1\n1\n2" + spaces, "1\n1\n2"},
      {"2\n2\n2" + spaces + "1 1\n1\n0\ny", "2\n2\n2\n1\n1\n1\n0\ny\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.same);
    const Outcome want = runScript(c.same);
    const Outcome got = runScript(c.typed);
    EXPECT_EQ(got.status, want.status);
    EXPECT_EQ(got.out, want.out);
    EXPECT_EQ(got.err, want.err);
    const Outcome typed = runTyped(c.typed);
    EXPECT_EQ(typed.out, want.out);
  }
}

// Every wrong menu choice nests a loop that takes its own "y"; thousands of
// them take no more than counting.
TEST(HostileInput, ThousandsOfWrongChoices) {
  constexpr int kWrong = 20000;
  std::string typed;
  for (int i = 0; i < kWrong; ++i) typed += "0\n";
  typed += "3\n1\n8\n0\n1\n3\n";
  const auto count = [](const std::string& text, std::string_view what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos;
         at = text.find(what, at + 1)) {
      ++n;
    }
    return n;
  };
  std::string yes;
  for (int i = 0; i <= kWrong; ++i) yes += "y\n";

  const Outcome left = runScript(typed + yes);
  EXPECT_EQ(left.status, 0);
  EXPECT_EQ(count(left.out, "WRONG INPUT"), kWrong);
  EXPECT_EQ(count(left.out, "Exit?[y/n]"), kWrong + 1);
  EXPECT_TRUE(endsWith(left.out, "Exit?[y/n]\n"));

  // One "y" short: the input ends at the outermost question, and the output
  // ends the same way.
  const Outcome ended = runScript(typed + yes.substr(2));
  EXPECT_EQ(ended.status, 0);
  EXPECT_TRUE(ended.out == left.out);
  EXPECT_EQ(ended.err, "");
}

// The count of nested loops at the limits of its type, here a byte: it
// stops at its largest value instead of wrapping round to none (which would
// let one "y" end the program), and every level entered below the limit
// takes its own leave.  The dialog's 64-bit count works the same way.
TEST(HostileInput, NestingCountStopsAtItsLimit) {
  MenuNesting<std::uint8_t> nesting;
  EXPECT_FALSE(nesting.leave());
  EXPECT_EQ(nesting.depth(), 0);
  for (int i = 0; i < 255; ++i) nesting.enter();
  EXPECT_EQ(nesting.depth(), 255);
  nesting.enter();
  nesting.enter();
  EXPECT_EQ(nesting.depth(), 255);
  int left = 0;
  while (nesting.leave()) ++left;
  EXPECT_EQ(left, 255);
  EXPECT_EQ(nesting.depth(), 0);
  EXPECT_FALSE(nesting.leave());
  nesting.enter();
  EXPECT_EQ(nesting.depth(), 1);
}

// Takes the first `accepted` writes, then refuses every write with error.
class RefusingSink final : public TextSink {
 public:
  RefusingSink(int accepted, int error) : accepted_(accepted), error_(error) {}
  void write(std::string_view bytes) override {
    if (accepted_ == 0) {
      ++refused;
      throw OutputClosed{error_};
    }
    --accepted_;
    text.append(bytes);
  }
  std::string text;
  int refused = 0;

 private:
  int accepted_;
  int error_;
};

// A refused write ends the dialog at once, even inside a listing of 2^31
// values: status 1, nothing tried after it, and one line on standard error
// unless the reader went away.
TEST(HostileInput, RefusedWriteEndsTheDialog) {
  const std::string listing = "3\n1\n1\n0\n1\n2147483647\ny\n";
  const struct {
    int error;
    const char* err;
  } cases[] = {
      {0, "zervalon: cannot write the output: output limit reached\n"},
      {ENOSPC, "zervalon: cannot write the output: No space left on device\n"},
      {EBADF, "zervalon: cannot write the output: Bad file descriptor\n"},
      {EIO, "zervalon: cannot write the output: Input/output error\n"},
      {EPIPE, ""},
  };
  for (const auto& c : cases) {
    for (const bool terminal : {false, true}) {
      for (const int accepted : {0, 1, 20}) {
        SCOPED_TRACE(std::string(c.err) + (terminal ? " terminal" : " file") +
                     " after " + std::to_string(accepted));
        StringSource source(listing);
        RefusingSink out(accepted, c.error);
        StringSink err;
        EXPECT_EQ(runDialog(source, out, err, Console{.screen = terminal}), 1);
        EXPECT_EQ(out.refused, 1);
        EXPECT_EQ(err.text, c.err);
      }
    }
  }
}

// With standard error gone too, the status still tells.
TEST(HostileInput, UnwritableErrorsKeepTheStatus) {
  const struct {
    const char* typed;
    int status;
  } cases[] = {
      {"1\n1\nx\n", 1},
      {"1\n1\n", 1},
      {"3\n1\n8\n0\n1\n3\ny\n", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    StringSource source(c.typed);
    StringSink out;
    RefusingSink err(0, EBADF);
    EXPECT_EQ(runDialog(source, out, err, Console{}), c.status);
    EXPECT_EQ(err.refused, c.status);
    EXPECT_EQ(out.text, runScript(c.typed).out);
  }
}

// Serves a text, then fails the way a read of a directory or of a closed
// descriptor fails.
class FailingSource final : public ByteSource {
 public:
  FailingSource(std::string text, int error)
      : text_(std::move(text)), error_(error) {}
  std::size_t read(char* buffer, std::size_t size) override {
    if (text_.empty()) throw InputFailed{error_};
    const std::size_t n = std::min(size, text_.size());
    text_.copy(buffer, n);
    text_.erase(0, n);
    return n;
  }

 private:
  std::string text_;
  int error_;
};

// A read that fails is not the end of the input: wherever it happens, even
// where the end of the input would be a quiet ending, the dialog ends with
// status 1 on a fresh line and says why.
TEST(HostileInput, InputThatCannotBeReadIsTold) {
  const struct {
    const char* typed;  // what was read before the failure
    int error;
    const char* err;
  } cases[] = {
      {"", EISDIR, "zervalon: cannot read the input: Is a directory\n"},
      {"", EBADF, "zervalon: cannot read the input: Bad file descriptor\n"},
      {"3\n1\n8\n", EIO,
       "zervalon: cannot read the input: Input/output error\n"},
      {"3\n1\n8\n0\n1\n3\n", EIO,
       "zervalon: cannot read the input: Input/output error\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    FailingSource source(c.typed, c.error);
    StringSink out;
    StringSink err;
    EXPECT_EQ(runDialog(source, out, err, Console{}), 1);
    EXPECT_EQ(err.text, c.err);
    // Up to the failure the output is what the input ending there writes.
    EXPECT_EQ(out.text, runScript(c.typed).out);
  }
}

// When the input gives out for a reason and the output then fails too, both
// are told, the input's reason first; a reader that went away hears nothing
// of its own end.
TEST(HostileInput, BothProblemsAreTold) {
  const std::string unreadable = "zervalon: expected a real number for a\n";
  const struct {
    int error;
    std::string err;
  } cases[] = {
      {ENOSPC, unreadable +
                   "zervalon: cannot write the output: No space left on "
                   "device\n"},
      {EPIPE, unreadable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    StringSource source("3\n1\nx\n");
    RefusingSink out(0, c.error);
    StringSink err;
    EXPECT_EQ(runDialog(source, out, err, Console{}), 1);
    EXPECT_EQ(err.text, c.err);
  }
  FailingSource source("3\n", EIO);
  RefusingSink out(0, ENOSPC);
  StringSink err;
  EXPECT_EQ(runDialog(source, out, err, Console{}), 1);
  EXPECT_EQ(err.text,
            "zervalon: cannot read the input: Input/output error\n"
            "zervalon: cannot write the output: No space left on device\n");
}

// The last line of the output ends with a line end, so that line counts and
// line readers see it; only where the person's own Enter key put one on
// the screen is none added.
TEST(HostileInput, OutputEndsWithALineEnd) {
  const std::string roots = "3\n1\n8\n0\n1\n3\ny\n";
  const struct {
    Console console;
    bool lineEnd;
  } cases[] = {
      {Console{}, true},
      {Console{.screen = true}, true},
      {Console{.keyboard = true}, true},
      {Console{.screen = true, .keyboard = true}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.console.screen << c.console.keyboard);
    StringSource source(roots);
    StringSink out;
    StringSink err;
    EXPECT_EQ(runDialog(source, out, err, c.console), 0);
    EXPECT_TRUE(endsWith(out.text, c.lineEnd ? "Exit?[y/n]\n" : "Exit?[y/n]"));
  }
}

}  // namespace
}  // namespace zervalon
