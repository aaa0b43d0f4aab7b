#pragma once
// An on/off switch: a click flips it (within a group that does not allow all off, clicking
// the one that is on keeps it on). Its graphic (the check mark) shows while it is on.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Sets the value, raising onValueChanged when it changes (and switching the group's others off).
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  ToggleGroup* group() const { return group_.Get(); }
  void SetGroup(ToggleGroup* group);

  Graphic* graphic() const { return graphic_.Get(); }
  void SetGraphic(Graphic* graphic);

  void OnPointerClick(PointerEventData& eventData) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic();

  bool isOn_ = false;
  Handle<ToggleGroup> group_;
  Handle<Graphic> graphic_;
};

}  // namespace engine::ui
