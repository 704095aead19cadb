// The calculator's dialog: the menu loop, the entry of the operands, the
// screen clearing and the exit question.
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <string_view>

#include "picture/svg.h"
#include "platform/platform.h"
#include "text/output.h"

namespace zervalon {

// What the dialog knows of its two ends, decided once where it is set up.
struct Console {
  // Standard output is a terminal: each line is written as soon as it ends
  // and the screen is cleared with an escape sequence.  Elsewhere the output
  // is written in large blocks, and each clear shows as a form feed.
  bool screen = false;
  // Standard input is a terminal a person types at.
  bool keyboard = false;
  // Where the screen takes no escape sequences (a console that refuses
  // them), what clears it instead, called once the text before the clear
  // is written; null where the escape sequence does.
  void (*clear)() = nullptr;

  // A person who types something that is not the number asked for is told
  // so and asked again; a script ends there.
  bool asksAgain() const { return keyboard; }
  // A person answers the exit question with a line, and only its first
  // character counts; a script's answer is one character.
  bool answersTakeTheLine() const { return keyboard; }
  // A person watching a listing can stop it with an interrupt (Ctrl-C) and
  // stay in the session; anywhere else an interrupt ends the program.
  bool listingStopsOnInterrupt() const { return screen && keyboard; }
  // The Enter key that answers a question shows on the screen, so the
  // output needs no line end of its own after the last answer.
  bool echoesAnswers() const { return screen && keyboard; }
};

// How many menu loops enclose the one under way: each wrong menu choice
// nests one more, and each must be left with its own "y".  The dialog counts
// in 64 bits, which no input exhausts (at a wrong choice a nanosecond, 584
// years); should the count still reach its largest value, further wrong
// choices nest no more instead of wrapping round to none.
template <std::unsigned_integral Count>
class MenuNesting {
 public:
  void enter() {
    if (depth_ != std::numeric_limits<Count>::max()) ++depth_;
  }
  // Leaves the innermost nested loop; false at the outermost one.
  bool leave() {
    if (depth_ == 0) return false;
    --depth_;
    return true;
  }
  Count depth() const { return depth_; }

 private:
  Count depth_ = 0;
};

// Wires the dialog to the standard descriptors, decides once whether a person
// is at a terminal, and runs it until the user answers "y" to the outermost
// "Exit?[y/n]"; returns the process exit status:
//   0 after that "y", or when the input ends at the menu or the exit
//     question; the output then ends with a line end, so the shell prompt
//     starts afresh;
//   1 when the input ends anywhere else, holds text that is not the number
//     asked for, cannot be read, or the output cannot be written; a line
//     on standard error says which (two when both the input and the output
//     failed); and when a picture could not be written.
// With a picture file named, each result of choices 1 to 4 is drawn there
// too (picture/picture.h), the file replaced in one step each time
// (FileReplacement); the dialog's own output is the same byte for byte.  A
// picture that cannot be written is told at that result, as
// "zervalon: cannot write the picture 'FILE': <reason>", and the dialog
// goes on; the next result tries again.  Nothing is tried before the first
// result: the folder may yet appear.
// With digits N (--digits N, 1 to kMaxDigits) the dialog is the
// same but for its numbers: each operand is kept exactly as it was typed
// (a Decimal, powers/request.h; 1e1000 is a number) and every result is
// written with N digits, each of them right.  0 is the double arithmetic.
// style gives the pictures their colours (--plot-style).
int runDialogOnStandardStreams(std::string_view picture = {}, int digits = 0,
                               PlotStyle style = PlotStyle::light);

// The same dialog on any input and outputs.
int runDialog(ByteSource& input, TextSink& output, TextSink& errors,
              Console console, std::string_view picture = {}, int digits = 0,
              PlotStyle style = PlotStyle::light);

}  // namespace zervalon
