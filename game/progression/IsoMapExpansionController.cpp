/*
 * Runs the base-building island: it makes sure the five buildings exist, sells their levels for
 * builder orbs, and decides when the camera, the tour and the notifications react. Rows may arrive
 * before the buildings do, so they are kept by type and handed over in Initialize. Orb reports
 * refresh totalOrbs and the count of affordable upgrades; purchases refresh minUpgradeCost and arm
 * the upgrade notification, which a later report fires. Initialize has to come before purchases
 * and reports, because it creates the buildings, loads the flags and subscribes to the orb events.
 */
#include "game/progression/IsoMapExpansionController.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/objects/GameObject.h"
#include "game/core/Configs.h"
#include "game/core/Constants.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/farm/DragonStateController.h"
#include "game/online/AnalyticsController.h"
#include "game/progression/BaloonController.h"
#include "game/progression/CastleController.h"
#include "game/progression/DragonNestController.h"
#include "game/progression/StatueController.h"
#include "game/progression/TempleController.h"
#include "game/ui/HudPanelViewController.h"
#include "game/ui/IsoExpansionHudViewController.h"
#include "game/ui/IsoExpansionTutorialViewController.h"
#include "game/ui/NotificationColumn.h"
#include "game/ui/NotificationController.h"
#include "game/ui/NotificationType.h"
#include "game/ui/ViewController.h"

namespace {

// Guards the type - 1 indexing below, which relies on the types from Castle to Nest being
// consecutive and starting at 1.
bool IsBuilding(BaseBuildingType type) { return type >= BaseBuildingType::Castle && type <= BaseBuildingType::Nest; }

constexpr const char* kTutorialKey = "IsTutorialCompleted";
constexpr const char* kLevelUpgradedKey = "IsLevelUpgraded";
constexpr const char* kNotificationClickedKey = "IsNotificationClicked";
// Unlike the other three flags, this one is not part of GetUserState, so it stays in the local
// store.
constexpr const char* kUpgradeNotificationKey = "UpgradeBaseBuildingNotification";

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// Null while there is no shared GameController or it holds no notification controller, so callers
// test the result before use.
NotificationController* Notifications() {
  return GameController::HasSharedInstance() ? GameController::SharedInstance().notificationController.Get() : nullptr;
}

CurrencyController* Currencies() {
  return GameController::HasSharedInstance() ? GameController::SharedInstance().currencyController.Get() : nullptr;
}

// Fills a slot in order of preference: a building already assigned, then one found among the
// island's children, then a new object under the island. Running it again changes nothing once the
// slot is filled.
template <class Building>
void Ensure(engine::Handle<Building>& slot, engine::Transform* island, const char* name) {
  if (slot.Get()) return;
  if (Building* placed = island->gameObject()->GetComponentInChildren<Building>()) {
    slot = placed;
    return;
  }
  engine::GameObject* object = engine::GameObject::Create(name);
  object->transform()->SetParent(island, false);
  slot = object->AddComponent<Building>();
}

}  // namespace

// The events are given this object as the receiver, so it has to leave them before it is gone.
IsoMapExpansionController::~IsoMapExpansionController() { Unsubscribe(); }

void IsoMapExpansionController::Subscribe() {
  // The flag keeps a second Initialize from subscribing twice, which would handle each orb report
  // twice.
  if (subscribed_) return;
  EventManager::BuilderOrbsDeducted.Subscribe(this, &IsoMapExpansionController::BuildingOrbsDeducted);
  EventManager::UpdateBuilderOrbs.Subscribe(this, &IsoMapExpansionController::CheckBaseBuildingUpgrade);
  subscribed_ = true;
}

void IsoMapExpansionController::Unsubscribe() {
  if (!subscribed_) return;
  EventManager::BuilderOrbsDeducted.Unsubscribe(this, &IsoMapExpansionController::BuildingOrbsDeducted);
  EventManager::UpdateBuilderOrbs.Unsubscribe(this, &IsoMapExpansionController::CheckBaseBuildingUpgrade);
  subscribed_ = false;
}

// --- Rows -----------------------------------------------------------------------------------

