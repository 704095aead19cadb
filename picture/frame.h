// The parts every picture is made of: the lines of text above the plane,
// the axes with their ticks, the rings of the logarithmic view, the unit
// circle, the values gathered into points, and the texts set in the plane.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "picture/layout.h"
#include "picture/plane.h"
#include "picture/svg.h"

namespace zervalon {

// The lines above the plane: the title, bold, then notes, each wrapped to
// the plane's width.  The plane begins below the last line.
class Headings {
 public:
  explicit Headings(std::string_view title);
  void note(std::string_view text, Ink ink = Ink::text);
  // The top of the plane: 112 for up to five lines, lower for more.
  double planeTop() const;
  double height() const { return planeTop() + kPlaneSide + kBottomMargin; }
  const std::string& title() const { return title_; }
  // The notes as one text, for the document's description.
  const std::string& description() const { return description_; }
  void write(Document& document) const;

 private:
  struct Line {
    std::string text;
    double baseline;
    double size;
    bool bold;
    Ink ink;
  };
  std::vector<Line> lines_;
  std::string title_;
  std::string description_;
};

// A point of the picture: one value, or several that a person cannot tell
// apart (the same readable text), drawn as one dot.
struct Point {
  double a = 0;
  double b = 0;
  Pixel at{};
  long long members = 0;
  // Whether k = 0 is among them.
  bool zero = false;
  // The few k nearest 0, in order of their size, k before −k.
  std::vector<int> ks;
  // The way its label is pushed first, where the curve it lies on has one
  // (the spiral's normal, away from 0); none where zero.
  Pixel outward{0, 0};
  // One line for each of the first values, "k = 2: -1+-1.73205i".
  std::string title;
};

// Values gathered into points, in the order of their first k.
class Points {
 public:
  // Adds value k; its title line carries text, or the calculator's own
  // rectangular text of a and b where text is empty.
  void add(int k, double a, double b, std::string_view text = {});
  std::vector<Point>& list() { return points_; }
  const std::vector<Point>& list() const { return points_; }
  long long values() const { return values_; }

 private:
  std::vector<Point> points_;
  std::unordered_map<std::string, std::size_t> index_;
  long long values_ = 0;
};

// The label of a point's k: "k = 1", "k = 0, 2", "k = 0, 2, 4, …",
// "k = 1, −1, 3, …".
std::string kLabel(const Point& point);

// The radius of a dot when there are this many points.
double dotRadius(std::size_t points);

// 10^power as a ring is labelled, every one alike: 10⁻², 10⁰, 10³, 10⁻⁴³.
std::string powerOfTen(int power);
// How many powers of ten apart the rings of the logarithmic view are: 1,
// or a few when there are many decades.
int ringStep(const Plane& plane);
// "1 value", "3 values".
std::string countText(long long count);
// "2nd", "10th", "23rd".
std::string ordinal(long long n);
// The note on values left out: "2 values are not finite and not drawn."
std::string leftOutNote(long long leftOut);

// A text set in the plane, with its colour, and the leader that joins it
// to its dot where it is set away from it.
struct PlaneText {
  Placed placed;
  Ink ink;
  std::optional<Segment> leader = std::nullopt;
};

// True when the unit circle is worth drawing: in view, neither a speck nor
// the edge, and not the values' own circle of modulus.
bool unitCircleShown(const Plane& plane, double modulus);

// The axes, the ticks of the linear view or the rings of the logarithmic
// one, and where shown the unit circle, which layout's labels then keep
// off; no text crosses the axes or their ticks.
void drawAxes(Document& document, const Plane& plane, bool unitCircle,
              Layout& layout);

// Sets the labels of the axes, their ticks and rings where they are free,
// after the values' own: they give way to dots, labels and rings, the
// labels of two ticks at the same distance from 0 on one axis together.
void labelAxes(Layout& layout, const Plane& plane,
               std::vector<PlaneText>& texts);

// Opens the document: its title and description, the headings, the frame of
// the plane and the axes; the plane's group is left open.
void beginPicture(Document& document, const Headings& lines, const Plane& plane,
                  bool unitCircle, Layout& layout);

// Writes the group of the dots, each point's at its pixel, the one of k = 0
// ringed, and takes their boxes.
void drawDots(Document& document, Layout& layout, const Plane& plane,
              const std::vector<Point>& points, double radius);

// Sets each point's k (and with values its readable value, where that can
// be read) where it is free and read as its own: at least kOwnMargin
// pixels nearer its dot than any other, or joined to its dot by a leader,
// or left out.  Every `every`-th point only, and always those of k = 0 and
// k = 1, these first.  Where a point is left without its label, a text
// in the plane says which k are labelled.
inline constexpr double kOwnMargin = 6;
void labelPoints(Layout& layout, const std::vector<Point>& points,
                 double radius, std::size_t every, bool values,
                 std::vector<PlaneText>& texts);

// The leaders, in a group of their own ("leaders"), then the texts.
void writeTexts(Document& document, const std::vector<PlaneText>& texts);

}  // namespace zervalon
