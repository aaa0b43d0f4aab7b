/*
 * Checks the draw commands built from canvases, images, masks, groups and text by measuring their
 * triangles, without rendering anything. A test builds a small hierarchy with the fixture's
 * helpers, collects the commands through Draw and looks at their number, order, geometry and
 * clipping. Positions are in screen pixels with y growing upwards. A changed component shows in
 * the next Draw, with no frame in between, so one test can alter an object and measure it again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/CanvasDraw.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Adds up half the absolute cross product of each triangle's edges, so winding doesn't matter.
// Overlapping triangles count twice, which makes a shape drawn over itself show up as too large.
// Writing the limit as i + 2 < size keeps an empty list from wrapping below zero.
float Area(const DrawCommand& c) {
  float area = 0;
  for (std::size_t i = 0; i + 2 < c.vertices.size(); i += 3) {
    glm::vec2 a = c.vertices[i].position, b = c.vertices[i + 1].position, d = c.vertices[i + 2].position;
    area += std::abs((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x)) * 0.5f;
  }
  return area;
}

Rect Bounds(const DrawCommand& c) {
  // Seeds beyond any screen position, so the first vertex replaces all four. Without vertices the
  // result is an inside-out rectangle, so callers first make sure there is a command to measure.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const auto& v : c.vertices) {
    x0 = std::min(x0, v.position.x);
    y0 = std::min(y0, v.position.y);
    x1 = std::max(x1, v.position.x);
    y1 = std::max(y1, v.position.y);
  }
  return Rect::MinMax(x0, y0, x1, y1);
}

// Collects into a new list each time, so the counts belong to one pass alone.
DrawList Draw() {
  DrawList list;
  AppendCanvasDrawCommands(list);
  return list;
}

// One white colour is given for the whole texture, so there is no pattern; the tests rely on its
// size and on it being there.
std::shared_ptr<Texture> Checker(int w, int h) { return std::make_shared<Texture>(w, h, Color32{255, 255, 255, 255}); }

}  // namespace

class CanvasDrawTest : public UiFixture {};

TEST_F(CanvasDrawTest, FilledImagesDrawTheirShare) {
  struct Case {
    const char* name;
    FillMethod method;
    // A plain int because each fill method has its own origin enum, and the same number can mean a
    // different edge or corner.
    int origin;
    bool clockwise;
    float amount;
    Rect bounds;  // of a 100 x 100 image at the screen's centre: (320, 430) to (420, 530)
    // Worked out by hand in square pixels. A quarter turn clockwise from the top covers the upper
    // right 50 x 50 square, 2500. In the almost full case the missing sliver is a triangle, half
    // of 50 x 50 tan(0.36°) = 15.7, which leaves 10000 - 7.85 = 9992.15.
    float area;
  };
  const Case cases[] = {
      {"horizontal from the left", FillMethod::Horizontal, int(OriginHorizontal::Left), true, 0.5f, {320, 430, 50, 100}, 5000},
      {"horizontal from the right", FillMethod::Horizontal, int(OriginHorizontal::Right), true, 0.25f, {395, 430, 25, 100}, 2500},
      {"vertical from the top", FillMethod::Vertical, int(OriginVertical::Top), true, 0.3f, {320, 500, 100, 30}, 3000},
      {"radial from the top, clockwise", FillMethod::Radial360, int(Origin360::Top), true, 0.25f, {370, 480, 50, 50}, 2500},
      {"radial from the bottom, anticlockwise", FillMethod::Radial360, int(Origin360::Bottom), false, 0.125f,
       {370, 430, 50, 50}, 1250},
      // The missing 0.36 degrees by the left edge: a sliver of 50 x 50 tan(0.36).
      {"radial almost all", FillMethod::Radial360, int(Origin360::Left), true, 0.999f, {320, 430, 100, 100}, 9992.15f},
      {"quarter radial from a corner", FillMethod::Radial90, int(Origin90::BottomLeft), true, 0.5f, {320, 430, 100, 100}, 5000},
      {"half radial from the bottom edge", FillMethod::Radial180, int(Origin180::Bottom), true, 0.5f, {320, 430, 50, 100}, 5000},
      {"full", FillMethod::Radial360, 0, true, 1.0f, {320, 430, 100, 100}, 10000},
  };
  auto* o = MakeImage("Fill", nullptr, {0.5f, 0.5f}, {100, 100});
  Image* image = o->GetComponent<Image>();
  image->SetTexture(Checker(4, 4));
  image->type = ImageType::Filled;
  // One image serves all cases, so each case sets all four fill fields and inherits nothing from
  // the one before.
  for (const Case& c : cases) {
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->SetFillAmount(c.amount);
    DrawList list = Draw();
    // Has to stop the test on failure, since the next line indexes the first command.
    ASSERT_EQ(list.commands.size(), 1u) << c.name;
    const DrawCommand& cmd = list.commands[0];
    EXPECT_EQ(cmd.kind, DrawKind::Triangles);
    EXPECT_NE(cmd.texture, nullptr);
    Rect b = Bounds(cmd);
    EXPECT_NEAR(b.x, c.bounds.x, 1e-2) << c.name;
    EXPECT_NEAR(b.y, c.bounds.y, 1e-2) << c.name;
    EXPECT_NEAR(b.width, c.bounds.width, 1e-2) << c.name;
    EXPECT_NEAR(b.height, c.bounds.height, 1e-2) << c.name;
    EXPECT_NEAR(Area(cmd), c.area, 0.5) << c.name;
    // Texture coordinates follow the positions across the image.
    for (const auto& v : cmd.vertices) {
      // A vertex at x = 345 must have u = 0.25. Filling cuts the picture off; squeezing the whole
      // texture into the drawn share would fail here.
      EXPECT_NEAR(v.uv.x, (v.position.x - 320) / 100, 1e-4) << c.name;
      EXPECT_NEAR(v.uv.y, (v.position.y - 430) / 100, 1e-4) << c.name;
    }
  }
  // An empty fill adds no command at all, not one without triangles.
  image->SetFillAmount(0);
  EXPECT_TRUE(Draw().commands.empty());
}

TEST_F(CanvasDrawTest, SlicedImagesKeepTheirBorders) {
  auto sprite = Sprites::Register("frame", Checker(30, 30), SpriteBorder{10, 10, 10, 10});
  auto* o = MakeImage("Frame", nullptr, {0.5f, 0.5f}, {100, 60});
  Image* image = o->GetComponent<Image>();
  ASSERT_TRUE(image->SetSprite("frame"));
  image->type = ImageType::Sliced;
  DrawList list = Draw();
  ASSERT_EQ(list.commands.size(), 1u);
  const DrawCommand& cmd = list.commands[0];
  // The borders cut the image into 3 x 3 cells of two triangles each, so 9 * 6 = 54 vertices.
  EXPECT_EQ(cmd.vertices.size(), 9u * 6u);
  EXPECT_NEAR(Area(cmd), 6000, 1e-2);
  // Guards against the loop passing without having found a vertex on the border line.
  bool cornerEdge = false;
  // The image's left edge is at 320, so its 10 pixel border ends at 330. The texture is 30 wide,
  // so u is 10 / 30 there; a plainly stretched image would have 0.1.
  for (const auto& v : cmd.vertices)
    if (std::abs(v.position.x - 330) < 1e-3) {
      cornerEdge = true;
      EXPECT_NEAR(v.uv.x, 1.0f / 3, 1e-4);
    }
  EXPECT_TRUE(cornerEdge);
  image->fillCenter = false;
  // Leaving out the middle cell takes away 6 vertices and keeps the other 8 cells.
  EXPECT_EQ(Draw().commands[0].vertices.size(), 8u * 6u);

  // Unknown names clear the sprite and say so; the image then draws its plain colour.
  EXPECT_FALSE(image->SetSprite("missing"));
  EXPECT_EQ(Draw().commands[0].texture, nullptr);
  image->SetNativeSize();  // without a sprite: nothing to size to
  EXPECT_EQ(Rt(o)->size(), glm::vec2(100, 60));
  image->SetSprite(sprite);
  image->SetNativeSize();
  // The size comes from the sprite's 30 x 30 texture and replaces the 100 x 60 set at the start.
  EXPECT_EQ(Rt(o)->size(), glm::vec2(30, 30));
}

TEST_F(CanvasDrawTest, MasksClipTheirChildren) {
  auto* view = MakeImage("View", nullptr, {0.5f, 0.5f}, {100, 100});
  view->AddComponent<Mask>();
  // Spans x from 385 to 435 and so crosses the view's right edge at 420; it has to be kept and
  // clipped.
  auto* inside = MakeImage("Inside", view, {0.5f, 0.5f}, {50, 50}, {40, 0});
  // Starts at x = 545, wholly outside the view, so it should produce no command.
  MakeImage("Outside", view, {0.5f, 0.5f}, {50, 50}, {200, 0});
  auto* label = MakeRect("Label", inside, {0.5f, 0.5f}, {50, 20});
  label->AddComponent<Text>()->SetText("hi");
  DrawList list = Draw();
  ASSERT_EQ(list.commands.size(), 3u);  // the view, the inside image and its text
  // The mask clips what is below it, not the graphic on its own object.
  EXPECT_FALSE(list.commands[0].clip.has_value());
  // Command 2 is the text, a grandchild of the view, so the clip has to pass down through the
  // image between them.
  for (int i : {1, 2}) {
    ASSERT_TRUE(list.commands[std::size_t(i)].clip.has_value());
    EXPECT_EQ(*list.commands[std::size_t(i)].clip, Rect(320, 430, 100, 100));
  }
  EXPECT_EQ(list.commands[2].kind, DrawKind::Text);
  EXPECT_EQ(list.commands[2].text, "hi");

  view->GetComponent<Mask>()->showMaskGraphic = false;
  // Hiding the mask's own graphic removes just that command; the image and its text are still
  // drawn.
  EXPECT_EQ(Draw().commands.size(), 2u);
}

TEST_F(CanvasDrawTest, GroupsFadeAndCanvasesDrawInSortOrder) {
  auto* panel = MakeImage("Panel", nullptr, {0.5f, 0.5f}, {100, 100});
  panel->GetComponent<Image>()->SetColor({1, 0, 0, 0.8f});
  auto* group = panel->AddComponent<CanvasGroup>();
  group->SetAlpha(0.5f);
  auto* second = GameObject::Create("Second", nullptr, std::make_unique<RectTransform>());
  // Made after the panel but sorted below it, so creation order alone would put it last.
  second->AddComponent<Canvas>()->sortingOrder = -1;
  MakeImage("Under", second, {0.5f, 0.5f}, {10, 10});

  DrawList list = Draw();
  ASSERT_EQ(list.commands.size(), 2u);
  // The 10 pixel width tells which image this is, as the panel is 100 wide.
  EXPECT_NEAR(Bounds(list.commands[0]).width, 10, 1e-3);  // the lower canvas first
  // The group's alpha multiplies the image's own, 0.8 * 0.5 = 0.4, and leaves the colour channels
  // as they were.
  EXPECT_NEAR(list.commands[1].vertices[0].color.a, 0.4f, 1e-5);
  EXPECT_EQ(list.commands[1].vertices[0].color.r, 1.0f);

  group->SetAlpha(0);
  // A fully faded panel is left out, so the one command is the other canvas's image.
  EXPECT_EQ(Draw().commands.size(), 1u);
  group->SetAlpha(7);  // clamped
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

TEST_F(CanvasDrawTest, TextSizesFollowTheCanvasScale) {
  Screen::SetSize(1480, 1920);
  canvas->SetScaleFactor(2);
  auto* o = MakeRect("Title", nullptr, {0, 0}, {200, 40});
  // Anchor and pivot at (0, 0) put the box's lower-left corner on the screen's, so going from
  // canvas units to pixels is a plain doubling with no offset.
  Rt(o)->SetPivot({0, 0});
  auto* text = o->AddComponent<Text>();
  text->SetText("Marrowby");
  text->fontSize = 20;
  DrawList list = Draw();
  ASSERT_EQ(list.commands.size(), 1u);
  // The font size of 20 is in canvas units, and the scale factor of 2 makes it 40 pixels.
  EXPECT_FLOAT_EQ(list.commands[0].fontSize, 40);
  // The run's origin is laid out from the box's lower-left corner, in canvas units.
  TextLayoutResult layout = text->Layout();
  // Stops before runs[0] is read from an empty layout.
  ASSERT_FALSE(layout.runs.empty());
  EXPECT_NEAR(list.commands[0].origin.x, layout.runs[0].origin.x * 2, 1e-3);
  EXPECT_NEAR(list.commands[0].origin.y, layout.runs[0].origin.y * 2, 1e-3);
}

// A picture's frame: a capture-only canvas joins its own camera's captures of a mask that
// holds its layer, scaled to the capture, and never a frame or a hit test.
TEST_F(CanvasDrawTest, ACaptureOnlyCanvasDrawsOnlyIntoItsCamerasCaptures) {
  Camera* cam = ViewThroughCamera();
  auto* other = GameObject::Create("Other")->AddComponent<Camera>();
  canvas->captureOnly = true;
  canvasObject->SetLayer(9);
  MakeImage("Frame", nullptr, {0.5f, 0.5f}, {100, 100});
  // Captures must work from an inactive camera too, so the rows below run with it switched off.
  cam->gameObject()->SetActive(false);  // a switched-off camera, drawing only offscreen

  EXPECT_TRUE(Draw().commands.empty());
  EXPECT_TRUE(Canvas::DrawOrder().empty());
  struct Row {
    const char* name;
    const Camera* camera;
    // One bit per layer: 1 << 9 holds the canvas's layer 9 and 1 << 8 does not. The row for the
    // other camera uses ~0, every layer, so only the camera can be what rules the canvas out.
    int mask;
    int width, height;
    std::size_t commands;
  };
  const Row rows[] = {
      {"its camera and layer, at the screen's size", cam, 1 << 9, Screen::width(), Screen::height(), 1},
      {"its camera, twice the size", cam, 1 << 9, Screen::width() * 2, Screen::height() * 2, 1},
      {"another layer", cam, 1 << 8, Screen::width(), Screen::height(), 0},
      {"another camera", other, ~0, Screen::width(), Screen::height(), 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    DrawList list;
    // The capture's size has to be in the list before the commands are added, because the canvas
    // is scaled to it.
    list.width = row.width;
    list.height = row.height;
    AppendCameraCanvasDrawCommands(list, *row.camera, row.mask);
    ASSERT_EQ(list.commands.size(), row.commands);
    // Rows that expect nothing have no first command to measure.
    if (!row.commands) continue;
    // At twice the screen's size the scale is 2, so the 100 unit frame must be 200 wide and still
    // centred in the capture.
    const float scale = float(row.width) / float(Screen::width());
    const Rect bounds = Bounds(list.commands[0]);
    EXPECT_NEAR(bounds.width, 100 * scale, 0.01f);
    EXPECT_NEAR(bounds.x + bounds.width / 2, row.width / 2.0f, 0.01f);
  }
}
