#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/progression/LevelProgressionController.h"
#include "game/scenes/SignInScene.h"
#include "game/ui/GPSignInNotificationModel.h"
#include "game/ui/GPSignInNotificationView.h"
#include "game/ui/Language.h"
#include "tests/game/online/SignInFixture.h"

namespace {

using NT = NotificationType;
using Placement = GPSignInTriggerPlacement;

class GPSignInOfferTest : public SignInFixture {
 public:
  void SetUp() override {
    SignInFixture::SetUp();
    Game().levelProgressionController = std::make_shared<LevelProgressionController>();
    sign_in_scene::RegisterSignInViews();
  }
  NotificationController& Notes() { return *Game().notificationController; }
  int Offers() { return Notes().NotificationAddedCount(NT::GPSignInNotification); }
  static std::string Text(const char* key) { return Language::Instance()->GetText(key); }

  // Offers the sign-in from `placement` and opens the bubble's view.
  GPSignInNotificationView* OpenOffer(Placement placement) {
    Game().gpSignInController->CheckForNotification(placement);
    if (Notes().notificationList().empty()) return nullptr;
    model = OpenNote(NotificationViewType::GPSignInNotificationView, Notes().notificationList().back());
    Settle();
    return model && model->viewObject ? dynamic_cast<GPSignInNotificationView*>(model->viewObject.Get()) : nullptr;
  }

  std::shared_ptr<ViewModel> model;
};

// The offer comes once per wool level, never while signed in; the farm's reset stores 0,
// so the first level offers it again.
TEST_F(GPSignInOfferTest, TheOfferComesOncePerWoolLevel) {
  struct Step {
    const char* name;
    int woolLevel;
    bool signedIn;
    int offers;       // bubbles listed after the step
    int storedLevel;  // "GpSignInNotificationShownLevelKey" after it
  };
  const Step steps[] = {
      {"first at 5", 5, false, 1, 5},  {"again at 5", 5, false, 1, 5},    {"at 6", 6, false, 2, 6},
      {"signed in at 7", 7, true, 2, 6}, {"after the reset, at 1", 1, false, 3, 1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    if (step.woolLevel == 1) DatabaseManager::SetInt("GpSignInNotificationShownLevelKey", 0);
    if (step.signedIn) {
      platform->Authenticate([](bool) {});
      engine::MainThread::Drain();
    } else {
      platform->SignOut();
    }
    Game().levelProgressionController->woolLevel = step.woolLevel;
    Game().gpSignInController->CheckForNotification(Placement::ActiveUser);
    EXPECT_EQ(Offers(), step.offers);
    EXPECT_EQ(DatabaseManager::GetInt("GpSignInNotificationShownLevelKey", -1), step.storedLevel);
  }
  const auto* offer = dynamic_cast<const GPSignInNotificationModel*>(Notes().notificationList().back().get());
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->bgColor, Constants::NewsNotificationColor);
}

// The placement picks the body and survives a save and a load of the bubble.
TEST_F(GPSignInOfferTest, TheViewShowsThePlacementsText) {
  struct Row {
    Placement placement;
    const char* body;
  };
  for (const Row row : {Row{Placement::ActiveUser, "GPSignInActiveUserText"}, Row{Placement::IAP, "GPSignInIAPText"}}) {
    SCOPED_TRACE(row.body);
    Restart();
    GPSignInNotificationView* view = OpenOffer(row.placement);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->titleText->text(), Text("GPSignInTitleText"));
    EXPECT_EQ(view->warningText->text(), Text(row.body));
    EXPECT_EQ(view->okBtnText->text(), Text("GPSignInText"));
    EXPECT_EQ(view->cancelBtnText->text(), Text("NoThanks"));

    GPSignInNotificationModel saved(row.placement);
    saved.SaveState(0);
    GPSignInNotificationModel loaded(row.placement == Placement::IAP ? Placement::ActiveUser : Placement::IAP);
    loaded.LoadState(0);
    EXPECT_EQ(loaded.placement, row.placement);
  }
  // A stored value that names no placement keeps the current one.
  DatabaseManager::SetInt("GPSignInNotification", 7);
  GPSignInNotificationModel model(Placement::IAP);
  model.LoadState(0);
  EXPECT_EQ(model.placement, Placement::IAP);
}

// OK signs in; cancel and the back key withdraw the permission and explain where to sign in
// later. Each removes the bubble and closes the view.
TEST_F(GPSignInOfferTest, TheViewsAnswers) {
  enum Answer { Ok, Cancel, Back };
  for (const Answer answer : {Ok, Cancel, Back}) {
    SCOPED_TRACE(answer == Ok ? "ok" : answer == Cancel ? "cancel" : "back");
    Restart();
    Game().gpSignInController->SetSignInPermissionGranted();
    platform->SetHold(true);
    GPSignInNotificationView* view = OpenOffer(Placement::IAP);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(Offers(), 1);
    if (answer == Ok) {
      ButtonOf(model, "GPSignInOkButton")->Press();
    } else if (answer == Cancel) {
      ButtonOf(model, "GPSignInCancelButton")->Press();
    } else {
      Game().gameLoaded = true;  // the back key answers only after the launch
      PressKey(engine::Key::Escape);
    }
    Settle();
    EXPECT_EQ(Offers(), 0);
    EXPECT_EQ(Frames().FindObjectOfType<GPSignInNotificationView>(), nullptr);
    EXPECT_EQ(platform->authenticateCalls, answer == Ok ? 1 : 0);
    EXPECT_EQ(Game().gpSignInController->CanSignInToGPGS(), answer == Ok);
    const InfoViewModel* dialog = Dialog();
    EXPECT_EQ(dialog != nullptr, answer != Ok);
    if (dialog) {
      EXPECT_EQ(dialog->title, Text("GPSignInTitleText"));
      EXPECT_EQ(dialog->description, Text("GPSignInLaterDetailText"));
      EXPECT_EQ(dialog->type, InfoMessageType::Log);
      EXPECT_EQ(dialog->position, glm::vec3(0.0f));
    }
  }
}

}  // namespace
