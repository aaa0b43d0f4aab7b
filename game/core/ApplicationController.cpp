/*
 * Restarts the music on resume and hands platform results to static callback slots as true or
 * false.
 */
#include "game/core/ApplicationController.h"

#include "game/ui/SoundController.h"

void ApplicationController::OnApplicationPause(bool paused) {
  if (!paused) ApplicationResumed();
}

void ApplicationController::ApplicationResumed() {
  // Music that was not playing stays off.
  if (!SoundController::IsBgMusicPlaying()) return;
  SoundController::StopBGMusicOnly();
  SoundController::PlayBGMusic();
}

void ApplicationController::SharingSuccess() {
  if (sharingCallBack) sharingCallBack(true);
}

void ApplicationController::SharingFailure() {
  if (sharingCallBack) sharingCallBack(false);
}

void ApplicationController::OnPermit() {
  // The slot is emptied before the call, so a callback that asks for another permission can fill
  // it again without losing the new one.
  auto callback = std::move(permitCallBack);
  permitCallBack = nullptr;
  if (callback) callback(true);
}

void ApplicationController::NotPermit() {
  auto callback = std::move(permitCallBack);
  permitCallBack = nullptr;
  if (callback) callback(false);
}
