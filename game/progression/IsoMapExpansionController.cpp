#include "game/progression/IsoMapExpansionController.h"

#include <stdexcept>

#include "game/core/StandInCalls.h"

namespace {

bool IsBuilding(BaseBuildingType type) { return type >= BaseBuildingType::Castle && type <= BaseBuildingType::Nest; }

}  // namespace

void IsoMapExpansionController::AddBuildingsData(std::shared_ptr<BaseExpansionBuildingData> data) {
  if (!data) throw std::invalid_argument("a base-building row must not be null");
  if (!IsBuilding(data->type)) return;
  baseBuildingData[std::size_t(data->type) - 1] = std::move(data);
}

std::shared_ptr<BaseExpansionBuildingData> IsoMapExpansionController::GetBuildingData(BaseBuildingType type) const {
  return IsBuilding(type) ? baseBuildingData[std::size_t(type) - 1] : nullptr;
}

void IsoMapExpansionController::Initialize() { StandInCalls::Record("IsoMapExpansionController.Initialize"); }
void IsoMapExpansionController::SaveState() { StandInCalls::Record("IsoMapExpansionController.SaveState"); }
void IsoMapExpansionController::SwitchToIsoBaseView(bool fromTutorial) {
  StandInCalls::Record(fromTutorial ? "IsoMapExpansionController.SwitchToIsoBaseView(true)"
                                    : "IsoMapExpansionController.SwitchToIsoBaseView(false)");
}
void IsoMapExpansionController::UnlockBaseBuildingArea() {
  StandInCalls::Record("IsoMapExpansionController.UnlockBaseBuildingArea");
}
