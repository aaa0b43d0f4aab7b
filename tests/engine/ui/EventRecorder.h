/*
 * Turns pointer callbacks into strings in a log owned by the caller, so a test can compare the
 * exact order of events across several objects. Recorders given the same vector append to it in
 * call order. The log is held by raw pointer and used without a check, so it must be non-null and
 * outlive the last callback.
 */
#pragma once
// A component that writes every pointer event it hears as "name:event" into a shared log.

#include <string>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/EventHandlers.h"

class EventRecorder : public engine::Component,
                      public engine::ui::IPointerEnterHandler,
                      public engine::ui::IPointerExitHandler,
                      public engine::ui::IPointerDownHandler,
                      public engine::ui::IPointerUpHandler,
                      public engine::ui::IPointerClickHandler {
 public:
  explicit EventRecorder(std::vector<std::string>* log) : log_(log) {}
  void OnPointerEnter(engine::ui::PointerEventData&) override { Write("enter"); }
  void OnPointerExit(engine::ui::PointerEventData&) override { Write("exit"); }
  void OnPointerDown(engine::ui::PointerEventData&) override { Write("down"); }
  void OnPointerUp(engine::ui::PointerEventData&) override { Write("up"); }
  void OnPointerClick(engine::ui::PointerEventData&) override { Write("click"); }

 protected:
  // Reads the name when the event arrives, so the component must already sit on its object.
  // Protected so that a derived recorder can add its events to the same log.
  void Write(const char* what) { log_->push_back(gameObject()->Name() + ":" + what); }

 private:
  std::vector<std::string>* log_;
};

// The same, also hearing the drag.
class DragRecorder : public EventRecorder,
                     public engine::ui::IInitializePotentialDragHandler,
                     public engine::ui::IBeginDragHandler,
                     public engine::ui::IDragHandler,
                     public engine::ui::IEndDragHandler {
 public:
  using EventRecorder::EventRecorder;
  // Logged under its own word, so a test can tell a press that might become a drag from a drag
  // that began.
  void OnInitializePotentialDrag(engine::ui::PointerEventData&) override { Write("potential"); }
  void OnBeginDrag(engine::ui::PointerEventData&) override { Write("begin"); }
  void OnDrag(engine::ui::PointerEventData&) override { Write("drag"); }
  void OnEndDrag(engine::ui::PointerEventData&) override { Write("end"); }
};

// Only the begin and end of a drag (a listener beside a scroll view).
class DragEndsRecorder : public engine::Component,
                         public engine::ui::IBeginDragHandler,
                         public engine::ui::IEndDragHandler {
 public:
  explicit DragEndsRecorder(std::vector<std::string>* log) : log_(log) {}
  // Builds the entry here because deriving from EventRecorder would also log enter, down, up and
  // click.
  void OnBeginDrag(engine::ui::PointerEventData&) override { log_->push_back(gameObject()->Name() + ":begin"); }
  void OnEndDrag(engine::ui::PointerEventData&) override { log_->push_back(gameObject()->Name() + ":end"); }

 private:
  std::vector<std::string>* log_;
};
