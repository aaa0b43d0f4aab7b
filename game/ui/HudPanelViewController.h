#pragma once
// The HUD panel: the always-visible layer over the farm. Its counters show cash (easing up
// to what was earned), cash per second, sheep and golden wool; it drives the factory bar,
// the boost timers and indicators, the wool-level icon and its pulse, the bank pop-outs,
// the live-ops offer icon, the pack buttons and their countdowns, the rewarded-interstitial
// button, the free card-draw timer and the go-to-base button. It is fed by the hub's events
// (heard while enabled) and by direct calls of the features it shows.
//
// Every scene reference may be missing (a bare panel in a test scene): an operation then
// leaves that part alone. The tab panel comes from `tabViewController`, or from the view
// stack when the scene set none.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "engine/objects/Transform.h"
#include "engine/tween/Sequence.h"
#include "game/core/CheckedRef.h"
#include "game/core/RandomPackEvent.h"
#include "game/core/StarterPackEvent.h"
#include "game/farm/CloningBarWarning.h"
#include "game/offers/BoostModel.h"
#include "game/offers/EasterViewController.h"

namespace engine {
class Culture;
}

namespace engine::ui {
class Button;
class Image;
class Slider;
class Sprite;
class Text;
}  // namespace engine::ui

class CloningPodWarningController;
class HUDIndicatorsController;
class HudMissionBarController;
class MissionModel;
class TabViewController;
class UIAnimateHUD;

// What the mission line shows of a mission.
struct HudMission {
  int id = 0;
  double percentageAchived = 0.0;  // 0..1
  double targetValue = 0.0;
};

class HudPanelViewController : public engine::Component {
 public:
  static constexpr float kBankSlide = 265.0f;       // a pop-out's way in from the right
  static constexpr float kBankShowSeconds = 2.5f;   // how long an update keeps it in
  static constexpr float kClickerSlide = 530.0f;    // the clone button's way out during the boost

  // --- Operations called by other features --------------------------------------------------
  void Initialize();
  void HideHUDBeforeLaunch();
  // The go-to-base button, then the slide-in; its end calls AnimationHUDonLaunchCompleted.
  void AnimateHUDonLaunch();
  void AnimationHUDonLaunchCompleted();
  void ManageGoToBaseButton();
  void ResetState();
  void ShowOffer();
  void HideOffer();
  void OfferNotification(bool status);
  void SetOfferIcon(std::shared_ptr<const engine::ui::Sprite> sprite);
  void LoadIcon();
  // Records the warning and plays it over the factory bar.
  void ShowHudWarning(CloningBarWarning warning);
  void EnableHud();
  void DisableHud();
  void ShowInterstitialAdNotification(int multiplier, int time);
  void HideInterstitialAdNotification();
  void StartInterstitialTimer();
  void UpdateInterstitialTimer(double seconds);
  void InterstitialRewardReset();
  void EnableInterstitialTutorial();
  void DisableInterstitialTutorial();
  void ShowRewardedInterstitialAd();
  void UpdateF2pRemainingTime(const std::string& text);
  void ToggleF2PTimer();
  void HideF2PTimer();

  // --- Button handlers bound in the scene ------------------------------------------------------
  void ShowRunningBonusInfo();
  // A developer hook: both timed packs at once. Does nothing outside development builds.
  void StarterpackTestig();
  void ShowSpinner(float timeout);
  void HideSpinner();
  void EnableOfferIcon();
  void DisableOfferIcon();
  void DisableF2PTimer();
  void SetInterstitialContainer(bool active);

  // --- Event handlers ------------------------------------------------------------------------
  void UpdateMission(MissionModel& mission);
  // The mission line for a mission (null: none, or the chain is finished: the bar then
  // animates to an empty line). The bar animates to the line of a mission other than the one
  // shown, and takes the line at once otherwise.
  void SetMissionLine(const HudMission* mission);
  // The mission bar's controller on missionBar, or null.
  HudMissionBarController* MissionBar() const;
  void UpdateFactoryBar(float value);
  void UpdateSheepCount(double value);
  void UpdateCashPerSecond(double value);
  void UpdateTotalCash(double value);
  void UpdateGoldenWool(double value);
  void UpdateRunningSheepBonus(int count, float bonusValue);
  void NextLevelUpgradeAvailableNotification();
  void ApplyUnlimitedSheepProdcutionBoost(BoostModel& model);
  void ApplyUnlimitedBirdsBoost(BoostModel& model);
  void ApplyRunningBonusBoost(BoostModel& model);
  void ApplyDoubleCashBoost(BoostModel& model);
  void UpdateSheepyBankGold(int amount);
  void UpdateOrbBank(double amount);
  void MessageCountChanged(int count);
  void StarterPackNew(StarterPackEvent event);
  void RandomPackNew(RandomPackEvent event);
  void UpdateUpgradeableItems(int totalItems);

