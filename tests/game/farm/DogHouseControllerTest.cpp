// The dog house's own rules: buying and granting dogs (one table, with the analytics order),
// the dog in use and its start, the lookups of IDs and orders, the Easter dog's price and the
// cloud entries.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "game/core/EventManager.h"
#include "game/farm/DogController.h"
#include "game/offers/BoostModel.h"
#include "game/scenes/DogsScene.h"
#include "tests/game/farm/KennelFixture.h"

namespace {

// Runs the dog house through purchases, selection, lookups, price changes and cloud restore,
// checking both its state in memory and the keys it leaves in DatabaseManager. The two often
// differ on purpose: a tutorial choice or a price made free holds for the run, while a purchase is
// also saved. Initialize followed by AddDogData stands for a game load, so saved keys must be
// written before those calls to have an effect. A second fixture further down adds the scene
// objects needed for the herding dog at home, its food and its hearts.
class DogHouseControllerTest : public KennelFixture {};

// Each row is a separate run: set the state, buy once, then compare the result, biscuits, shop
// panel, saved flag and events. The dogs cost 100 for ID 2 and 150 for ID 3, so 100 biscuits buy
// dog 2 and leave 0, while 99 buy nothing and open the shop, except in the tutorial.
TEST_F(DogHouseControllerTest, PurchaseDogChargesGrantsOrRefusesAsItsFlagsAndTheBiscuitsSay) {
  struct Case {
    const char* name;
    int id;
    double biscuits;
    bool tutorial, pack, free;
    bool result;
    double biscuitsAfter;
    bool shopOpens;
    std::optional<int> savedFlag;  // "DogPurchasedKey<id>" afterwards, none when absent
    std::vector<std::string> purchaseEvents;  // "Dragon_Purchased", in order
    // Has a default so that only the row that needs it has to name it.
    bool owned = false;  // bought earlier in the run
  };
  // Either flag skips the charge. The free flag also adds a "Free=" event, which must come before
  // the "DogName=" one. Buying a dog that is already owned succeeds but charges nothing, saves
  // nothing and sends no event.
  const Case cases[] = {
      {"exact biscuits", 2, 100, false, false, false, true, 0, false, 1, {"DogName=Dog2"}},
      {"one short", 2, 99, false, false, false, false, 99, true, std::nullopt, {}},
      {"one short in the tutorial", 2, 99, true, false, false, false, 99, false, std::nullopt, {}},
      {"a pack's dog", 3, 0, false, true, false, true, 0, false, 1, {"DogName=Dog3"}},
      {"a free gift", 3, 5, false, false, true, true, 5, false, 1, {"Free=Dog3", "DogName=Dog3"}},
      {"both flags", 14, 0, false, true, true, true, 0, false, 1, {"Free=Dog14", "DogName=Dog14"}},
      {"unknown ID", 99, 1000, false, false, false, false, 1000, false, std::nullopt, {}},
      {"owned free dog", 1, 50, false, false, false, true, 50, false, std::nullopt, {}},
      {"owned paid dog", 2, 150, false, false, false, true, 150, false, std::nullopt, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Game().IsTutorialMode = c.tutorial;
    currencies->goldenBiscuit = c.biscuits;
    // Marks the dog as owned in memory alone. No key is written, so a key found afterwards could
    // only come from the purchase call.
    if (c.owned) house->dogsDict.At(c.id)->purchased = true;
    const bool ownedBefore = house->IsDogAtIndexBeenPurchased(c.id);

    EXPECT_EQ(house->PurchaseDog(c.id, c.pack, c.free), c.result);
    Settle();

    EXPECT_DOUBLE_EQ(currencies->goldenBiscuit, c.biscuitsAfter);
    // An open panel is not enough; it must be showing the shop view.
    EXPECT_EQ(tabs->IsTabPanelOpen() && tabs->GetCurrentViewType() == HudView::ShopNewView, c.shopOpens);
    const std::string key = "DogPurchasedKey" + std::to_string(c.id);
    // HasKey keeps a missing flag apart from a stored 0, which GetInt with its default of 0 would
    // not.
    EXPECT_EQ(DatabaseManager::HasKey(key) ? std::optional<int>(DatabaseManager::GetInt(key, 0)) : std::nullopt, c.savedFlag);
    EXPECT_EQ(Events("Dragon_Purchased"), c.purchaseEvents);
    // A refusal must leave ownership as it was, hence the value read before the call.
    EXPECT_EQ(house->IsDogAtIndexBeenPurchased(c.id), c.result || ownedBefore);
    // Charged purchases are saved with the currencies.
    if (c.biscuits != c.biscuitsAfter) {
      // The default of -1 matches no expected balance, so a key that was never written fails here.
      EXPECT_DOUBLE_EQ(DatabaseManager::GetDouble("GoldenBiscuitNew", -1), c.biscuitsAfter);
    }
    // No purchase changes the dog in use or the flag the game load sets.
    EXPECT_EQ(house->selectedIndex, 1);
    EXPECT_FALSE(house->isAnyDogPurchased);
  }
}

TEST_F(DogHouseControllerTest, TheDogInUseComesOutAfterTheLoadAndATutorialChoiceIsNotSaved) {
  // Written ahead of Initialize so that the load picks up dog 3 as the one in use.
  DatabaseManager::SetInt("DogUseKey", 3);
  house->Initialize();
  for (auto [id, cost] : {std::pair{1, 0}, {2, 100}, {3, 150}}) house->AddDogData(Dog(id, cost));
  // Cleared so that the 3 found later can only have come from the delayed start.
  cave->selectedIndex = 0;
  house->CallDragonOutFromDen();
  Frames().Advance(1.5, 30);
  EXPECT_FALSE(cave->IsStartPending()) << "1.6 s after the load, not before";
  // Brings the total to 1.7 s, just past the 1.6 s delay.
  Frames().Advance(0.2, 30);
  EXPECT_TRUE(cave->IsStartPending());
  EXPECT_EQ(cave->selectedIndex, 3);

  Game().IsTutorialMode = true;
  house->UseDragon(2);
  // In the tutorial the choice reaches both the house and the cave, and only the saved key stays
  // at 3.
  EXPECT_EQ(house->selectedIndex, 2);
  EXPECT_EQ(DatabaseManager::GetInt("DogUseKey", 1), 3) << "the next launch uses the saved dog";
  EXPECT_EQ(cave->selectedIndex, 2);
  Game().IsTutorialMode = false;
  // Dog 2 is already the one in use here, so this also shows that choosing the same dog again
  // still saves it.
  house->UseDragon(2);
  EXPECT_EQ(DatabaseManager::GetInt("DogUseKey", 1), 2);
  EXPECT_EQ(house->GetSelectedDogName(), "Dog2");
  // No dog has ID 9, so the name falls back to a fixed one.
  house->selectedIndex = 9;
  EXPECT_EQ(house->GetSelectedDogName(), "Scruffy");
}

TEST_F(DogHouseControllerTest, LookupsByIdAndOrderGiveTheirFallbacksForDogsNotInTheCatalogue) {
  EXPECT_EQ(house->OrderToID(2), 0) << "orders are filed at the kennel's first opening";
  house->AddDogData([] {
    auto late = Dog(7, 300);
    late->orderID = 2;  // the same order as dog 2: the later one wins
    return late;
  }());
  // Files the orders. Dogs 2 and 7 both claim order 2, and dog 7 was added later, so order 2 now
  // leads to 7.
  house->ViewLoaded(nullptr);
  EXPECT_EQ(house->OrderToID(2), 7);
  EXPECT_EQ(house->OrderToID(3), 3);
  EXPECT_EQ(house->OrderToID(40), 0);
  // IDs and orders are separate numbers: dog 14 sits fourth.
  EXPECT_EQ(house->IDToOrder(14), 4);
  EXPECT_EQ(house->IDToOrder(40), 0);
  EXPECT_EQ(house->DogCostAtIndex(40), 0);
  EXPECT_FALSE(house->IsDogAtIndexBeenPurchased(40));
  EXPECT_EQ(house->GetDogNameForID(40), "DogName40");
  EXPECT_EQ(house->GetDogNameForID(3), "Dog3");
  // Changing the price of an unknown dog must not add an entry for it; its cost still reads 0
  // afterwards.
  house->ChangeCostForDog(40, 5);
  EXPECT_EQ(house->DogCostAtIndex(40), 0);
}

TEST_F(DogHouseControllerTest, TheEasterDogTurnsFreeForTheRunOnlyAndIsBoughtForNothing) {
  EXPECT_TRUE(house->IsEasterDogAvailable());
  EXPECT_EQ(house->GetEasterDogCost(), 500);
  house->FreeEasterDog();
  EXPECT_EQ(house->GetEasterDogCost(), 0);
  currencies->goldenBiscuit = 0;
  // With both flags false this is an ordinary purchase. It succeeds on 0 biscuits only because the
  // price itself is now 0.
  EXPECT_TRUE(house->PurchaseDog(14, false, false));
  EXPECT_DOUBLE_EQ(currencies->goldenBiscuit, 0);
  EXPECT_FALSE(house->IsEasterDogAvailable());
  EXPECT_EQ(DatabaseManager::GetInt("DogPurchasedKey14", 0), 1);
  // The next load reads the table's price again.
  house->Initialize();
  house->AddDogData(Dog(14, 500));
  EXPECT_EQ(house->GetEasterDogCost(), 500);
  // The purchase alone does not raise this flag. It is the load that does, on finding dog 14's
  // saved key.
  EXPECT_TRUE(house->isAnyDogPurchased);
}

TEST_F(DogHouseControllerTest, TheCloudEntriesListEveryCatalogueDogAndTheRestoreSkipsBadValues) {
  currencies->goldenBiscuit = 100;
  house->PurchaseDog(2, false, false);
  auto hidden = Dog(9, 10);
  hidden->status = false;  // no cell in the kennel, still backed up
  house->AddDogData(hidden);
  // Dog 1 counts as purchased without having been bought, and dog 9 is listed although it is
  // hidden.
  const DogHouseController::UserState expected = {{"DogSelected", "1"},      {"DogPurchased_1", "1"},
                                                  {"DogPurchased_2", "1"},   {"DogPurchased_3", "0"},
                                                  {"DogPurchased_14", "0"},  {"DogPurchased_9", "0"}};
  EXPECT_EQ(house->GetUserState(), expected);
  // The cloud backup takes them from the dog house's slot.
  const std::string gathered = Game().GetUserState().at("UserState");
  for (const char* entry : {"DogSelected=1;", "DogPurchased_2=1;", "DogPurchased_9=0;"})
    EXPECT_NE(gathered.find(entry), std::string::npos) << entry << " in " << gathered;

  // Mixes good and bad entries. The selection 4 is stored although no dog here has that ID, and
  // dog 3's "1" is accepted. "yes" and "7" are not valid flags, so dogs 14 and 5 get no key at
  // all.
  house->SetServerState({{"DogSelected", "4"}, {"DogPurchased_3", "1"}, {"DogPurchased_14", "yes"},
                         {"DogPurchased_2", "0"}, {"DogPurchased_5", "7"}});
  EXPECT_EQ(DatabaseManager::GetInt("DogUseKey", 1), 4);
  // Lists dog 3 alone: dog 2, bought above but sent as "0", is not in it.
  EXPECT_EQ(house->GetUnlockedDogs(), (std::vector<int>{3}));
  EXPECT_FALSE(DatabaseManager::HasKey("DogPurchasedKey14"));
  EXPECT_FALSE(DatabaseManager::HasKey("DogPurchasedKey5"));
}

}  // namespace

namespace {

class HerdingDogHomeTest : public KennelFixture {
 protected:
  void SetUp() override {
    KennelFixture::SetUp();
    // Registered before any test asks for a dog, since the house is given a template from this set
    // to make its dogs from.
    dogs_scene::RegisterDogTemplates();
    house->dogTemplates = {dogs_scene::kHerdingDogTemplate};
    house->dogsContainer = engine::GameObject::Create("Dogs", house->transform())->transform();
    house->houseInnerPosition = engine::GameObject::Create("Inner", house->transform())->transform();
    // A position away from the origin, so that a dog found there must have been moved to it.
    house->houseInnerPosition->SetLocalPosition({1, 0, 2});
    house->dogFoodPosition = engine::GameObject::Create("Food", house->transform())->transform();
    bowl = engine::GameObject::Create("Bowl", house->transform());
    // Starts hidden, so a bowl that shows later was put out by the feeding.
    bowl->SetActive(false);
    house->dogFoodBowl = bowl;
    hearts = engine::GameObject::Create("Hearts", house->transform())->AddComponent<engine::ParticleSystem>();
    // Hearts that play once for one second give the test an end it can wait for.
    hearts->loop = false;
    hearts->duration = 1.0f;
    house->dogLoveParticle = hearts;
  }
  engine::GameObject* bowl = nullptr;
  engine::ParticleSystem* hearts = nullptr;
};

TEST_F(HerdingDogHomeTest, HerdingDogsAreMadeOncePerIdAndTheDogInUsesTakesTheHome) {
  DogController* first = house->GetDogObject(2);
  ASSERT_NE(first, nullptr);
  // A second request for the same ID must return the same object, not another copy.
  EXPECT_EQ(house->GetDogObject(2), first);
  EXPECT_TRUE(first->transform()->IsChildOf(house->dogsContainer.Get()));
  house->UpdateCurrentDog(first);
  EXPECT_EQ(house->currentDogController.Get(), first);
  EXPECT_EQ(first->dogObject->transform()->localPosition(), glm::vec3(1, 0, 2));

  // Dog 1 has no object yet, so this makes one. Together with dog 2 that gives the two entries
  // expected in allDogs.
  house->DogReachedHome();  // the dog in use is dog 1
  DogController* home = house->currentDogController.Get();
  ASSERT_NE(home, nullptr);
  EXPECT_NE(home, first);
  EXPECT_EQ(house->allDogs.size(), 2u);
  EXPECT_FALSE(first->dogObject->activeSelf()) << "only the dog at home shows";
  EXPECT_TRUE(home->dogObject->activeSelf());

  house->selectedIndex = 9;  // a saved choice no catalogue dog has
  house->DogReachedHome();
  ASSERT_NE(house->currentDogController.Get(), nullptr) << "the first template still gives a dog at home";
  EXPECT_TRUE(house->currentDogController->dogObject->activeSelf());
  EXPECT_FALSE(home->dogObject->activeSelf());
}

// Feeding needs two things at once: a herding dog at home and a boost that is starting. Each is
// left out in turn before both are given.
TEST_F(HerdingDogHomeTest, TheRunningBonusFeedsOnlyADogAtHomeAndOnlyWhenItStarts) {
  BoostModel started(BoostType::RunningBonus, true), ended(BoostType::RunningBonus, false);
  EventManager::DoFireRunningBonusBoostNotification(started);
  EXPECT_FALSE(bowl->activeSelf()) << "no herding dog at home";

  house->DogReachedHome();
  DogController* dog = house->currentDogController.Get();
  ASSERT_NE(dog, nullptr);
  EventManager::DoFireRunningBonusBoostNotification(ended);
  EXPECT_FALSE(bowl->activeSelf());
  EventManager::DoFireRunningBonusBoostNotification(started);
  EXPECT_TRUE(bowl->activeSelf());
  EXPECT_EQ(dog->currentDogState, DogState::EatFood);

  house->ShowDogLove();
  EXPECT_TRUE(hearts->isPlaying());
  // The hearts are moved under the dog while they play, so they follow it.
  EXPECT_TRUE(hearts->transform()->IsChildOf(dog->dogObject->transform()));
  // Runs 0.1 s past the hearts' one-second duration, after which they must be back under the
  // house.
  Frames().Advance(1.1, 30);
  EXPECT_EQ(hearts->transform()->parent(), house->transform());
  house->DogDoneWithFood();
  EXPECT_FALSE(bowl->activeSelf());
}

}  // namespace
