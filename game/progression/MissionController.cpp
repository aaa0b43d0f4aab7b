/*
 * Runs the mission chain: table rows become models with stored progress, game events move that
 * progress, and reaching a target advances the current id. An event enters through Handle, which
 * first updates the values of its goal type and then lets UpdateMissions look for completions.
 * Completing the current mission calls MissionCompleted, which picks the next one and checks it at
 * once through UpdateCurrentMission, so one event can finish several missions. Events are
 * subscribed in the constructor, but there is nothing to count until Initialize has loaded the
 * models. Completion notices raised from Initialize on are held until RaiseHeldCompletions is
 * called.
 */
#include "game/progression/MissionController.h"

#include <exception>

#include <fmt/format.h>

#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "game/core/Constants.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/farm/FlockingController.h"
#include "game/farm/HouseIsoController.h"
#include "game/farm/IsoController.h"
#include "game/farm/IsoRef.h"
#include "game/farm/ShippingDepotController.h"
#include "game/online/AnalyticsController.h"
#include "game/online/Rillwatch.h"
#include "game/progression/LevelProgressionController.h"
#include "game/progression/MissionEvents.h"
#include "game/progression/MissionMetaData.h"
#include "game/progression/ResearchController.h"

namespace {

// Local storage and the cloud backup use separate sets of keys. The accomplished and quantity keys
// are prefixes that get the mission id appended, as in MissionQuantityCollectedKey7; the current
// id keys are used as they are.
const std::string kCurrentIdKey{Constants::CurrentMissionIdKey};
const std::string kAccomplishedKey{Constants::MissionAccomplishedIdKey};
const std::string kQuantityKey = "MissionQuantityCollectedKey";
const std::string kCloudAccomplished{Constants::Mission_Accomplished};
const std::string kCloudQuantity{Constants::Mission_Quantity_Collected};
const std::string kCloudCurrentId{Constants::Current_Mission_Id};

std::string N(int n) { return std::to_string(n); }

// The stored current id; an id below 1 matches no row and would stall the chain, so it reads
// as the first mission.
int StoredCurrentId() {
  const int id = DatabaseManager::ReadInt(kCurrentIdKey, 1);
  if (id >= 1) return id;
  engine::Log::Errorf("The stored current mission id {} is below 1; the chain resumes at mission 1", id);
  return 1;
}

}  // namespace

MissionController::MissionController(std::shared_ptr<MissionMetaData> metaData) : metaData_(std::move(metaData)) {
  RegisterEvents();
}

// The channels were given this object's pointer, so it has to be withdrawn before the object goes
// away.
MissionController::~MissionController() { UnRegisterEvents(); }

// The table passed to the constructor wins over the game's own. Null when there is neither, and
// LoadState then leaves the lists empty.
std::shared_ptr<MissionMetaData> MissionController::MetaData() const {
  if (metaData_) return metaData_;
  if (!GameController::HasSharedInstance()) return nullptr;
  GameController& game = GameController::SharedInstance();
  return game.missionMetaData.pointer();
}

// --- Load and save ---------------------------------------------------------------------------

void MissionController::Initialize() {
  // Set before loading, because UpdateCurrentMission below may already complete missions, and
  // their notices must wait for RaiseHeldCompletions.
  holding_ = true;
  LoadState();
  if (AllMissionCompleted()) MissionEvents::AllMissionCompleted.Raise();
  else UpdateCurrentMission();
}

void MissionController::RaiseHeldCompletions() {
  holding_ = false;
  std::vector<std::shared_ptr<MissionModel>> held;
  // The list is emptied and holding is off before the first notice goes out, so a completion
  // caused by a listener is fired directly and cannot change the list being walked.
  held.swap(held_);
  for (const auto& model : held) EventManager::DoFireMissionCompletionNotificationEvent(*model);
}

void MissionController::LoadState() {
  missionList.clear();
  missionTypeDict.clear();
  currentMission = nullptr;
  currentMissionId = StoredCurrentId();
  const auto metaData = MetaData();
  if (!metaData) return;
  for (const auto& row : metaData->GetAllMissions()) {
    // One model is shared by missionList, missionTypeDict and currentMission, so progress counted
    // through the type lookup shows up in all three.
    auto model = std::make_shared<MissionModel>(*row);
    const std::string id = N(row->Id);
    model->Accomplished = DatabaseManager::ReadBool(kAccomplishedKey + id, false);
    model->CurrentValue = DatabaseManager::ReadDouble(kQuantityKey + id, 0.0);
    // The percentage is not stored; it is worked out again from the loaded value.
    model->UpdatePercentage();
    // The running count is not known until the flock next reports it.
    if (row->Type == MissionType::XRuningSheeps) model->PercentageAchived = 0;
    missionList.push_back(model);
    missionTypeDict[row->Type].push_back(model);
    if (row->Id == currentMissionId) currentMission = model;
  }
}

