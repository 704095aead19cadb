// The dialog itself: the menu loop, the operand entry, the screen clears,
// and the one place where unreadable answers and the end of input are met.

#include "console/dialog.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/input.h"
#include "picture/picture.h"
#include "powers/request.h"
#include "powers/result.h"

namespace zervalon {
namespace {

// Thrown to leave the dialog from wherever a read found nothing to go on.
struct DialogEnd {
  int status;
  std::string message;  // for standard error, empty for none
};

enum class Ending { quietly, withError };

// What a number too large for its type means: a mistake that is told, or,
// on the menu, one more choice that is not 1 to 4.
enum class TooLarge { told, wrongChoice };

// One question of the dialog: what it wants and what it names, for the
// messages when the answer is not that ("expected a whole number for n",
// "... is out of range for n"); the prompt that is written again when a
// person is asked again; what the end of the input there means; and what
// a number too large for an int means.
struct Question {
  std::string_view what;
  std::string_view name;
  std::string_view prompt;
  Ending atEnd = Ending::withError;
  TooLarge tooLarge = TooLarge::told;
};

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

// Any whole number but 1 to 4 is a wrong choice, however large.
constexpr Question kChoice{"a whole number", "the menu choice", kOperations,
                           Ending::quietly, TooLarge::wrongChoice};
constexpr Question kMethod{"a whole number", "the input method", kMethods};
constexpr Question kA{"a real number", "a", "a="};
constexpr Question kB{"a real number", "b", "b="};
constexpr Question kR{"a real number", "r", "r="};
constexpr Question kTheta{"a real number", "theta", "theta="};
constexpr Question kN{"a whole number", "n", "n="};
constexpr Question kD{"a whole number", "d", "d="};

// The two input methods, 1 and 2: the numbers each asks for, and the form
// they give the operand.
struct InputMethod {
  const Question& first;
  const Question& second;
  Operand::Form form;
};

constexpr InputMethod kInputMethods[] = {
    {kA, kB, Operand::Form::rectangular},
    {kR, kTheta, Operand::Form::polar},
};

std::string expected(const Question& question) {
  return "expected " + std::string(question.what) + " for " +
         std::string(question.name);
}

// The range a typed number must lie in, for the message about one outside
// it: the ints', and for reals the doubles', written as the program writes
// every number.
std::string rangeOf(int /*type*/) {
  return std::to_string(std::numeric_limits<int>::min()) + " to " +
         std::to_string(std::numeric_limits<int>::max());
}
std::string rangeOf(double /*type*/) { return "-1.79769e+308 to 1.79769e+308"; }
std::string rangeOf(const digits::Decimal& /*type*/) {
  const std::string limit = std::to_string(digits::kMaxTypedExponent);
  return "exponents -" + limit + " to " + limit;
}

// A name as a message shows it: each control character escaped as C
// writes it ("\n", "\t", "\r", else "\x1b"), so that no name can forge a
// line of its own.  Every other byte stays as it is.
std::string shownName(std::string_view name) {
  constexpr std::string_view kHex = "0123456789abcdef";
  std::string shown;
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
  return shown;
}

class Dialog {
 public:
  Dialog(ByteSource& source, TextSink& output, TextSink& errors,
         Console console, std::string_view picture, int digits)
      : out_(output, console.screen),
        in_(source, out_),
        errors_(errors),
        console_(console),
        picture_(picture),
        digits_(digits) {}

  void runMenuLoop();
  // Ends the output the way a finished session does: with a line end,
  // unless the person's Enter key already put one on the screen.
  void finish() {
    if (!console_.echoesAnswers()) closeLine();
  }
  // Writes everything still buffered.
  void flush() { out_.flush(); }
  // Ends the line under way, so what follows starts on a fresh one.
  void closeLine() { out_.put('\n'); }
  // True when a picture could not be written.
  bool pictureFailed() const { return pictureFailed_; }

