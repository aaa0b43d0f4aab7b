/*
 * Fills the newspaper with a random masthead and three texts chosen by wool level and news number,
 * and takes its bubble off the list on closing. OnOpen keeps the notification record in nModel,
 * and OnPressCloseBtn uses it to remove exactly that bubble. A missing game, icon catalogue or
 * text handle is tolerated.
 */
#include "game/ui/NewsView.h"

#include <span>

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/Utility.h"
#include "game/progression/LevelProgressionController.h"
#include "game/ui/Language.h"
#include "game/ui/LanguageConstants.h"
#include "game/ui/NewsNotificationModel.h"
#include "game/ui/NotificationController.h"
#include "game/ui/UIIconsData.h"
#include "game/ui/ViewController.h"

// The pattern is known only at run time, hence fmt::runtime; a malformed one throws. With
// "NewsHeading{0}-{1}", level 2 and news 5 give "NewsHeading2-5".
std::string NewsView::NewsKey(std::string_view pattern, int woolLevel, int newsId) {
  return fmt::format(fmt::runtime(pattern), woolLevel, newsId);
}

void NewsView::OnOpen(const ViewObject& viewObject) {
  nModel = NotificationOf(viewObject);
  const auto* news = dynamic_cast<const NewsNotificationModel*>(nModel.get());
  // A record of another type, or none at all, gives -1, and the three keys are then built with
  // that number.
  const int newsId = news ? news->newsId : -1;
  GameController* game = GameController::HasSharedInstance() ? &GameController::SharedInstance() : nullptr;
  const LevelProgressionController* levels = game ? game->levelProgressionController.Get() : nullptr;
  const int woolLevel = levels ? levels->WoolLevel() : 1;

  const UIIconsData* icons = UIIconsData::Instance();
  if (auto* image = newsPaperNameImage.Get(); image && icons && !icons->newsPaperNameSprites.empty()) {
    const int pick = engine::Random::Range(0, kNewspaperNames);
    image->SetSprite(
        Utility::GetObjectForLevel(std::span<const UIIconsData::SpriteRef>(icons->newsPaperNameSprites), pick));
  }
  const Language* language = Language::Instance();
  if (auto* t = newsTitleText.Get())
    t->SetText(language->GetText(NewsKey(LanguageConstants::NewsHeading, woolLevel, newsId)));
  if (auto* t = newsBodyText.Get())
    t->SetText(language->GetText(NewsKey(LanguageConstants::NewsBody, woolLevel, newsId)));
  if (auto* t = btnText.Get())
    t->SetText(language->GetText(NewsKey(LanguageConstants::NewsButtonText, woolLevel, newsId)));
}

void NewsView::OnPressCloseBtn() {
  GameController* game = GameController::HasSharedInstance() ? &GameController::SharedInstance() : nullptr;
  if (NotificationController* notifications = game ? game->notificationController.Get() : nullptr) {
    // Without a record to match, the first listed news entry is removed instead.
    if (nModel)
      notifications->RemoveNotification(*nModel);
    else
      notifications->RemoveNotification(NotificationType::NewsNotification);
  }
  nModel = nullptr;
  ViewController::Instance().RemoveView();
}
