#pragma once
// What the notification controller needs of the bubble column: it queues, retires, punches
// and opens bubbles and tells whether a bubble has arrived or had its view opened. The column
// implements it; the controller works without one (nothing is shown).

class NotificationModel;

class NotificationColumn {
 public:
  virtual ~NotificationColumn() = default;
  virtual void AddNotification(NotificationModel& model) = 0;
  virtual void RemoveItemOnAnimationCompletion(NotificationModel& model) = 0;
  virtual void PlayPunchNotificationAnimation(NotificationModel& model) = 0;
  // Opens the model's view as a tap on its bubble would; does nothing when the model has no
  // bubble on screen (still queued, or already gone).
  virtual void OpenNotificationView(NotificationModel& model) = 0;
  // The bubble has reached its place in the column (not queued, not flying in).
  virtual bool IsBubbleInPlace(const NotificationModel& model) const = 0;
  // The bubble was tapped and its view opened.
  virtual bool IsViewShown(const NotificationModel& model) const = 0;
  // The island's way back to its unlock notice: presses the last base-building bubble while it
  // is on screen, else brings a bubble back for that notice at once; nothing when none was
  // ever shown.
  virtual void OpenBaseBuildingNotification() {}
};