void IsoMapExpansionController::AddBuildingsData(std::shared_ptr<BaseExpansionBuildingData> data) {
  if (!data) throw std::invalid_argument("a base-building row must not be null");
  if (!IsBuilding(data->type)) return;
  // The castle, type 1, lands at index 0 and the nest, type 5, at index 4, the same order as
  // Buildings().
  const std::size_t index = std::size_t(data->type) - 1;
  // A building that exists already gets the row now; otherwise the stored row waits for
  // EnsureBuildings. This has to come before the move below, which empties data.
  if (BaseExpansionController* building = Buildings()[index]) building->AddBuildingData(data);
  baseBuildingData[index] = std::move(data);
}

std::shared_ptr<BaseExpansionBuildingData> IsoMapExpansionController::GetBuildingData(BaseBuildingType type) const {
  return IsBuilding(type) ? baseBuildingData[std::size_t(type) - 1] : nullptr;
}

std::array<BaseExpansionController*, 5> IsoMapExpansionController::Buildings() const {
  return {castleController.Get(), templeController.Get(), baloonController.Get(), statueController.Get(),
          dragonNestController.Get()};
}

// Every slot is filled before Buildings() is read, so the loop can use its pointers without null
// tests.
void IsoMapExpansionController::EnsureBuildings() {
  engine::Transform* island = transform();
  Ensure(castleController, island, "Castle");
  Ensure(templeController, island, "Temple");
  Ensure(baloonController, island, "Balloon");
  Ensure(statueController, island, "Statue");
  Ensure(dragonNestController, island, "Nest");
  const auto buildings = Buildings();
  for (std::size_t i = 0; i < buildings.size(); ++i) {
    buildings[i]->island = this;
    // A row kept by the island replaces the building's own. The error is logged only when neither
    // of them has one, and set-up then goes on with the other buildings.
    if (baseBuildingData[i]) {
      buildings[i]->AddBuildingData(baseBuildingData[i]);
    } else if (!buildings[i]->baseBuildingData) {
      engine::Log::Error("The island's " + ToString(BaseBuildingType(i + 1)) +
                         " has no [BASE BUILDING] row; it cannot be raised");
    }
  }
}

// --- Life cycle -----------------------------------------------------------------------------

void IsoMapExpansionController::Initialize() {
  Subscribe();
  // The tour on the island HUD answers for the tutorial unless one was set already.
  if (!tutorialHandler)
    if (engine::GameObject* tour = ViewController::Instance().isoExpansionTutorialViewController.Get())
      tutorialHandler = tour->GetComponent<IsoExpansionTutorialViewController>();
  isTutorialCompleted = DatabaseManager::GetBool(kTutorialKey, false);
  isLevelUpgraded = DatabaseManager::GetBool(kLevelUpgradedKey, false);
  isNotificationClicked = DatabaseManager::GetBool(kNotificationClickedKey, false);
  // The stored value arms the notification again, so one that was armed in an earlier session, or
  // fired but not answered, can still fire in this one.
  shouldFireNotification = upgradeNotificationSeen = DatabaseManager::GetBool(kUpgradeNotificationKey, false);

  // The buildings must exist and hold their rows before the loop initialises them.
  EnsureBuildings();
  for (BaseExpansionController* building :
       {static_cast<BaseExpansionController*>(castleController.Get()), static_cast<BaseExpansionController*>(baloonController.Get()),
        static_cast<BaseExpansionController*>(templeController.Get()),
        static_cast<BaseExpansionController*>(dragonNestController.Get()),
        static_cast<BaseExpansionController*>(statueController.Get())})
    building->Initialize();
  // A statue above level 0 shows that a purchase was already made, so the tutorial counts as
  // completed even if its stored flag says otherwise.
  if (statueController->CurrentLevel() > 0) isTutorialCompleted = true;

  if (DragonStateController* dogs = dragonStateController.Get()) dogs->Initialize();
  // Reads the current cost of each building, so it has to follow their initialisation.
  minUpgradeCost = CalculateMinUpgradeCost();
  CheckToTriggerNotification();
}

void IsoMapExpansionController::SaveState() {
  // shouldFireNotification is not stored itself; Initialize derives it from this value.
  DatabaseManager::SetBool(kUpgradeNotificationKey, upgradeNotificationSeen);
  DatabaseManager::SetBool(kTutorialKey, isTutorialCompleted);
  DatabaseManager::SetBool(kNotificationClickedKey, isNotificationClicked);
  DatabaseManager::SetBool(kLevelUpgradedKey, isLevelUpgraded);
}

