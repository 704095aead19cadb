// The picture of choices 3 and 4: the values of z^(n/d) as dots on the
// dashed circle of their modulus, each with its k while they can be read.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <string>

#include "elementary/elementary.h"
#include "picture/frame.h"
#include "picture/picture.h"
#include "text/label.h"

namespace zervalon {
namespace {

// Up to this many points each has its value beside it, up to kReadable its
// k; beyond, a few are labelled.  Up to kReadable points are joined by
// their regular polygon.
constexpr std::size_t kValueLabels = 12;
constexpr std::size_t kReadable = 24;
constexpr std::size_t kFewLabels = 8;
// The arc of the step from k = 0 to k = 1, this far inside the circle.
constexpr double kStepInside = 30;

// What is drawn of a listing: every `every`-th of the first `listed`
// values, gathered into points.
struct Drawn {
  int count = 0;
  int listed = 0;
  long long every = 1;
  Points points;
  long long leftOut = 0;
};

// The most bytes of value text the dots' titles carry in all; past it, as
// with thousands of values at thousands of digits, a title has the
// calculator's six-digit text.
constexpr std::size_t kTitleBytes = std::size_t{16} << 20;

Drawn gather(const Listing& powers, int shown, const Plane& plane) {
  Drawn drawn;
  std::size_t titleBytes = 0;
  drawn.count = powers.count();
  drawn.listed = std::clamp(shown, 0, drawn.count);
  const long long listed = drawn.listed;
  drawn.every = std::max(1LL, (listed + kMostDots - 1) / kMostDots);
  for (long long i = 0; i < listed; i += drawn.every) {
    const int k = static_cast<int>(i);
    const ValueParts value = powers.value(k);
    if (!std::isfinite(value.a) || !std::isfinite(value.b) ||
        !plane.place(value.a, value.b)) {
      ++drawn.leftOut;
      continue;
    }
    std::string text;
    if (titleBytes < kTitleBytes) {
      text = powers.text(k);
      titleBytes += text.size();
    }
    drawn.points.add(k, value.a, value.b, text);
  }
  return drawn;
}

std::string titleLine(std::string_view title, const Drawn& drawn) {
  std::string line(title);
  line += ": ";
  if (drawn.count == 0) return line + "no values";
  if (drawn.listed < drawn.count) {
    line += "interrupted after " + std::to_string(drawn.listed) + " of " +
            countText(drawn.count);
  } else {
    line += countText(drawn.count);
  }
  if (drawn.every > 1) line += ", every " + ordinal(drawn.every) + " drawn";
  const auto points = static_cast<long long>(drawn.points.list().size());
  if (points > 0 && points < drawn.points.values()) {
    line +=
        ", at " + std::to_string(points) + (points == 1 ? " point" : " points");
  }
  return line;
}

// The point of k = 1, where it is drawn apart from k = 0's.
const Point* pointOfOne(const std::vector<Point>& points) {
  const auto found = std::ranges::find_if(points, [](const Point& point) {
    return !point.zero && std::ranges::count(point.ks, 1) > 0;
  });
  return found == points.end() ? nullptr : &*found;
}

// The turn from k = 0 to k = 1 in radians, the shorter way round: positive
// anticlockwise.
double stepAngle(const Point& zero, const Point& one) {
  double step = std::atan2(one.b, one.a) - std::atan2(zero.b, zero.a);
  if (step > std::numbers::pi) step -= 2 * std::numbers::pi;
  if (step <= -std::numbers::pi) step += 2 * std::numbers::pi;
  return step;
}

// The angle in degrees, as a student writes it: "84°", "−120°", "3.6°";
// half a turn either way is 180°.
std::string degrees(double radians) {
  double degrees = radians * 180 / std::numbers::pi;
  if (std::fabs(degrees) > 179.9999) degrees = 180;
  return readableNumber(degrees) + "°";
}

Headings headings(std::string_view title, const Drawn& drawn, double modulus,
                  long scale, bool circle, std::string_view step, bool polygon,
                  bool unitCircle) {
  Headings lines(titleLine(title, drawn));
  if (drawn.count == 0) {
    lines.note("There are no values to draw.", Ink::note);
    return lines;
  }
  if (drawn.listed == 0) {
    lines.note("The listing was interrupted before its first value.",
               Ink::note);
    return lines;
  }
  if (drawn.points.list().empty()) {
    lines.note("No value is finite: none is drawn.", Ink::note);
    return lines;
  }
  if (drawn.listed < drawn.count) {
    lines.note("Only the values listed before the interruption are drawn.",
               Ink::note);
  }
  if (drawn.every > 1) {
    const long long every = drawn.every;
    lines.note(
        "Every " + ordinal(every) + " value is drawn (k = 0, " +
        std::to_string(every) + ", " + std::to_string(2 * every) +
        ", …): " + std::to_string(drawn.points.values() + drawn.leftOut) +
        " of " + std::to_string(drawn.listed) + ".");
  }
  const std::string ringed =
      drawn.points.list().front().zero ? "; ringed: k = 0." : ".";
  // A listing beyond the doubles is drawn at its own scale, which is named.
  // (Its power of ten is within the ints: the digits' moduli stay within
  // 2^(2^29).)
  const std::string ten = powerOfTen(static_cast<int>(scale));
  const std::string unit = scale == 0 ? "" : "×" + ten;
  if (circle) {
    lines.note("Dots: the values, on the dashed circle of their modulus " +
               readableNumber(modulus) + unit + ringed);
    if (scale != 0) {
      lines.note("Drawn at the scale of " + ten +
                 ": the numbers of the axes and beside the dots are times " +
                 ten + ".");
    }
  } else {
    lines.note("Every value is 0: one dot" + ringed);
  }
  if (!step.empty()) {
    std::string legend = "Arc: the turn of " + std::string(step) +
                         " from k = 0 to k = 1, the same from each k to the "
                         "next";
    if (polygon) legend += "; faint lines: the regular polygon of the values";
    lines.note(legend + ".");
  }
  if (unitCircle) lines.note("Grey circle: the unit circle.", Ink::axis);
  if (drawn.leftOut > 0) lines.note(leftOutNote(drawn.leftOut), Ink::note);
  return lines;
}

// The arc inside the circle from the angle of k = 0 to that of k = 1, with
// a head, marked with its angle; its line and mark take their room.
void drawStep(Document& document, Layout& layout, const Plane& plane,
              const Point& zero, double step, std::string_view angle,
              std::vector<PlaneText>& texts) {
  const Pixel origin = plane.origin();
  const double radius = kReach - kStepInside;
  const double start = std::atan2(zero.b, zero.a);
  std::vector<Pixel> arc;
  constexpr int kSteps = 32;
  for (int i = 0; i <= kSteps; ++i) {
    const SineCosine turn = sineCosine(start + step * i / kSteps);
    arc.push_back({origin.x + radius * turn.cos, origin.y - radius * turn.sin});
    layout.take({arc.back().x - 3, arc.back().y - 3, arc.back().x + 3,
                 arc.back().y + 3});
  }
  document.polyline(arc, Ink::mark, 1.5);
  const Pixel tip = arc.back();
  const Pixel before = arc[arc.size() - 2];
  const double length = std::hypot(tip.x - before.x, tip.y - before.y);
  if (length > 0) {
    const Pixel along{(tip.x - before.x) / length, (tip.y - before.y) / length};
    const Pixel across{-along.y, along.x};
    // The head ends at the arc's end: k = 1's angle.
    document.polygon({tip,
                      {tip.x - 7 * along.x + 4 * across.x,
                       tip.y - 7 * along.y + 4 * across.y},
                      {tip.x - 7 * along.x - 4 * across.x,
                       tip.y - 7 * along.y - 4 * across.y}},
                     Ink::mark);
  }
  // Towards the centre first: the directions from the centre as seen from
  // the arc's middle, the two points given the other way round on purpose.
  const Pixel middle = arc[kSteps / 2];
  // NOLINTNEXTLINE(readability-suspicious-call-argument)
  const std::vector<Pixel> inward = labelDirections(origin, middle);
  if (auto placed = layout.beside(middle, 6, inward, angle, 12, false)) {
    texts.push_back({*placed, Ink::text});
  }
}

// The regular polygon the points make, faintly: each joined to the next
// round the circle.  Its sides cross no label.
void drawPolygon(Document& document, Layout& layout,
                 const std::vector<Point>& points) {
  std::vector<const Point*> round;
  round.reserve(points.size());
  for (const Point& point : points) round.push_back(&point);
  std::ranges::sort(round, {}, [](const Point* point) {
    return std::atan2(point->b, point->a);
  });
  std::vector<Pixel> corners;
  corners.reserve(round.size() + 1);
  for (const Point* point : round) corners.push_back(point->at);
  corners.push_back(corners.front());
  document.polyline(corners, Ink::faint, 1);
  for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
    layout.addLine({corners[i], corners[i + 1]});
  }
}

}  // namespace

