// The result printers: every value of a complex power, written as text, and
// the one choice of how a long list of values reaches its reader.
#pragma once

#include <functional>

#include "complex/complex.h"
#include "text/output.h"

namespace zervalon {

// Every value of z^c, one for each integer k, as four real numbers:
//   z^c = exp[A + B k] exp[i (C + D k)]
// with q = c * Log z: A = Re q, B = Im c * -2PI, C = Im q, and D = Re c * 2PI
// brought into one turn by reduceAngle.  Computed in one place, so the
// formula printed and any picture of it hold the very same numbers.
struct GeneralPower {
  double a;  // A, the logarithm of the modulus for k = 0
  double b;  // B, what each step of k adds to it
  double c;  // C, the angle for k = 0
  double d;  // D, what each step of k adds to it
};

// Returns the four numbers of the formula for z^c.
GeneralPower generalPower(Complex z, Complex c);

// Writes every value of z^c as one formula in the integer k, on three lines:
// an empty line, then
//   exp[<A>+<B>k]exp[i<C>+<D>k]
// then "where k is any integer".
void printGeneralPower(TextOut& out, const GeneralPower& power);
// The same for generalPower(z, c).
void printGeneralPower(TextOut& out, Complex z, Complex c);

// Brings the angle coefficient x into one turn, stepping one turn (TURN)
// at a time so that each step's rounding residue stays in the result:
//   x > 0 ends in [0, 2PI), x < 0 in (-2PI, 0], 0 and NaN stay as they are.
// 3 * 2PI -> 1.77636e-015 (a remainder operation would give 8.9e-16).
// The result is the stepwise one however many steps it takes, found in
// bounded time; where stepping could never finish (x - 2PI rounds back to x)
// it is fmod(x, 2PI), and an infinite x gives NaN.
void reduceAngle(double& x);

// The d values of z^(n/d): the value for i = 0 .. d-1 has modulus
// |z|^(n/d) and angle i * (2PI * n/d) + arg z * n/d.  Each value depends on
// its index alone, so the lines of any range of indices can be written on
// their own, by any thread, and are the bytes the whole listing has there.
class RationalPowers {
 public:
  RationalPowers(Complex z, int n, int d);

  // How many values there are: d, or 0 when d <= 0.
  int count() const { return count_; }
  // The modulus every value has: |z|^(n/d).
  double modulus() const { return modulus_; }
  // The rectangular parts of value i, the ones writeLine writes.
  struct Parts {
    double a;
    double b;
  };
  Parts value(int i) const;
  // Writes value i, 0 <= i < count(), in rectangular form and ends the line.
  void writeLine(TextOut& out, int i) const;
  // Writes the lines of values first .. last-1.
  void writeLines(TextOut& out, int first, int last) const;

 private:
  double modulus_;
  double start_;
  double step_;
  int count_;
};

// Writes the d values of z^(n/d), one per line in rectangular form, as each
// is computed.  Writes nothing when d <= 0.  When given, stop is asked after
// each line, and the listing ends early when it says so.  Returns how many
// values were written.
int printRationalPowers(TextOut& out, Complex z, int n, int d,
                        const std::function<bool()>& stop = nullptr);

// Writes every line of powers, made in blocks by `threads` threads (at least
// one), the calling one among them: the bytes, and the writes out makes of
// them, are those of powers.writeLines(out, 0, powers.count()).  A failure
// is rethrown as writeInBlocks (listing/listing.h) tells.
void writeInBlocks(TextOut& out, const RationalPowers& powers,
                   unsigned threads);

// Where a listing is read, as the dialog knows it from its set-up.
enum class ListingTarget {
  // A file or a pipe: a long listing is made on every core (listingThreads)
  // and written in blocks; stop is not asked.
  stream,
  // A terminal: the lines are made on the calling thread and gathered into
  // few writes, none waiting long, all out before this returns; stop is
  // asked after each line, as printRationalPowers asks it.
  screen,
};

// Lists the d values of z^(n/d) to out the way target is best served, and
// returns how many were written (fewer than d only when stop said so).
int listRationalPowers(TextOut& out, Complex z, int n, int d,
                       ListingTarget target,
                       const std::function<bool()>& stop = nullptr);

}  // namespace zervalon
