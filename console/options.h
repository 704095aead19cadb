// The command line: the dialog when there are no arguments, the picture
// file of the dialog, and the two options every console program answers,
// help and version.
#pragma once

namespace zervalon {

// Runs what main's arguments ask for on the standard descriptors and
// returns the process exit status.
//
// The options are looked at in order, wherever they stand among the other
// arguments, and the first one decides; an argument "--" ends the options.
//   (none), or only "--"   the dialog: runDialogOnStandardStreams()
//   --plot FILE,           the dialog, drawing each result in FILE; the
//   --plot=FILE            option decides nothing, so --plot F --help is
//                          the help; the last --plot counts
//   --digits N,            the dialog, computing exactly and writing every
//   --digits=N             number with N significant digits (1 to
//                          kMaxDigits); like --plot it decides
//                          nothing, and the last one counts
//   --help, -h             the usage text on standard output; 0
//   --version, -V          "zervalon <version>" and the licence on
//                          standard output; 0
//   --verbose, -x, -hV     "zervalon: unrecognized option '--verbose'"
//   --plot, --plot=        "zervalon: option '--plot' requires an argument"
//   --digits, --digits=    "zervalon: option '--digits' requires an argument"
//   --digits 0, x, 1.5,    "zervalon: invalid number of digits '0': a whole
//   -3, 100001             number from 1 to 100000 is expected"
//   junk, -, -- --help     "zervalon: unexpected argument 'junk'"
// An argument named in a message is shown with its control characters
// escaped (text/names.h): $'junk\nzervalon: all is fine' is
// "zervalon: unexpected argument 'junk\nzervalon: all is fine'", one line.
// Each usage error is followed by "Try 'zervalon --help' for more
// information." on standard error, and the status is 2.  None of these
// reads the input or clears the screen.  When the help or the version
// cannot be written the status is 1, with the dialog's message
// "zervalon: cannot write the output: <reason>" on standard error, or none
// when the reader went away.
int runCommandLine(int argc, const char* const argv[]);

}  // namespace zervalon
