// The elementary functions on Windows: the correctly rounded ones, since
// the runtime's own are x87 instructions or msvcrt's, which disagree with
// glibc in the last bit and, for the sine and cosine far from zero, in
// whole digits.
#include "elementary/elementary.h"
#include "elementary/rounded.h"

namespace zervalon {

SineCosine sineCosine(double x) { return rounded::sineCosine(x); }

double arctangent(double x) { return rounded::arctangent(x); }

double naturalLog(double x) { return rounded::naturalLog(x); }

double power(double x, double y) { return rounded::power(x, y); }

}  // namespace zervalon
