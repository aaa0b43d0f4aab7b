/*
 * Shows a dialog record and carries out its buttons. OnOpen keeps a pointer to the shared record,
 * and the button handlers later read the kind and the callbacks from it, so it must not change
 * while the dialog is up. Closing goes through InfoController when there is one, because its
 * handle to this view has to be cleared as well.
 */
#include "game/ui/InfoViewController.h"

#include <stdexcept>
#include <string>

#include "engine/core/Text.h"
#include "engine/objects/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/core/ColorConstants.h"
#include "game/core/GameController.h"
#include "game/ui/InfoController.h"
#include "game/ui/Language.h"
#include "game/ui/ViewController.h"

namespace {

void SetText(const engine::Handle<engine::ui::Text>& label, std::string text) {
  if (engine::ui::Text* t = label.Get()) t->SetText(std::move(text));
}

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

void InfoViewController::OnOpen(const ViewObject& viewObject) {
  const auto* record = std::any_cast<std::shared_ptr<InfoViewModel>>(&viewObject);
  // The cast gives null for any other content, and the second test catches an empty pointer. Both
  // throw before currentDialogData is replaced.
  if (!record || !*record) throw std::invalid_argument("the message dialog was opened without its record");
  currentDialogData = *record;
  const InfoViewModel& data = *currentDialogData;
  SetText(titleText, data.title);

  if (engine::ui::Image* icon = infoIcon.Get()) {
    icon->gameObject()->SetActive(true);
    auto* graphic = static_cast<engine::ui::Graphic*>(icon);
    // Other kinds keep the colour the icon last had: the one dialog view is reused.
    if (data.type == InfoMessageType::Exception || data.type == InfoMessageType::Error)
      engine::ui::UiTweens::CrossFadeColor(graphic, ColorConstants::darkRed, kIconFadeSeconds, true);
    else if (data.type == InfoMessageType::Warning)
      engine::ui::UiTweens::CrossFadeColor(graphic, ColorConstants::darkYellow, kIconFadeSeconds, true);
  }

  // Counted in UTF-16 units, not bytes: 60 Cyrillic letters take 120 bytes but count as 60, so
  // that body still gets its line breaks. A body of exactly 100 does not.
  const bool shortText = engine::Utf8ToUtf16(data.description).size() < kShortDescription;
  SetText(descText, shortText ? "\n" + data.description + "\n" : data.description);

  // This picks the label only. Close tests the kind again with a different set, so a change to one
  // does not carry over to the other.
  const bool quits = data.type == InfoMessageType::Exception || data.type == InfoMessageType::Error;
  SetText(btnText, Language::Instance()->GetText(quits ? "Quit" : "OK"));

  const bool pair = data.rightBtnCallback && data.leftBtnCallback;
  SetActive(btnGO, !pair);
  SetActive(LeftBtnGO, pair);
  SetActive(rightBtnGO, pair);
  if (pair) {
    SetText(LeftBtnText, data.leftBtnText);
    SetText(rightBtnText, data.rightBtnText);
  }
}

void InfoViewController::Close() {
  // A view that was never given a record counts as NONE and simply closes.
  const InfoMessageType type = currentDialogData ? currentDialogData->type : InfoMessageType::NONE;
  if (type == InfoMessageType::Exception || type == InfoMessageType::Quit) {
    engine::Engine::Instance().Quit();
    return;
  }
  // Without a game controller or its info controller there is no handle to clear, and the view is
  // taken off the stack directly.
  InfoController* info = GameController::HasSharedInstance() ? GameController::SharedInstance().infoController.Get()
                                                             : nullptr;
  if (info)
    info->RemoveCurrentFromQueue();
  else
    ViewController::Instance().RemoveView();
}

void InfoViewController::RightButtonButtonClicked() {
  // Taken before closing: the callback may open the next dialog on the same record.
  auto callback = currentDialogData ? currentDialogData->rightBtnCallback : nullptr;
  // For the kinds that close, this clears the controller's handle, so a dialog opened by the
  // callback is not refused as a second one.
  Close();
  if (callback) callback();
}

void InfoViewController::LeftButtonButtonClicked() {
  // Copied out first, as in the right button's handler: a dialog opened on the shared record
  // overwrites both callbacks.
  auto callback = currentDialogData ? currentDialogData->leftBtnCallback : nullptr;
  Close();
  if (callback) callback();
}
