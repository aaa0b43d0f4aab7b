/*
 * Keeps the latest share picture and pays for a completed share. Initialize subscribes to the
 * screenshot event and reads the two reward settings; an event then records whether it came from a
 * prestige, SaveSprite stores and announces the finished picture, and AddReward pays. The prestige
 * flag is a single shared value, so the amount follows the latest event. Virtual methods let a
 * twin reuse this flow with its own channel and reward.
 */
#include "game/online/MapScreenShotController.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "game/core/Configs.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/core/RewardType.h"
#include "game/core/Utility.h"
#include "game/online/AnalyticsController.h"
#include "game/online/MapScreenShotEvents.h"
#include "game/progression/LevelProgressionController.h"
#include "game/ui/RewardViewController.h"
#include "game/ui/SoundController.h"
#include "game/ui/TextFill.h"
#include "game/ui/ViewController.h"

namespace {

// A setting's number, 0 when absent or unreadable (logged).
double Setting(const Utility::StringMap& settings, const char* key) {
  auto it = settings.find(key);
  if (it == settings.end()) return 0.0;
  try {
    return Utility::toDouble(it->second);
  } catch (const std::exception& e) {
    engine::Log::Errorf("the share setting {}=\"{}\" is not a number; 0 is used: {}", key, it->second, e.what());
    return 0.0;
  }
}

}  // namespace

// The channel outlives this object, so a leftover subscription would point at a destroyed
// controller. During this destructor the virtual Channel resolves to this class's own, so a
// subclass that overrides it must unsubscribe in its own destructor; this call then finds nothing
// to do.
MapScreenShotController::~MapScreenShotController() { UnregisterEvents(); }

void MapScreenShotController::Initialize() {
  RegisterEvents();
  Utility::StringMap settings;
  // A failed parse leaves the map empty, so both settings become 0 while the event subscription
  // made above stays in place.
  try {
    settings = Utility::CustomStringtoDictionary(Configs::ViralityConfigs());
  } catch (const std::exception& e) {
    engine::Log::Errorf("the virality settings cannot be read; shares pay nothing: {}", e.what());
  }
  SetRewardPercentage(float(Setting(settings, kPercentKey)));
  SetPrestigeReward(Setting(settings, kPrestigeRewardKey));
}

void MapScreenShotController::RegisterEvents() {
  if (registered_) return;
  Channel().Subscribe(this, &MapScreenShotController::HandleUpgradeEvent);
  registered_ = true;
}

void MapScreenShotController::UnregisterEvents() {
  if (!registered_) return;
  Channel().Unsubscribe(this, &MapScreenShotController::HandleUpgradeEvent);
  registered_ = false;
}

engine::Event<bool>& MapScreenShotController::Channel() { return MapScreenShotEvents::ScreenShotEvent; }

// Worked out anew on each call from the current flag and farm value; the stored rewardValue is
// just the last result.
double MapScreenShotController::RewardValue() {
  // The factor is the single-precision 0.01 widened, as the reward has always been paid.
  rewardValue = didUserPrestiged ? rewardValueOnPrestige
                                 : PreviousFarmValue() * double(rewardPercentage) * double(0.01f);
  return rewardValue;
}

void MapScreenShotController::SaveSprite(std::shared_ptr<const engine::ui::Sprite> sprite) {
  // Stored before the announcement, so a listener that asks for the sprite gets the new one.
  screenShotSprite = std::move(sprite);
  FireScreenShotNotification();
  AnalyticsController::SendShareUIImpressionsAnalytics();
}

void MapScreenShotController::FireScreenShotNotification() { EventManager::DoFireShareScreenShotNotification(); }

void MapScreenShotController::AddReward() {
  isScreenShotReady = false;
  // Read once, so the amount tested is the amount paid.
  const double reward = RewardValue();
  if (reward > 0) {
    if (RewardViewController* rewards = ViewController::Instance().rewardViewController.Get())
      rewards->AnimateReward(reward, RewardType::Cash);
    SoundController::PlayRewardCollectionSound();
  }
  AnalyticsController::SendShareUIEngagementAnalytics(PreviousWoolLevel());
}

std::filesystem::path MapScreenShotController::PicturePath() {
  return engine::Paths::PersistentDataFolder() / kPictureFileName;
}

std::string MapScreenShotController::ShareTail() {
  return TextFill::Format(" {0} \n{1}", std::string(kShareHashtag), std::string(kShareShortLink));
}

int MapScreenShotController::PreviousWoolLevel() {
  if (!GameController::HasSharedInstance()) return 1;
  const LevelProgressionController* levels = GameController::SharedInstance().levelProgressionController.Get();
  return levels ? levels->previousWoolLevel : 1;
}

// The fallback of 0 also brings the percentage reward to 0, so no cash is paid for it without a
// level controller.
double MapScreenShotController::PreviousFarmValue() {
  if (!GameController::HasSharedInstance()) return 0.0;
  const LevelProgressionController* levels = GameController::SharedInstance().levelProgressionController.Get();
  return levels ? levels->previousFarmValue : 0.0;
}
