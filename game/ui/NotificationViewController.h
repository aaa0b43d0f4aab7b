#pragma once
// The notification column: the bubbles of the listed notifications, stacked down the HUD's
// right edge from the top slot. A queued notification gets its bubble at most once a second,
// while no more than eight are shown (so nine at most), and only while the game is loaded and
// the tutorial is over. Each bubble flies in from below the screen to its slot; a removed one
// is destroyed at once and the ones below close ranks. The component sits on the HUD's
// notification area beside NotificationRefs; the view stack reaches it as
// ViewController::notificationViewController. Main thread only, frame time throughout.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/ui/Sprite.h"
#include "game/ui/NotificationColumn.h"
#include "game/ui/NotificationType.h"

class NotificationItemViewController;
class NotificationRefs;

class NotificationViewController : public engine::Component, public NotificationColumn {
 public:
  // --- Scene values ----------------------------------------------------------------------
  // The view stack's short and long side (third value 0); only the long side is used.
  glm::vec3 screenSize{0.0f};
  engine::Handle<NotificationRefs> notificationRefs;
  // The template every bubble is made from (its root carries NotificationItemViewController).
  std::string notificationItemTemplate;
  float itemSize = 70.0f;                      // distance between slots
  glm::vec3 firstItemPos{-40.0f, -180.0f, 0.0f};  // the top slot, in the column's local space
  float itemSpeed = 1000.0f;                   // flying speed, local units a second
  int maxNotifcations = 0;                     // kept for the scene; the limit is fixed

  // --- Run-time state ----------------------------------------------------------------------
  std::vector<NotificationModel*> notificationQueue;  // waiting for a bubble, oldest first
  std::vector<engine::Handle<NotificationItemViewController>> notificationStack;  // top slot down
  std::map<const NotificationModel*, engine::Handle<NotificationItemViewController>> notificationDict;
  float timePassed = 0.0f;  // since the last bubble was added
  // The last base-building notice that got a bubble, kept so the island can bring it back.
  std::shared_ptr<NotificationModel> baseBuildingNotificationModel;

  // A bubble is added while at most this many are shown.
  static constexpr int kMaxShownBeforeAdding = 8;
  static constexpr float kSecondsBetweenBubbles = 1.0f;
  static constexpr float kSlideSoundDelay = 0.7f;
  // Where a bubble starts: this x, and this far below the screen's long side.
  static constexpr float kStartX = -45.0f;
  static constexpr float kStartBelow = 100.0f;
  // The long side when the view stack has not measured itself yet (the reference canvas).
  static constexpr float kReferenceLongSide = 960.0f;

  // Prepares the column once (empty queue, stack and map; refs and screen size); every entry
  // point calls it first.
  void Init();
  bool Prepared() const { return prepared_; }

  // --- What the notification controller calls -----------------------------------------------
  void AddNotification(NotificationModel& nModel) override;
  // A bubble goes at once and the rest close ranks; a queued model leaves the queue.
  void RemoveItemOnAnimationCompletion(NotificationModel& nModel) override;
  void RemoveNotification(NotificationModel& nModel);
  void PlayPunchNotificationAnimation(NotificationModel& nModel) override;
  // Presses the model's bubble; nothing when the model has no bubble on screen.
  void OpenNotificationView(NotificationModel& nModel) override;
  void ShowNotificationView(NotificationModel& nModel);
  bool IsViewShown(const NotificationModel& nModel) const override;
  bool HasReachedDestination(const NotificationModel& nModel) const;
  bool IsBubbleInPlace(const NotificationModel& nModel) const override { return HasReachedDestination(nModel); }
  void OpenBaseBuildingNotification() override;

  // A bubble for the model now, outside the queue and its pacing.
  void CreateNotification(NotificationModel& nModel);
  std::shared_ptr<const engine::ui::Sprite> GetSprite(NotificationType type) const;
  // Moves every bubble to the slot of its place in the stack.
  void RepositionItems();

  // The model's bubble, or null.
  NotificationItemViewController* ItemOf(const NotificationModel& nModel) const;
  // The local position of slot i.
  glm::vec3 SlotPosition(int index) const;

 protected:
  void Update() override;

 private:
  void CreateNotificationUI(NotificationModel& nModel);
  // Whether the registry's notification list still holds the model (true without a list).
  static bool StillListed(const NotificationModel& nModel);

  bool prepared_ = false;
};
