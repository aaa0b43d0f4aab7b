#pragma once
// The back-end client. Stand-in until the back end arrives: one shared instance that is
// never signed in, so a backup request is only recorded and the player identifier stays
// empty. It already holds the error-report queue's address.
//
// Its start (`Create`) behaves as a client without a back end: progress 20 at once, then at
// its first status check, one second later on the host, 100 and the failure callback. In
// the stalling mode (`--backend stall`) it never finishes, which the loading scene's time
// limit must cope with.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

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

  enum class Backend { Local, Stall };
  static void SetBackend(Backend backend) { BackendMode() = backend; }
  static Backend CurrentBackend() { return BackendMode(); }

  // Starts the client: the callbacks report its end (exactly one of success and error,
  // once) and its progress in percent; its status checks run on `host`.
  void Create(std::function<void()> success, std::function<void()> error, std::function<void(float)> progress,
              engine::Component* host);
  // Gives up on a client that did not finish: no more callbacks, no restore.
  void Abandon();
  bool IsFinished() const { return finished; }
  bool IsAbandoned() const { return abandoned; }
  // The address of the store page for ratings; empty until the title data brings one.
  const std::string& AppRatingURL() const { return appRatingURL; }
  // With no map, the registry's GetUserState is sent. Sends nothing while not signed in.
  void BackupUserState() { StandInCalls::Record("ServerController.BackupUserState"); }
  bool isSignedIn = false;
  // The title data's sponsor switch and sponsor addresses ("sponsorURL1" to "sponsorURL4");
  // off and empty until the back end brings them.
  bool sponsorEnabled = false;
  std::vector<std::string> sponsorUrls;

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

  static Backend& BackendMode() {
    static Backend mode = Backend::Local;
    return mode;
  }
  void Finish(bool succeeded);

  std::string rillwatchURL;
  std::string playFabID;
  std::string appRatingURL;
  std::function<void()> onSuccess, onError;
  std::function<void(float)> onProgress;
  engine::Handle<engine::Component> host_;
  bool finished = false;
  bool abandoned = false;
  // Expires with the client, so a status check still pending on its host ends quietly.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
