#pragma once
// The base-building island: five buildings (castle, temple, balloon, statue, nest) raised
// level by level with builder orbs. The castle may only be raised while no other building is
// below its level. The island is unlocked by the wool-level progression, raises the
// island-unlocked notification until it is answered, and arms an upgrade notification when a
// purchase leaves the cheapest upgrade out of reach (it fires once the orbs reach it).
//
// Placed in the scene on the "Island" object. Buildings the scene does not place are created
// on it at Initialize, without models; a missing camera target leaves the camera where it is.

#include <array>
#include <map>
#include <memory>
#include <string>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/Transform.h"
#include "game/core/BaseBuildingType.h"
#include "game/core/BaseExpansionBuildingData.h"
#include "game/core/CheckedRef.h"
#include "game/core/UserStateRestore.h"

class BaseExpansionController;
class BaloonController;
class CastleController;
class CurrencyController;
class DragonNestController;
class DragonStateController;
class GameController;
class StatueController;
class TempleController;
class ViewController;

// The island tour's side of the purchase and of the way back to the island; the tour sets
// itself as the island's tutorialHandler.
class IsoExpansionTutorialHandler {
 public:
  virtual ~IsoExpansionTutorialHandler() = default;
  // The tour starts: its set-up, then its first speech.
  virtual void Init() {}
  virtual void ShowStartingDialog() {}
  // The first purchase was made.
  virtual void BuyClicked() = 0;
  // The camera is back on the island: the guide returns to its place.
  virtual void ReturnGuide() {}
  // A camera pan ended: whether the camera should now go back to the island for the guide.
  virtual bool TakeGuideReturn() { return allowedToClickOnBackToBase; }
  bool allowedToClickOnBuy = false;
  bool allowedToClickOnBackToBase = false;
};

class IsoMapExpansionController : public engine::Component {
 public:
  static constexpr float kIslandFieldOfView = 23.0f;
  static constexpr float kUnlockNotificationDelay = 5.0f;
  static constexpr float kLoadNotificationDelay = 3.0f;
  static constexpr float kSwitchCameraDelay = 2.0f;

  IsoMapExpansionController() = default;
  ~IsoMapExpansionController() override;

  // Subscribes to the orb events, loads the flags, initialises the buildings (castle,
  // balloon, temple, nest, statue) and the island dogs, computes the cheapest upgrade and
  // schedules the unlock notification when it is still unanswered.
  void Initialize();
  // The four flags; the levels are stored by the buildings whenever they change.
  void SaveState();
  // The five levels as decimal text and the three flags as "True"/"False".
  std::map<std::string, std::string> GetUserState() const;
  // The camera switch: through the unlock notification, or outside the farm tutorial with no
  // view shown. Before the unlock notification is answered, other callers open it instead.
  void SwitchToIsoBaseView(bool throughNotification);
  // Opens the island once the farm has left its first wool level.
  void UnlockBaseBuildingArea();
  void ShowBaseBuildingNotification();
  // The purchase of the next level of the building of that type (1 to 5).
  void UpgradeBuilding(int type);
  // The upgrade notification's take-me-there: disarms it and goes to the island.
  void UpgradeNotificationClicked();
  void CameraTransition();
  // A camera pan ended while the tour waits for its way back: back to the island after 2 s.
  void SwitchCameraToBase();
  // The touch camera's pans end here: the tour may want the camera back on the island.
  void CameraPanEnded();
  // The island HUD starts the tour on its first showing.
  void ShowFirstDialogue();
  void HideBuildButton();

  bool IsCastleUpgradeAble() const;
  bool AllBuildingsAtMaxLevel() const;
  // Anything beyond the starting castle and the tour's statue.
  bool HasUpgradeMade() const;
  // The building of that type (1 to 5), naming it for the next analytics event; null else.
  BaseExpansionController* GetBaseControllerByType(int type);
  // The smallest current cost of the five (a building at its top counts with its last cost).
  double CalculateMinUpgradeCost() const;
  // The orb report: counts the affordable upgrades and fires an armed upgrade notification.
  void CheckBaseBuildingUpgrade(double orbsPerSecond, double totalOrbs);
  // Whether the tour waits for its purchase (the camera then frames the model itself).
  bool TutorialWaitsForPurchase() const;

  // Not called by the game: a free level of the type; the tutorial flag from the statue; a
  // level set, stored and shown; the handler of an orb deduction (nothing raises it).
  void UpgradeBuildingByType(int type);
  void CheckForTutorial();
  void BuildingLevelChanged(BaseExpansionController& building, int level);
  void BuildingOrbsDeducted();

  // --- Flags ----------------------------------------------------------------------------
  bool isTutorialCompleted = false;
  bool isNotificationClicked = false;
  bool isLevelUpgraded = false;
  bool shouldFireNotification = false;
  bool upgradeNotificationSeen = false;
  double minUpgradeCost = 0;
  double totalOrbs = 0;
  int totalUpgradeableItems = 0;
  std::string buildingName;
  std::string buildingLevel;

  // --- Scene settings -------------------------------------------------------------------
  engine::Handle<CastleController> castleController;
  engine::Handle<TempleController> templeController;
  engine::Handle<BaloonController> baloonController;
  engine::Handle<StatueController> statueController;
  engine::Handle<DragonNestController> dragonNestController;
  SceneRef<DragonStateController> dragonStateController{"IsoMapExpansionController.dragonStateController"};
  engine::Handle<engine::Transform> cameraPanTarget;
  float fov = kIslandFieldOfView;
  IsoExpansionTutorialHandler* tutorialHandler = nullptr;

  // The cloud restore: the five building levels and the three "True"/"False" flags, each
  // present entry into the key of its name.
  static void SetServerState(const std::map<std::string, std::string>& updatedState) {
    UserStateRestore::RestoreIsland(updatedState);
  }

  // The building of the row's type (1 to 5) keeps it, a later row replacing an earlier one;
  // a row of any other type is dropped.
  void AddBuildingsData(std::shared_ptr<BaseExpansionBuildingData> data);
  // The row the building of that type keeps, or nullptr.
  std::shared_ptr<BaseExpansionBuildingData> GetBuildingData(BaseBuildingType type) const;

  // By type - 1: castle, temple, balloon, statue, nest.
  std::array<std::shared_ptr<BaseExpansionBuildingData>, 5> baseBuildingData;

  // The five buildings by type - 1 (null before Initialize when the scene places none).
  std::array<BaseExpansionController*, 5> Buildings() const;

 private:
  void EnsureBuildings();
  void CheckToTriggerNotification();
  void Subscribe();
  void Unsubscribe();
  bool subscribed_ = false;
};
