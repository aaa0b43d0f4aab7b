/*
 * Spawns storks and eagles on two separate timers, gives each bird a reward and keeps landed birds
 * for reuse. CreateDrones has to run before the first spawn, as it loads the level's rows and
 * finds the templates and flight markers. Update then runs the timers and calls GenerateDrone,
 * which gets a bird from TakeBird, starts its flight and loads it with the result of DrawReward.
 * The bird reports back through DroneHit when its gift drops and DestroyDrone when it arrives.
 * Research, boost and live-ops events change the factors and waits in between.
 */
#include "game/farm/DroneIsoController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/objects/Engine.h"
#include "engine/objects/SceneManager.h"
#include "game/core/Configs.h"
#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/farm/DroneController.h"
#include "game/farm/DroneIsoRef.h"
#include "game/farm/DroneMetaData.h"
#include "game/farm/GiftController.h"
#include "game/farm/IsoController.h"
#include "game/farm/IsoRef.h"
#include "game/farm/LevelRows.h"
#include "game/offers/BoostModel.h"
#include "game/online/LiveOpsContoller.h"
#include "game/progression/LevelProgressionController.h"
#include "game/progression/MissionEvents.h"
#include "game/progression/ResearchController.h"
#include "game/ui/SoundController.h"

namespace {

constexpr float kEagleFrequencyInterval = 2.0f;
constexpr int kMinHeight = 9, kMaxHeight = 14;  // whole heights 9-13
constexpr float kSpread = 10.0f;

int WoolLevel() {
  GameController& gc = GameController::SharedInstance();
  return gc.levelProgressionController ? gc.levelProgressionController->woolLevel : 1;
}
double FarmValue() {
  GameController& gc = GameController::SharedInstance();
  return gc.levelProgressionController ? gc.levelProgressionController->farmValue : 0.0;
}
float LiveOpsMultiplier() {
  GameController& gc = GameController::SharedInstance();
  return gc.liveOpsContoller ? gc.liveOpsContoller->currentMultiplier : 1.0f;
}

}  // namespace

float DroneIsoController::Draw(float min, float max) { return engine::Random::Range(min, max); }

void DroneIsoController::OnEnable() {
  ResearchController::BonusSupplyRewardsChanceEvent.Subscribe(this, &DroneIsoController::ApplyDroneResearches);
  EventManager::UnlimitedBirdsBoost.Subscribe(this, &DroneIsoController::ApplyUnlimitedBirdsProductionBoost);
  LiveOpsContoller::StrokeMultiplierEvent.Subscribe(this, &DroneIsoController::StrokeMultiplierChanged);
  LiveOpsContoller::EagleMultiplierEvent.Subscribe(this, &DroneIsoController::EagleMultiplierChanged);
  LiveOpsContoller::EagleFrequencyEvent.Subscribe(this, &DroneIsoController::EagleFrequencyChanged);
  LiveOpsContoller::EagleSpeedEvent.Subscribe(this, &DroneIsoController::EagleSpeedChanged);
}

void DroneIsoController::OnDisable() {
  ResearchController::BonusSupplyRewardsChanceEvent.Unsubscribe(this, &DroneIsoController::ApplyDroneResearches);
  EventManager::UnlimitedBirdsBoost.Unsubscribe(this, &DroneIsoController::ApplyUnlimitedBirdsProductionBoost);
  LiveOpsContoller::StrokeMultiplierEvent.Unsubscribe(this, &DroneIsoController::StrokeMultiplierChanged);
  LiveOpsContoller::EagleMultiplierEvent.Unsubscribe(this, &DroneIsoController::EagleMultiplierChanged);
  LiveOpsContoller::EagleFrequencyEvent.Unsubscribe(this, &DroneIsoController::EagleFrequencyChanged);
  LiveOpsContoller::EagleSpeedEvent.Unsubscribe(this, &DroneIsoController::EagleSpeedChanged);
}