std::map<std::string, std::string> IsoMapExpansionController::GetUserState() const {
  // Before Initialize the buildings may not exist yet: their stored levels stand in.
  auto level = [](const BaseExpansionController* building, const char* key, int fallback) {
    // The castle's fallback of 1 matches CastleController::LoadState, which uses the same default
    // for a missing level.
    return std::to_string(building ? building->CurrentLevel() : DatabaseManager::GetInt(key, fallback));
  };
  return {
      {"CastleLevel", level(castleController.Get(), "CastleLevel", 1)},
      {"StatueLevel", level(statueController.Get(), "StatueLevel", 0)},
      {"TempleLevel", level(templeController.Get(), "TempleLevel", 0)},
      {"BaloonLevel", level(baloonController.Get(), "BaloonLevel", 0)},
      {"DragonNestLevel", level(dragonNestController.Get(), "DragonNestLevel", 0)},
      {"IsTutorialCompleted", TrueFalse(isTutorialCompleted)},
      {"IsNotificationClicked", TrueFalse(isNotificationClicked)},
      {"IsLevelUpgraded", TrueFalse(isLevelUpgraded)},
  };
}

// --- Unlock and notifications ---------------------------------------------------------------

void IsoMapExpansionController::UnlockBaseBuildingArea() {
  // The unlock happens once: the flag is set before anything else, so a repeated call schedules no
  // second notification and sends no second impression event.
  if (isLevelUpgraded) return;
  isLevelUpgraded = true;
  if (HudPanelViewController* hud = ViewController::Instance().hudPanelViewController.Get()) hud->ManageGoToBaseButton();
  Invoke([this] { ShowBaseBuildingNotification(); }, kUnlockNotificationDelay);
  AnalyticsController::SendCustomEventWithUserData(std::string(Constants::UI_Base_Impression));
}

void IsoMapExpansionController::ShowBaseBuildingNotification() {
  if (NotificationController* notifications = Notifications()) notifications->HandleBaseBuildingNotification();
}

void IsoMapExpansionController::CheckToTriggerNotification() {
  // Covers a session that starts with the island unlocked but its notification unanswered;
  // UnlockBaseBuildingArea returns early in that case and would not show it again.
  if (isLevelUpgraded && !isNotificationClicked && Configs::BaseBuildingEnabled())
    Invoke([this] { ShowBaseBuildingNotification(); }, kLoadNotificationDelay);
}

void IsoMapExpansionController::UpgradeNotificationClicked() {
  // Both flags are cleared, the second so that the next SaveState does not store the notification
  // as armed.
  shouldFireNotification = false;
  upgradeNotificationSeen = false;
  // Passing false keeps the usual checks: with the unlock notification unanswered, that one opens
  // instead of the island, and an open view or the farm tutorial stops the switch.
  SwitchToIsoBaseView(false);
}

// --- Camera ---------------------------------------------------------------------------------

void IsoMapExpansionController::SwitchToIsoBaseView(bool throughNotification) {
  ViewController& views = ViewController::Instance();
  // This test comes before the tutorial and view checks, so an unanswered unlock notification
  // opens even while another view is shown.
  if (!isNotificationClicked && !throughNotification) {
    if (views.notificationViewController) views.notificationViewController->OpenBaseBuildingNotification();
    return;
  }
  const bool farmTutorial = GameController::HasSharedInstance() && GameController::SharedInstance().IsTutorialMode;
  // Arriving through the notification skips this check, because the notification may itself be the
  // view that is shown.
  if (!throughNotification && (farmTutorial || views.AnyViewShown())) return;
  CameraTransition();
  if (DragonStateController* dogs = dragonStateController.Get()) dogs->ManageDragonsByCost();
  // The HUD is shown even when CameraTransition found no target and left the camera where it was.
  views.ShowIsoExpansionHud();
}

void IsoMapExpansionController::CameraTransition() {
  // The camera needs the island's target in the scene; without it the camera stays.
  engine::Transform* target = cameraPanTarget.Get();
  if (target && GameController::HasSharedInstance()) GameController::SharedInstance().SwitchToBaseBuildingIsoView(target, fov);
}

void IsoMapExpansionController::SwitchCameraToBase() {
  Invoke(
      [this] {
        CameraTransition();
        // The handler is read when the delay runs out, not when it was scheduled, so a tour that
        // has cleared or replaced it by then is respected.
        if (tutorialHandler) tutorialHandler->ReturnGuide();
      },
      kSwitchCameraDelay);
}

