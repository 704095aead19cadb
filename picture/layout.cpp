// Text widths, wrapped lines and labels set where they are free.
#include "picture/layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zervalon {
namespace {

// The font's ascent and descent, in ems (DejaVu Sans: 0.928 and 0.236,
// with a little to spare).
constexpr double kAscent = 0.96;
constexpr double kDescent = 0.26;
// Kept between a label and the plane's edge.
constexpr double kInset = 2;

// The advance of one character, in ems, after DejaVu Sans.
double advance(std::uint32_t code) {
  if (code >= '0' && code <= '9') return 0.64;
  switch (code) {
    case ' ':
    case '.':
    case ',':
      return 0.32;
    case ':':
    case ';':
    case '/':
      return 0.34;
    case 'i':
    case 'l':
    case 'j':
      return 0.28;
    case '(':
    case ')':
    case '[':
    case ']':
      return 0.40;
    case 'f':
    case 't':
    case 'r':
      return 0.41;
    case 'm':
      return 0.98;
    case 'w':
    case 'W':
    case 'M':
      return 1.0;
    case '+':
    case '=':
    case '^':
    case '-':
      return 0.84;
    default:
      break;
  }
  // The minus, the ellipsis and the infinity sign lie above 0x2070, so they are tested before the
  // superscripts' range. After it they would count as 0.42 em, and a label's box would come out
  // narrower than its text.
  if (code == 0x2212 || code == 0xD7) return 0.84;  // minus, times
  if (code == 0x2026) return 1.0;                   // ellipsis
  if (code == 0x221E) return 0.84;                  // infinity
  if (code >= 0x2070 || code == 0xB2 || code == 0xB3 || code == 0xB9) {
    return 0.42;  // superscripts
  }
  if (code >= 'A' && code <= 'Z') return 0.78;
  return 0.62;
}

}  // namespace

// The advances are summed in ems and scaled once at the end, without kerning: "k = 2" is 0.62 +
// 0.32 + 0.84 + 0.32 + 0.64 = 2.74 ems, so 27.4 pixels at size 10. Empty text has width 0.
double textWidth(std::string_view text, double size, bool bold) {
  double ems = 0;
  for (std::size_t i = 0; i < text.size();) {
    // One UTF-8 sequence: its first byte tells how many follow.
    const auto lead = static_cast<unsigned char>(text[i]);
    std::uint32_t code = lead;
    std::size_t length = 1;
    if (lead >= 0xF0) {
      code = lead & 0x07U;
      length = 4;
    } else if (lead >= 0xE0) {
      code = lead & 0x0FU;
      length = 3;
    } else if (lead >= 0xC0) {
      code = lead & 0x1FU;
      length = 2;
    }
    // Each following byte adds six bits: E2 88 92 gives 2, then 0x88, then 0x2212, the minus. The
    // bound on i + j keeps a sequence cut short at the end of text from being read past it.
    for (std::size_t j = 1; j < length && i + j < text.size(); ++j) {
      code = (code << 6U) | (static_cast<unsigned char>(text[i + j]) & 0x3FU);
    }
    ems += advance(code);
    i += length;
  }
  return ems * size * (bold ? 1.1 : 1.0);
}

Box textBox(Pixel at, std::string_view text, double size, bool bold) {
  return {at.x, at.y - kAscent * size, at.x + textWidth(text, size, bold),
          at.y + kDescent * size};
}

