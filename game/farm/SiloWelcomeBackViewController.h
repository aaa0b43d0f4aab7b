#pragma once
// The welcome-back view (View::SiloWelcomeBackView): the cash and sheep the farm made while
// the game was away, with the silos' grain left after the time away. Its init object is the
// payout record, a std::map<std::string, double> with "MoneyMadeWhileAwayKey",
// "SheepMadeWhileAwayKey" and "MinsWhileAwayKey".
//
// A view pays once per opening: the first collection (the collect button, the cross, the
// close button, the back key or the video's reward) shuts every other path until the view
// opens again, so the refill animation cannot be raced into a second payout.
//
// The double collection needs a rewarded video. The silos' time-away payout is switched off
// before the video, so leaving for the video is not paid as time away, and on again by the
// collection (or at once when no video starts).

#include <map>
#include <string>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "engine/objects/Transform.h"
#include "game/core/AdPlacement.h"
#include "game/core/RewardType.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class SiloIsoController;

class SiloWelcomeBackViewController : public BaseView {
 public:
  using PayoutRecord = std::map<std::string, double>;

  void OnOpen(const ViewObject& viewObject) override;
  // The back key: collects (once).
  void OnClose() override;

  void LoadUI();
  void SwitchTo1XView();
  void SwitchTo2XView();
  // Starts the per-frame look for a rewarded video (again).
  void CheckForAdAvailibility();

  void GiveRewardOnVideo(AdPlacement placement, RewardType rewardType, double amount);

  void OnPressCollectAndRefillBtn();
  void Collect2X();
  void RefillSilos();
  void OnPressCrossBtn();
  void OnPressAd2XCollectBtn();

  // The fill of icon i of the view (i from 1 to m, m the most silos) for c built silos,
  // a cap and the counted minutes: the grain left, filled from the first silo on.
  static std::vector<float> SiloFills(int m, int c, double cap, double totalAwayTime);

  // This opening has been paid.
  bool Collected() const { return collected_; }

  // Every collection of the process, in order (for the headless runner's state and tests).
  struct Payout {
    double minutes = 0.0;
    double cash = 0.0;
    double sheep = 0.0;
    double factor = 1.0;
  };
  static const std::vector<Payout>& Payouts();
  static void ClearPayouts();

  // --- Scene references ----------------------------------------------------------------
  engine::Handle<engine::ui::Text> cashValue, sheepValueText, HeaderText, DescriptionText, Description2Text,
      collectBtnText, watchAdToCollectBtnText;
  engine::Handle<engine::Transform> silosPanel;
  // The engine template of one silo icon; its first child is the fill image. The icons sit
  // in a centred row, this far apart.
  std::string siloEnabled;
  float iconPitch = 56.0f;
  engine::Handle<engine::GameObject> closeButton, bigCollectButton, bigDoubleButton;
  engine::Handle<engine::ui::Button> refilButton;

  // --- State ---------------------------------------------------------------------------
  double cashAmount = 0.0;
  double sheepCount = 0.0;
  double totalAwayTime = 0.0;
  PayoutRecord dataDict;
  std::vector<engine::Handle<engine::ui::Image>> siloRefillImgs;
  engine::Handle<engine::GameObject> siloInstallCopy;
  SiloIsoController* siloIsoController = nullptr;
  bool giveRewardOnVideo = false;

  static constexpr float kRefillSeconds = 0.3f;
  static constexpr float kRefillPause = 0.1f;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Collect(double factor);
  engine::Routine AdAvailabilityRoutine();
  void SilosBackOn();

  bool collected_ = false;
  bool silosOffForVideo_ = false;
  engine::RoutineHandle adCheck_;
};
