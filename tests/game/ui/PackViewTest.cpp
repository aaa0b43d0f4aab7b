/*
 * Runs the starter pack and random pack dialogs inside a launched game, over a recording store and
 * a clock the tests can move. The fixture sets clock, store and pack configs before the launch and
 * starts both packs after it. Each test then opens a dialog through ViewController, lets frames
 * pass with RunSeconds and checks labels, stored flags, analytics, BuyProduct events or store
 * purchases. Most effects, such as the flash, the countdown and closing, need frames to run before
 * they can be checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/DateTime.h"
#include "engine/objects/GameObject.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "game/core/Configs.h"
#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/farm/DogHouseController.h"
#include "game/offers/IAPManager.h"
#include "game/offers/RandomPackController.h"
#include "game/offers/StarterPack.h"
#include "game/scenes/PacksScene.h"
#include "game/ui/Language.h"
#include "game/ui/PackViewController.h"
#include "game/ui/View.h"
#include "game/ui/ViewController.h"
#include "game/ui/ViewTransition.h"
#include "support/GameSceneFixture.h"
#include "support/StoreTestSupport.h"

namespace {

// Counts whole-string matches, so a recorded call with any extra text would not be included.
int Count(const std::vector<std::string>& calls, const std::string& call) {
  return int(std::count(calls.begin(), calls.end(), call));
}

// An empty handle gives a marker text, so a missing label fails the comparison instead of being
// dereferenced.
std::string TextOf(const engine::Handle<engine::ui::Text>& text) { return text ? text->text() : "<none>"; }

// Both packs running (configured, started), the game launched over a recording store.
class PackViewTest : public GameSceneFixture {
 protected:
  // The packs can be created only after the launch has provided them. A failed launch ends the
  // set-up here, and the test body is then skipped.
  void SetUp() override {
    GameSceneFixture::SetUp();
    clock = std::make_shared<engine::FakeClockSource>(engine::DateTime(2030, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc));
    engine::DateTime::SetClock(clock);
    store = store_test::Install();
    Configs::SetStarterPackData("Durration=10;GoldenWool=2000;CashAmount=5;DogID=20;MultiplierValue=20");
    Configs::SetRandomPackData("Durration=10;GoldenWool=2500;CashAmount=7;DogID=3;MultiplierValue=30");
    ASSERT_TRUE(LaunchGame());
    Game().starterPack->CreateStarterPack();
    Game().randomPack->CreateRandomPack();
    RunSeconds(1.0);  // the HUD counts the packs
  }
  // The game is torn down first, while the store and the clock it runs on are still installed.
  void TearDown() override {
    GameSceneFixture::TearDown();
    store_test::Uninstall();
    engine::DateTime::SetClock(nullptr);
  }
  // Returns null both when no view was created and when the view is of another class, so callers
  // assert on the result before using it.
  PackViewController* Open(View view) {
    auto model = ViewController::Instance().CreateView(ViewController::GetViewModel(view, ViewTransition::BounceView));
    if (!model) return nullptr;
    return dynamic_cast<PackViewController*>(model->viewObject.Get());
  }
  static engine::ui::Button* ButtonNamed(const char* name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    return object ? object->GetComponent<engine::ui::Button>() : nullptr;
  }
  // A running total, not a count per opening, so it shows whether a second opening sent anything
  // again.
  static int Views(const char* name) { return Count(AnalyticsController::RecordedCalls(), name); }

  std::shared_ptr<engine::RecordingStore> store;
  std::shared_ptr<engine::FakeClockSource> clock;
};

TEST_F(PackViewTest, OpeningShowsThePackMarksItSeenAndSendsTheViewAnalyticsOnce) {
  StarterPack& pack = *Game().starterPack;
  EXPECT_FALSE(pack.IsStarterPackClaimed());
  PackViewController* view = Open(View::StarterPackView);
  ASSERT_NE(view, nullptr);
  // Opening alone sets the claimed flag, both in the pack and in storage; nothing has been bought
  // at this point.
  EXPECT_TRUE(pack.IsStarterPackClaimed());
  EXPECT_TRUE(DatabaseManager::GetBool(Constants::IsStarterPackClaimed, false));
  EXPECT_EQ(TextOf(view->goldenWoolAmount), "2000");
  EXPECT_EQ(TextOf(view->cashAmount), "5 Million");
  EXPECT_EQ(TextOf(view->multiplierValue), "20x Value");
  EXPECT_EQ(TextOf(view->DogBottomText), Language::Instance()->GetText("Free"));
  EXPECT_EQ(TextOf(view->SpeechBubbleText), Language::Instance()->GetText("StarterPackBubble"));
  // The store has no prices yet.
  EXPECT_EQ(TextOf(view->purchasePrice), "-");
  EXPECT_EQ(TextOf(view->multiplierPrice), "-");
  // DogID 20 shows the fifth dog, idling.
  ASSERT_TRUE(view->SelectedDog);
  const engine::GameObject* dog = view->SelectedDog.Get();
  EXPECT_EQ(dog->transform()->Find("Body")->gameObject()->GetComponent<engine::ui::Image>()->sprite(),
            engine::ui::Sprites::Find("Kennel/DogPicture5"));
  RunSeconds(2.0);  // the entrance
  EXPECT_EQ(dog->GetComponent<engine::Animator>()->GetInteger("ID"), 0);
  EXPECT_NE(TextOf(view->timerClock), "00:00:00");
  EXPECT_EQ(Views("SendUIStarterPackAnalytics"), 1);
  EXPECT_EQ(Views("SendUINotificationViewedAnalytics"), 1);

  // Closed and opened again: the countdown runs again, the prices come once the store is
  // ready, the analytics stay at one.
  view->OnClose();
  EXPECT_FALSE(ViewController::Instance().ViewShown(View::StarterPackView));
  // The store becomes ready only now, which is why the first opening showed "-" and the second can
  // show real prices.
  store->CompleteInitialize();
  RunSeconds(0.5);
  // The second opening returns the same controller object, so its texts and countdown have to be
  // refreshed on each opening.
  ASSERT_EQ(Open(View::StarterPackView), view);
  // Read before the clock moves. A countdown that stopped for good at OnClose would leave this
  // text unchanged.
  const std::string before = TextOf(view->timerClock);
  clock->Advance(engine::TimeSpan::FromSeconds(5));
  RunSeconds(2.0);
  EXPECT_NE(TextOf(view->timerClock), before) << "counting";
  EXPECT_EQ(TextOf(view->purchasePrice), "$4.99");
  EXPECT_EQ(TextOf(view->multiplierPrice), IAPManager::GetProductPriceText(3));
  // The comparison above would also pass if both sides were "-", so the placeholder is ruled out
  // separately.
  EXPECT_NE(TextOf(view->multiplierPrice), "-");
  EXPECT_EQ(Views("SendUIStarterPackAnalytics"), 1);
  EXPECT_EQ(Views("SendUINotificationViewedAnalytics"), 1);
}

TEST_F(PackViewTest, AClaimFlashesThenRequestsThePacksProductOnceAndCloses) {
  std::vector<int> requested;
  // The handler captures a local by reference, so the key is kept to unsubscribe it before the
  // test ends.
  const auto key = EventManager::BuyProduct.Subscribe([&](int index) { requested.push_back(index); });
  struct Case {
    View view;
    const char* button;
    int index;
  };
  for (const Case& c : {Case{View::StarterPackView, "StarterPackClaimButton", 24},
                        Case{View::RandomPackView, "RandomPackClaimButton", 26}}) {
    SCOPED_TRACE(c.button);
    requested.clear();
    PackViewController* view = Open(c.view);
    ASSERT_NE(view, nullptr);
    RunSeconds(2.0);
    engine::ui::Button* claim = ButtonNamed(c.button);
    ASSERT_NE(claim, nullptr);
    claim->onClick.Raise();
    claim->onClick.Raise();  // a second tap while it flashes
    // After 0.1 s the flash is visible but nothing has been requested; the request comes when it
    // is over, within the next 0.6 s.
    RunSeconds(0.1);
    EXPECT_GT(view->offerClaimedFlash->color().a, 0.0f) << "the flash";
    EXPECT_TRUE(requested.empty());
    RunSeconds(0.6);
    // Comparing the whole list catches a wrong index as well as a second request from the double
    // tap.
    EXPECT_EQ(requested, std::vector<int>{c.index});
    EXPECT_FALSE(ViewController::Instance().ViewShown(c.view));
  }
  EventManager::BuyProduct.Unsubscribe(key);
  // Each pack's product reaches the store once, in the order of the loop.
  EXPECT_EQ(store_test::Purchases(*store),
            (std::vector<std::string>{"com.ardenvale.starterpack", "com.ardenvale.randompack"}));
}

TEST_F(PackViewTest, ADismissedFlashClaimsNothing) {
  std::vector<int> requested;
  const auto key = EventManager::BuyProduct.Subscribe([&](int index) { requested.push_back(index); });
  PackViewController* view = Open(View::StarterPackView);
  ASSERT_NE(view, nullptr);
  RunSeconds(2.0);
  // Starts the flash directly instead of through the claim button, so that the close button can be
  // pressed while it runs.
  view->OfferClaimedAnimationEvent();
  ButtonNamed("StarterPackCloseButton")->onClick.Raise();
  // Longer than the 0.7 s within which a claim is requested in the test above, so a request still
  // pending would have shown up.
  RunSeconds(1.0);
  EXPECT_TRUE(requested.empty());
  EXPECT_FALSE(ViewController::Instance().ViewShown(View::StarterPackView));
  EventManager::BuyProduct.Unsubscribe(key);
}

TEST_F(PackViewTest, TheDogFollowsWhatThePackWouldGiveAndTheRandomDialogShowsNone) {
  PackViewController* view = Open(View::StarterPackView);
  ASSERT_NE(view, nullptr);
  view->OnClose();
  // Dog 5 was bought meanwhile: the next opening shows dog 4.
  ASSERT_TRUE(Game().dogHouseController->PurchaseDog(5, true, false));
  ASSERT_EQ(Open(View::StarterPackView), view);
  // The configured dog, shown as the fifth, is now owned, so the pack moves on to dog 4 and the
  // reopened dialog must follow it.
  EXPECT_EQ(Game().starterPack->DogId(), 4);
  RunSeconds(0.1);
  ASSERT_TRUE(view->SelectedDog);
  EXPECT_EQ(view->SelectedDog->transform()->Find("Body")->gameObject()->GetComponent<engine::ui::Image>()->sprite(),
            engine::ui::Sprites::Find("Kennel/DogPicture4"));
  view->OnClose();

  PackViewController* random = Open(View::RandomPackView);
  ASSERT_NE(random, nullptr);
  // The random pack's config does name a dog, DogID=3, yet its dialog creates no dog object.
  EXPECT_FALSE(random->SelectedDog);
  EXPECT_EQ(TextOf(random->goldenWoolAmount), "2500");
  EXPECT_EQ(TextOf(random->cashAmount), "7 Million");
  EXPECT_TRUE(Game().randomPack->IsRandomPackClaimed());
}

TEST_F(PackViewTest, AnEndedPacksDialogClosesAtItsFirstCountAndMarksNothing) {
  Game().starterPack->RewardCallback();  // bought: the offer ended
  PackViewController* view = Open(View::StarterPackView);
  // Opening an ended pack still succeeds; it is the countdown that closes the dialog, within the
  // 0.1 s run below.
  ASSERT_NE(view, nullptr);
  RunSeconds(0.1);
  EXPECT_FALSE(ViewController::Instance().ViewShown(View::StarterPackView));
  // For a running pack, opening sets this flag; for an ended one it has to stay unset.
  EXPECT_FALSE(DatabaseManager::GetBool(Constants::IsStarterPackClaimed, false));
  EXPECT_FALSE(Game().starterPack->StoredRunning());
}

TEST_F(PackViewTest, TheDialogClosesWhenThePacksTimeIsUp) {
  PackViewController* view = Open(View::RandomPackView);
  ASSERT_NE(view, nullptr);
  // Puts the offer's end at the present moment while the dialog is already open. Initialize must
  // follow, so that the pack takes up the stored value.
  DatabaseManager::SetTime(Constants::RPStartTime, engine::DateTime::Now());
  Game().randomPack->Initialize();  // the end as stored now
  RunSeconds(2.0);  // the HUD counts 0 and ends the offer, the dialog follows
  EXPECT_FALSE(Game().randomPack->StoredRunning());
  EXPECT_FALSE(ViewController::Instance().ViewShown(View::RandomPackView));
}

}  // namespace