void drawListing(TextOut& out, const Listing& listing, std::string_view title,
                 int shown, PlotStyle style) {
  const double modulus = listing.modulus();
  // Every value has the same modulus; the circle of it fills the plane.
  const bool finiteModulus = std::isfinite(modulus) && modulus > 0;
  const double extent = finiteModulus ? modulus : 1;
  Drawn drawn = gather(listing, shown, Plane::linear(0, extent));
  std::vector<Point>& points = drawn.points.list();
  const bool circle = finiteModulus && !points.empty();
  const Point* one =
      circle && points.front().zero ? pointOfOne(points) : nullptr;
  const double step = one != nullptr ? stepAngle(points.front(), *one) : 0;
  const std::string angle = one != nullptr ? degrees(step) : "";
  const bool polygon =
      circle && points.size() >= 3 && points.size() <= kReadable;
  const long scale = listing.powerOfTen();
  const bool unitCircle = !points.empty() && scale == 0 &&
                          unitCircleShown(Plane::linear(0, extent), modulus);
  const Headings lines = headings(title, drawn, modulus, scale, circle, angle,
                                  polygon, unitCircle);

  const Plane plane = Plane::linear(lines.planeTop(), extent, scale);
  for (Point& point : points) point.at = *plane.place(point.a, point.b);
  Layout layout(plane.square(), plane.origin());
  Document document(out, style);
  beginPicture(document, lines, plane, unitCircle, layout);
  if (circle) {
    document.ring(plane.origin(), kReach, Ink::curve, 1.5, "6 4");
    layout.addRing(kReach);
  }
  if (polygon) drawPolygon(document, layout, points);
  const double radius = dotRadius(points.size());
  drawDots(document, layout, plane, points, radius);
  std::vector<PlaneText> texts;
  if (one != nullptr) {
    drawStep(document, layout, plane, points.front(), step, angle, texts);
  }
  const std::size_t every = points.size() <= kReadable
                                ? 1
                                : (points.size() + kFewLabels - 1) / kFewLabels;
  labelPoints(layout, points, radius, every, points.size() <= kValueLabels,
              texts);
  labelAxes(layout, plane, texts);
  writeTexts(document, texts);
  document.endGroup();
  document.close();
}

}  // namespace zervalon
