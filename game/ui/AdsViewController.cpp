/*
 * Runs the pop-up that offers a reward for watching a video. Opening it fills the texts and
 * pictures from the notification's model, and pressing Watch asks the ads manager to show a video.
 * The reward event only sets a flag, which the next Update turns into the collect state, and the
 * reward is paid when Collect is pressed. The model held in nModel links these steps until Close
 * drops it, so code that needs it after closing must keep its own pointer.
 */
#include "game/ui/AdsViewController.h"

#include <algorithm>
#include <cctype>
#include <span>
#include <string>

#include "engine/core/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/core/ColorConstants.h"
#include "game/core/CurrencyController.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/core/RewardType.h"
#include "game/core/Utility.h"
#include "game/offers/VideoAdsController.h"
#include "game/offers/VideoPayoutSwitch.h"
#include "game/offers/cAdsManager.h"
#include "game/online/AnalyticsController.h"
#include "game/ui/AdsNotificationModel.h"
#include "game/ui/Language.h"
#include "game/ui/NotificationController.h"
#include "game/ui/OfferViewFill.h"
#include "game/ui/SoundController.h"
#include "game/ui/UIIconsData.h"
#include "game/ui/View.h"
#include "game/ui/ViewController.h"
#include "game/ui/ViewTransition.h"

namespace {

using offer_view::AnyOf;
using offer_view::SetSprite;
using offer_view::SetText;

// Null while no shared controller exists, so callers test the result instead of calling
// SharedInstance themselves.
GameController* Game() { return GameController::HasSharedInstance() ? &GameController::SharedInstance() : nullptr; }

VideoAdsController* VideoAds() {
  GameController* game = Game();
  return game ? game->videoAdsController.Get() : nullptr;
}

// Falls back to the manager's own instance when the game controller or its reference is absent, so
// callers get a reference in either case.
cAdsManager& Ads() {
  GameController* game = Game();
  return game && game->adsManager ? *game->adsManager.Get() : cAdsManager::Instance();
}

// Only the text is lowered, so the prefix must be given in lower case. The cast to unsigned char
// matters because tolower is undefined for negative char values.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

// Accepts only http and https links that name a host and contain no space or control character
// anywhere. It checks the form alone, not whether the host exists.
bool AdsViewController::IsOpenableLink(std::string_view link) {
  for (char c : link)
    if (std::iscntrl(static_cast<unsigned char>(c)) || std::isspace(static_cast<unsigned char>(c))) return false;
  std::string_view rest;
  if (StartsWithNoCase(link, "https://"))
    rest = link.substr(8);
  else if (StartsWithNoCase(link, "http://"))
    rest = link.substr(7);
  else
    return false;
  // The authority ends at the first slash, question mark or hash. Cutting there first keeps an @
  // in the path from being taken for the end of the user name; "user@host:80" then becomes
  // "host:80" and finally "host".
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  std::string_view host = authority;
  // A bracketed IPv6 host contains colons, so it must be handled before the port is cut off.
  // "[::1]" has its bracket at index 4 and passes; "[]" has it at 1 and fails.
  if (!host.empty() && host.front() == '[') {
    const auto close = host.find(']');
    return close != std::string_view::npos && close > 1;
  }
  host = host.substr(0, host.find(':'));
  // all_of is true for an empty range, so a link with only a port, such as ":80", has to be
  // refused here.
  if (host.empty()) return false;
  return std::all_of(host.begin(), host.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_';
  });
}

// Paired with OnDisable, so the view hears reward events only while it is enabled.
void AdsViewController::OnEnable() {
  EventManager::GiveRewardOnVideo.Subscribe(this, &AdsViewController::GiveRewardOnVideo);
}

void AdsViewController::OnDisable() {
  EventManager::GiveRewardOnVideo.Unsubscribe(this, &AdsViewController::GiveRewardOnVideo);
}

