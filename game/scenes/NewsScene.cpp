/*
 * Builds the newspaper dialog as a template: registration ties a builder function to the view's
 * path, and the builder fills the root object it is given. The view component is added first,
 * since the buttons made later subscribe to it, and it receives pointers to the masthead,
 * headline, story and button label so that their content can be set afterwards. The OK button and
 * the cross lead to the same close handler.
 */
#include "game/scenes/NewsScene.h"

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/NewsView.h"
#include "game/ui/NotificationViewType.h"

namespace news_scene {

namespace {

using namespace ui_build;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using glm::vec2;

const Color kNewsPrint(0.18f, 0.17f, 0.16f, 1.0f);
const Color kRule(0.45f, 0.42f, 0.38f, 1.0f);

void BuildNewsView(GameObject& root) {
  auto* view = root.AddComponent<NewsView>();
  // Child positions are offsets from the panel's centre, y upwards, so this panel spans y -330 to
  // 330. The cross below, at (290, 310) and 60 wide, overhangs the corner by 10 both ways.
  const vec2 size{620, 660};
  Transform* p = MakePanel(root, size)->transform();

  // The masthead: one of the newspapers' names, chosen as the paper opens.
  view->newsPaperNameImage = FittedPicture("NewsPaperName", p, {0, 250}, {520, 96}, NewspaperNameSprites().front());
  GameObject* rule = Element("Rule", p, {0, 192}, {size.x - 60, 4});
  auto* ruleImage = rule->AddComponent<engine::ui::Image>();
  ruleImage->SetColor(kRule);
  ruleImage->raycastTarget = false;

  view->newsTitleText = Label("Headline", p, {0, 140}, {size.x - 60, 80}, 32, kNewsPrint, true);
  FittedPicture("Photo", p, {0, 20}, {200, 150}, "News/FarmPhoto");
  view->newsBodyText = Label("Story", p, {0, -120}, {size.x - 70, 140}, 22, kNewsPrint);

  MadeButton ok = MakeButton("NewsOkButton", p, {0, -260}, {300, 80}, kGreen);
  ok.button->onClick.Subscribe(view, &NewsView::OnPressCloseBtn);
  view->btnText = ok.label;

  GameObject* close = Element("NewsCloseButton", p, {size.x / 2 - 20, size.y / 2 - 20}, {60, 60});
  auto* closeImage = SlicedImage(close, "Views/Button", kRed);
  auto* closeButton = close->AddComponent<engine::ui::Button>();
  closeButton->SetTargetGraphic(closeImage);
  closeButton->onClick.Subscribe(view, &NewsView::OnPressCloseBtn);
  FittedPicture("Cross", close->transform(), {0, 0}, {40, 40}, "Views/Cross");
  AddClickSounds(root);
}

}  // namespace

// The list must keep at least one entry: the builder takes front() as the masthead's starting
// picture.
std::vector<std::string> NewspaperNameSprites() {
  return {"News/NewspaperName1", "News/NewspaperName2", "News/NewspaperName3"};
}

void RegisterNewsViews() {
  UseGameSprites();
  engine::Templates::Register(
      "NotificationViews/" + std::string(NotificationViewTypeName(NotificationViewType::NewsView)), BuildNewsView);
}

}  // namespace news_scene
