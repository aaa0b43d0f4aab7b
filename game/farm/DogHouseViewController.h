#pragma once
// The kennel: the Build tab's sub-view "DogHouseView", a snapping carousel with one cell per
// dog shown in the kennel (an egg in a nest under a lock until the dog is owned, then the
// dog's model), the centred dog's name, description and price, and the buy, free and use
// buttons. Buying plays the hatching sequence; the dog in use shows the current-dog label.
// The carousel's item-changed event refreshes it nearly every frame, so the refresh does
// nothing but the biscuit label until the centred dog changes. Main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "engine/objects/Transform.h"
#include "game/core/DogData.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class ScrollRect;
class Text;
}  // namespace engine::ui

class DogCellController;
class DogHouseController;
class ScrollRectSnapStatic;

class DogHouseViewController : public BaseView {
 public:
  // Cells stand 170.5 units apart, less 2 per order.
  static constexpr float kCellPitch = 170.5f;
  static constexpr float kCellPitchShrink = 2.0f;
  static constexpr float kModelScale = 0.7f;
  static constexpr float kTimerSeconds = 0.2f;
  static constexpr float kUseButtonScale = 0.8f;

  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override { Close(); }
  void OnPressClose() { Close(); }
  // Closes the tab panel.
  void Close();

  // The carousel's item-changed event.
  void ScrollItemChanged(ScrollRectSnapStatic* sender);
  void UpdateUI();
  // Buy, free and use buttons: uses the centred dog when owned, else buys it and hatches it.
  void ViewActionButtonClicked();
  void OpenMarketForGoldenBiscuits();
  // The pet's reveal button, shown for the pet while it is not owned: the pet story.
  void RevealButtonClicked();

  void UpdateDogCells();
  DogCellController* GetDogCell(const DogData& dog);
  engine::GameObject* GetDogObject(const DogData& dog);
  // A pack's or a gift's dog: owned at once, without the hatching.
  void SetDragonUnlockedInUI(int order);
  engine::Routine ActivateDragon(int ID);
  void UpdateTimer();
  void ResetState() { scrollToCurrentDog = true; }
  // The tutorial's kennel: the carousel held still and its arrows hidden (and back).
  void EnableTutorialView();
  void DisableTutorialView();

  // The hatching sequence is running.
  bool IsHatching() const { return hatchingId_ >= 0; }

  // --- Scene references ----------------------------------------------------------------------
  engine::Handle<engine::ui::Text> dogNameText, dogDescText;
  engine::Handle<engine::ui::Text> goldenBiscText;
  engine::Handle<engine::ui::Text> priceText;
  engine::Handle<engine::ui::Text> freeText;  // not driven
  engine::Handle<engine::ui::Text> useText;
  engine::Handle<engine::ui::Text> timerText;
  engine::Handle<engine::GameObject> viewBlocker;
  engine::Handle<engine::GameObject> freeButton;
  engine::Handle<engine::GameObject> timerObject;
  engine::Handle<engine::GameObject> upgradeButton;
  engine::Handle<engine::GameObject> revealButton;  // the pet's, in the buy button's place
  engine::Handle<engine::GameObject> useButton;
  engine::Handle<engine::GameObject> currentDog;
  engine::Handle<engine::ui::Text> currentDogText;
  std::string dogCell;  // the cell's template
  engine::Handle<engine::Transform> dogCellContainer;
  engine::Handle<ScrollRectSnapStatic> scrollRectSnap;
  engine::Handle<engine::ui::ScrollRect> dogsScrollRect;
  engine::Handle<engine::GameObject> dogsScrollRectButtons;
  std::vector<std::string> dogModelTemplates;  // by ID - 1

  // --- State -----------------------------------------------------------------------------------
  std::map<int, engine::Handle<DogCellController>> dogCells;  // by order
  std::map<int, engine::Handle<engine::GameObject>> dogObjects;  // by ID
  engine::Handle<DogHouseController> dogHouseController;
  int currentDogID = -1;  // order of the centred dog; -1 redraws at the next refresh
  int equipedIndex = -1;
  bool scrollToCurrentDog = true;
  std::string FreeInString;
  int easterDogId = 14;
  int petDogId = 15;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  DogCellController* CellAt(int order) const;
  engine::GameObject* ModelOf(int id) const;
  // The hatching's last step, at its end or at once when the view goes away mid-way.
  void FinishHatching();
  void UpdateTimerText();
  // Writes the biscuits to their label unless it still shows them: the carousel refreshes
  // the view every frame.
  void ShowBiscuits();

  int hatchingId_ = -1;
  std::uint64_t shownBiscuits_ = 0;  // the bits of the amount in shownBiscuitText_
  std::string shownBiscuitText_;
  engine::RoutineHandle hatching_;
  engine::RoutineHandle timer_;
};
