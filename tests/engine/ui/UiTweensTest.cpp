/*
 * Tests the UiTweens shortcuts, each of which moves one property of a UI, camera or audio target
 * to an end value. The tests start the tweens, advance the frames beyond their length and read the
 * values from the targets.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

class UiTweensTest : public UiFixture {};

TEST_F(UiTweensTest, ShortcutsReachTheirEndValuesAndDieWithTheirTarget) {
  GameObject* panel = MakeImage("Panel", nullptr, {0.5f, 0.5f}, {100, 100});
  auto* image = panel->GetComponent<Image>();
  auto* group = panel->AddComponent<CanvasGroup>();
  auto* camera = GameObject::Create("Cam")->AddComponent<Camera>();
  auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();

  UiTweens::AnchorPos(Rt(panel), {30, -40}, 0.5f);
  // The cast picks the overload for graphics, which fades the colour's alpha; the CanvasGroup
  // below has its own.
  UiTweens::Fade(static_cast<Graphic*>(image), 0.25f, 0.5f);
  UiTweens::FillAmount(image, 0.5f, 0.5f);
  UiTweens::Fade(group, 0.0f, 0.5f);
  UiTweens::FieldOfView(camera, 35.0f, 0.5f);
  UiTweens::Volume(source, 0.1f, 0.5f);
  // All six tweens run side by side, and 0.6 s outlasts their 0.5 s.
  Frames().Advance(0.6, 30);
  EXPECT_EQ(Rt(panel)->anchoredPosition(), glm::vec2(30, -40));
  EXPECT_FLOAT_EQ(image->color().a, 0.25f);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 35.0f);
  EXPECT_FLOAT_EQ(source->volume(), 0.1f);

  UiTweens::AnchorPosX(Rt(panel), 300, 1.0f);
  EXPECT_TRUE(Tweens::IsTweening(Rt(panel)));
  Destroy(panel);
  // Only 0.2 s of the tween's 1 s has passed, so it cannot have finished by itself: a count of
  // zero means it was removed.
  Frames().Advance(0.2, 30);  // the tween went with its object; nothing touches freed memory
  EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(UiTweensTest, ACrossFadeMayRunInRealTime) {
  auto* image = MakeImage("Button", nullptr, {0.5f, 0.5f}, {100, 40})->GetComponent<Image>();
  Time::SetTimeScale(0.0f);
  UiTweens::CrossFadeColor(image, Color::Red(), 0.2f, /*ignoreTimeScale=*/true);
  Frames().Advance(0.3, 30);
  EXPECT_EQ(image->tint(), Color::Red());
  UiTweens::CrossFadeColor(image, Color::Blue(), 0.2f, /*ignoreTimeScale=*/false);
  Frames().Advance(0.3, 30);
  // Still the end colour of the first fade.
  EXPECT_EQ(image->tint(), Color::Red());  // game time stands still
}

}  // namespace
