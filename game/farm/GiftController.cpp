/*
 * Carries a gift from the drop to its payout. SetReward stores what it is worth, and DropGift
 * starts a tween sequence whose last step, GiftDropCompleted, shows the label, credits the
 * currency and starts the slow rise. The end of that rise destroys the object. The steps are
 * chained by tween callbacks, so the reward is paid at the landing, not at the tap.
 */
#include "game/farm/GiftController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/objects/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/core/Configs.h"
#include "game/core/CurrencyController.h"
#include "game/core/GameController.h"
#include "game/farm/DroneIsoController.h"
#include "game/farm/IsoController.h"
#include "game/online/AnalyticsController.h"
#include "game/ui/RewardViewController.h"
#include "game/ui/SoundController.h"
#include "game/ui/ViewController.h"

namespace {
constexpr float kBounceFrom = 1.5f;
constexpr float kRestHeight = 0.15f;
constexpr float kRiseTo = 0.5f;
constexpr float kRiseTime = 2.0f;
}  // namespace

void GiftController::SetReward(RewardType type, double quantity, DroneType droneType) {
  rewardType = type;
  rewardQuantity = quantity;
  birdType = droneType;
  // One picture is shown and the other hidden, whichever way the setting stands.
  const bool easter = Configs::kEasterEnabled;
  if (engine::GameObject* egg = easterEgg.Get()) egg->SetActive(easter);
  if (engine::GameObject* parcel = normalGift.Get()) parcel->SetActive(!easter);
}

// Golden wool is rounded to a whole number, 2.5 to 2 and 3.5 to 4; other kinds pass unchanged. The
// landing uses this one result for the label, the currency and the record of credited gifts, so
// they agree.
double GiftController::CreditedAmount(RewardType type, double quantity) {
  // std::nearbyint in the default rounding mode sends halves to the even neighbour.
  return type == RewardType::GoldenWool ? std::nearbyint(quantity) : quantity;
}

void GiftController::DropGift() {
  engine::Transform* t = transform();
  SoundController::PlayBirdPackageFallSound();
  // Dividing by the drop speed keeps the fall's average speed the same from any height: from 8.5
  // the gift covers 7 units in 1 second at the default speed of 7.
  const float fall = std::abs(t->position().y - kBounceFrom);
  // The bounce lasts its 1.35 units at drop speed plus 0.15 seconds, about 0.34 seconds by
  // default.
  const float bounce = (kBounceFrom - kRestHeight) / giftDropSpeed + kRestHeight;
  engine::Tweens::NewSequence()
      .Append(engine::TransformTweens::MoveY(t, kBounceFrom, fall / giftDropSpeed).SetEase(engine::Ease::InSine))
      .Append(engine::TransformTweens::MoveY(t, kRestHeight, bounce).SetEase(engine::Ease::OutBounce))
      .AppendCallback([this] { GiftDropCompleted(); })
      .SetTarget(this)
      .OnComplete([this] { PlayDropSound(); });
}

void GiftController::PlayDropSound() {
  // Builder orbs share the golden wool sound, since only cash is told apart.
  if (rewardType == RewardType::Cash)
    SoundController::PlayBirdPackageDropCashSound();
  else
    SoundController::PlayBirdPackageDropGoldenWoolSound();
}

void GiftController::GiftDropCompleted() {
  // Just the pictures are hidden; the object itself has to live on to run the rise and its
  // callback.
  if (engine::GameObject* egg = easterEgg.Get()) egg->SetActive(false);
  if (engine::GameObject* parcel = normalGift.Get()) parcel->SetActive(false);

  GameController& gc = GameController::SharedInstance();
  const double credited = CreditedAmount(rewardType, rewardQuantity);
  // A kind that the switch below does not credit gets 0 on its label instead of the stored
  // quantity.
  const bool paid = rewardType == RewardType::Cash || rewardType == RewardType::GoldenWool ||
                    rewardType == RewardType::builderOrbs;
  // The label shows what the currencies actually gain.
  if (ViewController* views = gc.viewController.Get())
    if (RewardViewController* rewards = views->rewardViewController.Get())
      rewards->AnimateReward(transform()->position(), rewardType, paid ? credited : 0.0, birdType);

  if (CurrencyController* currency = gc.currencyController.Get()) {
    switch (rewardType) {
      case RewardType::builderOrbs:
        currency->AddBuilderOrbs(credited);
        break;
      case RewardType::GoldenWool:
        currency->AddGoldenWool(credited);
        AnalyticsController::SourceGoldenWoolAnalytics(credited, "Birds",
                                                       birdType == DroneType::EliteDrone ? "Eagle" : "Stork");
        break;
      case RewardType::Cash:
        currency->AddCash(credited);
        break;
      default:
        break;  // other kinds are never drawn for a bird and credit nothing
    }
  } else {
    engine::Log::Error("A bird's gift landed with no currency controller; its reward is lost");
  }
  // Leaves a record of the bird, kind and credited amount with the bird controller.
  if (paid && gc.isoController)
    if (DroneIsoController* birds = gc.isoController->droneIsoController.Get())
      birds->creditedGifts.push_back({birdType, rewardType, credited});

  engine::TransformTweens::MoveY(transform(), kRiseTo, kRiseTime)
      .SetEase(engine::Ease::OutSine)
      .SetTarget(this)
      .OnComplete([this] { RewardAnimationCompleted(); });
}

void GiftController::RewardAnimationCompleted() { engine::Destroy(gameObject()); }

// The tweens carry this object as their target and their callbacks capture it, so they are stopped
// before one can run on a destroyed gift.
void GiftController::OnDestroy() { engine::Tweens::Kill(this); }