  // --- Texts the panel writes (pure, for the counters and timers) -----------------------------
  // The running-bonus timer: "M:S" of the remaining time's components while time remains,
  // else its total seconds and "s".
  static std::string RunningBonusTimerText(engine::TimeSpan remaining);
  // The unlimited-sheep and unlimited-birds timers: total seconds and "s".
  static std::string SecondsTimerText(engine::TimeSpan remaining);
  // "00:00" below an hour, else "00:00:00".
  static std::string InterstitialTimerText(double seconds);
  // "00:00:00" of the remaining seconds.
  static std::string PackTimerText(double seconds);
  // Where a pack's button stands while its offer runs.
  static constexpr float kPackButtonX = -197.0f;
  // The mission line of a prefix and a body: coloured prefix and a blank in English only.
  static std::string MissionLineText(int languageIndex, const std::string& prefix, const std::string& body);
  // The time left of a boost model at this moment.
  static engine::TimeSpan RemainingTime(const BoostModel& model);

  // --- Scene references ------------------------------------------------------------------------
  engine::Handle<engine::ui::Text> sheepText, cashText, cashPerSecondText, goldenWoolText;
  engine::Handle<engine::ui::Text> runningSheepBonusText, runningSheepValueText, xCashValueText;
  engine::Handle<engine::ui::Text> infiteSheepTimerValueText, infiteBirdsTimerValueText,
      runningBonusBoostTimerValueText;
  engine::Handle<engine::ui::Text> sheepyBankValueText, orbBankValueText;
  engine::Handle<engine::ui::Text> supportResponseCountText, starterPackTime, randomPackTime, f2pRemainingTime;
  engine::Handle<engine::ui::Text> interstitialTimer, interstitialTutorialText, upgradeableItems;

  // The left column's indicators.
  engine::Handle<engine::Transform> videoDoubleBonus, runningSheepBonus, infiniteSheepTimerObj,
      infiniteBirdsTimerObj, runningBonusTimerObj;

  engine::Handle<engine::Transform> sheepyBankObj, orbBankObj;
  engine::Handle<engine::ui::Slider> factoryBar;
  engine::Handle<engine::ui::Image> woolLevelIcon;
  engine::Handle<engine::Transform> woolLevelUpgradeObjectForAnimation;
  engine::Handle<engine::ui::Image> liveOpsOfferImage;
  engine::Handle<engine::Transform> liveOpsOfferContainer, PowerUpsContainer;
  engine::Handle<engine::Transform> starterPackNotification, randomPackNotification, SubscriptionPackNotification;
  engine::Handle<engine::GameObject> starterPackAfterImage, RandomPackAfterImage;
  engine::Handle<engine::Transform> rewardedInterstitialAdNotification;
  engine::Handle<engine::GameObject> interstitialTimerObject, interstitialRewardObject, interstitialTutorialObject;
  engine::Handle<engine::ui::Button> interstitialButton;
  engine::Handle<engine::GameObject> interstitialContainer;
  engine::Handle<engine::ui::Button> gotoBaseButton;
  engine::Handle<engine::GameObject> upgradeableItemsObj, supportCountBubble;
  engine::Handle<engine::Transform> f2pTimerObject;
  engine::Handle<engine::GameObject> spinnerObject, skipMissionBtn;
  engine::Handle<engine::Transform> clickerBtn;
  // The target of the cash fly-in.
  engine::Handle<engine::Transform> cashIcon;
  // The mission bar (with its HudMissionBarController) and its mission text.
  engine::Handle<engine::GameObject> missionBar;
  engine::Handle<engine::ui::Text> missionText;
  // The floating warning over the factory bar.
  engine::Handle<CloningPodWarningController> cloningPodWarningController;
  engine::Handle<UIAnimateHUD> uiAnimateHUD;
  engine::Handle<HUDIndicatorsController> hudIndicatorsController;
  SceneRef<TabViewController> tabViewController{"HudPanelViewController.tabViewController"};
  EasterViewController easterViewController;

