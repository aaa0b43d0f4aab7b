#pragma once
// New puzzle pieces are waiting: how many, with a shine sweeping over the view every five
// seconds, and a button that takes the player to the puzzle. Its template is built in with
// the other pet views; no bubble opens it (the piece-found event shows nothing). Main
// thread only.

#include <memory>

#include <glm/vec3.hpp>

#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "engine/objects/Transform.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class ViralityPuzzlePieceFoundViewController : public BaseView {
 public:
  static constexpr const char* kTemplate = "NotificationViews/ViralityPuzzlePieceFoundView";
  static constexpr float kLoopSeconds = 5.0f;

  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override { TakeMeThereClicked(); }
  void TakeMeThereClicked();

  engine::Handle<engine::Transform> shineImage;
  glm::vec3 shineStartPosition{-260.0f, 0.0f, 0.0f};
  glm::vec3 shineEndPosition{260.0f, 0.0f, 0.0f};
  engine::Handle<engine::ui::Image> edgeGlow;
  engine::Handle<engine::ui::Image> edgeGlowSpot;
  engine::Handle<engine::ui::Text> descriptionText;
  engine::Handle<engine::ui::Text> takeMeThereText;
  engine::Handle<engine::ui::Text> countText;

  std::shared_ptr<NotificationModel> nModel;

 protected:
  void OnDisable() override { glowLoop_ = {}; }

 private:
  engine::Routine GlowLoop();
  void StopGlow();

  engine::RoutineHandle glowLoop_;
};
