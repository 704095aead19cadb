// The headings, axes, rings, points and labels every picture shares.
#include "picture/frame.h"

#include <algorithm>
#include <cmath>

#include "text/label.h"

namespace zervalon {
namespace {

constexpr double kTitleSize = 17;
constexpr double kNoteSize = 13;
constexpr double kFirstBaseline = 24;
constexpr double kTitleLeading = 21;
constexpr double kNoteLeading = 17;
constexpr double kUsualPlaneTop = 112;
// The most ticks on a half axis, whatever the step.
constexpr int kMostTicks = 10;
// The first values of a point its title lists.
constexpr long long kTitleMembers = 24;
// The k a point's label names before "…".
constexpr std::size_t kLabelledKs = 3;

constexpr double kHalf = 0.7071;

// A tick of a linear axis: its distance from the origin in pixels and its
// value, coefficient × 10^exponent.
struct Tick {
  double offset;
  long long coefficient;
  int exponent;
};

std::vector<Tick> ticks(const Plane& plane) {
  std::vector<Tick> found;
  if (plane.isLogarithmic()) return found;
  const std::optional<TickStep> step = tickStep(plane.extent());
  if (!step || !(step->pixels > 0)) return found;
  for (int i = 1; i <= kMostTicks && i * step->pixels <= kEdge - 8; ++i) {
    for (const int sign : {-1, 1}) {
      found.push_back({sign * i * step->pixels,
                       static_cast<long long>(sign * i) * step->coefficient,
                       step->exponent});
    }
  }
  return found;
}

// A ring of the logarithmic view: its radius and the power of ten it
// stands for.
struct Ring {
  double radius;
  int power;
};

// One ring per power of ten, or per few when there are many, always the
// ring of 1 where it is in view.
std::vector<Ring> rings(const Plane& plane) {
  std::vector<Ring> found;
  if (!plane.isLogarithmic()) return found;
  const double from = plane.from();
  const double decades = plane.decades();
  // The doubles span fewer than 700 decades; anything else is no scale.
  if (!(decades > 0) || decades > 1000 || std::fabs(from) > 1000) return found;
  const int first = static_cast<int>(from) + 1;
  const int last = static_cast<int>(from + decades);
  const int every = std::max(1, (last - first + 8) / 8);
  for (int power = first; power <= last; ++power) {
    if (power % every != 0) continue;
    found.push_back({plane.reachOfLog(power), power});
  }
  return found;
}

}  // namespace

std::string powerOfTen(int power) {
  std::string text = readableScaled(1, power);
  // "1×10⁶" reads "10⁶".
  if (text.starts_with("1×")) text.erase(0, std::string_view("1×").size());
  return text;
}

Headings::Headings(std::string_view title) : title_(title) {
  double baseline = kFirstBaseline;
  for (std::string& line : wrap(title, kTitleSize, kPlaneSide, true)) {
    lines_.push_back({std::move(line), baseline, kTitleSize, true, Ink::text});
    baseline += kTitleLeading;
  }
}

void Headings::note(std::string_view text, Ink ink) {
  double baseline = lines_.back().baseline +
                    (lines_.back().bold ? kTitleLeading + 1 : kNoteLeading);
  for (std::string& line : wrap(text, kNoteSize, kPlaneSide)) {
    lines_.push_back({std::move(line), baseline, kNoteSize, false, ink});
    baseline += kNoteLeading;
  }
  if (!description_.empty()) description_ += ' ';
  description_ += text;
}

double Headings::planeTop() const {
  return std::max(kUsualPlaneTop, lines_.back().baseline + 12);
}

void Headings::write(Document& document) const {
  for (const Line& line : lines_) {
    document.text({kPlaneLeft, line.baseline}, line.size, line.ink, line.text,
                  line.bold);
  }
}

void Points::add(int k, double a, double b, std::string_view text) {
  ++values_;
  const std::string key = readableValue(a, b);
  auto [found, added] = index_.try_emplace(key, points_.size());
  if (added) {
    Point point;
    point.a = a;
    point.b = b;
    points_.push_back(std::move(point));
  }
  Point& point = points_[found->second];
  ++point.members;
  if (k == 0) point.zero = true;
  if (point.ks.size() <= kLabelledKs) point.ks.push_back(k);
  if (point.members <= kTitleMembers) {
    if (!point.title.empty()) point.title += '\n';
    point.title += "k = " + std::to_string(k) + ": ";
    if (text.empty()) {
      point.title += rectText(a, b);
    } else {
      point.title += text;
    }
  } else if (point.members == kTitleMembers + 1) {
    point.title += "\n…";
  }
}

std::string kLabel(const Point& point) {
  std::string text = "k = ";
  for (std::size_t i = 0; i < point.ks.size() && i < kLabelledKs; ++i) {
    if (i > 0) text += ", ";
    text += readableScaled(point.ks[i], 0);
  }
  if (point.members > static_cast<long long>(kLabelledKs)) text += ", …";
  return text;
}

double dotRadius(std::size_t points) {
  if (points <= 24) return 5;
  if (points <= 100) return 3.5;
  if (points <= 1000) return 2;
  return 1.2;
}

std::string countText(long long count) {
  return std::to_string(count) + (count == 1 ? " value" : " values");
}

std::string ordinal(long long n) {
  const long long lastTwo = n % 100;
  const long long last = n % 10;
  std::string suffix = "th";
  if (lastTwo < 11 || lastTwo > 13) {
    if (last == 1) suffix = "st";
    if (last == 2) suffix = "nd";
    if (last == 3) suffix = "rd";
  }
  return std::to_string(n) + suffix;
}

std::string leftOutNote(long long leftOut) {
  return countText(leftOut) + (leftOut == 1 ? " is" : " are") +
         " not finite and not drawn.";
}

bool unitCircleShown(const Plane& plane, double modulus) {
  if (plane.isLogarithmic()) return false;
  const double radius = kReach / plane.extent();
  if (!(radius >= 20) || radius > kEdge - 5) return false;
  return !(std::fabs(modulus - 1) < 0.03 * modulus);
}

void drawAxes(Document& document, const Plane& plane, bool unitCircle,
              Layout& layout) {
  const Pixel origin = plane.origin();
  const Box square = plane.square();
  if (unitCircle) {
    document.ring(origin, kReach / plane.extent(), Ink::faint, 1.5);
    layout.addRing(kReach / plane.extent());
  }
  for (const Ring& ring : rings(plane)) {
    document.ring(origin, ring.radius, ring.power == 0 ? Ink::axis : Ink::faint,
                  1, "2 3");
  }
  document.line({square.left, origin.y}, {square.right, origin.y}, Ink::axis,
                1);
  document.line({origin.x, square.top}, {origin.x, square.bottom}, Ink::axis,
                1);
  for (const Tick& tick : ticks(plane)) {
    document.line({origin.x + tick.offset, origin.y - 4},
                  {origin.x + tick.offset, origin.y + 4}, Ink::axis, 1);
    document.line({origin.x - 4, origin.y - tick.offset},
                  {origin.x + 4, origin.y - tick.offset}, Ink::axis, 1);
  }
}

void labelAxes(Layout& layout, const Plane& plane,
               std::vector<PlaneText>& texts) {
  const Pixel origin = plane.origin();
  const Box square = plane.square();
  auto add = [&texts](const std::optional<Placed>& placed) {
    if (placed) texts.push_back({*placed, Ink::axis});
  };
  add(layout.beside({square.right - 3, origin.y}, 3,
                    {{-0.7071, -0.7071}, {-0.7071, 0.7071}}, "Re", 12, true));
  add(layout.beside({origin.x, square.top + 3}, 3,
                    {{0.7071, 0.7071}, {-0.7071, 0.7071}}, "Im", 12, true));
  if (!plane.isLogarithmic()) {
    add(layout.beside(origin, 4, {{-0.7071, 0.7071}}, "0", 11, true));
  }
  for (const Tick& tick : ticks(plane)) {
    const std::string value = readableScaled(tick.coefficient, tick.exponent);
    // Beside the tick, or a little off it where a circle crosses there.
    add(layout.beside({origin.x + tick.offset, origin.y}, 5,
                      {{0, 1}, {0, -1}, {kHalf, kHalf}, {-kHalf, kHalf}}, value,
                      11, true));
    add(layout.beside({origin.x, origin.y - tick.offset}, 6,
                      {{-1, 0}, {1, 0}, {-kHalf, -kHalf}, {kHalf, -kHalf}},
                      value == "1" ? "i" : (value == "−1" ? "−i" : value + "i"),
                      11, true));
  }
  for (const Ring& ring : rings(plane)) {
    // Where the ring crosses a diagonal, outside it.
    std::optional<Placed> placed;
    for (const Pixel direction :
         {Pixel{0.7071, 0.7071}, Pixel{-0.7071, 0.7071}, Pixel{0.7071, -0.7071},
          Pixel{-0.7071, -0.7071}}) {
      const Pixel at{origin.x + ring.radius * direction.x,
                     origin.y + ring.radius * direction.y};
      placed =
          layout.beside(at, 3, {direction}, powerOfTen(ring.power), 10, false);
      if (placed) break;
    }
    add(placed);
  }
}

void beginPicture(Document& document, const Headings& lines, const Plane& plane,
                  bool unitCircle, Layout& layout) {
  document.open(lines.height(), lines.title(), lines.description());
  lines.write(document);
  document.beginPlane(plane.square());
  drawAxes(document, plane, unitCircle, layout);
}

void drawDots(Document& document, Layout& layout, const Plane& plane,
              const std::vector<Point>& points, double radius) {
  for (const Point& point : points) {
    const Pixel at = point.at;
    const double room = point.zero ? radius + 5 : radius;
    layout.take({at.x - room, at.y - room, at.x + room, at.y + room});
    if (point.zero) document.ring(at, radius + 4, Ink::mark, 1.5);
  }
  document.beginValues(plane);
  for (const Point& point : points) document.dot(point.at, radius, point.title);
  document.endGroup();
}

void labelPoints(Layout& layout, const std::vector<Point>& points, double gap,
                 std::size_t every, bool values,
                 std::vector<PlaneText>& texts) {
  const Pixel origin = layout.centre();
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Point& point = points[i];
    const bool zero = point.zero;
    if (i % every != 0 && !zero) continue;
    const std::vector<Pixel> directions = labelDirections(point.at, origin);
    const double away = gap + (zero ? 4 : 0);
    const std::string k = kLabel(point);
    std::optional<Placed> placed;
    if (values) {
      placed =
          layout.beside(point.at, away, directions,
                        k + ": " + readableValue(point.a, point.b), 12, false);
    }
    if (!placed)
      placed = layout.beside(point.at, away, directions, k, 12, false);
    if (placed) texts.push_back({*placed, Ink::text});
  }
}

void writeTexts(Document& document, const std::vector<PlaneText>& texts) {
  for (const PlaneText& text : texts) {
    document.text(text.placed.at, text.placed.size, text.ink, text.placed.text);
  }
}

}  // namespace zervalon
