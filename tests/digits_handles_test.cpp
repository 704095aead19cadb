// The owning handles of GMP's and MPFR's numbers: a number changes hands
// whole, and the handle it left holds one of its own, safe to set again
// and to destroy.
#include <gtest/gtest.h>

#include <utility>

#include "digits/handles.h"

namespace zervalon::digits {
namespace {

// What a handle holds after it is moved from is what these tests check.
// NOLINTBEGIN(bugprone-use-after-move)

TEST(DigitsHandles, MovedFromIntegerIsZeroAndUsable) {
  Integer from;
  mpz_ui_pow_ui(from.get(), 3, 200);  // past one limb
  Integer to = std::move(from);
  EXPECT_EQ(mpz_sizeinbase(to.get(), 3), 201U);
  EXPECT_EQ(mpz_sgn(from.get()), 0);
  // Both are set and cleared again: neither shares the other's limbs.
  mpz_set_ui(from.get(), 7);
  mpz_add_ui(to.get(), to.get(), 1);
  EXPECT_EQ(mpz_cmp_ui(from.get(), 7), 0);
  EXPECT_EQ(mpz_fdiv_ui(to.get(), 3), 1U);
}

TEST(DigitsHandles, MoveAssignmentHandsTheNumbersOver) {
  Fraction from;
  Fraction to;
  mpq_set_si(from.get(), -3, 4);
  mpq_set_si(to.get(), 5, 6);
  to = std::move(from);
  EXPECT_EQ(mpq_cmp_si(to.get(), -3, 4), 0);
  // The one moved from still holds a number, whatever it is.
  mpq_set_si(from.get(), 1, 2);
  EXPECT_EQ(mpq_cmp_si(from.get(), 1, 2), 0);
}

TEST(DigitsHandles, RealKeepsItsPrecisionThroughMovesAndSwaps) {
  Real from(200);
  mpfr_const_pi(from.get(), MPFR_RNDN);
  Real to = std::move(from);
  EXPECT_EQ(mpfr_get_prec(to.get()), 200);
  EXPECT_EQ(mpfr_get_prec(from.get()), MPFR_PREC_MIN);
  EXPECT_NE(mpfr_nan_p(from.get()), 0);
  mpfr_set_ui(from.get(), 1, MPFR_RNDN);
  EXPECT_EQ(mpfr_cmp_ui(from.get(), 1), 0);

  Real other(64);
  mpfr_set_ui(other.get(), 2, MPFR_RNDN);
  swap(to, other);
  EXPECT_EQ(mpfr_get_prec(to.get()), 64);
  EXPECT_EQ(mpfr_cmp_ui(to.get(), 2), 0);
  EXPECT_EQ(mpfr_get_prec(other.get()), 200);
  EXPECT_GT(mpfr_cmp_d(other.get(), 3.14159), 0);
}

// NOLINTEND(bugprone-use-after-move)

}  // namespace
}  // namespace zervalon::digits
