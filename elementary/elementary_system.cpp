// The elementary functions from the system's C mathematics library.
#include <cmath>

#include "elementary/elementary.h"

namespace zervalon {

SineCosine sineCosine(double x) { return {std::sin(x), std::cos(x)}; }

double arctangent(double x) { return std::atan(x); }

double naturalLog(double x) { return std::log(x); }

double power(double x, double y) { return std::pow(x, y); }

}  // namespace zervalon
