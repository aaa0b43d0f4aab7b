/*
 * Feeds the HUD's labels, bars, indicators and pop-outs from game events. Handlers are subscribed
 * while the panel is enabled; they write a label, store a target or start a tween. Update does
 * what takes time: easing the cash figure, filling the factory bar, rewriting boost timers and
 * retracting the bank pop-outs. The main number labels go through ShowNumber, which skips
 * formatting when a key shows the text would be the same. Initialize needs the language to exist
 * and sets the first values; AnimateHUDonLaunch later brings the HUD in.
 */
#include "game/ui/HudPanelViewController.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Color.h"
#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/core/Configs.h"
#include "game/core/Constants.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/core/Utility.h"
#include "game/farm/HouseIsoController.h"
#include "game/farm/IsoController.h"
#include "game/offers/InterstitialController.h"
#include "game/offers/RandomPackController.h"
#include "game/offers/StarterPack.h"
#include "game/online/LiveOpsContoller.h"
#include "game/progression/IsoMapExpansionController.h"
#include "game/progression/MissionController.h"
#include "game/progression/MissionModel.h"
#include "game/ui/CloningPodWarningController.h"
#include "game/ui/HUDIndicatorsController.h"
#include "game/ui/HudMissionBarController.h"
#include "game/ui/InfoController.h"
#include "game/ui/InfoMessageType.h"
#include "game/ui/Language.h"
#include "game/ui/SoundController.h"
#include "game/ui/TabViewController.h"
#include "game/ui/TextFill.h"
#include "game/ui/UIAnimateHUD.h"
#include "game/ui/ViewController.h"

using engine::Ease;
using engine::GameObject;
using engine::Transform;
using engine::TransformTweens;
using engine::Tweens;

namespace {

// Null before the shared instance exists, so callers test the result instead of creating or
// assuming a game.
GameController* Game() { return GameController::HasSharedInstance() ? &GameController::SharedInstance() : nullptr; }

// Below this a general amount's text carries no magnitude name (Utility::ConvertToUIString):
// it depends on the value and the culture alone.
constexpr double kPlainBelow = 10'000'000;

bool GameLoaded() {
  GameController* game = Game();
  return game && game->gameLoaded;
}

// Precondition: the Language instance exists, as it is used here without a test.
std::string Text(std::string_view key) { return Language::Instance()->GetText(key); }

void SetText(const engine::Handle<engine::ui::Text>& label, std::string text) {
  if (engine::ui::Text* t = label.Get()) t->SetText(std::move(text));
}

void SetActive(const engine::Handle<GameObject>& object, bool active) {
  if (GameObject* o = object.Get()) o->SetActive(active);
}

void SetActive(Transform* t, bool active) {
  if (t && t->gameObject()) t->gameObject()->SetActive(active);
}

const engine::Culture& Culture() { return *engine::Culture::Current(); }

// The running bonus as its label shows it: the bonus is a float, and formatted as one.
std::string RunningBonusText(double bonus, bool) { return Culture().ToString(static_cast<float>(bonus), "F2") + "x"; }

}  // namespace

// --- Life cycle ------------------------------------------------------------------------------

void HudPanelViewController::Awake() {
  // A reference set in the scene wins; otherwise the component on this same object is taken.
  if (!hudIndicatorsController) hudIndicatorsController = GetComponent<HUDIndicatorsController>();
  if (!uiAnimateHUD) uiAnimateHUD = GetComponent<UIAnimateHUD>();
}

// Each subscription here has its twin in OnDisable. Add or remove them in pairs, or a disabled
// panel would still be called, or would be subscribed twice when enabled again.
void HudPanelViewController::OnEnable() {
  EventManager::CurrentMissionUpdateNotification.Subscribe(this, &HudPanelViewController::UpdateMission);
  EventManager::UpdateFactoryBar.Subscribe(this, &HudPanelViewController::UpdateFactoryBar);
  EventManager::UpdateSheepCount.Subscribe(this, &HudPanelViewController::UpdateSheepCount);
  EventManager::UpdateCashPerSecond.Subscribe(this, &HudPanelViewController::UpdateCashPerSecond);
  EventManager::UpdateTotalCash.Subscribe(this, &HudPanelViewController::UpdateTotalCash);
  EventManager::UpdateGoldenWool.Subscribe(this, &HudPanelViewController::UpdateGoldenWool);
  EventManager::UpdateRunningSheepBonus.Subscribe(this, &HudPanelViewController::UpdateRunningSheepBonus);
  EventManager::NextLevelUpgradeAvailableNotification.Subscribe(
      this, &HudPanelViewController::NextLevelUpgradeAvailableNotification);
  EventManager::UnlimitedSheepBoost.Subscribe(this, &HudPanelViewController::ApplyUnlimitedSheepProdcutionBoost);
  EventManager::UnlimitedBirdsBoost.Subscribe(this, &HudPanelViewController::ApplyUnlimitedBirdsBoost);
  EventManager::RunningBonusBoost.Subscribe(this, &HudPanelViewController::ApplyRunningBonusBoost);
  EventManager::DoubleCashBoost.Subscribe(this, &HudPanelViewController::ApplyDoubleCashBoost);
  EventManager::UpdatePiggyBank.Subscribe(this, &HudPanelViewController::UpdateSheepyBankGold);
  EventManager::UpdateOrbBank.Subscribe(this, &HudPanelViewController::UpdateOrbBank);
  EventManager::UpdateMessageCount.Subscribe(this, &HudPanelViewController::MessageCountChanged);
  EventManager::triggerStarterPack.Subscribe(this, &HudPanelViewController::StarterPackNew);
  EventManager::triggerRandomPack.Subscribe(this, &HudPanelViewController::RandomPackNew);
  EventManager::UpdateUpradeableItems.Subscribe(this, &HudPanelViewController::UpdateUpgradeableItems);
}

