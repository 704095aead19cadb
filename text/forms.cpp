// The rectangular text form of complex values, written straight into the
// output's buffer, and the exponential form.

#include "text/forms.h"

namespace zervalon {

TextOut& writeRect(TextOut& out, const Complex& z) {
  return writeRect(out, z.getA(), z.getB());
}

TextOut& writeRect(TextOut& out, double a, double b) {
  // Written in place with one look at the room left, as a listing writes
  // millions of these; piece by piece where the room is short.
  if (char* at = out.room(2 * kMaxNumberText + 2)) {
    at = formatNumber(at, a);
    *at++ = '+';
    at = formatNumber(at, b);
    *at++ = 'i';
    out.commit(at);
    return out;
  }
  out.number(a);
  out.put('+');
  out.number(b);
  out.put('i');
  return out;
}

void printExp(TextOut& out, const Complex& z) {
  out.number(z.getR());
  out.put("exp[i");
  out.number(z.getTheta());
  out.put("]");
}

}  // namespace zervalon
