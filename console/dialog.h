// The calculator's dialog: the menu loop, the entry of the operands, the
// screen clearing and the exit question.
#pragma once

#include "complex/text.h"
#include "console/platform.h"

namespace zervalon {

// Runs the dialog on the standard descriptors until the user answers "y" to
// the outermost "Exit?[y/n]", and returns the process exit status:
//   0 after that "y", or when the input ends at the menu or the exit
//     question (a line end is written so the shell prompt starts afresh);
//   1 when the input ends anywhere else, holds text that is not the number
//     asked for, or the output cannot be written; one line on standard
//     error says which.
int runMenuLoop();

// The same dialog on any input and outputs.  On a terminal each line is
// written as soon as it ends and the screen is cleared with an escape
// sequence; elsewhere the output is written in large blocks, and each clear
// shows as a form feed.
int runDialog(ByteSource& input, TextSink& output, TextSink& errors,
              bool terminal);

}  // namespace zervalon
