/*
 * Keeps the catalogue of dogs with their saved purchases, and looks after the dog in use and the
 * herding dog at the house. Initialize must run before the rows go in through AddDogData, and the
 * lookup by order is filled only when the kennel view calls ViewLoaded. Purchases and the
 * selection live both in memory and in DatabaseManager, so a change has to reach both. The herding
 * dogs are made on demand and call back here on getting home or finishing a meal, while the
 * running-bonus event sends the one at home to its bowl.
 */
#include "game/farm/DogHouseController.h"

#include <charconv>
#include <span>
#include <stdexcept>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/objects/Engine.h"
#include "engine/objects/SceneManager.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/core/Utility.h"
#include "game/farm/TouchCamera.h"
#include "game/farm/DogController.h"
#include "game/farm/DogHouseViewController.h"
#include "game/farm/LittleDragonCaveController.h"
#include "game/offers/BoostModel.h"
#include "game/online/AnalyticsController.h"
#include "game/ui/HUDTabButtons.h"
#include "game/ui/HudView.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"

namespace {

std::string PurchasedKey(int id) { return DogHouseController::kDogPurchasedKey + std::to_string(id); }

TabViewController& Tabs() { return *GameController::SharedInstance().viewController->tabViewController; }

// True only when the whole text is one number in range: "12" reads, while "", "+1" and "12x" do
// not. A failed read can still have changed out, as "12x" does, so use the value only on true.
bool ReadInt(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, out);
  return error == std::errc() && at == end;
}

}  // namespace

const DogData* DogHouseController::Dog(int id) const {
  const auto* dog = dogsDict.Find(id);
  return dog ? dog->get() : nullptr;
}

const DogData* DogHouseController::DogInUse() const {
  // Scans by order instead of using dogsByOrderDict, which is empty until the kennel view is
  // loaded.
  for (const auto& [id, dog] : dogsDict)
    if (dog->orderID == selectedIndex) return dog.get();
  return nullptr;
}

// --- Start-up ------------------------------------------------------------------------------

void DogHouseController::Initialize() {
  dogsDict.Clear();
  dogsByOrderDict.Clear();
  allDogs.clear();
  selectedIndex = DatabaseManager::GetInt(kDogUseKey, 1);
  HideArrow();
}

void DogHouseController::AddDogData(std::shared_ptr<DogData> dog) {
  if (!dog) throw std::invalid_argument("a dog row must not be null");
  const int saved = DatabaseManager::GetInt(PurchasedKey(dog->ID), 0);
  // Ownership through a zero cost is not written to the save, so it is worked out again on each
  // load.
  dog->purchased = dog->cost == 0 || saved == 1;
  // Free dogs never count: the flag tells a paying player from one who only has the free dog.
  if (dog->cost != 0 && saved == 1) isAnyDogPurchased = true;
  // The ID is copied first because the move may empty dog before the other argument is read.
  const int id = dog->ID;
  dogsDict.Add(id, std::move(dog));
}

// DogEntry reads selectedIndex when the delay ends, so a choice made in those 1.6 s is the one
// that comes out.
void DogHouseController::CallDragonOutFromDen() { Invoke([this] { DogEntry(); }, kDogEntryDelay); }

void DogHouseController::DogEntry() { UseDragon(selectedIndex); }

// --- The dog in use and purchases -------------------------------------------------------------

void DogHouseController::UseDragon(int order) {
  // The herding dog at the house is not changed here; that waits until DogReachedHome asks for the
  // dog in use.
  selectedIndex = order;
  GameController& game = GameController::SharedInstance();
  // The tutorial's choice is its own: the next launch uses the dog saved before it.
  if (!game.IsTutorialMode) DatabaseManager::SetInt(kDogUseKey, order);
  UpdateUI();
  if (LittleDragonCaveController* cave = game.littleDragonCaveController.Get()) cave->UseDragon(order);
}

