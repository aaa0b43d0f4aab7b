#include <gtest/gtest.h>

#include "app/SdlRenderBackend.h"

namespace {

TEST(OffscreenPaint, ClearsTrianglesAndTextLandWhereTheListSays) {
  engine::DrawList list;
  list.width = 100;
  list.height = 80;
  list.AddClear(engine::Rect(0, 0, 100, 80), engine::Color(0, 0, 1, 1));
  engine::DrawCommand& tri = list.Add(engine::DrawKind::Triangles);
  // A red square over the lower-left quarter (screen y counts from the bottom).
  for (glm::vec2 p : {glm::vec2(0, 0), glm::vec2(50, 0), glm::vec2(50, 40), glm::vec2(0, 0), glm::vec2(50, 40),
                      glm::vec2(0, 40)})
    tri.vertices.push_back({p, engine::Color(1, 0, 0, 1), {0, 0}});
  engine::DrawCommand& text = list.Add(engine::DrawKind::Text);
  text.text = "Hi";
  text.fontFile = "DejaVuSans.ttf";
  text.fontSize = 20;
  text.color = engine::Color::White();
  text.origin = {60, 50};

  engine::Texture picture;
  ASSERT_TRUE(app::PaintOffscreen(list, 100, 80, picture));
  ASSERT_EQ(picture.width(), 100);
  EXPECT_EQ(picture.GetPixel(10, 10), (engine::Color32{255, 0, 0, 255}));
  EXPECT_EQ(picture.GetPixel(90, 10), (engine::Color32{0, 0, 255, 255}));
  int bright = 0;
  for (int y = 45; y < 75; ++y)
    for (int x = 58; x < 95; ++x) bright += picture.GetPixel(x, y).g > 200;
  EXPECT_GT(bright, 10);  // the white text was drawn above its baseline

  engine::Texture untouched(3, 3);
  EXPECT_FALSE(app::PaintOffscreen(list, 0, 80, untouched));
  EXPECT_EQ(untouched.width(), 3);
}

}  // namespace
