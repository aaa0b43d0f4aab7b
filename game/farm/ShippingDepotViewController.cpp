/*
 * Fills the depot page from the ShippingDepotController found on opening and turns button presses
 * into dialogs or Build sub-pages. LoadUI does the main work: it writes the figures, clears the
 * list, makes one cell per vehicle through MakeCell, adds the hire cell where one is due and sizes
 * the content to match. MakeCell leaves its result in cellCopy, cellView and hireCellView, which
 * the caller uses before asking for the next cell. OnOpen has to run before the other entry
 * points, since without depotController LoadUI returns at once.
 */
#include "game/farm/ShippingDepotViewController.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/Constants.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/core/GameMetaData.h"
#include "game/core/Utility.h"
#include "game/farm/HireVehicleCellView.h"
#include "game/farm/IsoController.h"
#include "game/farm/ShippingDepotController.h"
#include "game/farm/VehicleCellView.h"
#include "game/farm/VehicleModel.h"
#include "game/ui/BuildViewController.h"
#include "game/ui/InfoController.h"
#include "game/ui/Language.h"
#include "game/ui/SoundController.h"

namespace {

std::string Text(std::string_view key) { return Language::Instance()->GetText(key); }

// A label that is not set is skipped, so the rest of the page still fills in.
void SetText(const engine::Handle<engine::ui::Text>& label, const std::string& text) {
  if (engine::ui::Text* t = label.Get()) t->SetText(text);
}

// Cells one under the other from the top of the content (whose pivot is its top edge).
void PlaceInList(engine::GameObject* object, int index, float height) {
  // The half cell puts the cell's centre, not its top edge, at the computed height: with a height
  // of 110, index 0 lies at -55 and index 2 at -275.
  object->transform()->SetLocalPosition({0.0f, -(static_cast<float>(index) + 0.5f) * height, 0.0f});
}

}  // namespace

// The function-local static is built on first use, so no other static object can reach it too
// early. It is a handle, which Instance tests before using it.
engine::Handle<ShippingDepotViewController>& ShippingDepotViewController::Shared() {
  static engine::Handle<ShippingDepotViewController> shared;
  return shared;
}

// Uses the remembered page while its handle still resolves, otherwise searches the scene and
// remembers the result, which may be null.
ShippingDepotViewController* ShippingDepotViewController::Instance() {
  if (ShippingDepotViewController* page = Shared().Get()) return page;
  ShippingDepotViewController* found = engine::Engine::Instance().FindObjectOfType<ShippingDepotViewController>(true);
  Shared() = found;
  return found;
}

// The flag keeps the subscription single: a second one would reload the page and play the sound
// twice per vehicle update.
void ShippingDepotViewController::OnEnable() {
  if (subscribed_) return;
  EventManager::UpdateVehicle.Subscribe(this, &ShippingDepotViewController::updateVehicle);
  subscribed_ = true;
}

void ShippingDepotViewController::OnDisable() {
  if (!subscribed_) return;
  EventManager::UpdateVehicle.Unsubscribe(this, &ShippingDepotViewController::updateVehicle);
  subscribed_ = false;
}

// Runs OnDisable again in case the page is destroyed while still subscribed; the flag makes this
// harmless when it has already run. The scroll tween begun by updateVehicle is ended too, as it
// would go on driving the scroller.
void ShippingDepotViewController::OnDestroy() {
  OnDisable();
  engine::Tweens::Kill(scroller.Get());
}

// The depot is looked up anew on each opening and must be set before LoadUI reads it. The Build
// page is searched for among the parents only when no reference is set.
void ShippingDepotViewController::OnOpen(const ViewObject&) {
  Shared() = this;
  depotController = GameController::SharedInstance().isoController->shippingDepotController.Get();
  if (!buildViewController) buildViewController = gameObject()->GetComponentInParent<BuildViewController>();
  if (ShippingDepotController* depot = depotController.Get()) depot->PanToBuilding();
  LoadUI();
}

