#pragma once
// The base of every view: the views of the view stack and the HUD's tab views.
//
// OnOpen runs each time the view is shown, with the opener's init object; OnClose is the
// back key's request to close, which runs the path of one of the view's own buttons (the
// close button, or the collect button of a view that hands out a reward).

#include <any>
#include <memory>

#include "engine/objects/Component.h"

class NotificationModel;

// What an opener hands a view: any value, or none. A bubble's view gets its record as a
// std::shared_ptr<NotificationModel>.
using ViewObject = std::any;

class BaseView : public engine::Component {
 public:
  virtual void OnOpen(const ViewObject& viewObject) = 0;
  virtual void OnClose() = 0;
  // A tab-panel page that must not be closed just now (its close button does not answer)
  // keeps the back key from closing the panel under it.
  virtual bool HoldsBackKey() const { return false; }

  // The notification record an init object carries: a std::shared_ptr<NotificationModel>,
  // or a NotificationModel* that the registry's notification list still holds. Null for
  // anything else (no record, or one already gone from the list).
  static std::shared_ptr<NotificationModel> NotificationOf(const ViewObject& viewObject);

 protected:
  BaseView() = default;
};
