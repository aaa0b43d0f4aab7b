#pragma once
// The farm picture's share view (notification view "MapScreenShotView", opened from its
// bubble): the picture, what a completed share pays and the share button. Sharing waits
// until the picture's file is there (checked at once, then after each second, 30 times at
// most), then hands it to the share bridge with this share's own callback, and closes the
// view; the routine runs on the view stack, so it outlives the view. A completed share pays
// through the controller; a refused or failed one pays nothing. The island's twin
// (IsoExpansionScreenShotViewController) overrides what differs.

#include <functional>
#include <memory>
#include <string>

#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "game/online/MapScreenRefs.h"
#include "game/ui/BaseView.h"

class MapScreenShotController;

class MapScreenShotViewController : public BaseView {
 public:
  static constexpr int kFileWaits = 30;

  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override { Close(); }
  void OnPressCrossBtn() { Close(); }
  void ShareScreen();
  // The share's answer: a completed one pays.
  virtual void OnShareCallback(bool success);

  engine::Handle<MapScreenRefs> refs;
  MapScreenShotController* controller = nullptr;

  // Whether a share routine runs (for every view of this kind: it outlives the view).
  static bool ShareRunning();

 protected:
  virtual MapScreenShotController* FindController() const;
  virtual bool ShowsReward() const { return true; }
  virtual const char* ButtonKey() const { return "MapScreenShotShareButtonText"; }
  virtual const char* SubjectKey() const { return "MapScreenShotShareTextHeader"; }
  virtual std::string Message() const;
  virtual void SendOpenAnalytics();
  virtual void SendShareAnalytics() {}
  // Removes the view, and the farm's bubble with it.
  virtual void Close();

 private:
  // `running` keeps ShareRunning on for as long as the routine's frame lives.
  static engine::Routine ShareRoutine(std::shared_ptr<void> running, std::string subject, std::string message,
                                      std::function<void(bool)> callback, std::function<void()> closeView);
};

// The island picture's share view ("IsoExpansionScreenShotView", opened by the controller
// at once): no reward shown or paid, its own texts, "UI_Base_Share" on sharing, and no
// bubble to remove.
class IsoExpansionScreenShotViewController : public MapScreenShotViewController {
 public:
  void OnShareCallback(bool success) override;

 protected:
  MapScreenShotController* FindController() const override;
  bool ShowsReward() const override { return false; }
  const char* ButtonKey() const override { return "BaseBuildingScreenShotShareButtonText"; }
  const char* SubjectKey() const override { return "BaseBuildingScreenShotShareTextHeader"; }
  std::string Message() const override;
  void SendOpenAnalytics() override {}
  void SendShareAnalytics() override;
  void Close() override;
};
