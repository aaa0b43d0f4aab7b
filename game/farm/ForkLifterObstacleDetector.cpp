/*
 * Passes a trigger event on to the owning forklift when the object met passes Counts, the one test
 * shared by enter, stay and exit. Counts is true only once the owner's handle has resolved, which
 * is why the handlers use it without checking again.
 */
#include "game/farm/ForkLifterObstacleDetector.h"

#include "engine/objects/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/farm/ForkLifter.h"

bool ForkLifterObstacleDetector::Counts(engine::GameObject* other) {
  ForkLifter* self = forklifter.Get();
  if (!self || !other) return false;
  if (other->CompareTag(kObstacleTag)) return true;
  if (!other->CompareTag(kForkLifterTag)) return false;
  ForkLifter* theirs = other->GetComponentInParent<ForkLifter>();
  if (!theirs || theirs == self) return false;
  // Stored before the priorities are compared, so a forklift that has to give way to this one is
  // remembered too.
  otherForklifter = theirs;
  // The forklift of the lower house index goes first.
  return theirs->priority < self->priority;
}

void ForkLifterObstacleDetector::OnTriggerEnter(engine::Collider* other) {
  if (other && Counts(other->gameObject())) forklifter->OnObstacleEnter(other->gameObject());
}

void ForkLifterObstacleDetector::OnTriggerStay(engine::Collider* other) {
  if (other && Counts(other->gameObject())) forklifter->OnObstacleStay(other->gameObject());
}

void ForkLifterObstacleDetector::OnTriggerExit(engine::Collider* other) {
  if (other && Counts(other->gameObject())) forklifter->OnObstacleExit(other->gameObject());
}
