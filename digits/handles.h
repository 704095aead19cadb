// Owning handles of GMP's and MPFR's numbers: the one place where such a
// number is made and cleared, so that it is released however its scope ends.
#pragma once

#include <gmp.h>
#include <mpfr.h>

#include <type_traits>

namespace zervalon::digits {

// One GMP or MPFR number, made with the handle and cleared with it; get()
// hands it to the library's functions.  A handle is moved, never copied:
// the number's limbs change hands, and the handle moved from holds a number
// of its own (0, or an MPFR NaN of the least precision), ready to be set or
// destroyed.  Swapping two handles swaps their numbers, precisions included.
//   Integer n;                          // 0
//   mpz_set_ui(n.get(), 7);
//   Integer m = std::move(n);           // m is 7, n is 0
//   Fraction q;                         // 0/1
//   Real x(128);                        // NaN, 128 bits
//   mpfr_const_pi(x.get(), MPFR_RNDN);  // pi to 128 bits
//   Real y = std::move(x);              // y is pi, x is NaN at MPFR_PREC_MIN
// Value is the library's type (mpz_t); make, clear and exchange are its
// functions that make a number (for MPFR, of the least precision), clear
// it and swap two.  GMP makes a number without allocating; MPFR allocates
// its precision's limbs.
template <class Value, auto make, auto clear, auto exchange>
class Handle {
  static constexpr bool kPrecise = std::is_same_v<Value, mpfr_t>;
  using Number = std::remove_extent_t<Value>;

 public:
  // A GMP number, 0.
  Handle() requires(!kPrecise) { make(v_); }
  // An MPFR number of `precision` bits, NaN.
  explicit Handle(mpfr_prec_t precision) requires kPrecise {
    mpfr_init2(v_, precision);
  }
  Handle(Handle&& other) noexcept {
    make(v_);
    exchange(v_, other.v_);
  }
  Handle& operator=(Handle&& other) noexcept {
    exchange(v_, other.v_);
    return *this;
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { clear(v_); }

  Number* get() { return v_; }
  const Number* get() const { return v_; }

  friend void swap(Handle& a, Handle& b) noexcept { exchange(a.v_, b.v_); }

 private:
  Value v_;
};

inline void makeLeastReal(mpfr_ptr x) { mpfr_init2(x, MPFR_PREC_MIN); }

using Integer = Handle<mpz_t, mpz_init, mpz_clear, mpz_swap>;
using Fraction = Handle<mpq_t, mpq_init, mpq_clear, mpq_swap>;
using Real = Handle<mpfr_t, makeLeastReal, mpfr_clear, mpfr_swap>;

}  // namespace zervalon::digits
