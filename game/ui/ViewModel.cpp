/*
 * Fills in a view request in one of two forms: the first leaves nViewId at None and the start
 * position at zero, the second leaves viewId at Hud and raises the notification flag.
 */
#include "game/ui/ViewModel.h"

#include <utility>

ViewModel::ViewModel(View viewId, ViewTransition viewType, ViewObject initObject, engine::Transform* animObject,
                     bool reverseAnimation)
    : viewId(viewId),
      viewType(viewType),
      initObject(std::move(initObject)),
      animObject(animObject),
      reverseAnimation(reverseAnimation) {}

ViewModel::ViewModel(NotificationViewType nViewId, ViewObject initObject, ViewTransition viewType,
                     glm::vec3 startPosition)
    : nViewId(nViewId),
      viewType(viewType),
      initObject(std::move(initObject)),
      initialPosition(startPosition),
      isNotificationView_(true) {}
