/*
 * Keeps the list of waiting notifications and passes each change on to the bubble column, if there
 * is one. Game events reach the Handle methods, which decide whether a record may be added,
 * replaced or left alone, and then go through AddNotification and RemoveNotification. The list
 * owns the records together with whoever else holds the shared pointer, while the column is handed
 * plain references. The constructor subscribes to the events and restores the saved entries;
 * SaveState writes finished missions only, numbered from 0 without gaps, which LoadState relies
 * on. ResetState clears the kinds that do not survive a reset and writes the rest.
 */
#include "game/ui/NotificationController.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "game/core/ColorConstants.h"
#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/offers/VideoAdsController.h"
#include "game/progression/LevelProgressionController.h"
#include "game/progression/MissionController.h"
#include "game/progression/MissionModel.h"
#include "game/ui/AdsNotificationModel.h"
#include "game/ui/BoostAvailableNotificationModel.h"
#include "game/ui/DailyBonusNotificationModel.h"
#include "game/ui/F2PNotificationModel.h"
#include "game/ui/GPSignInNotificationModel.h"
#include "game/ui/GeneralNotificationModel.h"
#include "game/ui/TapResearchSurveyNotificationModel.h"
#include "game/ui/HatcheryEmptyNotificationModel.h"
#include "game/ui/HatcheryFillNotificationModel.h"
#include "game/ui/MissionNotificationModel.h"
#include "game/ui/NotificationColumn.h"
#include "game/ui/PackageNotificationModel.h"
#include "game/ui/TrophyNotificationModel.h"
#include "game/ui/WarningNotificationModel.h"

namespace {

using NT = NotificationType;
using VT = NotificationViewType;

// The sRGB decoding curve: a straight line near black, a power curve above it. For the yellow
// below, green 235/255 = 0.922 takes the power branch and gives about 0.831, while blue 4/255 =
// 0.0157 takes the line and gives about 0.0012. Red at 1 stays 1.
float ToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

// Alpha is passed through unchanged, since it is opacity and not an sRGB-coded channel.
engine::Color Linear(const engine::Color& c) { return engine::Color(ToLinear(c.r), ToLinear(c.g), ToLinear(c.b), c.a); }

// The engine's yellow (1, 0.92, 0.016), which the offer and trophy bubbles use in linear space.
engine::Color YellowLinear() { return Linear(engine::Color(1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f)); }

// Builds the database key of one entry by appending its position without padding, so position 0
// adds "0" and position 12 adds "12". Writer and reader must both use it for the keys to match.
std::string Indexed(std::string_view key, int index) { return std::string(key) + std::to_string(index); }

}  // namespace

// LoadState runs inside the constructor and sends restored records through AddNotification, so a
// column passed in must already be able to take bubbles. A null column is allowed.
NotificationController::NotificationController(NotificationColumn* column) : notificationViewController(column) {
  RegisterEvents();
  LoadState();
}

// The events hold a pointer to this controller, so the subscriptions must end before it is gone.
NotificationController::~NotificationController() { UnRegisterEvents(); }

// Listing comes before the column is told, so a column that asks back about the record finds it
// listed. There is no check for duplicates here: callers that want one entry of a kind test for it
// first, as AddOnce does. A null record is ignored.
void NotificationController::AddNotification(std::shared_ptr<NotificationModel> nModel) {
  if (!nModel) return;
  list.push_back(nModel);
  if (notificationViewController) notificationViewController->AddNotification(*nModel);
}

// Compares addresses, not types or contents, so two records of the same kind are told apart.
bool NotificationController::IsListed(const NotificationModel& nModel) const {
  return std::any_of(list.begin(), list.end(), [&](const auto& m) { return m.get() == &nModel; });
}

// Removes this very record and fires the removal event, which the overload by type does not do. A
// record that is not listed changes nothing and fires nothing, so a repeated call is harmless.
void NotificationController::RemoveNotification(NotificationModel& nModel) {
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& m) { return m.get() == &nModel; });
  if (it == list.end()) return;
  // Hold the record while the event's handlers and the column still look at it. It leaves
  // the list before the event, so a view that closes on the event and removes it again
  // finds it gone instead of raising the event once more.
  std::shared_ptr<NotificationModel> keep = *it;
  list.erase(it);
  EventManager::DoFireRemoveNotificationItemEvent(*keep);
  if (notificationViewController) notificationViewController->RemoveItemOnAnimationCompletion(*keep);
}