// The iso controller, its isoRef and the drone metadata must exist by now. The live-ops
// multipliers are left alone, so they outlast a reset.
void DroneIsoController::CreateDrones() {
  GameController& gc = GameController::SharedInstance();
  droneRewardFactor = 1.0f;
  easterDroneRewardFactor = Configs::kEasterEnabled ? 1.5f : 1.0f;
  droneIsoRef = gc.isoController->isoRef->droneIsoRef.Get();
  // Clearing drops the handles but destroys no bird, so on a reset DestroyAll has to come first.
  activeDroneList.clear();
  inActiveDroneList.clear();
  droneHitCount = DatabaseManager::GetInt(std::string(Constants::DroneHitKey), 0);
  timePassedDrone = 0.0f;
  timePassedEliteDrone = 0.0f;

  const int level = WoolLevel();
  DroneMetaData& meta = *gc.droneMetaData;
  droneData = meta.GetDroneDataForLevel(level);
  eliteDroneData = meta.GetEliteDroneDataForLevel(level);
  dronePremiumRewards = meta.GetDronePremiumRewards();
  eliteDronePremiumRewards = meta.GetEliteDronePremiumRewards();
  droneBuilderRewards = meta.GetDroneBuilderRewards();
  eliteDroneBuilderRewards = meta.GetEliteDroneBuilderRewards();

  // Without a row (an empty table) the kind never spawns rather than spawning every frame.
  timeToSpawnDrone = droneData ? Draw(droneData->SpawnTimeMin, droneData->SpawnTimeMax) : INFINITY;
  timeToSpawnEliteDrone = eliteDroneData ? Draw(eliteDroneData->SpawnTimeMin, eliteDroneData->SpawnTimeMax) : INFINITY;

  ApplyDroneResearches();
  generateDrone = true;
  reset = false;
  unlimitedBirds = false;
  // Has to follow the draw above, which would otherwise overwrite it. Only the first eagle comes
  // after 2 s; the waits after it are drawn in Update.
  if (eagleFrequencEventMultiplier > 1.0f && eliteDroneData) timeToSpawnEliteDrone = kEagleFrequencyInterval;
}

// Only sets a flag: Update does the work at the end of its pass, so no bird is destroyed in the
// middle of the caller's code.
void DroneIsoController::Reset() { reset = true; }

// An upgrade factor of 25 gives 1.25. With several entries of this type the last one counts, and
// with none the factor stays 1.
void DroneIsoController::ApplyDroneResearches() {
  GameController& gc = GameController::SharedInstance();
  droneRewardFactor = 1.0f;
  if (!gc.isoController) return;
  ResearchController* research = gc.isoController->researchController.Get();
  if (!research) return;
  for (const auto& entry : research->GetEpicResearchByType(RESEARCH_TYPE::BonusSupplyRewardsChance))
    if (entry) droneRewardFactor = entry->currentUpgradefactor / 100.0f + 1.0f;
}

void DroneIsoController::DrawEagleBoostInterval() {
  if (eliteDroneData) timeToSpawnEliteDrone = Draw(eliteDroneData->SpawnTimeMinInBoost, eliteDroneData->SpawnTimeMaxInBoost);
}

// The time already passed is kept, so an eagle that has waited longer than the new draw comes at
// the next timer check. When the boost ends, the wait already drawn still runs out before a normal
// one follows.
void DroneIsoController::ApplyUnlimitedBirdsProductionBoost(BoostModel& boost) {
  unlimitedBirds = boost.isActive;
  if (!unlimitedBirds) return;
  SoundController::PlayEagleImpactSound();
  DrawEagleBoostInterval();
}

void DroneIsoController::StrokeMultiplierChanged() { strokeRewardEventMultiplier = LiveOpsMultiplier(); }
void DroneIsoController::EagleMultiplierChanged() { eagleRewardEventMultiplier = LiveOpsMultiplier(); }
// Cuts the current wait to 2 s whatever the new multiplier is; the multiplier itself first shapes
// the wait after that.
void DroneIsoController::EagleFrequencyChanged() {
  eagleFrequencEventMultiplier = LiveOpsMultiplier();
  timeToSpawnEliteDrone = kEagleFrequencyInterval;
}
void DroneIsoController::EagleSpeedChanged() { eagleSpeedEventMultiplier = LiveOpsMultiplier(); }

