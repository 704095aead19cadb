// The number text form's quick way for long numbers near 1, beside the
// exact one of number.cpp, which it leaves the hard cases to.
#pragma once

#include <gmp.h>

#include <string>

namespace zervalon::digits {

// The quick way for near * 2^e, e < 0, below 2^63 and not far below 1, and
// its wider end near + width: the fraction, kept in limbs, times 10^19 gives
// the next 19 digits as the limb carried out, and the fraction left.  Only
// the bits the digits still to come can see are kept, so each step drops
// less than 2^-64 of the last digit, and the fraction left at the end (the
// rounding's) may be short by less than 2^-51 of it.  Appends the text and
// returns true when both ends round alike beyond that doubt; false, text
// unchanged, when this way cannot tell (a tie, or an end within 2^-40 of
// a rounding boundary), and the exact way must.
bool appendByFraction(std::string& text, bool negative, mpz_srcptr near,
                      unsigned long width, long e, int digits);

}  // namespace zervalon::digits
