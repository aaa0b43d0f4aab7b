#pragma once
// The research tab (HUD view 0): the two page buttons, the header, the common and the epic
// page with their lists and row templates. Opening it hands the tab to the research
// controller, on the epic page when the init object is the bool true.

#include <string>

#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Image;
class ScrollRect;
class TableView;
class Text;
}  // namespace engine::ui

class ResearchRefs : public BaseView {
 public:
  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override;

  engine::Handle<engine::ui::Text> commonTxt;
  engine::Handle<engine::ui::Text> epicText;
  engine::Handle<engine::ui::Text> headerText;
  engine::Handle<engine::GameObject> commonResearchesTab;
  engine::Handle<engine::GameObject> epicResearchesTab;
  // Row templates: the common one serves research rows and tier headers alike.
  std::string commonResearchItem;
  std::string commonResearchTierItem;
  std::string epicResearchItem;
  engine::Handle<engine::ui::Image> bgTabCommonImage;
  engine::Handle<engine::ui::Image> bgTabEpicImage;
  engine::Handle<engine::Transform> commonResearchItemsContainer;
  engine::Handle<engine::Transform> epicResearchItemsContainer;
  engine::Handle<engine::ui::ScrollRect> commonResearchScrollRect;
  engine::Handle<engine::ui::ScrollRect> epicResearchScrollRect;
  engine::Handle<engine::ui::TableView> common_tableView;
  engine::Handle<engine::ui::TableView> epic_tableView;
  // The height of an epic row (the epic row template's).
  float epicRowHeight = 115.0f;
};