void MissionController::SaveState() {
  DatabaseManager::SetInt(kCurrentIdKey, currentMissionId);
  // Each mission is written without its own flush, and a single Save follows for the whole batch.
  for (const auto& model : missionList) SaveMission(*model, false);
  DatabaseManager::Save();
}

void MissionController::SaveMission(const MissionModel& model, bool autoSave) {
  const std::string id = N(model.Data.Id);
  DatabaseManager::SetBool(kAccomplishedKey + id, model.Accomplished);
  DatabaseManager::SetDouble(kQuantityKey + id, model.CurrentValue);
  if (autoSave) DatabaseManager::Save();
}

bool MissionController::AllMissionCompleted() const {
  // The chain ends on reaching the last id, not on passing it: with 30 rows it is complete as soon
  // as the current id is 30. This counts on ids running from 1 without gaps. An empty list also
  // reads as complete.
  return currentMissionId >= static_cast<int>(missionList.size());
}

// --- Counting and completion -----------------------------------------------------------------

void MissionController::UpdateCurrentMission() {
  // Goals that measure a state of the farm get today's value first, so a mission whose target is
  // already met completes right here.
  if (currentMission) LoadCurrentValueMission(*currentMission);
  if (currentMission) {
    // This list keeps its own share of the model, because a completion inside UpdateMissions
    // replaces currentMission.
    const ModelList only{currentMission};
    UpdateMissions(&only);
  }
  if (GameController::HasSharedInstance()) {
    GameController& game = GameController::SharedInstance();
    if (game.isoController.Get()) game.BackupWithDelay();
  }
}

void MissionController::UpdateProgress(const ModelList* list, double value, bool isTotal) {
  if (!list) return;
  for (const auto& model : *list) {
    if (model->Accomplished) continue;
    // Passive missions gather progress before their turn; the others count only while they are
    // current.
    if (!model->Data.Passive && model->Data.Id != currentMissionId) continue;
    // With 40 on the model and 5 arriving, a total leaves 5 and an increment leaves 45.
    model->CurrentValue = isTotal ? value : model->CurrentValue + value;
    model->UpdatePercentage();
  }
}

void MissionController::UpdateMissions(const ModelList* list) {
  if (!list) {
    ReportError("Mission List is null", "");
    return;
  }
  if (AllMissionCompleted()) return;
  // By index: a completion re-enters here (through MissionCompleted) while this walk goes on;
  // the rest of the walk then compares its models with the advanced current id.
  for (std::size_t i = 0; i < list->size(); ++i) {
    const std::shared_ptr<MissionModel> model = (*list)[i];
    const bool current = model->Data.Id == currentMissionId;
    if (!model->Accomplished) {
      if ((model->Data.Passive || current) && model->CurrentValue >= model->Data.TargetValue) {
        // Marked and saved before anything is announced, so the nested walk started by
        // MissionCompleted finds it done and does not complete it twice.
        model->Accomplished = true;
        SaveMission(*model, true);
        // A passive mission finished ahead of its turn is only saved here; its notice is raised
        // when the chain reaches it in MissionCompleted.
        if (current) {
          RaiseCompletion(*model);
          MissionCompleted();
        }
      }
    } else if (current) {
      // A current mission that was already accomplished, for example when it was loaded that way,
      // moves the chain on without a new completion notice.
      MissionCompleted();
    }
    // The id is read again because a completion above has advanced it. The finished model then no
    // longer matches, and MissionCompleted has already announced its successor.
    if (model->Data.Id == currentMissionId) EventManager::DoFireCurrentMissionUpdateNotificationEvent(*model);
  }
}