bool DogHouseController::PurchaseDog(int ID, bool isStarterPack, bool gotNewDogForFree) {
  auto* found = dogsDict.Find(ID);
  // An unknown ID stops here, before anything is charged or saved.
  if (!found) return false;
  DogData& dog = **found;
  const bool granted = isStarterPack || gotNewDogForFree;
  // A second purchase of a dog owned already would charge for nothing.
  if (!granted && dog.purchased) return true;

  GameController& game = GameController::SharedInstance();
  if (!granted) {
    CurrencyController& currencies = *game.currencyController;
    // An exact balance is enough: 50 biscuits buy a dog costing 50 and leave 0.
    if (currencies.goldenBiscuit < double(dog.cost)) {
      OpenMarketForGoldenBiscuits();
      return false;
    }
    // No HUD event: the kennel's biscuit label refreshes itself.
    currencies.goldenBiscuit -= double(dog.cost);
    currencies.SaveState();
  } else if (DogHouseViewController* view = dogHouseViewController.Get()) {
    // The view works by order, so the ID is translated. Only grants take this path.
    view->SetDragonUnlockedInUI(IDToOrder(ID));
  }

  // A free gift sends this event as well as the general one below; a starter pack sends only the
  // general one.
  if (gotNewDogForFree) AnalyticsController::SendFreeDogPurchasedAnalytics(dog.dogName);
  dog.purchased = true;
  // The flag in memory serves this run and the saved one the next load, so the two are set
  // together.
  DatabaseManager::SetInt(PurchasedKey(ID), 1);
  AnalyticsController::DogPurchasedAnalytics(dog.dogName);
  return true;
}

void DogHouseController::OpenMarketForGoldenBiscuits() {
  if (GameController::SharedInstance().IsTutorialMode) return;
  TabViewController& tabs = Tabs();
  // The shop's argument 2 opens it at its biscuit packs.
  tabs.OpenSubTab(HudView::ShopNewView, HUDTabButtons::Build, 2);
  tabs.DisableCloseButton();
}

// --- Lookups -------------------------------------------------------------------------------------

void DogHouseController::ViewLoaded(DogHouseViewController* view) {
  // A later dog of the same order replaces an earlier one.
  for (const auto& [id, dog] : dogsDict) dogsByOrderDict.Set(dog->orderID, dog);
  dogHouseViewController = view;
}

int DogHouseController::OrderToID(int order) const {
  const auto* dog = dogsByOrderDict.Find(order);
  return dog ? (*dog)->ID : 0;
}

int DogHouseController::IDToOrder(int id) const {
  const DogData* dog = Dog(id);
  return dog ? dog->orderID : 0;
}

bool DogHouseController::IsDogAtIndexBeenPurchased(int id) const {
  const DogData* dog = Dog(id);
  return dog && dog->purchased;
}

int DogHouseController::DogCostAtIndex(int id) const {
  const DogData* dog = Dog(id);
  return dog ? dog->cost : 0;
}

// Changes the cost for this run only, and both maps see it because they share the same DogData.
// Ownership was settled in AddDogData, so a cost lowered to 0 does not make the dog owned.
void DogHouseController::ChangeCostForDog(int ID, int cost) {
  if (auto* dog = dogsDict.Find(ID)) (*dog)->cost = cost;
}

// Also true when the catalogue has no dog with that ID, since an unknown dog counts as not bought.
bool DogHouseController::IsEasterDogAvailable() const { return !IsDogAtIndexBeenPurchased(easterDogId); }

int DogHouseController::GetEasterDogCost() const { return DogCostAtIndex(easterDogId); }

void DogHouseController::FreeEasterDog() {
  // The dog still has to go through PurchaseDog, which then charges 0 and saves it as bought.
  ChangeCostForDog(easterDogId, 0);
  UpdateUI();
}

std::string DogHouseController::GetSelectedDogName() const {
  const DogData* dog = DogInUse();
  return dog ? dog->dogName : "Scruffy";
}

std::string DogHouseController::GetDogNameForID(int ID) const {
  const DogData* dog = Dog(ID);
  return dog ? dog->dogName : "DogName" + std::to_string(ID);
}

std::vector<int> DogHouseController::GetUnlockedDogs() const {
  std::vector<int> ids;
  // Reads the saved flags, not the catalogue, so a dog owned only because it is free is left out.
  for (int id = 0; id <= kHighestBackedUpId; ++id)
    if (DatabaseManager::GetInt(PurchasedKey(id), 0) == 1) ids.push_back(id);
  return ids;
}

// --- The kennel and the camera ------------------------------------------------------------------

void DogHouseController::OpenViewForEasterDog() { Tabs().OpenSubTab(HudView::DogHouseView, HUDTabButtons::Build, easterDogId); }

void DogHouseController::OpenView() {
  Tabs().OpenSubTab(HudView::DogHouseView, HUDTabButtons::Build, 0);
  GameController::SharedInstance().StopCameraFollow();
}