// Greedy: each word joins the current line if the two still fit with a space between them,
// otherwise the line is closed and the word starts the next one.
std::vector<std::string> wrap(std::string_view text, double size, double width,
                              bool bold) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t space = text.find(' ', at);
    const std::size_t end =
        space == std::string_view::npos ? text.size() : space;
    std::string word(text.substr(at, end - at));
    at = end == text.size() ? end : end + 1;
    std::string joined = line;
    if (!joined.empty()) joined += ' ';
    joined += word;
    if (textWidth(joined, size, bold) <= width) {
      line = joined;
      continue;
    }
    if (!line.empty()) lines.push_back(line);
    line.clear();
    // A word wider than a line: as much of it on each line as fits, cut
    // between UTF-8 sequences.
    while (textWidth(word, size, bold) > width) {
      std::size_t cut = word.size();
      // The cut moves back while the piece is too wide or the byte after it is a continuation byte
      // (10xxxxxx), which would split a character. It stops at 1, so a pass removes at least one
      // byte even where no character fits.
      while (cut > 1 &&
             (textWidth(word.substr(0, cut), size, bold) > width ||
              (static_cast<unsigned char>(word[cut]) & 0xC0U) == 0x80U)) {
        --cut;
      }
      lines.push_back(word.substr(0, cut));
      word.erase(0, cut);
    }
    line = word;
  }
  // Empty text never enters the loop, and gives one empty line here.
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

bool crosses(const Segment& segment, const Box& box, double margin) {
  // Liang-Barsky: the part of the segment inside the widened box.
  const double left = box.left - margin;
  const double right = box.right + margin;
  const double top = box.top - margin;
  const double bottom = box.bottom + margin;
  const double dx = segment.to.x - segment.from.x;
  const double dy = segment.to.y - segment.from.y;
  double enter = 0;
  double leave = 1;
  // A point at t, from 0 to 1 along the segment, is inside side i when p[i] * t <= q[i]. A
  // negative p means the segment comes in across that side, a positive one that it goes out. From
  // (0,5) to (10,5) against a box from x = 2 to 4, it enters at 0.2 and leaves at 0.4.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {segment.from.x - left, right - segment.from.x,
                       segment.from.y - top, bottom - segment.from.y};
  for (int i = 0; i < 4; ++i) {
    // Parallel to this side: no t changes the answer, so the start alone decides. A segment of
    // length 0 takes this branch four times and is tested as a point.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      enter = std::max(enter, t);
    } else {
      leave = std::min(leave, t);
    }
  }
  // Equality counts, so a segment that only touches a corner crosses the box.
  return enter <= leave;
}

// A component of at most 0.35 in size leaves the box centred on the dot in that axis. Both
// components of a unit vector can't be that small, so the box is shifted in at least one axis.
// With gap 8 and direction (1, 0), a 40 by 12 box at (100, 100) spans x 108 to 148 and y 94 to
// 106.
Box boxBeside(Pixel at, double gap, Pixel direction, double width,
              double height) {
  double left = at.x - width / 2;
  if (direction.x > 0.35) left = at.x + direction.x * gap;
  if (direction.x < -0.35) left = at.x + direction.x * gap - width;
  double top = at.y - height / 2;
  if (direction.y > 0.35) top = at.y + direction.y * gap;
  if (direction.y < -0.35) top = at.y + direction.y * gap - height;
  return {left, top, left + width, top + height};
}

double lineHeight(double size) { return (kAscent + kDescent) * size; }

Placed placedIn(const Box& box, std::string_view text, double size) {
  return {{box.left, box.top + kAscent * size}, box, std::string(text), size};
}

// Uses the same inset as free(). A box too wide for the plane comes back unmoved; one that fits
// can stick out of one side only, so one shift is enough. Nothing is taken here.
Box Layout::slidIn(Box box) const {
  const double left = bounds_.left + kInset;
  const double right = bounds_.right - kInset;
  if (box.right - box.left > right - left) return box;
  double shift = 0;
  if (box.right > right) shift = right - box.right;
  if (box.left < left) shift = left - box.left;
  return {box.left + shift, box.top, box.right + shift, box.bottom};
}