void HudPanelViewController::OnDisable() {
  EventManager::CurrentMissionUpdateNotification.Unsubscribe(this, &HudPanelViewController::UpdateMission);
  EventManager::UpdateFactoryBar.Unsubscribe(this, &HudPanelViewController::UpdateFactoryBar);
  EventManager::UpdateSheepCount.Unsubscribe(this, &HudPanelViewController::UpdateSheepCount);
  EventManager::UpdateCashPerSecond.Unsubscribe(this, &HudPanelViewController::UpdateCashPerSecond);
  EventManager::UpdateTotalCash.Unsubscribe(this, &HudPanelViewController::UpdateTotalCash);
  EventManager::UpdateGoldenWool.Unsubscribe(this, &HudPanelViewController::UpdateGoldenWool);
  EventManager::UpdateRunningSheepBonus.Unsubscribe(this, &HudPanelViewController::UpdateRunningSheepBonus);
  EventManager::NextLevelUpgradeAvailableNotification.Unsubscribe(
      this, &HudPanelViewController::NextLevelUpgradeAvailableNotification);
  EventManager::UnlimitedSheepBoost.Unsubscribe(this, &HudPanelViewController::ApplyUnlimitedSheepProdcutionBoost);
  EventManager::UnlimitedBirdsBoost.Unsubscribe(this, &HudPanelViewController::ApplyUnlimitedBirdsBoost);
  EventManager::RunningBonusBoost.Unsubscribe(this, &HudPanelViewController::ApplyRunningBonusBoost);
  EventManager::DoubleCashBoost.Unsubscribe(this, &HudPanelViewController::ApplyDoubleCashBoost);
  EventManager::UpdatePiggyBank.Unsubscribe(this, &HudPanelViewController::UpdateSheepyBankGold);
  EventManager::UpdateOrbBank.Unsubscribe(this, &HudPanelViewController::UpdateOrbBank);
  EventManager::UpdateMessageCount.Unsubscribe(this, &HudPanelViewController::MessageCountChanged);
  EventManager::triggerStarterPack.Unsubscribe(this, &HudPanelViewController::StarterPackNew);
  EventManager::triggerRandomPack.Unsubscribe(this, &HudPanelViewController::RandomPackNew);
  EventManager::UpdateUpradeableItems.Unsubscribe(this, &HudPanelViewController::UpdateUpgradeableItems);
}

void HudPanelViewController::Initialize() {
  SetActive(sheepyBankObj.Get(), true);
  SetActive(orbBankObj.Get(), true);
  // Comes before the HUD is hidden below, so that the scene's own placement is what gets recorded.
  TakeRestPositions();
  timeUnitText = Text("TimeUnitSecond");
  SetWoolLevelIcon();
  ShowSheepCount();
  if (GameController* game = Game(); game && game->currencyController.Get())
    UpdateGoldenWool(game->currencyController->GoldenWool());
  if (!hudIndicatorsController) hudIndicatorsController = GetComponent<HUDIndicatorsController>();
  if (HUDIndicatorsController* column = hudIndicatorsController.Get()) {
    // The column also slides out an indicator it does not list, so this clears whatever the scene
    // left on show.
    column->HideIndicator(runningSheepBonus.Get());
    column->HideIndicator(infiniteSheepTimerObj.Get());
    column->HideIndicator(videoDoubleBonus.Get());
  }
  HideHUDBeforeLaunch();
  if (TabViewController* tabs = Tabs()) tabs->Initialize();
  // The mission bar starts dim and brightens with the current mission 5 s later.
  SetActive(missionBar, true);
  if (HudMissionBarController* bar = MissionBar()) {
    bar->HideMissionBar();
    bar->ShowMissionBar(5.0f);
  }
  SetActive(spinnerObject, false);
  // With currentMission at 0 the line is set at once; otherwise a different mission would play the
  // change animation.
  if (GameController* game = Game(); game && game->missionController.Get())
    if (const std::shared_ptr<MissionModel> current = game->missionController->GetCurrentMission())
      UpdateMission(*current);
  liveOfferAvailable = DatabaseManager::GetBool(Constants::OfferAvailable, false);
  SetActive(skipMissionBtn, false);
}

void HudPanelViewController::ResetState() {
  // Stopped before the scales are set back to 1, because a live pulse would overwrite them on its
  // next step.
  if (LevelupgradeNotificationSequence) LevelupgradeNotificationSequence.Kill(true);
  if (engine::ui::Image* icon = woolLevelIcon.Get()) {
    Tweens::Complete(icon->transform());
    icon->transform()->SetLocalScale(glm::vec3(1.0f));
  }
  if (Transform* pulse = woolLevelUpgradeObjectForAnimation.Get()) pulse->SetLocalScale(glm::vec3(1.0f));
  SetWoolLevelIcon();
  ShowSheepCount();
}

TabViewController* HudPanelViewController::Tabs() const {
  // The panel's own reference wins, and the view stack's is the fallback. Null when neither is
  // there, so callers must test it.
  if (TabViewController* tabs = tabViewController.Get()) return tabs;
  GameController* game = Game();
  if (game && game->viewController.Get()) return game->viewController->tabViewController.Get();
  return nullptr;
}

void HudPanelViewController::SetWoolLevelIcon() {
  engine::ui::Image* icon = woolLevelIcon.Get();
  if (!icon) return;
  // Fifteen icons; a stored level outside them shows the nearest.
  const int index = std::clamp(DatabaseManager::GetInt("WoolLevel", 1) - 1, 0, 14);
  icon->SetSprite("Icons/WoolLevel" + std::to_string(index + 1));
}

// Reads the figure straight from the houses, for moments when no count event is due, and passes it
// through the same handler as the event. Leaves the label alone while the farm's controllers are
// not there.
void HudPanelViewController::ShowSheepCount() {
  GameController* game = Game();
  if (!game || !game->isoController.Get() || !game->isoController->houseIsoController.Get()) return;
  UpdateSheepCount(game->isoController->houseIsoController->GetTotalUtilization());
}

// --- Per frame -------------------------------------------------------------------------------

