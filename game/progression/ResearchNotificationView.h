#pragma once
// The research hints. The tutorial's hint (notification view 4) sends the player to the
// research tab; the epic-research hint (view 16) opens the tab's epic page with the first
// epic row's buy button pulsing. Closing either (its button or the back key) takes its
// bubble off the list and closes the view first.

#include <memory>

#include "game/ui/WarningView.h"

class NotificationModel;

class ResearchNotificationView : public WarningView {
 public:
  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override { OnPressCloseBtn(); }
  void OnPressCloseBtn();

  std::shared_ptr<NotificationModel> nModel;
};

class EpicReasearchNotificatioView : public WarningView {
 public:
  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override { OnPressCloseBtn(); }
  void OnPressCloseBtn();

  std::shared_ptr<NotificationModel> nModel;
};
