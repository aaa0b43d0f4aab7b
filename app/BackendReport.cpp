#include "app/GameReport.h"

#include <algorithm>

#include "engine/net/BackendTransport.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/core/MetaLoader.h"
#include "game/online/ServerController.h"
#include "game/online/ThirdPartyController.h"

namespace app {

// The transport carries the client's calls and the platform sign-in's; the client adds its
// downloads. Either count alone may miss the other's, so the larger one stands.
std::size_t BackendCallsInFlight() {
  const std::size_t transport = engine::BackendTransport::Current().InFlight();
  const std::size_t client = ServerController::HasSharedInstance() ? ServerController::SharedInstance().InFlight() : 0;
  return std::max(transport, client);
}

// "backend": where the back end is, how the start went, who is signed in, the backup gate
// and the backups, what the title data and downloads brought, and what is in flight. Title
// data shows its key names only, never a value.
void AppendBackendFigures(nlohmann::ordered_json& report) {
  if (!GameLoaded()) return;
  GameController& gc = GameController::SharedInstance();
  ServerController& client = ServerController::SharedInstance();
  const ThirdPartyController* platform = gc.thirdPartyController.Get();
  const auto& backups = client.Backups();
  report["backend"] = {
      {"mode", ServerController::BackendName(ServerController::CurrentBackend())},
      {"signIn", ServerAPIStatusName(client.signInStatus)},
      {"loading", ServerController::LoadingOutcomeName(client.Loading())},
      {"playFabId", client.PlayFabID()},
      {"account", client.LoggedInAs()},
      {"platformSignedIn", platform && platform->IsUserSignedIn()},
      {"gate", platform && platform->ReadyForBackup()},
      {"backups", {{"sent", backups.sent}, {"ok", backups.ok}, {"failed", backups.failed}}},
      {"restoredAtStart", client.RestoredAtStart()},
      {"titleKeys", client.TitleKeys()},
      {"files",
       {{"language", DatabaseManager::GetString("GameLanguageFilePathMineKey", "")},
        {"meta", DatabaseManager::GetString("GameMetaFileHashMineKey", "")}}},
      {"tables", {{"source", MetaLoader::LastLoadWasDownloaded() ? "downloaded" : "built-in"}, {"md5", MetaLoader::LastLoadedMd5()}}},
      {"inFlight", BackendCallsInFlight()},
  };
}

}  // namespace app