// Takes away only the first listed record of the type, the oldest one, as new records go to the
// end. With two daily bonuses listed, one call leaves the second. Handlers of the removal event
// are not told; code that depends on them has to use the overload taking a record.
void NotificationController::RemoveNotification(NotificationType type) {
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& m) { return m->type == type; });
  if (it == list.end()) return;
  std::shared_ptr<NotificationModel> keep = *it;
  list.erase(it);
  if (notificationViewController) notificationViewController->RemoveItemOnAnimationCompletion(*keep);
}

bool NotificationController::IsNotificationAdded(NotificationType type) const {
  return GetNotificationModel(type) != nullptr;
}

// More than one record of a kind can be listed, for example package deliveries, so this can exceed
// 1.
int NotificationController::NotificationAddedCount(NotificationType type) const {
  return static_cast<int>(std::count_if(list.begin(), list.end(), [&](const auto& m) { return m->type == type; }));
}

// Returns the oldest record of the type, or null. The pointer is borrowed: it stays good only
// while the list or another shared pointer holds the record, so don't use it after removing the
// record.
NotificationModel* NotificationController::GetNotificationModel(NotificationType type) const {
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& m) { return m->type == type; });
  return it == list.end() ? nullptr : it->get();
}

// An unlisted record counts as not shown, whatever the column would say, and so does any record
// when there is no column.
bool NotificationController::IsViewShown(const NotificationModel& nModel) const {
  return IsListed(nModel) && notificationViewController && notificationViewController->IsViewShown(nModel);
}

// Without a column the answer is true, unlike IsViewShown, which is then false. Together these let
// the house warning be replaced when nothing is displayed, since no flight has to be waited for.
// This method does not check that the record is listed.
bool NotificationController::IsBubbleInPlace(const NotificationModel& nModel) const {
  return !notificationViewController || notificationViewController->IsBubbleInPlace(nModel);
}

void NotificationController::TapNotification(NotificationModel& nModel) {
  // The column ignores a model without a bubble on screen (the gift box can be tapped
  // before its bubble arrives), so an early tap does nothing.
  if (IsListed(nModel) && notificationViewController) notificationViewController->OpenNotificationView(nModel);
}

// Adds a record for every call, so two deliveries give two entries even with the same reward. The
// shared record is returned so that the caller can later remove or tap this one and not merely the
// first of its kind.
std::shared_ptr<PackageNotificationModel> NotificationController::CreatePackageDeliveryNotification(
    RewardType type, double rewardQuantity) {
  auto model = std::make_shared<PackageNotificationModel>(type, rewardQuantity);
  AddNotification(model);
  return model;
}

// Unlike HandleGPSignInNotification, this adds without looking for a listed prompt and keeps the
// placement that triggered it.
std::shared_ptr<GPSignInNotificationModel> NotificationController::CreateGPSignInNotification(
    GPSignInTriggerPlacement placement) {
  auto model = std::make_shared<GPSignInNotificationModel>(placement);
  AddNotification(model);
  return model;
}

// Keeps at most one record of a type: while one is listed, a further call is dropped along with
// its view type and colour. The colour is set before AddNotification because the column receives
// the record there and may read it at once.
void NotificationController::AddOnce(NotificationType type, NotificationViewType viewType,
                                     const engine::Color& color) {
  if (IsNotificationAdded(type)) return;
  auto model = std::make_shared<GeneralNotificationModel>(type, viewType);
  model->bgColor = color;
  AddNotification(model);
}

