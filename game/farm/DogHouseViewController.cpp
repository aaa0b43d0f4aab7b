/*
 * Runs the kennel carousel: builds its cells and dog models, shows the centred dog's texts and
 * buttons, and handles buying and hatching. OnOpen binds the DogHouseController and updates the
 * cells; after that ScrollItemChanged drives UpdateUI, and the action button works on the dog
 * recorded in currentDogID. Two numberings meet here: currentDogID and dogCells go by carousel
 * order, from 1, while dogObjects, prices and texts go by dog ID, so the code converts with
 * OrderToID or IDToOrder. ActivateDragon plays the hatching over time, and FinishHatching jumps to
 * its end when the view is disabled midway.
 */
#include "game/farm/DogHouseViewController.h"

#include <fmt/format.h>

#include <bit>
#include <span>

#include "engine/anim/Animator.h"
#include "engine/objects/Engine.h"
#include "engine/objects/SceneManager.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/Configs.h"
#include "game/core/CurrencyController.h"
#include "game/core/GameController.h"
#include "game/core/Utility.h"
#include "game/farm/DogCellController.h"
#include "game/farm/DogHouseController.h"
#include "game/farm/DragonAnimationController.h"
#include "game/farm/TutorialController.h"
#include "game/offers/EasterController.h"
#include "game/online/AnalyticsController.h"
#include "game/online/ViralityController.h"
#include "game/ui/HudPanelViewController.h"
#include "game/ui/Language.h"
#include "game/ui/ScrollRectSnapStatic.h"
#include "game/ui/TabViewController.h"
#include "game/ui/UIIconsData.h"
#include "game/ui/ViewController.h"

namespace {

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void SetText(const engine::Handle<engine::ui::Text>& label, const std::string& text) {
  if (engine::ui::Text* t = label.Get()) t->SetText(text);
}

std::string Text(std::string_view key) { return Language::Instance()->GetText(key); }

double Biscuits() {
  const CurrencyController* currencies = GameController::SharedInstance().currencyController.Get();
  return currencies ? currencies->goldenBiscuit : 0.0;
}

// The index counts from 0, so callers pass a 1-based ID less one. An empty list leaves the sprite
// alone.
void SetPicture(const engine::Handle<engine::ui::Image>& image, const UIIconsData::SpriteList& list, int index) {
  engine::ui::Image* target = image.Get();
  if (!target || list.empty()) return;
  target->SetSprite(Utility::GetSpriteForLevel(std::span<const UIIconsData::SpriteRef>(list), index));
}

HudPanelViewController* Hud() {
  GameController& game = GameController::SharedInstance();
  ViewController* views = game.viewController.Get();
  return views ? views->hudPanelViewController.Get() : nullptr;
}

bool EasterCountdownRunning() {
  if (!Configs::kEasterEnabled) return false;
  const EasterController* easter = GameController::SharedInstance().easterController.Get();
  return easter && easter->GetRemainingTime() > 0.0;
}

}  // namespace

DogCellController* DogHouseViewController::CellAt(int order) const {
  auto it = dogCells.find(order);
  return it == dogCells.end() ? nullptr : it->second.Get();
}

engine::GameObject* DogHouseViewController::ModelOf(int id) const {
  auto it = dogObjects.find(id);
  return it == dogObjects.end() ? nullptr : it->second.Get();
}

// --- Opening and closing ------------------------------------------------------------------------

