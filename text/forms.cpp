#include "text/forms.h"

namespace zervalon {

TextOut& writeRect(TextOut& out, const Complex& z) {
  return writeRect(out, z.getA(), z.getB());
}

TextOut& writeRect(TextOut& out, double a, double b) {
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
