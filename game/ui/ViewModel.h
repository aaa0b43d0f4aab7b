#pragma once
// The request record of one view. The view stack keeps one per id and reuses it for every
// later request of that id, so a feature may hold the record it got back.

#include <glm/vec3.hpp>

#include "engine/objects/Object.h"
#include "engine/objects/Transform.h"
#include "game/ui/BaseView.h"
#include "game/ui/NotificationViewType.h"
#include "game/ui/View.h"
#include "game/ui/ViewTransition.h"

class ViewModel {
 public:
  // An ordinary view.
  ViewModel(View viewId, ViewTransition viewType, ViewObject initObject, engine::Transform* animObject,
            bool reverseAnimation);
  // A notification view, coming in from a world position.
  ViewModel(NotificationViewType nViewId, ViewObject initObject, ViewTransition viewType, glm::vec3 startPosition);

  // Whether the record names a notification view (the second constructor).
  bool IsNotificationView() const { return isNotificationView_; }

  NotificationViewType nViewId = NotificationViewType::None;
  View viewId = View::Hud;
  ViewTransition viewType = ViewTransition::BounceView;
  engine::Handle<BaseView> viewObject;  // the view's instance, once built
  ViewObject initObject;                // handed to OnOpen
  engine::Handle<engine::Transform> animObject;  // what SlideViews moves away
  bool reverseAnimation = false;
  // An ordinary view: the template's local position, put back when the stack hides it. A
  // notification view: the world position its transition starts from, set on every request.
  glm::vec3 initialPosition{0.0f};

 private:
  bool isNotificationView_ = false;
};
