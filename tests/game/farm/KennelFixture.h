#pragma once
// The dog house on its own and with its kennel: the real tab panel and views, the kennel's
// templates, a sprite catalogue with the kennel's lists, a currency holder, the farm dog's
// cave (making plain objects) and a catalogue of four dogs in kennel order: 1 free and in use, 2 for 100, 3 for 150,
// and the Easter dog, ID 14, order 4, for 500.

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/farm/DogCellController.h"
#include "game/farm/DogHouseController.h"
#include "game/farm/DogHouseViewController.h"
#include "game/farm/LittleDragonCaveController.h"
#include "game/scenes/KennelScene.h"
#include "game/ui/ScrollRectSnapStatic.h"
#include "game/ui/UIIconsData.h"
#include "tests/game/ui/TabsFixture.h"

class KennelFixture : public TabsFixture {
 public:
  void SetUp() override {
    TabsFixture::SetUp();
    kennel_scene::RegisterKennelViews();
    auto* icons = engine::GameObject::Create("UIIconsData")->AddComponent<UIIconsData>();
    kennel_scene::FillKennelIcons(*icons);
    GameController& game = Game();
    auto* holder = engine::GameObject::Create("Holder");
    currencies = holder->AddComponent<CurrencyController>();
    game.currencyController = currencies;
    // The cave makes plain objects: the farm dog is not under test here.
    engine::Templates::Register("Tests/FarmDog", [](engine::GameObject&) {});
    cave = holder->AddComponent<LittleDragonCaveController>();
    cave->dragonTemplates = {"Tests/FarmDog"};
    cave->dragonContainer = holder->transform();
    game.littleDragonCaveController = cave;
    house = engine::GameObject::Create("DogKennel")->AddComponent<DogHouseController>();
    game.dogHouseController = house;
    house->Initialize();
    for (auto [id, cost] : {std::pair{1, 0}, {2, 100}, {3, 150}, {14, 500}}) house->AddDogData(Dog(id, cost));
  }

  static std::shared_ptr<DogData> Dog(int id, int cost) {
    auto dog = std::make_shared<DogData>();
    dog->dogName = "Dog" + std::to_string(id);
    dog->ID = id;
    dog->status = true;
    dog->cost = cost;
    dog->orderID = id == 14 ? 4 : id;
    dog->nestID = 1 + id % 4;
    dog->eggID = id;
    return dog;
  }

  // Opens the kennel in the tab panel and lets it settle.
  DogHouseViewController* OpenKennel() {
    tabs->OpenSubTab(HudView::DogHouseView, HUDTabButtons::Build, 0);
    Settle();
    return Kennel();
  }
  DogHouseViewController* Kennel() { return dynamic_cast<DogHouseViewController*>(Page(HudView::DogHouseView)); }
  // Centres the carousel on the dog of that order.
  void Centre(int order) {
    Kennel()->scrollRectSnap->ScrollToItem(order - 1);
    Frames().Advance(1.5, 30);
  }
  engine::ui::Button* KennelButton(const std::string& name) {
    for (auto* button : Kennel()->gameObject()->GetComponentsInChildren<engine::ui::Button>(true))
      if (button->gameObject()->Name() == name) return button;
    return nullptr;
  }
  static bool Shown(const engine::Handle<engine::GameObject>& object) {
    return object && object->activeInHierarchy();
  }
  DogCellController* Cell(int order) { return Kennel()->dogCells.at(order).Get(); }
  // The analytics events of that name the engine's service received, in order, with the
  // value of their one parameter.
  std::vector<std::string> Events(const std::string& name) const {
    std::vector<std::string> out;
    for (const AnalyticsEvent& e : analytics->events)
      if (e.sink == "engine" && e.name == name)
        for (const auto& [key, value] : e.params.items())
          if (key == "DogName" || key == "Free") out.push_back(key + "=" + value.get<std::string>());
    return out;
  }

  CurrencyController* currencies = nullptr;
  DogHouseController* house = nullptr;
  LittleDragonCaveController* cave = nullptr;
};
