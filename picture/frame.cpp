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

// The doubles span fewer than 700 decades; anything else is no scale.
bool ringScale(const Plane& plane) {
  const double decades = plane.decades();
  return plane.isLogarithmic() && decades > 0 && decades <= 1000 &&
         std::fabs(plane.from()) <= 1000;
}

// One ring per power of ten, or per few when there are many, always the
// ring of 1 where it is in view.
std::vector<Ring> rings(const Plane& plane) {
  std::vector<Ring> found;
  if (!ringScale(plane)) return found;
  const double from = plane.from();
  const int first = static_cast<int>(from) + 1;
  const int last = static_cast<int>(from + plane.decades());
  const int every = ringStep(plane);
  for (int power = first; power <= last; ++power) {
    if (power % every != 0) continue;
    found.push_back({plane.reachOfLog(power), power});
  }
  return found;
}

}  // namespace

std::string powerOfTen(int power) {
  static constexpr std::string_view kDigits[] = {"⁰", "¹", "²", "³", "⁴",
                                                 "⁵", "⁶", "⁷", "⁸", "⁹"};
  const std::string digits = std::to_string(power < 0 ? -power : power);
  std::string text = power < 0 ? "10⁻" : "10";
  for (const char digit : digits) text += kDigits[digit - '0'];
  return text;
}