void DogHouseController::PanToBuilding(const glm::vec3& offset) {
  engine::Transform* inner = houseInnerPosition.Get();
  // Falls back to this object's own position without an inner spot. With the spot at (10, 0, 20)
  // and the default offset, the camera goes to (15, 0, 12).
  const glm::vec3 at = (inner ? inner->position() : transform()->position()) + offset;
  GameController::SharedInstance().PanCameraToPosition(at.x, at.y, at.z, panFov);
}

void DogHouseController::GetInFocus() { PanToBuilding(panOffset); }

void DogHouseController::GetInFocusAndOpenView() {
  PanToBuilding(panOffset);
  // The pan starts at once and the kennel opens half a second later.
  Invoke([this] { OpenView(); }, kOpenViewDelay);
}

void DogHouseController::GetInFocusWithDogEntry() {
  PanToBuilding(panOffset);
  Invoke([this] { DogEntry(); }, kOpenViewDelay);
}

void DogHouseController::ShowArrow() {
  engine::Transform* a = arrow.Get();
  if (!a) return;
  a->gameObject()->SetActive(true);
  // Ends the earlier tween first, so repeated calls do not leave several moving the same arrow.
  // The new one swings without end until HideArrow kills it.
  engine::Tweens::Kill(a);
  engine::TransformTweens::LocalMoveY(a, 1.0f, 0.7f).SetLoops(-1, engine::LoopType::Yoyo);
}

void DogHouseController::HideArrow() {
  engine::Transform* a = arrow.Get();
  if (!a) return;
  engine::Tweens::Kill(a);
  a->gameObject()->SetActive(false);
}

void DogHouseController::UpdateUI() {
  if (DogHouseViewController* view = dogHouseViewController.Get()) view->UpdateUI();
}

void DogHouseController::ResetState() {
  if (DogHouseViewController* view = dogHouseViewController.Get()) view->scrollToCurrentDog = true;
}

// --- The herding dog ------------------------------------------------------------------------------

void DogHouseController::OnEnable() {
  // Guards against a second subscription, which would run DogEatFood twice for one boost.
  if (subscribed_) return;
  EventManager::RunningBonusBoost.Subscribe(this, &DogHouseController::DogEatFood);
  subscribed_ = true;
}

void DogHouseController::OnDisable() {
  if (!subscribed_) return;
  EventManager::RunningBonusBoost.Unsubscribe(this, &DogHouseController::DogEatFood);
  subscribed_ = false;
}

DogController* DogHouseController::GetDogObject(int ID) {
  // The map holds handles, so a dog destroyed since then reads as null here and a new one is made
  // in its place.
  if (auto it = allDogs.find(ID); it != allDogs.end())
    if (DogController* dog = it->second.Get()) return dog;
  if (dogTemplates.empty()) return nullptr;
  // ID 3 takes the template at index 2. ID 0 gives -1, which is clamped to the first.
  const std::string& path = Utility::GetObjectForLevel(std::span<const std::string>(dogTemplates), ID - 1);
  engine::GameObject* object = engine::Templates::Instantiate(path, dogsContainer.Get() ? dogsContainer.Get() : transform());
  if (!object) return nullptr;
  object->SetActive(true);
  DogController* dog = object->GetComponent<DogController>();
  // The controller may sit on a child of the template's root.
  if (!dog) dog = object->GetComponentInChildren<DogController>(true);
  if (!dog) {
    // Without a controller the copy is of no use, so it is removed instead of being left in the
    // scene. Nothing is stored, so the next call tries again.
    engine::Destroy(object);
    return nullptr;
  }
  allDogs[ID] = dog;
  return dog;
}

DogController* DogHouseController::GetDogObject() {
  // A selection no catalogue dog has (a bad saved value) still gets a dog: ID 0, whose
  // template is the first.
  const DogData* dog = DogInUse();
  return GetDogObject(dog ? dog->ID : 0);
}