void HudPanelViewController::Update() {
  const double dt = engine::Time::DeltaTime();
  if (totalCashForHud < tempTotalCashForHud) {
    // The speed is the remaining gap per second, taken anew each frame, so the figure slows as it
    // nears its target: from 0 towards 100 in frames of 0.1 s it reaches 10, then 19, then 27.1.
    // The min keeps a frame longer than a second from overshooting.
    cashUpdateSpeed = tempTotalCashForHud - totalCashForHud;
    totalCashForHud = std::min(totalCashForHud + cashUpdateSpeed * dt, tempTotalCashForHud);
  }
  // Asked for each frame; while the rounded figure stands still, its key spares the formatting.
  ShowNumber(cashText, shownCash_, totalCashForHud, HudKey(totalCashForHud), &Utility::ConvertToUIHUDString, nullptr);

  if (engine::ui::Slider* bar = factoryBar.Get()) {
    const float step = barFillSpeed * float(dt);
    const float value = bar->value();
    // The step is capped at the target from either side, so the bar lands on it exactly and this
    // test then ends the movement.
    if (value != factoryBarValue)
      bar->SetValue(value < factoryBarValue ? std::min(value + step, factoryBarValue)
                                            : std::max(value - step, factoryBarValue));
  }

  UpdateBoostTimers();

  // Does nothing once the positions are recorded; until then it tries again each frame, because
  // the two calls below measure from them.
  TakeRestPositions();
  HidePopOut(sheepyBankObj.Get(), isSheepBankVisible, isSheepBankTweening, sheepBankAnimTime);
  HidePopOut(orbBankObj.Get(), isOrbBankVisible, isOrbBankTweening, kittyBankAnimTime);
}

engine::TimeSpan HudPanelViewController::RemainingTime(const BoostModel& model) {
  // Measured by the clock from the start time: a 60 s boost started 45 s ago has 15 s left. Past
  // the end the result turns negative; it is not clamped.
  return engine::TimeSpan::FromSeconds(model.boostTime) - (engine::DateTime::Now() - model.timeWhenStarted);
}

void HudPanelViewController::UpdateBoostTimers() {
  // Only an active boost writes its timer, so a finished one keeps its last text while its
  // indicator slides out.
  if (infiniteModel && infiniteModel->isActive)
    SetText(infiteSheepTimerValueText, SecondsTimerText(RemainingTime(*infiniteModel)));
  if (birdsInfiniteModel && birdsInfiniteModel->isActive)
    SetText(infiteBirdsTimerValueText, SecondsTimerText(RemainingTime(*birdsInfiniteModel)));
  if (runningBonusMedel && runningBonusMedel->isActive)
    SetText(runningBonusBoostTimerValueText, RunningBonusTimerText(RemainingTime(*runningBonusMedel)));
}

std::string HudPanelViewController::SecondsTimerText(engine::TimeSpan remaining) {
  // "N0" drops the decimals and groups the digits in the culture's way.
  return Culture().ToString(remaining.TotalSeconds(), "N0") + "s";
}

std::string HudPanelViewController::RunningBonusTimerText(engine::TimeSpan remaining) {
  // The two parts are not padded: 65 s left reads "1:5". At zero or below the plain seconds form
  // takes over.
  if (remaining.Ticks() > 0) return fmt::format("{}:{}", remaining.Minutes(), remaining.Seconds());
  return SecondsTimerText(remaining);
}

// --- Counters --------------------------------------------------------------------------------

void HudPanelViewController::UpdateTotalCash(double value) {
  // Only the target changes here when cash is earned: with 100 on show, a value of 150 leaves 100
  // for Update to ease up from, while a value of 80 shows 80 at once.
  tempTotalCashForHud = value;
  // Spent cash drops at once; earned cash eases in (unless nothing was shown yet).
  if (totalCashForHud == 0.0 || value < totalCashForHud) totalCashForHud = value;
}

void HudPanelViewController::UpdateCashPerSecond(double value) {
  // The event can arrive before Initialize has fetched the unit.
  if (timeUnitText.empty()) timeUnitText = Text("TimeUnitSecond");
  ShowNumber(cashPerSecondText, shownCashPerSecond_, value, HudKey(value), &Utility::ConvertToUIHUDString,
             &timeUnitText);
}

void HudPanelViewController::UpdateSheepCount(double value) {
  // The flock's count is sent again whenever a sheep comes or goes, mostly to the same figure.
  const double count = std::trunc(value);
  // The count was cut to a whole number first, so 41.2 and 41.9 share the key of 41 and the second
  // one formats nothing.
  ShowNumber(sheepText, shownSheepCount_, count, ExactKey(count, kPlainBelow), &Utility::ConvertToUIString, nullptr);
}

void HudPanelViewController::UpdateGoldenWool(double value) {
  ShowNumber(goldenWoolText, shownGoldenWool_, value, ExactKey(value, kPlainBelow), &Utility::ConvertToUIString, nullptr);
}

// Builds a key from the figure as it will be rounded, so values that print alike share it.
// Wherever the rounding cannot be foretold it returns no key, which makes ShowNumber format the
// text afresh; a needless format is cheap, a stale figure is not.
std::optional<HudPanelViewController::NumberKey> HudPanelViewController::HudKey(double value) {
  if (!std::isfinite(value) || !(value > 0.0)) return std::nullopt;
  const Utility::HudAmount amount = Utility::PlanHudAmount(value);
  static constexpr double kPlace[] = {1.0, 10.0, 100.0, 1000.0};
  if (amount.decimals < 0 || amount.decimals > 3) return std::nullopt;
  // The digits on show as one whole number: 12.34 with two decimals becomes 1234.
  const double scaled = amount.shown * kPlace[amount.decimals];
  // Near 1e15 a double moves in steps of 0.125, too coarse to judge the fraction by.
  if (!(scaled < 1e15)) return std::nullopt;
  const double below = std::floor(scaled);
  const double rest = scaled - below;
  // This close to a half the formatter might round either way, so no key is given. Elsewhere the
  // nearest whole number is the key: 1234.4 gives 1234 and 1234.6 gives 1235.
  if (std::fabs(rest - 0.5) < 1e-6) return std::nullopt;
  NumberKey key{amount.power, amount.decimals, std::int64_t(rest < 0.5 ? below : below + 1.0), {}};
  // Above power 5 the magnitude's name joins the key, so a change of the name alone also renews
  // the label.
  if (amount.power > 5) key.name = Utility::GetCurrencyNamePostFix(amount.power, true);
  return key;
}

