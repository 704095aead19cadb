#include "picture/picture.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "elementary/elementary.h"
#include "picture/svg.h"

namespace zervalon {
namespace {

constexpr double kWidth = 640;
constexpr double kHeight = 720;
// The plane: a square below the lines of text.
constexpr double kPlaneLeft = 20;
constexpr double kPlaneTop = 112;
constexpr double kPlaneSide = 600;
constexpr double kOriginX = kPlaneLeft + kPlaneSide / 2;
constexpr double kOriginY = kPlaneTop + kPlaneSide / 2;
// From the origin to the plane's edge, and to the farthest value: a margin
// is left for the labels outside the dots.
constexpr double kEdge = kPlaneSide / 2;
constexpr double kReach = 255;

constexpr std::string_view kDotColour = "#d62728";
constexpr std::string_view kCurveColour = "#1f77b4";
constexpr std::string_view kAxisColour = "#777777";
constexpr std::string_view kFaintColour = "#c8c8c8";
constexpr std::string_view kNoteColour = "#a01010";

// Moduli further apart than this are drawn on a logarithmic scale.
constexpr double kLinearRatio = 10;
// exp of more than this in size leaves the doubles (or their normal range).
constexpr double kLargestExponent = 700;
// Points of a curve per step of k: enough for a turn a step to look round.
constexpr int kSamplesPerStep = 64;

struct Pixel {
  double x;
  double y;
};

bool finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

// Where values are drawn: a linear plane whose farthest value is extent
// from 0, or true angles with the distance from 0 on a scale of decades.
class Plane {
 public:
  static Plane linear(double extent) { return {false, extent, 0, 1}; }
  static Plane logarithmic(double from, double decades) {
    return {true, 1, from, decades};
  }

  bool isLogarithmic() const { return log_; }
  double extent() const { return extent_; }
  double from() const { return from_; }
  double decades() const { return decades_; }

  // The pixel of a+bi, or none where the view has no place for it (a zero
  // modulus on the logarithmic scale).
  std::optional<Pixel> place(double a, double b) const {
    if (!log_) {
      return Pixel{kOriginX + kReach * (a / extent_),
                   kOriginY - kReach * (b / extent_)};
    }
    const double modulus = std::hypot(a, b);
    if (!(modulus > 0) || !std::isfinite(modulus)) return std::nullopt;
    const double distance = reachOfLog(std::log10(modulus));
    return Pixel{kOriginX + distance * (a / modulus),
                 kOriginY - distance * (b / modulus)};
  }

  // The pixel at log10 of the modulus and an angle, for curves; none inside
  // the logarithmic scale's centre.
  std::optional<Pixel> placeLogPolar(double log10Modulus, double angle) const {
    double distance = 0;
    if (log_) {
      distance = reachOfLog(log10Modulus);
      if (distance < 0) return std::nullopt;
    } else {
      distance = kReach * (std::pow(10.0, log10Modulus) / extent_);
    }
    const SineCosine turn = sineCosine(angle);
    return Pixel{kOriginX + distance * turn.cos,
                 kOriginY - distance * turn.sin};
  }

  // Pixels from the origin to a modulus given by its log10.
  double reachOfLog(double log10Modulus) const {
    return kReach * (log10Modulus - from_) / decades_;
  }

  // The attributes that tell a reader of the document where values are.
  void writeAttributes(TextOut& out) const {
    out.put(" zv:origin=\"");
    putExact(out, kOriginX);
    out.put(' ');
    putExact(out, kOriginY);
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
  }

 private:
  Plane(bool log, double extent, double from, double decades)
      : log_(log), extent_(extent), from_(from), decades_(decades) {}
  bool log_;
  double extent_;
  double from_;
  double decades_;
};

// The SVG elements the pictures are made of.
class Document {
 public:
  explicit Document(TextOut& out) : out_(out) {}

