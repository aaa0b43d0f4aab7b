#include "game/ui/ViewController.h"

#include "engine/objects/Engine.h"
#include "game/core/StandInCalls.h"
#include "game/ui/HudPanelViewController.h"
#include "game/ui/RewardViewController.h"
#include "game/ui/TabViewController.h"

namespace {

engine::Handle<ViewController>& Cached() {
  static engine::Handle<ViewController> cached;
  return cached;
}

}  // namespace

ViewController::ViewController()
    : hudPanelViewController(std::make_unique<HudPanelViewController>()),
      tabViewController(std::make_unique<TabViewController>()),
      rewardViewController(std::make_unique<RewardViewController>()) {}

ViewController::~ViewController() = default;

ViewController& ViewController::Instance() {
  auto& cached = Cached();
  if (!cached) cached = engine::Engine::Instance().FindObjectOfType<ViewController>(true);
  if (cached) return *cached;
  static ViewController fallback;
  return fallback;
}

void ViewController::Initialize() { StandInCalls::Record("ViewController.Initialize"); }
void ViewController::InitializeNewHud() { StandInCalls::Record("ViewController.InitializeNewHud"); }
void ViewController::RemoveView() {}
void ViewController::ResetState() { StandInCalls::Record("ViewController.ResetState"); }
void ViewController::PlayLevelUpgradeAnimation(bool isPrestige) {
  StandInCalls::Record(isPrestige ? "ViewController.PlayLevelUpgradeAnimation(true)"
                                  : "ViewController.PlayLevelUpgradeAnimation(false)");
}