// Keys on the exact bits of the value, for formats whose rounding is not worked out here. Values
// at or above plainBelow get no key, nor do infinities and NaN. The -1 for decimals cannot clash
// with a key from HudKey, which has 0 to 3 there.
std::optional<HudPanelViewController::NumberKey> HudPanelViewController::ExactKey(double value, double plainBelow) {
  if (!std::isfinite(value) || !(value < plainBelow)) return std::nullopt;
  return NumberKey{-1, -1, std::bit_cast<std::int64_t>(value), {}};
}

// Writes a number label only when its text might differ from what it shows. The key stands for the
// printed figure; without one, each call formats. The unit, when given, is added as " / unit".
void HudPanelViewController::ShowNumber(const engine::Handle<engine::ui::Text>& label, ShownNumber& shown, double value,
                                        std::optional<NumberKey> key, std::string (*format)(double, bool),
                                        const std::string* unit) {
  engine::ui::Text* t = label.Get();
  if (!t) return;
  std::shared_ptr<const engine::Culture> culture = engine::Culture::Current();
  const std::string_view unitText = unit ? std::string_view(*unit) : std::string_view();
  // Culture and unit count as well, since they change the text under an equal figure. Comparing
  // the label's own text catches a label that something else has written to since.
  if (key && shown.key == key && shown.culture == culture && shown.unit == unitText && t->text() == shown.text) return;
  std::string text = format(value, true);
  if (unit) {
    text += " / ";
    text += *unit;
  }
  // Must come before the moves below, which take the text out of this variable.
  t->SetText(text);
  // An empty key is stored too, so after a call without one the next call formats again rather
  // than trusting an older match.
  shown.key = std::move(key);
  shown.culture = std::move(culture);
  shown.text = std::move(text);
  shown.unit = unitText;
}

// Sets only the target; Update moves the slider there. Negative values become 0, and no upper
// limit is applied here.
void HudPanelViewController::UpdateFactoryBar(float value) { factoryBarValue = value <= 0.0f ? 0.0f : value; }

void HudPanelViewController::UpdateUpgradeableItems(int totalItems) {
  // At 0 the badge is hidden and its old text left in place, since nobody sees it.
  SetActive(upgradeableItemsObj, totalItems != 0);
  if (totalItems != 0) SetText(upgradeableItems, std::to_string(totalItems));
}

void HudPanelViewController::MessageCountChanged(int count) {
  SetActive(supportCountBubble, count > 0);
  if (count > 0) SetText(supportResponseCountText, std::to_string(count));
}

void HudPanelViewController::UpdateRunningSheepBonus(int count, float bonusValue) {
  // Grows with the number of running sheep: 40 of them give 40 * 0.0005 + 0.015 = 0.035, and none
  // give 0.015.
  SoundController::SetTinklingAudioVolume(float(count) * 0.0005f + 0.015f);
  if (count != 0) {
    // The flag lets the indicator in once per run. It enters when the bonus first passes 1 and
    // stays until the count is back at 0, even if the bonus falls to 1 in between.
    if (bonusValue > 1.0f && !ShowingRunningBonusObj) {
      ShowOrHideIndicator(runningSheepBonus.Get(), true);
      ShowingRunningBonusObj = true;
    }
    SoundController::PlayBellTinkle();
    // Sheep come and go every frame while the bonus mostly stands at its cap.
    ShowNumber(runningSheepBonusText, shownRunningBonus_, bonusValue,
               ExactKey(bonusValue, std::numeric_limits<double>::infinity()), &RunningBonusText, nullptr);
    SetText(runningSheepValueText, std::to_string(count) + " ");
  } else if (ShowingRunningBonusObj) {
    ShowOrHideIndicator(runningSheepBonus.Get(), false);
    ShowingRunningBonusObj = false;
  }
}

// --- Boosts ----------------------------------------------------------------------------------

void HudPanelViewController::ShowOrHideIndicator(Transform* indicator, bool shown) {
  HUDIndicatorsController* column = hudIndicatorsController.Get();
  if (!column || !indicator) return;
  if (shown)
    column->ShowIndicator(indicator);
  else
    column->HideIndicator(indicator);
}

void HudPanelViewController::ApplyDoubleCashBoost(BoostModel& model) {
  ShowOrHideIndicator(videoDoubleBonus.Get(), model.isActive);
  // The boost's own multiplier wins; without one the stored value is used, or 2 when nothing is
  // stored.
  const float multiplier = model.value ? *model.value : DatabaseManager::GetFloat("xCashMultKey", 2.0f);
  SetText(xCashValueText, Culture().ToString(multiplier) + "x");
}

void HudPanelViewController::ApplyUnlimitedSheepProdcutionBoost(BoostModel& model) {
  // Stored for the inactive case as well: with isActive false, UpdateBoostTimers stops writing
  // this timer.
  infiniteModel = model;
  // The clicker button leaves while the boost is active and returns afterwards. Testing
  // clickerBtnShown makes a repeated event start no second slide.
  if (model.isActive) {
    if (clickerBtnShown) SlideClicker(false);
  } else if (!clickerBtnShown) {
    SlideClicker(true);
  }
  ShowOrHideIndicator(infiniteSheepTimerObj.Get(), model.isActive);
}

void HudPanelViewController::ApplyUnlimitedBirdsBoost(BoostModel& model) {
  birdsInfiniteModel = model;
  ShowOrHideIndicator(infiniteBirdsTimerObj.Get(), model.isActive);
}