  void open() {
    out_.put(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:zv=\"");
    out_.put(kPlaneNamespace);
    out_.put(R"(" version="1.1" width=")");
    putExact(out_, kWidth);
    out_.put("\" height=\"");
    putExact(out_, kHeight);
    out_.put("\" viewBox=\"0 0 ");
    putExact(out_, kWidth);
    out_.put(' ');
    putExact(out_, kHeight);
    out_.put(
        "\" font-family=\"sans-serif\">\n"
        "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n"
        "<clipPath id=\"plane\"><rect x=\"");
    putExact(out_, kPlaneLeft);
    out_.put("\" y=\"");
    putExact(out_, kPlaneTop);
    out_.put("\" width=\"");
    putExact(out_, kPlaneSide);
    out_.put("\" height=\"");
    putExact(out_, kPlaneSide);
    out_.put("\"/></clipPath>\n<rect x=\"");
    putExact(out_, kPlaneLeft);
    out_.put("\" y=\"");
    putExact(out_, kPlaneTop);
    out_.put("\" width=\"");
    putExact(out_, kPlaneSide);
    out_.put("\" height=\"");
    putExact(out_, kPlaneSide);
    out_.put(R"(" fill="none" stroke=")");
    out_.put(kFaintColour);
    out_.put("\"/>\n");
  }
  void close() { out_.put("</svg>\n"); }

  // The lines of text above the plane: the title, then notes.
  void heading(int line, std::string_view text, std::string_view colour) {
    constexpr double kBaselines[] = {24, 46, 64, 82, 100};
    constexpr double kSizes[] = {17, 13, 12, 12, 12};
    const auto at = static_cast<std::size_t>(line);
    this->text({kPlaneLeft, kBaselines[at]}, kSizes[at], "start", colour, text,
               line == 0);
  }

  void text(Pixel at, double size, std::string_view anchor,
            std::string_view colour, std::string_view content,
            bool bold = false) {
    out_.put("<text x=\"");
    putPixel(out_, at.x);
    out_.put("\" y=\"");
    putPixel(out_, at.y);
    out_.put("\" font-size=\"");
    putExact(out_, size);
    if (bold) out_.put("\" font-weight=\"bold");
    if (anchor != "start") {
      out_.put("\" text-anchor=\"");
      out_.put(anchor);
    }
    out_.put("\" fill=\"");
    out_.put(colour);
    out_.put("\">");
    putEscaped(out_, content);
    out_.put("</text>\n");
  }

  void line(Pixel from, Pixel to, std::string_view colour, double width,
            std::string_view dash = {}) {
    out_.put("<line x1=\"");
    putPixel(out_, from.x);
    out_.put("\" y1=\"");
    putPixel(out_, from.y);
    out_.put("\" x2=\"");
    putPixel(out_, to.x);
    out_.put("\" y2=\"");
    putPixel(out_, to.y);
    out_.put('"');
    stroke(colour, width, dash);
    out_.put("/>\n");
  }

  // A circle drawn as a line, with no fill.
  void ring(Pixel centre, double radius, std::string_view colour, double width,
            std::string_view dash = {}) {
    out_.put("<circle cx=\"");
    putPixel(out_, centre.x);
    out_.put("\" cy=\"");
    putPixel(out_, centre.y);
    out_.put("\" r=\"");
    putPixel(out_, radius);
    out_.put(R"(" fill="none")");
    stroke(colour, width, dash);
    out_.put("/>\n");
  }

  // A value: a filled circle, its colour from the enclosing group, with the
  // value's text as its title (shown when the pointer rests on it).
  void dot(Pixel centre, double radius, std::string_view title) {
    out_.put("<circle cx=\"");
    putPixel(out_, centre.x);
    out_.put("\" cy=\"");
    putPixel(out_, centre.y);
    out_.put("\" r=\"");
    putExact(out_, radius);
    out_.put("\"><title>");
    putEscaped(out_, title);
    out_.put("</title></circle>\n");
  }

