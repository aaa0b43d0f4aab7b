/*
 * Builds a dialog record from its texts and kind and writes one as a line of text. Button texts
 * and callbacks start empty in both constructors.
 */
#include "game/ui/InfoViewModel.h"

#include <utility>

// The position keeps its default of zero.
InfoViewModel::InfoViewModel(std::string title, std::string description, InfoMessageType type)
    : title(std::move(title)), description(std::move(description)), type(type) {}

InfoViewModel::InfoViewModel(std::string title, std::string description, InfoMessageType type, glm::vec3 position)
    : title(std::move(title)), description(std::move(description)), type(type), position(position) {}

std::string InfoViewModel::ToString() const {
  return title + ", " + description + ", " + std::string(InfoMessageTypeName(type));
}
