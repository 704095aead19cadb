// What the dialog says: its menu, its questions, and what it tells a person
// whose answer is not the number a question asks for.  The texts sit here,
// beside the reader of the answers (console/input.h); the dialog only puts
// them in order.
#pragma once

#include <string>
#include <string_view>

#include "console/input.h"
#include "powers/request.h"

namespace zervalon {

// The banner above the menu, its empty line included.
inline constexpr std::string_view kWelcome =
    "Welcome to Zervalon\n"
    "Every value of powers of complex numbers, on every branch of the "
    "logarithm.\n"
    "\n";

inline constexpr std::string_view kOperations =
    "Choose the desired operation:\n"
    "1)Compute z^c for given complex numbers z and c.\n"
    "2)Solve the equation z^c=w for given complex c and w.\n"
    "3)Compute z^r for given complex number z and rational r.\n"
    "4)Solve the equation z^r=w for given complex w and rational r.\n";

inline constexpr std::string_view kMethods =
    "Choose method of input\n"
    "1)Normal (Input the complex number in the form a+ib).\n"
    "2)Exponential (Input the complex number in the form r*exp(i*theta)).\n";

inline constexpr std::string_view kRationalEntry =
    "Input r=n/d (n and d must be integers)";
inline constexpr std::string_view kWrongInput = "WRONG INPUT";
inline constexpr std::string_view kExitQuestion = "Exit?[y/n]";

// What the end of the input means at a question.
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

// Any whole number but 1 to 4 is a wrong choice, however large.
inline constexpr Question kChoice{"a whole number", "the menu choice",
                                  kOperations, Ending::quietly,
                                  TooLarge::wrongChoice};
inline constexpr Question kMethod{"a whole number", "the input method",
                                  kMethods};
inline constexpr Question kA{"a real number", "a", "a="};
inline constexpr Question kB{"a real number", "b", "b="};
inline constexpr Question kR{"a real number", "r", "r="};
inline constexpr Question kTheta{"a real number", "theta", "theta="};
inline constexpr Question kN{"a whole number", "n", "n="};
inline constexpr Question kD{"a whole number", "d", "d="};

// What is told when the answer to question is not the number asked for,
// by the status of its read; number is its text as Input::numberText keeps
// it, range the one of the type read (rangeText):
//   unreadable:    "expected a real number for a"
//   ended:         "expected a whole number for n, found the end of the
//                  input"
//   outOfRange:    "1e999 is out of range for a (-1.79769e+308 to
//                  1.79769e+308)"
//   tooManyDigits: "1.00000000000000...00000000000001 has too many digits
//                  for a (at most 100000 significant digits are kept)"
std::string problemMessage(const Question& question, Input::Status status,
                           std::string_view number, std::string_view range);

// The range of numbers of each type read, as messages name it: an int's
// "-2147483648 to 2147483647", a double's "-1.79769e+308 to 1.79769e+308"
// (written as the program writes every number), a typed decimal's
// "exponents -100000 to 100000".
std::string rangeText(int /*type*/);
std::string rangeText(double /*type*/);
std::string rangeText(const Decimal& /*type*/);

// Why the input could not be read: "cannot read the input: <reason>".
std::string inputFailedMessage(int error);

// The line under a listing stopped by an interrupt: "Interrupted: 12 of
// 1000 values shown".
std::string interruptedMessage(int shown, int count);

}  // namespace zervalon
