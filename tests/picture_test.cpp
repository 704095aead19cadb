// The pictures read back the way a viewer reads them: the document is parsed,
// the plane's mapping is taken from its own attributes, and every dot must
// stand where its value (in its title, the calculator's text form) maps to.
#include "picture/picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "complex/complex.h"
#include "picture/frame.h"
#include "picture/layout.h"
#include "picture/svg.h"
#include "powers/powers.h"
#include "powers/request.h"
#include "tests/support/capture.h"
#include "tests/support/typed.h"
#include "text/label.h"

namespace zervalon {
namespace {

// One element of the document: its name, attributes, text and children.
struct Element {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::string text;
  std::vector<std::unique_ptr<Element>> children;
};

// Only what the pictures use: elements, attributes in double quotes, text,
// the XML declaration and the five entities.  Any other shape fails the test.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  std::unique_ptr<Element> document() {
    skipSpace();
    if (text_.substr(at_, 5) == "<?xml") at_ = text_.find("?>", at_) + 2;
    skipSpace();
    auto root = element();
    skipSpace();
    EXPECT_EQ(at_, text_.size()) << "text after the root element";
    return root;
  }

 private:
  std::unique_ptr<Element> element() {
    auto node = std::make_unique<Element>();
    EXPECT_EQ(text_[at_], '<');
    ++at_;
    node->name = name();
    for (;;) {
      skipSpace();
      if (text_.substr(at_, 2) == "/>") {
        at_ += 2;
        return node;
      }
      if (text_[at_] == '>') break;
      const std::string key = name();
      EXPECT_EQ(text_.substr(at_, 2), "=\"") << "attribute " << key;
      at_ += 2;
      const std::size_t end = text_.find('"', at_);
      node->attributes[key] = unescape(text_.substr(at_, end - at_));
      at_ = end + 1;
    }
    ++at_;
    for (;;) {
      if (text_.substr(at_, 2) == "</") {
        at_ += 2;
        EXPECT_EQ(name(), node->name);
        EXPECT_EQ(text_[at_], '>');
        ++at_;
        return node;
      }
      if (text_[at_] == '<') {
        node->children.push_back(element());
      } else {
        const std::size_t end = text_.find('<', at_);
        EXPECT_NE(end, std::string_view::npos) << "unclosed " << node->name;
        if (end == std::string_view::npos) return node;
        node->text += unescape(text_.substr(at_, end - at_));
        at_ = end;
      }
    }
  }

  std::string name() {
    const std::size_t start = at_;
    while (at_ < text_.size() &&
           (std::isalnum(static_cast<unsigned char>(text_[at_])) != 0 ||
            text_[at_] == ':' || text_[at_] == '-' || text_[at_] == '_')) {
      ++at_;
    }
    return std::string(text_.substr(start, at_ - start));
  }