  // Kept by the template, read by no code.
  engine::Handle<engine::ui::Text> errorMessageText, helpshiftMessageCount;
  engine::Handle<engine::ui::Image> sheepIconFactoryBar, LiveOpsImage;
  std::string sheepSprite = "Icons/Sheep", UnlimitedSheepSprite = "Icons/UnlimitedSheep";
  engine::Handle<engine::GameObject> fpsObj, starterPackTimeContainer, randomPackTimeContainer;
  engine::Handle<engine::ui::Image> starterPackInitialImage, randomPackInitialImage;

  // --- State -----------------------------------------------------------------------------------
  double totalCashForHud = 0.0;
  double tempTotalCashForHud = 0.0;
  double cashUpdateSpeed = 0.0;
  float factoryBarValue = 1.0f;
  float barFillSpeed = 1.0f;  // slider units per second
  std::string timeUnitText;
  double sheepBankAnimTime = 0.0;
  double kittyBankAnimTime = 0.0;
  bool isSheepBankVisible = true;
  bool isSheepBankTweening = false;
  bool isOrbBankVisible = true;
  bool isOrbBankTweening = false;
  bool ShowingRunningBonusObj = false;
  bool clickerBtnShown = true;
  std::optional<BoostModel> infiniteModel, birdsInfiniteModel, runningBonusMedel;
  float goToBaseInteractionDelay = 2.0f;
  engine::Sequence LevelupgradeNotificationSequence;
  int currentMission = 0;  // the id shown; 0: none yet
  std::string missionLine;
  bool show = true;
  bool liveOfferAvailable = false;
  float angle = 65.0f;
  float speed = 0.3f;
  engine::DateTime OfferTime;
  bool hudEnabled = true;
  bool starterPackCountdownRunning = false;
  bool randomPackCountdownRunning = false;
  // Every warning asked for, oldest first.
  std::vector<CloningBarWarning> warnings;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  TabViewController* Tabs() const;
  void SetWoolLevelIcon();
  void ShowSheepCount();
  void ShowPopOut(engine::Transform* popOut, bool& visible, bool& tweening, double& hideTime);
  void HidePopOut(engine::Transform* popOut, bool& visible, bool& tweening, double hideTime);
  void TakeRestPositions();
  void SlideClicker(bool showClicker);
  void ShowOrHideIndicator(engine::Transform* indicator, bool shown);
  void UpdateBoostTimers();
  void PackEvent(engine::Transform* button, engine::GameObject* afterImage, int event, bool& running, bool starter);
  engine::Routine PackCountdown(bool starter);
  engine::Routine GoToBaseDelay();

  glm::vec3 sheepBankRest_{0.0f}, orbBankRest_{0.0f}, clickerRest_{0.0f};
  bool restTaken_ = false;

  // What a counter's text is made from, besides the culture: amounts with equal keys read
  // the same. The counters are sent every frame and mostly read as before (the cash counter
  // eases by less than its last shown place), so an unchanged text is not formatted again.
  struct NumberKey {
    int power = 0;
    int decimals = 0;
    std::int64_t digits = 0;  // the amount in units of its last shown place, or its exact bits
    std::string name;         // the magnitude name, when it has one
    bool operator==(const NumberKey&) const = default;
  };
  struct ShownNumber {
    std::optional<NumberKey> key;                    // none: formatted again next time
    std::shared_ptr<const engine::Culture> culture;
    std::string text;                                 // what was written to the label
    std::string unit;                                 // the cash rate's time unit
  };
  ShownNumber shownCash_, shownCashPerSecond_, shownGoldenWool_, shownRunningBonus_, shownSheepCount_;
  // The key of a HUD amount (Utility::ConvertToUIHUDString): its shown digits and magnitude
  // name; none for zero, negatives, infinities, NaN and amounts half-way between two shown
  // values, where the culture's rounding decides.
  static std::optional<NumberKey> HudKey(double value);
  // The key of an amount whose text depends on its exact value alone (below `plainBelow`).
  static std::optional<NumberKey> ExactKey(double value, double plainBelow);
  // Writes format(value) (with " / " and the unit when given) unless the label still shows
  // it: the same key, culture and unit, its text untouched since.
  void ShowNumber(const engine::Handle<engine::ui::Text>& label, ShownNumber& shown, double value,
                  std::optional<NumberKey> key, std::string (*format)(double, bool), const std::string* unit);
  engine::RoutineHandle starterCountdown_, randomCountdown_;
};
