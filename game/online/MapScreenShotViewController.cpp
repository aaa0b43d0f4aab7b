/*
 * Fills the share view from its controller when it opens. On the share button it builds the texts
 * while the view still exists, then starts a routine that waits for the picture's file, hands it
 * over and closes the view. One flag for both farm and island, held by a guard that travels with
 * the routine, turns away a second share while one runs. The answer does not pass through the
 * view: the farm's callback looks its controller up anew. The island's view reuses the opening and
 * sharing steps and overrides the parts that differ.
 */
#include "game/online/MapScreenShotViewController.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/Files.h"
#include "game/core/Configs.h"
#include "game/core/GameController.h"
#include "game/core/Utility.h"
#include "game/online/AnalyticsController.h"
#include "game/online/IsoExpansionScreenShotController.h"
#include "game/online/MapScreenShotController.h"
#include "game/online/NativeShareNew.h"
#include "game/ui/Language.h"
#include "game/ui/NotificationController.h"
#include "game/ui/NotificationType.h"
#include "game/ui/TextFill.h"
#include "game/ui/ViewController.h"

namespace {

// On while a share routine is alive; its frame clears it however the routine ends (also when
// the view stack goes with a reload).
bool shareRunning = false;
// Copying is deleted because the destructor of a second guard would clear the flag while the first
// share still runs. The routine holds its one guard through a shared_ptr instead.
struct ShareRunningGuard {
  ShareRunningGuard() { shareRunning = true; }
  ~ShareRunningGuard() { shareRunning = false; }
  ShareRunningGuard(const ShareRunningGuard&) = delete;
  ShareRunningGuard& operator=(const ShareRunningGuard&) = delete;
};

std::string Text(std::string_view key) {
  // Without a Language instance the key itself becomes the text, so callers get a string to show
  // either way.
  const Language* language = Language::Instance();
  return language ? language->GetText(key) : std::string(key);
}

void SetText(const engine::Handle<engine::ui::Text>& text, const std::string& value) {
  if (engine::ui::Text* t = text.Get()) t->SetText(value);
}

// Null when there is no game or its controller handle is empty, so callers must test the result.
MapScreenShotController* FarmController() {
  return GameController::HasSharedInstance() ? GameController::SharedInstance().mapScreenShotController.Get() : nullptr;
}

// A farm share's answer: a completed share pays. Looked up at the answer, as the view and
// even the game may be gone by then.
void AnswerFarmShare(bool success) {
  if (!success) {
    engine::Log::Info("the farm picture was not shared; nothing is paid");
    return;
  }
  // With the controller gone by now, even a completed share pays nothing.
  if (MapScreenShotController* controller = FarmController()) controller->AddReward();
}

}  // namespace

bool MapScreenShotViewController::ShareRunning() { return shareRunning; }

MapScreenShotController* MapScreenShotViewController::FindController() const { return FarmController(); }

void MapScreenShotViewController::OnOpen(const ViewObject&) {
  controller = FindController();
  MapScreenRefs* r = refs.Get();
  // Falls back to the refs component on this view's own object when the handle is empty. With
  // neither, the texts and picture are skipped, but the opening is still reported to analytics.
  if (!r) r = GetComponent<MapScreenRefs>();
  if (r) {
    // A missing controller and a view without a reward both give 0, which hides the description
    // below.
    const double reward = controller && ShowsReward() ? controller->RewardValue() : 0.0;
    if (engine::ui::Text* description = r->buttonDescription.Get()) {
      description->gameObject()->SetActive(reward > 0);
      if (reward > 0) {
        std::string pattern = Text("MapScreenShotShareText");
        // Erased before the amount is filled in, so only the pattern loses its dollar signs and
        // the formatted amount is left as it is.
        std::erase(pattern, '$');
        description->SetText(TextFill::Format(pattern, Utility::ConvertToUIString(reward, true)));
      }
    }
    SetText(r->buttonText, Text(ButtonKey()));
    if (engine::ui::Image* picture = r->screenShot.Get())
      picture->SetSprite(controller ? controller->ScreenShotSprite() : nullptr);
  }
  SendOpenAnalytics();
}

void MapScreenShotViewController::SendOpenAnalytics() { AnalyticsController::SendShareUIOpenAnalytics(); }

