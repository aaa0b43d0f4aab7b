/*
 * Wakes small UI and scene components, lets engine frames pass and then reads what they wrote to
 * their transform, to a neighbouring component or to a merged mesh. Where fields must be set
 * first, the object is built inactive and switched on afterwards, because components read their
 * settings on waking. Scale, drag threshold and outline offsets are also checked as static
 * functions with plain numbers, apart from the components that apply them. Screen size, dpi and
 * sprites are set through static calls, so the fixture resets them after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Screen.h"
#include "engine/core/Texture.h"
#include "engine/math/Rotation.h"
#include "engine/objects/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shape.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "game/ui/CopySpriteAndColor.h"
#include "game/ui/DragCorrector.h"
#include "game/ui/GridSizeFitter.h"
#include "game/ui/MeshMerger.h"
#include "game/ui/MyCanvasScaler.h"
#include "game/ui/PositionAnimation.h"
#include "game/ui/ResetAnimationState.h"
#include "game/ui/Rotate.h"
#include "game/ui/RotatePingPongAnimation.h"
#include "game/ui/RotationAroundAnimation.h"
#include "game/ui/textOutline.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;

class SmallAnimationsTest : public EngineFixture {
 protected:
  void TearDown() override {
    engine::Screen::Reset();
    EngineFixture::TearDown();
    engine::ui::Sprites::Clear();
  }
  void Run(double seconds) { Frames().Advance(seconds, 50); }
  // An inactive object, so fields are set before the component wakes.
  static GameObject* Idle(const char* name) {
    GameObject* object = GameObject::Create(name);
    object->SetActive(false);
    return object;
  }
};

TEST_F(SmallAnimationsTest, APositionAnimationSwingsRoundItsPlaceAndRestartsFromTheFarEnd) {
  GameObject* object = Idle("Cloud");
  object->transform()->SetLocalPosition({1.0f, 2.0f, 3.0f});
  object->AddComponent<PositionAnimation>();
  object->SetActive(true);
  // The place held on waking, x = 1, is the centre and the default distance is 5, so the swing
  // runs between 6 and -4 and takes 4 s one way.
  EXPECT_FLOAT_EQ(object->transform()->localPosition().x, 6.0f) << "x runs along the negative axis";
  Run(4.0);
  EXPECT_NEAR(object->transform()->localPosition().x, -4.0f, 1e-3);
  Run(1.5);
  // Here x is 1.5 s into its way back, somewhere between the ends. A centre read anew from that
  // spot would shift the far end away from 6, so the first centre has to survive being switched
  // off and on.
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_FLOAT_EQ(object->transform()->localPosition().x, 6.0f);
  EXPECT_FLOAT_EQ(object->transform()->localPosition().y, 2.0f);
  Run(8.0);
  EXPECT_NEAR(object->transform()->localPosition().x, 6.0f, 1e-3) << "back and forth";

  GameObject* up = Idle("Balloon");
  auto* onY = up->AddComponent<PositionAnimation>();
  onY->onXaxis = false;
  onY->onYaxis = true;
  onY->distance = 2.0f;
  up->SetActive(true);
  // On y the swing opens at the negative end: centre 0 less a distance of 2. On x it opened at
  // centre plus distance.
  EXPECT_FLOAT_EQ(up->transform()->localPosition().y, -2.0f);
}

TEST_F(SmallAnimationsTest, RotationsSwingOrSpinAboutTheChosenAxis) {
  GameObject* swing = Idle("Sign");
  auto* pingPong = swing->AddComponent<RotatePingPongAnimation>();
  pingPong->aroundX = false;
  pingPong->aroundY = true;
  pingPong->angle = 100.0f;
  swing->SetActive(true);
  // Euler angles are read back between 0 and 360, so a yaw of -100 arrives as 260. Taking a full
  // turn off anything above 180 restores the sign.
  auto yaw = [](const GameObject* o) {
    float y = engine::Rotation::ToEuler(o->transform()->localRotation()).y;
    return y > 180.0f ? y - 360.0f : y;
  };
  EXPECT_NEAR(yaw(swing), -100.0f, 1e-2);
  Run(2.0);
  // From -100 to 100 the way through 0 is 200 degrees and the way through 180 is only 160. A
  // shortest-path blend of the two rotations would therefore stand at 180 here, not at 0.
  EXPECT_NEAR(yaw(swing), 0.0f, 1e-2) << "through the middle, not the short way round";
  Run(2.0);
  EXPECT_NEAR(yaw(swing), 100.0f, 1e-2);

  GameObject* wheel = GameObject::Create("Wheel");
  auto* around = wheel->AddComponent<RotationAroundAnimation>();
  around->speed = 90.0f;
  around->aroundX = false;
  around->aroundZ = true;
  around->invert = true;
  GameObject* fan = GameObject::Create("Fan");
  fan->AddComponent<Rotate>();
  Run(1.0);
  // One second at 90 degrees a second, inverted, is -90, which reads as 270. The fan runs on its
  // defaults, 5 degrees a second about y.
  EXPECT_NEAR(engine::Rotation::ToEuler(wheel->transform()->localRotation()).z, 270.0f, 0.5f);
  EXPECT_NEAR(engine::Rotation::ToEuler(fan->transform()->localRotation()).y, 5.0f, 0.2f);
}

TEST_F(SmallAnimationsTest, ResetAnimationStateSetsTheParameterOnEnteringAndLeavingItsState) {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddState("Idle", 1.0f);
  controller->AddState("Dance", 1.0f);
  controller->AddParameter("Index", engine::AnimatorParameterType::Int);
  controller->SetDefaultState("Idle");
  GameObject* object = Idle("Dog");
  auto* animator = object->AddComponent<engine::Animator>();
  animator->SetController(controller);
  auto* reset = object->AddComponent<ResetAnimationState>();
  reset->state = "Dance";
  reset->stateName = "Index";
  reset->stateIndexOnEnter = 3;
  reset->stateIndexOnExit = 7;
  // Waking enters the default state Idle, which is not the watched one, so Index keeps its initial
  // 0.
  object->SetActive(true);
  EXPECT_EQ(animator->GetInteger("Index"), 0) << "another state changes nothing";
  animator->Play("Dance");
  EXPECT_EQ(animator->GetInteger("Index"), 3);
  animator->Play("Idle");
  EXPECT_EQ(animator->GetInteger("Index"), 7);
  // The 1 written next differs from the enter value 3 and the exit value 7, so a write made in
  // spite of the flag would show.
  reset->dontSetIndexOnEnter = true;
  animator->SetInteger("Index", 1);
  animator->Play("Dance");
  EXPECT_EQ(animator->GetInteger("Index"), 1);
}

TEST_F(SmallAnimationsTest, ImageCopyAndSquareGridCells) {
  auto sprite =
      engine::ui::Sprites::Register("Star", std::make_shared<engine::Texture>(2, 2, engine::Color32{1, 2, 3, 255}));
  auto* source = GameObject::Create("Source")->AddComponent<engine::ui::Image>();
  source->SetSprite(sprite);
  source->SetColor(engine::Color(0.2f, 0.4f, 0.6f, 0.8f));
  GameObject* copyObject = Idle("Copy");
  auto* copy = copyObject->AddComponent<engine::ui::Image>();
  copyObject->AddComponent<CopySpriteAndColor>()->target = source;
  copyObject->SetActive(true);
  Run(0.02);
  EXPECT_EQ(copy->sprite(), sprite);
  EXPECT_EQ(copy->color(), source->color());

  GameObject* grid = GameObject::Create("Grid", nullptr, std::make_unique<engine::ui::RectTransform>());
  auto* rect = static_cast<engine::ui::RectTransform*>(grid->transform());
  rect->SetSizeDelta({400.0f, 120.0f});
  auto* layout = grid->AddComponent<engine::ui::GridLayoutGroup>();
  for (int i = 0; i < 3; ++i)
    GameObject::Create("Cell", grid->transform(), std::make_unique<engine::ui::RectTransform>());
  auto* fitter = grid->AddComponent<GridSizeFitter>();
  Run(0.02);
  // Cells are squares as tall as the grid: 120 from 400 by 120, and 90 after the second resize.
  // That second step shows the fitting goes on in later frames and is not done once at the start.
  EXPECT_EQ(layout->cellSize, glm::vec2(120.0f, 120.0f));
  EXPECT_EQ(fitter->cellCount, 4) << "the cells and the grid itself";
  rect->SetSizeDelta({400.0f, 90.0f});
  Run(0.02);
  EXPECT_EQ(layout->cellSize, glm::vec2(90.0f, 90.0f));
}

TEST_F(SmallAnimationsTest, CanvasScaleAndDragThresholdFollowTheScreen) {
  const glm::vec2 reference(740.0f, 960.0f);
  // At the reference size the ratio is 1, which leaves 1.25 times the last argument: 1.25 for 1
  // and 2.5 for 2.
  EXPECT_FLOAT_EQ(MyCanvasScaler::ScaleFor(reference, reference, 1.0f), 1.25f);
  EXPECT_FLOAT_EQ(MyCanvasScaler::ScaleFor(reference, reference, 2.0f), 2.5f);
  engine::Screen::SetSize(1480, 1920);
  GameObject* canvas = GameObject::Create("Canvas");
  auto* scaler = canvas->AddComponent<engine::ui::CanvasScaler>();
  auto* mine = canvas->AddComponent<MyCanvasScaler>();
  Run(0.02);
  // 1480 by 1920 is twice 740 by 960, so the ratio is 2, and the same 1.25 brings the factor
  // written to the neighbouring CanvasScaler to 2.5.
  EXPECT_FLOAT_EQ(mine->width, 2.0f);
  EXPECT_FLOAT_EQ(scaler->scaleFactor, 2.5f);

  struct Case {
    float dpi;
    int threshold;
  };
  // The threshold is base times dpi over reference dpi, cut down and not rounded: 6 * 420 / 210 is
  // 12, 6 * 100 / 210 is 2.86 and gives 2, and 6 * 419.9 / 210 is 11.997 and gives 11.
  for (const Case c : {Case{420, 12}, Case{100, 2}, Case{210, 6}, Case{419.9f, 11}}) {
    SCOPED_TRACE(c.dpi);
    EXPECT_EQ(DragCorrector::Threshold(6, 210, c.dpi), c.threshold);
  }
  // A reference dpi of 0 cannot be divided by, so the base comes back unchanged.
  EXPECT_EQ(DragCorrector::Threshold(6, 0, 420), 6);
  engine::Screen::SetDpi(420);
  GameObject* events = GameObject::Create("EventSystem");
  auto* system = events->AddComponent<engine::ui::EventSystem>();
  events->AddComponent<DragCorrector>();
  Run(0.02);
  EXPECT_EQ(system->pixelDragThreshold, 12);
}

// Builds a zigzag of points with y going 0, 1, 0, 1, where each run of three neighbours forms a
// triangle. So n vertices give n - 2 triangles: 4 points give (0, 1, 2) and (1, 2, 3). Fewer than
// three points give none.
std::shared_ptr<engine::Mesh> Strip(int vertices) {
  auto mesh = std::make_shared<engine::Mesh>();
  std::vector<glm::vec3> v;
  std::vector<int> t;
  for (int i = 0; i < vertices; ++i) v.emplace_back(float(i), float(i % 2), 0.0f);
  for (int i = 0; i + 2 < vertices; ++i) t.insert(t.end(), {i, i + 1, i + 2});
  mesh->SetVertices(v);
  mesh->SetTriangles(t);
  return mesh;
}

TEST_F(SmallAnimationsTest, MeshMergerMakesOneSkinnedMeshWhosePartsKeepMoving) {
  GameObject* root = Idle("Flock");
  auto material = std::make_shared<engine::Material>(engine::Color(0.5f, 0.5f, 0.5f, 1.0f), "Wool");
  std::vector<engine::Shape*> parts;
  const engine::Color colors[] = {engine::Color(1, 0, 0, 1), engine::Color(0, 1, 0, 1), engine::Color(0, 0, 1, 1)};
  // The parts get 4, 6 and 8 vertices, so they begin at 0, 4 and 10 among the merged 18 and bring
  // 2, 4 and 6 triangles. With unequal sizes a wrong offset cannot pass unnoticed.
  for (int i = 0; i < 3; ++i) {
    GameObject* part = GameObject::Create("Part", root->transform());
    part->transform()->SetLocalPosition({10.0f * float(i), 0.0f, 0.0f});
    auto* shape = part->AddComponent<engine::Shape>(Strip(4 + 2 * i), colors[i]);
    if (i == 0) shape->SetSharedMaterial(material);
    parts.push_back(shape);
  }
  root->AddComponent<MeshMerger>();
  root->SetActive(true);
  Run(0.02);
  auto* skinned = root->GetComponent<engine::SkinnedMeshRenderer>();
  ASSERT_NE(skinned, nullptr);
  const engine::Mesh& mesh = *skinned->sharedMesh;
  EXPECT_EQ(mesh.name, "Flock");
  ASSERT_EQ(mesh.vertices().size(), 18u);
  for (std::size_t v = 0; v < 18; ++v) EXPECT_EQ(mesh.boneIndices()[v], v < 4 ? 0 : v < 10 ? 1 : 2) << v;
  // The third part's first triangle, shifted by the 10 vertices before it.
  const std::size_t third = 3 * (2 + 4);
  EXPECT_EQ(mesh.triangles()[third], 10);
  EXPECT_EQ(mesh.triangles()[third + 2], 12);
  EXPECT_EQ(mesh.bindposes().size(), 3u);
  EXPECT_EQ(mesh.colors()[12], colors[2]);
  EXPECT_EQ(skinned->sharedMaterial(), material);
  // The parts stop drawing themselves, or they would appear a second time beside the merged mesh.
  // Their transforms stay in use as bones.
  for (auto* part : parts) EXPECT_FALSE(part->enabled());
  // The first vertex of a strip lies at its part's origin, so world[10] must equal the new
  // position of the third part. Vertex 4 belongs to the second part and has to stay at x = 10.
  parts[2]->transform()->SetLocalPosition({100.0f, 5.0f, 0.0f});
  const auto world = skinned->WorldVertices();
  EXPECT_NEAR(world[10].x, 100.0f, 1e-4) << "the part drives its bone";
  EXPECT_NEAR(world[10].y, 5.0f, 1e-4);
  EXPECT_NEAR(world[4].x, 10.0f, 1e-4);
}

TEST_F(SmallAnimationsTest, TextOutlineCopiesTheTextAroundItOnTheScreen) {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform()->SetPosition({0.0f, 0.0f, -10.0f});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  GameObject* label = GameObject::Create("Price");
  auto* text = label->AddComponent<engine::WorldText>();
  text->text = "1,200";
  text->color = engine::Color(1, 1, 1, 0.5f);
  text->sortingOrder = 4;
  auto* outline = label->AddComponent<textOutline>();
  outline->pixelSize = 2.0f;
  Run(0.02);
  // The outline's width is given in pixels while the copies are placed in the world, so the
  // distances are compared after projection to the screen.
  const glm::vec3 p = camera->WorldToScreenPoint(label->transform()->position());
  for (int i = 0; i < textOutline::kCopies; ++i) {
    SCOPED_TRACE(i);
    engine::WorldText* copy = outline->Copy(i);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->text, "1,200");
    // A text at alpha 0.5 gives copies at 0.25, and sorting order 4 puts them at 3, behind the
    // text they surround.
    EXPECT_FLOAT_EQ(copy->color.a, 0.25f);
    EXPECT_EQ(copy->sortingOrder, 3);
    const glm::vec3 q = camera->WorldToScreenPoint(copy->transform()->position());
    const glm::vec2 d = textOutline::Offset(i) * 2.0f;
    EXPECT_NEAR(q.x - p.x, d.x, 1e-2);
    EXPECT_NEAR(q.y - p.y, d.y, 1e-2);
  }
  EXPECT_EQ(textOutline::Offset(0), glm::vec2(0, 1));
  EXPECT_EQ(textOutline::Offset(11), glm::vec2(1, -1));
  text->text = "1,300";
  outline->resolutionDependant = true;
  engine::Screen::SetSize(1200, 1920);
  Run(0.02);
  EXPECT_EQ(outline->Copy(5)->text, "1,300");
  // Copy 2 lies one step to the right: 1 times a pixel size of 2, doubled for the larger screen,
  // is 4. The label is projected again as well, because the resize moves screen points.
  const glm::vec3 q = camera->WorldToScreenPoint(outline->Copy(2)->transform()->position());
  const glm::vec3 p2 = camera->WorldToScreenPoint(label->transform()->position());
  EXPECT_NEAR(q.x - p2.x, 4.0f, 1e-2) << "doubled past the resolution";
}

}  // namespace
