#pragma once
// A recording store for game tests: installed as the store the game sells through, holding
// the game's catalogue (assets/Store/Catalogue.json), so price texts and purchases behave as
// in the shipped store while the test answers each purchase itself.
//
//   auto shop = store_test::Install();   // before the game scene wakes
//   ASSERT_TRUE(LaunchGame());
//   shop->CompleteInitialize();           // the store is ready; pending purchases come again
//   EventManager::DoBuyProduct(3);
//   shop->Answer(engine::PurchaseOutcome::Purchased);
//   store_test::Uninstall();              // in TearDown

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Resources.h"
#include "engine/store/SimulatedStore.h"
#include "engine/store/Store.h"
#include "support/GameSceneFixture.h"

namespace store_test {

inline std::shared_ptr<engine::RecordingStore> Install() {
  auto store = std::make_shared<engine::RecordingStore>();
  std::string error;
  const auto text = engine::Resources::Current().LoadText(engine::SimulatedStore::kCatalogueResource);
  const auto products = engine::SimulatedStore::ParseCatalogue(text ? *text : std::string(), error);
  EXPECT_TRUE(products.has_value()) << "the catalogue: " << error;
  if (products) store->SetProducts(*products);
  engine::Store::SetCurrent(store);
  return store;
}

inline void Uninstall() { engine::Store::SetCurrent(nullptr); }

// The purchases asked of the store, in order.
inline std::vector<std::string> Purchases(const engine::RecordingStore& store) {
  std::vector<std::string> products;
  for (const auto& call : store.Calls())
    if (call.operation == "Purchase") products.push_back(call.argument);
  return products;
}

// The game scene selling through such a store: installed before the scene wakes, ready once
// the game has launched.
class StoreSceneFixture : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    shop = Install();
  }
  void TearDown() override {
    GameSceneFixture::TearDown();
    Uninstall();
  }
  // Launches the game, then the store answers its initialise.
  bool Launch() {
    if (!LaunchGame()) return false;
    shop->CompleteInitialize();
    return true;
  }

  std::shared_ptr<engine::RecordingStore> shop;
};

}  // namespace store_test