  static std::string unescape(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '&') {
        EXPECT_NE(text[i], '<');
        EXPECT_NE(text[i], '>');
        plain += text[i];
        continue;
      }
      const std::size_t end = text.find(';', i);
      const std::string_view entity = text.substr(i, end - i + 1);
      if (entity == "&amp;") plain += '&';
      if (entity == "&lt;") plain += '<';
      if (entity == "&gt;") plain += '>';
      if (entity == "&quot;") plain += '"';
      if (entity == "&apos;") plain += '\'';
      i = end;
    }
    return plain;
  }

  void skipSpace() {
    while (at_ < text_.size() &&
           std::isspace(static_cast<unsigned char>(text_[at_])) != 0) {
      ++at_;
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

void collect(const Element& node, std::string_view name,
             std::vector<const Element*>& found) {
  if (node.name == name) found.push_back(&node);
  for (const auto& child : node.children) collect(*child, name, found);
}

std::vector<const Element*> all(const Element& node, std::string_view name) {
  std::vector<const Element*> found;
  collect(node, name, found);
  return found;
}

double number(const Element& node, const std::string& attribute) {
  const auto found = node.attributes.find(attribute);
  EXPECT_NE(found, node.attributes.end()) << node.name << " " << attribute;
  if (found == node.attributes.end()) return NAN;
  return std::strtod(found->second.c_str(), nullptr);
}

// A dot: its centre and its title, "k = 2: -1+-1.73205i".
struct Dot {
  double x;
  double y;
  std::string title;
};

// What a test needs of a picture.
struct Picture {
  std::string svg;
  std::unique_ptr<Element> root;
  const Element* values = nullptr;
  std::vector<Dot> dots;
  // Every text element's content, in order.
  std::vector<std::string> texts;
  // The document's own title and description: the heading and the notes
  // whole, as they read before they are wrapped into lines.
  std::string title;
  std::string description;

  // The pixel where the picture's own mapping puts a+bi.
  std::pair<double, double> map(double a, double b) const {
    const std::string origin = values->attributes.at("zv:origin");
    char* rest = nullptr;
    const double x0 = std::strtod(origin.c_str(), &rest);
    const double y0 = std::strtod(rest, nullptr);
    const double reach = number(*values, "zv:reach");
    if (values->attributes.at("zv:radius") == "linear") {
      const double extent = number(*values, "zv:extent");
      return {x0 + reach * (a / extent), y0 - reach * (b / extent)};
    }
    const double from = number(*values, "zv:from");
    const double decades = number(*values, "zv:decades");
    const double modulus = std::hypot(a, b);
    const double distance = reach * (std::log10(modulus) - from) / decades;
    return {x0 + distance * a / modulus, y0 - distance * b / modulus};
  }
};

Picture read(std::string svg) {
  Picture picture;
  picture.svg = std::move(svg);
  picture.root = Parser(picture.svg).document();
  const Element& root = *picture.root;
  EXPECT_EQ(root.name, "svg");
  EXPECT_EQ(root.attributes.at("version"), "1.1");
  EXPECT_EQ(root.attributes.at("xmlns"), "http://www.w3.org/2000/svg");
  EXPECT_EQ(root.attributes.at("xmlns:zv"), std::string(kPlaneNamespace));
  EXPECT_EQ(root.attributes.at("viewBox"),
            "0 0 640 " + root.attributes.at("height"));
  // Its natural size for an <img>, scaled down whole where there is less
  // room.
  EXPECT_EQ(root.attributes.at("width"), "640");
  EXPECT_EQ(root.attributes.at("style"), "max-width:100%;height:auto");
  // Its own title and description first, for readers that speak.
  EXPECT_GE(root.children.size(), 2U);
  if (root.children.size() >= 2) {
    EXPECT_EQ(root.children[0]->name, "title");
    EXPECT_FALSE(root.children[0]->text.empty());
    EXPECT_EQ(root.children[1]->name, "desc");
    picture.title = root.children[0]->text;
    picture.description = root.children[1]->text;
  }
  for (const Element* g : all(root, "g")) {
    const auto id = g->attributes.find("id");
    if (id != g->attributes.end() && id->second == "values") picture.values = g;
  }
  EXPECT_NE(picture.values, nullptr) << "no group of values";
  if (picture.values == nullptr) return picture;
  for (const auto& child : picture.values->children) {
    EXPECT_EQ(child->name, "circle");
    EXPECT_EQ(child->children.size(), 1U);
    if (child->children.empty()) continue;
    EXPECT_EQ(child->children[0]->name, "title");
    picture.dots.push_back(
        {number(*child, "cx"), number(*child, "cy"), child->children[0]->text});
  }
  for (const Element* text : all(root, "text")) {
    picture.texts.push_back(text->text);
  }
  return picture;
}

// The value in a dot's title: "k = 2: -1+-1.73205i" -> k 2, -1, -1.73205.
struct TitleValue {
  int k;
  double a;
  double b;
};

TitleValue parseTitle(const std::string& lines) {
  // A dot that stands for several values lists them a line each.
  const std::string title = lines.substr(0, lines.find('\n'));
  TitleValue value{};
  EXPECT_EQ(title.substr(0, 4), "k = ");
  char* rest = nullptr;
  value.k = static_cast<int>(std::strtol(title.c_str() + 4, &rest, 10));
  EXPECT_EQ(std::string_view(rest, 2), ": ");
  value.a = std::strtod(rest + 2, &rest);
  EXPECT_EQ(*rest, '+');
  value.b = std::strtod(rest + 1, &rest);
  EXPECT_EQ(std::string_view(rest), "i");
  return value;
}

// Every dot stands where its title's value maps to, to the hundredth of a
// pixel the coordinates are written with (and the six digits of the title).
void expectDotsAtTheirValues(const Picture& picture) {
  for (const Dot& dot : picture.dots) {
    SCOPED_TRACE(dot.title);
    const TitleValue value = parseTitle(dot.title);
    const auto [x, y] = picture.map(value.a, value.b);
    EXPECT_NEAR(dot.x, x, 0.02);
    EXPECT_NEAR(dot.y, y, 0.02);
    const double bottom = number(*picture.root, "height") - 8;
    EXPECT_GE(dot.x, 20);
    EXPECT_LE(dot.x, 620);
    EXPECT_GE(dot.y, bottom - 600);
    EXPECT_LE(dot.y, bottom);
  }
}

// True when a text of the picture, its title or its description (the notes
// before they are wrapped) holds wanted.
bool hasText(const Picture& picture, std::string_view wanted) {
  return picture.title.find(wanted) != std::string::npos ||
         picture.description.find(wanted) != std::string::npos ||
         std::ranges::any_of(picture.texts, [wanted](const std::string& text) {
           return text.find(wanted) != std::string::npos;
         });
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> found;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos;
       start = end + 1) {
    found.push_back(text.substr(start, end - start));
  }
  return found;
}

// The operand typed as z's two parts.
Operand typed(Complex z) { return rectangular(z.getA(), z.getB()); }

Result rationalResult(Complex z, int n, int d, bool solve = false) {
  return Result({.operation = solve ? Operation::solveRationalPower
                                    : Operation::rationalPower,
                 .first = typed(z),
                 .second = {},
                 .n = n,
                 .d = d});
}

Result generalResult(Complex first, Complex second, bool solve = false) {
  return Result({.operation = solve ? Operation::solvePower : Operation::power,
                 .first = typed(first),
                 .second = typed(second)});
}

Picture rationalPicture(Complex z, int n, int d, bool solve = false,
                        int shown = std::numeric_limits<int>::max()) {
  const Result result = rationalResult(z, n, d, solve);
  return read(
      testing::captured([&](TextOut& out) { drawResult(out, result, shown); }));
}

Picture generalPicture(Complex first, Complex second, bool solve = false) {
  return read(testing::captured([&](TextOut& out) {
    drawResult(out, generalResult(first, second, solve), 0);
  }));
}

TEST(RationalPicture, DotsAreTheListedValuesAtTheirPlaces) {
  const struct {
    Complex z;
    int n;
    int d;
    bool solve;
    std::string_view heading;
    std::vector<std::string> titles;
  } cases[] = {
      {{8, 0},
       1,
       3,
       false,
       "z^(1/3) for z = 8: 3 values",
       {"k = 0: 2+0i", "k = 1: -1+1.73205i", "k = 2: -1+-1.73205i"}},
      {{-8, 0},
       3,
       1,
       true,
       "the solutions of z^(3/1) = −8: 3 values",
       {"k = 0: 1+1.73205i", "k = 1: -2+7.17959e-009i", "k = 2: 1+-1.73205i"}},
      {{4, 0},
       -1,
       2,
       false,
       "z^(−1/2) for z = 4: 2 values",
       {"k = 0: 0.5+0i", "k = 1: -0.5+-1.7949e-009i"}},
      {{0, 1},
       2,
       1,
       false,
       "z^(2/1) for z = i: 1 value",
       {"k = 0: -1+3.58979e-009i"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heading);
    const Picture picture = rationalPicture(c.z, c.n, c.d, c.solve);
    ASSERT_NE(picture.values, nullptr);
    EXPECT_EQ(picture.values->attributes.at("zv:radius"), "linear");
    EXPECT_EQ(picture.title, c.heading);
    std::vector<std::string> titles;
    for (const Dot& dot : picture.dots) titles.push_back(dot.title);
    EXPECT_EQ(titles, c.titles);
    expectDotsAtTheirValues(picture);

    // The titles hold the very lines the listing prints.
    const std::string listed = testing::captured([&](TextOut& out) {
      writeResult(out, rationalResult(c.z, c.n, c.d, c.solve),
                  ListingTarget::stream);
    });
    const std::vector<std::string> printed = lines(listed);
    ASSERT_EQ(printed.size(), titles.size());
    for (std::size_t i = 0; i < printed.size(); ++i) {
      EXPECT_EQ(titles[i], "k = " + std::to_string(i) + ": " + printed[i]);
    }
  }
}

TEST(RationalPicture, CubeRootsOfEightFillThePlaneOnTheirCircle) {
  const Picture picture = rationalPicture({8, 0}, 1, 3);
  // Modulus 2 at 255 pixels from the origin, equal scales on both axes.
  EXPECT_EQ(picture.values->attributes.at("zv:origin"), "320 412");
  EXPECT_EQ(picture.values->attributes.at("zv:extent"), "2");
  ASSERT_EQ(picture.dots.size(), 3U);
  EXPECT_NEAR(picture.dots[0].x, 575, 0.01);
  EXPECT_NEAR(picture.dots[0].y, 412, 0.01);
  EXPECT_NEAR(picture.dots[1].x, 192.5, 0.01);
  EXPECT_NEAR(picture.dots[1].y, 412 - 255 * 1.7320508 / 2, 0.01);
  EXPECT_NEAR(picture.dots[2].y, 412 + 255 * 1.7320508 / 2, 0.01);
  // The dashed circle of the modulus, ticks at round numbers with labels.
  bool dashedCircle = false;
  for (const Element* circle : all(*picture.root, "circle")) {
    if (circle->attributes.contains("stroke-dasharray") &&
        number(*circle, "r") == 255) {
      dashedCircle = true;
    }
  }
  EXPECT_TRUE(dashedCircle);
  // The ticks at ±2 give way to the dot and the circle there, both.
  for (const std::string_view label : {"−1", "1", "i", "−i", "−2i", "2i"}) {
    EXPECT_EQ(std::ranges::count(picture.texts, label), 1) << label;
  }
  EXPECT_EQ(std::ranges::count(picture.texts, "2"), 0);
  EXPECT_EQ(std::ranges::count(picture.texts, "−2"), 0);
}

TEST(RationalPicture, NothingToDrawIsSaid) {
  const struct {
    Complex z;
    int n;
    int d;
    bool solve;
    std::string_view heading;
    std::string_view note;
  } cases[] = {
      {{8, 0},
       1,
       0,
       false,
       "z^(1/0) for z = 8: no values",
       "There are no values to draw."},
      {{8, 0},
       1,
       -3,
       false,
       "z^(1/−3) for z = 8: no values",
       "There are no values to draw."},
      {{8, 0},
       0,
       2,
       true,
       "the solutions of z^(0/2) = 8: no values",
       "There are no values to draw."},
      // A zero modulus to a negative power: every value infinite.
      {{0, 0},
       -1,
       2,
       false,
       "z^(−1/2) for z = 0: 2 values",
       "No value is finite: none is drawn."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heading);
    const Picture picture = rationalPicture(c.z, c.n, c.d, c.solve);
    EXPECT_EQ(picture.title, c.heading);
    EXPECT_TRUE(picture.dots.empty());
    EXPECT_TRUE(hasText(picture, c.note));
  }
}

// The k of every dot, in order, from the first line of its title.
std::vector<int> dotKs(const Picture& picture) {
  std::vector<int> ks;
  for (const Dot& dot : picture.dots) ks.push_back(parseTitle(dot.title).k);
  return ks;
}

TEST(RationalPicture, ALongListingIsDrawnEveryMthValueInABoundedFile) {
  const RationalPowers powers({2, 3}, 1, 2147483647);
  const std::string svg = testing::captured([&](TextOut& out) {
    drawListing(out, powers,
                pictureTitle(rationalResult({2, 3}, 1, 2147483647)));
  });
  EXPECT_LT(svg.size(), std::size_t{4} << 20);
  const Picture picture = read(svg);
  EXPECT_EQ(picture.title,
            "z^(1/2147483647) for z = 2 + 3i: 2147483647 values, every "
            "214749th drawn");
  EXPECT_TRUE(hasText(picture,
                      "(k = 0, 214749, 429498, …): 10000 of "
                      "2147483647."));
  ASSERT_EQ(picture.dots.size(), 10000U);
  // Spread over the whole listing, each title the listing's own line.
  const std::string last = testing::captured(
      [&](TextOut& out) { powers.writeLine(out, 2147275251); });
  EXPECT_EQ(picture.dots.back().title,
            "k = 2147275251: " + last.substr(0, last.size() - 1));
  expectDotsAtTheirValues(picture);
}

TEST(RationalPicture, AnInterruptedListingDrawsOnlyTheValuesShown) {
  const struct {
    int shown;
    std::string_view heading;
    std::string_view note;
    std::size_t dots;
  } cases[] = {
      {8765, "z^(1/100000) for z = 1: interrupted after 8765 of 100000 values",
       "Only the values listed before the interruption are drawn.", 8765},
      {0, "z^(1/100000) for z = 1: interrupted after 0 of 100000 values",
       "The listing was interrupted before its first value.", 0},
      {99999,
       "z^(1/100000) for z = 1: interrupted after 99999 of 100000 values, "
       "every 10th drawn",
       "Every 10th value is drawn (k = 0, 10, 20, …): 10000 of 99999.", 10000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    const Picture picture = rationalPicture({1, 0}, 1, 100000, false, c.shown);
    EXPECT_EQ(picture.title, c.heading);
    EXPECT_TRUE(hasText(picture, c.note));
    ASSERT_EQ(picture.dots.size(), c.dots);
    const std::vector<int> ks = dotKs(picture);
    EXPECT_TRUE(std::ranges::all_of(ks, [&](int k) { return k < c.shown; }));
    expectDotsAtTheirValues(picture);
  }
}

TEST(RationalPicture, EveryPointShowsItsKWhileTheyCanBeRead) {
  const struct {
    Complex z;
    int n;
    int d;
    std::vector<std::string> labels;
  } cases[] = {
      // The values as a student writes them, beside their k.
      {{8, 0},
       1,
       3,
       {"k = 0: 2", "k = 1: −1 + 1.73205i", "k = 2: −1 − 1.73205i"}},
      {{-32, 0}, 1, 5, {"k = 0: 1.61803 + 1.17557i", "k = 2: −2"}},
      {{0, 1}, 2, 1, {"k = 0: −1"}},
      {{-8, 0}, 1, 3, {"k = 1: −2"}},
      // Values on the same point: one dot, one label.
      {{4, 0}, 13, 26, {"k = 0, 2, 4, …: 2", "k = 1, 3, 5, …: −2"}},
      {{0, 0}, 1, 3, {"k = 0, 1, 2: 0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(pictureTitle(rationalResult(c.z, c.n, c.d)));
    const Picture picture = rationalPicture(c.z, c.n, c.d);
    for (const std::string& label : c.labels) {
      EXPECT_TRUE(std::ranges::count(picture.texts, label) == 1) << label;
    }
    expectDotsAtTheirValues(picture);
  }
  // Twenty points: each has its k, and no label shows an exponent.
  const Picture twenty = rationalPicture({1, 1}, 1, 20);
  for (int k = 0; k < 20; ++k) {
    EXPECT_TRUE(hasText(twenty, "k = " + std::to_string(k))) << k;
  }
  // Points that coincide are counted as points.
  EXPECT_EQ(rationalPicture({4, 0}, 13, 26).title,
            "z^(13/26) for z = 4: 26 values, at 2 points");
}

TEST(RationalPicture, HeadingsSpeakOnlyOfWhatIsDrawn) {
  const struct {
    Complex z;
    int n;
    int d;
    std::vector<std::string_view> said;
    std::vector<std::string_view> unsaid;
  } cases[] = {
      {{0, 0},
       1,
       3,
       {"Every value is 0: one dot; ringed: k = 0."},
       {"dashed", "modulus"}},
      {{0, 0},
       -1,
       3,
       {"No value is finite: none is drawn."},
       {"circle", "modulus", "ringed"}},
      {{8, 0}, 1, 3, {"dashed circle of their modulus 2; ringed: k = 0."}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(pictureTitle(rationalResult(c.z, c.n, c.d)));
    const Picture picture = rationalPicture(c.z, c.n, c.d);
    for (const std::string_view text : c.said) {
      EXPECT_TRUE(hasText(picture, text)) << text;
    }
    for (const std::string_view text : c.unsaid) {
      EXPECT_FALSE(hasText(picture, text)) << text;
    }
  }
}

// Extents near the smallest double, whose tick step once underflowed to 0
// and kept the axis writing forever: the picture ends, small, with ticks
// written exactly.
TEST(Picture, TinyAndHugeOperandsEndInASmallPicture) {
  const struct {
    Complex z;
  } cases[] = {{{5e-324, 0}}, {{2e-323, 0}}, {{0, 5e-324}}, {{1.7e308, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(rectText(c.z.getA(), c.z.getB()));
    for (const std::string& svg :
         {testing::captured([&](TextOut& out) {
            drawListing(out, RationalPowers(c.z, 1, 1), "r");
          }),
          testing::captured([&](TextOut& out) {
            drawFormula(out, formulaOf(generalPower(c.z, {1, 0})), "g");
          })}) {
      EXPECT_LT(svg.size(), std::size_t{64} << 10);
      const Picture picture = read(svg);
      EXPECT_EQ(picture.dots.size(), 1U);
      expectDotsAtTheirValues(picture);
    }
  }
  const Picture tiny = rationalPicture({5e-324, 0}, 1, 1);
  EXPECT_TRUE(hasText(tiny, "−4×10⁻³²⁴"));
}

// Every dot's value (in its title, for its k) is exp[a+bk]exp[i(angle+dk)]
// to the six digits of the title, and stands where that value maps to.
void expectDotsOnTheFormula(const Picture& picture, double a, double b,
                            double angle, double d) {
  EXPECT_FALSE(picture.dots.empty());
  for (const Dot& dot : picture.dots) {
    SCOPED_TRACE(dot.title);
    const TitleValue value = parseTitle(dot.title);
    const double modulus = std::hypot(value.a, value.b);
    EXPECT_NEAR(std::log(modulus), a + b * value.k, 1e-4);
    const double turns =
        (std::atan2(value.b, value.a) - (angle + d * value.k)) /
        (2 * 3.141592653589793);
    EXPECT_NEAR(turns, std::round(turns), 1e-4);
  }
  expectDotsAtTheirValues(picture);
}

TEST(GeneralPicture, DotsLieOnTheFormulaForEachK) {
  const struct {
    Complex z;
    Complex c;
    std::string_view formula;
    // The formula as the picture writes it.
    std::string_view readable;
    std::string_view view;
    std::string_view shape;
    // The formula's four numbers as printed, to check the values against.
    double a, b, angle, d;
    // The points the 13 values are drawn at.
    std::size_t points;
  } cases[] = {
      {{1, 1},
       {0.5, 0.2},
       "exp[0.0162072+-1.25664k]exp[i0.462014+3.14159k]",
       "e^(0.0162072 − 1.25664k) · e^(i(0.462014 + 3.14159k))",
       "log10",
       "a logarithmic spiral",
       0.0162072,
       -1.25664,
       0.462014,
       3.14159,
       13},
      {{0, 1},
       {0, 1},
       "exp[-1.5708+-6.28319k]exp[i0+0k]",
       "e^(−1.5708 − 6.28319k)",
       "log10",
       "a ray from 0",
       -1.5708,
       -6.28319,
       0,
       0,
       13},
      {{-8, 0},
       {1.0 / 3.0, 0},
       "exp[0.693147+0k]exp[i1.0472+2.0944k]",
       "e^(0.693147) · e^(i(1.0472 + 2.0944k))",
       "linear",
       "a circle",
       0.693147,
       0,
       1.0472,
       2.0944,
       3},
      {{-1, 0},
       {0.5, 0.01},
       "exp[-0.0314159+-0.0628319k]exp[i1.5708+3.14159k]",
       "e^(−0.0314159 − 0.0628319k) · e^(i(1.5708 + 3.14159k))",
       "linear",
       "a logarithmic spiral",
       -0.0314159,
       -0.0628319,
       1.5708,
       3.14159,
       13},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.formula);
    const Picture picture = generalPicture(c.z, c.c);
    ASSERT_NE(picture.values, nullptr);
    EXPECT_EQ(picture.values->attributes.at("zv:radius"), c.view);
    // The formula printed, its numbers word for word in a student's
    // notation, and the view and curve named.
    const std::string printed = lines(testing::captured(
        [&](TextOut& out) { printGeneralPower(out, c.z, c.c); }))[1];
    EXPECT_EQ(printed, c.formula);
    EXPECT_TRUE(
        hasText(picture, std::string(c.readable) + ", drawn for k = −6 to 6."));
    EXPECT_TRUE(hasText(picture, c.shape));
    EXPECT_TRUE(hasText(
        picture, c.view == "linear" ? "Linear view" : "Logarithmic view"));
    ASSERT_EQ(picture.dots.size(), c.points);
    if (c.points < 13) {
      EXPECT_TRUE(hasText(picture, "The 13 values drawn lie at 3 points."));
    }
    expectDotsOnTheFormula(picture, c.a, c.b, c.angle, c.d);
  }
}

TEST(GeneralPicture, ValuesThatAreNotFiniteAreLeftOutAndCounted) {
  const struct {
    Complex z;
    Complex c;
    std::size_t dots;
    std::string_view note;
    bool solve = false;  // z is c and c is w, for choice 2
  } cases[] = {
      // log 0 is -inf: every modulus is 0, whatever the angle says.
      {{0, 0}, {2, 0}, 1, "Every value is 0."},
      // Choice 2 with c = 0 and w = -8: the reciprocal of c is NaN.
      {{0, 0}, {-8, 0}, 0, "No value is finite: none is drawn.", true},
      // |z|^3 overflows for every k.
      {{1e300, 0}, {3, 0}, 0, "No value is finite: none is drawn."},
      // Moduli beyond the doubles: the window of k narrows to stay inside.
      {{2, 0}, {0, 100}, 3, "within the doubles for k = −1 to 1 only."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    const Picture picture = generalPicture(c.z, c.c, c.solve);
    EXPECT_EQ(picture.dots.size(), c.dots);
    if (!c.note.empty()) {
      EXPECT_TRUE(hasText(picture, c.note));
    }
    expectDotsAtTheirValues(picture);
  }
}

TEST(GeneralPicture, TheWindowOfKHoldsTheFiniteValuesWhereverTheyAre) {
  const struct {
    Complex z;
    Complex c;
    int low;
    int high;
    std::string_view note;
  } cases[] = {
      // Only k = 6 to 28 are within the doubles: none of them near 0.
      {{1e300, 0},
       {1.5, 10},
       6,
       18,
       "drawn for k = 6 to 18; the modulus is within the doubles for k = 6 "
       "to 28 only."},
      // k = -2 to 6: the window is all of them.
      {{1e100, 0},
       {1.3, 23.87},
       -2,
       6,
       "drawn for k = −2 to 6; the modulus is within the doubles for k = −2 "
       "to 6 only."},
      {{1, 1}, {0.5, 0.2}, -6, 6, "drawn for k = −6 to 6."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    const Picture picture = generalPicture(c.z, c.c);
    std::vector<int> wanted;
    for (int k = c.low; k <= c.high; ++k) wanted.push_back(k);
    EXPECT_EQ(dotKs(picture), wanted);
    EXPECT_TRUE(hasText(picture, c.note));
    EXPECT_FALSE(hasText(picture, "not finite"));
    // k = 0 is ringed and said to be only where it is drawn.
    EXPECT_EQ(hasText(picture, "Ringed: k = 0."), c.low <= 0);
    expectDotsAtTheirValues(picture);
  }
}

// A picture to N digits shows the values the text shows: a formula's dots
// lie on the N-digit formula printed (whose numbers are given here to the
// digits a double holds), a list's dots are its listed lines, N digits each;
// every dot stands where its value maps to.
TEST(DigitsPicture, DotsAreTheValuesTheTextShows) {
  const struct {
    const char* name;
    Request request;
    std::vector<std::string> text;
    // The formula's four numbers; none for a list.
    double a, b, angle, d;
  } cases[] = {
      {"z^c",
       testing::digitsRequest(Operation::power, "1 1", "0.5 0.2", 0, 0, 20),
       {"",
        "exp[0.016207162460496665431+-1.2566370614359172954k]"
        "exp[i0.46201379975471868575+3.1415926535897932385k]",
        "where k is any integer"},
       0.016207162460496665,
       -1.2566370614359173,
       0.46201379975471869,
       3.1415926535897932},
      {"z^3 = -8",
       testing::digitsRequest(Operation::solvePower, "3 0", "-8 0", 0, 0, 10),
       {"", "exp[0.6931471806+0k]exp[i1.047197551+2.094395102k]",
        "where k is any integer"},
       0.6931471806,
       0,
       1.047197551,
       2.094395102},
      {"z^(1/3) for z = 8",
       testing::digitsRequest(Operation::rationalPower, "8 0", nullptr, 1, 3,
                              30),
       {"2+0i", "-1+1.73205080756887729352744634151i",
        "-1+-1.73205080756887729352744634151i"},
       0,
       0,
       0,
       0},
      {"z^(4/1) = 2exp[i1]",
       testing::digitsRequest(Operation::solveRationalPower, "polar 2 1",
                              nullptr, 4, 1, 10),
       {"1.152237546+0.2942145486i", "-0.2942145486+1.152237546i",
        "-1.152237546+-0.2942145486i", "0.2942145486+-1.152237546i"},
       0,
       0,
       0,
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Result result(c.request);
    EXPECT_EQ(lines(testing::captured([&](TextOut& out) {
                writeResult(out, result, ListingTarget::stream);
              })),
              c.text);
    const Picture picture = read(testing::captured([&](TextOut& out) {
      drawResult(out, result, std::numeric_limits<int>::max());
    }));
    ASSERT_NE(picture.values, nullptr);
    if (!result.isListing()) {
      expectDotsOnTheFormula(picture, c.a, c.b, c.angle, c.d);
      continue;
    }
    ASSERT_EQ(picture.dots.size(), c.text.size());
    for (std::size_t k = 0; k < c.text.size(); ++k) {
      EXPECT_EQ(picture.dots[k].title,
                "k = " + std::to_string(k) + ": " + c.text[k]);
    }
    expectDotsAtTheirValues(picture);
  }
}

// With --digits the dots of a formula are titled with their values as a
// listing writes them, N digits each, every digit right (checked against
// mpmath at 60 digits): a part the operands make exactly 0 is "0", not the
// residue of the doubles drawn.
TEST(DigitsPicture, FormulaTitlesAreTheNDigitValues) {
  const struct {
    const char* name;
    Request request;
    std::map<int, std::string> titles;
  } cases[] = {
      {"(-8)^0.5 to 10 digits",
       testing::digitsRequest(Operation::power, "-8 0", "0.5 0", 0, 0, 10),
       {{0, "0+2.828427125i"}, {1, "0+-2.828427125i"}, {-6, "0+2.828427125i"}}},
      {"2^0.5 to 30 digits",
       testing::digitsRequest(Operation::power, "2 0", "0.5 0", 0, 0, 30),
       {{0, "1.41421356237309504880168872421+0i"},
        {1, "-1.41421356237309504880168872421+0i"}}},
      {"z^2 = -1 to 5 digits",
       testing::digitsRequest(Operation::solvePower, "2 0", "-1 0", 0, 0, 5),
       {{0, "0+1i"}, {1, "0+-1i"}, {5, "0+-1i"}}},
      {"(1+i)^(0.5+0.2i) to 20 digits",
       testing::digitsRequest(Operation::power, "1 1", "0.5 0.2", 0, 0, 20),
       {{0, "0.90978281208159830899+0.45303490650908946297i"},
        {1, "-0.25893287068151223684+-0.1289380578568326709i"},
        {-1, "-3.1965998097521528858+-1.5917769348099680743i"},
        {6, "0.0004835423073544746189+0.00024078443898528631268i"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Picture picture = read(testing::captured(
        [&](TextOut& out) { drawResult(out, Result(c.request), 0); }));
    // Every title line, "k = K: <value>", by its k.
    std::map<int, std::string> titles;
    for (const Dot& dot : picture.dots) {
      for (const std::string& line : lines(dot.title + '\n')) {
        const std::size_t colon = line.find(": ");
        ASSERT_TRUE(line.starts_with("k = ") && colon != std::string::npos)
            << line;
        titles[std::stoi(line.substr(4))] = line.substr(colon + 2);
      }
    }
    for (const auto& [k, text] : c.titles) {
      SCOPED_TRACE(k);
      EXPECT_EQ(titles[k], text);
    }
  }
}

// Titles as a student writes them: the operands in the form they were
// typed, every digit typed, a true minus, powers of ten as superscripts, an
// angle that is a multiple of pi to every digit typed (five at least) as
// one; whichever arithmetic computes them.
TEST(PictureTitle, OperandsAreWrittenAsAStudentWritesThem) {
  const struct {
    Operation operation;
    const char* first;
    const char* second;
    int n, d;
    std::string_view title;
  } cases[] = {
      {Operation::rationalPower, "8 0", nullptr, 1, 3, "z^(1/3) for z = 8"},
      {Operation::solveRationalPower, "-8 0", nullptr, 3, 1,
       "the solutions of z^(3/1) = −8"},
      {Operation::rationalPower, "0 1", nullptr, -1, 2, "z^(−1/2) for z = i"},
      {Operation::rationalPower, "0 -1", nullptr, 1, -2, "z^(1/−2) for z = −i"},
      {Operation::rationalPower, "0 -0", nullptr, 1, 2, "z^(1/2) for z = 0"},
      {Operation::rationalPower, "-123456.789 0", nullptr, 1, 2,
       "z^(1/2) for z = −123456.789"},
      {Operation::rationalPower, "1 -1e-5", nullptr, 2, 7,
       "z^(2/7) for z = 1 − 10⁻⁵i"},
      {Operation::rationalPower, "1e300 2.5e-300", nullptr, 1, 2,
       "z^(1/2) for z = 10³⁰⁰ + 2.5×10⁻³⁰⁰i"},
      {Operation::rationalPower, "-1e5000 -1", nullptr, 1, 2,
       "z^(1/2) for z = −10⁵⁰⁰⁰ − i"},
      {Operation::rationalPower, "0.30000000000000004 123456789", nullptr, 1, 2,
       "z^(1/2) for z = 0.30000000000000004 + 123456789i"},
      // Polar operands: r·e^(θi), the angle as typed or as a multiple of pi.
      {Operation::rationalPower, "polar 8 3.141592653589793", nullptr, 1, 3,
       "z^(1/3) for z = 8·e^(πi)"},
      // Beyond the 16 digits a double holds, read as the double it is.
      {Operation::rationalPower, "polar 8 3.1415926535897932", nullptr, 1, 3,
       "z^(1/3) for z = 8·e^(πi)"},
      {Operation::rationalPower, "polar 8 3.14159", nullptr, 1, 3,
       "z^(1/3) for z = 8·e^(πi)"},
      {Operation::rationalPower, "polar 8 3.1416", nullptr, 1, 3,
       "z^(1/3) for z = 8·e^(πi)"},
      {Operation::rationalPower, "polar 8 3.14", nullptr, 1, 3,
       "z^(1/3) for z = 8·e^(3.14i)"},
      {Operation::rationalPower, "polar 8 3.14158", nullptr, 1, 3,
       "z^(1/3) for z = 8·e^(3.14158i)"},
      {Operation::rationalPower, "polar 1 -1.5708", nullptr, 1, 3,
       "z^(1/3) for z = e^(−πi/2)"},
      {Operation::rationalPower, "polar -2 2.0944", nullptr, 1, 3,
       "z^(1/3) for z = −2·e^(2πi/3)"},
      {Operation::rationalPower, "polar 2 6.28319", nullptr, 1, 3,
       "z^(1/3) for z = 2·e^(2πi)"},
      {Operation::rationalPower, "polar -1 0.5", nullptr, 1, 3,
       "z^(1/3) for z = −e^(0.5i)"},
      {Operation::rationalPower, "polar 2 0", nullptr, 1, 3,
       "z^(1/3) for z = 2·e^(0i)"},
      {Operation::rationalPower, "polar 1e-20 1e-20", nullptr, 1, 3,
       "z^(1/3) for z = 10⁻²⁰·e^(10⁻²⁰i)"},
      // Choices 1 and 2: both operands.
      {Operation::power, "1 1", "0.5 0.2", 0, 0,
       "z^c for z = 1 + i, c = 0.5 + 0.2i"},
      {Operation::power, "polar 2 0.5", "0.25 -0.5", 0, 0,
       "z^c for z = 2·e^(0.5i), c = 0.25 − 0.5i"},
      {Operation::solvePower, "3 0", "polar 8 3.141592653589793", 0, 0,
       "the solutions of z^c = w for c = 3, w = 8·e^(πi)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    for (const int digits : {0, 30}) {
      const Request request = testing::digitsRequest(
          c.operation, c.first, c.second, c.n, c.d, digits);
      EXPECT_EQ(pictureTitle(Result(request)), c.title);
    }
  }
}

// The formula of choices 1 and 2 as a student writes it, from the numbers
// as the calculator writes them, with any number of digits.
TEST(PictureTitle, TheFormulaIsWrittenAsAStudentWritesIt) {
  const struct {
    const char* a;
    const char* b;
    const char* c;
    const char* d;
    std::string_view formula;
  } cases[] = {
      {"0.693147", "0", "1.0472", "2.0944",
       "e^(0.693147) · e^(i(1.0472 + 2.0944k))"},
      {"0.0162072", "-1.25664", "-0.462014", "-3.14159",
       "e^(0.0162072 − 1.25664k) · e^(i(−0.462014 − 3.14159k))"},
      {"-1.5708", "-6.28319", "0", "0", "e^(−1.5708 − 6.28319k)"},
      {"0", "0", "1.5", "0", "e^(i(1.5))"},
      {"0", "0", "0", "-2.0944", "e^(i(−2.0944k))"},
      {"0", "0", "0", "0", "e^(0)"},
      {"1e+300", "1.77636e-015", "-0", "6.28319",
       "e^(1×10³⁰⁰ + 1.77636×10⁻¹⁵k) · e^(i(6.28319k))"},
      {"-inf", "0", "nan", "3.14159", "e^(−∞) · e^(i(nan + 3.14159k))"},
      {"0.693147180559945309417232121458", "0",
       "1.04719755119659774615421446109", "2.09439510239319549230842892219",
       "e^(0.693147180559945309417232121458) · "
       "e^(i(1.04719755119659774615421446109 + "
       "2.09439510239319549230842892219k))"},
      {"-2.3e-10834", "undecided", "1", "0",
       "e^(−2.3×10⁻¹⁰⁸³⁴ + undecidedk) · e^(i(1))"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.formula);
    EXPECT_EQ(readableFormula({c.a, c.b, c.c, c.d, {}, {}}), c.formula);
  }
}

// The pixel row of 0 in a picture.
double originY(const Picture& picture) {
  const std::string origin = picture.values->attributes.at("zv:origin");
  return std::strtod(origin.c_str() + origin.find(' '), nullptr);
}

// A listing beyond the doubles is drawn at its own scale, its power of ten
// named, every value on its circle; never as 0 nor as not finite.
TEST(DigitsPicture, AListingBeyondTheDoublesIsDrawnAtItsOwnScale) {
  const struct {
    const char* z;
    int n, d;
    std::size_t dots;
    std::string_view scale;
    std::string_view modulus;
  } cases[] = {
      {"1e5000 1", -13, 6, 6, "-10834", "modulus 4.64159×10⁻¹⁰⁸³⁴"},
      {"1e100000 0", 1615, 1, 1, "161500000", "modulus 1×10¹⁶¹⁵⁰⁰⁰⁰⁰"},
      {"1e-100000 0", 1615, 1, 1, "-161500000", "modulus 1×10⁻¹⁶¹⁵⁰⁰⁰⁰⁰"},
      // Within the doubles: as before, no scale.
      {"1e300 0", 1, 3, 3, "", "modulus 1×10¹⁰⁰"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.z);
    const Picture picture = read(testing::captured([&](TextOut& out) {
      drawResult(out,
                 Result(testing::digitsRequest(Operation::rationalPower, c.z,
                                               nullptr, c.n, c.d, 10)),
                 std::numeric_limits<int>::max());
    }));
    ASSERT_NE(picture.values, nullptr);
    const auto scale = picture.values->attributes.find("zv:scale");
    EXPECT_EQ(scale == picture.values->attributes.end() ? "" : scale->second,
              c.scale);
    EXPECT_EQ(picture.dots.size(), c.dots);
    EXPECT_TRUE(hasText(picture, c.modulus));
    EXPECT_EQ(hasText(picture, "Drawn at the scale of 10"), !c.scale.empty());
    EXPECT_FALSE(hasText(picture, "Every value is 0"));
    EXPECT_FALSE(hasText(picture, "finite"));
    // Every dot on the circle of the modulus, kReach from the origin.
    const auto [x0, y0] = picture.map(0, 0);
    for (const Dot& dot : picture.dots) {
      EXPECT_NEAR(std::hypot(dot.x - x0, dot.y - y0), 255, 0.02) << dot.title;
    }
  }
}

// A result to N digits is drawn by the same code as the double arithmetic's:
// its dots where those stand (the values agree far below a pixel), each
// dot's title and the heading in N digits, the operands as typed.
TEST(DigitsPicture, DrawnWhereTheDoubleArithmeticDrawsIt) {
  const struct {
    Request request;
    std::string_view title;
    std::string_view text;
  } cases[] = {
      {{Operation::power, rectangular(1, 1), rectangular(2, 1)},
       "z^c for z = 1 + i, c = 2 + i",
       "e^(−0.09225098284 − 6.283185307k) · e^(i(1.917369917))"},
      {{Operation::solvePower, rectangular(3, 0), rectangular(-8, 0)},
       "the solutions of z^c = w for c = 3, w = −8",
       "e^(0.6931471806) · e^(i(1.047197551 + 2.094395102k))"},
      {{Operation::power, polar(2, 0.5), rectangular(0.25, 0.5)},
       "z^c for z = 2·e^(0.5i), c = 0.25 + 0.5i",
       "e^(−0.07671320486 "},
      {{Operation::rationalPower, rectangular(8, 0), {}, 1, 3},
       "z^(1/3) for z = 8",
       "k = 1: -1+1.732050808i"},
      {{Operation::solveRationalPower, rectangular(-8, 0), {}, 3, 1},
       "the solutions of z^(3/1) = −8",
       "k = 2: 1+-1.732050808i"},
      {{Operation::rationalPower, rectangular(2, 3), {}, 5, 40},
       "z^(5/40) for z = 2 + 3i",
       "k = 0: 1.165027058+0.1438470323i"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    Request request = c.request;
    const Picture doubles = read(testing::captured(
        [&](TextOut& out) { drawResult(out, Result(request), 10); }));
    request.digits = 10;
    const Picture digits = read(testing::captured(
        [&](TextOut& out) { drawResult(out, Result(request), 10); }));
    EXPECT_EQ(digits.title.substr(0, c.title.size()), c.title);
    EXPECT_TRUE(hasText(digits, c.text) ||
                std::ranges::any_of(digits.dots, [&c](const Dot& dot) {
                  return dot.title.starts_with(c.text);
                }));
    // The headings may take more lines, and the plane begin lower.
    const double lower = originY(digits) - originY(doubles);
    ASSERT_EQ(digits.dots.size(), doubles.dots.size());
    for (std::size_t i = 0; i < digits.dots.size(); ++i) {
      EXPECT_NEAR(digits.dots[i].x, doubles.dots[i].x, 0.011);
      EXPECT_NEAR(digits.dots[i].y - lower, doubles.dots[i].y, 0.011);
    }
    expectDotsAtTheirValues(digits);
  }
}

TEST(Layout, NoTextCrossesALineItKeepsOff) {
  const Segment axis{{20, 412}, {620, 412}};
  const struct {
    Box box;
    bool crossed;
  } cases[] = {
      {{100, 405, 150, 419}, true},   // centred on the line
      {{100, 397, 150, 411}, false},  // just above it
      {{100, 413, 150, 427}, false},  // just below it
      {{0, 405, 19, 419}, false},     // beyond its end
      {{600, 300, 640, 500}, true},   // across its end
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box.left);
    EXPECT_EQ(crosses(axis, c.box), c.crossed);
    Layout layout({0, 100, 640, 720}, {320, 412});
    layout.addLine(axis);
    EXPECT_EQ(layout.free(c.box, false), !c.crossed && c.box.left >= 2);
  }
  // A slanting leader crosses a box between its ends, not one beside it.
  EXPECT_TRUE(crosses({{0, 0}, {100, 100}}, {40, 45, 60, 55}));
  EXPECT_FALSE(crosses({{0, 0}, {100, 100}}, {60, 10, 90, 30}));
}

TEST(RationalPicture, TheStepFromKZeroToKOneIsAnArcWithItsAngle) {
  const struct {
    Complex z;
    int n;
    int d;
    std::string_view angle;
    bool polygon;
  } cases[] = {
      // k = 4 lies at 336°: the labels go round clockwise, the step is 84°.
      {{1, 0}, 7, 30, "84°", false},  {{8, 0}, 1, 3, "120°", true},
      {{8, 0}, -1, 3, "−120°", true}, {{16, 0}, 2, 4, "180°", false},
      {{-32, 0}, 1, 5, "72°", true},  {{1, 0}, 1, 100, "3.6°", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(pictureTitle(rationalResult(c.z, c.n, c.d)));
    const Picture picture = rationalPicture(c.z, c.n, c.d);
    EXPECT_TRUE(hasText(picture, "Arc: the turn of " + std::string(c.angle) +
                                     " from k = 0 to k = 1"));
    EXPECT_EQ(std::ranges::count(picture.texts, c.angle), 1);
    EXPECT_FALSE(hasText(picture, "k increases"));
    EXPECT_TRUE(std::ranges::any_of(picture.texts, [](const std::string& t) {
      return t == "k = 1" || t.starts_with("k = 1:") || t.starts_with("k = 1,");
    }));
    // The faint polygon closes on its first corner.
    bool polygon = false;
    for (const Element* line : all(*picture.root, "polyline")) {
      const std::string& points = line->attributes.at("points");
      polygon = polygon || (line->attributes.at("class") == "fn" &&
                            points.substr(0, points.find(' ')) ==
                                points.substr(points.rfind(' ') + 1));
    }
    EXPECT_EQ(polygon, c.polygon);
    EXPECT_EQ(hasText(picture, "regular polygon"), c.polygon);
  }
}

TEST(RationalPicture, LabelsOfCrowdedPointsHaveLeadersOrAreNamed) {
  const Picture picture = rationalPicture({1, 0}, 1, 100);
  EXPECT_TRUE(hasText(picture, "k labelled: 0, 1, 13, 26, 39, 52, 65, 78, 91"));
  // Every leader starts at a dot, within 8 pixels of its centre.
  std::size_t leaders = 0;
  for (const Element* group : all(*picture.root, "g")) {
    const auto id = group->attributes.find("id");
    if (id == group->attributes.end() || id->second != "leaders") continue;
    for (const Element* line : all(*group, "line")) {
      ++leaders;
      const double x = number(*line, "x1");
      const double y = number(*line, "y1");
      EXPECT_TRUE(std::ranges::any_of(picture.dots,
                                      [&](const Dot& dot) {
                                        return std::hypot(dot.x - x,
                                                          dot.y - y) <= 8;
                                      }))
          << x << " " << y;
    }
  }
  EXPECT_GT(leaders, 0U);
}

TEST(GeneralPicture, ValuesAreWrittenBesideTheirDots) {
  const struct {
    Complex first;
    Complex second;
    bool solve;
    std::vector<std::string_view> labels;
  } cases[] = {
      // 2^0.5: the principal value, and k = 1's.
      {{2, 0},
       {0.5, 0},
       false,
       {"k = 0, 2, −2, …: 1.41421", "k = 1, −1, 3, …: −1.41421"}},
      // z² = −1.
      {{2, 0}, {-1, 0}, true, {"k = 0, 2, −2, …: i", "k = 1, −1, 3, …: −i"}},
      {{1, 1}, {0.5, 0.2}, false, {"k = 0: 0.909783 + 0.453035i"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(pictureTitle(generalResult(c.first, c.second, c.solve)));
    const Picture picture = generalPicture(c.first, c.second, c.solve);
    for (const std::string_view label : c.labels) {
      EXPECT_EQ(std::ranges::count(picture.texts, label), 1) << label;
    }
  }
}

TEST(GeneralPicture, TheLegendTellsHowFarApartTheRingsAre) {
  const struct {
    Complex first;
    Complex second;
    std::string_view legend;
  } cases[] = {
      {{1, 1}, {0, 1}, "(rings a factor 10⁵ apart; 10⁻¹⁸ at 0)"},
      {{2, 0}, {0.5, 0.25}, "(rings a factor 10² apart; 10⁻⁵ at 0)"},
      {{1e300, 0}, {0.5, 0.1}, "(a ring at each power of 10; 10¹⁴⁷ at 0)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.legend);
    const Picture picture = generalPicture(c.first, c.second);
    EXPECT_TRUE(hasText(picture, c.legend));
    EXPECT_FALSE(hasText(picture, "one ring per power"));
  }
  // Every ring alike, 1 too.
  const struct {
    int power;
    std::string_view text;
  } rings[] = {
      {-15, "10⁻¹⁵"}, {-4, "10⁻⁴"}, {0, "10⁰"}, {5, "10⁵"}, {150, "10¹⁵⁰"}};
  for (const auto& ring : rings) {
    EXPECT_EQ(powerOfTen(ring.power), ring.text);
  }
}

TEST(Svg, TextIsEscapedAndNumbersWrittenPlainly) {
  const struct {
    std::string_view text;
    std::string_view escaped;
  } cases[] = {
      {"a<b & \"c\">", "a&lt;b &amp; &quot;c&quot;&gt;"},
      {"k = 0: -1+1.73205i", "k = 0: -1+1.73205i"},
      {"&amp;", "&amp;amp;"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(testing::captured([&](TextOut& out) { putEscaped(out, c.text); }),
              c.escaped);
  }
  EXPECT_EQ(testing::captured([](TextOut& out) { putPixel(out, -0.004); }),
            "0.00");
  EXPECT_EQ(testing::captured([](TextOut& out) { putPixel(out, 320); }),
            "320.00");
  EXPECT_EQ(rectText(-1, -1.7320508), "-1+-1.73205i");
}

TEST(Labels, ValuesAsAStudentWritesThem) {
  const struct {
    double a;
    double b;
    std::string_view text;
  } cases[] = {
      {1, -1.7320508, "1 − 1.73205i"},
      {-2, 7.17959e-9, "−2"},
      {1.7949e-9, 1, "i"},
      {0, -1, "−i"},
      {0, 0, "0"},
      {-0.0, -0.0, "0"},
      {0.5, 2e-5, "0.5 + 2×10⁻⁵i"},
      {-1, 1, "−1 + i"},
      {1.5e300, -2.5e299, "1.5×10³⁰⁰ − 2.5×10²⁹⁹i"},
      {1234567, 0, "1.23457×10⁶"},
      {0.0001, 0, "0.0001"},
      {INFINITY, 0, "∞"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(readableValue(c.a, c.b), c.text) << c.a << " " << c.b;
  }
  const struct {
    long long coefficient;
    int exponent;
    std::string_view text;
  } scaled[] = {
      {25, -1, "2.5"},          {-3, 0, "−3"},       {2, -324, "2×10⁻³²⁴"},
      {50, 5, "5×10⁶"},         {12, -5, "0.00012"}, {10, -1, "1"},
      {-15, 305, "−1.5×10³⁰⁶"}, {0, 7, "0"},         {5, 5, "500000"},
  };
  for (const auto& c : scaled) {
    EXPECT_EQ(readableScaled(c.coefficient, c.exponent), c.text)
        << c.coefficient << "e" << c.exponent;
  }
}

}  // namespace
}  // namespace zervalon
