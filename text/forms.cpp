// The rectangular text form of complex values, written straight into the
// output's buffer, the exponential form, and the formula of z^c.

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

std::string formulaLine(std::string_view a, std::string_view b,
                        std::string_view c, std::string_view d) {
  std::string line = "exp[";
  line += a;
  line += '+';
  line += b;
  line += "k]exp[i";
  line += c;
  line += '+';
  line += d;
  line += "k]";
  return line;
}

void writeFormula(TextOut& out, std::string_view a, std::string_view b,
                  std::string_view c, std::string_view d) {
  out.endLine();
  out.put(formulaLine(a, b, c, d));
  out.endLine();
  out.put("where k is any integer");
  out.endLine();
}

}  // namespace zervalon