// This handler and those after it, down to HandleBanklevelNotification, are not subscribed in
// RegisterEvents, so they run only when called directly.
void NotificationController::HandleDragonDenNotification() {
  AddOnce(NT::DragonDenNotification, VT::DragonDenView, engine::Color(0, 0, 0, 0));
}
// Uses a different enumerator from HandlePermitShopNotification although both open the same view,
// so AddOnce does not count one as a duplicate of the other.
void NotificationController::HandlePermiShopNotification() {
  AddOnce(NT::PermitshopkNotification, VT::PermitShopView, engine::Color(0, 0, 0, 0));
}
// While a survey is listed, a new offer is dropped and its reward is not added to the waiting one.
void NotificationController::HandleTapResearchSurveyNotification(RewardType rewardType, double rewardQuantity) {
  if (IsNotificationAdded(NT::TapResearchSurveyNotification)) return;
  AddNotification(std::make_shared<TapResearchSurveyNotificationModel>(rewardType, rewardQuantity));
}
void NotificationController::HandleEasterDogNotification() {
  AddOnce(NT::EasterDogNotification, VT::EasterDogView, YellowLinear());
}
void NotificationController::HandleEasterStorkNotification() {
  AddOnce(NT::EasterStorkNotification, VT::EasterStorkView, ColorConstants::darkPink);
}
void NotificationController::HandleBaseBuildingNotification() {
  AddOnce(NT::BaseBuildingNotification, VT::BaseBuildingNotificationView, YellowLinear());
}
void NotificationController::HandleBaseBuildingUpgradeNotification() {
  AddOnce(NT::BaseBuildingUpgradeNotification, VT::BaseBuildingUpgradeNotificationView, YellowLinear());
}
void NotificationController::HandleBanklevelNotification() {
  AddOnce(NT::BankLevelNotification, VT::BankLevelView, Constants::PackageNotificationColor);
}

// Walks one warning through its stages. A first call with 80 lists a warning at 80, and a later 90
// changes nothing, not even the stored percentage. A 100 replaces it with a full warning, and
// further calls at full only punch the bubble if animateScale is set. Passing enable as false
// removes the first listed house warning.
void NotificationController::HandleHouseWarningNotification(bool enable, float utilizationPercentage,
                                                            bool animateScale) {
  if (!enable) {
    RemoveNotification(NT::HouseWarningNotification);
    return;
  }
  // The cast can fail on a record of the right type but another class, so presence is tested
  // separately by type. A null here alone does not mean that nothing is listed.
  auto* listed = dynamic_cast<WarningNotificationModel*>(GetNotificationModel(NT::HouseWarningNotification));
  if (!IsNotificationAdded(NT::HouseWarningNotification)) {
    AddNotification(std::make_shared<WarningNotificationModel>(NT::HouseWarningNotification, utilizationPercentage));
    return;
  }
  if (!listed) return;  // a record of the kind without a percentage: nothing to compare
  // The comparison is exact: 99.9 does not count as full, so callers have to pass precisely 100 to
  // raise the full warning.
  if (utilizationPercentage == 100.0f && listed->percentage < 100.0f) {
    // Leaves the old warning alone while its view is open or its bubble is still on the way. Its
    // percentage stays below 100, so the next call with 100 tries again and no upgrade needs to be
    // remembered.
    if (IsViewShown(*listed) || !IsBubbleInPlace(*listed)) return;
    // The list may have held the last reference, so listed must not be touched after this line.
    RemoveNotification(*listed);
    AddNotification(std::make_shared<WarningNotificationModel>(NT::HouseWarningNotification, 100.0f));
  } else if (listed->percentage == 100.0f && animateScale) {
    // This branch looks at the listed percentage, not the new one: once the warning is full, a
    // call with 95 still punches it.
    if (notificationViewController) notificationViewController->PlayPunchNotificationAnimation(*listed);
  }
}

