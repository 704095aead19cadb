// The geometry of a picture: its frame in pixels, and the plane that maps
// complex values to pixels, linearly or with the distance from 0 on a scale
// of decades.
#pragma once

#include <optional>
#include <string_view>

#include "text/output.h"

namespace zervalon {

// The namespace of the attributes that tell where values are drawn
// (picture.h describes them).
inline constexpr std::string_view kPlaneNamespace = "urn:x-zervalon:plane";

inline constexpr double kWidth = 640;
// The plane: a square below the lines of text, a margin under it.
inline constexpr double kPlaneLeft = 20;
inline constexpr double kPlaneSide = 600;
inline constexpr double kBottomMargin = 8;
// From the origin to the plane's edge, and to the farthest value: a margin
// is left for the labels outside the dots.
inline constexpr double kEdge = kPlaneSide / 2;
inline constexpr double kReach = 255;

struct Pixel {
  double x;
  double y;
};

// A rectangle in pixels, y downwards.
struct Box {
  double left;
  double top;
  double right;
  double bottom;
  bool overlaps(const Box& other) const {
    return left < other.right && other.left < right && top < other.bottom &&
           other.top < bottom;
  }
  bool holds(const Box& other) const {
    return left <= other.left && other.right <= right && top <= other.top &&
           other.bottom <= bottom;
  }
};

// Where values are drawn: a linear plane whose farthest value is extent
// from 0, or true angles with the distance from 0 on a scale of decades.
// The plane's square has its top edge at top.
class Plane {
 public:
  // powerOfTen: the values placed are the values divided by 10^powerOfTen
  // (a listing beyond the doubles, drawn at its own scale).
  static Plane linear(double top, double extent, long powerOfTen = 0) {
    return {top, false, extent, 0, 1, powerOfTen};
  }
  static Plane logarithmic(double top, double from, double decades) {
    return {top, true, 1, from, decades, 0};
  }

  bool isLogarithmic() const { return log_; }
  double extent() const { return extent_; }
  double from() const { return from_; }
  double decades() const { return decades_; }
  double top() const { return top_; }
  Pixel origin() const { return {kPlaneLeft + kEdge, top_ + kEdge}; }
  Box square() const {
    return {kPlaneLeft, top_, kPlaneLeft + kPlaneSide, top_ + kPlaneSide};
  }

  // The pixel of a+bi, or none where the view has no place for it (a zero
  // modulus on the logarithmic scale, a part beyond the doubles).
  std::optional<Pixel> place(double a, double b) const;

  // The pixel at log10 of the modulus and an angle, for curves; none inside
  // the logarithmic scale's centre.
  std::optional<Pixel> placeLogPolar(double log10Modulus, double angle) const;

  // Pixels from the origin to a modulus given by its log10.
  double reachOfLog(double log10Modulus) const {
    return kReach * (log10Modulus - from_) / decades_;
  }

  // Writes the attributes that tell a reader of the document where values
  // are (picture.h describes them).
  void writeAttributes(TextOut& out) const;

 private:
  Plane(double top, bool log, double extent, double from, double decades,
        long powerOfTen)
      : top_(top),
        log_(log),
        extent_(extent),
        from_(from),
        decades_(decades),
        powerOfTen_(powerOfTen) {}
  double top_;
  bool log_;
  double extent_;
  double from_;
  double decades_;
  long powerOfTen_;
};

// The round step of a linear axis whose values reach extent: 1, 2 or 5
// times a power of ten, about three to a half axis, as coefficient ×
// 10^exponent (exactly, for the labels), and the pixels between two ticks.
// Found on the logarithm, so an extent near the smallest double, whose step
// would underflow to 0, still has one; none for an extent that is not a
// positive finite number.
struct TickStep {
  long long coefficient;
  int exponent;
  double pixels;
};
std::optional<TickStep> tickStep(double extent);

}  // namespace zervalon
