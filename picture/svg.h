// The SVG writing of the pictures: text made safe for the document, numbers
// written plainly, and the Document that writes the elements the pictures
// are made of, one helper per kind of attribute.
#pragma once

#include <string_view>
#include <vector>

#include "picture/plane.h"
#include "text/output.h"

namespace zervalon {

// Writes text with the four characters that would end it escaped, so any
// text is safe as an element's content or an attribute's value in quotes:
//   a<b & "c"> -> a&lt;b &amp; &quot;c&quot;&gt;
void putEscaped(TextOut& out, std::string_view text);

// Writes a pixel coordinate with two decimals: 320 -> "320.00",
// -0.004 -> "0.00" (no minus sign on a zero).
void putPixel(TextOut& out, double v);

// Writes v in the shortest form that reads back as the same double:
// 0.1 -> "0.1", 255 -> "255", -5 -> "-5".
void putExact(TextOut& out, double v);

// The colours of a picture: light (white paper, whatever the viewer
// prefers, as a plot in a book), dark (near-black), or automatic (light, and
// dark where the page prefers it: prefers-color-scheme).
enum class PlotStyle { light, dark, automatic };

// The colours, by what they are for; the style sheet gives each a light
// and a dark form, lines at least 3:1 and text at least 4.5:1 against the
// background.
enum class Ink {
  text,   // headings and labels
  note,   // what is left out or cut short
  axis,   // the axes, their ticks and labels
  faint,  // the frame, the unit circle, the rings of the logarithmic view
  curve,  // the curve the values lie on
  mark,   // the ring around k = 0, the arrow of increasing k
};

// The elements of one picture, written to out in order.  Every text has a
// halo in the background's colour, so a line under it never makes it
// unreadable.
class Document {
 public:
  explicit Document(TextOut& out, PlotStyle style = PlotStyle::light)
      : out_(out), style_(style) {}

  // The document's start: its natural size, scaled down to the width it is
  // shown in, the style sheet in the document's
  // style, its own title and
  // description (the first children, for readers that speak), and the
  // background.
  void open(double height, std::string_view title,
            std::string_view description);
  void close();

  // A text whose box begins at x (start anchored), with its baseline at y.
  void text(Pixel at, double size, Ink ink, std::string_view content,
            bool bold = false);
  void line(Pixel from, Pixel to, Ink ink, double width,
            std::string_view dash = {});
  // A circle drawn as a line, with no fill.
  void ring(Pixel centre, double radius, Ink ink, double width,
            std::string_view dash = {});
  void polyline(const std::vector<Pixel>& points, Ink ink, double width);
  // A filled polygon: an arrow's head.
  void polygon(const std::vector<Pixel>& points, Ink ink);
  // A value: a filled circle, its colour from the enclosing group, with the
  // value's text as its title (shown when the pointer rests on it).
  void dot(Pixel centre, double radius, std::string_view title);

  // The frame of the plane, and a group clipped to it.
  void beginPlane(const Box& square);
  // The group of the dots, with the plane's mapping in its attributes.
  void beginValues(const Plane& plane);
  // A group named by id: "axes", "leaders", for a reader of the document.
  void beginGroup(std::string_view id);
  void endGroup();

 private:
  void start(std::string_view element, Ink ink);
  void attribute(std::string_view name, std::string_view value);
  void pixel(std::string_view name, double v);
  void exact(std::string_view name, double v);
  void points(const std::vector<Pixel>& points);
  void stroke(double width, std::string_view dash);
  void endEmpty();

  TextOut& out_;
  PlotStyle style_;
};

}  // namespace zervalon