 private:
  void clearScreen();
  void menu();
  // The exit question; true when answered "y".
  bool exitAnswered();
  // An operand as it was typed (powers/request.h).
  Operand readComplex();
  // Writes a number's prompt on a line of its own and reads the number: as
  // typed in the digits mode, within its limits; otherwise as the double a
  // text of any length reads as, handed on as that double's decimal.
  digits::Decimal readPart(const Question& question);
  // Writes the heading of an operand's entry, then reads the operand.
  Operand readOperand(std::string_view heading);
  // Sets the request's operands and its digits from what was entered.
  void setOperands(Request& request, const Operand& first,
                   const Operand& second) const;
  void generalChoice(bool solve);
  void rationalChoice(bool solve);
  void show(const Result& result);
  void picture(const Result& result, int shown);
  int readWhole(const Question& question);
  double readReal(const Question& question);
  digits::Decimal readDecimal(const Question& question);
  template <class Value>
  Value ask(const Question& question,
            Input::Status (Input::*read)(Value& value));

  TextOut out_;
  Input in_;
  TextSink& errors_;
  Console console_;
  std::string_view picture_;
  int digits_;
  bool pictureFailed_ = false;
};

// Clears the screen without starting a process.  On a terminal the cursor
// goes home and the screen is erased; the scroll-back, and with it the
// person's earlier work, stays.  A console that takes no escape sequences
// is cleared by its own calls instead.  In a file or a pipe a form feed
// marks where a screen begins.  Either way the bytes go to the descriptor
// ahead of text still waiting for its line end, as if an external command
// had written them: after a wrong choice the new screen begins "WRONG
// INPUTWelcome to Zervalon".
void Dialog::clearScreen() {
  if (console_.screen && console_.clear != nullptr) {
    out_.flushToPoint();
    console_.clear();
  } else if (console_.screen) {
    out_.insertAtFlushPoint("\x1b[H\x1b[2J");
    out_.flushToPoint();
  } else {
    out_.insertAtFlushPoint("\f");
  }
}

void Dialog::menu() {
  clearScreen();
  out_.put(
      "Welcome to Zervalon\n"
      "Every value of powers of complex numbers, on every branch of the "
      "logarithm.\n"
      "\n");
  out_.put(kOperations);
  out_.flushPoint();
}

// A wrong menu choice runs a whole new menu loop inside the current pass,
// and each such loop must be left with its own "y".  The loops are counted
// instead of nested as calls, so any number of them takes constant stack.
void Dialog::runMenuLoop() {
  MenuNesting<std::uint64_t> enclosing;
  for (;;) {
    menu();
    const int choice = readWhole(kChoice);
    clearScreen();
    switch (choice) {
      case 1:
      case 2:
        generalChoice(choice == 2);
        break;
      case 3:
      case 4:
        rationalChoice(choice == 4);
        break;
      default:
        // No line end and no flush: the message lands on the nested
        // loop's first line, behind its clear.
        out_.put("WRONG INPUT");
        enclosing.enter();
        continue;
    }
    // Leaving a loop with "y" brings back the enclosing loop's question.
    while (exitAnswered()) {
      if (!enclosing.leave()) return;
    }
  }
}

bool Dialog::exitAnswered() {
  out_.put("Exit?[y/n]");
  out_.flushPoint();
  char answer = 0;
  if (in_.readChar(answer) == Input::Status::ended) throw DialogEnd{0, {}};
  // A person answers with a line: "yes" and "no" mean what they say, and
  // nothing of them is left for the menu.
  if (console_.answersTakeTheLine()) in_.discardLine();
  return answer == 'y';
}

Operand Dialog::readComplex() {
  for (;;) {
    out_.endLine();
    out_.put(kMethods);
    const int method = readWhole(kMethod);
    if (method == 1 || method == 2) {
      const InputMethod& chosen = kInputMethods[method - 1];
      Operand entered;
      entered.form = chosen.form;
      entered.first = readPart(chosen.first);
      entered.second = readPart(chosen.second);
      return entered;
    }
    // The next pass's first line end closes the message's line.
    out_.put("WRONG INPUT");
  }
}

digits::Decimal Dialog::readPart(const Question& question) {
  out_.endLine();
  out_.put(question.prompt);
  if (digits_ > 0) return readDecimal(question);
  return shortestDecimal(readReal(question));
}

Operand Dialog::readOperand(std::string_view heading) {
  out_.put(heading);
  out_.endLine();
  return readComplex();
}

// Choices 1 and 2: every value of z^c, or the solutions of z^c = w.
void Dialog::generalChoice(bool solve) {
  Request request;
  request.operation = solve ? Operation::solvePower : Operation::power;
  const Operand first = readOperand(solve ? "Input c" : "Input z");
  clearScreen();
  const Operand second = readOperand(solve ? "Input w" : "Input c");
  clearScreen();
  setOperands(request, first, second);
  show(Result(request));
}

void Dialog::setOperands(Request& request, const Operand& first,
                         const Operand& second) const {
  request.first = first;
  request.second = second;
  request.digits = digits_;
}

// Choices 3 and 4: the values of z^(n/d), or the solutions of z^(n/d) = w.
void Dialog::rationalChoice(bool solve) {
  Request request;
  request.operation =
      solve ? Operation::solveRationalPower : Operation::rationalPower;
  const Operand first = readOperand(solve ? "Input w" : "Input z");
  setOperands(request, first, {});
  clearScreen();
  out_.put("Input r=n/d (n and d must be integers)");
  out_.endLine();
  out_.endLine();
  out_.put(kN.prompt);
  request.n = readWhole(kN);
  out_.endLine();
  out_.put(kD.prompt);
  request.d = readWhole(kD);
  clearScreen();
  show(Result(request));
}

// Writes the result, and its picture when a picture file is named.  A person
// watching a listing at a terminal can stop it with an interrupt and is told
// how many values were shown.
void Dialog::show(const Result& result) {
  const ListingTarget target =
      console_.screen ? ListingTarget::screen : ListingTarget::stream;
  std::optional<InterruptCatcher> interrupt;
  if (result.isListing() && console_.listingStopsOnInterrupt()) {
    interrupt.emplace();
  }
  const int shown = writeResult(out_, result, target, [&interrupt] {
    return interrupt && interrupt->caught();
  });
  if (result.isListing() && shown < result.count()) {
    out_.put("Interrupted: " + std::to_string(shown) + " of " +
             std::to_string(result.count()) + " values shown");
    out_.endLine();
    // Keys pressed in haste to stop the listing answer nothing.
    in_.discardTypedAhead();
  }
  interrupt.reset();
  if (!picture_.empty()) picture(result, shown);
}

// Writes the picture of result in place of the last one; a failure is told
// and the dialog goes on.
void Dialog::picture(const Result& result, int shown) {
  std::string reason;
  try {
    FileReplacement file{std::string(picture_)};
    // On the heap: the buffer is large for a stack, and lives only here.
    const auto out = std::make_unique<TextOut>(file, false);
    drawResult(*out, result, shown);
    out->flush();
    file.commit();
    return;
  } catch (const OutputClosed& failed) {
    reason = reasonOf(failed);
  } catch (const FileIsOwnStream& own) {
    reason = own.stream == StandardOutput::Stream::output
                 ? "it is the program's own standard output"
                 : "it is the program's own standard error";
  }
  pictureFailed_ = true;
  reportError(errors_, "cannot write the picture '" + shownName(picture_) +
                           "': " + reason);
}

int Dialog::readWhole(const Question& question) {
  return ask(question, &Input::readWhole);
}

double Dialog::readReal(const Question& question) {
  return ask(question, &Input::readReal);
}

digits::Decimal Dialog::readDecimal(const Question& question) {
  return ask(question, &Input::readDecimal);
}

// The one place where the end of the input, unreadable text and numbers
// out of range are noticed.  A script that holds text which is not the
// number asked for ends; a person at a terminal is told what was wrong and
// asked the same question again, as if the rest of the mistyped line had
// never been typed.
template <class Value>
Value Dialog::ask(const Question& question,
                  Input::Status (Input::*read)(Value& value)) {
  for (;;) {
    out_.flushPoint();
    Value value{};
    std::string problem;
    switch ((in_.*read)(value)) {
      case Input::Status::ok:
        return value;
      case Input::Status::ended:
        if (question.atEnd == Ending::quietly) throw DialogEnd{0, {}};
        throw DialogEnd{1, expected(question) + ", found the end of the input"};
      case Input::Status::unreadable:
        problem = expected(question);
        break;
      case Input::Status::outOfRange:
        // 0, like the number typed, is no choice.
        if (question.tooLarge == TooLarge::wrongChoice) return Value{};
        problem = in_.numberText() + " is out of range for " +
                  std::string(question.name) + " (" + rangeOf(Value{}) + ")";
        break;
      case Input::Status::tooManyDigits:
        problem = in_.numberText() + " has too many digits for " +
                  std::string(question.name) + " (at most " +
                  std::to_string(digits::kMaxTypedDigits) +
                  " significant digits are kept)";
        break;
    }
    if (!console_.asksAgain()) throw DialogEnd{1, problem};
    reportError(errors_, problem);
    in_.discardLine();
    out_.put(question.prompt);
  }
}

}  // namespace

void reportError(TextSink& errors, std::string_view message) {
  std::string line = "zervalon: ";
  line += message;
  line += '\n';
  try {
    errors.write(line);
  } catch (const OutputClosed&) {
    // Nowhere left to say it; the exit status still tells.
  }
}

void reportOutputFailure(TextSink& errors, const OutputClosed& closed) {
  // A reader that went away wants nothing more, not even a message.
  if (closed.error == EPIPE) return;
  reportError(errors, "cannot write the output: " + reasonOf(closed));
}

int runDialog(ByteSource& input, TextSink& output, TextSink& errors,
              Console console, std::string_view picture, int digits) {
  Dialog dialog(input, output, errors, console, picture, digits);
  int status = 0;
  // Why the input could not go on; said before any trouble with the output.
  std::string inputReason;
  try {
    try {
      dialog.runMenuLoop();
      dialog.finish();
    } catch (const DialogEnd& end) {
      status = end.status;
      inputReason = end.message;
      // The shell prompt, or the message, starts on a fresh line.
      dialog.closeLine();
    } catch (const InputFailed& failed) {
      status = 1;
      inputReason =
          std::string("cannot read the input: ") + std::strerror(failed.error);
      dialog.closeLine();
    }
    dialog.flush();
  } catch (const OutputClosed& closed) {
    if (!inputReason.empty()) reportError(errors, inputReason);
    reportOutputFailure(errors, closed);
    return 1;
  } catch (const std::exception& failure) {
    // No input should lead here; should anything still go wrong, it is
    // told in one line instead of ending the program by a signal.
    reportError(errors, std::string("internal error: ") + failure.what());
    return 1;
  }
  if (!inputReason.empty()) reportError(errors, inputReason);
  if (dialog.pictureFailed()) return 1;
  return status;
}

int runDialogOnStandardStreams(std::string_view picture, int digits) {
  StandardInput input;
  StandardOutput output(StandardOutput::Stream::output);
  StandardOutput errors(StandardOutput::Stream::error);
  Console console{.screen = outputIsTerminal(), .keyboard = inputIsTerminal()};
  if (console.screen && !prepareTerminalOutput()) console.clear = clearConsole;
  return runDialog(input, output, errors, console, picture, digits);
}

}  // namespace zervalon
