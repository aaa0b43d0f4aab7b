#include <gtest/gtest.h>

#include <memory>

#include "engine/render/RenderFixture.h"

using namespace engine;

namespace {

class RenderToTextureTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    cam = MakeCamera();
    cam->backgroundColor = Color(0.2f, 0.4f, 0.6f, 1.0f);
    box = MakeShape(ShapeKind::Box, {0, 0, 5}, Color::Red(), false, 4);
  }
  Camera* cam = nullptr;
  Shape* box = nullptr;
};

TEST_F(RenderToTextureTest, WithoutABackendThereIsNoPicture) {
  Texture out(3, 3, {1, 2, 3, 4});
  EXPECT_FALSE(cam->RenderToTexture(64, 48, ~0, out));
  EXPECT_EQ(out.width(), 3);
  EXPECT_EQ(out.GetPixel(1, 1), (Color32{1, 2, 3, 4}));
  EXPECT_TRUE(cam->RenderToTexture(64, 48, ~0).Empty());
}

TEST_F(RenderToTextureTest, PictureShowsTheClearColourAndTheShapeWhereItLies) {
  auto backend = InstallRecorder();
  // Another size and shape than the screen: the camera's view is fitted to the picture.
  Texture picture = cam->RenderToTexture(60, 90, ~0);
  ASSERT_EQ(picture.width(), 60);
  ASSERT_EQ(picture.height(), 90);
  EXPECT_EQ(picture.GetPixel(30, 45), Color::Red().ToColor32());
  EXPECT_EQ(picture.GetPixel(0, 0), cam->backgroundColor.ToColor32());
  EXPECT_EQ(picture.GetPixel(59, 89), cam->backgroundColor.ToColor32());
  // 90 degrees over 90 pixels: the box's half-unit front face at distance 4.5 spans 10 pixels.
  EXPECT_EQ(picture.GetPixel(30 + 4, 45), Color::Red().ToColor32());
  EXPECT_EQ(picture.GetPixel(30 + 6, 45), cam->backgroundColor.ToColor32());
  EXPECT_EQ(backend->CaptureCount(), 1);
  EXPECT_EQ(backend->PresentCount(), 0);  // a capture is not a frame

  // The mask picks layers: without the box's, the picture is the clear colour alone.
  picture = cam->RenderToTexture(60, 90, ~(1 << 4));
  EXPECT_EQ(picture.GetPixel(30, 45), cam->backgroundColor.ToColor32());
  EXPECT_EQ(cam->cullingMask, ~0);

  // A camera that does not clear leaves the picture transparent around the shape.
  cam->clearFlags = CameraClearFlags::Nothing;
  picture = cam->RenderToTexture(60, 90, ~0);
  EXPECT_EQ(picture.GetPixel(0, 0), (Color32{0, 0, 0, 0}));
  EXPECT_EQ(picture.GetPixel(30, 45), Color::Red().ToColor32());

  // A switched-off camera still takes pictures.
  cam->SetEnabled(false);
  EXPECT_EQ(cam->RenderToTexture(60, 90, ~0).GetPixel(30, 45), Color::Red().ToColor32());
}

TEST_F(RenderToTextureTest, BadSizesAndFailingBackendsLeaveTheTextureAlone) {
  auto backend = InstallRecorder();
  struct Case {
    int width, height;
  } sizes[] = {{0, 10}, {10, -1}, {8193, 10}, {10, 100000}};
  for (const Case& c : sizes) {
    Texture out(2, 2, {9, 9, 9, 9});
    EXPECT_FALSE(cam->RenderToTexture(c.width, c.height, ~0, out)) << c.width << "x" << c.height;
    EXPECT_EQ(out.width(), 2);
    EXPECT_EQ(out.GetPixel(0, 0), (Color32{9, 9, 9, 9}));
  }
  EXPECT_EQ(backend->CaptureCount(), 0);
  ASSERT_FALSE(logged.empty());
  EXPECT_EQ(logged.back().type, LogType::Error);

  backend->failCaptures = true;
  Texture out(2, 2, {9, 9, 9, 9});
  EXPECT_FALSE(cam->RenderToTexture(8, 8, ~0, out));
  EXPECT_EQ(out.width(), 2);
}

TEST_F(RenderToTextureTest, CameraCanvasesJoinTheCaptureOnly) {
  auto backend = InstallRecorder();
  int calls = 0;
  RenderPipeline::SetCameraCanvasAppender([&](DrawList& list, const Camera& c, int mask) {
    ++calls;
    EXPECT_EQ(&c, cam);
    EXPECT_EQ(mask, 1 << 7);
    list.AddClear({0, 0, 5, 5}, Color::Yellow());  // a frame overlay in one corner
  });
  Texture picture = cam->RenderToTexture(20, 20, 1 << 7);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(picture.GetPixel(1, 1), Color::Yellow().ToColor32());
  EXPECT_EQ(picture.GetPixel(10, 10), cam->backgroundColor.ToColor32());
  Frames().RunFrame(0.02);
  EXPECT_EQ(calls, 1);
}

}  // namespace

namespace {

// Paints captures with the recorder but presents no frames (a headless run's backend).
class CaptureOnlyBackend : public RecordingRenderBackend {
 public:
  bool PresentsFrames() const override { return false; }
};

TEST_F(RenderToTextureTest, ACaptureOnlyBackendDrawsPicturesButNoFrames) {
  auto backend = std::make_shared<CaptureOnlyBackend>();
  RenderBackend::SetCurrent(backend);
  Frames().RunFrame(0.02);
  EXPECT_EQ(backend->PresentCount(), 0);
  EXPECT_EQ(cam->RenderToTexture(60, 90, ~0).GetPixel(30, 45), Color::Red().ToColor32());
  EXPECT_EQ(backend->CaptureCount(), 1);
}

}  // namespace
