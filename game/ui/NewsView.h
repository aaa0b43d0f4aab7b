#pragma once
// The newspaper behind a news bubble: a masthead picked at random from the catalogue's
// newspaper names, and the headline, the story and the button text of the current wool
// level's news item. Its button, its close button and the back key take the bubble off the
// list and close the paper.

#include <memory>
#include <string>

#include "engine/objects/Object.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class NewsView : public BaseView {
 public:
  static constexpr int kNewspaperNames = 3;

  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override { OnPressCloseBtn(); }
  void OnPressCloseBtn();

  // The language key of a news text ("NewsHeading{0}-{1}" and its twins) for a wool level
  // and a news number.
  static std::string NewsKey(std::string_view pattern, int woolLevel, int newsId);

  engine::Handle<engine::ui::Text> newsPaperNameText;  // not filled: the masthead is a picture
  engine::Handle<engine::ui::Image> newsPaperNameImage;
  engine::Handle<engine::ui::Text> newsTitleText;
  engine::Handle<engine::ui::Text> newsBodyText;
  engine::Handle<engine::ui::Text> btnText;
  std::shared_ptr<NotificationModel> nModel;
};
