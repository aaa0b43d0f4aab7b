/*
 * Turns presses on a research row into purchases and plays the matching sound. A press on a common
 * row buys at once through BuyCommon and, if that succeeds, arms the hold state; Update then
 * repeats the purchase until Release clears `pressed` on pointer up, pointer exit or disable. Epic
 * rows bypass the hold state and buy in their click handler. Whether a level can be had is decided
 * by the research controller, whose result picks the sound.
 */
#include "game/progression/ResearchItemEventHandler.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameController.h"
#include "game/farm/IsoController.h"
#include "game/offers/PiggyBankController.h"
#include "game/progression/ResearchController.h"
#include "game/progression/ResearchItemRefs.h"
#include "game/progression/ResearchRowAnimation.h"
#include "game/ui/InfoController.h"
#include "game/ui/InfoMessageType.h"
#include "game/ui/Language.h"
#include "game/ui/SoundController.h"

namespace {

ResearchController* Research() {
  if (!GameController::HasSharedInstance()) return nullptr;
  IsoController* world = GameController::SharedInstance().isoController.Get();
  return world ? world->researchController.Get() : nullptr;
}

// Called once for each level bought, common or epic, and not for a refused purchase.
void FeedPiggyBank() {
  if (!GameController::HasSharedInstance()) return;
  if (PiggyBankController* bank = GameController::SharedInstance().piggyBankController.Get()) bank->AddPiggyBank(1);
}

void ShowInfo(const std::string& key, engine::Transform* at) {
  if (!GameController::HasSharedInstance()) return;
  InfoController* info = GameController::SharedInstance().infoController.Get();
  if (!info) return;
  const Language* language = Language::Instance();
  // Without a transform to point at, the dialog is given the world origin as its position.
  info->ShowDialog(language->GetText("Info"), language->GetText(key), InfoMessageType::Log,
                   at ? at->position() : glm::vec3(0.0f));
}

}  // namespace

bool ResearchItemEventHandler::BuyCommon() {
  ResearchItemRefs* cell = itemRefs.Get();
  ResearchController* research = Research();
  if (!cell || !research || cell->IsTier()) return false;
  // Lowered for the length of the purchase, which raises its channel synchronously; Update starts
  // no repeat while it is down.
  upgradeCallComplete = false;
  const bool bought = research->UpgradeCommonResearch(cell->researchId);
  upgradeCallComplete = true;
  return bought;
}

void ResearchItemEventHandler::OnPointerDown(engine::ui::PointerEventData&) {
  ResearchItemRefs* cell = itemRefs.Get();
  // Epic rows buy on their click, so acting on the press too would charge twice.
  if (!cell || cell->isEpic) return;
  // A refused first purchase returns before `pressed` is set, so holding on does not start the
  // repeats.
  if (!BuyCommon()) {
    SoundController::PlayNegativeClickSound();
    return;
  }
  SoundController::PlayResearchClickSound();
  FeedPiggyBank();
  if (ResearchRowAnimation* row = rowAnimation.Get()) row->Play();
  pressed = true;
  playLastNegative = true;
  // Each new press starts again at the slowest pace, whatever the last hold had reached.
  upgradeDelay = upgradeDelayMax;
  touchDownTime = 0.0f;
}

bool ResearchItemEventHandler::ButtonGreyed() const {
  const ResearchItemRefs* cell = itemRefs.Get();
  const engine::ui::Button* button = cell ? cell->researchBtn.Get() : nullptr;
  if (!button) return true;
  const engine::Color& c = button->colors.normalColor;
  // The match is exact and ignores alpha: a grey of 128/255, about 0.502, would not count as
  // greyed. A missing button does count, which keeps Update from buying.
  return c.r == 0.5f && c.g == 0.5f && c.b == 0.5f;
}

void ResearchItemEventHandler::Update() {
  // Most buttons are not held: nothing to look at.
  if (!pressed && !playLastNegative) return;
  ResearchItemRefs* cell = itemRefs.Get();
  if (!cell || cell->isEpic || cell->IsTier()) return;
  const engine::GameObject* max = cell->researchCompleted.Get();
  const bool maxed = max && max->activeSelf();
  if (!maxed && !ButtonGreyed()) {
    if (!pressed) return;
    touchDownTime += engine::Time::DeltaTime();
    if (touchDownTime < upgradeDelay) return;
    // The overshoot is dropped, so a frame buys one level at most. With a delay of 0.08 s and
    // frames of 0.05 s, a purchase comes every second frame.
    touchDownTime = 0.0f;
    // The delay shrinks before the purchase is tried, so a refused repeat shortens it too. Six
    // steps of 0.02 take 0.2 to the floor of 0.08.
    upgradeDelay = std::clamp(upgradeDelay - upgradeDelayDelta, upgradeDelayMin, upgradeDelayMax);
    if (!pressed || !upgradeCallComplete) return;
    if (BuyCommon()) {
      SoundController::PlayResearchClickSound();
      FeedPiggyBank();
    } else {
      SoundController::PlayNegativeClickSound();
    }
    // A repeat clicks once more and pulses the row, bought or not.
    if (ResearchRowAnimation* row = rowAnimation.Get()) row->Play();
    SoundController::PlayResearchClickSound();
    return;
  }
  if (playLastNegative) SoundController::PlayNegativeClickSound();
  // Cleared so that the refusal sounds once, not on every frame the button is still held.
  playLastNegative = false;
}

void ResearchItemEventHandler::Release() {
  pressed = false;
  touchDownTime = 0.0f;
  if (ResearchRowAnimation* row = rowAnimation.Get()) row->Finish();
  if (engine::ui::EventSystem* events = engine::ui::EventSystem::current()) events->SetSelectedGameObject(nullptr);
}

void ResearchItemEventHandler::OnPointerUp(engine::ui::PointerEventData&) { Release(); }
void ResearchItemEventHandler::OnPointerExit(engine::ui::PointerEventData&) { Release(); }
void ResearchItemEventHandler::OnDisable() { Release(); }

void ResearchItemEventHandler::EpicResearchItemClicked() {
  ResearchItemRefs* cell = itemRefs.Get();
  ResearchController* research = Research();
  if (!cell || !research) return;
  if (research->UpgradeEpicResearch(cell->researchId)) {
    SoundController::PlayResearchClickSound();
    FeedPiggyBank();
  } else {
    SoundController::PlayNegativeClickSound();
  }
}

void ResearchItemEventHandler::CommonInfoButtonClicked() {
  if (ResearchItemRefs* cell = itemRefs.Get()) {
    engine::GameObject* info = cell->infoButton.Get();
    // The text key ends in the research id: id 7 looks up "CommonResearchInfo7".
    ShowInfo("CommonResearchInfo" + std::to_string(cell->researchId), info ? info->transform() : nullptr);
  }
}

void ResearchItemEventHandler::EpicInfoButtonClicked() {
  if (ResearchItemRefs* cell = itemRefs.Get()) {
    engine::GameObject* info = cell->infoButton.Get();
    ShowInfo("EpicResearchInfo" + std::to_string(cell->researchId), info ? info->transform() : nullptr);
  }
}