void MissionController::MissionCompleted() {
  // Has to come before the increment, while the current id still names the finished mission.
  if (auto done = GetMissionById(currentMissionId)) SendAnalytics(*done);
  ++currentMissionId;
  // A single forward pass, so it needs the rows in ascending id order. If 4 has just finished and
  // the passive 5 and 6 are already done, the id goes to 5, 6 and then 7, with a notice for 5 and
  // 6, and stops at 7.
  for (std::size_t i = 0; i < missionList.size(); ++i) {
    const std::shared_ptr<MissionModel> model = missionList[i];
    if (model->Data.Id != currentMissionId) continue;
    if (!model->Accomplished) {
      LoadCurrentValueMission(*model);
      currentMission = model;
      EventManager::DoFireCurrentMissionUpdateNotificationEvent(*model);
      break;
    }
    // Done ahead of its turn (a passive mission): passed over with its notification.
    RaiseCompletion(*model);
    SendAnalytics(*model);
    ++currentMissionId;
  }
  DatabaseManager::SetInt(kCurrentIdKey, currentMissionId);
  // This calls back into UpdateMissions and from there possibly into this method. The recursion
  // ends because the id grows with each completion and is bounded by the number of missions.
  if (AllMissionCompleted()) MissionEvents::AllMissionCompleted.Raise();
  else UpdateCurrentMission();
}

// Replaces the counted value with the live one for goals that describe a state of the farm, the
// bank or research. Goal types not listed keep what their events have counted. An exception along
// the way is reported and leaves the value unchanged, since the assignment comes last.
void MissionController::LoadCurrentValueMission(MissionModel& model) {
  try {
    GameController& game = GameController::SharedInstance();
    switch (model.Data.Type) {
      case MissionType::FarmXSheepCapacity:
        model.CurrentValue = game.isoController->houseIsoController->GetTotalCapacity();
        break;
      case MissionType::XRuningSheeps:
        model.CurrentValue = game.isoController->isoRef->flockingController->GetRuningSheepCount();
        break;
      case MissionType::XShippingCapacity:
        model.CurrentValue = game.isoController->shippingDepotController->GetMaxShippingRate();
        break;
      case MissionType::XAmountInBank:
        model.CurrentValue = game.currencyController->TotalCash();
        break;
      case MissionType::XLifetimeEarnings:
        model.CurrentValue = game.currencyController->CashOverLifeTime();
        break;
      case MissionType::XWoolSackValue:
        model.CurrentValue = game.levelProgressionController->WoolSackValue();
        break;
      case MissionType::XEpicResearches: {
        const double left = game.isoController->researchController->EpicResearchesLeft();
        // The levels still on sale are then exactly enough to finish it.
        if (model.Data.TargetValue > left) model.CurrentValue = model.Data.TargetValue - left;
        break;
      }
      default:
        break;
    }
  } catch (const std::exception& e) {
    ReportError(e.what(), "");
  }
}

// --- Lookups and the cloud -------------------------------------------------------------------

std::shared_ptr<MissionModel> MissionController::GetMissionById(int id) const {
  for (const auto& model : missionList)
    if (model->Data.Id == id) return model;
  return nullptr;
}

// Null when no row has this type. The pointer leads into missionTypeDict and is good only until
// LoadState clears it.
const MissionController::ModelList* MissionController::GetMissionByType(MissionType type) const {
  const auto found = missionTypeDict.find(type);
  return found == missionTypeDict.end() ? nullptr : &found->second;
}

std::map<std::string, std::string> MissionController::GetUserState() const {
  const auto culture = engine::Culture::Current();
  std::map<std::string, std::string> state;
  for (const auto& model : missionList) {
    const std::string id = N(model->Data.Id);
    // A single character, 1 or 0, which SetServerState reads back as an integer and compares with
    // 1.
    state[kCloudAccomplished + id] = std::string(1, model->Accomplished ? '1' : '0');
    state[kCloudQuantity + id] = culture->ToString(model->CurrentValue);
  }
  state[kCloudCurrentId] = N(currentMissionId);
  return state;
}

