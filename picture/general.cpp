// The picture of choices 1 and 2: the values of exp[A+Bk]exp[i(C+Dk)] for a
// window of k, on the curve they lie on for real k.
#include <algorithm>
#include <cmath>

#include "elementary/elementary.h"
#include "picture/frame.h"
#include "picture/picture.h"
#include "text/label.h"

namespace zervalon {
namespace {

// Moduli further apart than this are drawn on a logarithmic scale.
constexpr double kLinearRatio = 10;
// The natural logarithms of the largest double and of the smallest
// positive one: exp of anything outside leaves the doubles.
constexpr double kLogLargest = 709.782712893384;
constexpr double kLogSmallest = -744.4400719213812;
// The window is kept this far inside the ints, so k ± its width is one.
constexpr double kLargestK = 1e9;
// Points of a curve per step of k: enough for a turn a step to look round.
constexpr int kSamplesPerStep = 64;

// The modulus of the value for k, in the formula's own order: a product
// and then a sum, each rounded.
double modulusFor(const GeneralPower& power, int k) {
  return std::exp(power.a + power.b * k);
}

bool withinDoubles(const GeneralPower& power, int k) {
  const double modulus = modulusFor(power, k);
  return std::isfinite(modulus) && modulus > 0;
}

// The k drawn, low to high, and the wider range of k whose moduli are
// within the doubles, where that is narrower than every k.
struct Window {
  int low = -kGeneralWindow;
  int high = kGeneralWindow;
  bool bounded = false;
  int firstWithin = 0;
  int lastWithin = 0;
};

// 2 kGeneralWindow + 1 consecutive k, as near 0 as the values allow: where
// the moduli leave the doubles for some k, inside the range where they do
// not, wherever that is.
Window generalWindow(const GeneralPower& power) {
  Window window;
  if (!std::isfinite(power.a) || !std::isfinite(power.b) || power.b == 0) {
    return window;
  }
  const double one = (kLogLargest - power.a) / power.b;
  const double two = (kLogSmallest - power.a) / power.b;
  const double lowest = std::max(std::min(one, two), -kLargestK);
  const double highest = std::min(std::max(one, two), kLargestK);
  if (!(lowest <= highest)) return window;
  auto low = static_cast<int>(std::ceil(lowest));
  auto high = static_cast<int>(std::floor(highest));
  // The bounds come from the logarithms; the values decide the last step,
  // a step or two either way at most.
  for (int i = 0; i < 2 && low <= high && !withinDoubles(power, low); ++i)
    ++low;
  for (int i = 0; i < 2 && low <= high && !withinDoubles(power, high); ++i) {
    --high;
  }
  for (int i = 0; i < 2 && withinDoubles(power, low - 1); ++i) --low;
  for (int i = 0; i < 2 && withinDoubles(power, high + 1); ++i) ++high;
  if (low > high) return window;
  window.bounded = true;
  window.firstWithin = low;
  window.lastWithin = high;
  window.low = std::clamp(-kGeneralWindow, low,
                          std::max(low, high - 2 * kGeneralWindow));
  window.high = std::min(high, window.low + 2 * kGeneralWindow);
  return window;
}

struct Values {
  Window window;
  Points points;
  long long leftOut = 0;
  double smallest = INFINITY;
  double largest = 0;
};

// The values drawn, each titled with its text as the formula's arithmetic
// writes it.
Values generalValues(const Formula& formula) {
  const GeneralPower& power = formula.value;
  Values values;
  values.window = generalWindow(power);
  for (int k = values.window.low; k <= values.window.high; ++k) {
    const auto [a, b] = formulaValue(power, k);
    const double size = std::hypot(a, b);
    if (!std::isfinite(size)) {
      ++values.leftOut;
      continue;
    }
    values.points.add(k, a, b, formula.valueText(k));
    values.smallest = std::min(values.smallest, size);
    values.largest = std::max(values.largest, size);
  }
  return values;
}

// Linear where the moduli are within a factor kLinearRatio of each other,
// logarithmic from a decade below the smallest to the largest otherwise.
Plane generalPlane(double top, const Values& values) {
  if (values.smallest > 0 && values.largest > kLinearRatio * values.smallest) {
    const double low = std::floor(std::log10(values.smallest)) - 1;
    const double high = std::ceil(std::log10(values.largest));
    return Plane::logarithmic(top, low, high - low);
  }
  return Plane::linear(top, values.largest > 0 ? values.largest : 1);
}

enum class Curve { none, point, circle, ray, spiral };

Curve curveOf(const GeneralPower& power, const Values& values) {
  const bool finiteFormula = std::isfinite(power.a) && std::isfinite(power.b) &&
                             std::isfinite(power.c) && std::isfinite(power.d);
  if (!finiteFormula || values.points.list().empty()) return Curve::none;
  if (power.b == 0 && power.d == 0) return Curve::point;
  if (power.b == 0) return Curve::circle;
  if (power.d == 0) return Curve::ray;
  return Curve::spiral;
}

std::string_view curveName(Curve curve) {
  switch (curve) {
    case Curve::point:
      return "a single point";
    case Curve::circle:
      return "a circle (dashed)";
    case Curve::ray:
      return "a ray from 0";
    case Curve::spiral:
      return "a logarithmic spiral";
    case Curve::none:
      break;
  }
  return "";
}

void drawSpiral(Document& document, const GeneralPower& power,
                const Plane& plane, const Window& window) {
  const Pixel origin = plane.origin();
  std::vector<Pixel> points;
  const int samples = (window.high - window.low + 1) * kSamplesPerStep;
  const double start = window.low - 0.5;
  for (int i = 0; i <= samples; ++i) {
    const double t = start + static_cast<double>(i) / kSamplesPerStep;
    const double log10Modulus = (power.a + power.b * t) / std::log(10.0);
    const std::optional<Pixel> at =
        plane.placeLogPolar(log10Modulus, power.c + power.d * t);
    // Inside the logarithmic scale's centre the curve is not shown; far
    // outside the plane it is cut off where it leaves it.
    if (!at || std::fabs(at->x - origin.x) > 4 * kEdge ||
        std::fabs(at->y - origin.y) > 4 * kEdge) {
      document.polyline(points, Ink::curve, 1.5);
      points.clear();
      continue;
    }
    points.push_back(*at);
  }
  document.polyline(points, Ink::curve, 1.5);
}

void drawCurve(Document& document, Layout& layout, const GeneralPower& power,
               const Plane& plane, const Values& values, Curve curve) {
  const Pixel origin = plane.origin();
  if (curve == Curve::circle) {
    const double radius = kReach * (values.largest / plane.extent());
    document.ring(origin, radius, Ink::curve, 1.5, "6 4");
    layout.addRing(radius);
  } else if (curve == Curve::ray) {
    const SineCosine turn = sineCosine(power.c);
    const double length = 2 * kEdge;
    document.line(origin,
                  {origin.x + length * turn.cos, origin.y - length * turn.sin},
                  Ink::curve, 1.5);
  } else if (curve == Curve::spiral) {
    drawSpiral(document, power, plane, values.window);
  }
}

// In the logarithmic view the points' labels go first along the curve's
// normal, away from 0: across the spiral or the ray, never along it.
void pushOutward(const GeneralPower& power, const Plane& plane,
                 std::vector<Point>& points) {
  const double ln10 = std::log(10.0);
  for (Point& point : points) {
    const double k = point.ks.front();
    const std::optional<Pixel> before =
        plane.placeLogPolar((power.a + power.b * (k - 0.01)) / ln10,
                            power.c + power.d * (k - 0.01));
    const std::optional<Pixel> after =
        plane.placeLogPolar((power.a + power.b * (k + 0.01)) / ln10,
                            power.c + power.d * (k + 0.01));
    if (!before || !after) continue;
    const double dx = after->x - before->x;
    const double dy = after->y - before->y;
    const double length = std::hypot(dx, dy);
    if (!(length > 0)) continue;
    Pixel normal{-dy / length, dx / length};
    const Pixel origin = plane.origin();
    if (normal.x * (point.at.x - origin.x) +
            normal.y * (point.at.y - origin.y) <
        0) {
      normal = {-normal.x, -normal.y};
    }
    point.outward = normal;
  }
}

Headings headings(std::string_view title, const std::string& formula,
                  const Values& values, const Plane& plane, Curve curve,
                  bool unitCircle) {
  Headings lines(title);
  const std::vector<Point>& points = values.points.list();
  if (points.empty()) {
    lines.note(formula + ".");
    lines.note("No value is finite: none is drawn.", Ink::note);
    return lines;
  }
  const Window& window = values.window;
  std::string drawnFor = formula +
                         ", drawn for k = " + readableScaled(window.low, 0) +
                         " to " + readableScaled(window.high, 0);
  if (window.bounded && (window.firstWithin > -kGeneralWindow ||
                         window.lastWithin < kGeneralWindow)) {
    drawnFor += "; the modulus is within the doubles for k = " +
                readableScaled(window.firstWithin, 0) + " to " +
                readableScaled(window.lastWithin, 0) + " only";
  }
  lines.note(drawnFor + ".");
  if (static_cast<long long>(points.size()) < values.points.values()) {
    lines.note("The " + countText(values.points.values()) + " drawn lie at " +
               std::to_string(points.size()) +
               (points.size() == 1 ? " point." : " points."));
  }
  const int step = ringStep(plane);
  const std::string ringsApart =
      step == 1 ? "a ring at each power of 10"
                : "rings a factor " + powerOfTen(step) + " apart";
  std::string view =
      plane.isLogarithmic()
          ? "Logarithmic view: true angles, the distance from 0 on a log "
            "scale of the modulus (" +
                ringsApart + "; " + powerOfTen(static_cast<int>(plane.from())) +
                " at 0)."
          : "Linear view, equal scales.";
  if (values.largest == 0) view += " Every value is 0.";
  if (curve != Curve::none) {
    view +=
        " For real k the values lie on " + std::string(curveName(curve)) + ".";
  }
  if (std::ranges::any_of(points, [](const Point& p) { return p.zero; })) {
    view += " Ringed: k = 0.";
  }
  if (unitCircle) view += " Grey: the unit circle.";
  lines.note(view);
  if (values.leftOut > 0) lines.note(leftOutNote(values.leftOut), Ink::note);
  return lines;
}

}  // namespace

void drawFormula(TextOut& out, const Formula& formula, std::string_view title,
                 PlotStyle style) {
  const GeneralPower& power = formula.value;
  Values values = generalValues(formula);
  const Curve curve = curveOf(power, values);
  // The plane's top waits for the headings, which name the view.
  const Plane view = generalPlane(0, values);
  const bool unitCircle =
      curve == Curve::circle && unitCircleShown(view, values.largest);
  const Headings lines = headings(title, readableFormula(formula), values, view,
                                  curve, unitCircle);
  const Plane plane = generalPlane(lines.planeTop(), values);
  std::vector<Point>& points = values.points.list();
  std::erase_if(points, [&plane](Point& point) {
    const std::optional<Pixel> at = plane.place(point.a, point.b);
    if (at) point.at = *at;
    return !at;
  });

  Layout layout(plane.square(), plane.origin());
  Document document(out, style);
  beginPicture(document, lines, plane, unitCircle, layout);
  drawCurve(document, layout, power, plane, values, curve);
  if (plane.isLogarithmic()) pushOutward(power, plane, points);
  const double radius = 5;
  drawDots(document, layout, plane, points, radius);
  std::vector<PlaneText> texts;
  labelPoints(layout, points, radius, 1, true, texts);
  labelAxes(layout, plane, texts);
  writeTexts(document, texts);
  document.endGroup();
  document.close();
}

}  // namespace zervalon