// Starts the offer afresh. A notification of another kind leaves nModel null, and the view then
// shows a cash offer of 0. Reward types other than cash and golden wool are shown as builder orbs.
// Clearing the flag keeps a reward event from an earlier opening from switching this one to
// collect.
void AdsViewController::OnOpen(const ViewObject& viewObject) {
  AnalyticsController::SendAdsImpressionsAnalytics("Requested");
  nModel = std::dynamic_pointer_cast<AdsNotificationModel>(NotificationOf(viewObject));
  success = false;
  const RewardType kind = nModel ? nModel->rewardType : RewardType::Cash;
  const double quantity = nModel ? nModel->quantity : 0.0;
  const Language* language = Language::Instance();
  SetText(rewardAmountText, Utility::ConvertToUIString(quantity, true));
  SetText(watchVideoText, language->GetText("WatchVideoFor"));
  SetText(noBtnText, language->GetText("NoThanks"));
  SetText(watchBtnText, language->GetText("Watch"));
  if (kind == RewardType::Cash) {
    SetSprite(rewardImage, AnyOf(moneyImages));
    SetSprite(rewardIcon, dollarIcon);
    SetText(headerText, language->GetText("NeedCash"));
    SetText(pileOfCashText, language->GetText("PileOfCash"));
  } else if (kind == RewardType::GoldenWool) {
    SetSprite(rewardIcon, goldenWoolIcon);
    SetSprite(rewardImage, AnyOf(goldenWoolImages));
    SetText(headerText, language->GetText("NeedGoldenWool"));
    SetText(pileOfCashText, language->GetText("CrateOfWool"));
  } else {
    const UIIconsData* icons = UIIconsData::Instance();
    SetSprite(rewardIcon, icons ? icons->OrbBuilderSprite : nullptr);
    SetSprite(rewardImage, AnyOf(builderOrbImages));
    SetText(headerText, language->GetText("NeedBuilderOrbs"));
    SetText(pileOfCashText, language->GetText("CrateOfBuilderOrbs"));
  }
  ShowCollectState(false);
  // HideSponsor acts only while the panel is active, and it also moves the view back. Switching
  // the panel off first would leave the view shifted by sponsorOffset.
  if (SponsorShown()) HideSponsor();
  if (auto* panel = sponsordObjContainer.Get()) panel->SetActive(false);
}

void AdsViewController::ShowCollectState(bool collect) {
  for (auto& object : nonCollectObjs)
    if (auto* o = object.Get()) o->SetActive(!collect);
  if (auto* o = collectBtn.Get()) o->SetActive(collect);
}

// Without a connection the offer closes before the warning is created, because RemoveView names no
// view to remove. When a video is shown, the view stays open with its model and waits for the
// reward event.
void AdsViewController::OnPressWatchVideo() {
  if (!engine::Device::Current().IsInternetReachable()) {
    Close();
    AnalyticsController::SendAdsImpressionsAnalytics("Not Available");
    ViewController::Instance().CreateView(
        ViewController::GetViewModel(View::InternetWarningView, ViewTransition::BounceView));
    return;
  }
  cAdsManager& ads = Ads();
  // Asked once, before the video is shown; the same answer later decides whether VideoShown is
  // called.
  const bool loaded = ads.IsVideoAdAvailable();
  // Watching a video is not time away: the silos' payout stays off while it plays.
  if (loaded) VideoPayoutSwitch::SwitchOff();
  const RewardType kind = nModel ? nModel->rewardType : RewardType::Cash;
  const double quantity = nModel ? nModel->quantity : 0.0;
  if (ads.ShowAds(AdPlacement::AdsOnNotification, kind, quantity, false)) {
    AnalyticsController::SendAdsPlacementAnalytics("HUD");
    if (VideoAdsController* videos = VideoAds()) videos->AdsWatched();
    if (loaded) VideoPayoutSwitch::VideoShown();
    return;
  }
  AnalyticsController::SendAdsImpressionsAnalytics("Not Available");
  // No video was shown, so the payout switched off above must come back on.
  VideoPayoutSwitch::SwitchOn();
  Close();
}

// Only records the event; Update does the visible work. The type and amount passed in are ignored,
// since Collect pays what the model holds.
void AdsViewController::GiveRewardOnVideo(AdPlacement placement, RewardType, double) {
  success = true;
  _placement = placement;
}

void AdsViewController::Update() {
  if (!success) return;
  // Cleared before anything else, so one event is handled once, even when its placement belongs to
  // another offer and the view stays as it is.
  success = false;
  // The zero vector means the resting position is not recorded yet. It has to be taken before
  // ShowSponsor, which places the view relative to it.
  if (startPosition == glm::vec3(0, 0, 0)) startPosition = transform()->localPosition();
  if (_placement != AdPlacement::AdsOnNotification) return;
  ShowCollectState(true);
  const Language* language = Language::Instance();
  SetText(collectBtnText, language->GetText("Collect"));
  SetText(headerText, language->GetText("Reward") + "!");
  ShowSponsor();
}