// Follows the house warning up to the first entry, then differs: a full depot does not wait for
// the bubble to arrive, an open view does not hold back the new warning, and a warning already
// full is never punched.
void NotificationController::HandleShippingDepotWarningNotification(bool enable, float utilizationPercentage) {
  if (!enable) {
    RemoveNotification(NT::ShipingDepotWarningNotification);
    return;
  }
  auto* listed = dynamic_cast<WarningNotificationModel*>(GetNotificationModel(NT::ShipingDepotWarningNotification));
  if (!IsNotificationAdded(NT::ShipingDepotWarningNotification)) {
    AddNotification(
        std::make_shared<WarningNotificationModel>(NT::ShipingDepotWarningNotification, utilizationPercentage));
    return;
  }
  if (!listed) return;
  // Only a step from below 100 to exactly 100 goes further. A listed 70 with a new 85 stops here,
  // and so does a listed 100.
  if (utilizationPercentage != 100.0f || listed->percentage >= 100.0f) return;
  // While the old warning's view stays open it stays listed beside the red one; one red
  // warning is enough, so later full-depot events add nothing more.
  for (const auto& m : list) {
    // The whole list has to be searched because listed is the oldest depot warning. With one at 70
    // kept open and one at 100 behind it, listed still says 70 and the test above lets each full
    // event through.
    const auto* warning = dynamic_cast<const WarningNotificationModel*>(m.get());
    if (warning && warning->type == NT::ShipingDepotWarningNotification && warning->percentage >= 100.0f) return;
  }
  // Removing a warning whose view is open would pull the record from under the player, so it stays
  // and the full one joins it. The removal comes first otherwise, leaving just the new entry.
  if (!IsViewShown(*listed)) RemoveNotification(*listed);
  AddNotification(std::make_shared<WarningNotificationModel>(NT::ShipingDepotWarningNotification, 100.0f));
}

// The event has no use for the returned record, so it is dropped here; the list keeps it alive.
void NotificationController::HandlePackageDeliveryNotification(RewardType type, double rewardQuantity) {
  CreatePackageDeliveryNotification(type, rewardQuantity);
}

// Allows two waiting bonuses, not one: with 0 or 1 listed the new one is added, with 2 it is
// dropped.
void NotificationController::HandleDailyBonusNotification(double rewardQuantity) {
  if (NotificationAddedCount(NT::DailyBonusNotification) > 1) return;
  AddNotification(std::make_shared<DailyBonusNotificationModel>(rewardQuantity));
}

