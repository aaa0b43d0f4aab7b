#pragma once
// A scene component of the game scene: restarts the music when the application comes back,
// and relays the results of the platform's share sheet and permission prompt to whoever
// asked for them.

#include <functional>

#include "engine/objects/Component.h"

class ApplicationController : public engine::Component {
 public:
  using Callback = std::function<void(bool)>;

  static void SharingCallBack(Callback callback) { sharingCallBack = std::move(callback); }
  static void PermitCallBack(Callback callback) { permitCallBack = std::move(callback); }

  void ApplicationResumed();
  void ApplicationPaused() {}
  // The share sheet's result; the slot keeps its callable for the next share.
  void SharingSuccess();
  void SharingFailure();
  // The permission prompt's result; the slot is emptied after one answer.
  void OnPermit();
  void NotPermit();

  static inline Callback sharingCallBack;
  static inline Callback permitCallBack;

 protected:
  void OnApplicationPause(bool paused) override;
};
