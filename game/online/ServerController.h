#pragma once
// The back-end client. Stand-in until the back end arrives: one shared instance that is
// never signed in, so a backup request is only recorded.

#include <map>
#include <memory>
#include <string>

#include "game/core/StandInCalls.h"

class ServerController {
 public:
  static ServerController& SharedInstance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<ServerController>();
    return *slot;
  }
  static void Destroy() { Slot().reset(); }
  // With no map, the registry's GetUserState is sent. Sends nothing while not signed in.
  void BackupUserState() { StandInCalls::Record("ServerController.BackupUserState"); }
  bool isSignedIn = false;

 private:
  static std::unique_ptr<ServerController>& Slot() {
    static std::unique_ptr<ServerController> instance;
    return instance;
  }
};
