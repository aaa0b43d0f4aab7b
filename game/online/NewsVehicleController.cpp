/*
 * Sets the van's stop short of the delivery point and, when its stay begins, starts a routine that
 * throws a newspaper as a physics body. The bubble is created from newsID at the throw, so
 * UpdateNewsData must be called before then.
 */
#include "game/online/NewsVehicleController.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/objects/SceneManager.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameController.h"
#include "game/farm/DeliveryPackage.h"
#include "game/farm/IsoController.h"
#include "game/farm/IsoRef.h"
#include "game/farm/VehicleMovementController.h"
#include "game/ui/NewsNotificationModel.h"
#include "game/ui/NotificationController.h"

void NewsVehicleController::ResetState() {
  // The base resets first, so the van's own values below are the ones that last.
  BaseVehicleController::ResetState();
  stayTime = 1.0f;
  DestroyOnDisable = true;
  // Without a road or a stay point, targetPoint keeps what the base left in it. A stay point at
  // depth 10 puts the stop at 8.7.
  if (VehicleMovementController* road = vehicleMovementController.Get())
    if (road->deliveryStayPoint)
      targetPoint = road->deliveryStayPoint->localPosition() - glm::vec3(0.0f, 0.0f, kStopBeforeDelivery);
}

void NewsVehicleController::DoStayStartAction() { StartCoroutine(ThrowNewsPaper()); }

engine::Routine NewsVehicleController::ThrowNewsPaper() {
  // Half of the stay: with stayTime at 1 the paper flies after 0.5 seconds.
  co_await engine::WaitForSeconds(stayTime * 0.5f);
  GameController& gc = GameController::SharedInstance();
  NotificationController* notifications = gc.notificationController.Get();
  IsoRef& refs = *gc.isoController->isoRef;
  engine::GameObject* paper = engine::Templates::Instantiate(newsPaperTemplate, refs.giftsContainer.Get());
  // Leaving here, before the bubble is created, avoids a news bubble without a newspaper.
  if (!paper) {
    engine::Log::Error("The newspaper van has no newspaper to throw (\"" + newsPaperTemplate + "\")");
    co_return;
  }
  paper->SetName("NewsPaper");
  paper->transform()->SetPosition(transform()->position() + glm::vec3(0.0f, 0.5f, 0.0f));
  auto* package = paper->AddComponent<DeliveryPackage>();
  if (notifications) package->nModel = notifications->CreateNewsNotification(newsID);
  engine::Rigidbody* body = paper->GetComponent<engine::Rigidbody>();
  if (!body) body = paper->AddComponent<engine::Rigidbody>();
  body->useGravity = true;
  body->isKinematic = false;
  body->freezeRotation = true;
  // A draw of 90 gives a sideways impulse of -6.3, and a draw of 50 below gives 0.5 along the
  // road, so the throws vary.
  const float sideways = -0.07f * float(engine::Random::Range(90, 100));
  const float along = float(engine::Random::Range(50, 100)) / 100.0f;
  body->AddForce({sideways, 3.0f, along}, engine::ForceMode::Impulse);
}
