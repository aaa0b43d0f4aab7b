#pragma once
// How a view comes in when the view stack shows it.

#include <cstdint>

enum class ViewTransition : std::int32_t {
  BounceView,        // grows from half size with a small overshoot
  SlideViews,        // slides in while another view slides out
  PopUpView,         // the bounce, without closing the views already open
  NotificationView,  // grows and flies from its start position to the middle of the screen
};