// The cells live only while the page is open; the next OnOpen builds them again.
void ShippingDepotViewController::OnClose() { RemoveCells(); }

void ShippingDepotViewController::OnPressCrossBtn() { RemoveCells(); }

// Safe to repeat at any time after OnOpen, because it starts from an empty list and reads every
// figure from the depot again.
void ShippingDepotViewController::LoadUI() {
  ShippingDepotController* depot = depotController.Get();
  if (!depot) return;
  SetText(headerText, Text("ShippingDepot"));
  SetText(maxShippingRateText, Text("MaxShippingRate"));
  SetText(fleetSizeText, Text("FleetSize"));
  SetText(utilizationText, Text("Utilization"));
  SetText(maxShippingRate,
          fmt::format("{0} {1}", Utility::ConvertToUIString(depot->GetMaxShippingRate(), true), Text("WoolShippingUnit")));
  const int owned = static_cast<int>(depot->VehicleDict().Size());
  SetText(fleetSize, fmt::format("{0} / {1}", owned, depot->FleetSize()));
  if (engine::ui::Slider* slider = utilizationSlider.Get()) slider->SetValue(depot->GetUtilization());

  // The old cells must go first, since the new ones are placed from index 0 again and would lie
  // over them.
  RemoveCells();
  const int maxLevel = GameController::SharedInstance().gameMetaData->GetVehicleMaxLevel();
  int index = 0;
  // A cell's place comes from the running index and not from the vehicle's id: ids 1, 3 and 4 take
  // places 0, 1 and 2.
  for (const auto& [id, vehicle] : depot->VehicleDict()) {
    engine::GameObject* made = MakeCell(index);
    if (!made) return;
    // Each cell carries both an owned and a hire view, so the one not wanted is switched off. Both
    // handles point into the cell MakeCell has just made.
    if (HireVehicleCellView* hire = hireCellView.Get()) hire->gameObject()->SetActive(false);
    if (VehicleCellView* view = cellView.Get()) {
      view->CreateVehicle(*vehicle, index);
      if (vehicle->level >= maxLevel) view->MaxLevelReached();
    }
    ++index;
  }
  // Hiring takes the lowest free id, so a fleet with gaps fills them first.
  const int hireId = NextHireId(*depot);
  // Needs room in the fleet as well as a free id. With ids 1, 2 and 4 owned and a fleet size of 5,
  // 3 is below 5 and the cell offers id 3; with 5 owned there is no hire cell.
  if (owned < depot->FleetSize() && hireId > 0) {
    if (MakeCell(index)) {
      if (VehicleCellView* view = cellView.Get()) view->gameObject()->SetActive(false);
      if (HireVehicleCellView* hire = hireCellView.Get()) hire->CreateVehicle(CreateVehicleModel(hireId));
      ++index;
    }
  }
  FitContent(index);
}

// Overwrites the three cell handles on success, so they describe the newest cell only. On a null
// return they keep their earlier values and must not be used for the new place.
engine::GameObject* ShippingDepotViewController::MakeCell(int index) {
  engine::ui::RectTransform* parent = content.Get();
  if (!parent) return nullptr;
  engine::GameObject* made = engine::Templates::Instantiate(cell, parent);
  if (!made) return nullptr;
  // A name of its own per place in the list, so scripts and tests can point at one cell.
  made->SetName("VehicleCellView" + std::to_string(index));
  made->SetActive(true);
  PlaceInList(made, index, kCellHeight);
  cellCopy = made;
  cellView = made->GetComponentInChildren<VehicleCellView>(true);
  hireCellView = made->GetComponentInChildren<HireVehicleCellView>(true);
  return made;
}

// The height follows the number of cells, hire cell included, so scrolling ends at the last one:
// three vehicles and a hire cell give 4 * 110 = 440.
void ShippingDepotViewController::FitContent(int cells) {
  if (engine::ui::RectTransform* rect = content.Get())
    rect->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, kCellHeight * static_cast<float>(cells));
}