int ringStep(const Plane& plane) {
  if (!ringScale(plane)) return 1;
  const int first = static_cast<int>(plane.from()) + 1;
  const int last = static_cast<int>(plane.from() + plane.decades());
  return std::max(1, (last - first + 8) / 8);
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
  // The k nearest 0 are kept, k before −k: the label of a point of many
  // names k = 0 or k = 1 where it stands for them.
  point.ks.push_back(k);
  std::ranges::sort(point.ks, {}, [](int one) {
    return std::pair(std::abs(static_cast<long long>(one)), one < 0);
  });
  if (point.ks.size() > kLabelledKs + 1) point.ks.pop_back();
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
  const std::vector<int>& ks = point.ks;
  std::string text = "k = ";
  for (std::size_t i = 0; i < ks.size() && i < kLabelledKs; ++i) {
    if (i > 0) text += ", ";
    text += readableScaled(ks[i], 0);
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
  std::vector<Segment> lines = {
      {{square.left, origin.y}, {square.right, origin.y}},
      {{origin.x, square.top}, {origin.x, square.bottom}}};
  for (const Tick& tick : ticks(plane)) {
    lines.push_back({{origin.x + tick.offset, origin.y - 4},
                     {origin.x + tick.offset, origin.y + 4}});
    lines.push_back({{origin.x - 4, origin.y - tick.offset},
                     {origin.x + 4, origin.y - tick.offset}});
  }
  document.beginGroup("axes");
  for (const Segment& line : lines) {
    document.line(line.from, line.to, Ink::axis, 1);
    layout.addLine(line);
  }
  document.endGroup();
}

namespace {

// The label of one tick: beside it, or a little off it where a circle
// crosses there.
std::optional<Placed> tickLabel(Layout& layout, Pixel origin, const Tick& tick,
                                bool real) {
  const std::string value = readableScaled(tick.coefficient, tick.exponent);
  if (real) {
    return layout.beside({origin.x + tick.offset, origin.y}, 5,
                         {{0, 1}, {0, -1}, {kHalf, kHalf}, {-kHalf, kHalf}},
                         value, 11, true);
  }
  return layout.beside(
      {origin.x, origin.y - tick.offset}, 6,
      {{-1, 0}, {1, 0}, {-kHalf, -kHalf}, {kHalf, -kHalf}},
      value == "1" ? "i" : (value == "−1" ? "−i" : value + "i"), 11, true);
}

// The ticks of one axis at one distance from 0, on both sides, are
// labelled together or not at all.
void labelTicks(Layout& layout, const Plane& plane,
                std::vector<PlaneText>& texts) {
  const std::vector<Tick> found = ticks(plane);
  for (const bool real : {true, false}) {
    for (std::size_t i = 0; i + 1 < found.size(); i += 2) {
      const std::size_t before = layout.takenCount();
      std::vector<Placed> pair;
      for (const Tick& tick : {found[i], found[i + 1]}) {
        if (auto placed = tickLabel(layout, plane.origin(), tick, real)) {
          pair.push_back(*placed);
        }
      }
      if (pair.size() < 2) {
        layout.giveBack(before);
        continue;
      }
      for (const Placed& placed : pair) texts.push_back({placed, Ink::axis});
    }
  }
}

// Each ring's power of ten, where the ring crosses a diagonal, outside it.
void labelRings(Layout& layout, const Plane& plane,
                std::vector<PlaneText>& texts) {
  const Pixel origin = plane.origin();
  for (const Ring& ring : rings(plane)) {
    for (const Pixel direction :
         {Pixel{0.7071, 0.7071}, Pixel{-0.7071, 0.7071}, Pixel{0.7071, -0.7071},
          Pixel{-0.7071, -0.7071}}) {
      const Pixel at{origin.x + ring.radius * direction.x,
                     origin.y + ring.radius * direction.y};
      if (auto placed = layout.beside(at, 3, {direction},
                                      powerOfTen(ring.power), 10, false)) {
        texts.push_back({*placed, Ink::axis});
        break;
      }
    }
  }
}

}  // namespace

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
  labelTicks(layout, plane, texts);
  labelRings(layout, plane, texts);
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

namespace {

// The pixels from a point to the nearest point of a box.
double distance(Pixel at, const Box& box) {
  const double dx = std::max({box.left - at.x, 0.0, at.x - box.right});
  const double dy = std::max({box.top - at.y, 0.0, at.y - box.bottom});
  return std::hypot(dx, dy);
}

// The browser's boxes differ from the widths reckoned here by a few
// pixels; a label is set this much further from other dots besides.
constexpr double kOwnSpare = 3;
// How much further than beside its dot a label with a leader may go.
constexpr double kLeaderReach[] = {12, 22, 34, 48};
constexpr double kLabelSize = 12;

// True when box is at least kOwnMargin (and a spare) nearer point than any
// other point.
bool readAsOwn(const Box& box, const Point& point,
               const std::vector<Point>& points) {
  const double own = distance(point.at, box) + kOwnMargin + kOwnSpare;
  return std::ranges::none_of(points, [&](const Point& other) {
    return &other != &point && distance(other.at, box) < own;
  });
}

// The leader from beside the dot at `at` to just short of the box's
// nearest point, so it does not touch the letters; the box taken a little
// narrower, since the text may end short of it.
Segment leaderTo(Pixel at, double radius, const Box& box) {
  const Box inner{box.left, box.top, box.right - 0.06 * (box.right - box.left),
                  box.bottom};
  const Pixel end{std::clamp(at.x, inner.left, inner.right),
                  std::clamp(at.y, inner.top, inner.bottom)};
  const double length = std::hypot(end.x - at.x, end.y - at.y);
  const double from = std::min(radius + 1.5, 7.0);
  const double to = length - 1.5;
  return {{at.x + (end.x - at.x) * from / length,
           at.y + (end.y - at.y) * from / length},
          {at.x + (end.x - at.x) * to / length,
           at.y + (end.y - at.y) * to / length}};
}

// Sets text for point: beside it where it reads as its own, else a little
// further out with a leader.
std::optional<PlaneText> labelOne(Layout& layout, const Point& point,
                                  const std::vector<Point>& points,
                                  double radius, std::string_view text) {
  std::vector<Pixel> directions;
  if (point.outward.x != 0 || point.outward.y != 0) {
    directions = {point.outward, {-point.outward.x, -point.outward.y}};
  }
  for (const Pixel& direction : labelDirections(point.at, layout.centre())) {
    directions.push_back(direction);
  }
  const double gap = radius + 5 + (point.zero ? 4 : 0);
  const double width = textWidth(text, kLabelSize);
  const double height = lineHeight(kLabelSize);
  for (const Pixel& direction : directions) {
    const Box box =
        layout.slidIn(boxBeside(point.at, gap, direction, width, height));
    if (layout.free(box, false) && readAsOwn(box, point, points)) {
      layout.take(box);
      return PlaneText{placedIn(box, text, kLabelSize), Ink::text};
    }
  }
  const double room = point.zero ? radius + 5 : radius;
  const Box dot{point.at.x - room, point.at.y - room, point.at.x + room,
                point.at.y + room};
  for (const double further : kLeaderReach) {
    for (const Pixel& direction : directions) {
      const Box box = layout.slidIn(
          boxBeside(point.at, gap + further, direction, width, height));
      if (!layout.free(box, false)) continue;
      const Segment leader = leaderTo(point.at, radius, box);
      if (!layout.clear(leader, {dot})) continue;
      layout.take(box);
      layout.addLine(leader);
      return PlaneText{placedIn(box, text, kLabelSize), Ink::text, leader};
    }
  }
  return std::nullopt;
}

// "k labelled: 0, 1, 4, 8", or, where fewer are left out, "k not labelled:
// 5, 17", at most a few of them.
std::string labelledNote(std::vector<int> labelled, std::vector<int> bare) {
  std::ranges::sort(labelled);
  std::ranges::sort(bare);
  const bool fewerBare = bare.size() < labelled.size();
  const std::vector<int>& listed = fewerBare ? bare : labelled;
  std::string text = fewerBare ? "k not labelled: " : "k labelled: ";
  constexpr std::size_t kListed = 10;
  for (std::size_t i = 0; i < listed.size() && i < kListed; ++i) {
    if (i > 0) text += ", ";
    text += readableScaled(listed[i], 0);
  }
  if (listed.size() > kListed) text += ", …";
  return text;
}

}  // namespace

void labelPoints(Layout& layout, const std::vector<Point>& points,
                 double radius, std::size_t every, bool values,
                 std::vector<PlaneText>& texts) {
  // k = 0 first, then k = 1, then the others in order.
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (points[i].zero) order.insert(order.begin(), i);
  }
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!points[i].zero && std::ranges::count(points[i].ks, 1) > 0) {
      order.push_back(i);
    }
  }
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i % every == 0 && std::ranges::count(order, i) == 0) order.push_back(i);
  }
  std::vector<int> labelled;
  std::vector<int> bare;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (std::ranges::count(order, i) == 0) bare.push_back(points[i].ks[0]);
  }
  for (const std::size_t i : order) {
    const Point& point = points[i];
    const std::string k = kLabel(point);
    std::optional<PlaneText> placed;
    if (values) {
      placed = labelOne(layout, point, points, radius,
                        k + ": " + readableValue(point.a, point.b));
    }
    if (!placed) placed = labelOne(layout, point, points, radius, k);
    (placed ? labelled : bare).push_back(point.ks[0]);
    if (placed) texts.push_back(*placed);
  }
  if (bare.empty()) return;
  const std::string note = labelledNote(labelled, bare);
  const Box plane = layout.bounds();
  const double width = textWidth(note, 11);
  const std::vector<Pixel> corners = {
      {plane.left + 6, plane.bottom - 7},
      {plane.right - 6 - width, plane.bottom - 7},
      {plane.left + 6, plane.top + 16},
      {plane.right - 6 - width, plane.top + 16}};
  if (auto placed = layout.atOneOf(corners, note, 11, true)) {
    texts.push_back({*placed, Ink::text});
  }
}

void writeTexts(Document& document, const std::vector<PlaneText>& texts) {
  if (std::ranges::any_of(texts, [](const PlaneText& text) {
        return text.leader.has_value();
      })) {
    document.beginGroup("leaders");
    for (const PlaneText& text : texts) {
      if (text.leader) {
        document.line(text.leader->from, text.leader->to, Ink::axis, 1);
      }
    }
    document.endGroup();
  }
  for (const PlaneText& text : texts) {
    document.text(text.placed.at, text.placed.size, text.ink, text.placed.text);
  }
}

}  // namespace zervalon