void DroneIsoController::Update() {
  GameController& gc = GameController::SharedInstance();
  if (generateDrone && !gc.IsTutorialMode) {
    const float dt = engine::Time::DeltaTime();
    timePassedDrone += dt;
    timePassedEliteDrone += dt;
    if (droneData && timePassedDrone >= timeToSpawnDrone) {
      // Time beyond the wait is dropped, so a long frame brings one stork, not several.
      timePassedDrone = 0.0f;
      timeToSpawnDrone = Draw(droneData->SpawnTimeMin, droneData->SpawnTimeMax);
      GenerateDrone(DroneType::Drone);
    }
    if (eliteDroneData && timePassedEliteDrone >= timeToSpawnEliteDrone) {
      timePassedEliteDrone = 0.0f;
      if (unlimitedBirds) {
        DrawEagleBoostInterval();
      } else {
        // A multiplier of 0 or less would stop the eagles; take it as none.
        const float f = eagleFrequencEventMultiplier > 0.0f ? eagleFrequencEventMultiplier : 1.0f;
        // A multiplier of 2 turns a range of 60 to 90 s into 30 to 45 s.
        timeToSpawnEliteDrone = Draw(eliteDroneData->SpawnTimeMin / f, eliteDroneData->SpawnTimeMax / f);
      }
      GenerateDrone(DroneType::EliteDrone);
    }
  }
  // Runs after the spawns, so a bird made in this same pass is removed too, and also during the
  // tutorial, when the timers stand still. CreateDrones clears the flag.
  if (reset) {
    DestroyAll();
    CreateDrones();
  }
}

void DroneIsoController::DestroyAll() {
  for (auto* list : {&activeDroneList, &inActiveDroneList})
    for (auto& bird : *list)
      if (DroneController* b = bird.Get()) engine::Destroy(b->gameObject());
  activeDroneList.clear();
  inActiveDroneList.clear();
}

// Prefers a landed bird of the same kind to a new copy. A reused bird still has its old position
// and flight data, so the caller must set both; null means that no bird could be made.
DroneController* DroneIsoController::TakeBird(DroneType kind) {
  DroneIsoRef& refs = *droneIsoRef;
  for (auto it = inActiveDroneList.begin(); it != inActiveDroneList.end(); ++it) {
    DroneController* bird = it->Get();
    if (!bird || bird->IsDestroyPending() || bird->type != kind) continue;
    inActiveDroneList.erase(it);
    bird->transform()->SetParent(refs.activeDroneContainer.Get(), true);
    bird->gameObject()->SetActive(true);
    activeDroneList.emplace_back(bird);
    return bird;
  }
  const std::string& path = kind == DroneType::Drone ? refs.storkTemplate : refs.eagleTemplate;
  if (path.empty()) return nullptr;  // a scene without birds
  engine::GameObject* copy = engine::Templates::Instantiate(path, refs.activeDroneContainer.Get());
  if (!copy) return nullptr;
  copy->SetName(kind == DroneType::Drone ? "Stork" : "Eagle");
  copy->SetActive(true);
  DroneController* bird = copy->GetComponent<DroneController>();
  if (!bird) bird = copy->AddComponent<DroneController>();
  bird->type = kind;
  activeDroneList.emplace_back(bird);
  return bird;
}

void DroneIsoController::GenerateDrone(DroneType kind) {
  DroneController* bird = TakeBird(kind);
  if (!bird) return;
  DroneIsoRef& refs = *droneIsoRef;
  // The upper bound is left out, so this gives 1 for left to right or 2 for right to left.
  const int side = engine::Random::Range(1, 3);
  const float y = static_cast<float>(engine::Random::Range(kMinHeight, kMaxHeight));
  engine::Transform* from = nullptr;
  engine::Transform* to = nullptr;
  // During the boost, birds start from the spawn markers instead of the end markers. The eagle
  // sound is not played per bird then, as the boost plays it once when it starts.
  if (unlimitedBirds) {
    from = side == 1 ? refs.leftSpawnPosition.Get() : refs.rightSpawnPosition.Get();
    to = side == 1 ? refs.rightEndPosition.Get() : refs.leftEndPosition.Get();
  } else {
    from = side == 1 ? refs.leftEndPosition.Get() : refs.rightEndPosition.Get();
    to = side == 1 ? refs.rightEndPosition.Get() : refs.leftEndPosition.Get();
    if (kind == DroneType::EliteDrone) SoundController::PlayEagleImpactSound();
  }
  const glm::vec3 a = from ? from->position() : glm::vec3(0.0f);
  const glm::vec3 b = to ? to->position() : glm::vec3(0.0f);
  // Both ends share y, so the line is level, but each draws its own z shift: with markers at z 0,
  // a bird may go from z 7 to z -4.
  const glm::vec3 start(a.x, y, a.z + Draw(-kSpread, kSpread));
  const glm::vec3 end(b.x, y, b.z + Draw(-kSpread, kSpread));
  bird->transform()->SetPosition(start);
  bird->CreateWithData(
      kind, start, end, [this](DroneController& landed) { DestroyDrone(landed); }, [this] { DroneHit(); },
      eagleSpeedEventMultiplier);

  // The reward has to be set before a tap can drop the gift, because DropGift copies it from the
  // carried gift to the falling one.
  const DrawnReward reward = DrawReward(kind);
  if (GiftController* gift = bird->giftController.Get()) gift->SetReward(reward.type, reward.amount, kind);
}