// Overlays the backup on the loaded models entry by entry. A missing or unreadable entry is logged
// and leaves the local value standing, so a partial backup changes just what it contains. The
// merged result is then saved locally.
void MissionController::SetServerState(const std::map<std::string, std::string>& data) {
  const auto culture = engine::Culture::Current();
  auto entry = [&](const std::string& key) -> const std::string* {
    const auto found = data.find(key);
    if (found != data.end()) return &found->second;
    engine::Log::Errorf("The mission backup has no entry \"{}\"", key);
    return nullptr;
  };
  for (const auto& model : missionList) {
    const std::string id = N(model->Data.Id);
    if (const std::string* text = entry(kCloudAccomplished + id)) {
      if (auto v = culture->TryParseInt32(*text)) model->Accomplished = *v == 1;
      else engine::Log::Errorf("The mission backup's \"{}\" is not a flag: \"{}\"", kCloudAccomplished + id, *text);
    }
    if (const std::string* text = entry(kCloudQuantity + id)) {
      if (auto v = culture->TryParseDouble(*text)) model->CurrentValue = *v;
      else engine::Log::Errorf("The mission backup's \"{}\" is not a number: \"{}\"", kCloudQuantity + id, *text);
    }
  }
  if (const std::string* text = entry(kCloudCurrentId)) {
    // The same floor as in StoredCurrentId: a backup id of 0 becomes 1, since a lower id matches
    // no mission.
    if (auto v = culture->TryParseInt32(*text)) currentMissionId = *v < 1 ? 1 : *v;
    else engine::Log::Errorf("The mission backup's \"{}\" is not an integer: \"{}\"", kCloudCurrentId, *text);
  }
  SaveState();
}

void MissionController::SkipMission() {
  if (currentMission) {
    // Raising the value to the target lets the ordinary check in UpdateMissions finish the
    // mission, with the same saving, notice and analytics as a played one. Once the chain is
    // complete that check returns early.
    currentMission->CurrentValue = currentMission->Data.TargetValue;
    currentMission->UpdatePercentage();
  }
  UpdateMissions(&missionList);
}

// --- Channels --------------------------------------------------------------------------------

void MissionController::RegisterEvents() {
  MissionEvents::ProduceXSheepEvent.Subscribe(this, &MissionController::ProduceXSheep);
  MissionEvents::XResearchesEvent.Subscribe(this, &MissionController::XResearches);
  MissionEvents::EarnXCashPerSecondEvent.Subscribe(this, &MissionController::EarnXCashPerSecond);
  MissionEvents::FarmXSheepCapacityEvent.Subscribe(this, &MissionController::FarmXSheepCapacity);
  MissionEvents::ReachXWoolLevelEvent.Subscribe(this, &MissionController::ReachXWoolLevel);
  MissionEvents::GetXDronesEvent.Subscribe(this, &MissionController::GetXDrones);
  MissionEvents::XRuningSheepsEvent.Subscribe(this, &MissionController::XRuningSheeps);
  MissionEvents::UseXBoostEvent.Subscribe(this, &MissionController::UseXBoost);
  MissionEvents::ReachXShippingCapacityEvent.Subscribe(this, &MissionController::ReachXShippingCapacity);
  MissionEvents::XResearchPerTierEvent.Subscribe(this, &MissionController::XResearchPerTier);
  MissionEvents::XEpicResearchesEvent.Subscribe(this, &MissionController::XEpicResearches);
  MissionEvents::XAmountInBankEvent.Subscribe(this, &MissionController::XAmountInBank);
  MissionEvents::ReachXLifetimeEarningsEvent.Subscribe(this, &MissionController::ReachXLifetimeEarnings);
  MissionEvents::GetXSpiritWoolsEvent.Subscribe(this, &MissionController::GetXSpiritWools);
  MissionEvents::ReachXWoolSackValueEvent.Subscribe(this, &MissionController::ReachXWoolSackValue);
}

void MissionController::UnRegisterEvents() {
  // Mirrors RegisterEvents entry by entry; a channel added there needs its counterpart here.
  MissionEvents::ProduceXSheepEvent.Unsubscribe(this, &MissionController::ProduceXSheep);
  MissionEvents::XResearchesEvent.Unsubscribe(this, &MissionController::XResearches);
  MissionEvents::EarnXCashPerSecondEvent.Unsubscribe(this, &MissionController::EarnXCashPerSecond);
  MissionEvents::FarmXSheepCapacityEvent.Unsubscribe(this, &MissionController::FarmXSheepCapacity);
  MissionEvents::ReachXWoolLevelEvent.Unsubscribe(this, &MissionController::ReachXWoolLevel);
  MissionEvents::GetXDronesEvent.Unsubscribe(this, &MissionController::GetXDrones);
  MissionEvents::XRuningSheepsEvent.Unsubscribe(this, &MissionController::XRuningSheeps);
  MissionEvents::UseXBoostEvent.Unsubscribe(this, &MissionController::UseXBoost);
  MissionEvents::ReachXShippingCapacityEvent.Unsubscribe(this, &MissionController::ReachXShippingCapacity);
  MissionEvents::XResearchPerTierEvent.Unsubscribe(this, &MissionController::XResearchPerTier);
  MissionEvents::XEpicResearchesEvent.Unsubscribe(this, &MissionController::XEpicResearches);
  MissionEvents::XAmountInBankEvent.Unsubscribe(this, &MissionController::XAmountInBank);
  MissionEvents::ReachXLifetimeEarningsEvent.Unsubscribe(this, &MissionController::ReachXLifetimeEarnings);
  MissionEvents::GetXSpiritWoolsEvent.Unsubscribe(this, &MissionController::GetXSpiritWools);
  MissionEvents::ReachXWoolSackValueEvent.Unsubscribe(this, &MissionController::ReachXWoolSackValue);
}