void ShippingDepotViewController::RemoveCells() {
  engine::ui::RectTransform* parent = content.Get();
  if (!parent) return;
  // Detached at once, so a reload in the same frame lays its cells out alone.
  const std::vector<engine::Transform*> cells = parent->Children();
  // The loop runs over a copy of the child list, because detaching a child changes the parent's
  // own list.
  for (engine::Transform* child : cells) {
    child->gameObject()->SetActive(false);
    child->SetParent(nullptr, false);
    engine::Engine::Instance().Destroy(child->gameObject());
  }
  // Cleared so that nothing reaches a cell that is on its way out.
  cellCopy = nullptr;
  cellView = nullptr;
  hireCellView = nullptr;
}

// The id is not needed, as the whole list is rebuilt whichever vehicle changed.
void ShippingDepotViewController::updateVehicle(int) {
  LoadUI();
  ShippingDepotController* depot = depotController.Get();
  if (depot && depot->FleetSize() > 0) {
    if (engine::ui::ScrollRect* scroll = scroller.Get()) {
      // An earlier scroll may still be running when updates follow closely; two tweens would pull
      // the same position at once.
      engine::Tweens::Kill(scroll);
      engine::Tweens::To<&engine::ui::ScrollRect::verticalNormalizedPosition,
                         &engine::ui::ScrollRect::SetVerticalNormalizedPosition>(scroll, 0.0f, kScrollSeconds);
    }
  }
  SoundController::PlayVehicleUpgradeSound();
}

// The dialog is placed at the label it explains, or at the origin when that label is not set.
void ShippingDepotViewController::ShowMaxShippingRateInfo() {
  engine::ui::Text* anchor = maxShippingRateText.Get();
  GameController::SharedInstance().infoController->ShowDialog(Text("Info"), Text("MaxShippingRateInfo"),
                                                              InfoMessageType::Log,
                                                              anchor ? anchor->transform()->position() : glm::vec3(0.0f));
}

void ShippingDepotViewController::ShowFleetSizeInfo() {
  engine::ui::Text* anchor = fleetSizeText.Get();
  GameController::SharedInstance().infoController->ShowDialog(Text("Info"), Text("FleetSizeInfo"),
                                                              InfoMessageType::Log,
                                                              anchor ? anchor->transform()->position() : glm::vec3(0.0f));
}

// Here the depot makes the model from the number given, so both the depot and the Build page must
// be present; otherwise the press does nothing.
void ShippingDepotViewController::OpenSubMenu(int vehicleModel) {
  ShippingDepotController* depot = depotController.Get();
  BuildViewController* build = buildViewController.Get();
  if (!depot || !build) return;
  build->ShowSubView(depot->CreateVehicleModel(vehicleModel, 1));
}

// The sub-page gets its own copy, so it does not depend on how long the caller's record lives.
void ShippingDepotViewController::OpenSubMenu(const VehicleModel& vehicleModel) {
  if (BuildViewController* build = buildViewController.Get())
    build->ShowSubView(std::make_shared<VehicleModel>(vehicleModel));
}

std::shared_ptr<VehicleModel> ShippingDepotViewController::CreateVehicleModel(int vehicleID) {
  auto model = std::make_shared<VehicleModel>();
  model->id = vehicleID;
  model->level = 0;
  return model;
}

// Tries the ids in rising order, so the first gap wins: with 1, 2 and 4 held the answer is 3.
// Callers must treat 0 as no id.
int ShippingDepotViewController::NextHireId(const ShippingDepotController& depot) {
  for (int id = 1; id <= Constants::MAX_FLEET_SIZE; ++id)
    if (!depot.GetVehicleModelForIndex(id)) return id;
  return 0;
}

// Both waits pass before the first reload: with a time of 5 it comes after 10 seconds, then every
// 5. The loop has no end of its own.
engine::Routine ShippingDepotViewController::UpdateUI(float time) {
  co_await engine::WaitForSeconds(time);
  for (;;) {
    co_await engine::WaitForSeconds(time);
    LoadUI();
  }
}
