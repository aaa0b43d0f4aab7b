#pragma once
// The dog house: the kennel's catalogue of dogs, buying and granting dogs with golden
// biscuits, the dog in use, the camera focus on the house and its hint arrow. A component on
// the scene's dog-house object, found through IsoRef.dogHouseController.
//
// A dog has an ID (catalogue key, purchase flags) and an order (its place in the kennel and
// the value of "DogUseKey"). Main thread only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/objects/Transform.h"
#include "game/core/DogData.h"
#include "game/core/OrderedMap.h"

namespace engine {
class ParticleSystem;
}

class BoostModel;
class DogController;
class DogHouseViewController;

class DogHouseController : public engine::Component {
 public:
  using Catalogue = OrderedMap<int, std::shared_ptr<DogData>>;
  using UserState = std::map<std::string, std::string>;

  static constexpr const char* kDogUseKey = "DogUseKey";
  static constexpr const char* kDogPurchasedKey = "DogPurchasedKey";  // + the ID
  static constexpr const char* kDragonDenOpenedKey = "DragonDenOpened";
  static constexpr float kDogEntryDelay = 1.6f;
  static constexpr float kOpenViewDelay = 0.5f;
  static constexpr int kHighestBackedUpId = 20;

  // --- Start-up --------------------------------------------------------------------------
  // Empties the catalogue and takes the dog in use from "DogUseKey" (default 1). Called by
  // the game load before the data tables are read.
  void Initialize();
  // One "[DRAGONS]" row: the dog counts as owned when it is free or its saved
  // "DogPurchasedKey<ID>" is 1; a saved purchase of a paid dog sets isAnyDogPurchased. The
  // dog is filed under its ID; a repeated ID throws DuplicateKeyError.
  void AddDogData(std::shared_ptr<DogData> dog);
  // After the tables: the dog in use comes out 1.6 s later.
  void CallDragonOutFromDen();
  void DogEntry();

  // --- The dog in use and purchases --------------------------------------------------------
  // Makes the dog of that order the dog in use (saved outside the tutorial) and sends the
  // farm dog's cave the choice. Does not check ownership.
  void UseDragon(int order);
  // Buys (neither flag) or grants (a pack, or a free gift) the dog of that ID. False for an
  // unknown ID, and for too few biscuits (the shop opens outside the tutorial). A dog owned
  // already is not bought twice: true, with nothing charged, saved or sent.
  bool PurchaseDog(int ID, bool isStarterPack, bool gotNewDogForFree);
  // The shop's biscuit page; nothing in tutorial mode.
  void OpenMarketForGoldenBiscuits();

  // --- Lookups ---------------------------------------------------------------------------
  // The kennel view's first opening: files every dog by its order and keeps the view.
  void ViewLoaded(DogHouseViewController* view);
  int OrderToID(int order) const;  // 0 when none (always before the kennel's first opening)
  int IDToOrder(int id) const;     // 0 when none
  bool IsDogAtIndexBeenPurchased(int id) const;
  int DogCostAtIndex(int id) const;  // 0 when not in the catalogue
  void ChangeCostForDog(int ID, int cost);
  bool IsEasterDogAvailable() const;
  int GetEasterDogCost() const;
  void FreeEasterDog();
  std::string GetSelectedDogName() const;  // "Scruffy" when no dog has the selected order
  std::string GetDogNameForID(int ID) const;  // "DogName<ID>" when not in the catalogue
  std::vector<int> GetUnlockedDogs() const;   // IDs 0 to 20 saved as bought, ascending

  // --- The kennel and the camera -----------------------------------------------------------
  void OpenViewForEasterDog();
  void OpenView();
  void PanToBuilding(const glm::vec3& offset);
  void GetInFocus();
  void GetInFocusAndOpenView();
  void GetInFocusWithDogEntry();
  void ShowArrow();
  void HideArrow();
  // Refreshes the kennel view once it has been loaded.
  void UpdateUI();
  // After a farm reset: the next kennel opening scrolls to the dog in use.
  void ResetState();

  // --- The herding dog ---------------------------------------------------------------------
  // The herding dog of that ID, made under dogsContainer from dogTemplates at ID - 1 (the
  // list clamps the index) the first time; null when the template has no DogController.
  DogController* GetDogObject(int ID);
  // The herding dog of the dog in use (ID 0, the first template, when no catalogue dog has
  // the selected order).
  DogController* GetDogObject();
  // That dog becomes the one at home, at the house's inner spot; the one there is hidden.
  void UpdateCurrentDog(DogController* dog);
  void DogReachedHome();
  // The running-bonus boost: the dog at home runs to its bowl and eats, the camera on it.
  void DogEatFood(BoostModel& boostModel);
  void StopCameraFollow();
  void ShowDogLove();
  void RemoveLoveParticleParent();
  void DogDoneWithFood();

  // --- Cloud state -------------------------------------------------------------------------
  // "DogSelected" (the saved "DogUseKey") and "DogPurchased_<ID>" ("1" or "0") per catalogue dog.
  UserState GetUserState() const;
  // The offered restore of the same entries; values that do not read are skipped.
  void SetServerState(const UserState& state);

  bool IsAnyDogPurchased() const { return isAnyDogPurchased; }
  int SelectedDog() const { return selectedIndex; }
  const Catalogue& DogsDict() const { return dogsDict; }
  const Catalogue& Dogs() const { return dogsDict; }

  // --- Scene references ----------------------------------------------------------------------
  engine::Handle<engine::Transform> dogsContainer;
  engine::Handle<engine::Transform> merryGoRound;
  engine::Handle<engine::Transform> houseInnerPosition;
  engine::Handle<engine::Transform> dogFoodPosition;
  engine::Handle<engine::Transform> arrow;
  engine::Handle<engine::ParticleSystem> dogLoveParticle;
  engine::Handle<engine::GameObject> dogFoodBowl;
  std::vector<std::string> dogTemplates;  // herding dogs by ID - 1
  glm::vec3 panOffset{5.0f, 0.0f, -8.0f};
  float panFov = 15.0f;

  // --- State -----------------------------------------------------------------------------------
  Catalogue dogsDict;
  Catalogue dogsByOrderDict;  // filled when the kennel view is loaded
  std::map<int, engine::Handle<DogController>> allDogs;  // herding dogs by ID
  engine::Handle<DogHouseViewController> dogHouseViewController;
  engine::Handle<DogController> currentDogController;  // the herding dog at home
  int selectedIndex = -1;  // order of the dog in use
  int easterDogId = 14;
  bool isAnyDogPurchased = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  const DogData* Dog(int id) const;
  const DogData* DogInUse() const;  // the catalogue dog whose order is selectedIndex
  bool subscribed_ = false;
};