void DogHouseViewController::OnOpen(const ViewObject& viewObject) {
  (void)viewObject;  // callers pass 0, a dog's ID or true: the kennel opens the same way
  // ViewLoaded is called only when the handle is filled here, so reopening the view does not
  // announce it again.
  if (!dogHouseController) {
    dogHouseController = GameController::SharedInstance().dogHouseController.Get();
    if (DogHouseController* house = dogHouseController.Get()) house->ViewLoaded(this);
  }
  Show(viewBlocker, false);
  DogHouseController* house = dogHouseController.Get();
  if (house) house->HideArrow();
  // Orders count from 1, so -1 matches no dog and the next UpdateUI redraws even if the same dog
  // is centred.
  currentDogID = -1;
  UpdateDogCells();
  // This comes after UpdateDogCells because the target cell must exist. selectedIndex is an order
  // and ScrollToItem counts from 0: order 3 is item 2. Without a house the flag stays set for a
  // later open.
  if (scrollToCurrentDog && house) {
    if (ScrollRectSnapStatic* snap = scrollRectSnap.Get()) snap->ScrollToItem(house->selectedIndex - 1);
    scrollToCurrentDog = false;
  }
  ShowBiscuits();
  SetText(useText, Text("Use"));
  SetText(currentDogText, Text("CurrentDog"));
  if (Configs::kEasterEnabled) {
    FreeInString = Text("FreeIn");
    // A reopen without a disable in between would otherwise leave two countdowns running.
    if (timer_) StopCoroutine(timer_);
    timer_ = Invoke([this] { UpdateTimer(); }, kTimerSeconds);
  }
}

void DogHouseViewController::Close() { GameController::SharedInstance().CloseTabPanel(); }

void DogHouseViewController::OnEnable() {
  GameController& game = GameController::SharedInstance();
  if (ViewController* views = game.viewController.Get())
    if (TabViewController* tabs = views->tabViewController.Get()) tabs->DisableCloseBtnAndBg();
}

void DogHouseViewController::OnDisable() {
  // Closing mid-hatching must not leave the HUD off and the kennel blocked.
  if (IsHatching()) {
    // Stop the routine first: FinishHatching clears hatching_, and the remaining steps could then
    // no longer be stopped through it.
    if (hatching_) StopCoroutine(hatching_);
    FinishHatching();
  }
  if (timer_) StopCoroutine(timer_);
  timer_ = {};
}

// --- Cells and models ----------------------------------------------------------------------------

void DogHouseViewController::UpdateDogCells() {
  DogHouseController* house = dogHouseController.Get();
  if (!house) return;
  for (const auto& [id, dog] : house->dogsDict) {
    if (!dog->status) continue;  // not in the carousel
    DogCellController* cell = GetDogCell(*dog);
    if (!cell) continue;
    engine::Transform* t = cell->transform();
    // Children follow the carousel order, whatever order the dictionary yields. The clamp keeps an
    // order of 0 from becoming a huge unsigned index.
    t->SetSiblingIndex(std::size_t(std::max(dog->orderID - 1, 0)));
    const float order = float(dog->orderID);
    // Order 1 lands at 0 - 2 = -2, order 2 at 170.5 - 4 = 166.5 and order 3 at 341 - 6 = 335, so
    // neighbours stand 168.5 apart.
    const float x = (order - 1.0f) * kCellPitch - kCellPitchShrink * order;
    // A template's root may be a plain transform: its local position is then its place.
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(t)) {
      rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
    } else {
      const glm::vec3 p = t->localPosition();
      t->SetLocalPosition({x, p.y, p.z});
    }
  }
}

// Builds the cell on the first call for an order; later calls reuse it and only refresh its lock,
// model offset and pictures.
DogCellController* DogHouseViewController::GetDogCell(const DogData& dog) {
  DogCellController* cell = CellAt(dog.orderID);
  engine::GameObject* model = nullptr;
  if (!cell) {
    engine::GameObject* object = engine::Templates::Instantiate(dogCell, dogCellContainer.Get());
    if (!object) return nullptr;
    object->SetActive(true);
    cell = object->GetComponent<DogCellController>();
    if (!cell) {
      engine::Destroy(object);
      return nullptr;
    }
    dogCells[dog.orderID] = cell;
    model = GetDogObject(dog);
    cell->UseDogObject(model);
  }
  if (dog.purchased) {
    Show(cell->lockedObject, false);
  } else {
    if (engine::GameObject* m = cell->dogObject.Get()) m->transform()->SetLocalPosition({0.15f, 0.0f, -0.5f});
    if (const UIIconsData* icons = UIIconsData::Instance()) {
      // Eggs and nests are numbered from 1: eggID 1 takes index 0.
      SetPicture(cell->eggImage, icons->DragonEggsSprite, dog.eggID - 1);
      SetPicture(cell->nestImage, icons->EggNestsSprite, dog.nestID - 1);
      SetPicture(cell->nestBackImage, icons->EggNestsBackSprite, dog.nestID - 1);
    }
  }
  return cell;
}

