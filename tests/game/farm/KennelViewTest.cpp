// The kennel view in the real tab panel: what the centred dog shows (one table), buying with
// the hatching sequence and its sounds, closing mid-hatching, the use button, grants without
// the hatching, the first opening's scroll, the kennel models' animation picks, and the
// dog-house notification view.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Random.h"
#include "game/core/Configs.h"
#include "game/farm/DragonAnimationController.h"
#include "game/farm/DragonDenNotificatioView.h"
#include "game/farm/MapNotificationsController.h"
#include "game/offers/EasterController.h"
#include "game/ui/HudPanelViewController.h"
#include "game/ui/Language.h"
#include "game/ui/NotificationController.h"
#include "game/ui/NotificationModel.h"
#include "tests/game/farm/KennelFixture.h"

namespace {

// The Easter sale with `seconds` left: its start that long short of the sale's hours ago.
void SaleLeft(EasterController& easter, double seconds) {
  // The sale's end, its start plus SaleHours, falls at now plus `seconds`: 100 leaves 100 s to
  // run, and 0 puts the end at the moment of the call.
  easter.easterStartTime =
      engine::DateTime::Now() - engine::TimeSpan::FromHours(easter.SaleHours) + engine::TimeSpan::FromSeconds(seconds);
}

class KennelViewTest : public KennelFixture {
 protected:
  // A null label reads as an empty string, so a check against expected text fails with a message
  // instead of dereferencing null.
  std::string Text(const engine::Handle<engine::ui::Text>& label) { return label ? label->text() : std::string(); }
  HudPanelViewController& Hud() { return *controller->hudPanelViewController; }
};

// One open kennel serves the whole table, so changes to the dogs carry over from row to row. Each
// row sets up the sale, scrolls to its dog and then reads the widgets.
TEST_F(KennelViewTest, TheCentredDogShowsOneOfTheLabelAndTheUseBuyAndFreeButtons) {
  auto* easter = engine::GameObject::Create("Easter")->AddComponent<EasterController>();
  Game().easterController = easter;
  // Ownership is set straight on the data before the view opens, so the second row finds an owned
  // dog that is not in use.
  house->dogsDict.At(2)->purchased = true;
  DogHouseViewController* kennel = OpenKennel();
  ASSERT_NE(kennel, nullptr);
  EXPECT_EQ(kennel->dogCells.size(), 4u);

  struct Case {
    const char* name;
    int order;
    bool easterSale;  // the Easter event runs and its sale has 100 s left
    bool easterFreed;
    bool current, use, buy, free, timer;
    const char* price;  // "" when not checked
  };
  // Row order matters: the Easter dog must show its price of 500 before a later row frees it, and
  // freeing lasts for the rest of the table. The fifth row frees it while dog 3 is centred, which
  // must leave dog 3 at 150.
  const Case cases[] = {
      {"the dog in use", 1, false, false, true, false, false, false, false, ""},
      {"an owned dog", 2, false, false, false, true, false, false, false, ""},
      {"a paid dog", 3, false, false, false, false, true, false, false, "150"},
      {"the Easter dog in its sale", 4, true, false, false, false, true, false, true, "500"},
      {"a paid dog while the sale ends", 3, false, true, false, false, true, false, false, "150"},
      {"the Easter dog once freed", 4, false, true, false, false, false, true, false, "Free"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The flag and the sale time are set before Centre, because the frames Centre runs are the
    // ones that bring the view to this row's state.
    Configs::kEasterEnabled = c.easterSale;
    SaleLeft(*easter, c.easterSale ? 100.0 : 0.0);
    // The cost check keeps a dog already at 0 from being freed a second time, as both of the last
    // two rows ask for it.
    if (c.easterFreed && house->GetEasterDogCost() != 0) house->FreeEasterDog();
    Centre(c.order);
    // currentDogID holds the dog's order, not its ID: the Easter dog gives 4 here although its ID
    // is 14.
    EXPECT_EQ(kennel->currentDogID, c.order);
    EXPECT_EQ(Shown(kennel->currentDog), c.current);
    EXPECT_EQ(Shown(kennel->useButton), c.use);
    EXPECT_EQ(Shown(kennel->upgradeButton), c.buy);
    EXPECT_EQ(Shown(kennel->freeButton), c.free);
    EXPECT_EQ(Shown(kennel->timerObject), c.timer);
    if (*c.price) {
      EXPECT_EQ(Text(kennel->priceText), c.price);
    }
    // Names are keyed by ID, so the order is converted first: order 4 becomes 14 and the key is
    // DogName14.
    EXPECT_EQ(Text(kennel->dogNameText), Language::Instance()->GetText("DogName" + std::to_string(house->OrderToID(c.order))));
    // Only the centred egg animates.
    for (const auto& [order, cell] : kennel->dogCells) EXPECT_EQ(cell->eggAnimation->enabled(), order == c.order) << order;
  }
}

// The catalogue and the cells can differ: with dog 3 switched off, the cells are those of orders
// 1, 2 and 4, yet the carousel still stops at item 3. Calling Cell(3) here would throw, since it
// looks the order up with at().
TEST_F(KennelViewTest, ACentredItemWithNoCellLeavesTheEggsAsTheyWereAndStillOffersItsDog) {
  house->dogsDict.At(3)->status = false;  // in the catalogue, without a cell
  DogHouseViewController* kennel = OpenKennel();
  ASSERT_EQ(kennel->dogCells.size(), 3u);
  // Stopping at dog 2 first gives its egg the animation, so there is a state for the next scroll
  // to leave alone.
  Centre(2);
  ASSERT_TRUE(Cell(2)->eggAnimation->enabled());
  Centre(3);
  ASSERT_EQ(kennel->currentDogID, 3);
  EXPECT_TRUE(Cell(2)->eggAnimation->enabled()) << "no centred egg to hand the animation to";
  EXPECT_TRUE(Shown(kennel->upgradeButton));
  EXPECT_EQ(Text(kennel->priceText), "150");
}

TEST_F(KennelViewTest, TheEasterCountdownKeepsBothOfItsFormats) {
  auto* easter = engine::GameObject::Create("Easter")->AddComponent<EasterController>();
  Game().easterController = easter;
  Configs::kEasterEnabled = true;
  SaleLeft(*easter, 100.0);
  DogHouseViewController* kennel = OpenKennel();
  Centre(4);
  ASSERT_EQ(kennel->currentDogID, 4);
  const std::string freeIn = Language::Instance()->GetText("FreeIn");
  // The refresh writes the text with no separator; the countdown rewrites it with ": ".
  kennel->currentDogID = -1;
  // No frame runs between this call and the check, so the text read is the one UpdateUI wrote and
  // not yet the countdown's.
  kennel->UpdateUI();
  EXPECT_EQ(Text(kennel->timerText), freeIn + easter->GetRemainingTimeString());
  // A quarter of a second is enough for the countdown to write over the refresh. The expected time
  // is read again afterwards, so both sides speak of the same moment.
  Frames().Advance(0.25, 30);
  EXPECT_EQ(Text(kennel->timerText), freeIn + ": " + easter->GetRemainingTimeString());
}

// Follows one purchase through the 2.5 s sequence, with checks right after the press and then at
// 1.1, 2.1 and 3.1 s. The balance of 100 is exactly dog 2's price, so it must end at 0.
TEST_F(KennelViewTest, BuyingHatchesTheEggThenTheUseButtonGrowsBack) {
  currencies->goldenBiscuit = 100;
  DogHouseViewController* kennel = OpenKennel();
  Centre(2);
  DogCellController* cell = Cell(2);
  // dogObjects is keyed by dog ID while dogCells is keyed by order. Both are 2 for this dog, but
  // the Easter dog has its model under 14 and its cell under 4.
  engine::GameObject* model = kennel->dogObjects.at(2).Get();
  ASSERT_FALSE(model->activeSelf());
  ASSERT_TRUE(Shown(kennel->upgradeButton));

  // No frames run until the next Advance, so the checks below describe what the press does at
  // once: payment, input blocked, HUD off and the egg's flag set.
  KennelButton("KennelBuyButton")->Press();
  EXPECT_DOUBLE_EQ(currencies->goldenBiscuit, 0);
  EXPECT_EQ(Text(kennel->goldenBiscText), "0");
  EXPECT_TRUE(Shown(kennel->viewBlocker));
  EXPECT_FALSE(Hud().hudEnabled);
  EXPECT_TRUE(cell->eggAnimation->GetBool("dragonPurchased"));
  EXPECT_TRUE(Shown(kennel->useButton)) << "the refresh after the purchase shows it, at size 0";
  EXPECT_FLOAT_EQ(kennel->useButton->transform()->localScale().x, 0.0f);

  // At 1.1 s the model has replaced the nest, but the locked object is still up; it goes by the
  // next stop, at 2.1 s.
  Frames().Advance(1.1, 30);
  EXPECT_TRUE(model->activeSelf());
  EXPECT_FALSE(Shown(cell->nestObject));
  EXPECT_TRUE(Shown(cell->lockedObject));
  EXPECT_EQ(Sounds("EggToFro"), 2);
  EXPECT_EQ(Sounds("EggBoing"), 1);
  EXPECT_EQ(Sounds("EggHatching"), 1);

  Frames().Advance(1.0, 30);
  EXPECT_FALSE(Shown(cell->lockedObject));
  EXPECT_TRUE(Shown(kennel->viewBlocker)) << "2.5 s in all";
  // At 3.1 s the sequence is over: input is released and the use button has grown from 0 to its
  // resting size of 0.8.
  Frames().Advance(1.0, 30);
  EXPECT_FALSE(Shown(kennel->viewBlocker));
  EXPECT_TRUE(Hud().hudEnabled);
  EXPECT_NEAR(kennel->useButton->transform()->localScale().x, 0.8f, 1e-4);
  EXPECT_EQ(house->selectedIndex, 1) << "buying does not put the dog in use";
  EXPECT_EQ(DatabaseManager::GetInt("DogPurchasedKey2", 0), 1);
}

TEST_F(KennelViewTest, ClosingTheKennelMidHatchingEndsTheSequenceAtOnce) {
  currencies->goldenBiscuit = 150;
  DogHouseViewController* kennel = OpenKennel();
  Centre(3);
  KennelButton("KennelBuyButton")->Press();
  // Half a second is well inside the 2.5 s sequence, before the point where the other purchase
  // test sees the model appear.
  Frames().Advance(0.5, 30);
  ASSERT_TRUE(kennel->IsHatching());
  Game().CloseTabPanel();
  Settle();
  ASSERT_FALSE(kennel->gameObject()->activeInHierarchy());
  EXPECT_FALSE(kennel->IsHatching());
  EXPECT_TRUE(Hud().hudEnabled);
  // activeSelf is used here and below instead of Shown, because with the whole view inactive Shown
  // would be false for any child and would prove nothing.
  EXPECT_FALSE(kennel->viewBlocker->activeSelf());
  EXPECT_TRUE(kennel->dogObjects.at(3)->activeSelf());
  EXPECT_FALSE(Cell(3)->nestObject->activeSelf());
  EXPECT_FALSE(Cell(3)->lockedObject->activeSelf());
  EXPECT_NEAR(kennel->useButton->transform()->localScale().x, 0.8f, 1e-4);
  // Nothing of the old sequence runs on, and the tab bar answers again.
  Frames().Advance(3.0, 30);
  // Three more seconds outlast the full 2.5 s, so a leftover step of the sequence would have had
  // time to switch the HUD again.
  EXPECT_TRUE(Hud().hudEnabled);
  tabs->OpenTab(int(HUDTabButtons::Build));
  Settle();
  EXPECT_TRUE(tabs->IsTabPanelOpen());
}

TEST_F(KennelViewTest, TheUseButtonPutsTheDogInUseAndClosesThePanel) {
  house->dogsDict.At(3)->purchased = true;
  OpenKennel();
  Centre(3);
  KennelButton("KennelUseButton")->Press();
  Settle();
  EXPECT_EQ(house->selectedIndex, 3);
  // The default of 1 differs from the expected 3, so a key that was not written fails the check.
  EXPECT_EQ(DatabaseManager::GetInt("DogUseKey", 1), 3);
  EXPECT_EQ(cave->selectedIndex, 3);
  EXPECT_EQ(Events("Dragon_Selected"), (std::vector<std::string>{"DogName=Dog3"}));
  EXPECT_FALSE(tabs->IsTabPanelOpen());
}

TEST_F(KennelViewTest, TooFewBiscuitsOpenTheShopAndTheBiscuitButtonDoesToo) {
  // One biscuit short of dog 2's price of 100, the nearest balance that must be refused. The
  // refusal leaves the 99 untouched.
  currencies->goldenBiscuit = 99;
  OpenKennel();
  Centre(2);
  KennelButton("KennelBuyButton")->Press();
  Settle();
  EXPECT_DOUBLE_EQ(currencies->goldenBiscuit, 99);
  EXPECT_EQ(tabs->GetCurrentViewType(), HudView::ShopNewView);
  EXPECT_FALSE(house->IsDogAtIndexBeenPurchased(2));

  // The shop is closed again so that the second half shows the biscuit button opening it, not the
  // shop left over from the refused purchase.
  tabs->CloseAllTabs();
  Settle();
  OpenKennel();
  KennelButton("KennelBiscuitButton")->Press();
  Settle();
  EXPECT_EQ(tabs->GetCurrentViewType(), HudView::ShopNewView);
}

// The first grant comes before the view exists, so the cells must take ownership from the data
// when they are built. The second reaches a view already open, which must update at once and
// without the hatching, hence no frames are advanced after it.
TEST_F(KennelViewTest, GrantsShowTheDogOwnedWithoutHatchingBeforeAndAfterTheFirstOpening) {
  EXPECT_TRUE(house->PurchaseDog(3, true, false));  // before the kennel was ever built
  DogHouseViewController* kennel = OpenKennel();
  EXPECT_FALSE(Cell(3)->lockedObject->activeSelf());
  EXPECT_TRUE(kennel->dogObjects.at(3)->activeSelf());

  EXPECT_TRUE(house->PurchaseDog(14, false, true));
  EXPECT_FALSE(Cell(4)->lockedObject->activeSelf());
  EXPECT_FALSE(Cell(4)->nestObject->activeSelf());
  EXPECT_TRUE(kennel->dogObjects.at(14)->activeSelf());
  EXPECT_FALSE(kennel->IsHatching());
}

TEST_F(KennelViewTest, TheFirstOpeningAndTheOneAfterAFarmResetCentreTheDogInUse) {
  // Dog 3 has order 3, which is item 2 in the carousel, as items count from 0.
  house->selectedIndex = 3;
  DogHouseViewController* kennel = OpenKennel();
  Frames().Advance(1.0, 30);
  EXPECT_EQ(kennel->scrollRectSnap->currentItemNum, 2);
  EXPECT_TRUE(Shown(kennel->currentDog));

  // Moving to item 0 before closing makes the two outcomes differ: a fresh scroll to the dog in
  // use would give 2, a kept place gives 0.
  kennel->scrollRectSnap->ScrollToItem(0);
  tabs->CloseAllTabs();
  Settle();
  OpenKennel();
  Frames().Advance(1.0, 30);
  EXPECT_EQ(kennel->scrollRectSnap->currentItemNum, 0) << "the carousel keeps its place between openings";

  tabs->CloseAllTabs();
  house->ResetState();
  OpenKennel();
  Frames().Advance(1.0, 30);
  EXPECT_EQ(kennel->scrollRectSnap->currentItemNum, 2);
}

TEST_F(KennelViewTest, OnlyTheCentredModelPicksAnAnimationEachSecond) {
  // Both dogs are owned, so the model left aside differs from the centred one by its position
  // alone.
  for (int id : {2, 3}) house->dogsDict.At(id)->purchased = true;
  DogHouseViewController* kennel = OpenKennel();
  Centre(2);
  auto* centred = kennel->dogObjects.at(2)->GetComponent<DragonAnimationController>();
  auto* aside = kennel->dogObjects.at(3)->GetComponent<DragonAnimationController>();
  // The model's index is its place in the carousel counted from 0, so order 2 gives 1.
  ASSERT_EQ(centred->index, 1);
  // Forcing the draws to 3 makes a pick visible, since the model that has not picked keeps ID 0.
  engine::Random::ForceInts({3, 3, 3, 3});
  Frames().Advance(1.1, 30);
  EXPECT_EQ(centred->anim->GetInteger("ID"), 3);
  // After 1.1 s the centred timer has started again below 1, while the other has run past 1
  // without a pick.
  EXPECT_LT(centred->timer, 1.0f);
  EXPECT_EQ(aside->anim->GetInteger("ID"), 0);
  EXPECT_GT(aside->timer, 1.0f);
  engine::Random::ClearForced();
  centred->DragonPurchased();
  EXPECT_TRUE(centred->anim->GetBool("dragonPurchased"));
  Frames().Advance(1.1, 30);
  EXPECT_FALSE(centred->anim->GetBool("dragonPurchased")) << "the next pick clears it";
}

TEST_F(KennelViewTest, ClosingTheDogHouseNotificationAnyWayTakesThePlayerToTheKennel) {
  Game().mapNotificationsController = std::make_shared<MapNotificationsController>();
  Game().gameLoaded = true;  // the back key answers once the game is loaded
  for (bool byBackKey : {false, true}) {
    SCOPED_TRACE(byBackKey ? "back key" : "button");
    // The flag is stored by the first pass, so it is cleared for the second pass to start as the
    // first did.
    DatabaseManager::SetBool("DragonDenOpened", false);
    Game().notificationController->HandleDragonDenNotification();
    ASSERT_EQ(Game().notificationController->notificationList().size(), 1u);
    auto note = Game().notificationController->notificationList().front();
    auto model = Open(View::DragonDenView, ViewTransition::BounceView, note);
    Settle();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(Text(dynamic_cast<DragonDenNotificatioView*>(model->viewObject.Get())->titleText),
              Language::Instance()->GetText("DragonNotificationViewTille"));
    if (byBackKey)
      PressKey(engine::Key::Escape);
    else
      ButtonOf(model, "DragonDenButton")->Press();
    EXPECT_TRUE(Game().notificationController->notificationList().empty());
    EXPECT_TRUE(DatabaseManager::GetBool("DragonDenOpened", false));
    EXPECT_FALSE(controller->ViewShown());
    Frames().Advance(0.3, 30);
    EXPECT_FALSE(tabs->IsTabPanelOpen()) << "the kennel opens 0.5 s later";
    Settle();
    EXPECT_EQ(tabs->GetCurrentViewType(), HudView::DogHouseView);
    // The panel is closed so that the next pass can again see it shut during the half second
    // before the kennel opens.
    tabs->CloseAllTabs();
    Settle();
  }
}

}  // namespace
