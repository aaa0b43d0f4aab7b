/*
 * A delivery vehicle carries a reward set through UpdateRewardData and, halfway through its stay,
 * throws out a gift box for it. The notification is created at that moment and tied to the box, so
 * the reward must be set before the stay begins.
 */
#include "game/farm/DeliveryVehicleController.h"

#include "engine/core/Random.h"
#include "engine/objects/SceneManager.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameController.h"
#include "game/farm/DeliveryPackage.h"
#include "game/farm/IsoController.h"
#include "game/farm/IsoRef.h"
#include "game/farm/VehicleMovementController.h"
#include "game/ui/NotificationController.h"
#include "game/ui/PackageNotificationModel.h"

void DeliveryVehicleController::UpdateRewardData(RewardType type, double quantity) {
  rewardType = type;
  rewardquantity = quantity;
}

void DeliveryVehicleController::ResetState() {
  // The base reset runs first so that the values set below it stand.
  BaseVehicleController::ResetState();
  stayTime = 1.0f;
  DestroyOnDisable = true;
  if (VehicleMovementController* road = vehicleMovementController.Get())
    if (road->deliveryStayPoint) targetPoint = road->deliveryStayPoint->localPosition();
}

void DeliveryVehicleController::DoStayStartAction() { StartCoroutine(PlayDeliveryAnimation()); }

engine::Routine DeliveryVehicleController::PlayDeliveryAnimation() {
  co_await engine::WaitForSeconds(stayTime * 0.5f);
  GameController& gc = GameController::SharedInstance();
  IsoRef& refs = *gc.isoController->isoRef;
  engine::GameObject* box = engine::Templates::Instantiate(deliveryItemTemplate, refs.giftsContainer.Get());
  // Without a box the routine ends before any notification is created, so the reward isn't listed.
  if (!box) co_return;
  // DeliveryPackage looks for this name in collisions, so boxes landing on each other make the
  // drop sound.
  box->SetName("Giftbox");
  box->transform()->SetPosition(transform()->position() + glm::vec3(0.0f, 0.5f, 0.0f));
  auto* package = box->AddComponent<DeliveryPackage>();
  package->nModel = gc.notificationController->CreatePackageDeliveryNotification(rewardType, rewardquantity);
  engine::Rigidbody* body = box->GetComponent<engine::Rigidbody>();
  // The template may bring its own body; the settings below apply either way.
  if (!body) body = box->AddComponent<engine::Rigidbody>();
  body->useGravity = true;
  body->isKinematic = false;
  body->freezeRotation = true;
  const float a = float(engine::Random::Range(90, 100)) / 100.0f;
  const float b = float(engine::Random::Range(50, 100)) / 100.0f;
  // The random factors vary the throw: a draw of 95 scales the sideways push to -6.65, while the
  // upward 3 stays fixed.
  body->AddForce({-7.0f * a, 3.0f, b}, engine::ForceMode::Impulse);
}