// Keeps one model per dog ID, so a second request returns the same object. It is made without a
// parent; GetDogCell hands it to the cell.
engine::GameObject* DogHouseViewController::GetDogObject(const DogData& dog) {
  if (engine::GameObject* existing = ModelOf(dog.ID)) return existing;
  if (dogModelTemplates.empty()) return nullptr;
  const std::string& path =
      Utility::GetObjectForLevel(std::span<const std::string>(dogModelTemplates), dog.ID - 1);
  engine::GameObject* model = engine::Templates::Instantiate(path, nullptr);
  if (!model) return nullptr;
  model->transform()->SetLocalScale(glm::vec3(kModelScale));
  if (auto* driver = model->GetComponent<DragonAnimationController>()) driver->scrollSnap = scrollRectSnap;
  // An unowned dog's model stays hidden until the hatching or SetDragonUnlockedInUI activates it.
  model->SetActive(dog.purchased);
  dogObjects[dog.ID] = model;
  return model;
}

void DogHouseViewController::SetDragonUnlockedInUI(int order) {
  DogCellController* cell = CellAt(order);
  if (!cell) return;  // built later, it shows the dog as owned from the catalogue
  Show(cell->lockedObject, false);
  Show(cell->nestObject, false);
  DogHouseController* house = dogHouseController.Get();
  if (engine::GameObject* model = house ? ModelOf(house->OrderToID(order)) : nullptr) model->SetActive(true);
}

// --- Refresh ---------------------------------------------------------------------------------------

// The biscuits as the plain decimal text of the double.
void DogHouseViewController::ShowBiscuits() {
  engine::ui::Text* label = goldenBiscText.Get();
  if (!label) return;
  const double biscuits = Biscuits();
  const auto bits = std::bit_cast<std::uint64_t>(biscuits);
  // The bits show whether the amount changed without formatting it. The empty text catches the
  // first call, where 0.0 already matches the initial bits, and the label's own text catches a
  // label that something else has rewritten.
  if (bits == shownBiscuits_ && !shownBiscuitText_.empty() && label->text() == shownBiscuitText_) return;
  shownBiscuits_ = bits;
  shownBiscuitText_ = fmt::format("{}", biscuits);
  label->SetText(shownBiscuitText_);
}

void DogHouseViewController::ScrollItemChanged(ScrollRectSnapStatic* sender) {
  // Adopts the sending carousel when none is set; without one UpdateUI stops after the biscuits.
  if (!scrollRectSnap) scrollRectSnap = sender;
  UpdateUI();
}