bool Layout::free(const Box& box, bool yieldToRings) const {
  const Box inside{bounds_.left + kInset, bounds_.top + kInset,
                   bounds_.right - kInset, bounds_.bottom - kInset};
  if (!inside.holds(box)) return false;
  if (std::ranges::any_of(taken_,
                          [&box](const Box& t) { return t.overlaps(box); })) {
    return false;
  }
  // A line may pass a text, never through it.
  if (std::ranges::any_of(lines_, [&box](const Segment& line) {
        return crosses(line, box, 0.5);
      })) {
    return false;
  }
  if (!yieldToRings) return true;
  // The nearest and farthest points of the box from the centre: a ring
  // between them crosses it.
  const double nearX = std::clamp(centre_.x, box.left, box.right) - centre_.x;
  const double nearY = std::clamp(centre_.y, box.top, box.bottom) - centre_.y;
  const double farX = std::max(std::fabs(box.left - centre_.x),
                               std::fabs(box.right - centre_.x));
  const double farY = std::max(std::fabs(box.top - centre_.y),
                               std::fabs(box.bottom - centre_.y));
  const double nearest = std::hypot(nearX, nearY);
  const double farthest = std::hypot(farX, farY);
  // Two pixels are kept on either side of a ring. A box reaching from 30 to 50.25 pixels from the
  // centre is refused for a radius of 52, but not for 53.
  return std::ranges::none_of(rings_, [&](double radius) {
    return nearest < radius + 2 && farthest > radius - 2;
  });
}

// Labels set earlier block later ones, so the order of calls decides who gets the preferred
// direction. On failure nothing is taken, and the call can be repeated with other terms.
std::optional<Placed> Layout::beside(Pixel at, double gap,
                                     const std::vector<Pixel>& directions,
                                     std::string_view text, double size,
                                     bool yieldToRings) {
  const double width = textWidth(text, size);
  const double height = lineHeight(size);
  for (const Pixel& direction : directions) {
    const Box box = boxBeside(at, gap, direction, width, height);
    if (!free(box, yieldToRings)) continue;
    taken_.push_back(box);
    return placedIn(box, text, size);
  }
  return std::nullopt;
}

// Own boxes are recognised by exactly equal coordinates, so pass the very values that were taken,
// not ones computed again by another route. Bounds, rings and other lines are not looked at.
bool Layout::clear(const Segment& line, const std::vector<Box>& own) const {
  return std::ranges::none_of(taken_, [&](const Box& box) {
    const bool isOwn = std::ranges::any_of(own, [&box](const Box& o) {
      return o.left == box.left && o.top == box.top && o.right == box.right &&
             o.bottom == box.bottom;
    });
    return !isOwn && crosses(line, box);
  });
}

std::optional<Placed> Layout::atOneOf(const std::vector<Pixel>& starts,
                                      std::string_view text, double size,
                                      bool yieldToRings) {
  for (const Pixel& start : starts) {
    const Box box = textBox(start, text, size);
    if (!free(box, yieldToRings)) continue;
    taken_.push_back(box);
    return Placed{start, box, std::string(text), size};
  }
  return std::nullopt;
}

// For a dot at (130, 60) and the origin at (100, 100), away is (0.6, -0.8) and the two sideways
// directions are (0.8, 0.6) and (-0.8, -0.6). A dot less than a pixel from the origin has no
// usable direction, and starts with the right.
std::vector<Pixel> labelDirections(Pixel dot, Pixel origin) {
  const double dx = dot.x - origin.x;
  const double dy = dot.y - origin.y;
  const double length = std::hypot(dx, dy);
  Pixel away{1, 0};
  if (length >= 1) away = {dx / length, dy / length};
  constexpr double kHalf = 0.7071;
  return {away,
          {-away.x, -away.y},
          {-away.y, away.x},
          {away.y, -away.x},
          {1, 0},
          {-1, 0},
          {0, -1},
          {0, 1},
          {kHalf, -kHalf},
          {-kHalf, -kHalf},
          {kHalf, kHalf},
          {-kHalf, kHalf}};
}

}  // namespace zervalon
