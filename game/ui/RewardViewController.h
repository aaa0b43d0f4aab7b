#pragma once
// The reward layer on the HUD. AnimateReward credits a reward to its currency at once and
// then scatters a burst of currency icons, each popping with a ring and a sound; the
// floating label (birds' gifts) and the tutorial's cash flight credit nothing. Icons and
// rings come from one pool of images copied from `goldenWool`.
//
// The credit is made before any icon is taken, so a reward is never lost to the effect:
// with no template, no catalogue or the layer inactive the player still gets it.

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "engine/tween/Tween.h"
#include "game/core/ImageObjectsPool.h"
#include "game/core/RewardType.h"
#include "game/farm/DroneType.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
namespace ui {
class Image;
class Sprite;
class Text;
}  // namespace ui
}  // namespace engine

class RewardViewController : public engine::Component {
 public:
  static constexpr int kPoolSize = 30;
  static constexpr int kMaxIcons = 24;
  static constexpr float kBurstRadius = 200.0f;
  static constexpr float kBurstTime = 0.3f;
  static constexpr float kRingWait = 0.3f;
  static constexpr float kLabelRise = 40.0f;
  static constexpr float kLabelTime = 2.0f;
  static constexpr int kTutorialIcons = 5;

  // --- Scene references ---
  engine::Handle<engine::GameObject> container;  // the floating label
  engine::Handle<engine::ui::Image> icon;        // its icon
  engine::Handle<engine::ui::Text> text;         // its text
  engine::Handle<engine::ui::Image> goldenWool;  // the pool's template image
  engine::Handle<engine::Transform> tutorialVehicle;
  engine::Handle<engine::Transform> tutorialShippingDepot;
  // Where the tutorial's cash lands: the HUD's cash icon. Unset, the top middle of this layer.
  engine::Handle<engine::Transform> cashIcon;
  engine::Handle<engine::Camera> camera;  // the main camera, looked up on first use

  std::unique_ptr<ImageObjectsPool<engine::ui::Image>> imageObjectsPool;

  // --- Crediting rewards ---
  // Credits by kind (cash, golden wool, spirit wool, golden biscuits truncated to a whole
  // number, every other kind as builder orbs), then plays the burst with the kind's icon.
  void AnimateReward(double rewardQuantity, RewardType rewardType);
  void AnimateGoldenWoolReward(double rewardQuantity);
  void AnimateSpiritWoolReward(double rewardQuantity);
  // A quantity of 0 or less shows no icon.
  void AnimateCoinsReward(double rewardQuantity);

  // --- Effects that credit nothing ---
  // The label rising from a world position; a new one replaces a rising one at once.
  void AnimateReward(const glm::vec3& worldPosition, RewardType rewardType, double rewardQuantity, DroneType droneType);
  // Five cash icons from the tutorial vehicle over the depot to the cash counter.
  void AnimateTutorialCashReward();
  static void PlayGoldenWoolAddedSound();

  // The icons a burst of this quantity shows: ceil(clamp(q, minimum, 24)); NaN counts as the minimum.
  static int IconCount(double rewardQuantity, double minimum = 1.0);

  // Images handed out by the pool and not yet returned.
  int ImagesInUse() const { return static_cast<int>(inUse_.size()); }

 protected:
  void Start() override;
  // A hidden layer runs no routines: every image out is taken back, so none is lost.
  void OnDisable() override;

 private:
  void EnsurePool();
  void Credit(double rewardQuantity, RewardType rewardType);
  void Burst(int count, const std::shared_ptr<const engine::ui::Sprite>& sprite);
  // A pool image under this layer, last sibling, at the centre with scale 1, shown; null
  // without a template.
  engine::ui::Image* TakeImage(const std::shared_ptr<const engine::ui::Sprite>& sprite);
  void ReturnImage(engine::ui::Image* image);
  engine::Routine RingRoutine(engine::Handle<engine::ui::Image> burstIcon, glm::vec3 target, float wait);
  glm::vec3 CashTarget() const;
  void EndLabelMove();

  engine::Tween labelMove_;
  std::vector<engine::Handle<engine::ui::Image>> inUse_;
};