void DogHouseViewController::UpdateUI() {
  ShowBiscuits();
  ScrollRectSnapStatic* snap = scrollRectSnap.Get();
  DogHouseController* house = dogHouseController.Get();
  if (!snap || !house) return;
  // Items count from 0 and orders from 1, so item 3 is order 4. A change of ownership alone does
  // not get past this check: currentDogID must be set to -1 first.
  if (snap->currentItemNum + 1 == currentDogID) return;  // the centred dog has not changed

  currentDogID = snap->currentItemNum + 1;
  equipedIndex = house->selectedIndex;
  const int id = house->OrderToID(currentDogID);
  SetText(dogNameText, Text("DogName" + std::to_string(id)));
  SetText(dogDescText, Text("DogDescription" + std::to_string(id)));

  // Only the centred egg animates. A centred item with no cell has no egg to start.
  if (DogCellController* centred = CellAt(currentDogID)) {
    engine::Animator* egg = centred->eggAnimation.Get();
    if (egg && !egg->enabled()) {
      const int items = snap->GetChildCount();
      for (int order = 1; order <= items; ++order) {
        if (order == currentDogID) continue;
        if (DogCellController* other = CellAt(order))
          if (engine::Animator* otherEgg = other->eggAnimation.Get()) otherEgg->SetEnabled(false);
      }
      egg->SetEnabled(true);
    }
  }

  // Hide everything, then show the one case that applies. The order of the tests matters: the dog
  // in use comes before owned dogs, so it gets the label and not the use button, and the pet comes
  // before the price, so a set revealButton replaces its sale.
  Show(currentDog, false);
  Show(useButton, false);
  Show(upgradeButton, false);
  Show(freeButton, false);
  Show(timerObject, false);
  Show(revealButton, false);
  if (id == house->OrderToID(equipedIndex)) {
    Show(currentDog, true);
  } else if (house->IsDogAtIndexBeenPurchased(id)) {
    Show(useButton, true);
  } else if (id == petDogId && revealButton) {
    // The pet is not sold here: its story gives it.
    Show(revealButton, true);
  } else {
    const int price = house->DogCostAtIndex(id);
    if (price <= 0) {
      Show(freeButton, true);
      SetText(priceText, Text("Free"));
    } else {
      Show(upgradeButton, true);
      SetText(priceText, std::to_string(price));
    }
    // The countdown is added to the free or buy button. The check has just found the
    // EasterController, so it is used directly below.
    if (id == easterDogId && EasterCountdownRunning()) {
      Show(timerObject, true);
      SetText(timerText, FreeInString + GameController::SharedInstance().easterController->GetRemainingTimeString());
    }
  }
}

// --- Buttons ---------------------------------------------------------------------------------------

void DogHouseViewController::ViewActionButtonClicked() {
  DogHouseController* house = dogHouseController.Get();
  if (!house || IsHatching()) return;
  const int id = house->OrderToID(currentDogID);
  if (house->IsDogAtIndexBeenPurchased(id)) {
    // UseDragon takes the order; the name lookup and PurchaseDog take the ID.
    house->UseDragon(currentDogID);
    AnalyticsController::DogSelectedAnalytics(house->GetDogNameForID(id));
    Close();
    return;
  }
  const int order = currentDogID;
  // Cleared so that the UpdateUI after a purchase redraws and swaps the price for the use button.
  // After a failed purchase, the next refresh sets the order again.
  currentDogID = -1;
  if (house->PurchaseDog(id, false, false)) {
    UpdateUI();
    // Set before the routine starts, so IsHatching is already true when this call returns.
    hatchingId_ = id;
    // UpdateUI leaves -1 when it has no carousel. ActivateDragon finds the cell through
    // currentDogID, so the saved order is put back.
    currentDogID = currentDogID < 0 ? order : currentDogID;
    hatching_ = StartCoroutine(ActivateDragon(id));
  }
}

void DogHouseViewController::RevealButtonClicked() {
  if (ViralityController* virality = GameController::SharedInstance().viralityController.Get())
    virality->OnDogKennelRevealButtonClicked();
}

void DogHouseViewController::OpenMarketForGoldenBiscuits() {
  if (DogHouseController* house = dogHouseController.Get()) house->OpenMarketForGoldenBiscuits();
}

// --- Hatching --------------------------------------------------------------------------------------

