/*
 * Opens message dialogs one at a time. The text forms write the shared record and pass it to the
 * record form, which asks the view stack for the view and keeps a handle to it. That handle
 * decides whether the next request is accepted. The view on show reads the same record, so each
 * form checks for an open dialog before it writes.
 */
#include "game/ui/InfoController.h"

#include <stdexcept>
#include <utility>

#include "engine/objects/GameObject.h"
#include "game/ui/InfoViewController.h"
#include "game/ui/ViewController.h"

void InfoController::Initialize() {
  dialogViewController = nullptr;
  // A new record, not a cleared one: a view that still holds the old pointer keeps its data.
  infoViewModel = std::make_shared<InfoViewModel>();
}

bool InfoController::IsDialogOpen() const {
  const InfoViewController* dialog = dialogViewController.Get();
  // A dialog the stack hid without telling us (its views were cleared) no longer blocks
  // every later dialog.
  return dialog && dialog->gameObject() && dialog->gameObject()->activeSelf();
}

void InfoController::ShowDialog(const std::string& title, const std::string& desc, InfoMessageType type) {
  if (IsDialogOpen()) return;
  infoViewModel->title = title;
  infoViewModel->description = desc;
  infoViewModel->type = type;
  // Callbacks left from an earlier pair would make the view show two buttons. The old button texts
  // may stay, as the view reads them only for a pair.
  infoViewModel->rightBtnCallback = nullptr;
  infoViewModel->leftBtnCallback = nullptr;
  ShowDialog(infoViewModel);
}

void InfoController::ShowDialog(const std::string& title, const std::string& desc, InfoMessageType type,
                                glm::vec3 position) {
  // The form called below checks too, but only after the position of the open dialog's record had
  // been overwritten.
  if (IsDialogOpen()) return;
  infoViewModel->position = position;
  ShowDialog(title, desc, type);
}

void InfoController::ShowDialog(const std::string& title, const std::string& desc, InfoMessageType type,
                                glm::vec3 position, const std::string& rightBtnText,
                                std::function<void()> rightBtnCallback, const std::string& leftBtnText,
                                std::function<void()> leftBtnCallback) {
  if (IsDialogOpen()) return;
  infoViewModel->title = title;
  infoViewModel->description = desc;
  infoViewModel->type = type;
  infoViewModel->position = position;
  infoViewModel->rightBtnText = rightBtnText;
  infoViewModel->rightBtnCallback = std::move(rightBtnCallback);
  infoViewModel->leftBtnText = leftBtnText;
  infoViewModel->leftBtnCallback = std::move(leftBtnCallback);
  ShowDialog(infoViewModel);
}

void InfoController::ShowDialog(std::shared_ptr<InfoViewModel> dialogData) {
  if (!dialogData) throw std::invalid_argument("InfoController.ShowDialog: no dialog record");
  if (IsDialogOpen()) return;
  const glm::vec3 position = dialogData->position;
  auto model = ViewController::GetNotificationViewModel(NotificationViewType::DialogView, ViewObject(dialogData),
                                                        position, ViewTransition::NotificationView);
  auto shown = ViewController::Instance().CreateNotificationView(model);
  // A view of another type casts to null, so IsDialogOpen stays false and later requests are not
  // blocked.
  if (shown) dialogViewController = dynamic_cast<InfoViewController*>(shown->viewObject.Get());
}

void InfoController::RemoveCurrentFromQueue() {
  // Cleared first, so IsDialogOpen is already false while the view is being removed.
  dialogViewController = nullptr;
  ViewController::Instance().RemoveView();
}