// The event carries the sponsor by plain reference, while the record needs shared ownership, so
// the video controller is asked for its shared entry. Without a game or a video controller the
// pointer stays null and the record is made all the same.
void NotificationController::HandleAdsNotification(RewardType rewardType, double rewardQuantity, SponsorData& spData) {
  if (IsNotificationAdded(NT::AdsNotification)) return;
  std::shared_ptr<SponsorData> sponsor;
  if (GameController::HasSharedInstance())
    if (const VideoAdsController* videos = GameController::SharedInstance().videoAdsController.Get())
      sponsor = videos->ListedSponsor(spData);
  AddNotification(std::make_shared<AdsNotificationModel>(rewardType, rewardQuantity, std::move(sponsor)));
}
// The feature records of the kinds below come with their features; until then a general
// record of the right kind, view and colour stands in for each.
void NotificationController::HandleNewsNotification(int) {
  auto model = std::make_shared<GeneralNotificationModel>(NT::NewsNotification, VT::NewsView);
  model->bgColor = Constants::NewsNotificationColor;
  AddNotification(model);
}
void NotificationController::HandleResearchNotification() {
  AddOnce(NT::ResearchNotification, VT::ResearchNotificationView, Constants::CommonResearchNotificationColor);
}
void NotificationController::HandleHatcheryFillNotification() {
  if (!IsNotificationAdded(NT::HatcheryFillNotification)) AddNotification(std::make_shared<HatcheryFillNotificationModel>());
}
void NotificationController::HandleHatcheryEmptyNotification() {
  if (!IsNotificationAdded(NT::HatcheryEmptyNotification)) AddNotification(std::make_shared<HatcheryEmptyNotificationModel>());
}
void NotificationController::HandleMissionCompletedNotification(MissionModel& mModel) {
  // The record shares the chain's model, so the view reads the row the chain holds.
  std::shared_ptr<MissionModel> mission;
  // The lookup is by id and may return a different object from the one in the event, which is why
  // the address is compared below.
  if (GameController::HasSharedInstance())
    if (const MissionController* missions = GameController::SharedInstance().missionController.Get())
      mission = missions->GetMissionById(mModel.Data.Id);
  // When the chain has no such mission, or holds another object under the same id, the record gets
  // its own copy. It can then outlive the reference that came with the event.
  if (!mission || mission.get() != &mModel) mission = std::make_shared<MissionModel>(mModel);
  AddNotification(std::make_shared<MissionNotificationModel>(std::move(mission)));
}
void NotificationController::HandleNextLevelUpgradeAvailableNotification() {
  AddOnce(NT::LevelUpgradeAvialableNotification, VT::LevelUpgradeAvialableNotificationView,
          Constants::LevelUpNotificationColor);
}
void NotificationController::HandlePrestigeNotification() {
  AddOnce(NT::PrestigeAvailableNotification, VT::PrestigeAvailableNotificationView,
          Constants::PrestigeNotificationColor);
}
void NotificationController::HandleBoostAvailAbleNotification() {
  if (IsNotificationAdded(NT::BoostAvailableNotification)) return;
  AddNotification(std::make_shared<BoostAvailableNotificationModel>());
}
void NotificationController::HandleF2PNotification() {
  if (!IsNotificationAdded(NT::F2PNotification)) AddNotification(std::make_shared<F2PNotificationModel>());
}
void NotificationController::HandleViralityOnBoardingNotification() {}
void NotificationController::HandlePuzzlePieceFoundNotification() {}
void NotificationController::HandleShareScreenShotNotification() {
  AddOnce(NT::ShareScreenShotNotification, VT::MapScreenShotView, Constants::AdsNotificationColor);
}
void NotificationController::HandleEpicResearchNotification() {
  AddOnce(NT::EpicResearchNotification, VT::EpicResearchNotificationView, Constants::EpicResearchNotificationColor);
}
void NotificationController::HandleStarterPackNotification() {
  AddOnce(NT::StarterPackNotification, VT::StarterPackView, YellowLinear());
}
void NotificationController::HandleRandomPackNotification() {
  AddOnce(NT::RandomPackNotification, VT::RandomPackView, YellowLinear());
}
// The wool level is read when the trophy is listed and falls back to 1 without a level controller.
// Tier text and colour are filled in before AddNotification hands the record to the column.
void NotificationController::AddTrophy(NotificationType type, const char* tierText) {
  if (IsNotificationAdded(type)) return;
  LevelProgressionController* levels = GameController::SharedInstance().levelProgressionController.Get();
  auto model = std::make_shared<TrophyNotificationModel>(type, VT::TrophyCabnetView, levels ? levels->WoolLevel() : 1);
  model->trophyType = tierText;
  model->bgColor = YellowLinear();
  AddNotification(model);
}
// The tier texts rise with the metal: "0" bronze, "1" silver, "2" gold, "3" platinum. Each tier
// has its own type, so all four can be listed together, but each only once.
void NotificationController::HandleTrophyCabnetNotificationSilver() { AddTrophy(NT::TrophyCabnetNotificationSilver, "1"); }
void NotificationController::HandleTrophyCabnetNotificationPlatinum() {
  AddTrophy(NT::TrophyCabnetNotificationPlatinum, "3");
}
void NotificationController::HandleTrophyCabnetNotificationBronze() { AddTrophy(NT::TrophyCabnetNotificationBronze, "0"); }
void NotificationController::HandleTrophyCabnetNotificationGold() { AddTrophy(NT::TrophyCabnetNotificationGold, "2"); }
void NotificationController::HandleDogKennelNotification() {
  AddOnce(NT::DogKennelNotification, VT::DogKennelView,
          engine::Color(180.0f / 255.0f, 113.0f / 255.0f, 73.0f / 255.0f, 1.0f));
}
// The named colour is converted with Linear, as the yellow is, whereas the colours from Constants
// are passed as they are.
void NotificationController::HandlePermitShopNotification() {
  AddOnce(NT::PermitShopNotification, VT::PermitShopView, Linear(ColorConstants::lightBlue));
}
void NotificationController::HandleGPSignInNotification() {
  AddOnce(NT::GPSignInNotification, VT::GPSignInNotificationView, Constants::PackageNotificationColor);
}

// Numbers the given records from 0 in list order and returns how many were written. Two records
// fill positions 0 and 1 and set the count to 2. Entries left by a longer earlier save are not
// deleted; the count keeps LoadState from reading them.
int NotificationController::WriteEntries(const std::vector<std::shared_ptr<NotificationModel>>& models) {
  int i = 0;
  for (const auto& m : models) {
    DatabaseManager::SetInt(Indexed(Constants::NotificationType, i), static_cast<int>(m->type));
    // The record stores its own fields under the same position as its type, so that LoadState can
    // bring both together again.
    m->SaveState(i);
    ++i;
  }
  DatabaseManager::SetInt(Constants::NotificationCount, i);
  return i;
}

