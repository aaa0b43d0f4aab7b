#pragma once
// The back-end client. Stand-in until the back end arrives: one shared instance that is
// never signed in, so a backup request is only recorded and the player identifier stays
// empty. It already holds the error-report queue's address.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/core/StandInCalls.h"

class ServerController {
 public:
  // The queue address is this launch's (the command line's --error-queue-url) when one was
  // given, else the stored "RillwatchURLKey" text, else empty: then no report is posted.
  ServerController()
      : rillwatchURL(!LaunchRillwatchURL().empty()
                         ? LaunchRillwatchURL()
                         : DatabaseManager::GetString(Constants::RillwatchURLKey, "")) {}

  static ServerController& SharedInstance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<ServerController>();
    return *slot;
  }
  static void Destroy() { Slot().reset(); }
  // With no map, the registry's GetUserState is sent. Sends nothing while not signed in.
  void BackupUserState() { StandInCalls::Record("ServerController.BackupUserState"); }
  bool isSignedIn = false;

  const std::string& RillwatchURL() const { return rillwatchURL; }
  // The signed-in account's identifier; empty until a sign-in.
  const std::string& PlayFabID() const { return playFabID; }
  void SetPlayfabId(std::string_view id) { playFabID = id; }

  // The address given on the command line for this launch; it wins over the stored one and
  // is never stored.
  static void SetLaunchRillwatchURL(std::string_view url) { LaunchRillwatchURL() = url; }

 private:
  static std::unique_ptr<ServerController>& Slot() {
    static std::unique_ptr<ServerController> instance;
    return instance;
  }
  static std::string& LaunchRillwatchURL() {
    static std::string url;
    return url;
  }

  std::string rillwatchURL;
  std::string playFabID;
};
