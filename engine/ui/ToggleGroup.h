#pragma once
// Toggles of which at most one is on; unless allowSwitchOff, exactly one once any exists.

#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace engine::ui {

class Toggle;

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  std::vector<Toggle*> Toggles() const;
  void SetAllTogglesOff(bool sendCallback = true);
  // Turns the others off because `toggle` came on.
  void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
  // Without switch-off and with none on, turns the first on.
  void EnsureValidState();

 protected:
  void Start() override;

 private:
  friend class Toggle;
  void Register(Toggle* toggle);
  void Unregister(Toggle* toggle);
  bool AnyTogglesOnBesides(const Toggle* toggle) const;
  std::vector<Handle<Toggle>> toggles_;
};

}  // namespace engine::ui
