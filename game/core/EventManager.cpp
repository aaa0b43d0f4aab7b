/*
 * Empties the hub's events by expanding their shared list once.
 */
#include "game/core/EventManager.h"

void EventManager::ResetAllEvents() {
#define EVENT_MANAGER_CLEAR(event, ...) event.Clear();
  EVENT_MANAGER_EVENTS(EVENT_MANAGER_CLEAR)
#undef EVENT_MANAGER_CLEAR
}
