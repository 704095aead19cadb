// The two arithmetics behind the seam, each answering the same two
// questions, so that what an operation computes is written once (result.cpp)
// for both.  Used inside powers/ only.
#pragma once

#include <memory>
#include <string>

#include "powers/request.h"
#include "powers/result.h"

namespace zervalon {

class Arithmetic {
 public:
  Arithmetic() = default;
  Arithmetic(const Arithmetic&) = delete;
  Arithmetic& operator=(const Arithmetic&) = delete;
  virtual ~Arithmetic() = default;

  // The formula of z^c, or with reciprocal that of z^(1/c).
  virtual Formula power(const Operand& z, const Operand& c,
                        bool reciprocal) const = 0;
  // The d values of z^(n/d).
  virtual std::shared_ptr<const Listing> rationalPower(const Operand& z, int n,
                                                       int d) const = 0;
};

// The calculator's own arithmetic, in doubles (powers/powers.h).
std::shared_ptr<const Arithmetic> doubleArithmetic();
// Every number to N digits, each of them right (digits/).
std::shared_ptr<const Arithmetic> digitsArithmetic(int digits);

}  // namespace zervalon
