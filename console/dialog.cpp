// The dialog itself: the menu loop, the operand entry, the screen clears,
// and the one place where unreadable answers and the end of input are met.

#include "console/dialog.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "console/input.h"
#include "console/messages.h"
#include "console/picture_file.h"
#include "console/report.h"
#include "powers/request.h"
#include "powers/result.h"

namespace zervalon {
namespace {

// Thrown to leave the dialog from wherever a read found nothing to go on.
struct DialogEnd {
  int status;
  std::string message;  // for standard error, empty for none
};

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

class Dialog {
 public:
  Dialog(ByteSource& source, TextSink& output, TextSink& errors,
         Console console, std::string_view picture, int digits, PlotStyle style)
      : out_(output, console.screen),
        in_(source, out_),
        errors_(errors),
        console_(console),
        picture_(picture),
        digits_(digits),
        style_(style) {}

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
  Decimal readPart(const Question& question);
  // Writes the heading of an operand's entry, then reads the operand.
  Operand readOperand(std::string_view heading);
  // Sets the request's operands and its digits from what was entered.
  void setOperands(Request& request, const Operand& first,
                   const Operand& second) const;
  void generalChoice(bool solve);
  void rationalChoice(bool solve);
  void show(const Result& result);
  int readWhole(const Question& question);
  double readReal(const Question& question);
  Decimal readDecimal(const Question& question);
  template <class Value>
  Value ask(const Question& question,
            Input::Status (Input::*read)(Value& value));

  TextOut out_;
  Input in_;
  TextSink& errors_;
  Console console_;
  std::string_view picture_;
  int digits_;
  PlotStyle style_;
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
  out_.put(kWelcome);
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
        out_.put(kWrongInput);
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
  out_.put(kExitQuestion);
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

Decimal Dialog::readPart(const Question& question) {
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
  out_.put(kRationalEntry);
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
    out_.put(interruptedMessage(shown, result.count()));
    out_.endLine();
    // Keys pressed in haste to stop the listing answer nothing.
    in_.discardTypedAhead();
  }
  interrupt.reset();
  if (!picture_.empty() &&
      !writePictureFile(picture_, result, shown, style_, errors_)) {
    pictureFailed_ = true;
  }
}

int Dialog::readWhole(const Question& question) {
  return ask(question, &Input::readWhole);
}

double Dialog::readReal(const Question& question) {
  return ask(question, &Input::readReal);
}

Decimal Dialog::readDecimal(const Question& question) {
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
    const Input::Status status = (in_.*read)(value);
    if (status == Input::Status::ok) return value;
    if (status == Input::Status::ended && question.atEnd == Ending::quietly) {
      throw DialogEnd{0, {}};
    }
    // 0, like the number typed, is no choice.
    if (status == Input::Status::outOfRange &&
        question.tooLarge == TooLarge::wrongChoice) {
      return Value{};
    }
    std::string problem =
        problemMessage(question, status, in_.numberText(), rangeText(Value{}));
    if (status == Input::Status::ended || !console_.asksAgain()) {
      throw DialogEnd{1, std::move(problem)};
    }
    reportError(errors_, problem);
    in_.discardLine();
    out_.put(question.prompt);
  }
}

}  // namespace

int runDialog(ByteSource& input, TextSink& output, TextSink& errors,
              Console console, std::string_view picture, int digits,
              PlotStyle style) {
  Dialog dialog(input, output, errors, console, picture, digits, style);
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
      inputReason = inputFailedMessage(failed.error);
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

int runDialogOnStandardStreams(std::string_view picture, int digits,
                               PlotStyle style) {
  StandardInput input;
  StandardOutput output(StandardOutput::Stream::output);
  StandardOutput errors(StandardOutput::Stream::error);
  Console console{.screen = outputIsTerminal(), .keyboard = inputIsTerminal()};
  if (console.screen && !prepareTerminalOutput()) console.clear = clearConsole;
  return runDialog(input, output, errors, console, picture, digits, style);
}

}  // namespace zervalon