void IsoMapExpansionController::CameraPanEnded() {
  // Pans also end here when no tour is running or it is not waiting for the guide; the camera then
  // stays where the pan left it.
  if (tutorialHandler && tutorialHandler->TakeGuideReturn()) SwitchCameraToBase();
}

void IsoMapExpansionController::ShowFirstDialogue() {
  if (!tutorialHandler) return;
  // The set-up has to come before the dialog, which is the tour's first speech.
  tutorialHandler->Init();
  tutorialHandler->ShowStartingDialog();
}

void IsoMapExpansionController::HideBuildButton() {
  if (engine::GameObject* object = ViewController::Instance().isoExpansionHudViewController.Get())
    if (auto* hud = object->GetComponent<IsoExpansionHudViewController>()) hud->SetBuildButton(false);
}

bool IsoMapExpansionController::TutorialWaitsForPurchase() const {
  return tutorialHandler && tutorialHandler->allowedToClickOnBuy;
}

// --- Buildings ------------------------------------------------------------------------------

BaseExpansionController* IsoMapExpansionController::GetBaseControllerByType(int type) {
  if (type < 1 || type > 5) return nullptr;
  BaseExpansionController* building = Buildings()[std::size_t(type) - 1];
  // The lookup has a side effect: UpgradeBuilding sends this name with its analytics event, so a
  // lookup of another building in between would change the name sent.
  if (building) buildingName = building->AnalyticsName();
  return building;
}

// With the castle at 2 and the others at 2, 2, 3 and 2 the castle may be raised; with one of them
// at 1 it may not. A missing building also blocks it.
bool IsoMapExpansionController::IsCastleUpgradeAble() const {
  const CastleController* castle = castleController.Get();
  if (!castle) return false;
  const int level = castle->CurrentLevel();
  for (const BaseExpansionController* other :
       {static_cast<const BaseExpansionController*>(baloonController.Get()),
        static_cast<const BaseExpansionController*>(statueController.Get()),
        static_cast<const BaseExpansionController*>(dragonNestController.Get()),
        static_cast<const BaseExpansionController*>(templeController.Get())})
    if (!other || other->CurrentLevel() < level) return false;
  return true;
}

// A missing building counts as not finished, so the answer is false until all five exist.
bool IsoMapExpansionController::AllBuildingsAtMaxLevel() const {
  for (const BaseExpansionController* building : Buildings())
    if (!building || !building->IsAtMaxLevel()) return false;
  return true;
}

bool IsoMapExpansionController::HasUpgradeMade() const {
  // The level given is the one that does not count yet: a temple at 1 is an upgrade, while a
  // statue or castle at 1 is not.
  auto above = [](const BaseExpansionController* b, int level) { return b && b->CurrentLevel() > level; };
  return above(baloonController.Get(), 0) || above(templeController.Get(), 0) || above(dragonNestController.Get(), 0) ||
         above(statueController.Get(), 1) || above(castleController.Get(), 1);
}

double IsoMapExpansionController::CalculateMinUpgradeCost() const {
  // Without buildings the result stays infinite, which no finite orb total reaches, so no upgrade
  // notification can fire on it.
  double cheapest = std::numeric_limits<double>::infinity();
  for (const BaseExpansionController* building : Buildings())
    if (building) cheapest = std::min(cheapest, building->GetCurrentUpgradeCost());
  return cheapest;
}

