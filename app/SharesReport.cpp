#include "app/GameReport.h"

#include "engine/platform/ShareSheet.h"

namespace app {

// "shares": what the share sheet answered this run, oldest first: the copy's file name in
// the share folder (empty when none was made), the subject and whether it was shared.
void AppendShareFigures(nlohmann::ordered_json& report) {
  if (!GameLoaded()) return;
  nlohmann::ordered_json shares = nlohmann::ordered_json::array();
  for (const engine::ShareSheet::Outcome& outcome : engine::ShareSheet::Current().Outcomes())
    shares.push_back({{"file", outcome.file}, {"subject", outcome.subject}, {"ok", outcome.ok}});
  report["shares"] = shares;
}

}  // namespace app
