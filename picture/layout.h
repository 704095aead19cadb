// The layout of a picture's text: how wide a text is, lines wrapped to a
// width, and labels set beside their dots where they stay inside the plane
// and cover no dot, no other label and no line that text keeps off.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "picture/plane.h"

namespace zervalon {

// The width of text at size pixels in the pictures' sans-serif font, a
// little more than the widest common one (DejaVu Sans) gives it; bold text
// is wider still.
double textWidth(std::string_view text, double size, bool bold = false);

// The box of text set at `at` (its start and baseline): the font's ascent
// above the baseline, its descent below.
Box textBox(Pixel at, std::string_view text, double size, bool bold = false);

// text broken into lines no wider than width, at spaces; a word wider than
// a line is broken where it must be.  Never an empty list.
std::vector<std::string> wrap(std::string_view text, double size, double width,
                              bool bold = false);

// A text set in the plane: where it starts and its box.
struct Placed {
  Pixel at;
  Box box;
  std::string text;
  double size;
};

// A straight line between two pixels.
struct Segment {
  Pixel from;
  Pixel to;
};

// True when segment passes through box, or within margin pixels of it.
bool crosses(const Segment& segment, const Box& box, double margin = 0);

// The box of a text width by height whose nearest side is gap pixels from
// at in direction (a unit vector in pixels, y down), its middle on the line
// of the direction where the direction is mostly across it.
Box boxBeside(Pixel at, double gap, Pixel direction, double width,
              double height);

// The height of a line of text at size pixels.
double lineHeight(double size);

// The text set in box: its start at the box's left, its baseline the font's
// ascent below the box's top.
Placed placedIn(const Box& box, std::string_view text, double size);

// The boxes taken so far in the plane, the lines no text may cross (the
// axes, the leaders), and the rings that a label which gives way keeps off.
class Layout {
 public:
  Layout(Box bounds, Pixel centre) : bounds_(bounds), centre_(centre) {}

  void take(const Box& box) { taken_.push_back(box); }
  void addRing(double radius) { rings_.push_back(radius); }
  void addLine(const Segment& line) { lines_.push_back(line); }
  Pixel centre() const { return centre_; }
  const Box& bounds() const { return bounds_; }
  // How many boxes are taken, and the boxes taken after the first count
  // given back: a pair of labels that shows together or not at all.
  std::size_t takenCount() const { return taken_.size(); }
  void giveBack(std::size_t count) { taken_.resize(count); }
  // box moved sideways into the plane where it sticks out of one side and
  // fits: a long label above or below a dot near the edge stays over it.
  Box slidIn(Box box) const;
  // True when box lies inside the plane, on no box taken, crossed by no
  // line and, where yieldToRings, on no ring.
  bool free(const Box& box, bool yieldToRings) const;
  // True when the line passes through no box taken but those it may end
  // on (its own dot's and label's, given as `own`).
  bool clear(const Segment& line, const std::vector<Box>& own) const;

  // Sets text beside the point at, gap pixels away, in the first direction
  // (a unit vector in pixels, y down) where it is free, and takes its box.
  std::optional<Placed> beside(Pixel at, double gap,
                               const std::vector<Pixel>& directions,
                               std::string_view text, double size,
                               bool yieldToRings);
  // Sets text starting at one of the points given (its baseline there),
  // the first where it is free, and takes its box.
  std::optional<Placed> atOneOf(const std::vector<Pixel>& starts,
                                std::string_view text, double size,
                                bool yieldToRings);

 private:
  Box bounds_;
  Pixel centre_;
  std::vector<Box> taken_;
  std::vector<double> rings_;
  std::vector<Segment> lines_;
};

// The directions to try for a label beside a dot: away from the origin,
// towards it, across on either side, then the eight points of the compass.
std::vector<Pixel> labelDirections(Pixel dot, Pixel origin);

}  // namespace zervalon
