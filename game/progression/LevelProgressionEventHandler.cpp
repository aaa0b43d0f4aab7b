/*
 * Sends the level view's button presses to the object that answers them. The left arrow, the
 * upgrade and the close button go to LevelProgressionController, while the right arrow and the
 * list's settling go straight to its view controller. The target is looked up at every press and
 * nothing is kept between presses, so a press that finds no target does nothing.
 */
#include "game/progression/LevelProgressionEventHandler.h"

#include "engine/objects/Transform.h"
#include "game/core/GameController.h"
#include "game/progression/LevelProgressionController.h"
#include "game/progression/LevelProgressionRefs.h"
#include "game/progression/LevelProgressionViewController.h"
#include "game/ui/InfoController.h"
#include "game/ui/InfoMessageType.h"
#include "game/ui/Language.h"

namespace {

LevelProgressionController* Levels() {
  return GameController::HasSharedInstance() ? GameController::SharedInstance().levelProgressionController.Get()
                                             : nullptr;
}

// Null in two cases: there is no level controller, or its View() gives null because the view has
// not been opened yet.
LevelProgressionViewController* View() {
  LevelProgressionController* levels = Levels();
  return levels ? levels->View() : nullptr;
}

}  // namespace

void LevelProgressionEventHandler::LeftWoolBtnClicked() {
  if (LevelProgressionController* levels = Levels()) levels->LeftWoolBtnClicked();
}

void LevelProgressionEventHandler::RightWoolBtnClicked() {
  if (LevelProgressionViewController* view = View()) view->RightWoolBtnClicked();
}

void LevelProgressionEventHandler::WoolLevelChanged(ScrollRectSnapStatic* snapper) {
  if (LevelProgressionViewController* view = View()) view->WoolLevelChanged(snapper);
}

void LevelProgressionEventHandler::FarmUpgradeBtnClicked() {
  if (LevelProgressionController* levels = Levels()) levels->UpgradeBtnClicked();
}

void LevelProgressionEventHandler::FarmValueInfoBtnClicked() {
  if (!GameController::HasSharedInstance()) return;
  InfoController* info = GameController::SharedInstance().infoController.Get();
  if (!info) return;
  // The origin is the fallback position: when the view, its refs or the button is missing, the
  // dialog is still shown, just not at the button.
  glm::vec3 at{0.0f};
  if (LevelProgressionViewController* view = View())
    if (LevelProgressionRefs* refs = view->levelProfressionRefs.Get())
      if (engine::Transform* button = refs->farmValueInfoBtn.Get()) at = button->position();
  const Language* language = Language::Instance();
  info->ShowDialog(language->GetText("Info"), language->GetText("FarmValueInfo"), InfoMessageType::Log, at);
}

void LevelProgressionEventHandler::CloseBtnClicked() {
  if (LevelProgressionController* levels = Levels()) levels->Close();
}
