/*
 * Shows two research hints and, once one is closed, hands the player on to the research tab. Both
 * views close through CloseHint first, so the bubble and the view are gone before the next step.
 * One then informs the tutorial; the other requests the button pulse and opens the tab itself.
 */
#include "game/progression/ResearchNotificationView.h"

#include "game/core/GameController.h"
#include "game/farm/IsoController.h"
#include "game/farm/TutorialController.h"
#include "game/progression/ResearchController.h"
#include "game/ui/HUDTabButtons.h"
#include "game/ui/Language.h"
#include "game/ui/NotificationController.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"

namespace {

std::string Text(const char* key) { return Language::Instance()->GetText(key); }

// Takes the bubble off the list (when the view came from one) and closes the view.
void CloseHint(std::shared_ptr<NotificationModel>& model) {
  GameController& game = GameController::SharedInstance();
  if (model)
    if (NotificationController* notifications = game.notificationController.Get()) notifications->RemoveNotification(*model);
  // model refers to the view's own nModel, so clearing it makes a second close skip the removal.
  model = nullptr;
  ViewController::Instance().RemoveView();
}

TabViewController* Tabs() {
  ViewController* views = GameController::SharedInstance().viewController.Get();
  return views ? views->tabViewController.Get() : nullptr;
}

}  // namespace

void ResearchNotificationView::OnOpen(const ViewObject& viewObject) {
  nModel = NotificationOf(viewObject);
  ShowTexts(Text("CommonResearches"), Text("TutorialString6"));
}

void ResearchNotificationView::OnPressCloseBtn() {
  CloseHint(nModel);
  // The tutorial takes the player to the research tab, now that no view is in the way.
  if (TutorialController* tutorial = GameController::SharedInstance().tutorialController.Get())
    tutorial->ResearchNotificationClosed();
}

void EpicReasearchNotificatioView::OnOpen(const ViewObject& viewObject) {
  nModel = NotificationOf(viewObject);
  ShowTexts(Text("EpicResearches"), Text("EpicResearchNotificationText"));
}

void EpicReasearchNotificatioView::OnPressCloseBtn() {
  CloseHint(nModel);
  GameController& game = GameController::SharedInstance();
  // Set before the tab opens: ShowPage reads this flag to redraw the epic rows, and FillEpicRow
  // uses it up to start the pulse.
  if (IsoController* world = game.isoController.Get())
    if (ResearchController* research = world->researchController.Get()) research->SetAnimateEpicResearchButton(true);
  // ResearchRefs::OnOpen looks for exactly a bool, and true selects the epic page.
  if (TabViewController* tabs = Tabs()) tabs->OpenTab(int(HUDTabButtons::Research), ViewObject(true));
}