void HudPanelViewController::ApplyRunningBonusBoost(BoostModel& model) {
  runningBonusMedel = model;
  ShowOrHideIndicator(runningBonusTimerObj.Get(), model.isActive);
}

void HudPanelViewController::SlideClicker(bool showClicker) {
  clickerBtnShown = showClicker;
  Transform* t = clickerBtn.Get();
  if (!t) return;
  // The rest position has to be recorded before the first slide; read later, it would be a
  // displaced one.
  TakeRestPositions();
  // Finishes a slide under way, so that two tweens never pull at the same y.
  Tweens::Complete(t);
  // Towards its rest position (or 530 below it), so repeated boosts cannot walk it away.
  const float y = showClicker ? clickerRest_.y : clickerRest_.y - kClickerSlide;
  TransformTweens::LocalMoveY(t, y, 0.4f).SetEase(Ease::Linear);
}

// --- Bank pop-outs ---------------------------------------------------------------------------

void HudPanelViewController::TakeRestPositions() {
  // Read once only: a later reading could catch a pop-out in the middle of a slide and take that
  // for its resting place.
  if (restTaken_) return;
  Transform* sheep = sheepyBankObj.Get();
  Transform* orb = orbBankObj.Get();
  Transform* clicker = clickerBtn.Get();
  // With none of the three set the flag stays down, so a later call tries again.
  if (!sheep && !orb && !clicker) return;
  // The scene places them where they show.
  if (sheep) sheepBankRest_ = sheep->localPosition();
  if (orb) orbBankRest_ = orb->localPosition();
  if (clicker) clickerRest_ = clicker->localPosition();
  restTaken_ = true;
}

// Slides a bank pop-out in and sets when it may leave again. The flags and the hide time are the
// caller's own fields, so one routine serves both banks; each call must pass the set that belongs
// to its pop-out.
void HudPanelViewController::ShowPopOut(Transform* popOut, bool& visible, bool& tweening, double& hideTime) {
  // Renewed on each call once the game has loaded, even when the pop-out is already out, so a run
  // of deposits keeps it on show. Before that the old hide time stands, and HidePopOut may retract
  // it as soon as it has arrived.
  if (GameLoaded()) hideTime = engine::Time::GameTime() + kBankShowSeconds;
  if (visible || tweening || !popOut) return;
  TakeRestPositions();
  visible = true;
  tweening = true;
  const float x = (popOut == sheepyBankObj.Get() ? sheepBankRest_ : orbBankRest_).x;
  // Each pop-out clears only its own flag, so one ending cannot release the other mid-move.
  engine::Handle<HudPanelViewController> self(this);
  // tweening refers to a member of this panel, so it may be touched only while the panel lives;
  // the handle is tested first for that reason.
  TransformTweens::LocalMoveX(popOut, x, 0.25f).OnComplete([self, &tweening] {
    if (self) tweening = false;
  });
}

void HudPanelViewController::HidePopOut(Transform* popOut, bool& visible, bool& tweening, double hideTime) {
  // A slide-in still running blocks the retreat, as does a hide time not yet reached; Update
  // simply asks again on the next frame.
  if (!popOut || engine::Time::GameTime() < hideTime || !visible || tweening) return;
  visible = false;
  tweening = true;
  // The target is counted from the rest position, not from where the pop-out stands, so repeated
  // trips cannot make it drift.
  const float x = (popOut == sheepyBankObj.Get() ? sheepBankRest_ : orbBankRest_).x + kBankSlide;
  engine::Handle<HudPanelViewController> self(this);
  TransformTweens::LocalMoveX(popOut, x, 0.3f).OnComplete([self, &tweening] {
    if (self) tweening = false;
  });
}

void HudPanelViewController::UpdateSheepyBankGold(int amount) {
  ShowPopOut(sheepyBankObj.Get(), isSheepBankVisible, isSheepBankTweening, sheepBankAnimTime);
  SetText(sheepyBankValueText, Utility::ToNumberString(amount, 0));
}

void HudPanelViewController::UpdateOrbBank(double amount) {
  GameController* game = Game();
  IsoMapExpansionController* island = game ? game->isoMapExpansionController.Get() : nullptr;
  // The pop-out waits for the island tutorial and the feature switch, but the label below is
  // written regardless, so it is right when the pop-out first appears.
  if (island && island->isTutorialCompleted && Configs::BaseBuildingEnabled())
    ShowPopOut(orbBankObj.Get(), isOrbBankVisible, isOrbBankTweening, kittyBankAnimTime);
  SetText(orbBankValueText, Utility::ConvertToUIString(amount, true));
}

// --- Live-ops offer icon ---------------------------------------------------------------------

void HudPanelViewController::ShowOffer() {
  // The offer and the power-ups move as a pair: the offer goes to x -240 while the power-ups go to
  // y -70 to make room. HideOffer sends them back to -400 and 0.
  if (Transform* c = liveOpsOfferContainer.Get()) TransformTweens::LocalMoveX(c, -240.0f, 0.3f);
  if (Transform* p = PowerUpsContainer.Get()) TransformTweens::LocalMoveY(p, -70.0f, 0.3f);
}

void HudPanelViewController::HideOffer() {
  if (Transform* c = liveOpsOfferContainer.Get()) TransformTweens::LocalMoveX(c, -400.0f, 0.3f);
  if (Transform* p = PowerUpsContainer.Get()) TransformTweens::LocalMoveY(p, 0.0f, 0.3f);
}

void HudPanelViewController::OfferNotification(bool status) {
  engine::ui::Image* image = liveOpsOfferImage.Get();
  if (!image) return;
  GameController* game = Game();
  const bool available = game && game->liveOpsContoller.Get() && game->liveOpsContoller->IsOfferAvailable();
  // The animation needs all three: the caller asks for it, an offer is available, and it has not
  // been claimed. In any other case the code falls through and undoes an animation that may be
  // running.
  if (status && available && !DatabaseManager::GetBool(Constants::OfferClaimed, false)) {
    // Replaces the image's earlier loop rather than stacking another endless one.
    Utility::PlayNotificationViewAnimation(image);
    return;
  }
  // Tweens on the image and on its transform are separate targets, so both are stopped before the
  // rotation and colour are reset; a live one would overwrite them.
  Tweens::Kill(image, true);
  Tweens::Kill(image->transform(), true);
  // glm's quaternion constructor takes w first, so this means no rotation.
  image->transform()->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  image->SetColor(engine::Color::White());
}

