// The SVG writing: escaped text, plain numbers, the elements and the style
// sheet with its light and dark colours.
#include "picture/svg.h"

#include <array>
#include <charconv>
#include <cmath>

namespace zervalon {
namespace {

// The class of each Ink, in the order of the enum.
constexpr std::array<std::string_view, 6> kInkClass = {"tx", "nt", "ax",
                                                       "fn", "cv", "mk"};

// The enum's value is the index, so a new Ink needs its class in the same place in kInkClass and
// its rules in both style sheets; at() throws for an index beyond the table.
std::string_view inkClass(Ink ink) {
  return kInkClass.at(static_cast<std::size_t>(ink));
}

// Light: white paper.  Dark: near-black.  The text's stroke is its halo,
// painted under the letters.
constexpr std::string_view kLightStyle =
    "text{paint-order:stroke;stroke:#ffffff;stroke-width:3px;"
    "stroke-linejoin:round}\n"
    ".bg{fill:#ffffff}\n"
    "text.tx{fill:#000000}text.nt{fill:#a01010}text.ax{fill:#595959}\n"
    ".ax:not(text){stroke:#666666}.fn{stroke:#8c8c8c}.cv{stroke:#1f77b4}"
    ".mk{stroke:#000000}polygon.mk{fill:#000000}\n"
    "#values{fill:#d62728}\n";
// Repeats the light sheet's selectors with new colours only. At equal specificity the later rule
// wins, so this must be written after kLightStyle, whose halo width and paint order stay in force.
constexpr std::string_view kDarkStyle =
    "text{stroke:#121212}.bg{fill:#121212}\n"
    "text.tx{fill:#ececec}text.nt{fill:#ff8a80}text.ax{fill:#b0b0b0}\n"
    ".ax:not(text){stroke:#a0a0a0}.fn{stroke:#7a7a7a}.cv{stroke:#64b5f6}"
    ".mk{stroke:#ececec}polygon.mk{fill:#ececec}\n"
    "#values{fill:#ff6b6b}\n";

}  // namespace

// Serves element content and attribute values alike: "a<b" becomes "a&lt;b". An apostrophe can
// pass as it is because attributes are written in double quotes, and the bytes of multibyte UTF-8
// characters never equal one of the four escaped.
void putEscaped(TextOut& out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '&':
        out.put("&amp;");
        break;
      case '<':
        out.put("&lt;");
        break;
      case '>':
        out.put("&gt;");
        break;
      case '"':
        out.put("&quot;");
        break;
      default:
        out.put(c);
    }
  }
}

void putPixel(TextOut& out, double v) {
  // Half a hundredth rounds to a zero that would print as "-0.00".
  if (std::fabs(v) < 0.005) v = 0.0;
  // to_chars ignores the locale, so the decimal mark is always a point, as SVG requires. It writes
  // no terminating null; the view's length comes from result.ptr.
  std::array<char, 64> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), v,
                                    std::chars_format::fixed, 2);
  out.put(std::string_view(text.data(),
                           static_cast<std::size_t>(result.ptr - text.data())));
}

// Without a precision to_chars gives the shortest text that reads back as the same double: 640 is
// "640", 0.1 is "0.1". A reader of the plane's attributes thus recovers the very numbers used for
// drawing.
void putExact(TextOut& out, double v) {
  std::array<char, 64> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), v);
  out.put(std::string_view(text.data(),
                           static_cast<std::size_t>(result.ptr - text.data())));
}

// Only the value is escaped; the name goes out as given. The leading space lets calls follow one
// another inside a tag that is still open.
void Document::attribute(std::string_view name, std::string_view value) {
  out_.put(' ');
  out_.put(name);
  out_.put("=\"");
  putEscaped(out_, value);
  out_.put('"');
}

void Document::pixel(std::string_view name, double v) {
  out_.put(' ');
  out_.put(name);
  out_.put("=\"");
  putPixel(out_, v);
  out_.put('"');
}

// For numbers that two decimals could spoil, such as sizes and stroke widths; coordinates go
// through pixel, which keeps the document short.
void Document::exact(std::string_view name, double v) {
  out_.put(' ');
  out_.put(name);
  out_.put("=\"");
  putExact(out_, v);
  out_.put('"');
}

// Leaves the tag open for further attributes; the caller must finish it, with endEmpty or, where
// content follows, with its own '>'.
void Document::start(std::string_view element, Ink ink) {
  out_.put('<');
  out_.put(element);
  attribute("class", inkClass(ink));
}

// An empty dash means a solid line, and no attribute is written for it.
void Document::stroke(double width, std::string_view dash) {
  exact("stroke-width", width);
  if (!dash.empty()) attribute("stroke-dasharray", dash);
}

void Document::endEmpty() { out_.put("/>\n"); }

// Two points come out as "1.00,2.00 3.00,4.00", the space only between pairs.
void Document::points(const std::vector<Pixel>& points) {
  out_.put(" points=\"");
  bool first = true;
  for (const Pixel& point : points) {
    if (!first) out_.put(' ');
    first = false;
    putPixel(out_, point.x);
    out_.put(',');
    putPixel(out_, point.y);
  }
  out_.put('"');
}