void MissionController::Handle(MissionType type, double value, bool isTotal) {
  // A goal kind the table has no row of has nothing to count.
  const ModelList* list = GetMissionByType(type);
  if (!list) return;
  // A finished chain counts nothing: its last row is current but never played.
  if (AllMissionCompleted()) return;
  // Values first, then the check, so an event that reaches the target completes the mission in the
  // same call.
  UpdateProgress(list, value, isTotal);
  UpdateMissions(list);
}

// The last argument tells what the event carries. False means an amount to add: raises of 3 and 4
// make 7. True means a new total: the same two raises leave 4.
void MissionController::ProduceXSheep(double v) { Handle(MissionType::ProduceXSheep, v, false); }
void MissionController::XResearches(double v) { Handle(MissionType::XResearches, v, false); }
void MissionController::EarnXCashPerSecond(double v) { Handle(MissionType::EarnXCashPerSecond, v, true); }
void MissionController::FarmXSheepCapacity(double v) { Handle(MissionType::FarmXSheepCapacity, v, true); }
void MissionController::ReachXWoolLevel(double v) { Handle(MissionType::ReachXWoolLevel, v, true); }
void MissionController::GetXDrones(double v) { Handle(MissionType::GetXDrones, v, false); }
void MissionController::XRuningSheeps(double v) { Handle(MissionType::XRuningSheeps, v, true); }
void MissionController::UseXBoost(double v) { Handle(MissionType::UseXBoost, v, false); }
void MissionController::ReachXShippingCapacity(double v) { Handle(MissionType::XShippingCapacity, v, true); }
// Every raise replaces the progress whatever its tier: the mission is done once any of the
// counted tiers reaches its target.
void MissionController::XResearchPerTier(double v, int) { Handle(MissionType::XResearchPerTier, v, true); }
// Adds to the starting count that LoadCurrentValueMission derives when the mission gets its turn.
void MissionController::XEpicResearches(double v) { Handle(MissionType::XEpicResearches, v, false); }
// As a total this can also fall before the target is reached; once accomplished, the mission
// ignores later values.
void MissionController::XAmountInBank(double v) { Handle(MissionType::XAmountInBank, v, true); }
void MissionController::ReachXLifetimeEarnings(double v) { Handle(MissionType::XLifetimeEarnings, v, true); }
void MissionController::GetXSpiritWools(double v) { Handle(MissionType::XSpiritWools, v, true); }
void MissionController::ReachXWoolSackValue(double v) { Handle(MissionType::XWoolSackValue, v, true); }

// --- Reports ---------------------------------------------------------------------------------

void MissionController::RaiseCompletion(MissionModel& model) {
  if (holding_) {
    for (const auto& m : missionList)
      if (m.get() == &model) held_.push_back(m);
    return;
  }
  EventManager::DoFireMissionCompletionNotificationEvent(model);
}

void MissionController::SendAnalytics(const MissionModel& model) const {
  // The label is the goal type followed directly by the target, so two missions alike in both
  // share one label.
  AnalyticsController::SendMissionAnalytics(fmt::format("{}{}", ToString(model.Data.Type), model.Data.TargetValue));
}

void MissionController::ReportError(const std::string& message, const std::string& stackTrace) const {
  // Reads the stored id rather than the member. While MissionCompleted is moving from 4 to 5, the
  // member is already 5 but the new id is not yet written, so an error raised then is reported
  // under 4.
  const int stored = DatabaseManager::ReadInt(kCurrentIdKey, 1);
  const std::string text = fmt::format("Stack Trace: {0}, {1} Mission ID:{2}", message, stackTrace, stored);
  engine::Log::Error(text);
  Rillwatch::doSendAnalytic(engine::LogType::Error, text);
}