DroneIsoController::DrawnReward DroneIsoController::DrawReward(DroneType kind) const {
  const bool stork = kind == DroneType::Drone;
  const DroneData* row = (stork ? droneData : eliteDroneData).get();
  DrawnReward reward;
  if (!row) return reward;
  // The draw gives 1 to 99. With a premium share of 5 and a builder share of 10, 1 to 4 mean
  // GoldenWool, 5 to 14 builderOrbs and 15 to 99 Cash.
  const int a = engine::Random::Range(1, 100);
  double amount = 0.0;
  if (row->PremiumRewardPercentage > static_cast<float>(a)) {
    reward.type = RewardType::GoldenWool;
    const int b = engine::Random::Range(1, 100);
    if (const RewardData* hit = level_rows::FirstAbove(stork ? dronePremiumRewards : eliteDronePremiumRewards, b))
      amount = hit->RewardQuantity;
  } else if (static_cast<float>(a) < row->PremiumRewardPercentage + row->BuilderRewardPercentage) {
    reward.type = RewardType::builderOrbs;
    amount = level_rows::BuilderAt(stork ? droneBuilderRewards : eliteDroneBuilderRewards, WoolLevel(),
                                   stork ? "[STORK BUILDER REWARD]" : "[EAGLE BUILDER REWARD]");
  } else {
    reward.type = RewardType::Cash;
    const float huge = row->CashRewardHugeProbability, medium = row->CashRewardMediumProbability;
    // The three chances are weights and need not add up to 100. With 10, 30 and 60, c runs from 0
    // to 99: 0 to 9 is huge, 10 to 39 medium and the rest small.
    const int total = static_cast<int>(huge + medium + row->CashRewardSmallProbability);
    // Below one whole chance the draw has nothing to range over: c = 0 (the small amount).
    const int c = total >= 1 ? engine::Random::Range(0, total) : 0;
    float percentage = row->CashRewardSmallPercentageFarmValue;
    if (total >= 1 && static_cast<float>(c) < huge)
      percentage = row->CashRewardHugePercentageFarmValue;
    else if (total >= 1 && static_cast<float>(c) < huge + medium)
      percentage = row->CashRewardMediumPercentageFarmValue;
    amount = FarmValue() * percentage / 100.0;
  }
  // The minimum of 1 comes before the factors, so they raise even an empty draw: a stork's 0
  // becomes 1, then 1.25 with a research factor of 1.25, 1.875 with an Easter factor of 1.5 and
  // 3.75 with a live-ops multiplier of 2.
  amount = std::max(amount, 1.0) * droneRewardFactor;
  if (stork) amount *= easterDroneRewardFactor;
  amount *= stork ? strokeRewardEventMultiplier : eagleRewardEventMultiplier;
  reward.amount = amount;
  return reward;
}

// Moves the bird to the list that TakeBird searches and does not destroy it, which matters because
// the call comes from inside the bird's own TargetReached.
void DroneIsoController::DestroyDrone(DroneController& bird) {
  auto it = std::find_if(activeDroneList.begin(), activeDroneList.end(),
                         [&](const engine::Handle<DroneController>& h) { return h.Get() == &bird; });
  if (it != activeDroneList.end()) activeDroneList.erase(it);
  inActiveDroneList.emplace_back(&bird);
  if (droneIsoRef) bird.transform()->SetParent(droneIsoRef->inActiveDroneContainer.Get(), true);
}

// A bird calls this when its gift drops, at most once a flight, so further taps raise neither the
// saved count nor the mission progress.
void DroneIsoController::DroneHit() {
  ++droneHitCount;
  DatabaseManager::SetInt(std::string(Constants::DroneHitKey), droneHitCount);
  MissionEvents::GetXDronesEvent.Raise(1.0);
}