// Level and farm value come from the controller class's static functions, so the message can be
// built even when this view found no controller.
std::string MapScreenShotViewController::Message() const {
  const Language* language = Language::Instance();
  const int level = MapScreenShotController::PreviousWoolLevel();
  // Without a language the level is appended to the key: level 7 reads "WoolLevelName7".
  const std::string levelName =
      language ? language->StringForKey("WoolLevelName", level) : "WoolLevelName" + std::to_string(level);
  return TextFill::Format(Text("MapScreenShotShareTextBody"), levelName,
                          Utility::ConvertToUIString(MapScreenShotController::PreviousFarmValue(), true)) +
         MapScreenShotController::ShareTail();
}

void MapScreenShotViewController::Close() {
  if (GameController::HasSharedInstance())
    if (NotificationController* notifications = GameController::SharedInstance().notificationController.Get())
      notifications->RemoveNotification(NotificationType::ShareScreenShotNotification);
  // Runs even when there is no game or no notification controller; only the bubble's removal
  // depends on them.
  ViewController::Instance().RemoveView();
}

void MapScreenShotViewController::OnShareCallback(bool success) { AnswerFarmShare(success); }

void MapScreenShotViewController::ShareScreen() {
  // The flag is set when the guard is made below, so further presses do nothing from then until
  // the routine ends, including the whole wait for the file.
  if (shareRunning) return;
  // Closes this view, unless the player closed it meanwhile.
  engine::Handle<MapScreenShotViewController> self(this);
  auto closeView = [self] {
    MapScreenShotViewController* view = self.Get();
    // RemoveView is not told which view to remove, so this test keeps a late call from running it
    // again after the player has closed this view.
    if (view && view->gameObject()->activeInHierarchy()) view->Close();
  };
  // Neither callback captures the view, because the answer may arrive after closeView has removed
  // it.
  std::function<void(bool)> callback = ShowsReward() ? std::function<void(bool)>(AnswerFarmShare)
                                                     : std::function<void(bool)>([](bool) {});
  // The guard and the texts are made here, as arguments: SubjectKey and Message are virtual calls
  // on the view, which may be gone once the routine has waited.
  ViewController::Instance().StartCoroutine(ShareRoutine(std::make_shared<ShareRunningGuard>(), Text(SubjectKey()),
                                                         Message(), std::move(callback), std::move(closeView)));
  // Sent for each share started, whatever its answer turns out to be.
  SendShareAnalytics();
}

// The parameters are taken by value so that they live in the routine's frame; references to the
// caller's temporaries would dangle after the first wait.
engine::Routine MapScreenShotViewController::ShareRoutine(std::shared_ptr<void> running, std::string subject, std::string message,
                                                          std::function<void(bool)> callback,
                                                          std::function<void()> closeView) {
  const std::string path = MapScreenShotController::PicturePath().string();
  // A file already there costs no wait; one that appears after 2.5 seconds is found after the
  // third wait. After the 30th wait the loop ends without another look, and EngineShare makes the
  // last check itself.
  for (int waits = 0; waits < kFileWaits && !engine::Files::Current().FileExists(path); ++waits)
    co_await engine::WaitForSeconds(1.0);
  // A picture still missing is refused by the bridge: answered false at once, nothing paid.
  NativeShareNew::EngineShare(path, subject, message, "", true, Configs::BundleIndentifier() + ".imagesharing",
                              std::move(callback));
  // Closing does not wait for the share's answer. It comes before the guard is released, so this
  // view's button cannot start a second share in between.
  closeView();
  running.reset();
}

// --- The island ------------------------------------------------------------------------------

MapScreenShotController* IsoExpansionScreenShotViewController::FindController() const {
  return GameController::HasSharedInstance() ? GameController::SharedInstance().isoExpansionScreenShotController.Get()
                                             : nullptr;
}

std::string IsoExpansionScreenShotViewController::Message() const {
  // Unlike the farm's message, this text has no level or farm value filled in.
  return Text("BaseBuildingScreenShotShareTextBody") + MapScreenShotController::ShareTail();
}

void IsoExpansionScreenShotViewController::SendShareAnalytics() {
  AnalyticsController::SendCustomEventWithUserData("UI_Base_Share");
}

void IsoExpansionScreenShotViewController::OnShareCallback(bool) {}

void IsoExpansionScreenShotViewController::Close() { ViewController::Instance().RemoveView(); }