void DogHouseController::UpdateCurrentDog(DogController* dog) {
  // Hiding comes before showing: when the dog at home is also the new one, it ends up visible. A
  // null dog leaves the house empty, and DogEatFood then does nothing.
  if (DogController* home = currentDogController.Get())
    if (engine::GameObject* body = home->dogObject ? home->dogObject.Get() : home->gameObject()) body->SetActive(false);
  currentDogController = dog;
  if (!dog) return;
  engine::GameObject* body = dog->dogObject ? dog->dogObject.Get() : dog->gameObject();
  if (engine::Transform* inner = houseInnerPosition.Get()) {
    // The pose is copied in local terms, so the parents of the body and of the inner spot must
    // share one frame for the dog to land on it.
    body->transform()->SetLocalPosition(inner->localPosition());
    body->transform()->SetLocalRotation(inner->localRotation());
  }
  body->SetActive(true);
}

// The dog that arrives need not be the one that stays: the current selection decides, so a change
// of dog shows here.
void DogHouseController::DogReachedHome() { UpdateCurrentDog(GetDogObject()); }

void DogHouseController::DogEatFood(BoostModel& boostModel) {
  DogController* dog = currentDogController.Get();
  if (!dog || !boostModel.isActive) return;
  GameController& game = GameController::SharedInstance();
  const TouchCamera* camera = GameController::WorldTouchCamera();
  // Keeps the camera's present field of view; panFov serves only when there is no world camera.
  game.MakeCameraFollowObject(houseInnerPosition.Get(), camera ? camera->FieldOfView() : panFov);
  Invoke([this] { StopCameraFollow(); }, 1.0f);
  // The bowl stays out until DogDoneWithFood hides it, after the meal or when the dog is sent
  // home.
  if (engine::GameObject* bowl = dogFoodBowl.Get()) bowl->SetActive(true);
  dog->SwitchState(DogState::EatFood);
}

void DogHouseController::StopCameraFollow() {
  GameController& game = GameController::SharedInstance();
  game.StopCameraFollow();
  // Following turned the player's drag off; give the camera back as the tutorial's end does.
  game.RestoreCamera();
}

void DogHouseController::ShowDogLove() {
  engine::ParticleSystem* hearts = dogLoveParticle.Get();
  if (!hearts) return;
  if (DogController* dog = currentDogController.Get()) {
    engine::Transform* body = dog->dogObject ? dog->dogObject->transform() : dog->transform();
    hearts->transform()->SetParent(body, true);
    // Puts the hearts 0.6 above the body and 0.3 in front: a dog at (2, 0, 3) facing +z gets them
    // at (2, 0.6, 3.3).
    hearts->transform()->SetPosition(body->position() + 0.6f * glm::vec3(0.0f, 1.0f, 0.0f) + 0.3f * body->forward());
    hearts->transform()->SetLocalScale(glm::vec3(1.0f));
  }
  hearts->Play();
  // The hearts return to the house once they have played, so they do not stay attached to a dog
  // that may be hidden.
  Invoke([this] { RemoveLoveParticleParent(); }, hearts->duration);
}

void DogHouseController::RemoveLoveParticleParent() {
  engine::ParticleSystem* hearts = dogLoveParticle.Get();
  if (!hearts) return;
  hearts->transform()->SetParent(transform(), true);
  hearts->transform()->SetLocalScale(glm::vec3(1.0f));
}

void DogHouseController::DogDoneWithFood() {
  if (engine::GameObject* bowl = dogFoodBowl.Get()) bowl->SetActive(false);
}

// --- Cloud state -------------------------------------------------------------------------------

DogHouseController::UserState DogHouseController::GetUserState() const {
  UserState state;
  // Taken from the save and not from selectedIndex, so a dog chosen in the tutorial is not backed
  // up.
  state["DogSelected"] = std::to_string(DatabaseManager::GetInt(kDogUseKey, 1));
  for (const auto& [id, dog] : dogsDict) state["DogPurchased_" + std::to_string(id)] = dog->purchased ? "1" : "0";
  return state;
}

// Writes only to the save. The selection and catalogue in memory keep their values until
// Initialize and AddDogData read the save again.
void DogHouseController::SetServerState(const UserState& state) {
  int value = 0;
  if (auto it = state.find("DogSelected"); it != state.end() && ReadInt(it->second, value))
    DatabaseManager::SetInt(kDogUseKey, value);
  for (int id = 0; id <= kHighestBackedUpId; ++id) {
    auto it = state.find("DogPurchased_" + std::to_string(id));
    // An entry that is absent, unreadable or, like "2", neither 0 nor 1 leaves the saved flag as
    // it was.
    if (it != state.end() && ReadInt(it->second, value) && (value == 0 || value == 1))
      DatabaseManager::SetInt(PurchasedKey(id), value);
  }
}
