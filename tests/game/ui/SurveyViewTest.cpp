/*
 * Drives the survey offer dialog in a launched game by pressing its buttons and watching the
 * notification list, the survey controller and the wool balance. Each test lists an offer, opens
 * its view through ViewController and lets game time pass before looking for buttons, since views
 * open and close over time. One test goes through dismissing, offline and online presses in a
 * single launch, so each case has to clear its views for the next. The other follows an offer from
 * the survey press through completion to the reward. The survey service is never awaited:
 * completion is called directly on the controller.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/objects/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "game/core/CurrencyController.h"
#include "game/core/EventManager.h"
#include "game/core/RewardType.h"
#include "game/offers/TapjoySurveyController.h"
#include "game/ui/InternetWarningView.h"
#include "game/ui/NotificationController.h"
#include "game/ui/TapResearchSurveyNotificationModel.h"
#include "game/ui/TapResearchViewController.h"
#include "game/ui/ViewController.h"
#include "support/GameSceneFixture.h"

class SurveyViewTest : public GameSceneFixture {
 protected:
  // Lists a golden-wool offer and opens its dialog.
  TapResearchViewController* OpenOffer(double quantity) {
    // The offer has to be in the list first, because the view is built from the model found there.
    // The search does not stop at a match, so the last offer of this type wins. The result is null
    // if no offer was listed or its button cannot be found after half a second.
    auto& notifications = *Game().notificationController;
    notifications.HandleTapResearchSurveyNotification(RewardType::GoldenWool, quantity);
    std::shared_ptr<NotificationModel> model;
    for (const auto& m : notifications.notificationList())
      if (m->type == NotificationType::TapResearchSurveyNotification) model = m;
    if (!model) return nullptr;
    ViewController::Instance().CreateNotificationView(ViewController::GetNotificationViewModel(
        NotificationViewType::TapResearchSurveyView, model, glm::vec3(0.0f), ViewTransition::NotificationView));
    RunSeconds(0.5);
    engine::GameObject* button = engine::GameObject::Find("SurveyButton");
    return button ? button->GetComponentInParent<TapResearchViewController>() : nullptr;
  }
  // Gives null for an absent button and for one that is hidden, so a null result means the player
  // cannot press it.
  static engine::ui::Button* ButtonNamed(const char* name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    return object && object->activeInHierarchy() ? object->GetComponent<engine::ui::Button>() : nullptr;
  }
  bool OfferListed() const {
    return GameController::SharedInstance().notificationController->IsNotificationAdded(
        NotificationType::TapResearchSurveyNotification);
  }
};

TEST_F(SurveyViewTest, TheButtonsCloseTheOfferOrLeaveItOpen) {
  // The field dialogLeft is checked against the notification list: true means the offer is no
  // longer listed after the press.
  struct Case {
    const char* button;
    bool online;
    bool dialogLeft;
    bool triggeredAfter;
  };
  const Case cases[] = {
      {"SurveyNoThanksButton", true, true, false},  // dismissing clears the trigger
      {"SurveyButton", false, true, true},          // offline: closed, the warning opens
      {"SurveyButton", true, false, true},          // online: the service would show it
  };
  ASSERT_TRUE(LaunchGame());
  for (const auto& c : cases) {
    engine::Device::Current().SetInternetReachable(c.online);
    TapResearchViewController* view = OpenOffer(5000);
    ASSERT_NE(view, nullptr) << c.button;
    EXPECT_EQ(ButtonNamed("SurveyCollectButton"), nullptr) << "no collect before completion";
    // Set by hand so that each row starts from true; only then does the dismissing row show a
    // change to false.
    Game().tapjoySurveyController->surveyTriggered = true;
    engine::ui::Button* button = ButtonNamed(c.button);
    ASSERT_NE(button, nullptr) << c.button;
    button->Press();
    RunSeconds(0.5);
    EXPECT_EQ(!OfferListed(), c.dialogLeft) << c.button << " online=" << c.online;
    EXPECT_EQ(Game().tapjoySurveyController->surveyTriggered, c.triggeredAfter) << c.button;
    const bool warned = Frames().FindObjectOfType<InternetWarningView>() != nullptr;
    // The warning is expected in the offline row alone: it is the one that is not online and whose
    // offer has gone.
    EXPECT_EQ(warned, !c.online && c.dialogLeft) << c.button << " online=" << c.online;
    // Only the online row leaves the offer open. The press must have handed the wool reward to the
    // survey controller, and the dialog is then cancelled here. The view pointer is used in this
    // row only, as the other presses have closed the dialog.
    if (!c.dialogLeft) {
      EXPECT_EQ(Game().tapjoySurveyController->_rewardType, RewardType::GoldenWool);
      EXPECT_EQ(Game().tapjoySurveyController->_rewardAmount, 5000.0);
      view->OnPressCancel();
    }
    // Removes what is still shown, such as the offline warning, one view at a time with time to
    // close, so the next row opens its offer with no view in the way.
    while (ViewController::Instance().ViewShown()) {
      ViewController::Instance().RemoveView();
      RunSeconds(0.5);
    }
  }
}

TEST_F(SurveyViewTest, ACompletedSurveyIsCollectedOnce) {
  ASSERT_TRUE(LaunchGame());
  engine::Device::Current().SetInternetReachable(true);
  ASSERT_NE(OpenOffer(5000), nullptr);
  ButtonNamed("SurveyButton")->Press();
  RunSeconds(0.5);
  // Stands for the service reporting success. The press before it matters, since that is what
  // gives the controller its reward type and amount.
  Game().tapjoySurveyController->SurveyCompletedSuccessfully();
  RunSeconds(0.1);
  EXPECT_EQ(ButtonNamed("SurveyButton"), nullptr) << "the offer part is hidden";
  engine::ui::Button* collect = ButtonNamed("SurveyCollectButton");
  ASSERT_NE(collect, nullptr);
  // Read just before the press, so only what collecting adds is measured.
  const double wool = Game().currencyController->GoldenWool();
  collect->Press();
  RunSeconds(1.0);
  EXPECT_NEAR(Game().currencyController->GoldenWool(), wool + 5000, 0.5);
  // With the offer gone from the list there is nothing left to open and collect a second time.
  EXPECT_FALSE(OfferListed());
}