void HudPanelViewController::SetOfferIcon(std::shared_ptr<const engine::ui::Sprite> sprite) {
  if (engine::ui::Image* image = liveOpsOfferImage.Get()) image->SetSprite(std::move(sprite));
}

void HudPanelViewController::LoadIcon() {
  // No offer source downloads an icon yet: the built-in one stands for it.
  if (engine::ui::Image* image = liveOpsOfferImage.Get()) image->SetSprite("Images/LiveOpsLoadingIcon");
}

void HudPanelViewController::EnableOfferIcon() { SetActive(liveOpsOfferContainer.Get(), true); }
void HudPanelViewController::DisableOfferIcon() { SetActive(liveOpsOfferContainer.Get(), false); }

// --- Warnings, HUD switch --------------------------------------------------------------------

void HudPanelViewController::ShowHudWarning(CloningBarWarning warning) {
  // Recorded before the pod is looked up, so the list also holds warnings that no controller
  // displayed.
  warnings.push_back(warning);
  if (CloningPodWarningController* pod = cloningPodWarningController.Get()) pod->AnimatedWarning(warning);
}

void HudPanelViewController::EnableHud() {
  hudEnabled = true;
  if (TabViewController* tabs = Tabs()) tabs->EnableHud();
}

void HudPanelViewController::DisableHud() {
  hudEnabled = false;
  if (TabViewController* tabs = Tabs()) tabs->DisableHud();
}

// Clears the stage for the launch: AnimateHUDonLaunch later switches the container on again,
// decides about the base button and slides the bars in.
void HudPanelViewController::HideHUDBeforeLaunch() {
  SetActive(interstitialContainer, false);
  if (engine::ui::Button* button = gotoBaseButton.Get()) button->gameObject()->SetActive(false);
  if (UIAnimateHUD* hud = uiAnimateHUD.Get()) hud->HideHUD();
}

void HudPanelViewController::AnimateHUDonLaunch() {
  ManageGoToBaseButton();
  UIAnimateHUD* hud = uiAnimateHUD.Get();
  if (!hud) {
    // No bars to slide: the slide-in is over at once.
    AnimationHUDonLaunchCompleted();
    return;
  }
  engine::Handle<HudPanelViewController> self(this);
  // Set before the slide starts, so that even a slide that ends at once reports its end.
  hud->onSlideCompleted = [self] {
    if (HudPanelViewController* panel = self.Get()) panel->AnimationHUDonLaunchCompleted();
  };
  hud->SlideHUD();
}

// Both ways through the launch end here, with bars or without, so the game hears that the HUD is
// ready in either case.
void HudPanelViewController::AnimationHUDonLaunchCompleted() {
  if (GameController* game = Game()) game->HudAnimationCompleted();
}

void HudPanelViewController::ManageGoToBaseButton() {
  SetActive(interstitialContainer, true);
  // The routine is started only while the panel's object is active; otherwise the button is left
  // as it is.
  if (gameObject()->activeInHierarchy()) StartCoroutine(GoToBaseDelay());
}

engine::Routine HudPanelViewController::GoToBaseDelay() {
  engine::ui::Button* button = gotoBaseButton.Get();
  if (!button) co_return;
  GameController* game = Game();
  IsoMapExpansionController* island = game ? game->isoMapExpansionController.Get() : nullptr;
  // The button appears only once the island's level has been upgraded and base building is
  // switched on in the configuration.
  const bool shown = island && island->isLevelUpgraded && Configs::BaseBuildingEnabled();
  button->gameObject()->SetActive(shown);
  // Visible at first but deaf to taps until the delay is over.
  button->SetInteractable(false);
  // The button may be destroyed during the wait, so a handle is carried across it and tested
  // afterwards instead of the raw pointer.
  engine::Handle<engine::ui::Button> handle(button);
  co_await engine::WaitForSeconds(goToBaseInteractionDelay);
  if (engine::ui::Button* b = handle.Get()) b->SetInteractable(true);
}

// --- Rewarded interstitial -------------------------------------------------------------------

void HudPanelViewController::ShowRewardedInterstitialAd() {
  GameController* game = Game();
  // The button changes to its timer only when the controller answers true, so a failed attempt
  // leaves the reward on offer.
  if (game && game->interstitialController.Get() && game->interstitialController->ShowRewardedInterstitialAd())
    StartInterstitialTimer();
}

void HudPanelViewController::StartInterstitialTimer() {
  // Timer and reward exclude each other. InterstitialRewardReset sets the same three things the
  // other way round, so a change to one needs the matching change in the other.
  SetActive(interstitialTimerObject, true);
  SetActive(interstitialRewardObject, false);
  if (engine::ui::Button* b = interstitialButton.Get()) b->SetInteractable(false);
}

void HudPanelViewController::InterstitialRewardReset() {
  SetActive(interstitialTimerObject, false);
  SetActive(interstitialRewardObject, true);
  if (engine::ui::Button* b = interstitialButton.Get()) b->SetInteractable(true);
}

std::string HudPanelViewController::InterstitialTimerText(double seconds) {
  // Fractions are dropped and negative times count as 0. Hours appear only when there are some:
  // 59.9 reads "00:59" and 3725 reads "01:02:05".
  const long long total = std::max(0LL, static_cast<long long>(seconds));
  const long long h = total / 3600, m = total / 60 % 60, s = total % 60;
  if (h == 0) return fmt::format("{:02}:{:02}", m, s);
  return fmt::format("{:02}:{:02}:{:02}", h, m, s);
}

void HudPanelViewController::UpdateInterstitialTimer(double seconds) {
  SetText(interstitialTimer, InterstitialTimerText(seconds));
}