// Buys one level. The refusals all come first and change no orbs, level or tutorial flag; after
// them the order is deduct, raise, report, then recompute what the notifications depend on.
void IsoMapExpansionController::UpgradeBuilding(int type) {
  BaseExpansionController* building = GetBaseControllerByType(type);
  if (!building) {
    engine::Log::Error("No island building of type " + std::to_string(type) + " to raise");
    return;
  }
  ViewController& views = ViewController::Instance();
  // The castle's level rule is tested before the price, so a player who fails both sees the castle
  // view and not the one about orbs.
  if (type == int(BaseBuildingType::Castle) && !IsCastleUpgradeAble()) {
    HideBuildButton();
    views.CreateView(ViewController::GetViewModel(View::CastleNotUpdgradeableView, ViewTransition::BounceView));
    return;
  }
  CurrencyController* currencies = Currencies();
  const double cost = building->GetCurrentUpgradeCost();
  const double held = currencies ? currencies->BuilderOrbs() : 0;
  // Without a currency controller the purchase is refused the same way as one the player cannot
  // pay for, even at a cost of 0.
  if (!currencies || cost > held) {
    HideBuildButton();
    views.CreateView(ViewController::GetViewModel(View::NotEnoughBuilderOrbsView, ViewTransition::BounceView));
    return;
  }
  // The tour ends with its purchase only once the purchase is sure to go through: a refused
  // one leaves the tour waiting at its buy step.
  if (!isTutorialCompleted) {
    isTutorialCompleted = true;
    if (tutorialHandler) tutorialHandler->BuyClicked();
    AnalyticsController::SendCustomEventWithUserData(std::string(Constants::Base_Tutorial_Complete));
  }
  // The cost was read before the level rises; reading it afterwards could charge the price of the
  // following level.
  currencies->DeductBuilderOrbs(cost);
  building->SetCurrentLevel(building->CurrentLevel() + 1);
  // Turns the new level into a letter: level 1 gives 65, which is A, and level 3 gives C. Only
  // levels 1 to 26 map to capital letters.
  buildingLevel = std::string(1, char(building->CurrentLevel() + 64));
  AnalyticsController::SendOrbBuildingConstructedAnalytics(buildingName, buildingLevel);
  minUpgradeCost = CalculateMinUpgradeCost();
  // Compares with the total from the latest orb report. With 300 orbs and a cheapest upgrade of
  // 500 the notification is armed, and it fires on the first report of 500 or more.
  if (minUpgradeCost > totalOrbs) shouldFireNotification = upgradeNotificationSeen = true;
  if (NotificationController* notifications = Notifications())
    notifications->RemoveNotification(NotificationType::BaseBuildingUpgradeNotification);
  // The island HUD's camera button follows the buildings raised.
  EventManager::BaseBuildingUpgradeMade();
}

void IsoMapExpansionController::CheckBaseBuildingUpgrade(double orbsPerSecond, double total) {
  (void)orbsPerSecond;
  // The total is kept because UpgradeBuilding compares against it between reports.
  totalOrbs = total;
  int count = 0;
  const auto buildings = Buildings();
  for (std::size_t i = 0; i < buildings.size(); ++i) {
    const BaseExpansionController* building = buildings[i];
    // Each upgrade is measured against the whole total, not against what the others would leave:
    // with 100 orbs, two upgrades at 80 each both count.
    if (!building || building->IsAtMaxLevel() || building->GetCurrentUpgradeCost() > totalOrbs) continue;
    // Index 0 is the castle, which needs the other buildings at its level as well as the orbs.
    if (i == 0 && !IsCastleUpgradeAble()) continue;
    ++count;
  }
  totalUpgradeableItems = count;
  EventManager::DoUpdateUpgradeableItems(count);
  if (isTutorialCompleted && totalOrbs >= minUpgradeCost && shouldFireNotification) {
    // Disarmed before firing, so the reports that follow stay quiet until another purchase arms it
    // again.
    shouldFireNotification = false;
    if (NotificationController* notifications = Notifications()) notifications->HandleBaseBuildingUpgradeNotification();
  }
}

// --- Not called by the game -----------------------------------------------------------------

void IsoMapExpansionController::UpgradeBuildingByType(int type) {
  // Charges nothing and leaves minUpgradeCost as it was; the lookup still changes buildingName.
  if (BaseExpansionController* building = GetBaseControllerByType(type))
    building->SetCurrentLevel(building->CurrentLevel() + 1);
}

void IsoMapExpansionController::CheckForTutorial() {
  // The same rule Initialize applies: a raised statue means the tour's purchase was made.
  if (const StatueController* statue = statueController.Get(); statue && statue->CurrentLevel() > 0)
    isTutorialCompleted = true;
}

void IsoMapExpansionController::BuildingLevelChanged(BaseExpansionController& building, int level) {
  // Writes the level directly instead of through SetCurrentLevel, so it has to save and load the
  // model itself. SaveState comes after the assignment so that it sees the new level.
  building.currentLevel = level;
  building.SaveState();
  building.LoadBuilding(level);
}

void IsoMapExpansionController::BuildingOrbsDeducted() {
  // The cost is refreshed before the comparison, then the notification is armed by the same rule
  // as in UpgradeBuilding.
  minUpgradeCost = CalculateMinUpgradeCost();
  if (totalOrbs < minUpgradeCost) shouldFireNotification = upgradeNotificationSeen = true;
}