// Must come before any other element: it writes the root tag, which stays open until close.
void Document::open(double height, std::string_view title,
                    std::string_view description) {
  out_.put(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\"");
  // Declares the prefix zv, without which the attributes from Plane::writeAttributes would make
  // the XML ill-formed under namespaces.
  attribute("xmlns:zv", kPlaneNamespace);
  attribute("version", "1.1");
  // Its natural size, for an <img>; narrower where it is shown in less
  // room, such as a phone's, the whole of it scaled by the viewBox.
  attribute("style", "max-width:100%;height:auto");
  // Width and height equal the viewBox's, so at natural size one unit of the drawing is one pixel.
  exact("width", kWidth);
  exact("height", height);
  out_.put(" viewBox=\"0 0 ");
  putExact(out_, kWidth);
  out_.put(' ');
  putExact(out_, height);
  out_.put('"');
  attribute("font-family", "sans-serif");
  out_.put(">\n<title>");
  putEscaped(out_, title);
  out_.put("</title>\n<desc>");
  putEscaped(out_, description);
  out_.put("</desc>\n<style>\n");
  // The dark colours are the light ones overridden.
  out_.put(kLightStyle);
  if (style_ == PlotStyle::dark) out_.put(kDarkStyle);
  // Here the overrides apply only while the media query matches; elsewhere the light rules above
  // stand.
  if (style_ == PlotStyle::automatic) {
    out_.put("@media (prefers-color-scheme: dark){\n");
    out_.put(kDarkStyle);
    out_.put("}\n");
  }
  // Painted first, since SVG draws in document order and a later background would cover the
  // picture.
  out_.put("</style>\n<rect class=\"bg\" width=\"100%\" height=\"100%\"/>\n");
}

// Every group begun must have been ended before this, or the tags do not nest.
void Document::close() { out_.put("</svg>\n"); }

// The point is where the baseline begins, not the top corner of the text.
void Document::text(Pixel at, double size, Ink ink, std::string_view content,
                    bool bold) {
  start("text", ink);
  pixel("x", at.x);
  pixel("y", at.y);
  exact("font-size", size);
  if (bold) attribute("font-weight", "bold");
  out_.put('>');
  putEscaped(out_, content);
  out_.put("</text>\n");
}

void Document::line(Pixel from, Pixel to, Ink ink, double width,
                    std::string_view dash) {
  start("line", ink);
  pixel("x1", from.x);
  pixel("y1", from.y);
  pixel("x2", to.x);
  pixel("y2", to.y);
  stroke(width, dash);
  endEmpty();
}

void Document::ring(Pixel centre, double radius, Ink ink, double width,
                    std::string_view dash) {
  start("circle", ink);
  pixel("cx", centre.x);
  pixel("cy", centre.y);
  pixel("r", radius);
  // SVG fills shapes black by default, which would hide what lies inside the ring.
  attribute("fill", "none");
  stroke(width, dash);
  endEmpty();
}

void Document::polyline(const std::vector<Pixel>& points, Ink ink,
                        double width) {
  // A single point makes no line, so no element is written at all.
  if (points.size() < 2) return;
  start("polyline", ink);
  this->points(points);
  attribute("fill", "none");
  stroke(width, {});
  endEmpty();
}

// Sets no fill of its own: the style sheet gives one to polygon.mk only, so another ink would be
// filled with SVG's default black.
void Document::polygon(const std::vector<Pixel>& points, Ink ink) {
  start("polygon", ink);
  this->points(points);
  endEmpty();
}

// Carries no class: its colour is inherited from the #values rule, so dots belong between
// beginValues and endGroup. The nested title is what a browser shows on hovering.
void Document::dot(Pixel centre, double radius, std::string_view title) {
  out_.put("<circle");
  pixel("cx", centre.x);
  pixel("cy", centre.y);
  exact("r", radius);
  out_.put("><title>");
  putEscaped(out_, title);
  out_.put("</title></circle>\n");
}

// The frame is drawn before the clipped group opens, or the clip would cut away the outer half of
// its stroke. What follows is cut off at the square, until the endGroup that matches this call.
void Document::beginPlane(const Box& square) {
  out_.put("<clipPath id=\"plane\"><rect");
  exact("x", square.left);
  exact("y", square.top);
  exact("width", square.right - square.left);
  exact("height", square.bottom - square.top);
  out_.put("/></clipPath>\n");
  start("rect", Ink::faint);
  exact("x", square.left);
  exact("y", square.top);
  exact("width", square.right - square.left);
  exact("height", square.bottom - square.top);
  attribute("fill", "none");
  endEmpty();
  out_.put("<g clip-path=\"url(#plane)\">\n");
}

// The id ties the group to the style sheet's #values colour, and the plane written here must be
// the one that placed the dots.
void Document::beginValues(const Plane& plane) {
  out_.put("<g id=\"values\"");
  plane.writeAttributes(out_);
  out_.put(">\n");
}

void Document::beginGroup(std::string_view id) {
  out_.put("<g");
  attribute("id", id);
  out_.put(">\n");
}

// Closes the innermost open group, whichever of beginPlane, beginValues or beginGroup opened it.
void Document::endGroup() { out_.put("</g>\n"); }

}  // namespace zervalon