// Filters before numbering, so that the positions have no gaps. A list of ad, mission, survey,
// mission is saved as two entries at 0 and 1, and the ad and the survey are not kept.
void NotificationController::SaveState() {
  std::vector<std::shared_ptr<NotificationModel>> kept;
  for (const auto& m : list)
    if (m->type == NT::MissionCompletedNotification) kept.push_back(m);
  WriteEntries(kept);
  DatabaseManager::Save();
}

// A static inside the function is built on first use, so setting a factory during start-up does
// not depend on the order in which globals are initialised. The factory is shared by all
// controllers.
NotificationController::SavedModelFactory& NotificationController::Factory() {
  static SavedModelFactory factory;
  return factory;
}

// Has to be called before a controller is built to affect it, because the constructor loads the
// saved entries. An empty function brings DefaultSavedModel back into use.
void NotificationController::SetSavedModelFactory(SavedModelFactory factory) { Factory() = std::move(factory); }

// Covers the two kinds that LoadState accepts; a null for any other type makes the entry be
// skipped.
std::shared_ptr<NotificationModel> NotificationController::DefaultSavedModel(NotificationType type) {
  if (type == NT::MissionCompletedNotification) return std::make_shared<MissionNotificationModel>();
  if (type == NT::GPSignInNotification) return std::make_shared<GPSignInNotificationModel>();
  return nullptr;
}

// Rebuilds the list from the positions that WriteEntries filled: type first, then an empty record
// of that kind, then its fields.
void NotificationController::LoadState() {
  // A broken stored number must not stop the game from loading: a bad count restores
  // nothing, a bad entry is skipped, and the next SaveState writes sound values again.
  auto readInt = [](const std::string& key) -> std::optional<int> {
    // A missing key reads as 0, while text that is not a number becomes an empty optional, which
    // lets callers tell the two apart. Only FormatError is caught; other exceptions pass through.
    try {
      return DatabaseManager::GetInt(key, 0);
    } catch (const engine::FormatError&) {
      return std::nullopt;
    }
  };
  // An unreadable count becomes 0 and a negative one is raised to 0, so the loop does not run in
  // either case.
  const int count = std::max(0, readInt(std::string(Constants::NotificationCount)).value_or(0));
  for (int i = 0; i < count; ++i) {
    // Entries are written without gaps, so the first missing one ends them; a count far
    // beyond the entries then costs nothing.
    if (!DatabaseManager::HasKey(Indexed(Constants::NotificationType, i))) break;
    const std::optional<int> stored = readInt(Indexed(Constants::NotificationType, i));
    // Skips this entry and goes on, whereas a missing key above ends the loop: a damaged number at
    // position 1 still lets position 2 load.
    if (!stored) continue;
    const auto kind = static_cast<NT>(*stored);
    // Only finished missions (and sign-in prompts of older stores) come back; any other
    // stored kind is skipped.
    if (kind != NT::MissionCompletedNotification && kind != NT::GPSignInNotification) continue;
    // A factory that is set replaces the default fully. If it returns null for a kind, the entry
    // is skipped and DefaultSavedModel is not asked.
    std::shared_ptr<NotificationModel> model = Factory() ? Factory()(kind) : DefaultSavedModel(kind);
    if (!model) continue;
    try {
      // Uses the stored position, not the number of records restored so far; after a skipped entry
      // the two differ, and the wrong one would read another record's fields.
      model->LoadState(i);
    } catch (const engine::FormatError&) {
      continue;
    }
    // A mission that is no longer in the table (a retuned table, a bad stored id) has no
    // reward to pay: its bubble would open an empty view, so it is dropped.
    if (auto* mission = dynamic_cast<MissionNotificationModel*>(model.get()); mission && !mission->mModel) {
      engine::Log::Errorf("The stored mission notification {} matches no mission (\"MissionIDNotification{}\" = {}); "
                          "it is dropped",
                          i, i, DatabaseManager::ReadInt(Indexed("MissionIDNotification", i), 0));
      continue;
    }
    // Restored records take the normal way in, so each also gets its bubble in the column.
    AddNotification(model);
  }
}

