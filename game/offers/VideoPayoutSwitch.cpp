#include "game/offers/VideoPayoutSwitch.h"

#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/farm/IsoController.h"
#include "game/farm/SiloApplicationController.h"
#include "game/farm/SiloIsoController.h"

namespace {

IsoController* World() {
  return GameController::HasSharedInstance() ? GameController::SharedInstance().isoController.Get() : nullptr;
}

void OnAdClosed();
void OnVideoReward(AdPlacement, RewardType, double);

void StopWaiting() {
  EventManager::AdClosed.Unsubscribe(&OnAdClosed);
  EventManager::GiveRewardOnVideo.Unsubscribe(&OnVideoReward);
}

void BackOnAfterVideo() {
  StopWaiting();
  VideoPayoutSwitch::SwitchOn();
  // The time the video took starts no absence: the next pause or resume counts from now.
  if (World()) SiloIsoController::StampPauseTime();
}

void OnAdClosed() { BackOnAfterVideo(); }
void OnVideoReward(AdPlacement, RewardType, double) { BackOnAfterVideo(); }

}  // namespace

void VideoPayoutSwitch::SwitchOff() {
  if (IsoController* world = World()) world->DisableSilos();
}

void VideoPayoutSwitch::SwitchOn() {
  // Only a handler that exists is switched: before the launch has added it there is no
  // payout to stop, and adding it early would pay a resume the launch has not reached.
  IsoController* world = World();
  if (world && world->siloApplicationController) world->EnableSilos();
}

void VideoPayoutSwitch::VideoShown() {
  // Once per video, however often it is called; a reload's empty hub drops stale ones.
  StopWaiting();
  EventManager::AdClosed.Subscribe(&OnAdClosed);
  EventManager::GiveRewardOnVideo.Subscribe(&OnVideoReward);
}
