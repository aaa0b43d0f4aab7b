/*
 * Shows what was earned while the player was away and pays it out once per opening. OnOpen takes
 * the amounts from the record it is given, LoadUI draws them beside the partly emptied silos, and
 * a coroutine offers doubling when a video ad is available. The collect button, the cross, closing
 * and the video reward all end in Collect, where collected_ stops a second payment. Collect
 * restarts the away time, hands out the cash and sheep, logs the payout and plays the refill,
 * whose last step closes the view.
 */
#include "game/farm/SiloWelcomeBackViewController.h"

#include <algorithm>
#include <any>
#include <exception>

#include "engine/core/Log.h"
#include "engine/objects/Engine.h"
#include "engine/objects/SceneManager.h"
#include "engine/platform/Device.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/core/Utility.h"
#include "game/farm/HouseIsoController.h"
#include "game/farm/IsoController.h"
#include "game/farm/SiloIsoController.h"
#include "game/offers/cAdsManager.h"
#include "game/ui/Language.h"
#include "game/ui/RewardViewController.h"
#include "game/ui/SoundController.h"
#include "game/ui/ViewController.h"

namespace {

void SetText(const engine::Handle<engine::ui::Text>& label, std::string_view key) {
  if (auto* text = label.Get()) text->SetText(Language::Instance()->GetText(key));
}

void SetActive(const engine::Handle<engine::GameObject>& object, bool on) {
  if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

// Null before the game's shared instance exists, so callers check it on every use.
IsoController* World() {
  return GameController::HasSharedInstance() ? GameController::SharedInstance().isoController.Get() : nullptr;
}

// The list lives inside the function, so it is created on first use and shared by every instance
// of the view. Collect adds the entries, and they stay until ClearPayouts.
std::vector<SiloWelcomeBackViewController::Payout>& PayoutLog() {
  static std::vector<SiloWelcomeBackViewController::Payout> log;
  return log;
}

}  // namespace

const std::vector<SiloWelcomeBackViewController::Payout>& SiloWelcomeBackViewController::Payouts() {
  return PayoutLog();
}

void SiloWelcomeBackViewController::ClearPayouts() { PayoutLog().clear(); }

// Turns the unused away time into fills from the first silo on. Each silo stands for cap / m
// minutes. With m and c at 2, a cap of 120 and 30 minutes away, (120 - 30) / 60 = 1.5 silos are
// left, giving fills of 1 and 0.5. After 90 minutes 0.5 is left, giving 0.5 and 0. Time beyond the
// cap is held at 0, and slots above c stay empty.
std::vector<float> SiloWelcomeBackViewController::SiloFills(int m, int c, double cap, double totalAwayTime) {
  // A cap of 0 leaves nothing to fill (and no silo share to divide by).
  double left = cap > 0.0 && m > 0 ? std::max(0.0, (cap - totalAwayTime) / (cap / m)) : 0.0;
  std::vector<float> fills;
  for (int i = 1; i <= m; ++i) {
    if (i > c) {
      fills.push_back(0.0f);
    } else if (left > 1.0) {
      fills.push_back(1.0f);
      left -= 1.0;
    } else {
      fills.push_back(float(left));
      left = 0.0;
    }
  }
  return fills;
}

void SiloWelcomeBackViewController::OnOpen(const ViewObject& viewObject) {
  if (!siloIsoController)
    if (IsoController* world = World()) siloIsoController = world->siloIsoController.Get();
  // Each opening is a new payout, so the once-only flag and any unspent video reward are reset
  // before the new amounts are read.
  collected_ = false;
  giveRewardOnVideo = false;
  if (auto* button = refilButton.Get()) button->SetInteractable(true);
  dataDict.clear();
  // The pointer form of any_cast gives null for an object of another type instead of throwing. The
  // record then stays empty and every amount reads as 0.
  if (const auto* record = std::any_cast<PayoutRecord>(&viewObject)) dataDict = *record;
  auto value = [this](const char* key) {
    auto it = dataDict.find(key);
    return it == dataDict.end() ? 0.0 : it->second;
  };
  cashAmount = value("MoneyMadeWhileAwayKey");
  sheepCount = value("SheepMadeWhileAwayKey");
  totalAwayTime = value("MinsWhileAwayKey");

  SetText(HeaderText, "WelcomeBack");
  SetText(DescriptionText, "WelcomeBackDescription");
  SetText(Description2Text, "WelcomeBackDescription2");
  SetText(collectBtnText, "CollectAndRefillSilos");
  SetText(watchAdToCollectBtnText, "WatchAdFor2xReward");

  LoadUI();
  // The single-reward buttons are shown first; the ad check started next switches to the doubled
  // layout once a video is available.
  SwitchTo1XView();
  CheckForAdAvailibility();
}

void SiloWelcomeBackViewController::LoadUI() {
  engine::Transform* container = silosPanel.Get();
  siloRefillImgs.clear();
  if (container) {
    // Off the container now; the objects go at the end of the frame.
    const std::vector<engine::Transform*> old = container->Children();
    // Runs over a copy because detaching a child changes the container's own list.
    for (engine::Transform* child : old) {
      child->SetParent(nullptr, false);
      engine::Destroy(child->gameObject());
    }
  }
  int m = 0, c = 0;
  double cap = 0.0;
  if (siloIsoController) {
    try {
      // The order matters when a lookup throws. If the maximum fails, m stays 0 and no icons are
      // made; if only the cap fails, the counts stand and SiloFills returns zeros for a cap of 0.
      m = siloIsoController->GetMaxSiloInstalledCount();
      c = siloIsoController->GetSiloInstalledCount();
      cap = siloIsoController->GetAwayTimeCap();
    } catch (const std::exception& e) {
      engine::Log::Errorf("the silos' icons could not be filled: {}", e.what());
    }
  }
  const std::vector<float> fills = SiloFills(m, c, cap, totalAwayTime);
  for (int i = 1; i <= int(fills.size()); ++i) {
    engine::GameObject* icon =
        container && !siloEnabled.empty() ? engine::Templates::Instantiate(siloEnabled, container) : nullptr;
    if (!icon) continue;
    siloInstallCopy = icon;
    // Centres the row for any number of icons: with three, they sit at minus one pitch, 0 and plus
    // one pitch.
    icon->transform()->SetLocalPosition({(float(i) - (float(fills.size()) + 1.0f) / 2.0f) * iconPitch, 0.0f, 0.0f});
    engine::Transform* first = icon->transform()->GetChild(0);
    engine::ui::Image* image = first ? first->gameObject()->GetComponent<engine::ui::Image>() : nullptr;
    if (image) {
      image->SetFillAmount(fills[std::size_t(i - 1)]);
      // Only built silos are kept for RefillSilos, so empty slots are not filled by the animation.
      if (i <= c) siloRefillImgs.emplace_back(image);
    }
    icon->SetActive(true);
  }

  if (auto* text = cashValue.Get()) text->SetText(Utility::ConvertToUIString(cashAmount, true));
  if (auto* text = sheepValueText.Get()) {
    text->SetText(Utility::ConvertToUIString(sheepCount, true));
    // The sheep label is hidden when no sheep were made, and shown again by a later opening that
    // has some.
    text->gameObject()->SetActive(sheepCount > 0.0);
  }
}

void SiloWelcomeBackViewController::SwitchTo1XView() {
  SetActive(closeButton, false);
  SetActive(bigDoubleButton, false);
  SetActive(bigCollectButton, true);
}

// The close button appears here as the way to decline the video; OnPressCrossBtn still collects
// the single amount.
void SiloWelcomeBackViewController::SwitchTo2XView() {
  SetActive(closeButton, true);
  SetActive(bigDoubleButton, true);
  SetActive(bigCollectButton, false);
}

void SiloWelcomeBackViewController::CheckForAdAvailibility() {
  if (adCheck_) StopCoroutine(adCheck_);
  adCheck_ = {};
  if (gameObject()->activeInHierarchy()) adCheck_ = StartCoroutine(AdAvailabilityRoutine());
}

// Checks once a frame until a video is available, and the switch comes a frame after the
// successful check. The routine then ends, so the doubled layout stays even if the ad is lost
// later. Without a connection, the ads manager is not asked.
engine::Routine SiloWelcomeBackViewController::AdAvailabilityRoutine() {
  while (true) {
    bool available = false;
    if (engine::Device::Current().IsInternetReachable())
      if (GameController::HasSharedInstance())
        if (cAdsManager* ads = GameController::SharedInstance().adsManager.Get())
          available = ads->IsVideoAdAvailable();
    co_await engine::NextFrame();
    if (available) {
      SwitchTo2XView();
      // Cleared before the routine ends, so later stops don't act on a finished coroutine.
      adCheck_ = {};
      co_return;
    }
  }
}

void SiloWelcomeBackViewController::OnEnable() {
  EventManager::GiveRewardOnVideo.Subscribe(this, &SiloWelcomeBackViewController::GiveRewardOnVideo);
}

void SiloWelcomeBackViewController::OnDisable() {
  EventManager::GiveRewardOnVideo.Unsubscribe(this, &SiloWelcomeBackViewController::GiveRewardOnVideo);
  if (adCheck_) StopCoroutine(adCheck_);
  adCheck_ = {};
}

// Only notes the reward; Update pays it on its next run, outside the event call. Rewards for other
// placements, or arriving after a collection, are ignored.
void SiloWelcomeBackViewController::GiveRewardOnVideo(AdPlacement placement, RewardType, double) {
  if (placement == AdPlacement::AdsOnWelcomeBack && !collected_) giveRewardOnVideo = true;
}

void SiloWelcomeBackViewController::Update() {
  if (!giveRewardOnVideo) return;
  giveRewardOnVideo = false;
  Collect2X();
}

void SiloWelcomeBackViewController::OnPressCollectAndRefillBtn() { Collect(1.0); }
void SiloWelcomeBackViewController::Collect2X() { Collect(2.0); }
void SiloWelcomeBackViewController::OnPressCrossBtn() { OnPressCollectAndRefillBtn(); }
// Closing without a choice still pays the single amount, and after a collection it pays nothing
// more.
void SiloWelcomeBackViewController::OnClose() { OnPressCollectAndRefillBtn(); }

void SiloWelcomeBackViewController::OnPressAd2XCollectBtn() {
  if (collected_) return;
  SoundController::PlayNormalClickSound();
  cAdsManager* ads = GameController::HasSharedInstance() ? GameController::SharedInstance().adsManager.Get() : nullptr;
  if (!ads) return;
  // The time spent in the video is not time away.
  if (IsoController* world = World()) {
    world->DisableSilos();
    // Remembers that this view turned the silos off, so that SilosBackOn undoes exactly that.
    silosOffForVideo_ = true;
  }
  // When the ad does not start, the silos come back on at once. Otherwise they stay off until
  // Collect calls SilosBackOn.
  if (!ads->ShowAds(AdPlacement::AdsOnWelcomeBack, RewardType::Cash, 0.0, false)) SilosBackOn();
}

void SiloWelcomeBackViewController::SilosBackOn() {
  // The flag makes a second call harmless and leaves the silos alone when no video turned them
  // off.
  if (!silosOffForVideo_) return;
  silosOffForVideo_ = false;
  if (IsoController* world = World()) world->EnableSilos();
}

void SiloWelcomeBackViewController::Collect(double factor) {
  if (collected_) return;
  // Set before anything is paid, so a call arriving during the steps below returns at the check
  // above.
  collected_ = true;
  giveRewardOnVideo = false;
  // The ad check must not switch the buttons to the doubled layout once the reward is taken.
  if (adCheck_) StopCoroutine(adCheck_);
  adCheck_ = {};
  if (auto* button = refilButton.Get()) button->SetInteractable(false);

  // The away time is the stored interval plus the minutes since the pause stamp, so both are reset
  // here. With 30 minutes stored and a stamp an hour old, leaving either in place would count 30
  // or 60 minutes again. This is done before the silos are turned back on.
  DatabaseManager::SetFloat(SiloIsoController::kPauseIntervalKey, 0.0f);
  DatabaseManager::Save();
  SiloIsoController::StampPauseTime();
  SilosBackOn();

  if (GameController::HasSharedInstance()) {
    GameController& gc = GameController::SharedInstance();
    if (ViewController* views = gc.viewController.Get())
      if (RewardViewController* rewards = views->rewardViewController.Get())
        rewards->AnimateReward(cashAmount * factor, RewardType::Cash);
    if (IsoController* world = World())
      if (HouseIsoController* houses = world->houseIsoController.Get()) houses->AddSiloSheepToHouse(sheepCount * factor);
  }
  // Logs the amounts after the factor: 400 cash and 50 sheep collected with a video are entered as
  // 800 and 100, with factor 2.
  PayoutLog().push_back({totalAwayTime, cashAmount * factor, sheepCount * factor, factor});
  SoundController::PlayCollectNRefillSiloSound();
  RefillSilos();
}

void SiloWelcomeBackViewController::RefillSilos() {
  engine::Sequence sequence = engine::Tweens::NewSequence();
  // The refill time is split over all built silos, but full ones are skipped below. With four
  // built and two already full, the animation takes half of kRefillSeconds. With no icons the
  // share is 0, which also avoids dividing by zero, and just the pause runs before closing.
  const float each = siloRefillImgs.empty() ? 0.0f : kRefillSeconds / float(siloRefillImgs.size());
  for (const auto& handle : siloRefillImgs)
    if (engine::ui::Image* image = handle.Get(); image && image->fillAmount() < 1.0f)
      sequence.Append(engine::ui::UiTweens::FillAmount(image, 1.0f, each));
  sequence.AppendInterval(kRefillPause);
  // The callback runs after the animation, when the view may already be gone, so it holds a handle
  // and checks it instead of keeping this.
  engine::Handle<SiloWelcomeBackViewController> self(this);
  sequence.AppendCallback([self] {
    SiloWelcomeBackViewController* view = self.Get();
    if (!view) return;
    if (auto* button = view->refilButton.Get()) button->SetInteractable(true);
    // This view closes, even when something opened over it meanwhile.
    ViewController& views = ViewController::Instance();
    // The view counts as on top only when no notification is open and the last view on the stack
    // is this one. Otherwise it is removed by its id, which leaves whatever opened over it in
    // place.
    const bool onTop = views.notificationViewStack.empty() && !views.viewStack.empty() &&
                       views.viewStack.back()->viewObject.Get() == view;
    if (onTop)
      views.RemoveView();
    else
      views.RemoveViewWithId(View::SiloWelcomeBackView);
  });
}
