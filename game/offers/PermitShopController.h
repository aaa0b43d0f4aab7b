#pragma once
// The permit shop: a building on the farm that sells permits for golden wool. Each permit is
// bought once and raises one epic research to its maximum at once; a permit whose epic
// research the player has already started costs nothing (decided when the page first opens
// in a run). The rows come from "[PERMITS]"; each purchase is kept under
// "PermitPurchasedKey<id>". Main thread only.

#include <map>
#include <memory>
#include <string>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "engine/objects/Transform.h"
#include "game/core/OrderedMap.h"
#include "game/core/PermitData.h"

class PermitShopViewController;

// The names analytics gives the permit ids; an id past the list is named by its number.
enum class PermitType { VehiclePermit = 0, HousingPermit = 1, ResearchPermit = 2 };
std::string PermitTypeName(int permitId);

class PermitShopController : public engine::Component {
 public:
  static constexpr float kPanFOV = 15.0f;
  static constexpr int kMaxPans = 3;  // "PanToPermitShop" up to this still pans
  static constexpr float kNotificationDelay = 120.0f;
  static constexpr int kGoldenWoolShopPage = 1;

  // Makes the permit table empty.
  void Initialize();
  // `purchased` from the saved bool "PermitPurchasedKey<permitID>" (a purchase sets
  // boughtAnyPermit); a non-zero saved "EpicResearchesCountKey<permitEpicID>" moves to
  // "EpicResearchLevelKey<permitEpicID>" and the old key becomes 0. Filed by permitID; a
  // repeated id throws DuplicateKeyError.
  void AddPermitData(std::shared_ptr<PermitData> data);

  // A cell's buy button. Short of golden wool: the shop's golden-wool page opens and nothing
  // is deducted. A permit already bought, not offered or unknown is refused (error log),
  // deducting nothing. Returns whether the permit was granted.
  bool BuyPermit(int permitId);
  // The first opening of the page in a run: offered permits whose epic research has a level
  // already become free for the rest of the run.
  void ViewLoaded(PermitShopViewController* view);
  // A tap on the building: the first four taps (counted in "PanToPermitShop") pan to it.
  void BuildingClicked();
  void PanToBuilding();

  // Cloud backup: "PermitPurchased_<id>" = "1" or "0" per permit, from the saved purchases.
  std::map<std::string, std::string> GetUserState() const;
  const OrderedMap<int, std::shared_ptr<PermitData>>& Permits() const { return permitsDict; }
  bool BoughtAnyPermit() const { return boughtAnyPermit; }
  const PermitData* Find(int permitId) const;

  // "IsPermitShopAlreadyOpened" is false and the stored "SessionNumber" is above 1.
  static bool ShouldFirePermitShopNotification();
  // Waits 120 s, then raises the permit-shop notification when it should fire. Nothing in the
  // game starts it.
  engine::Routine PermitShopNotificationViewCr();

  OrderedMap<int, std::shared_ptr<PermitData>> permitsDict;
  engine::Handle<engine::Transform> building;  // where the camera pans (this object's when unset)
  float PanFOV = kPanFOV;
  engine::Handle<PermitShopViewController> permitShopController;  // the page, once opened
  bool forcePan = false;
  bool boughtAnyPermit = false;

 private:
  void PermitPurchaseSuccessFull(PermitData& permit, bool playStamp);
};
