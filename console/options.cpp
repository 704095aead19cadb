// The command line: which options were given, and the help and version
// texts; everything else is the dialog's.

#include "console/options.h"

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/dialog.h"
#include "console/report.h"
#include "platform/platform.h"
#include "powers/request.h"
#include "text/names.h"
#include "text/output.h"

namespace zervalon {
namespace {

constexpr std::string_view kHelp =
    "Usage: zervalon [OPTION]\n"
    "Compute every value of powers of complex numbers, on every branch of\n"
    "the logarithm, in a dialog on standard input and standard output.\n"
    "\n"
    "The menu offers four operations:\n"
    "  1  z^c for complex z and c, as one formula in an integer k\n"
    "  2  the solutions of z^c = w for complex c and w\n"
    "  3  the d values of z^(n/d) for complex z and integers n and d\n"
    "  4  the solutions of z^(n/d) = w for complex w and integers n and d\n"
    "\n"
    "Options:\n"
    "      --digits=N   compute exactly and write every number with N\n"
    "                   significant digits, each of them right (N from 1 to\n"
    "                   100000); the operands are the decimals typed, up to\n"
    "                   1e+100000 in magnitude and 100000 digits each\n"
    "      --plot=FILE  after each result, draw its values in FILE, an SVG\n"
    "                   picture (an Argand diagram) replaced each time\n"
    "      --plot-style=STYLE\n"
    "                   the colours of the pictures: light (the default),\n"
    "                   dark, or auto (dark where the viewer prefers it)\n"
    "  -h, --help       display this help and exit\n"
    "  -V, --version    output version information and exit\n"
    "\n"
    "Exit status:\n"
    "  0  the dialog was left with y, or its input ended at the menu or at\n"
    "     the exit question\n"
    "  1  an answer was not the number asked for, the input ended in the\n"
    "     middle of an entry, the input or the output failed, or a picture\n"
    "     could not be written\n"
    "  2  an unrecognized option, an option without its argument, a bad N,\n"
    "     a bad STYLE, or an unexpected argument\n"
    "\n"
    "Example: zervalon --digits 30 computes the cube roots of 8 (choice 3,\n"
    "z = 8, n = 1, d = 3) as 2+0i, -1+1.73205080756887729352744634151i\n"
    "and -1+-1.73205080756887729352744634151i.\n"
    "\n"
    "See zervalon(1).\n";

// ZERVALON_VERSION is the project's version, handed over by the build from
// its one place.
constexpr std::string_view kVersion =
    "zervalon " ZERVALON_VERSION
    "\n"
    "Copyright (C) 2026 the Zervalon developers\n"
    "License MIT: <https://opensource.org/license/mit>\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

enum class Action {
  dialog,
  help,
  version,
  unrecognizedOption,
  missingArgument,
  unexpectedArgument,
  badDigits,
  badStyle,
};

struct Command {
  Action action = Action::dialog;
  // The argument at fault in a usage error.
  std::string_view argument;
  // The picture file of --plot, empty when none is named.
  std::string_view picture;
  // N of --digits, 0 for none.
  int digits = 0;
  // The pictures' colours, of --plot-style.
  PlotStyle style = PlotStyle::light;
};

constexpr std::string_view kPlot = "--plot";
constexpr std::string_view kDigits = "--digits";
constexpr std::string_view kPlotStyle = "--plot-style";

// The value of the option at arguments[i], or none when that is another
// argument: "--plot FILE" takes the next argument, and steps i past it;
// "--plot=FILE" takes its own rest.  Empty when no value follows.
std::optional<std::string_view> optionValue(
    std::string_view option, std::span<const char* const> arguments,
    std::size_t& i) {
  const std::string_view argument = arguments[i];
  if (argument == option) {
    return i + 1 < arguments.size() ? arguments[++i] : "";
  }
  if (argument.starts_with(option) && argument.size() > option.size() &&
      argument[option.size()] == '=') {
    return argument.substr(option.size() + 1);
  }
  return std::nullopt;
}

// N of --digits N: a whole number from 1 to kMaxDigits, written
// with decimal digits alone; 0 for anything else.
int digitsCount(std::string_view text) {
  while (text.size() > 1 && text.front() == '0') text.remove_prefix(1);
  if (text.empty() || text.size() > 6) return 0;
  int n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n <= kMaxDigits ? n : 0;
}

// STYLE of --plot-style STYLE, exactly as written; none for anything else.
std::optional<PlotStyle> plotStyle(std::string_view text) {
  if (text == "light") return PlotStyle::light;
  if (text == "dark") return PlotStyle::dark;
  if (text == "auto") return PlotStyle::automatic;
  return std::nullopt;
}

// Takes the option at arguments[i] into dialog when it is one of the
// dialog's own, --plot, --plot-style or --digits, and returns true; a usage
// error in it is left in dialog's action.
bool takeDialogOption(std::span<const char* const> arguments, std::size_t& i,
                      Command& dialog) {
  if (const auto style = optionValue(kPlotStyle, arguments, i)) {
    if (style->empty()) {
      dialog = {Action::missingArgument, kPlotStyle, {}};
    } else if (const std::optional<PlotStyle> known = plotStyle(*style)) {
      dialog.style = *known;
    } else {
      dialog = {Action::badStyle, *style, {}};
    }
    return true;
  }
  if (const auto file = optionValue(kPlot, arguments, i)) {
    // An empty name names no file.
    if (file->empty()) {
      dialog = {Action::missingArgument, kPlot, {}};
    } else {
      dialog.picture = *file;
    }
    return true;
  }
  if (const auto count = optionValue(kDigits, arguments, i)) {
    dialog.digits = digitsCount(*count);
    if (count->empty()) {
      dialog = {Action::missingArgument, kDigits, {}};
    } else if (dialog.digits == 0) {
      dialog = {Action::badDigits, *count, {}};
    }
    return true;
  }
  return false;
}

// The first option that decides, as getopt_long would see it: an operand
// before it does not stop it, and once the help or the version is asked for
// the rest is not looked at.  --plot, --plot-style and --digits decide
// nothing: they set
// up the dialog (the last one of each counts) and the arguments go on; like
// getopt_long they take the next argument as their value, whatever it is.
Command parse(std::span<const char* const> arguments) {
  bool optionsEnded = false;
  const char* firstOperand = nullptr;
  Command dialog;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const char* text = arguments[i];
    const std::string_view argument = text;
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
      continue;
    }
    // A lone "-" names standard input by custom: an operand, not an option.
    if (optionsEnded || argument.size() < 2 || argument.front() != '-') {
      if (firstOperand == nullptr) firstOperand = text;
      continue;
    }
    if (argument == "--help" || argument == "-h") return {Action::help, {}, {}};
    if (argument == "--version" || argument == "-V") {
      return {Action::version, {}, {}};
    }
    if (takeDialogOption(arguments, i, dialog)) {
      if (dialog.action != Action::dialog) return dialog;
      continue;
    }
    return {Action::unrecognizedOption, argument, {}};
  }
  if (firstOperand != nullptr) {
    return {Action::unexpectedArgument, firstOperand, {}};
  }
  return dialog;
}