  void polyline(const std::vector<Pixel>& points, std::string_view colour,
                double width) {
    if (points.size() < 2) return;
    out_.put("<polyline points=\"");
    bool first = true;
    for (const Pixel& point : points) {
      if (!first) out_.put(' ');
      first = false;
      putPixel(out_, point.x);
      out_.put(',');
      putPixel(out_, point.y);
    }
    out_.put(R"(" fill="none")");
    stroke(colour, width, {});
    out_.put("/>\n");
  }

  void beginPlane() { out_.put("<g clip-path=\"url(#plane)\">\n"); }
  void beginValues(const Plane& plane) {
    out_.put(R"(<g id="values" fill=")");
    out_.put(kDotColour);
    out_.put('"');
    plane.writeAttributes(out_);
    out_.put(">\n");
  }
  void endGroup() { out_.put("</g>\n"); }

 private:
  void stroke(std::string_view colour, double width, std::string_view dash) {
    out_.put(" stroke=\"");
    out_.put(colour);
    out_.put("\" stroke-width=\"");
    putExact(out_, width);
    out_.put('"');
    if (!dash.empty()) {
      out_.put(" stroke-dasharray=\"");
      out_.put(dash);
      out_.put('"');
    }
  }

  TextOut& out_;
};

// A round step for the ticks of a linear axis whose values reach extent:
// 1, 2 or 5 times a power of ten, about three to a half axis.
double tickStep(double extent) {
  const double rough = extent / 2.5;
  const double decade = std::pow(10.0, std::floor(std::log10(rough)));
  for (const double factor : {1.0, 2.0, 5.0}) {
    if (factor * decade >= rough) return factor * decade;
  }
  return 10 * decade;
}

void drawAxes(Document& document, const Plane& plane) {
  const Pixel origin{kOriginX, kOriginY};
  document.line({kPlaneLeft, kOriginY}, {kPlaneLeft + kPlaneSide, kOriginY},
                kAxisColour, 1);
  document.line({kOriginX, kPlaneTop}, {kOriginX, kPlaneTop + kPlaneSide},
                kAxisColour, 1);
  document.text({kPlaneLeft + kPlaneSide - 4, kOriginY - 6}, 12, "end",
                kAxisColour, "Re");
  document.text({kOriginX + 6, kPlaneTop + 14}, 12, "start", kAxisColour, "Im");
  if (plane.isLogarithmic()) {
    // One ring per power of ten, or per few when there are many; each is
    // labelled where it crosses the positive real axis.
    const int decades = static_cast<int>(plane.decades());
    const int every = std::max(1, (decades + 7) / 8);
    for (int i = every; i <= decades; i += every) {
      const double power = plane.from() + i;
      const double radius = plane.reachOfLog(power);
      document.ring(origin, radius, power == 0 ? kAxisColour : kFaintColour, 1,
                    "2 3");
      // Below and to the right, where the axes and labels are not.
      const double slant = radius * 0.7071;
      document.text({kOriginX + slant + 2, kOriginY + slant + 10}, 10, "start",
                    kAxisColour, numberText(std::pow(10.0, power)));
    }
    return;
  }
  // Equal scales on both axes: one step, one pixel distance per unit.
  const double step = tickStep(plane.extent());
  const double pixels = kReach * (step / plane.extent());
  document.text({kOriginX - 4, kOriginY + 14}, 11, "end", kAxisColour, "0");
  for (int i = 1; i * pixels <= kEdge - 8; ++i) {
    for (const int sign : {-1, 1}) {
      const double value = sign * i * step;
      const double offset = sign * i * pixels;
      document.line({kOriginX + offset, kOriginY - 4},
                    {kOriginX + offset, kOriginY + 4}, kAxisColour, 1);
      document.text({kOriginX + offset, kOriginY + 16}, 11, "middle",
                    kAxisColour, numberText(value));
      document.line({kOriginX - 4, kOriginY - offset},
                    {kOriginX + 4, kOriginY - offset}, kAxisColour, 1);
      document.text({kOriginX - 7, kOriginY - offset + 4}, 11, "end",
                    kAxisColour, numberText(value) + "i");
    }
  }
}

// The unit circle, faintly, where it is in view, neither a speck nor the
// edge, and not already drawn as the values' own circle.
bool drawUnitCircle(Document& document, const Plane& plane, double modulus) {
  if (plane.isLogarithmic()) return false;
  const double radius = kReach / plane.extent();
  if (radius < 20 || radius > kEdge - 5) return false;
  if (std::fabs(modulus - 1) < 0.03 * modulus) return false;
  document.ring({kOriginX, kOriginY}, radius, kFaintColour, 1.5);
  return true;
}

// The box a label of a few characters takes, roughly, at 12 pixels.
struct Box {
  double left;
  double top;
  double right;
  double bottom;
  bool overlaps(const Box& other) const {
    return left < other.right && other.left < right && top < other.bottom &&
           other.top < bottom;
  }
};

// Where a label beside a dot goes, moved from the dot in the direction
// (dx, dy) (a unit vector in pixels), and the box it then takes.
struct Label {
  Pixel at;
  std::string_view anchor;
  Box box;
};

Label labelBeside(Pixel dot, double away, double dx, double dy,
                  std::size_t characters) {
  const double width = 6.8 * static_cast<double>(characters);
  std::string_view anchor = "middle";
  double left = dot.x + dx * away - width / 2;
  if (dx > 0.35) {
    anchor = "start";
    left = dot.x + dx * away;
  } else if (dx < -0.35) {
    anchor = "end";
    left = dot.x + dx * away - width;
  }
  const double baseline =
      dot.y + dy * away + 4 + (dy > 0.35 ? 6 : 0) - (dy < -0.35 ? 2 : 0);
  return {{dot.x + dx * away, baseline},
          anchor,
          {left, baseline - 11, left + width, baseline + 2}};
}

// The direction from the origin to a dot, or along the real axis for a dot
// at the origin.
Pixel outward(Pixel dot) {
  const double dx = dot.x - kOriginX;
  const double dy = dot.y - kOriginY;
  const double length = std::hypot(dx, dy);
  if (length < 1) return {1, 0};
  return {dx / length, dy / length};
}

// A label beside a dot, pushed away from the origin so it does not sit on
// the circle the dots lie on.
void labelDot(Document& document, Pixel dot, double dotRadius,
              std::string_view label) {
  const Pixel direction = outward(dot);
  const Label placed =
      labelBeside(dot, dotRadius + 6, direction.x, direction.y, label.size());
  document.text(placed.at, 12, placed.anchor, "#000000", label);
}

std::string countText(long long count) {
  return std::to_string(count) + (count == 1 ? " value" : " values");
}

double dotRadiusFor(long long dots) {
  if (dots <= 12) return 5;
  if (dots <= 100) return 3.5;
  if (dots <= 1000) return 2;
  return 1.2;
}

// The values drawn for choices 1 and 2, and what was left out.
struct GeneralValue {
  int k;
  double a;
  double b;
};
struct GeneralValues {
  int window = kGeneralWindow;
  std::vector<GeneralValue> drawn;
  int leftOut = 0;
  double smallest = INFINITY;
  double largest = 0;
};

// The window of k: as wide as kGeneralWindow where every modulus stays
// inside the doubles, narrower where the moduli would overflow.
int generalWindow(const GeneralPower& power) {
  if (power.b == 0 || !std::isfinite(power.b) || !std::isfinite(power.a)) {
    return kGeneralWindow;
  }
  const double room =
      (kLargestExponent - std::fabs(power.a)) / std::fabs(power.b);
  if (room < 0) return 0;
  return static_cast<int>(std::min<double>(kGeneralWindow, std::floor(room)));
}

GeneralValues generalValues(const GeneralPower& power) {
  GeneralValues values;
  values.window = generalWindow(power);
  for (int k = -values.window; k <= values.window; ++k) {
    // The formula's own order: a product and then a sum, each rounded.
    const double modulus = std::exp(power.a + power.b * k);
    const SineCosine turn = sineCosine(power.c + power.d * k);
    const double a = modulus * turn.cos;
    const double b = modulus * turn.sin;
    if (!finite(a, b)) {
      ++values.leftOut;
      continue;
    }
    values.drawn.push_back({k, a, b});
    const double size = std::hypot(a, b);
    values.smallest = std::min(values.smallest, size);
    values.largest = std::max(values.largest, size);
  }
  return values;
}

// Linear where the moduli are within a factor kLinearRatio of each other,
// logarithmic from a decade below the smallest to the largest otherwise.
Plane generalPlane(const GeneralValues& values) {
  if (values.smallest > 0 && values.largest > kLinearRatio * values.smallest) {
    const double low = std::floor(std::log10(values.smallest)) - 1;
    const double high = std::ceil(std::log10(values.largest));
    return Plane::logarithmic(low, high - low);
  }
  return Plane::linear(values.largest > 0 ? values.largest : 1);
}

// Draws the curve the values lie on for real k and returns its name.
std::string drawCurve(Document& document, const GeneralPower& power,
                      const Plane& plane, const GeneralValues& values) {
  const bool finiteFormula = std::isfinite(power.a) && std::isfinite(power.b) &&
                             std::isfinite(power.c) && std::isfinite(power.d);
  if (!finiteFormula || values.drawn.empty()) return {};
  if (power.b == 0 && power.d == 0) return "a single point";
  if (power.b == 0) {
    document.ring({kOriginX, kOriginY},
                  kReach * (values.largest / plane.extent()), kCurveColour,
                  1.5);
    return "a circle";
  }
  if (power.d == 0) {
    const SineCosine turn = sineCosine(power.c);
    const double length = 2 * kEdge;
    document.line({kOriginX, kOriginY},
                  {kOriginX + length * turn.cos, kOriginY - length * turn.sin},
                  kCurveColour, 1.5);
    return "a ray from 0";
  }
  std::vector<Pixel> points;
  const int samples = (2 * values.window + 1) * kSamplesPerStep;
  const double start = -values.window - 0.5;
  for (int i = 0; i <= samples; ++i) {
    const double t = start + static_cast<double>(i) / kSamplesPerStep;
    const double log10Modulus = (power.a + power.b * t) / std::log(10.0);
    const std::optional<Pixel> at =
        plane.placeLogPolar(log10Modulus, power.c + power.d * t);
    // Inside the logarithmic scale's centre the curve is not shown; far
    // outside the plane it is cut off where it leaves it.
    if (!at || std::fabs(at->x - kOriginX) > 4 * kEdge ||
        std::fabs(at->y - kOriginY) > 4 * kEdge) {
      document.polyline(points, kCurveColour, 1.5);
      points.clear();
      continue;
    }
    points.push_back(*at);
  }
  document.polyline(points, kCurveColour, 1.5);
  return "a logarithmic spiral";
}

// Labels each dot with its k where there is room: nearest k = 0 first,
// beside the dot away from 0 or across the curve on either side (a ray's
// dots stand in a line).  One that would cover a dot or another label is
// left off; the dot's title still tells its k.
void labelGeneralDots(Document& document,
                      std::vector<std::pair<GeneralValue, Pixel>> placed,
                      double radius) {
  std::stable_sort(placed.begin(), placed.end(),
                   [](const auto& one, const auto& other) {
                     return std::abs(one.first.k) < std::abs(other.first.k);
                   });
  std::vector<Box> taken;
  for (const auto& entry : placed) {
    const Pixel& at = entry.second;
    taken.push_back(
        {at.x - radius, at.y - radius, at.x + radius, at.y + radius});
  }
  for (const auto& [value, at] : placed) {
    if (value.k == 0) document.ring(at, radius + 4, "#000000", 1.5);
    const std::string label = "k=" + std::to_string(value.k);
    const Pixel away = outward(at);
    const Pixel directions[] = {away, {-away.y, away.x}, {away.y, -away.x}};
    for (const Pixel& direction : directions) {
      const Label candidate =
          labelBeside(at, radius + (value.k == 0 ? 10 : 6), direction.x,
                      direction.y, label.size());
      const bool crowded = std::ranges::any_of(
          taken,
          [&candidate](const Box& box) { return box.overlaps(candidate.box); });
      if (crowded) continue;
      taken.push_back(candidate.box);
      document.text(candidate.at, 12, candidate.anchor, "#000000", label);
      break;
    }
  }
}

std::string leftOutNote(int leftOut, bool noneDrawn) {
  if (noneDrawn) return "No value is finite: none is drawn.";
  std::string note = std::to_string(leftOut);
  note += leftOut == 1 ? " value is" : " values are";
  return note + " not finite and not drawn.";
}

std::string rationalHeading(std::string_view title, int count, int drawn) {
  std::string heading(title);
  heading += ": ";
  if (count == 0) return heading + "no values";
  if (drawn < count) {
    return heading + "first " + std::to_string(drawn) + " of " +
           countText(count);
  }
  return heading + countText(count);
}

// Draws the dots of values 0 .. drawn-1 and returns how many were left out;
// first is where value 0 is drawn, if it is.
int drawRationalDots(Document& document, const RationalPowers& powers,
                     int drawn, const Plane& plane, double radius,
                     std::optional<Pixel>& first) {
  int leftOut = 0;
  document.beginValues(plane);
  for (int i = 0; i < drawn; ++i) {
    const RationalPowers::Parts value = powers.value(i);
    if (!finite(value.a, value.b)) {
      ++leftOut;
      continue;
    }
    const std::optional<Pixel> at = plane.place(value.a, value.b);
    if (!at) continue;
    if (i == 0) first = at;
    document.dot(
        *at, radius,
        "k = " + std::to_string(i) + ": " + rectText(value.a, value.b));
  }
  document.endGroup();
  return leftOut;
}

}  // namespace

std::string powerTitle(Complex z, int n, int d, bool solve) {
  const std::string exponent =
      "z^(" + std::to_string(n) + "/" + std::to_string(d) + ")";
  const std::string value = rectText(z.getA(), z.getB());
  if (solve) return "the solutions of " + exponent + " = " + value;
  return exponent + " for z = " + value;
}

std::string powerTitle(Complex first, Complex second, bool solve) {
  const std::string one = rectText(first.getA(), first.getB());
  const std::string two = rectText(second.getA(), second.getB());
  if (solve) return "the solutions of z^c = w for c = " + one + ", w = " + two;
  return "z^c for z = " + one + ", c = " + two;
}

void drawRationalPowers(TextOut& out, const RationalPowers& powers,
                        std::string_view title) {
  const int count = powers.count();
  const int drawn = std::min(count, kMostDots);
  const double modulus = powers.modulus();

  Document document(out);
  document.open();
  document.heading(0, rationalHeading(title, count, drawn), "#000000");

  // Every value has the same modulus; the circle of it fills the plane.
  const bool circle = std::isfinite(modulus) && modulus > 0;
  const Plane plane = Plane::linear(circle ? modulus : 1);
  document.beginPlane();
  const bool unitCircle = drawUnitCircle(document, plane, modulus);
  drawAxes(document, plane);
  if (circle && count > 0) {
    document.ring({kOriginX, kOriginY}, kReach, kCurveColour, 1.5, "6 4");
  }
  const double radius = dotRadiusFor(drawn);
  std::optional<Pixel> first;
  const int leftOut =
      drawRationalDots(document, powers, drawn, plane, radius, first);
  // A few values are labelled with their text; many only by their titles.
  for (int i = 0; i < drawn && drawn <= 12; ++i) {
    const RationalPowers::Parts value = powers.value(i);
    if (!finite(value.a, value.b)) continue;
    if (const std::optional<Pixel> at = plane.place(value.a, value.b)) {
      labelDot(document, *at, radius, rectText(value.a, value.b));
    }
  }
  if (first) {
    document.ring(*first, radius + 4, "#000000", 1.5);
    if (drawn > 12) labelDot(document, *first, radius + 4, "k = 0");
  }
  document.endGroup();

  if (count == 0) {
    document.heading(1, "There are no values to draw.", kNoteColour);
  } else {
    document.heading(1,
                     "Dots: the values, on the dashed circle of their "
                     "modulus " +
                         numberText(modulus) + "; ringed: k = 0.",
                     "#000000");
    if (unitCircle) {
      document.heading(2, "Grey circle: the unit circle.", kAxisColour);
    }
    if (leftOut > 0) {
      document.heading(4, leftOutNote(leftOut, leftOut == drawn), kNoteColour);
    }
  }
  document.close();
}

void drawGeneralPower(TextOut& out, const GeneralPower& power,
                      std::string_view title) {
  const GeneralValues values = generalValues(power);
  const Plane plane = generalPlane(values);

  Document document(out);
  document.open();
  document.heading(0, title, "#000000");
  document.heading(1,
                   "exp[" + numberText(power.a) + "+" + numberText(power.b) +
                       "k]exp[i" + numberText(power.c) + "+" +
                       numberText(power.d) +
                       "k], drawn for k = " + std::to_string(-values.window) +
                       " to " + std::to_string(values.window) + ".",
                   "#000000");

  document.beginPlane();
  const bool unitCircle = !values.drawn.empty() && power.b == 0 &&
                          drawUnitCircle(document, plane, values.largest);
  drawAxes(document, plane);
  const std::string shape = drawCurve(document, power, plane, values);

  const double radius = 5;
  int leftOut = values.leftOut;
  std::vector<std::pair<GeneralValue, Pixel>> placed;
  document.beginValues(plane);
  for (const GeneralValue& value : values.drawn) {
    const std::optional<Pixel> at = plane.place(value.a, value.b);
    if (!at) {
      ++leftOut;
      continue;
    }
    placed.emplace_back(value, *at);
    document.dot(
        *at, radius,
        "k = " + std::to_string(value.k) + ": " + rectText(value.a, value.b));
  }
  document.endGroup();
  labelGeneralDots(document, std::move(placed), radius);
  document.endGroup();

  const std::string lieOn = "For real k the values lie on " + shape + ".";
  if (plane.isLogarithmic()) {
    document.heading(2,
                     "Logarithmic view: true angles, the distance from 0 on a "
                     "log scale of the modulus",
                     "#000000");
    document.heading(3,
                     "(one ring per power of 10; " +
                         numberText(std::pow(10.0, plane.from())) + " at 0). " +
                         lieOn,
                     "#000000");
  } else if (!values.drawn.empty()) {
    std::string view = "Linear view, equal scales. " + lieOn;
    if (unitCircle) view += " Grey: the unit circle.";
    document.heading(2, view, "#000000");
  }
  if (leftOut > 0) {
    document.heading(4, leftOutNote(leftOut, values.drawn.empty()),
                     kNoteColour);
  }
  document.close();
}

void drawResult(TextOut& out, const Result& result, int /*shown*/) {
  const Request& request = result.request();
  const bool solve = request.operation == Operation::solvePower ||
                     request.operation == Operation::solveRationalPower;
  if (result.isListing()) {
    drawRationalPowers(out, result.listing(),
                       powerTitle(request.first, request.n, request.d, solve));
  } else {
    drawGeneralPower(out, result.formula(),
                     powerTitle(request.first, request.second, solve));
  }
}

}  // namespace zervalon