// Removes every listed record except bonuses, ads, finished missions, the prestige notice and
// trophies. A list of house warning, mission, research and silver trophy comes out as mission and
// trophy, in that order.
void NotificationController::ResetState() {
  // RemoveNotification erases from list, and handlers of its event may change it too, so the loop
  // runs over a copy. The copy also keeps each record alive until the loop ends.
  const auto copy = list;
  for (const auto& m : copy) {
    switch (m->type) {
      case NT::DailyBonusNotification:
      case NT::AdsNotification:
      case NT::MissionCompletedNotification:
      case NT::PrestigeAvailableNotification:
      case NT::TrophyCabnetNotificationBronze:
      case NT::TrophyCabnetNotificationSilver:
      case NT::TrophyCabnetNotificationPlatinum:
      case NT::TrophyCabnetNotificationGold:
        break;
      default:
        // Removal by record fires the event for each one. If a handler has already taken a later
        // record off the list, its turn here does nothing.
        RemoveNotification(*m);
    }
  }
  // The count alone would pair with the entry kinds of an older save; the survivors are
  // written with it so that count and entries always match.
  WriteEntries(list);
}

// Each subscription here needs its counterpart in UnRegisterEvents with the same event and method.
// When adding an event, change both; otherwise the event could call a controller that has been
// destroyed.
void NotificationController::RegisterEvents() {
  EventManager::HouseWarningNotification.Subscribe(this, &NotificationController::HandleHouseWarningNotification);
  EventManager::ShippingDepotWarningNotification.Subscribe(
      this, &NotificationController::HandleShippingDepotWarningNotification);
  EventManager::PackageDeliveryNotification.Subscribe(this, &NotificationController::HandlePackageDeliveryNotification);
  EventManager::DailyBonusNotification.Subscribe(this, &NotificationController::HandleDailyBonusNotification);
  EventManager::AdsNotification.Subscribe(this, &NotificationController::HandleAdsNotification);
  EventManager::NewsNotification.Subscribe(this, &NotificationController::HandleNewsNotification);
  EventManager::ResearchNotification.Subscribe(this, &NotificationController::HandleResearchNotification);
  EventManager::HatcheryFillNotification.Subscribe(this, &NotificationController::HandleHatcheryFillNotification);
  EventManager::HatcheryEmptyNotification.Subscribe(this, &NotificationController::HandleHatcheryEmptyNotification);
  EventManager::MissionCompletionNotification.Subscribe(this,
                                                        &NotificationController::HandleMissionCompletedNotification);
  EventManager::NextLevelUpgradeAvailableNotification.Subscribe(
      this, &NotificationController::HandleNextLevelUpgradeAvailableNotification);
  EventManager::PrestigeNotification.Subscribe(this, &NotificationController::HandlePrestigeNotification);
  EventManager::BoostNotification.Subscribe(this, &NotificationController::HandleBoostAvailAbleNotification);
  EventManager::F2PNotification.Subscribe(this, &NotificationController::HandleF2PNotification);
  EventManager::ViralityOnBoardingNotification.Subscribe(this,
                                                         &NotificationController::HandleViralityOnBoardingNotification);
  EventManager::PuzzlePieceFoundNotification.Subscribe(this, &NotificationController::HandlePuzzlePieceFoundNotification);
  EventManager::ShareScreenShotNotification.Subscribe(this, &NotificationController::HandleShareScreenShotNotification);
  EventManager::EpicReasearchNotification.Subscribe(this, &NotificationController::HandleEpicResearchNotification);
  EventManager::StarterPackNotification.Subscribe(this, &NotificationController::HandleStarterPackNotification);
  EventManager::RandomPackNotification.Subscribe(this, &NotificationController::HandleRandomPackNotification);
  EventManager::TrophyCabnetNotificationSilver.Subscribe(this,
                                                         &NotificationController::HandleTrophyCabnetNotificationSilver);
  EventManager::TrophyCabnetNotificationPlatinum.Subscribe(
      this, &NotificationController::HandleTrophyCabnetNotificationPlatinum);
  EventManager::TrophyCabnetNotificationBronze.Subscribe(this,
                                                         &NotificationController::HandleTrophyCabnetNotificationBronze);
  EventManager::TrophyCabnetNotificationGold.Subscribe(this, &NotificationController::HandleTrophyCabnetNotificationGold);
  EventManager::DogKennelNotification.Subscribe(this, &NotificationController::HandleDogKennelNotification);
  EventManager::PermitShopNotification.Subscribe(this, &NotificationController::HandlePermitShopNotification);
  EventManager::GPSignInNotification.Subscribe(this, &NotificationController::HandleGPSignInNotification);
}

