#pragma once
// The Easter dog's bubble view: introduces the dog with its price and the time left until it
// is free, refreshed every 0.2 s. The notify button and the back key close it; the buy button
// closes it and opens the dog's kennel page. Closing it either way uses up one showing of
// the bubble.

#include <memory>
#include <string>

#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Text;
}

class EasterDogNotificationView : public BaseView {
 public:
  static constexpr float kTimerSeconds = 0.2f;

  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override { OnPressNotifyButton(); }
  void OnPressNotifyButton();
  void OnPressBuyButton();

  std::shared_ptr<NotificationModel> nModel;
  engine::Handle<engine::ui::Text> headerText, timerText, notifyText, dogCostText;
  // The buy button's word ("Buy", the kennel's).
  engine::Handle<engine::ui::Text> buyText;
  std::string FreeInString;

 protected:
  void OnDisable() override;

 private:
  void Close();
  void UpdateTimer();

  engine::RoutineHandle timer_;
};
