// The elementary functions on Windows: the correctly rounded ones of
// rounded.h, since the runtime's own will not do (elementary.h says why).
#include "elementary/elementary.h"
#include "elementary/rounded.h"

namespace zervalon {

SineCosine sineCosine(double x) { return rounded::sineCosine(x); }

double arctangent(double x) { return rounded::arctangent(x); }

double naturalLog(double x) { return rounded::naturalLog(x); }

double power(double x, double y) { return rounded::power(x, y); }

}  // namespace zervalon
