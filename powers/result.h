// The seam between the arithmetics and the outputs: a request computed
// once, its values as every output reads them (a formula, or a listing),
// whichever arithmetic made them.  The printers, the listing and the picture
// read only what is here.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "digits/power.h"
#include "listing/listing.h"
#include "text/output.h"

namespace zervalon {

// The four operations of the calculator.
enum class Operation {
  power,               // every value of z^c
  solvePower,          // the solutions of z^c = w
  rationalPower,       // the d values of z^(n/d)
  solveRationalPower,  // the solutions of z^(n/d) = w
};

// Every value of z^c, one for each integer k, as four real numbers:
//   z^c = exp[A + B k] exp[i (C + D k)]
// with q = c * Log z: A = Re q, B = Im c * -2PI, C = Im q, and D = Re c * 2PI
// brought into one turn.
struct GeneralPower {
  double a;  // A, the logarithm of the modulus for k = 0
  double b;  // B, what each step of k adds to it
  double c;  // C, the angle for k = 0
  double d;  // D, what each step of k adds to it
};

// The parts of one value of a listing, as doubles.
struct ValueParts {
  double a;
  double b;
};

// Value k of the formula in doubles, where a picture draws it: the modulus
// exp(A + B k) and the angle C + D k, each a product and then a sum, each
// rounded.  A modulus of 0 is the value 0 whatever the angle (0^0.5 has the
// angle nan).
ValueParts formulaValue(const GeneralPower& power, int k);

// The formula of choices 1 and 2 as one arithmetic made it: the four
// numbers' text, as they are printed ("0.693147", or N digits), the
// doubles where the picture draws the values (the text's own numbers,
// rounded to the nearest double), and the text of the value for each k as
// that arithmetic writes a value ("1.73191e-016+2.82843i" in doubles,
// "0+2.828427125i" to 10 digits), for the dots' titles.
struct Formula {
  std::string a;
  std::string b;
  std::string c;
  std::string d;
  GeneralPower value;
  std::function<std::string(int k)> valueText;
};

// The list of values of choices 3 and 4, as one arithmetic makes them.  A
// value depends on its index alone, so any range of lines can be made on
// its own, by any thread, and is the bytes the whole listing has there.
class Listing {
 public:
  Listing() = default;
  Listing(const Listing&) = delete;
  Listing& operator=(const Listing&) = delete;
  virtual ~Listing() = default;

  // How many values there are; 0 when there are none.
  virtual int count() const = 0;
  // The power of ten taken out of every value, for a picture: modulus()
  // and value() are the values divided by 10^powerOfTen().  0 where the
  // values are well within the doubles; a listing beyond them is drawn at
  // its own scale.
  virtual long powerOfTen() const { return 0; }
  // The common modulus of the values, as a double; 0 when there are none.
  virtual double modulus() const = 0;
  // The parts of value i, 0 <= i < count(), as the nearest doubles, for a
  // picture (infinities beyond the doubles, zeros below them).
  virtual ValueParts value(int i) const = 0;
  // The text of value i without its line end, as its line has it: "0+-2i".
  virtual std::string text(int i) const = 0;
  // Writes the lines of values first .. last-1, each ended.
  virtual void writeLines(TextOut& out, int first, int last) const = 0;
  // Why there is no value at all, as one line ("No value: 0 to a negative
  // power"); empty when count() values are all there are.
  virtual std::string noValue() const { return {}; }

  // What a line costs, for cutting the listing into blocks.
  virtual LineCost lineCost() const { return kShortLines; }

  // writeLines, for writeListing (listing/listing.h); valid while this is.
  LineRange lines() const {
    return [this](TextOut& out, int first, int last) {
      writeLines(out, first, last);
    };
  }
};

struct Request;
class Arithmetic;

// Every value a request asks for, computed once, in the arithmetic the
// request names: the formula of the general operations, the list of values
// of the rational ones, and the operands' text for a title.  The text, the
// listing and the picture are all made from it, and none asks which
// arithmetic made it.
class Result {
 public:
  explicit Result(const Request& request);

  Operation operation() const { return operation_; }
  // The exponent n/d of the rational operations, as entered.
  int n() const { return n_; }
  int d() const { return d_; }
  // The operands in the order they were entered, as typed (with the
  // double arithmetic, the shortest decimals of the doubles read), for a
  // title; second is not used by the rational operations.
  const digits::Operand& first() const;
  const digits::Operand& second() const;

  // True for the rational operations, whose values are a list.
  bool isListing() const { return listing_ != nullptr; }
  // How many values the list has; only when isListing().
  int count() const { return listing_->count(); }
  // The formula; only when !isListing().
  const Formula& formula() const { return *formula_; }
  // The list of values; only when isListing().
  const Listing& listing() const { return *listing_; }

 private:
  Operation operation_;
  int n_;
  int d_;
  std::shared_ptr<const Request> request_;
  std::shared_ptr<const Arithmetic> arithmetic_;
  std::optional<Formula> formula_;
  std::shared_ptr<const Listing> listing_;
};

// Writes the formula on three lines: an empty one (the screen has just been
// cleared), "exp[<A>+<B>k]exp[i<C>+<D>k]", then "where k is any integer".
void writeFormula(TextOut& out, const Formula& formula);

// Writes result as text to out: the formula on its three lines (an empty
// one, "exp[<A>+<B>k]exp[i<C>+<D>k]", "where k is any integer"), or the
// list of values the way target is best served (listing/listing.h), or the
// one line that says why a list has no value.  Returns how many values of
// the list were written, fewer than them all only when stop said so; 0 for
// a formula.
int writeResult(TextOut& out, const Result& result, ListingTarget target,
                const std::function<bool()>& stop = nullptr);

}  // namespace zervalon
