/*
 * Checks what the render pipeline makes of a scene, at two levels. Most tests build a draw list
 * directly and count or inspect its commands, which needs no backend. Others install a recorder,
 * run a frame through the engine and read pixels from the painted picture. Tests that loop over
 * cases destroy their object and run a frame before the next case, so that one case's triangles
 * are not counted in another's.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/WorldText.h"
#include "engine/render/RenderFixture.h"

using namespace engine;

namespace {

class RenderPipelineTest : public RenderFixture {
 protected:
  // Starts from an empty list on each call, so a result never holds commands from an earlier
  // build. The buffer reuse test keeps a list of its own for that reason.
  DrawList Build() {
    DrawList list;
    RenderPipeline::BuildDrawList(list, Screen::width(), Screen::height());
    return list;
  }
  // The colours of the triangle commands, one per triangle, in drawing order.
  static std::vector<Color> TriangleColors(const DrawList& list) {
    // Vertices come in threes, so stepping by three and taking the first corner gives one colour
    // per triangle. That is enough for unlit shapes, whose corners share a colour.
    std::vector<Color> out;
    for (const auto& c : list.commands)
      if (c.kind == DrawKind::Triangles)
        for (std::size_t i = 0; i < c.vertices.size(); i += 3) out.push_back(c.vertices[i].color);
    return out;
  }
};

// A single triangle facing the camera at the origin, with `behind` of its corners behind it.
std::shared_ptr<Mesh> TriangleWithCornersBehind(int behind) {
  auto mesh = std::make_shared<Mesh>();
  // Corners start 5 in front of the camera, and the first `behind` of them move to 5 behind it.
  // With 1, the depths are -5, 5, 5; with 3, the whole triangle is behind.
  float z[3] = {5, 5, 5};
  for (int i = 0; i < behind; ++i) z[i] = -5;
  mesh->SetVertices({{-1, -1, z[0]}, {0, 1, z[1]}, {1, -1, z[2]}});
  // Seen from the origin along +z this order runs clockwise, which is the side the pipeline draws.
  // Swapping two indices turns the face away, as the culling test does.
  mesh->SetTriangles({0, 1, 2});
  return mesh;
}

// Green is created first but has the higher depth, so its clear must come after red's. The camera
// with Nothing adds no clear, which makes three in all: the whole screen in black, then red, then
// green. Red's rect is half the width, so its viewport is 0.5 * 200 = 100 pixels wide.
TEST_F(RenderPipelineTest, FrameStartsBlackThenClearsEachCameraInDepthOrder) {
  Camera* green = MakeCamera();
  green->depth = 2;
  green->backgroundColor = Color::Green();
  Camera* red = MakeCamera();
  red->depth = -1;
  red->backgroundColor = Color::Red();
  red->rect = {0, 0, 0.5f, 1};
  Camera* none = MakeCamera();
  none->clearFlags = CameraClearFlags::Nothing;
  none->backgroundColor = Color::Blue();

  DrawList list = Build();
  std::vector<std::pair<Rect, Color>> clears;
  for (const auto& c : list.commands)
    if (c.kind == DrawKind::Clear) clears.emplace_back(c.viewport, c.color);
  ASSERT_EQ(clears.size(), 3u);
  EXPECT_EQ(clears[0], std::make_pair(Rect(0, 0, 200, 100), Color::Black()));
  EXPECT_EQ(clears[1], std::make_pair(Rect(0, 0, 100, 100), Color::Red()));
  EXPECT_EQ(clears[2], std::make_pair(Rect(0, 0, 200, 100), Color::Green()));
}

TEST_F(RenderPipelineTest, CullingMaskPicksLayers) {
  struct Case {
    int layer;
    // Bit n of the mask stands for layer n. Layer 31 falls on the sign bit, so the shift is made
    // on an unsigned value and then cast.
    int mask;
    bool drawn;
  } cases[] = {
      {0, ~0, true}, {3, 1 << 3, true}, {3, ~(1 << 3), false}, {31, int(1u << 31), true}, {5, 0, false},
  };
  Camera* cam = MakeCamera();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "layer " << c.layer << " mask " << c.mask);
    cam->cullingMask = c.mask;
    Shape* s = MakeShape(ShapeKind::Box, {0, 0, 5}, Color::Red(), false, c.layer);
    EXPECT_EQ(TriangleVertices(Build()) > 0, c.drawn);
    Destroy(s->gameObject());
    Frames().RunFrame(0.02);
  }
}

TEST_F(RenderPipelineTest, DisabledAndInactiveRenderersAreNotDrawn) {
  MakeCamera();
  Shape* s = MakeShape(ShapeKind::Box, {0, 0, 5}, Color::Red());
  // Shows that the box is drawn at all; without this, the zero counts below could pass on a scene
  // that never drew anything.
  EXPECT_GT(TriangleVertices(Build()), 0u);
  s->SetEnabled(false);
  EXPECT_EQ(TriangleVertices(Build()), 0u);
  // Enabled again before the object is made inactive, so that each switch is seen to hide the
  // shape on its own.
  s->SetEnabled(true);
  s->gameObject()->SetActive(false);
  EXPECT_EQ(TriangleVertices(Build()), 0u);
  s->gameObject()->SetActive(true);
  Destroy(s->gameObject());
  Frames().RunFrame(0.02);
  EXPECT_EQ(TriangleVertices(Build()), 0u);
}

TEST_F(RenderPipelineTest, FartherShapesArePaintedFirst) {
  MakeCamera();
  // Made near first, so creation order alone would paint them the wrong way round.
  MakeShape(ShapeKind::Box, {0.5f, 0, 4}, Color::Red());
  MakeShape(ShapeKind::Box, {0, 0, 8}, Color::Blue());
  std::vector<Color> colors = TriangleColors(Build());
  ASSERT_FALSE(colors.empty());
  auto firstRed = std::find(colors.begin(), colors.end(), Color::Red());
  auto lastBlue = std::find(colors.rbegin(), colors.rend(), Color::Blue());
  ASSERT_NE(firstRed, colors.end());
  ASSERT_NE(lastBlue, colors.rend());
  // The base() of a reverse iterator points one past its element, so this says that the last blue
  // triangle comes before the first red one. If blue fills indexes 0 to 3 and red starts at 4,
  // base() is at 4 and 4 < 5 holds; a blue at 5 would give 6 < 5 and fail.
  EXPECT_LT(std::distance(colors.begin(), lastBlue.base()), std::distance(colors.begin(), firstRed) + 1);

  // On the picture the near box covers the far one where they overlap.
  auto backend = InstallRecorder();
  Frames().RunFrame(0.02);
  Texture picture = backend->PaintLastFrame();
  EXPECT_EQ(picture.GetPixel(105, 50), Color::Red().ToColor32());
  // This point is on the far box's front face, to the left of the near box. It lands at 100 - 50 *
  // 0.4 / 7.5, about x = 97, while the near box's left side is at x = 0 and so starts at pixel
  // 100.
  glm::vec3 farEdge = Camera::main()->WorldToScreenPoint({-0.4f, 0, 7.5f});
  EXPECT_EQ(picture.GetPixel(int(farEdge.x), int(farEdge.y)), Color::Blue().ToColor32());

  // A higher sorting order paints over, whatever the depth.
  std::vector<Shape*> shapes = Frames().FindObjectsOfType<Shape>();
  for (Shape* s : shapes)
    if (s->color == Color::Blue()) s->sortingOrder = 1;
  colors = TriangleColors(Build());
  EXPECT_EQ(colors.back(), Color::Blue());
  EXPECT_EQ(colors.front(), Color::Red());
}

// Cutting one corner off a triangle leaves four corners, drawn as two triangles or 6 vertices.
// Cutting off two leaves one smaller triangle, and with all three behind nothing is left. The
// counts are lower bounds, except for zero.
TEST_F(RenderPipelineTest, TrianglesCrossingTheNearPlaneAreClipped) {
  Camera* cam = MakeCamera();
  struct Case {
    int behind;
    std::size_t vertices;  // at least two triangles when one corner is cut off
  } cases[] = {{0, 3}, {1, 6}, {2, 3}, {3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.behind << " corners behind");
    auto* o = GameObject::Create("Tri");
    auto* s = o->AddComponent<Shape>(TriangleWithCornersBehind(c.behind), Color::Red());
    s->lit = false;
    s->twoSided = true;  // tilted back, some of these face away
    DrawList list = Build();
    // The guard band around the view may cut the clipped shape into a few more triangles.
    if (c.vertices == 0)
      ASSERT_EQ(TriangleVertices(list), 0u);
    else
      ASSERT_GE(TriangleVertices(list), c.vertices);
    EXPECT_EQ(TriangleVertices(list) % 3, 0u);
    for (const auto& cmd : list.commands)
      for (const DrawVertex& v : cmd.vertices) {
        // Cut at the near plane: nothing lands mirrored or at infinity.
        EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
        // The corners have y between -1 and 1, and so has any point cut along an edge. With 50
        // pixels to the half height, a point at depth z lies at most 50 / z from the middle row,
        // and z is at least the near distance after clipping. The extra pixel allows for rounding.
        EXPECT_LT(std::abs(v.position.y - 50.0f), 50.0f / cam->nearClipPlane + 1.0f);
      }
    Destroy(o);
    Frames().RunFrame(0.02);
  }
}

TEST_F(RenderPipelineTest, GroundRunningUnderTheCameraDrawsBelowTheHorizon) {
  auto backend = InstallRecorder();
  Camera* cam = MakeCamera({0, 2, 0}, glm::angleAxis(glm::radians(10.0f), glm::vec3(1, 0, 0)));
  cam->backgroundColor = Color::Blue();
  Shape* ground = MakeShape(ShapeKind::Plane, {0, 0, 0}, Color::Green());
  // The plane is 10 x 10 before scaling, so it becomes 200 x 200 and reaches 100 units behind the
  // camera as well as ahead. Part of it therefore has to be cut away at the near plane.
  ground->transform()->SetLocalScale({20, 1, 20});
  Frames().RunFrame(0.02);
  Texture picture = backend->PaintLastFrame();
  // Row 0 is the bottom of the picture. The camera is tilted 10 degrees down, which puts the
  // horizon near row 50 + 50 * tan(10°), about 59. The bottom row is thus ground and the top row
  // background.
  EXPECT_EQ(picture.GetPixel(100, 0), Color::Green().ToColor32());
  EXPECT_EQ(picture.GetPixel(100, 99), Color::Blue().ToColor32());
}

TEST_F(RenderPipelineTest, BackFacesAreCulledUnlessTwoSided) {
  MakeCamera();
  // Seen from behind: the triangle faces away from the camera.
  auto mesh = TriangleWithCornersBehind(0);
  // The corners stay where they are; only the winding is reversed.
  mesh->SetTriangles({0, 2, 1});
  auto* s = GameObject::Create("Tri")->AddComponent<Shape>(mesh, Color::Red());
  EXPECT_EQ(TriangleVertices(Build()), 0u);
  s->twoSided = true;
  EXPECT_EQ(TriangleVertices(Build()), 3u);

  // A mirroring scale keeps a box's outside facing out.
  s->twoSided = false;
  Shape* box = MakeShape(ShapeKind::Box, {0, 0, 5}, Color::Blue());
  // The triangle is one-sided again and adds nothing, so this is the box alone. Seen head on, it
  // shows just its front face.
  std::size_t plain = TriangleVertices(Build());
  // A negative scale on one axis reverses the winding on screen. If the pipeline did not make up
  // for that, the front face would be culled and the five others drawn, and the count would
  // change.
  box->transform()->SetLocalScale({-1, 1, 1});
  EXPECT_EQ(TriangleVertices(Build()), plain);
  EXPECT_GT(plain, 0u);
}

TEST_F(RenderPipelineTest, ShapesOutsideTheViewAreLeftOut) {
  Camera* cam = MakeCamera();
  cam->farClipPlane = 50.0f;
  // The view at distance 10 reaches 20 to each side and 10 up and down.
  struct Case {
    // The centre of a unit box, so half a unit on each side decides the cases near the edge. At x
    // = 20.4 the inner side is at 19.9, and the box's far face at depth 10.5 sees out to 21, so
    // part shows. At x = 22 the inner side is at 21.5, past that 21. Along z, 49.4 starts at 48.9,
    // inside the far plane at 50, while 51 starts at 50.5.
    glm::vec3 position;
    bool drawn;
  } cases[] = {
      {{0, 0, 10}, true},    {{20.4f, 0, 10}, true}, {{-20.4f, 0, 10}, true}, {{0, 10.4f, 10}, true},
      {{0, -10.4f, 10}, true}, {{22, 0, 10}, false}, {{0, -11.5f, 10}, false},   {{0, 0, -3}, false},
      {{0, 0, 49.4f}, true}, {{0, 0, 51}, false},    {{0, 0, 0.5f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.position.x << "," << c.position.y << "," << c.position.z);
    Shape* s = MakeShape(ShapeKind::Box, c.position, Color::Red());
    s->twoSided = true;  // from inside the box too
    EXPECT_EQ(TriangleVertices(Build()) > 0, c.drawn);
    Destroy(s->gameObject());
    Frames().RunFrame(0.02);
  }
}

TEST_F(RenderPipelineTest, BrokenIndexListsLoseOnlyTheirBadTriangles) {
  MakeCamera();
  auto mesh = TriangleWithCornersBehind(0);
  // The mesh has three vertices, so 7 is past the end and -1 before the start. Each fault drops
  // its own triple only, which leaves the 3 vertices of the first.
  mesh->SetTriangles({0, 1, 2, 0, 1, 7, -1, 1, 2, 0, 1});  // one good, two bad, a stray pair
  GameObject::Create("Tri")->AddComponent<Shape>(mesh, Color::Red());
  EXPECT_EQ(TriangleVertices(Build()), 3u);
}

TEST_F(RenderPipelineTest, FacesAreLitByTheLightAndAmbient) {
  auto backend = InstallRecorder();
  // Looking straight down on a plane: the face points up.
  MakeCamera({0, 5, 0}, glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
  MakeShape(ShapeKind::Plane, {0, 0, 0}, Color(0.8f, 0.6f, 0.4f), true);
  struct Case {
    // The way the light travels, not where it comes from: straight down lights the upward face
    // fully, 0.4 + 0.6 = 1. From below only the ambient 0.4 remains, since facing does not go
    // below zero. The slanted case is not unit length, yet must count as 45 degrees, 0.4 + 0.6 *
    // 0.707, about 0.82.
    glm::vec3 direction;
    float expectedFactor;  // ambient 0.4 + light 0.6 x facing
  } cases[] = {{{0, -1, 0}, 1.0f}, {{0, 1, 0}, 0.4f}, {{1, -1, 0}, 0.4f + 0.6f * std::sqrt(0.5f)}};
  for (const Case& c : cases) {
    RenderPipeline::Light().direction = c.direction;
    Frames().RunFrame(0.02);
    Color expected = Color(0.8f, 0.6f, 0.4f) * c.expectedFactor;
    // Multiplying by the factor scaled alpha as well, but lighting must leave the surface opaque.
    expected.a = 1.0f;
    EXPECT_EQ(backend->PaintLastFrame().GetPixel(100, 50), expected.ToColor32());
    // The same sum asked of the light directly. The normal has length 2 on purpose: the result
    // must depend on its direction alone.
    EXPECT_EQ(RenderPipeline::Light().Lit(Color(0.8f, 0.6f, 0.4f), {0, 2, 0}).ToColor32(), expected.ToColor32());
  }
}

TEST_F(RenderPipelineTest, PrimitivesFaceOutwardAndHaveTheirUsualSizes) {
  struct Case {
    ShapeKind kind;
    glm::vec3 size;
  } cases[] = {{ShapeKind::Box, {1, 1, 1}},      {ShapeKind::Sphere, {1, 1, 1}}, {ShapeKind::Cylinder, {1, 2, 1}},
               {ShapeKind::Cone, {1, 1, 1}},     {ShapeKind::Plane, {10, 0, 10}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind));
    const Mesh* m = Shape::Primitive(c.kind);
    ASSERT_NE(m, nullptr);
    glm::vec3 size = m->bounds().size();
    EXPECT_NEAR(size.x, c.size.x, 1e-4f);
    EXPECT_NEAR(size.y, c.size.y, 1e-4f);
    EXPECT_NEAR(size.z, c.size.z, 1e-4f);
    ASSERT_GT(m->TriangleCount(), 0u);
    const auto& v = m->vertices();
    const auto& t = m->triangles();
    for (std::size_t i = 0; i < t.size(); i += 3) {
      glm::vec3 a = v[t[i]], b = v[t[i + 1]], cc = v[t[i + 2]];
      // For a convex solid around the origin, the middle of a triangle points away from the
      // inside, so it can stand for the outward direction. The flat plane has no inside, and its
      // middle would give a vector lying in the plane, so up is used instead.
      glm::vec3 outward = c.kind == ShapeKind::Plane ? glm::vec3(0, 1, 0) : (a + b + cc) / 3.0f;
      // A positive product means that the winding's normal points outward. A triangle with no area
      // gives zero and fails as well.
      ASSERT_GT(glm::dot(glm::cross(b - a, cc - a), outward), 0.0f) << "triangle " << i / 3;
    }
  }
}

TEST_F(RenderPipelineTest, WorldTextFacesTheCameraAndScalesWithDistance) {
  Camera* cam = MakeCamera();
  auto* near = GameObject::Create("Label")->AddComponent<WorldText>();
  near->text = "Hi";
  near->color = Color::Yellow();
  near->transform()->SetPosition({0, 0, 10});
  // Builds a new list on each call, so it shows the label where it stands at that moment.
  auto textCommands = [&] {
    std::vector<DrawCommand> out;
    for (const auto& c : Build().commands)
      if (c.kind == DrawKind::Text) out.push_back(c);
    return out;
  };
  auto texts = textCommands();
  ASSERT_EQ(texts.size(), 1u);
  // 90 degrees over 100 pixels: a unit at distance 10 is 5 pixels tall.
  EXPECT_NEAR(texts[0].fontSize, 5.0f, 1e-3f);
  EXPECT_EQ(texts[0].color, Color::Yellow());
  EXPECT_EQ(texts[0].text, "Hi");
  EXPECT_LT(texts[0].origin.x, 100.0f);  // centred on the projected point
  // The origin lies left of the projected point by about half the text's width. The tolerance is
  // wide, since that width hangs on how the text is measured.
  EXPECT_NEAR(texts[0].origin.x, 100.0f - 2.5f, 3.0f);

  near->transform()->SetPosition({0, 0, 20});
  texts = textCommands();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NEAR(texts[0].fontSize, 2.5f, 1e-3f);

  near->transform()->SetPosition({0, 0, -5});  // behind the camera
  EXPECT_TRUE(textCommands().empty());
  (void)cam;
}

TEST_F(RenderPipelineTest, DrawsOnlyWithABackendAndAgainAfterReset) {
  MakeCamera();
  MakeShape(ShapeKind::Box, {0, 0, 5}, Color::Red());
  Frames().RunFrame(0.02);
  EXPECT_TRUE(RenderPipeline::LastFrame().commands.empty());  // headless: nothing built

  auto backend = InstallRecorder();
  Frames().RunFrame(0.02);
  EXPECT_EQ(backend->PresentCount(), 1);
  EXPECT_EQ(backend->LastFrame().width, 200);
  EXPECT_GT(TriangleVertices(backend->LastFrame()), 0u);

  Engine::Reset();  // clears the frame's steps
  Frames().RunFrame(0.02);
  EXPECT_EQ(backend->PresentCount(), 1);
  // Setting the backend again brings the drawing step back. The frame before this presented
  // nothing, so the count stayed at 1; the next one takes it to 2.
  RenderBackend::SetCurrent(backend);
  Frames().RunFrame(0.02);
  EXPECT_EQ(backend->PresentCount(), 2);

  RenderBackend::SetCurrent(nullptr);
  Frames().RunFrame(0.02);
  EXPECT_EQ(backend->PresentCount(), 2);
}

TEST_F(RenderPipelineTest, CanvasesComeAfterTheCamerasAndAThrowingOneCostsOnlyItself) {
  MakeCamera();
  MakeShape(ShapeKind::Box, {0, 0, 5}, Color::Red());
  // The appender's clear must be the very last command, which is how the test knows that it ran
  // after the camera's own commands.
  RenderPipeline::SetCanvasAppender([](DrawList& list) { list.AddClear({0, 0, 10, 10}, Color::Yellow()); });
  DrawList list = Build();
  ASSERT_FALSE(list.commands.empty());
  EXPECT_EQ(list.commands.back().kind, DrawKind::Clear);
  EXPECT_EQ(list.commands.back().color, Color::Yellow());

  // The exception must be caught inside the build and logged, with the commands of the cameras
  // still in the list.
  RenderPipeline::SetCanvasAppender([](DrawList&) { throw std::runtime_error("canvas broke"); });
  EXPECT_GT(TriangleVertices(Build()), 0u);
  ASSERT_FALSE(logged.empty());
  EXPECT_EQ(logged.back().type, LogType::Exception);
}

TEST_F(RenderPipelineTest, SteadyFramesReuseTheirBuffers) {
  MakeCamera();
  MakeShape(ShapeKind::Sphere, {0, 0, 5}, Color::Red());
  DrawList list;
  RenderPipeline::BuildDrawList(list, 200, 100);
  // The first two builds let the list and its vertex buffers grow to their size. The third must
  // then fill the same storage, so each data pointer stays equal; a reallocation would show as a
  // moved pointer.
  RenderPipeline::BuildDrawList(list, 200, 100);
  std::vector<const DrawVertex*> before;
  for (const auto& c : list.commands) before.push_back(c.vertices.data());
  RenderPipeline::BuildDrawList(list, 200, 100);
  ASSERT_EQ(list.commands.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(list.commands[i].vertices.data(), before[i]) << i;
}

}  // namespace
