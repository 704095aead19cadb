// The mapping of the plane and the steps of its axes.
#include "picture/plane.h"

#include <cmath>
#include <string>

#include "elementary/elementary.h"
#include "picture/svg.h"

namespace zervalon {

// Linearly, with extent 2 and top 0, the origin is (320, 300) and 1-2i lands at (447.5, 555): b is
// subtracted because pixels count downwards.
std::optional<Pixel> Plane::place(double a, double b) const {
  const Pixel zero = origin();
  if (!log_) {
    // Dividing by the extent first keeps a value near the largest double from overflowing when
    // multiplied by kReach.
    const Pixel at{zero.x + kReach * (a / extent_),
                   zero.y - kReach * (b / extent_)};
    if (!std::isfinite(at.x) || !std::isfinite(at.y)) return std::nullopt;
    return at;
  }
  const double modulus = std::hypot(a, b);
  // The negated test also turns away NaN, and finite parts whose hypot overflows are refused as
  // infinite.
  if (!(modulus > 0) || !std::isfinite(modulus)) return std::nullopt;
  const double distance = reachOfLog(std::log10(modulus));
  // a / modulus and b / modulus are already the cosine and sine, so no angle is computed.
  return Pixel{zero.x + distance * (a / modulus),
               zero.y - distance * (b / modulus)};
}

std::optional<Pixel> Plane::placeLogPolar(double log10Modulus,
                                          double angle) const {
  double distance = 0;
  if (log_) {
    distance = reachOfLog(log10Modulus);
    // A negative distance would draw the point on the opposite side of the origin.
    if (distance < 0) return std::nullopt;
  } else {
    distance = kReach * (std::pow(10.0, log10Modulus) / extent_);
  }
  const SineCosine turn = sineCosine(angle);
  const Pixel zero = origin();
  const Pixel at{zero.x + distance * turn.cos, zero.y - distance * turn.sin};
  // Catches a radius that overflowed in pow, including the NaN of infinity times a zero sine.
  if (!std::isfinite(at.x) || !std::isfinite(at.y)) return std::nullopt;
  return at;
}

void Plane::writeAttributes(TextOut& out) const {
  const Pixel zero = origin();
  out.put(" zv:origin=\"");
  putExact(out, zero.x);
  out.put(' ');
  putExact(out, zero.y);
  out.put("\" zv:reach=\"");
  putExact(out, kReach);
  if (log_) {
    out.put(R"(" zv:radius="log10" zv:from=")");
    putExact(out, from_);
    out.put("\" zv:decades=\"");
    putExact(out, decades_);
  } else {
    out.put(R"(" zv:radius="linear" zv:extent=")");
    putExact(out, extent_);
  }
  out.put('"');
  if (powerOfTen_ != 0) {
    out.put(" zv:scale=\"");
    out.put(std::to_string(powerOfTen_));
    out.put('"');
  }
}

std::optional<TickStep> tickStep(double extent) {
  if (!(extent > 0) || !std::isfinite(extent)) return std::nullopt;
  // About 2.5 steps to the farthest value.
  const double rough = std::log10(extent) - std::log10(2.5);
  const double decade = std::floor(rough);
  const double within = rough - decade;
  // Stays 10 where even 5 is too small. Extent 40 gives rough 1.204, decade 1, within 0.204, hence
  // factor 2: a step of 20, 127.5 pixels apart. Extent 20 gives within 0.903, hence 10 with
  // exponent 0.
  long long factor = 10;
  for (const long long candidate : {1LL, 2LL, 5LL}) {
    if (std::log10(static_cast<double>(candidate)) >= within) {
      factor = candidate;
      break;
    }
  }
  const double pixels =
      kReach * std::pow(10.0, std::log10(static_cast<double>(factor)) + decade -
                                  std::log10(extent));
  return TickStep{factor, static_cast<int>(decade), pixels};
}

}  // namespace zervalon
