#pragma once
// The gift a bird carries (on the bird's gift child). A tap drops a copy of it, which falls
// to the ground, bounces, credits its reward with a floating label, rises and vanishes.

#include <string>

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "game/core/CheckedRef.h"
#include "game/core/RewardType.h"
#include "game/farm/DroneType.h"

class GiftController : public engine::Component {
 public:
  // Also shows the Easter egg instead of the parcel while the Easter event is on.
  void SetReward(RewardType type, double quantity, DroneType droneType);
  // The fall: to 1.5 units above the ground, then a bounce down to 0.15, then the landing.
  void DropGift();
  void GiftDropCompleted();
  void PlayDropSound();
  void RewardAnimationCompleted();

  RewardType GetRewardType() const { return rewardType; }
  double GetRewardQuantity() const { return rewardQuantity; }
  // What the landing credited (golden wool rounded to the nearest whole, halves to even).
  static double CreditedAmount(RewardType type, double quantity);

  SceneRef<engine::GameObject> easterEgg{"GiftController.easterEgg"};
  SceneRef<engine::GameObject> normalGift{"GiftController.normalGift"};
  // The template a dropped copy is made from (the gift child's own template).
  std::string dropTemplate;
  RewardType rewardType = RewardType::Cash;
  double rewardQuantity = 0.0;
  float giftDropSpeed = 7.0f;
  DroneType birdType = DroneType::Drone;

 protected:
  void OnDestroy() override;
};