// Mirrors RegisterEvents line for line and is run by the destructor.
void NotificationController::UnRegisterEvents() {
  EventManager::HouseWarningNotification.Unsubscribe(this, &NotificationController::HandleHouseWarningNotification);
  EventManager::ShippingDepotWarningNotification.Unsubscribe(
      this, &NotificationController::HandleShippingDepotWarningNotification);
  EventManager::PackageDeliveryNotification.Unsubscribe(this,
                                                        &NotificationController::HandlePackageDeliveryNotification);
  EventManager::DailyBonusNotification.Unsubscribe(this, &NotificationController::HandleDailyBonusNotification);
  EventManager::AdsNotification.Unsubscribe(this, &NotificationController::HandleAdsNotification);
  EventManager::NewsNotification.Unsubscribe(this, &NotificationController::HandleNewsNotification);
  EventManager::ResearchNotification.Unsubscribe(this, &NotificationController::HandleResearchNotification);
  EventManager::HatcheryFillNotification.Unsubscribe(this, &NotificationController::HandleHatcheryFillNotification);
  EventManager::HatcheryEmptyNotification.Unsubscribe(this, &NotificationController::HandleHatcheryEmptyNotification);
  EventManager::MissionCompletionNotification.Unsubscribe(this,
                                                          &NotificationController::HandleMissionCompletedNotification);
  EventManager::NextLevelUpgradeAvailableNotification.Unsubscribe(
      this, &NotificationController::HandleNextLevelUpgradeAvailableNotification);
  EventManager::PrestigeNotification.Unsubscribe(this, &NotificationController::HandlePrestigeNotification);
  EventManager::BoostNotification.Unsubscribe(this, &NotificationController::HandleBoostAvailAbleNotification);
  EventManager::F2PNotification.Unsubscribe(this, &NotificationController::HandleF2PNotification);
  EventManager::ViralityOnBoardingNotification.Unsubscribe(
      this, &NotificationController::HandleViralityOnBoardingNotification);
  EventManager::PuzzlePieceFoundNotification.Unsubscribe(this,
                                                         &NotificationController::HandlePuzzlePieceFoundNotification);
  EventManager::ShareScreenShotNotification.Unsubscribe(this,
                                                        &NotificationController::HandleShareScreenShotNotification);
  EventManager::EpicReasearchNotification.Unsubscribe(this, &NotificationController::HandleEpicResearchNotification);
  EventManager::StarterPackNotification.Unsubscribe(this, &NotificationController::HandleStarterPackNotification);
  EventManager::RandomPackNotification.Unsubscribe(this, &NotificationController::HandleRandomPackNotification);
  EventManager::TrophyCabnetNotificationSilver.Unsubscribe(
      this, &NotificationController::HandleTrophyCabnetNotificationSilver);
  EventManager::TrophyCabnetNotificationPlatinum.Unsubscribe(
      this, &NotificationController::HandleTrophyCabnetNotificationPlatinum);
  EventManager::TrophyCabnetNotificationBronze.Unsubscribe(
      this, &NotificationController::HandleTrophyCabnetNotificationBronze);
  EventManager::TrophyCabnetNotificationGold.Unsubscribe(this,
                                                         &NotificationController::HandleTrophyCabnetNotificationGold);
  EventManager::DogKennelNotification.Unsubscribe(this, &NotificationController::HandleDogKennelNotification);
  EventManager::PermitShopNotification.Unsubscribe(this, &NotificationController::HandlePermitShopNotification);
  EventManager::GPSignInNotification.Unsubscribe(this, &NotificationController::HandleGPSignInNotification);
}
