#pragma once
// The farm picture's keeper: it hears each screenshot event (was it a prestige?), holds the
// last framed picture, works out what a completed share pays and pays it. The island's
// twin (IsoExpansionScreenShotController) overrides what differs.
//
// The reward is read from the virality settings ("SS_ShareRewardPercent",
// "SS_PrestigeShareReward"; 0 when absent): after a prestige the fixed amount, else that
// percentage of the farm value before the move (with the single-precision 0.01, so
// 2,000,000 at 5 % pays 99,999.99776482582).

#include <filesystem>
#include <memory>

#include "engine/core/Event.h"
#include "engine/ui/Sprite.h"

class MapScreenShotController {
 public:
  static constexpr const char* kPictureFileName = "MapScreenShot.png";
  static constexpr const char* kPercentKey = "SS_ShareRewardPercent";
  static constexpr const char* kPrestigeRewardKey = "SS_PrestigeShareReward";
  // What follows every share text: " {0} \n{1}" with these.
  static constexpr const char* kShareHashtag = "#Marrowby";
  static constexpr const char* kShareShortLink = "https://example.com/marrowby/farm-photo";

  MapScreenShotController() = default;
  virtual ~MapScreenShotController();
  MapScreenShotController(const MapScreenShotController&) = delete;
  MapScreenShotController& operator=(const MapScreenShotController&) = delete;

  // Subscribes and reads the reward settings.
  void Initialize();
  void RegisterEvents();
  void UnregisterEvents();
  void HandleUpgradeEvent(bool isPrestige) { didUserPrestiged = isPrestige; }

  virtual double RewardValue();
  double RewardValueOnPrestige() const { return rewardValueOnPrestige; }
  const std::shared_ptr<const engine::ui::Sprite>& ScreenShotSprite() const { return screenShotSprite; }
  bool IsScreenShotReady() const { return isScreenShotReady; }
  void SetIsScreenShotReady(bool ready) { isScreenShotReady = ready; }
  void SetRewardPercentage(float percent) { rewardPercentage = percent; }
  void SetPrestigeReward(double amount) { rewardValueOnPrestige = amount; }
  bool DidUserPrestiged() const { return didUserPrestiged; }

  // A new framed picture: kept, then announced (FireScreenShotNotification) with the
  // impression analytics.
  void SaveSprite(std::shared_ptr<const engine::ui::Sprite> sprite);
  // The farm lists its share bubble (one at most).
  virtual void FireScreenShotNotification();
  // After a completed share: the reward through the fly-in, its sound and the engagement
  // analytics (sent even when nothing is paid).
  virtual void AddReward();

  // The picture's file, shared by the farm and the island: in the persistent data folder.
  static std::filesystem::path PicturePath();
  // The text every share ends with.
  static std::string ShareTail();
  // The caption's wool level and farm value: the level and value before the last move.
  static int PreviousWoolLevel();
  static double PreviousFarmValue();

 protected:
  virtual engine::Event<bool>& Channel();

  std::shared_ptr<const engine::ui::Sprite> screenShotSprite;
  bool isScreenShotReady = false;
  float rewardPercentage = 0.0f;
  double rewardValue = 0.0;
  double rewardValueOnPrestige = 0.0;
  bool didUserPrestiged = false;

 private:
  bool registered_ = false;
};
