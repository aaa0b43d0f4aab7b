#pragma once
// The message dialog's record: what the dialog shows and what its buttons do. InfoController
// keeps one and reuses it, so fields that a request does not name stay as the last dialog had
// them.

#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "game/ui/InfoMessageType.h"

class InfoViewModel {
 public:
  InfoViewModel() = default;
  InfoViewModel(std::string title, std::string description, InfoMessageType type);
  InfoViewModel(std::string title, std::string description, InfoMessageType type, glm::vec3 position);

  // "title, description, type name".
  std::string ToString() const;

  std::string title;
  std::string description;
  InfoMessageType type = InfoMessageType::NONE;
  glm::vec3 position{0.0f};  // the world position the dialog grows in from
  std::string rightBtnText;
  std::string leftBtnText;
  std::function<void()> rightBtnCallback;
  std::function<void()> leftBtnCallback;
};