void HudPanelViewController::ShowInterstitialAdNotification(int multiplier, int time) {
  (void)multiplier;
  (void)time;
  // Comes before the notification grows, so it opens with the reward and not with a timer left
  // from the last time.
  InterstitialRewardReset();
  if (Transform* t = rewardedInterstitialAdNotification.Get())
    TransformTweens::Scale(t, 1.0f, 0.3f).SetEase(Ease::OutBack);
}

void HudPanelViewController::HideInterstitialAdNotification() {
  Transform* t = rewardedInterstitialAdNotification.Get();
  // With nothing to shrink, no tween would ever call the reset, so it is done at once.
  if (!t) {
    InterstitialRewardReset();
    return;
  }
  engine::Handle<HudPanelViewController> self(this);
  // The reset waits until the notification has shrunk away, so the change from timer to reward is
  // not seen.
  TransformTweens::Scale(t, 0.0f, 0.3f).SetEase(Ease::InBack).OnComplete([self] {
    if (HudPanelViewController* panel = self.Get()) panel->InterstitialRewardReset();
  });
}

void HudPanelViewController::EnableInterstitialTutorial() {
  SetActive(interstitialTutorialObject, true);
  SetText(interstitialTutorialText, Text("InterstitialTutorialDes"));
}

void HudPanelViewController::DisableInterstitialTutorial() { SetActive(interstitialTutorialObject, false); }

void HudPanelViewController::SetInterstitialContainer(bool active) { SetActive(interstitialContainer, active); }

// --- Free card-draw timer --------------------------------------------------------------------

void HudPanelViewController::ToggleF2PTimer() {
  Transform* t = f2pTimerObject.Get();
  // show tells what this press does, not what is visible now: true brings the timer up to y 27,
  // false sends it to -120. It flips on each press, even when there is no timer object to move.
  if (show) {
    if (t) TransformTweens::LocalMoveY(t, 27.0f, 0.3f).SetEase(Ease::OutBack);
    show = false;
  } else {
    HideF2PTimer();
    show = true;
  }
}

// Leaves show alone, so calling this directly does not change which way the next toggle goes.
void HudPanelViewController::HideF2PTimer() {
  if (Transform* t = f2pTimerObject.Get()) TransformTweens::LocalMoveY(t, -120.0f, 0.3f);
}

void HudPanelViewController::DisableF2PTimer() { SetActive(f2pTimerObject.Get(), false); }

void HudPanelViewController::UpdateF2pRemainingTime(const std::string& text) { SetText(f2pRemainingTime, text); }

// --- Packs -----------------------------------------------------------------------------------

std::string HudPanelViewController::PackTimerText(double seconds) {
  // Hours are always printed and do not wrap at a day: 90061 s reads "25:01:01". Negative times
  // count as 0.
  const long long total = std::max(0LL, static_cast<long long>(seconds));
  return fmt::format("{:02}:{:02}:{:02}", total / 3600, total / 60 % 60, total % 60);
}

// The cast relies on the numbering PackEvent switches on: 0 initialise, 1 uninitialise, 2 counter.
// RandomPackNew relies on the same order in its own enum, so both must keep it.
void HudPanelViewController::StarterPackNew(StarterPackEvent event) {
  PackEvent(starterPackNotification.Get(), starterPackAfterImage.Get(), int(event), starterPackCountdownRunning, true);
}

void HudPanelViewController::RandomPackNew(RandomPackEvent event) {
  PackEvent(randomPackNotification.Get(), RandomPackAfterImage.Get(), int(event), randomPackCountdownRunning, false);
}

// One state machine for both packs: starter selects the routine handle and the timer, while the
// caller passes the button, the after-image and the running flag that belong to the same pack.
void HudPanelViewController::PackEvent(Transform* button, GameObject* afterImage, int event, bool& running,
                                       bool starter) {
  engine::RoutineHandle& countdown = starter ? starterCountdown_ : randomCountdown_;
  switch (event) {
    case 0:  // initialise
      if (button) TransformTweens::LocalMoveX(button, kPackButtonX, 0.3f);
      break;
    case 1:  // uninitialise
      if (button) TransformTweens::Scale(button, 0.0f, 0.3f).SetEase(Ease::OutBack);
      // The flag below has to fall together with the routine: left up, it would keep the next
      // counter event from starting a new countdown.
      if (countdown) StopCoroutine(countdown);
      countdown = {};
      running = false;
      if (afterImage) afterImage->SetActive(false);
      break;
    case 2:  // the counter
      // Repeated counter events find the flag up and start no second countdown; they only play the
      // button tweens again.
      if (!running && gameObject()->activeInHierarchy()) {
        running = true;
        countdown = StartCoroutine(PackCountdown(starter));
      }
      if (button) {
        // Nothing raises the initialise event, so the counter brings the button in from
        // its place off the right edge.
        if (button->localPosition().x != kPackButtonX) TransformTweens::LocalMoveX(button, kPackButtonX, 0.3f);
        TransformTweens::Scale(button, 0.95f, 0.3f).SetEase(Ease::OutBack);
      }
      if (Transform* sub = SubscriptionPackNotification.Get())
        TransformTweens::Scale(sub, 0.86655f, 0.3f).SetEase(Ease::OutBack).SetDelay(0.3f);
      break;
    default:
      break;
  }
}

engine::Routine HudPanelViewController::PackCountdown(bool starter) {
  // A game or pack that is not there reads as 0 seconds, which ends the countdown.
  auto remaining = [starter]() -> double {
    GameController* game = Game();
    if (!game) return 0.0;
    if (starter) return game->starterPack.Get() ? game->starterPack->starterPackTimer() : 0.0;
    return game->randomPack.Get() ? game->randomPack->randomPackTimer() : 0.0;
  };
  // Waiting a frame lets StartCoroutine return and its handle be stored first. Otherwise a
  // countdown with no time left would clear the handle at its end, only for the caller to store
  // the finished routine over it.
  co_await engine::NextFrame();
  double seconds = remaining();
  // Ends at 0 or below: a timer that steps past 0 must not count on for ever.
  while (seconds > 0.0) {
    SetText(starter ? starterPackTime : randomPackTime, PackTimerText(seconds));
    seconds = remaining();
    co_await engine::WaitForSeconds(0.5f);
  }
  (starter ? starterPackCountdownRunning : randomPackCountdownRunning) = false;
  (starter ? starterCountdown_ : randomCountdown_) = {};
}

