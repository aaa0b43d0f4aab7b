/*
 * Checks Utility's view tweens on a real tween engine: each sequence is built, its start pose and
 * length are read, then it is played through simulated frames and the end pose is read. The second
 * test covers a looping image tween, where a repeated call must replace the running one, and the
 * greying of a button's child images. Time moves only through the fixture's frames, so a sequence
 * has to be played before frames are advanced.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Utility.h"
#include "support/EngineFixture.h"

namespace {

class UtilityViewTweens : public EngineFixture {
 protected:
  // The RectTransform is handed over at creation, so the object has a UI transform from the start;
  // a null parent leaves it without one.
  engine::GameObject* Ui(const char* name, engine::Transform* parent = nullptr) {
    return engine::GameObject::Create(name, parent, std::make_unique<engine::ui::RectTransform>());
  }
};

TEST_F(UtilityViewTweens, SequencesHaveTheirShapeAndStartPaused) {
  engine::GameObject* view = Ui("view");
  auto bounce = Utility::GetAnimationSequence(view->transform(), 2, 0.5f, 9.0f, 1.0f);
  EXPECT_EQ(view->transform()->localScale(), glm::vec3(0.5f));
  // With false the length is that of one loop, 0.22 + 0.5 = 0.72 s; with true both loops count,
  // giving 1.44 s.
  EXPECT_NEAR(bounce.Duration(false), 0.22 + 0.5, 1e-5);
  EXPECT_NEAR(bounce.Duration(true), 2 * (0.22 + 0.5), 1e-5);
  EXPECT_FALSE(bounce.IsPlaying());

  auto hud = Utility::GetHudViewAnimationSequence(view->transform(), {10, 20, 0}, 0.4f, 1, 0.6f);
  EXPECT_NEAR(hud.Duration(false), 1.0, 1e-5);
  hud.Play();
  // 1.1 s of frames outlasts the 1.0 s sequence, so the end position is read after the tween is
  // done.
  Frames().Advance(1.1, 30);
  EXPECT_NEAR(view->transform()->localPosition().x, 10.0f, 1e-4f);

  auto fly = Utility::GetNotificationAnimationSequence(view->transform(), {}, {}, 1, 0, 0, 0.5f);
  EXPECT_EQ(view->transform()->localScale(), glm::vec3(0.1f));
  fly.Play();
  Frames().Advance(0.6, 30);
  EXPECT_NEAR(view->transform()->position().y, 8.0f, 1e-4f);
  EXPECT_NEAR(view->transform()->localScale().x, 1.0f, 1e-4f);
}

TEST_F(UtilityViewTweens, TheAttentionLoopRunsOncePerImageAndInteractionsGreyChildren) {
  engine::GameObject* bubble = Ui("bubble");
  auto* image = bubble->AddComponent<engine::ui::Image>();
  Utility::PlayNotificationViewAnimation(image);
  Utility::PlayNotificationViewAnimation(image);  // replaces, never stacks
  // Counted after two calls, so a third call that stacked a tween would raise the number.
  std::size_t running = engine::Tweens::Count();
  Utility::PlayNotificationViewAnimation(image);
  EXPECT_EQ(engine::Tweens::Count(), running);
  EXPECT_TRUE(engine::Tweens::IsTweening(image));
  // Stops 0.1 s short of the start delay, so the alpha must still be untouched.
  Frames().Advance(2.9, 30);
  EXPECT_FLOAT_EQ(image->color().a, 1.0f);  // the 3 s start delay

  engine::GameObject* buttonObject = Ui("button");
  auto* button = buttonObject->AddComponent<engine::ui::Button>();
  auto* icon = Ui("icon", buttonObject->transform())->AddComponent<engine::ui::Image>();
  Utility::ChangeInteractions(false, button);
  EXPECT_FALSE(button->interactable());
  EXPECT_EQ(icon->color(), engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
  Utility::ChangeInteractions(true, button);
  EXPECT_EQ(icon->color(), engine::Color::White());
}

}  // namespace