engine::Routine DogHouseViewController::ActivateDragon(int ID) {
  // The timeline: at 0 s the egg's animation starts with the HUD off and the blocker on, at 1 s
  // the model appears and the nest goes, at 2 s the lock goes, and at 2.5 s the controls return.
  hatchingId_ = ID;
  if (HudPanelViewController* hud = Hud()) hud->DisableHud();
  Show(viewBlocker, true);
  // The purchase has made the use button the one to show; scaled to nothing, it stays out of sight
  // until the closing tween.
  if (engine::GameObject* use = useButton.Get()) use->transform()->SetLocalScale(glm::vec3(0.0f));
  DogCellController* cell = CellAt(currentDogID);
  if (cell)
    if (engine::Animator* egg = cell->eggAnimation.Get()) egg->SetBool(DragonAnimationController::kPurchasedParameter, true);
  co_await engine::WaitForSeconds(1.0);

  engine::GameObject* model = ModelOf(ID);
  if (model) {
    if (auto* driver = model->GetComponent<DragonAnimationController>()) driver->DragonPurchased();
    model->SetActive(true);
  }
  // Looked up again after each wait: the cell may be gone by then, and a kept pointer would
  // dangle.
  if (cell = CellAt(currentDogID); cell) Show(cell->nestObject, false);
  co_await engine::WaitForSeconds(1.0);

  if (cell = CellAt(currentDogID); cell) Show(cell->lockedObject, false);
  co_await engine::WaitForSeconds(0.5);

  // Cleared once the waits are over, so an OnDisable from here on does not finish the same
  // hatching again.
  hatchingId_ = -1;
  hatching_ = {};
  if (engine::GameObject* use = useButton.Get())
    engine::TransformTweens::Scale(use->transform(), kUseButtonScale, 0.4f).SetEase(engine::Ease::OutBack);
  if (HudPanelViewController* hud = Hud()) hud->EnableHud();
  Show(viewBlocker, false);
}

void DogHouseViewController::FinishHatching() {
  const int id = hatchingId_;
  hatchingId_ = -1;
  hatching_ = {};
  if (engine::GameObject* model = ModelOf(id)) model->SetActive(true);
  DogHouseController* house = dogHouseController.Get();
  // Goes from the hatching dog's ID to its order, so the right cell is found even if currentDogID
  // has changed or is -1.
  if (DogCellController* cell = house ? CellAt(house->IDToOrder(id)) : nullptr) {
    Show(cell->nestObject, false);
    Show(cell->lockedObject, false);
  }
  if (engine::GameObject* use = useButton.Get()) {
    // A scale tween still running would overwrite the size set on the next line.
    engine::Tweens::Kill(use->transform());
    use->transform()->SetLocalScale(glm::vec3(kUseButtonScale));
  }
  if (HudPanelViewController* hud = Hud()) hud->EnableHud();
  Show(viewBlocker, false);
}

// --- Easter countdown ----------------------------------------------------------------------------

void DogHouseViewController::UpdateTimerText() {
  const EasterController* easter = GameController::SharedInstance().easterController.Get();
  SetText(timerText, FreeInString + ": " + (easter ? easter->GetRemainingTimeString() : std::string()));
}

// Reschedules itself every 0.2 seconds, about five times a second, until OnDisable stops it.
// Stopping the old timer first keeps a direct call from adding a second chain.
void DogHouseViewController::UpdateTimer() {
  if (timer_) StopCoroutine(timer_);
  UpdateTimerText();
  timer_ = Invoke([this] { UpdateTimer(); }, kTimerSeconds);
}

// --- Tutorial -------------------------------------------------------------------------------------

void DogHouseViewController::EnableTutorialView() {
  // DisableTutorialView must follow at some point, or the carousel stays locked on later visits.
  if (engine::ui::ScrollRect* scroll = dogsScrollRect.Get()) scroll->SetEnabled(false);
  Show(dogsScrollRectButtons, false);
  // The kennel speaks for itself: the tutorial dog's bubble goes.
  if (TutorialController* tutorial = GameController::SharedInstance().tutorialController.Get())
    tutorial->HideDogSpeechBubble();
}

void DogHouseViewController::DisableTutorialView() {
  if (engine::ui::ScrollRect* scroll = dogsScrollRect.Get()) scroll->SetEnabled(true);
  Show(dogsScrollRectButtons, true);
}
