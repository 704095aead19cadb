// The rules for a person typing at a terminal: a mistyped answer is asked
// again instead of ending the session, the exit question takes the whole
// line, and an interrupt stops a listing but not the session.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <string_view>

#include "console/dialog.h"
#include "tests/support/capture.h"
#include "tests/support/session.h"

namespace zervalon {
namespace {

using testing::LineSource;
using testing::StringSink;

using Outcome = testing::Session;

Outcome type(std::string lines, Console console = {.keyboard = true}) {
  return testing::runSession<LineSource>(std::move(lines), console);
}

constexpr std::string_view kOperations =
    "Choose the desired operation:\n"
    "1)Compute z^c for given complex numbers z and c.\n"
    "2)Solve the equation z^c=w for given complex c and w.\n"
    "3)Compute z^r for given complex number z and rational r.\n"
    "4)Solve the equation z^r=w for given complex w and rational r.\n";

constexpr std::string_view kMethods =
    "Choose method of input\n"
    "1)Normal (Input the complex number in the form a+ib).\n"
    "2)Exponential (Input the complex number in the form r*exp(i*theta)).\n";

// A mistyped line is told on standard error, its prompt is written again
// right behind the first one, and from there the session is the one typed
// without the mistake.
TEST(Keyboard, AMistypedAnswerIsAskedAgain) {
  const struct {
    std::string typed;
    std::string clean;  // the same session without the mistake
    std::string_view prompt;
    std::string err;
  } cases[] = {
      // "a+ib" taken literally: 1 and +2 are read, the "i" is not a method.
      {"1\n1\n1+2i\n1\n3\n0\ny\n", "1\n1\n1\n2\n1\n3\n0\ny\n", kMethods,
       "zervalon: expected a whole number for the input method\n"},
      {"3\n1\n8\n0\nabc\n1\n3\ny\n", "3\n1\n8\n0\n1\n3\ny\n",
       "n=", "zervalon: expected a whole number for n\n"},
      {"x\n3\n1\n8\n0\n1\n3\ny\n", "3\n1\n8\n0\n1\n3\ny\n", kOperations,
       "zervalon: expected a whole number for the menu choice\n"},
      // An arrow key pressed while editing.
      {"1\n1\n2\n\x1b[D0\n0\n1\n3\n0\ny\n", "1\n1\n2\n0\n1\n3\n0\ny\n",
       "b=", "zervalon: expected a real number for b\n"},
      // The whole rest of the line goes, numbers after the mistake too.
      {"4\n2\n1 x 5\n0.5\n3\n1\ny\n", "4\n2\n1\n0.5\n3\n1\ny\n",
       "theta=", "zervalon: expected a real number for theta\n"},
      // A number too large for its type is told with its range, and asked
      // again like a mistake.
      {"3\n1\n1\n0\n1\n99999999999\n4\ny\n", "3\n1\n1\n0\n1\n4\ny\n", "d=",
       "zervalon: 99999999999 is out of range for d "
       "(-2147483648 to 2147483647)\n"},
      {"1\n1\n1e999 5\n2\n0\n1\n3\n0\ny\n", "1\n1\n2\n0\n1\n3\n0\ny\n", "a=",
       "zervalon: 1e999 is out of range for a (-1.79769e+308 to "
       "1.79769e+308)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const Outcome got = type(c.typed);
    const Outcome want = type(c.clean);
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.err, c.err);
    std::string once = got.out;
    const std::string twice = std::string(c.prompt) + std::string(c.prompt);
    const auto at = once.find(twice);
    ASSERT_NE(at, std::string::npos) << "the prompt is not asked again";
    once.erase(at, c.prompt.size());
    EXPECT_EQ(once, want.out);
  }
}

// The end of the input keeps its meaning after a mistake, and a script is
// never asked again.
TEST(Keyboard, TheEndOfTheInputStillEnds) {
  const Outcome ended = type("3\n1\nx\n");
  EXPECT_EQ(ended.status, 1);
  EXPECT_EQ(ended.err,
            "zervalon: expected a real number for a\n"
            "zervalon: expected a real number for a, found the end of the "
            "input\n");

  const Outcome atMenu = type("x\n");
  EXPECT_EQ(atMenu.status, 0);
  EXPECT_EQ(atMenu.err,
            "zervalon: expected a whole number for the menu choice\n");

  const Outcome script = type("3\n1\nx\n1\n0\n1\n3\ny\n", Console{});
  EXPECT_EQ(script.status, 1);
  EXPECT_EQ(script.err, "zervalon: expected a real number for a\n");
}

// At a terminal the exit question is answered by the first character of
// the line; the rest of it is never read as the menu choice.
TEST(Keyboard, TheExitQuestionTakesTheLine) {
  const std::string roots = "3\n1\n8\n0\n1\n3\n";
  const struct {
    std::string typed;
    std::string same;
  } cases[] = {
      {roots + "no\n" + roots + "yes\n", roots + "n\n" + roots + "y\n"},
      {roots + "  nope 2\n" + roots + "y\n", roots + "n\n" + roots + "y\n"},
      {roots + "Yes\n" + roots + "y please\n", roots + "Y\n" + roots + "y\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const Outcome got = type(c.typed);
    const Outcome want = type(c.same);
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.err, "");
    EXPECT_EQ(got.out, want.out);
  }
  // A script's answer is one character: "no" leaves "o" for the menu.
  const Outcome script = type(roots + "no\n", Console{});
  EXPECT_EQ(script.status, 1);
  EXPECT_EQ(script.err,
            "zervalon: expected a whole number for the menu choice\n");
}

// Raises an interrupt once the listing has written enough, as a person's
// Ctrl-C would.
class InterruptingSink final : public TextSink {
 public:
  void write(std::string_view bytes) override {
    text.append(bytes);
    if (!raised && text.size() > 200000) {
      raised = true;
      std::raise(SIGINT);
    }
  }
  std::string text;
  bool raised = false;
};

// At a terminal an interrupt stops the listing after the line under way,
// says how many values were shown, and the exit question follows.
TEST(Keyboard, AnInterruptStopsTheListingNotTheSession) {
  LineSource source("3\n1\n1\n0\n1\n2000000000\ny\n");
  InterruptingSink out;
  StringSink err;
  const int status =
      runDialog(source, out, err, Console{.screen = true, .keyboard = true});
  EXPECT_EQ(status, 0);
  EXPECT_EQ(err.text, "");
  ASSERT_TRUE(out.raised);
  const std::string& text = out.text;
  const auto report = text.rfind("Interrupted: ");
  ASSERT_NE(report, std::string::npos);
  EXPECT_EQ(text.substr(text.find('\n', report)), "\nExit?[y/n]");
  // Every line before the report is a whole value.
  const std::string shown = text.substr(report + 13);
  const std::string count = shown.substr(0, shown.find(' '));
  EXPECT_EQ(shown.substr(count.size()),
            " of 2000000000 values shown\nExit?[y/n]");
  const std::string listing =
      text.substr(0, report).substr(text.rfind("\x1b[2J", report) + 4);
  EXPECT_EQ(std::to_string(std::count(listing.begin(), listing.end(), '\n')),
            count);
  EXPECT_EQ(listing.back(), '\n');
}

}  // namespace
}  // namespace zervalon
