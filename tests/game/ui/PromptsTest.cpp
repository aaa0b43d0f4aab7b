// The store prompts on a launched farm: the rate-us dialog's rate and decline branches
// (online and offline), its beagle, the update dialog by the gate's verdict, and the
// cross-promotion link.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameVersionController.h"
#include "game/farm/IsoController.h"
#include "game/farm/SiloApplicationController.h"
#include "game/online/AnalyticsSink.h"
#include "game/progression/LevelProgressionController.h"
#include "game/ui/CrossPromo.h"
#include "game/ui/DogRateUsBark.h"
#include "game/ui/GameUpdateView.h"
#include "game/ui/Language.h"
#include "game/ui/RateUsView.h"
#include "game/ui/View.h"
#include "game/ui/ViewController.h"
#include "support/GameSceneFixture.h"

namespace {

// What the replaced storePage hook returns, so the opened address can be compared exactly.
constexpr const char* kStorePage = "https://store.example.com/apps/marrowby";

// Swaps in a fake device, a recording analytics sink and a fixed store page, all global, and takes
// them out again afterwards. Launching the game is left to the tests, since the cross-promotion
// test does without it.
class PromptsTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    device = std::make_shared<engine::FakeDevice>();
    engine::Device::SetCurrent(device);
    analytics = std::make_shared<RecordingAnalyticsSink>();
    AnalyticsController::SetSink(analytics);
    // The hook is a static function, so the original is kept to be put back in TearDown.
    savedStorePage = RateUsView::storePage;
    RateUsView::storePage = [] { return std::string(kStorePage); };
  }
  // The fake device stays installed until the base fixture has finished its own tear-down.
  void TearDown() override {
    RateUsView::storePage = savedStorePage;
    AnalyticsController::SetSink(nullptr);
    GameSceneFixture::TearDown();
    engine::Device::SetCurrent(nullptr);
  }

  // Valid only after LaunchGame, which creates the controller.
  ViewController& Views() { return *Game().viewController; }
  template <class V>
  V* Open(View id, ViewObject init = {}) {
    // The second that follows gives the dialog time to come in before a test presses anything. The
    // result is null if no view was created or if it is not a V.
    auto model = Views().CreateView(ViewController::GetViewModel(id, ViewTransition::BounceView, std::move(init)));
    RunSeconds(1);
    return model ? dynamic_cast<V*>(model->viewObject.Get()) : nullptr;
  }
  static engine::ui::Button* ButtonNamed(const char* name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    return object ? object->GetComponent<engine::ui::Button>() : nullptr;
  }
  // The impressions of the rating events sent to the engine's service.
  std::vector<std::string> Ratings() const {
    std::vector<std::string> out;
    // The sink records events for more than one service, so filtering by name alone could count
    // the same rating twice.
    for (const auto& e : analytics->events)
      if (e.sink == "engine" && e.name == "App_Rating") out.push_back(e.params["Impression"].get<std::string>());
    return out;
  }

  std::shared_ptr<engine::FakeDevice> device;
  std::shared_ptr<RecordingAnalyticsSink> analytics;
  std::function<std::string()> savedStorePage;
};