// The panel's own active flag is the only record of whether the sponsor row is showing and the
// view shifted.
bool AdsViewController::SponsorShown() const {
  const auto* panel = sponsordObjContainer.Get();
  return panel && panel->activeSelf();
}

void AdsViewController::ShowSponsor() {
  if (SponsorShown() || !nModel || !nModel->sponsorData) return;
  auto* panel = sponsordObjContainer.Get();
  if (!panel) return;
  const SponsorData& sponsor = *nModel->sponsorData;
  panel->SetActive(true);
  // Set from the resting position, not added to the current one.
  transform()->SetLocalPosition(startPosition + sponsorOffset);
  SetText(sponsordHeaderText, sponsor.headerText);
  SetText(sponsordBodyText, sponsor.bodyText);
  auto* icon = sponsordIcon.Get();
  // An index of -1 means the sponsor has no icon: the texts stay, the icon is hidden and the
  // background keeps its colour. Otherwise the same index picks both the sprite and the colour.
  if (sponsor.iconIndex == -1) {
    if (icon) icon->gameObject()->SetActive(false);
    return;
  }
  if (icon) {
    icon->gameObject()->SetActive(true);
    const UIIconsData* icons = UIIconsData::Instance();
    if (icons && !icons->sponsorIconSprites.empty())
      icon->SetSprite(Utility::GetObjectForLevel(std::span<const UIIconsData::SpriteRef>(icons->sponsorIconSprites), sponsor.iconIndex));
  }
  if (auto* bg = sponsordBg.Get())
    engine::ui::UiTweens::Color(bg, Utility::GetObjectForLevel(std::span<const engine::Color>(ColorConstants::sponsorColor), sponsor.iconIndex),
                                0.1f);
}

// The check makes a second call harmless; without it the offset would be subtracted again. It also
// guarantees that the panel reference is not null on the next line.
void AdsViewController::HideSponsor() {
  if (!SponsorShown()) return;
  sponsordObjContainer.Get()->SetActive(false);
  transform()->SetLocalPosition(transform()->localPosition() - sponsorOffset);
}

void AdsViewController::OnPressSponsorButton() {
  if (!nModel || !nModel->sponsorData) return;
  const std::string& link = nModel->sponsorData->link;
  if (!IsOpenableLink(link)) {
    engine::Log::Warningf("The sponsor {}'s link \"{}\" is no web address; it is not opened", nModel->sponsorData->id,
                          link);
    return;
  }
  engine::Device::Current().OpenURL(link);
}

// Shared by the ways out of the view. It turns the payout back on and removes this offer's
// notification, or, without a model, goes by the notification type. The model is dropped only
// after that, as RemoveNotification takes a reference to it.
void AdsViewController::Close() {
  VideoPayoutSwitch::SwitchOn();
  if (GameController* game = Game())
    if (NotificationController* notifications = game->notificationController.Get()) {
      if (nModel)
        notifications->RemoveNotification(*nModel);
      else
        notifications->RemoveNotification(NotificationType::AdsNotification);
    }
  nModel = nullptr;
  ViewController::Instance().RemoveView();
}

void AdsViewController::OnPressCancel() {
  Close();
  if (VideoAdsController* videos = VideoAds()) videos->AdsCancelled();
}

void AdsViewController::OnPressCollectBtn() {
  // Close sets nModel to null, so this copy keeps the reward alive until it is paid. A second
  // press finds no model and pays nothing.
  const auto model = nModel;
  // Done before Close so that the view is back in its resting place when it is removed.
  HideSponsor();
  Close();
  if (!model) return;
  if (VideoAdsController* videos = VideoAds()) videos->collected.push_back({model->rewardType, model->quantity});
  if (GameController* game = Game())
    if (CurrencyController* currencies = game->currencyController.Get())
      currencies->AddReward(model->rewardType, model->quantity);
  if (model->rewardType == RewardType::Cash) SoundController::PlayRewardCollectionSound();
}
