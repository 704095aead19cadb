// The pictures read back the way a viewer reads them: the document is parsed,
// the plane's mapping is taken from its own attributes, and every dot must
// stand where its value (in its title, the calculator's text form) maps to.
#include "picture/picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "capture.h"
#include "complex/complex.h"
#include "picture/svg.h"
#include "powers/powers.h"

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

  // The pixel where the picture's own mapping puts a+bi.
  std::pair<double, double> map(double a, double b) const {
    const std::string origin = values->attributes.at("zv:origin");
    char* rest = nullptr;
    const double x0 = std::strtod(origin.c_str(), &rest);
    const double y0 = std::strtod(rest, nullptr);
    const double reach = number(*values, "zv:reach");
    if (values->attributes.at("zv:radius") == "linear") {
      const double extent = number(*values, "zv:extent");
      return {x0 + reach * a / extent, y0 - reach * b / extent};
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
  EXPECT_EQ(root.attributes.at("viewBox"), "0 0 640 720");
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

TitleValue parseTitle(const std::string& title) {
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
    EXPECT_GE(dot.x, 20);
    EXPECT_LE(dot.x, 620);
    EXPECT_GE(dot.y, 112);
    EXPECT_LE(dot.y, 712);
  }
}

bool hasText(const Picture& picture, std::string_view wanted) {
  return std::ranges::any_of(picture.texts, [wanted](const std::string& text) {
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

Result rationalResult(Complex z, int n, int d, bool solve = false) {
  return Result({.operation = solve ? Operation::solveRationalPower
                                    : Operation::rationalPower,
                 .first = z,
                 .second = {},
                 .n = n,
                 .d = d});
}

Picture rationalPicture(Complex z, int n, int d, bool solve = false) {
  const Result result = rationalResult(z, n, d, solve);
  return read(testing::captured([&](TextOut& out) {
    drawResult(out, result, result.listing().count());
  }));
}

Picture generalPicture(Complex z, Complex c) {
  return read(testing::captured([&](TextOut& out) {
    drawGeneralPower(out, generalPower(z, c), powerTitle(z, c));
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
       "z^(1/3) for z = 8+0i: 3 values",
       {"k = 0: 2+0i", "k = 1: -1+1.73205i", "k = 2: -1+-1.73205i"}},
      {{-8, 0},
       3,
       1,
       true,
       "the solutions of z^(3/1) = -8+0i: 3 values",
       {"k = 0: 1+1.73205i", "k = 1: -2+7.17959e-009i", "k = 2: 1+-1.73205i"}},
      {{4, 0},
       -1,
       2,
       false,
       "z^(-1/2) for z = 4+0i: 2 values",
       {"k = 0: 0.5+0i", "k = 1: -0.5+-1.7949e-009i"}},
      {{0, 1},
       2,
       1,
       false,
       "z^(2/1) for z = 0+1i: 1 value",
       {"k = 0: -1+3.58979e-009i"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heading);
    const Picture picture = rationalPicture(c.z, c.n, c.d, c.solve);
    ASSERT_NE(picture.values, nullptr);
    EXPECT_EQ(picture.values->attributes.at("zv:radius"), "linear");
    EXPECT_EQ(picture.texts.front(), c.heading);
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
  for (const std::string_view label : {"-2", "-1", "1", "2", "-2i", "2i"}) {
    EXPECT_TRUE(hasText(picture, label)) << label;
  }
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
       "z^(1/0) for z = 8+0i: no values",
       "There are no values to draw."},
      {{8, 0},
       1,
       -3,
       false,
       "z^(1/-3) for z = 8+0i: no values",
       "There are no values to draw."},
      {{8, 0},
       0,
       2,
       true,
       "the solutions of z^(0/2) = 8+0i: no values",
       "There are no values to draw."},
      // A zero modulus to a negative power: every value infinite.
      {{0, 0},
       -1,
       2,
       false,
       "z^(-1/2) for z = 0+0i: 2 values",
       "No value is finite: none is drawn."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heading);
    const Picture picture = rationalPicture(c.z, c.n, c.d, c.solve);
    EXPECT_EQ(picture.texts.front(), c.heading);
    EXPECT_TRUE(picture.dots.empty());
    EXPECT_TRUE(hasText(picture, c.note));
  }
}

TEST(RationalPicture, ALongListingDrawsItsFirstValuesInABoundedFile) {
  const RationalPowers powers({2, 3}, 1, 2147483647);
  const std::string svg = testing::captured([&](TextOut& out) {
    drawRationalPowers(out, powers, powerTitle({2, 3}, 1, 2147483647));
  });
  EXPECT_LT(svg.size(), std::size_t{4} << 20);
  const Picture picture = read(svg);
  EXPECT_EQ(picture.texts.front(),
            "z^(1/2147483647) for z = 2+3i: first 10000 of 2147483647 values");
  ASSERT_EQ(picture.dots.size(), 10000U);
  EXPECT_EQ(picture.dots.back().title, "k = 9999: 1+2.92559e-005i");
  expectDotsAtTheirValues(picture);
}

TEST(GeneralPicture, DotsLieOnTheFormulaForEachK) {
  const struct {
    Complex z;
    Complex c;
    std::string_view formula;
    std::string_view view;
    std::string_view shape;
    // The formula's four numbers as printed, to check the values against.
    double a, b, angle, d;
  } cases[] = {
      {{1, 1},
       {0.5, 0.2},
       "exp[0.0162072+-1.25664k]exp[i0.462014+3.14159k]",
       "log10",
       "a logarithmic spiral",
       0.0162072,
       -1.25664,
       0.462014,
       3.14159},
      {{0, 1},
       {0, 1},
       "exp[-1.5708+-6.28319k]exp[i0+0k]",
       "log10",
       "a ray from 0",
       -1.5708,
       -6.28319,
       0,
       0},
      {{-8, 0},
       {1.0 / 3.0, 0},
       "exp[0.693147+0k]exp[i1.0472+2.0944k]",
       "linear",
       "a circle",
       0.693147,
       0,
       1.0472,
       2.0944},
      {{-1, 0},
       {0.5, 0.01},
       "exp[-0.0314159+-0.0628319k]exp[i1.5708+3.14159k]",
       "linear",
       "a logarithmic spiral",
       -0.0314159,
       -0.0628319,
       1.5708,
       3.14159},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.formula);
    const Picture picture = generalPicture(c.z, c.c);
    ASSERT_NE(picture.values, nullptr);
    EXPECT_EQ(picture.values->attributes.at("zv:radius"), c.view);
    // The formula printed, word for word, and the view and curve named.
    const std::string printed = lines(testing::captured(
        [&](TextOut& out) { printGeneralPower(out, c.z, c.c); }))[1];
    EXPECT_EQ(printed, c.formula);
    EXPECT_TRUE(
        hasText(picture, std::string(c.formula) + ", drawn for k = -6 to 6."));
    EXPECT_TRUE(hasText(picture, c.shape));
    EXPECT_TRUE(hasText(
        picture, c.view == "linear" ? "Linear view" : "Logarithmic view"));
    ASSERT_EQ(picture.dots.size(), 13U);
    for (const Dot& dot : picture.dots) {
      SCOPED_TRACE(dot.title);
      const TitleValue value = parseTitle(dot.title);
      const double modulus = std::hypot(value.a, value.b);
      EXPECT_NEAR(std::log(modulus), c.a + c.b * value.k, 1e-4);
      const double turns =
          (std::atan2(value.b, value.a) - (c.angle + c.d * value.k)) /
          (2 * 3.141592653589793);
      EXPECT_NEAR(turns, std::round(turns), 1e-4);
    }
    expectDotsAtTheirValues(picture);
  }
}

TEST(GeneralPicture, ValuesThatAreNotFiniteAreLeftOutAndCounted) {
  const struct {
    Complex z;
    Complex c;
    std::size_t dots;
    std::string_view note;
  } cases[] = {
      // log 0 is -inf: every value is NaN.
      {{0, 0}, {2, 0}, 0, "No value is finite: none is drawn."},
      // The reciprocal of c = 0, as choice 2 passes it.
      {{-8, 0},
       Complex(1, 0).divide(Complex(0, 0)),
       0,
       "No value is finite: none is drawn."},
      // |z|^3 overflows for every k.
      {{1e300, 0}, {3, 0}, 0, "No value is finite: none is drawn."},
      // Moduli beyond the doubles: the window of k narrows to stay inside.
      {{2, 0}, {0, 100}, 3, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    const Picture picture = generalPicture(c.z, c.c);
    EXPECT_EQ(picture.dots.size(), c.dots);
    if (!c.note.empty()) {
      EXPECT_TRUE(hasText(picture, c.note));
    }
    expectDotsAtTheirValues(picture);
  }
}

TEST(GeneralPicture, TitlesSpeakTheCalculatorsNotation) {
  EXPECT_EQ(powerTitle({1, 1}, {0.5, 0.2}), "z^c for z = 1+1i, c = 0.5+0.2i");
  EXPECT_EQ(powerTitle({3, 0}, {-8, 0}, true),
            "the solutions of z^c = w for c = 3+0i, w = -8+0i");
  EXPECT_EQ(powerTitle({1, -1e-5}, 2, 7), "z^(2/7) for z = 1+-1e-005i");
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

}  // namespace
}  // namespace zervalon
