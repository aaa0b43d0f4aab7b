#pragma once
// The floating warning over the cloning bar: white text with a dark outline (four black
// copies around it) that grows in, rises 40 units over 2 s and is gone. A new warning
// restarts it from the start position with its own text.

#include <string>

#include <glm/vec3.hpp>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/tween/Sequence.h"
#include "game/farm/CloningBarWarning.h"

namespace engine::ui {
class Text;
}

class CloningPodWarningController : public engine::Component {
 public:
  static constexpr float kRise = 40.0f;
  static constexpr float kSeconds = 2.0f;

  void AnimatedWarning(CloningBarWarning warning);
  // Hidden, opaque, back at the start position, at 0.95 scale, no sequence.
  void Reset();
  static std::string GetText(CloningBarWarning warning);
  // The five texts at once.
  void SetText(const std::string& text);
  void ShowTexts(bool shown);
  void HideShadows();

  engine::Handle<engine::ui::Text> warningText;
  engine::Handle<engine::ui::Text> warningTextTop, warningTextLeft, warningTextRight, warningTextBottom;
  glm::vec3 initialPos{0.0f};
  engine::Sequence mySequence;

 protected:
  void Awake() override;

 private:
  template <class F>
  void ForEachText(F&& f);
};
