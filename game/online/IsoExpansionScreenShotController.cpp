/*
 * Adapts the farm picture's keeper to the island by overriding its reward, its notification and
 * its trigger channel.
 */
#include "game/online/IsoExpansionScreenShotController.h"

#include "game/online/IsoExpansionScreenShotEvents.h"
#include "game/ui/View.h"
#include "game/ui/ViewController.h"

double IsoExpansionScreenShotController::RewardValue() {
  rewardValue = 0.0;
  return rewardValue;
}

void IsoExpansionScreenShotController::FireScreenShotNotification() {
  ViewController::Instance().CreateView(
      ViewController::GetViewModel(View::IsoExpansionScreenShotView, ViewTransition::BounceView));
}

// Pays nothing, in line with RewardValue; only the ready flag is cleared, so the picture counts as
// dealt with.
void IsoExpansionScreenShotController::AddReward() { isScreenShotReady = false; }

engine::Event<bool>& IsoExpansionScreenShotController::Channel() { return IsoExpansionScreenShotEvents::ScreenShotEvent; }
