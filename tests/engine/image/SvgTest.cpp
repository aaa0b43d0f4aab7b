/*
 * Tests SVG rendering into a texture at a requested pixel size. One test checks scaling, row order
 * and straight alpha; the other passes malformed text, references that leave the document and
 * unusable sizes, and expects an error message with the texture unchanged. It ends with a picture
 * whose links stay inside the document, which must still draw.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/image/Svg.h"

using engine::Color32;
using engine::Svg;
using engine::Texture;

namespace {

bool Render(std::string_view text, int w, int h, Texture& out, std::string& error) {
  return Svg::Render(std::span<const char>(text.data(), text.size()), w, h, out, error);
}

}  // namespace

TEST(SvgTest, DrawsToTheAskedSizeWithRowsFromTheBottom) {
  // A red top half over a half-transparent blue bottom, in a 4 x 4 view box drawn at 8 x 8.
  const std::string svg =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4" viewBox="0 0 4 4">)"
      R"(<rect width="4" height="2" fill="#ff0000"/><rect y="2" width="4" height="2" fill="#0000ff" fill-opacity="0.5"/></svg>)";
  Texture t;
  std::string error;
  ASSERT_TRUE(Render(svg, 8, 8, t, error)) << error;
  ASSERT_EQ(t.width(), 8);
  ASSERT_EQ(t.height(), 8);
  EXPECT_EQ(t.GetPixel(3, 7), (Color32{255, 0, 0, 255}));  // top row
  // Half opacity gives 0.5 * 255 = 127.5, hence the tolerance of 1 on alpha. Blue must read 255; a
  // colour still multiplied by its alpha would read about 128.
  const Color32 bottom = t.GetPixel(3, 0);
  EXPECT_EQ(bottom.b, 255) << "alpha is taken out of the colour";
  EXPECT_NEAR(bottom.a, 128, 1);
  EXPECT_EQ(bottom.r, 0);
}

TEST(SvgTest, RefusesBrokenPicturesAndAnythingOutsideTheFile) {
  // Only the opening tag: each case adds its own content and, unless it is meant to be broken, the
  // closing tag.
  const std::string frame = R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="4" height="4">)";
  struct Case {
    const char* name;
    std::string text;
    int size;
  };
  // The two size cases use a well-formed document, so only the size can be the reason for refusal.
  // The url() row needs the `x` raw-string delimiter because its text contains `)"`, which would
  // end a plain raw string.
  const Case cases[] = {
      {"empty", "", 4},
      {"not XML", "sheep, not a picture", 4},
      {"unclosed", frame + "<rect width='4' height='4'", 4},
      {"an external image", frame + R"(<image href="/etc/hostname.png" width="4" height="4"/></svg>)", 4},
      {"an external xlink image", frame + R"(<image xlink:href = 'file:///tmp/x.png' width="4" height="4"/></svg>)", 4},
      {"a data image", frame + R"(<image href="data:image/png;base64,AAAA" width="4" height="4"/></svg>)", 4},
      {"a url() fill elsewhere", frame + R"x(<rect width="4" height="4" fill="url(other.svg#g)"/></svg>)x", 4},
      {"a style sheet", R"(<?xml-stylesheet href="s.css"?>)" + frame + "</svg>", 4},
      {"an entity", "<!DOCTYPE svg [<!ENTITY e SYSTEM \"/etc/passwd\">]>" + frame + "<text>&e;</text></svg>", 4},
      {"an include", frame + R"(<xi:include xmlns:xi="http://www.w3.org/2001/XInclude" parse="text"/></svg>)", 4},
      {"too large", frame + "</svg>", Svg::kMaxSide + 1},
      {"no size", frame + "</svg>", 0},
  };
  for (const Case& c : cases) {
    Texture t(2, 2, Color32{1, 2, 3, 4});
    std::string error;
    EXPECT_FALSE(Render(c.text, c.size, c.size, t, error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
    EXPECT_EQ(t.width(), 2) << c.name << ": the texture is left as it was";
    EXPECT_EQ(t.GetPixel(0, 0), (Color32{1, 2, 3, 4})) << c.name;
  }
  // Links inside the file are fine.
  Texture t;
  std::string error;
  EXPECT_TRUE(Render(frame + R"(<defs><clipPath id="c"><rect width="2" height="4"/></clipPath></defs>)"
                                 R"x(<rect width="4" height="4" fill="#fff" clip-path="url(#c)"/><use href="#c"/></svg>)x",
                     4, 4, t, error))
      << error;
  // The clip rectangle covers x from 0 to 2, so pixel 0 is painted and pixel 3 keeps alpha 0.
  EXPECT_EQ(t.GetPixel(0, 0).a, 255);
  EXPECT_EQ(t.GetPixel(3, 0).a, 0);
}
