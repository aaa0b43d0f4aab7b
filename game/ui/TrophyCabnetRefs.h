#pragma once
// The trophy cabinet's tab page (HUD view TrophyCabnet): the heading, the table of wool
// levels with its row template, and the snapping strip of wool pictures. Opening it hands
// the page to the cabinet.

#include <string>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Image;
class ScrollRect;
class TableView;
class Text;
}  // namespace engine::ui
class ScrollRectSnapStaticTrophyCabnet;

class TrophyCabnetRefs : public BaseView {
 public:
  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override;

  engine::Handle<engine::GameObject> TrophyCabnetTab;
  std::string commonItem;  // the row template
  engine::Handle<engine::Transform> trophyCabnetItemsContainer;
  engine::Handle<engine::ui::ScrollRect> ScrollRect;
  engine::Handle<engine::ui::TableView> trophyCabnet_tableView;
  std::vector<engine::Handle<engine::ui::Image>> WoolImages;
  engine::Handle<ScrollRectSnapStaticTrophyCabnet> scroll;
  engine::Handle<engine::ui::TableView> mainScroll;  // the table scrolled to the current level
  engine::Handle<engine::ui::Text> HeadingText;
};
