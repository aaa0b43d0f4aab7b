#include "app/GameReport.h"

#include "engine/net/BackendTransport.h"

namespace app {

std::size_t BackendCallsInFlight() { return engine::BackendTransport::Current().InFlight(); }

// "backend": the back-end client's start, sign-in, backups and downloads.
void AppendBackendFigures(nlohmann::ordered_json& report) { (void)report; }

}  // namespace app
