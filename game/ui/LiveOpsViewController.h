#pragma once
// The live-ops offer's pop-up (view LiveOpsMessageView): cover, icon, header, description,
// the accept button and, once the offer is claimed, the time left. Accepting claims the
// offer; one-shot kinds (rewards, web pages, news) close the view and end at once, the
// others count down in the view, and the first close after the claim takes the player to
// the offer's menu (research, boosts, the wheel or the shop).

#include <string>

#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class LiveOpsContoller;

class LiveOpsViewController : public BaseView {
 public:
  static constexpr const char* kConfettiTemplate = "Prefabs/Confetti_02";
  static constexpr float kConfettiSeconds = 5.0f;
  static constexpr float kButtonScale = 0.6f;
  static constexpr float kTimerScale = 0.45f;
  static constexpr float kBundleDelay = 0.75f;

  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override { OnPressCrossBtn(); }

  // Buttons.
  void PerformActionOnOfferButton();
  void OnPressCrossBtn();
  void OpenShop();

  // "Time Remaining hh:mm:ss" of the claimed offer's time left.
  void setTime();
  void ShowCoverImage();
  void ShowIconImage();
  void CreateConfetti();
  void buttonAnimation();
  void ActivateTimerObject();
  void OpenReleventMenu();
  // The offer has ended while the view is open: the message in place of the countdown.
  void ResetData(const std::string& message);
  void HolidayBundleAcceptOffer();

  // The countdown's text for a number of seconds: hours 0 to 23, minutes, seconds.
  static std::string FormatTime(int seconds);
  // "SimpleReward", "OpenURL" and "News" end at their claim.
  static bool IsOneShot(const std::string& displayKind);

  engine::Handle<engine::GameObject> offerClaimedConfetti;
  bool releventMenuOpened = true;

  engine::Handle<engine::ui::Text> HeaderText, DescriptionText, ButtonText, menuTime, holidayBundleText;
  engine::Handle<engine::ui::Image> CoverImage, IconImage, offerClaimedFlash;
  engine::Handle<engine::GameObject> menuButton, holidayBundleButton;

 protected:
  void OnDisable() override;

 private:
  LiveOpsContoller* Controller() const;
  static engine::Routine TimeUpdater(LiveOpsViewController* self);
  static engine::Routine HolidayBundleRoutine(LiveOpsViewController* self);
  void SetMenuTimeShown(bool shown);

  engine::RoutineHandle timer_;
  bool timerRunning_ = false;
};