// Writes one line on standard error, as the dialog does.
void report(std::string_view message) {
  StandardOutput errors(StandardOutput::Stream::error);
  reportError(errors, message);
}

// Writes text on standard output through the dialog's buffered output, and
// fails the way the dialog does: status 1 and one message, or no message
// for a reader that went away.
int writeOut(std::string_view text) {
  StandardOutput output(StandardOutput::Stream::output);
  try {
    TextOut out(output, false);
    out.put(text);
    out.flush();
  } catch (const OutputClosed& closed) {
    StandardOutput errors(StandardOutput::Stream::error);
    reportOutputFailure(errors, closed);
    return 1;
  }
  return 0;
}

// Writes the usage error's line and the pointer to the help; status 2.
int usageError(std::string_view line) {
  std::string message(line);
  message += "\nTry 'zervalon --help' for more information.";
  report(message);
  return 2;
}

// A usage error that names the argument at fault, escaped: no argument
// can forge a line of the message.
int usageError(std::string_view what, std::string_view argument,
               std::string_view after = {}) {
  std::string message(what);
  message += " ";
  message += quotedName(argument);
  message += after;
  return usageError(message);
}

}  // namespace

int runCommandLine(int argc, const char* const argv[]) {
  // A program may be started with no arguments at all, not even its name.
  const std::span<const char* const> all(
      argv, argc > 0 ? static_cast<std::size_t>(argc) : 0);
  const Command command = parse(all.empty() ? all : all.subspan(1));
  switch (command.action) {
    case Action::dialog:
      return runDialogOnStandardStreams(command.picture, command.digits,
                                        command.style);
    case Action::help:
      return writeOut(kHelp);
    case Action::version:
      return writeOut(kVersion);
    case Action::unrecognizedOption:
      return usageError("unrecognized option", command.argument);
    case Action::missingArgument:
      return usageError("option", command.argument, " requires an argument");
    case Action::unexpectedArgument:
      return usageError("unexpected argument", command.argument);
    case Action::badDigits:
      return usageError("invalid number of digits", command.argument,
                        ": a whole number from 1 to " +
                            std::to_string(kMaxDigits) + " is expected");
    case Action::badStyle:
      return usageError("invalid plot style", command.argument,
                        ": light, dark or auto is expected");
  }
  return 2;
}

}  // namespace zervalon
