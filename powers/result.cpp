// A request computed once, in the arithmetic it names, and its text: what
// each operation computes is said here, once, for both arithmetics.

#include "powers/result.h"

#include "powers/arithmetic.h"
#include "powers/request.h"
#include "text/forms.h"

namespace zervalon {

Result::Result(const Request& request)
    : operation_(request.operation),
      n_(request.n),
      d_(request.d),
      request_(std::make_shared<const Request>(request)),
      arithmetic_(request.digits > 0 ? digitsArithmetic(request.digits)
                                     : doubleArithmetic()) {
  const Arithmetic* const arithmetic = arithmetic_.get();
  switch (request.operation) {
    case Operation::power:
      formula_ = arithmetic->power(request.first, request.second, false);
      break;
    case Operation::solvePower:
      // The solutions of z^c = w are the values of w^(1/c); c came first.
      formula_ = arithmetic->power(request.second, request.first, true);
      break;
    case Operation::rationalPower:
      listing_ = arithmetic->rationalPower(request.first, n_, d_);
      break;
    case Operation::solveRationalPower:
      // The solutions of z^(n/d) = w are the n values of w^(d/n).
      listing_ = arithmetic->rationalPower(request.first, d_, n_);
      break;
  }
}

const digits::Operand& Result::first() const { return request_->first; }

const digits::Operand& Result::second() const { return request_->second; }

void writeFormula(TextOut& out, const Formula& formula) {
  writeFormula(out, formula.a, formula.b, formula.c, formula.d);
}

int writeResult(TextOut& out, const Result& result, ListingTarget target,
                const std::function<bool()>& stop) {
  if (!result.isListing()) {
    writeFormula(out, result.formula());
    return 0;
  }
  const Listing& listing = result.listing();
  if (const std::string why = listing.noValue(); !why.empty()) {
    out.put(why);
    out.endLine();
    return 0;
  }
  return writeListing(out, listing.count(), listing.lines(), target, stop,
                      listing.lineCost());
}

}  // namespace zervalon