TEST_F(PromptsTest, RateUsRatesOnlyOnlineAndADeclineSilencesTheLevel) {
  enum class Press { Rate, Decline, BackKey };
  struct Case {
    const char* name;
    bool online;
    Press press;
    // opened is the store page request, rated the isAppRated key, and declined both the general
    // decline key and the one for the level.
    bool opened, rated, declined;
    const char* impression;
  };
  // Rating offline leaves no trace but the "Cancelled" impression: no page, no rated key and no
  // decline, so the level is not silenced.
  const Case cases[] = {
      {"rate online", true, Press::Rate, true, true, false, "Done"},
      {"rate offline", false, Press::Rate, false, false, false, "Cancelled"},
      {"decline", true, Press::Decline, false, false, true, "Cancelled"},
      {"the back key declines", false, Press::BackKey, false, false, true, "Cancelled"},
  };
  ASSERT_TRUE(LaunchGame());
  const Language& language = *Language::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one launched game, so the answer of the row before must be wiped.
    for (const char* key : {"isAppRated", "isAppRatedDeclined", "appRatedShown4"}) DatabaseManager::RemoveKey(key);
    // The level ends up in the key name: at 4 a decline sets appRatedShown4.
    Game().levelProgressionController->woolLevel = 4;
    device->SetInternetReachable(c.online);
    // The device keeps its requests across rows, so the check below compares with this starting
    // count.
    const std::size_t urls = device->RequestedURLs().size();
    analytics->events.clear();

    auto* dialog = Open<RateUsView>(View::RateUsView);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->rateUsText->text(), language.GetText("RateUS"));
    EXPECT_EQ(dialog->warningText->text(), language.GetText("RateUsDescTextAndriod"));
    EXPECT_EQ(dialog->btnOkText->text(), language.GetText("RateUsOkBtnTextAndriod"));
    EXPECT_EQ(dialog->btnNoText->text(), language.GetText("RateUsNoBtnTextAndriod"));
    switch (c.press) {
      case Press::Rate: ButtonNamed("RateUsOkButton")->Press(); break;
      case Press::Decline: ButtonNamed("RateUsNoButton")->Press(); break;
      // Goes through the view controller instead of a button, yet must end in the same decline as
      // the no button.
      case Press::BackKey: EXPECT_TRUE(Views().RemoveViewByNativeBackButton()); break;
    }
    RunSeconds(0.5);
    EXPECT_FALSE(Views().ViewShown(View::RateUsView));
    EXPECT_EQ(device->RequestedURLs().size(), urls + (c.opened ? 1 : 0));
    if (c.opened) EXPECT_EQ(device->LastRequestedURL(), kStorePage);
    EXPECT_EQ(DatabaseManager::GetBool("isAppRated", false), c.rated);
    EXPECT_EQ(DatabaseManager::GetBool("appRatedShown4", false), c.declined);
    EXPECT_EQ(DatabaseManager::GetBool("isAppRatedDeclined", false), c.declined);
    // The decline must silence level 4 only, leaving the next level free to ask again.
    EXPECT_FALSE(DatabaseManager::HasKey("appRatedShown5"));
    EXPECT_EQ(Ratings(), std::vector<std::string>{c.impression});
  }
}

TEST_F(PromptsTest, TheBeagleLiesDownThenRestsEachTimeTheDialogShows) {
  ASSERT_TRUE(LaunchGame());
  // The second showing checks that the beagle starts over with lying down instead of staying in
  // the rest clip.
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing);
    Views().CreateView(ViewController::GetViewModel(View::RateUsView, ViewTransition::BounceView));
    // Short enough that the lie-down clip is still playing, so the head height read below is close
    // to standing.
    RunSeconds(0.1);
    engine::GameObject* dog = engine::GameObject::Find("RateUsBeagle");
    ASSERT_NE(dog, nullptr);
    ASSERT_NE(dog->GetComponent<DogRateUsBark>(), nullptr);
    auto* clips = dog->GetComponent<engine::Animation>();
    ASSERT_NE(clips, nullptr);
    EXPECT_TRUE(clips->IsPlaying(DogRateUsBark::kLieDownClip));
    engine::Transform* head = dog->transform()->Find("Head");
    ASSERT_NE(head, nullptr);
    const float standing = head->localPosition().y;
    RunSeconds(1.5);
    EXPECT_TRUE(clips->IsPlaying(DogRateUsBark::kRestClip));
    // The drop must exceed 20 units, which proves that the clip really moves the head and does not
    // merely play by name.
    EXPECT_LT(head->localPosition().y, standing - 20.0f) << "the head is down";
    RunSeconds(6);
    EXPECT_TRUE(clips->IsPlaying(DogRateUsBark::kRestClip)) << "rests while the dialog stays";
    Views().RemoveView();
    RunSeconds(0.5);
  }
}

