/*
 * Checks how a material's values reach what a shape shows, and that the quality level stays in
 * range. The sharing tests follow one material through two shapes: edits to the shared object show
 * in both until one shape asks for its own copy, and a draw list then confirms the split in vertex
 * colours. The property tests read values back by name, and the offset test goes on to painted
 * pixels by running a frame for each case. The quality test calls static functions, so each of its
 * steps builds on the level left by the one before.
 */
#include <gtest/gtest.h>

#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/Material.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderFixture.h"

using namespace engine;

namespace {

class MaterialTest : public RenderFixture {};

TEST_F(MaterialTest, MaterialCopiesOnFirstUseWhileSharedChangesReachEveryone) {
  auto shared = std::make_shared<Material>(Color::Green(), "Grass");
  Shape* a = MakeShape(ShapeKind::Box, {0, 0, 5}, Color::White());
  Shape* b = MakeShape(ShapeKind::Box, {0, 0, 5}, Color::White());
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);

  shared->SetColor(Color::Blue());  // through the shared material: both change
  EXPECT_EQ(a->sharedMaterial()->color(), Color::Blue());
  EXPECT_EQ(b->sharedMaterial()->color(), Color::Blue());

  const auto& own = a->material();  // a copy, from now on a's alone
  EXPECT_NE(own, shared);
  EXPECT_TRUE(a->HasOwnMaterial());
  EXPECT_EQ(own->color(), Color::Blue());
  EXPECT_EQ(own->name, "Grass (Instance)");
  // The name "_Color" reaches the same value as color(), which is why the draw list below can be
  // searched for red.
  own->SetColor("_Color", Color::Red());
  EXPECT_EQ(a->material(), own);  // copied once only
  EXPECT_EQ(a->sharedMaterial(), own);
  EXPECT_EQ(shared->color(), Color::Blue());
  EXPECT_EQ(b->sharedMaterial(), shared);
  EXPECT_FALSE(b->HasOwnMaterial());

  // Drawn: the shape's colour times its material's, each with its own.
  b->transform()->SetPosition({0, 0, 6});
  MakeCamera();
  DrawList list;
  RenderPipeline::BuildDrawList(list, 200, 100);
  // Both shapes are white, so the product is exactly the material's colour and can be compared
  // with ==.
  bool sawRed = false, sawBlue = false;
  for (const auto& c : list.commands)
    for (const auto& v : c.vertices) {
      sawRed |= v.color == Color::Red();
      sawBlue |= v.color == Color::Blue();
    }
  EXPECT_TRUE(sawRed);
  EXPECT_TRUE(sawBlue);

  // Shared material assigned again: back to sharing.
  a->SetSharedMaterial(shared);
  // Has to be checked before the next line, because calling material() there makes a fresh copy
  // and ends the sharing again.
  EXPECT_FALSE(a->HasOwnMaterial());
  EXPECT_NE(a->material(), shared);
}

TEST_F(MaterialTest, WithoutAMaterialTheCopyStartsWhite) {
  Shape* s = MakeShape(ShapeKind::Box, {0, 0, 5}, Color::Red());
  EXPECT_EQ(s->sharedMaterial(), nullptr);
  // The shape's red is not taken over. White leaves the product of the two colours unchanged, so
  // gaining a copy does not alter the shape's look.
  EXPECT_EQ(s->material()->color(), Color::White());
  EXPECT_NE(s->sharedMaterial(), nullptr);
}

TEST_F(MaterialTest, NamedPropertiesAreKept) {
  Material m;
  m.SetColor("_Color", Color::Red());
  EXPECT_EQ(m.color(), Color::Red());
  EXPECT_TRUE(m.HasColor("_Color"));
  EXPECT_FALSE(m.HasColor("_EmissionTint"));
  // An unset colour reads as black, so only HasColor tells it apart from one set to black.
  EXPECT_EQ(m.GetColor("_EmissionTint"), Color::Black());
  m.SetColor("_EmissionTint", Color::White());
  m.SetColor("_EmissionTint", Color::Gray());
  EXPECT_EQ(m.GetColor("_EmissionTint"), Color::Gray());
  EXPECT_EQ(m.color(), Color::Red());

  m.SetTextureOffset("_MainTex", {0, 2.5f});
  EXPECT_EQ(m.mainTextureOffset(), glm::vec2(0, 2.5f));
  m.SetTextureOffset("_DetailTex", {1, 0});
  EXPECT_EQ(m.GetTextureOffset("_DetailTex"), glm::vec2(1, 0));
  EXPECT_EQ(m.GetTextureOffset("_Other"), glm::vec2(0, 0));
  EXPECT_EQ(m.GetTextureOffset("_MainTex"), glm::vec2(0, 2.5f));
  m.SetFloat("_Glossiness", 0.25f);
  EXPECT_EQ(m.GetFloat("_Glossiness"), 0.25f);
  EXPECT_EQ(m.GetFloat("_Missing"), 0.0f);
}

TEST_F(MaterialTest, TextureOffsetMovesTheTextureOnTheSurface) {
  auto backend = InstallRecorder();
  // Looking straight down on a plane filling the view: world +x is screen right, +z up.
  MakeCamera({0, 5, 0}, glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
  Shape* ground = MakeShape(ShapeKind::Plane, {0, 0, 0}, Color::White());
  // Two texels side by side, so an offset of 0.5 moves by exactly one texel and swaps the halves,
  // while 1.0 goes once round and looks like 0.
  auto texture = std::make_shared<Texture>(2, 1);
  texture->SetPixel(0, 0, Color::Red().ToColor32());
  texture->SetPixel(1, 0, Color::Blue().ToColor32());
  auto material = std::make_shared<Material>();
  material->mainTexture = texture;
  ground->SetSharedMaterial(material);

  struct Case {
    float offsetX;
    Color left, right;
  } cases[] = {{0.0f, Color::Red(), Color::Blue()}, {0.5f, Color::Blue(), Color::Red()},
               {1.0f, Color::Red(), Color::Blue()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offsetX);
    // Changed through the shared pointer, so the next frame picks it up without assigning the
    // material again.
    material->SetTextureOffset("_MainTex", {c.offsetX, 0});
    Frames().RunFrame(0.02);
    Texture picture = backend->PaintLastFrame();
    // With 10 pixels to a world unit here, columns 70 and 130 see x = -3 and x = 3, well clear of
    // the colour seam at the centre.
    EXPECT_EQ(picture.GetPixel(70, 50), c.left.ToColor32());
    EXPECT_EQ(picture.GetPixel(130, 50), c.right.ToColor32());
  }
}

TEST_F(MaterialTest, QualityLevelIsKeptWithinTheLevels) {
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  QualitySettings::SetQualityLevel(2);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  // Too high a level becomes the last one, index 2, and a negative one becomes 0.
  QualitySettings::SetQualityLevel(7);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  QualitySettings::SetQualityLevel(-1);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  // Raised to 2 first, so that shrinking the list to one name leaves the level out of range and
  // SetNames must pull it back to 0.
  QualitySettings::SetQualityLevel(2);
  QualitySettings::SetNames({"Only"});
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  // An empty list still leaves one name, so there is a level for index 0 to refer to.
  QualitySettings::SetNames({});
  EXPECT_EQ(QualitySettings::names().size(), 1u);
}

}  // namespace