// --- Wool-level pulse ------------------------------------------------------------------------

void HudPanelViewController::NextLevelUpgradeAvailableNotification() {
  Transform* t = woolLevelUpgradeObjectForAnimation.Get();
  // Without an object set aside for the animation, the level icon itself pulses.
  if (!t && woolLevelIcon) t = woolLevelIcon->transform();
  if (!t) return;
  // The earlier pulse goes first, so a second notice does not stack another endless loop.
  if (LevelupgradeNotificationSequence) LevelupgradeNotificationSequence.Kill(true);
  // Finishes any other tween on the transform, so the pulse starts from a settled scale.
  Tweens::Complete(t);
  engine::Sequence pulse = Tweens::NewSequence();
  // One beat takes 0.2 + 0.15 + 0.1 = 0.45 s, so three take 1.35 s; with the pause of 10 s below,
  // a round lasts 11.35 s.
  for (int i = 0; i < 3; ++i) {
    pulse.Append(TransformTweens::Scale(t, 1.2f, 0.2f).SetEase(Ease::Linear));
    pulse.Append(TransformTweens::Scale(t, 1.0f, 0.15f).SetEase(Ease::Linear));
    pulse.AppendInterval(0.1f);
  }
  pulse.AppendInterval(10.0f);
  pulse.SetLoops(-1);
  // Kept because the loop has no end of its own: ResetState or the next notice stops it through
  // this field.
  LevelupgradeNotificationSequence = pulse;
}

// --- Mission line ----------------------------------------------------------------------------

HudMissionBarController* HudPanelViewController::MissionBar() const {
  engine::GameObject* bar = missionBar.Get();
  // A null result is normal; SetMissionLine then writes to the plain label instead.
  return bar ? bar->GetComponent<HudMissionBarController>() : nullptr;
}

void HudPanelViewController::UpdateMission(MissionModel& mission) {
  // Copies just the figures the line needs. The copy lives only for this call, so SetMissionLine
  // must not keep the pointer.
  const HudMission shown{mission.Data.Id, double(mission.PercentageAchived), mission.Data.TargetValue};
  SetMissionLine(&shown);
}

std::string HudPanelViewController::MissionLineText(int languageIndex, const std::string& prefix,
                                                    const std::string& body) {
  // Index 0 gets a coloured prefix and a space; in the other languages the two parts are joined
  // with nothing between them.
  if (languageIndex == 0) return "<Color=#F7BF3CFF>" + prefix + "</Color> " + body;
  return prefix + body;
}

void HudPanelViewController::SetMissionLine(const HudMission* mission) {
  GameController* game = Game();
  const bool finished = game && game->missionController.Get() && game->missionController->AllMissionCompleted();
  HudMissionBarController* bar = MissionBar();
  // No mission, or all of them done, means an empty line. It still goes through AnimateMission, so
  // on a shown bar the completion line passes for the last mission too.
  if (!mission || finished) {
    missionLine.clear();
    if (bar) bar->AnimateMission(missionLine);
    else SetText(missionText, missionLine);
    return;
  }
  Language* language = Language::Instance();
  const std::string prefix = language->GetText("MissionDescriptionHudText");
  std::string body;
  // A mission with no progress shows its full description; one already begun shows what is left to
  // do.
  if (mission->percentageAchived > 0.0) {
    // The percentage is used as a fraction from 0 to 1: a target of 200 with 0.25 achieved leaves
    // 150.
    const double left = mission->targetValue * (1.0 - mission->percentageAchived);
    // Downloadable texts are data: only "{0}" is filled, anything else stays as written.
    body = TextFill::Format(language->StringForKey("MissionDescriptionHud", mission->id),
                            Utility::ConvertToUIString(left, true));
  } else {
    body = language->StringForKey("MissionDescription", mission->id);
  }
  missionLine = MissionLineText(int(language->CurrentLanguage()), prefix, body);
  // The change is played only when another mission stood on the line before. An id of 0 means
  // there was none, and progress within the same mission just replaces the text. That is why
  // currentMission is updated after this test.
  if (!bar) SetText(missionText, missionLine);
  else if (currentMission != 0 && currentMission != mission->id) bar->AnimateMission(missionLine);
  else bar->SetMission(missionLine);
  currentMission = mission->id;
}

// --- Buttons ---------------------------------------------------------------------------------

void HudPanelViewController::ShowRunningBonusInfo() {
  GameController* game = Game();
  if (!game || !game->infoController.Get()) return;
  glm::vec3 from(0.0f);
  // The dialog gets the bonus label's position as its starting point, or the origin when there is
  // no label.
  if (engine::ui::Text* text = runningSheepBonusText.Get()) from = text->transform()->position();
  game->infoController->ShowDialog("", Text("RunningBonusInfo"), InfoMessageType::Log, from);
}

void HudPanelViewController::StarterpackTestig() {
  // A developer's shortcut; a player's build must not hand out packs.
  if (!engine::Device::Current().IsDevelopmentBuild()) return;
  GameController* game = Game();
  if (!game) return;
  if (game->randomPack.Get()) game->randomPack->CreateRandomPack();
  if (game->starterPack.Get()) game->starterPack->CreateStarterPack();
}

void HudPanelViewController::ShowSpinner(float timeout) {
  SetActive(spinnerObject, true);
  // Bounds the spinner's time on screen. HideSpinner may also be called earlier; the timed call
  // then hides what is already hidden.
  Invoke([this] { HideSpinner(); }, timeout);
}

void HudPanelViewController::HideSpinner() { SetActive(spinnerObject, false); }