TEST_F(PromptsTest, TheUpdateDialogClosesUnlessTheUpdateIsForced) {
  ASSERT_TRUE(LaunchGame());
  const Language& language = *Language::Instance();
  for (GameUpdateStatus status : {GameUpdateStatus::SuggestUpdate, GameUpdateStatus::ForceUpdate}) {
    SCOPED_TRACE(int(status));
    // Switched off before each dialog, so silos that are enabled at the end must have been turned
    // on again by the closing.
    Game().isoController->DisableSilos();
    Game().gameVersionController->ShowUpdateDialog(status);
    RunSeconds(1);
    ASSERT_TRUE(Views().ViewShown(View::GameUpdateView));
    auto* dialog = dynamic_cast<GameUpdateView*>(Views().viewStack.back()->viewObject.Get());
    ASSERT_NE(dialog, nullptr);
    const bool forced = status == GameUpdateStatus::ForceUpdate;
    EXPECT_EQ(dialog->crossBtn->activeSelf(), !forced);
    EXPECT_FALSE(dialog->toggleBtn->activeSelf());
    EXPECT_EQ(dialog->headerText->text(), language.GetText("GameUpdateTitle"));
    EXPECT_EQ(dialog->descText->text(), language.GetText("GameUpdateDescription"));
    EXPECT_EQ(dialog->btnText->text(), language.GetText("GameUpdateButton"));
    // Looking up an unknown text could give the key itself on both sides and pass the check above;
    // this makes sure there is a real text.
    EXPECT_NE(dialog->btnText->text(), "GameUpdateButton");

    // The back key, then the close path itself.
    Views().RemoveViewByNativeBackButton();
    RunSeconds(0.5);
    // A suggested update may already be gone after the back key. A forced one is still there and
    // must withstand the direct close call too.
    if (Views().ViewShown(View::GameUpdateView)) dialog->OnCloseBtnPressed();
    RunSeconds(0.5);
    EXPECT_EQ(Views().ViewShown(View::GameUpdateView), forced);
    // The silos come back only with a dialog that closed; behind a forced update they stay off.
    EXPECT_EQ(Game().isoController->siloApplicationController->silosEnabled, !forced);
  }

  // The forced dialog's way on: the update button opens the store page and quits.
  Game().gameVersionController->liveGameUrl = "https://store.example.com/apps/marrowby-update";
  // Relies on the loop ending with ForceUpdate: that dialog is still open, so its button can be
  // found. The live address is set before the press that reads it.
  ButtonNamed("GameUpdateButton")->Press();
  EXPECT_EQ(device->LastRequestedURL(), "https://store.example.com/apps/marrowby-update");
  EXPECT_TRUE(engine::Engine::Instance().QuitRequested());
}

TEST_F(PromptsTest, CrossPromotionOpensOnlyWebAddresses) {
  struct Case {
    const char* url;
    // Only http and https addresses may open, and "HTTP" shows that the scheme is matched without
    // regard to case. The empty address is refused like the other schemes.
    bool opened;
  } cases[] = {{"https://games.example.com/other", true},
               {"HTTP://games.example.com/other", true},
               {"javascript:alert(1)", false},
               {"mailto:friends@example.com", false},
               {"file:///etc/passwd", false},
               {"", false}};
  // The component works on a bare object, without a launched game.
  auto* promo = engine::GameObject::Create("CrossPromoButton")->AddComponent<CrossPromo>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    const std::size_t before = device->RequestedURLs().size();
    EXPECT_EQ(promo->CrossPromotion(c.url), c.opened);
    // The return value and the device have to agree: a refused address must not be requested at
    // all.
    EXPECT_EQ(device->RequestedURLs().size(), before + (c.opened ? 1 : 0));
  }
}

}  // namespace
