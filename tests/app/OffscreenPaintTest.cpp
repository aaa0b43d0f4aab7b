/*
 * Paints small hand-built draw lists into memory and checks the pixels that come back. One test
 * looks at chosen points of a single PaintOffscreen call. The other keeps an OffscreenCanvas over
 * several frames, changes one thing in the list, and holds the result against a one-off
 * PaintOffscreen of the same list, which serves as the reference for what the canvas should show.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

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
  // The square is filled completely before this Add, so nothing relies on the earlier reference
  // while the list grows.
  engine::DrawCommand& text = list.Add(engine::DrawKind::Text);
  text.text = "Hi";
  text.fontFile = "DejaVuSans.ttf";
  text.fontSize = 20;
  text.color = engine::Color::White();
  text.origin = {60, 50};

  engine::Texture picture;
  ASSERT_TRUE(app::PaintOffscreen(list, 100, 80, picture));
  ASSERT_EQ(picture.width(), 100);
  // (10, 10) lies inside the 50 by 40 red square, while (90, 10) is right of it and shows the blue
  // clear.
  EXPECT_EQ(picture.GetPixel(10, 10), (engine::Color32{255, 0, 0, 255}));
  EXPECT_EQ(picture.GetPixel(90, 10), (engine::Color32{0, 0, 255, 255}));
  int bright = 0;
  // The window surrounds the text's origin at (60, 50) and misses the square. Its blue background
  // has no green, so a green value above 200 can only come from the white text.
  for (int y = 45; y < 75; ++y)
    for (int x = 58; x < 95; ++x) bright += picture.GetPixel(x, y).g > 200;
  EXPECT_GT(bright, 10);  // the white text was drawn above its baseline

  // A zero width must be refused with the target left as it was, hence the odd starting size of 3.
  engine::Texture untouched(3, 3);
  EXPECT_FALSE(app::PaintOffscreen(list, 0, 80, untouched));
  EXPECT_EQ(untouched.width(), 3);
}

// A text run over a sprite: what a kept canvas caches between frames.
struct CachedFrame {
  // The draw command shares this texture, so a Fill through the pointer changes what the list
  // draws without touching the list.
  std::shared_ptr<engine::Texture> sprite = std::make_shared<engine::Texture>(4, 4, engine::Color32{0, 200, 0, 255});
  engine::DrawList list;

  CachedFrame() {
    list.width = 120;
    list.height = 60;
    list.AddClear(engine::Rect(0, 0, 120, 60), engine::Color(0, 0, 0, 1));
    engine::DrawCommand& quad = list.Add(engine::DrawKind::Triangles);
    quad.texture = sprite;
    for (glm::vec2 p : {glm::vec2(0, 0), glm::vec2(40, 0), glm::vec2(40, 40), glm::vec2(0, 0), glm::vec2(40, 40),
                        glm::vec2(0, 40)})
      quad.vertices.push_back({p, engine::Color(0.5f, 1, 1, 1), p / 40.0f});
    engine::DrawCommand& text = list.Add(engine::DrawKind::Text);
    text.text = "Ab";
    text.fontFile = "DejaVuSans.ttf";
    text.fontSize = 20;
    text.color = engine::Color::White();
    text.origin = {50, 25};
  }
  // The index follows the order of the constructor: clear 0, sprite quad 1, text 2. The tint and
  // sprite cases rely on it too.
  engine::DrawCommand& Text() { return list.commands[2]; }
};

// Every case gets a new frame and canvas, so changes do not add up.
TEST(OffscreenPaint, AKeptCanvasRedrawsWhatChangedBetweenFrames) {
  struct Case {
    const char* name;
    std::function<void(CachedFrame&)> change;
  };
  const Case cases[] = {
      {"text", [](CachedFrame& f) { f.Text().text = "Ax"; }},
      {"font size", [](CachedFrame& f) { f.Text().fontSize = 26; }},
      {"colour", [](CachedFrame& f) { f.Text().color = engine::Color(1, 0, 0, 1); }},
      {"font", [](CachedFrame& f) { f.Text().fontFile = "DejaVuSans-Bold.ttf"; }},
      {"italic", [](CachedFrame& f) { f.Text().italic = true; }},
      {"sprite pixels", [](CachedFrame& f) { f.sprite->Fill({200, 0, 0, 255}); }},
      {"sprite pixels see-through", [](CachedFrame& f) { f.sprite->Fill({200, 0, 0, 100}); }},
      {"sprite tint", [](CachedFrame& f) {
         // The sprite holds only green, so the tint has to change its green factor to be visible.
         for (engine::DrawVertex& v : f.list.commands[1].vertices) v.color = engine::Color(1, 0.5f, 1, 1);
       }},
      {"sprite", [](CachedFrame& f) {
         // The new texture has the same size as the old one, so only its identity and pixels tell
         // them apart.
         f.list.commands[1].texture = std::make_shared<engine::Texture>(4, 4, engine::Color32{0, 0, 200, 255});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CachedFrame frame;
    app::OffscreenCanvas canvas(120, 60);
    ASSERT_TRUE(canvas.Ready());
    engine::Texture before, after, fresh;
    canvas.Paint(frame.list);  // twice, so that the second frame is drawn from the caches
    canvas.Paint(frame.list);
    ASSERT_TRUE(canvas.Read(before));
    c.change(frame);
    canvas.Paint(frame.list);
    ASSERT_TRUE(canvas.Read(after));
    ASSERT_TRUE(app::PaintOffscreen(frame.list, 120, 60, fresh));
    // Both checks are needed. Without this one, a change that shows nowhere would pass even on
    // stale caches; the next one proves that the canvas kept nothing outdated.
    EXPECT_NE(before.Pixels(), after.Pixels());
    EXPECT_EQ(after.Pixels(), fresh.Pixels());
  }
}

}  // namespace
