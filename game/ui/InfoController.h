#pragma once
// The one-at-a-time message dialog: fills the dialog's single record and opens the dialog,
// the notification view DialogView of the view stack. While a dialog is open every further
// request is dropped without notice (callers that must reach the player make sure no other
// dialog is up). A dialog request replaces the views that are open; the tab panel stays.

#include <functional>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/objects/Object.h"
#include "game/ui/InfoMessageType.h"
#include "game/ui/InfoViewModel.h"

class InfoViewController;

class InfoController {
 public:
  InfoController() = default;
  virtual ~InfoController() = default;

  // Forgets any open dialog and starts a fresh record.
  void Initialize();

  // One button; the position stays what the last dialog had (zero at first).
  void ShowDialog(const std::string& title, const std::string& desc, InfoMessageType type);
  // One button, growing in from a world position.
  void ShowDialog(const std::string& title, const std::string& desc, InfoMessageType type, glm::vec3 position);
  // The pair of buttons; with only one callback set the single button shows instead.
  void ShowDialog(const std::string& title, const std::string& desc, InfoMessageType type, glm::vec3 position,
                  const std::string& rightBtnText, std::function<void()> rightBtnCallback,
                  const std::string& leftBtnText, std::function<void()> leftBtnCallback);
  // Opens the dialog for a filled record (the forms above end here; tests replace it).
  virtual void ShowDialog(std::shared_ptr<InfoViewModel> dialogData);

  // Forgets the open dialog and removes the top view of the view stack.
  void RemoveCurrentFromQueue();

  // A dialog is up: its view lives and is shown.
  bool IsDialogOpen() const;

  engine::Handle<InfoViewController> dialogViewController;
  std::shared_ptr<InfoViewModel> infoViewModel = std::make_shared<InfoViewModel>();
};
