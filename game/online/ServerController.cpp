#include "game/online/ServerController.h"

#include "engine/objects/Component.h"

void ServerController::Create(std::function<void()> success, std::function<void()> error,
                              std::function<void(float)> progress, engine::Component* host) {
  StandInCalls::Record("ServerController.Create");
  onSuccess = std::move(success);
  onError = std::move(error);
  onProgress = std::move(progress);
  host_ = host;
  finished = false;
  abandoned = false;
  if (onProgress) onProgress(20.0f);
  // A stalling back end never answers; without one the first status check ends the start
  // in failure.
  if (!host || BackendMode() == Backend::Stall) return;
  host->Invoke(
      [this, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.expired() || finished || abandoned) return;
        if (onProgress) onProgress(100.0f);
        Finish(false);
      },
      1.0f);
}

void ServerController::Finish(bool succeeded) {
  finished = true;
  auto callback = succeeded ? std::move(onSuccess) : std::move(onError);
  onSuccess = nullptr;
  onError = nullptr;
  onProgress = nullptr;
  if (callback) callback();
}

void ServerController::Abandon() {
  abandoned = true;
  onSuccess = nullptr;
  onError = nullptr;
  onProgress = nullptr;
}
