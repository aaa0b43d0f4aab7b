/*
 * Fills the scroll content with buy rows for one vehicle and keeps them current while the page is
 * shown. Opening copies the vehicle record, picks the header text, builds the rows and starts the
 * refresh routine. Hiding stops that routine and drops the event subscription, and an update event
 * for the same vehicle builds the rows again. Each row gets a handle back to this controller.
 */
#include "game/farm/VehicleUpgradeViewController.h"

#include "engine/objects/Engine.h"
#include "engine/objects/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/core/GameMetaData.h"
#include "game/farm/VehicleUpgardeCellView.h"
#include "game/ui/HUDTabButtons.h"
#include "game/ui/HudView.h"
#include "game/ui/Language.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"

void VehicleUpgradeViewController::OnEnable() {
  // The flag pairs with the one in OnDisable, so the handler is registered once however the two
  // calls alternate.
  if (subscribed_) return;
  EventManager::UpdateVehicle.Subscribe(this, &VehicleUpgradeViewController::updateVehicle);
  subscribed_ = true;
}

void VehicleUpgradeViewController::OnDisable() {
  // The refresh lives while the page is shown.
  if (refresh_) StopCoroutine(refresh_);
  refresh_ = {};
  if (!subscribed_) return;
  EventManager::UpdateVehicle.Unsubscribe(this, &VehicleUpgradeViewController::updateVehicle);
  subscribed_ = false;
}

// Harmless after a normal hide: by then refresh_ is empty and subscribed_ is false, so the second
// pass does nothing.
void VehicleUpgradeViewController::OnDestroy() { OnDisable(); }

void VehicleUpgradeViewController::OnOpen(const ViewObject& vModel) {
  // The pointer form of any_cast gives null on a type mismatch instead of throwing. A null shared
  // pointer fails the first two tests as well and ends with the default record.
  if (const auto* shared = std::any_cast<std::shared_ptr<VehicleModel>>(&vModel); shared && *shared)
    vehicleModel = **shared;
  else if (const auto* plain = std::any_cast<VehicleModel>(&vModel))
    vehicleModel = *plain;
  else
    vehicleModel = VehicleModel{};
  vehicleUpgardeCellViewList.clear();
  isUpgradeView = vehicleModel.level > 0;
  const Language* language = Language::Instance();
  if (engine::ui::Text* header = headerText.Get())
    header->SetText(language->GetText(isUpgradeView ? "Upgrade" : "Hire") + " " + language->GetText("Vehicle"));
  LoadUI();
  // One refresh per opening: a routine left from an opening that was never hidden ends here.
  if (refresh_) StopCoroutine(refresh_);
  refresh_ = StartCoroutine(RefreshRoutine());
}

void VehicleUpgradeViewController::LoadUI() {
  RemoveRows();
  engine::ui::RectTransform* parent = content.Get();
  if (!parent) return;
  int index = 0;
  for (const std::shared_ptr<VehicleData>& row :
       GameController::SharedInstance().gameMetaData->GetVehicleDataList(vehicleModel.level)) {
    engine::GameObject* made = engine::Templates::Instantiate(cellView, parent);
    // When the template cannot be made, the rows built so far stay, and the height below counts
    // only those.
    if (!made) break;
    // A name of its own per row, as the house list names its rows.
    made->SetName("VehicleUpgradeCellView" + std::to_string(index));
    made->SetActive(true);
    // One under the other from the top of the content (whose pivot is its top edge).
    made->transform()->SetLocalPosition({0.0f, -(static_cast<float>(index) + 0.5f) * kRowHeight, 0.0f});
    cellViewCopy = made;
    VehicleUpgardeCellView* rowView = made->GetComponentInChildren<VehicleUpgardeCellView>(true);
    vehicleUpgardeCellView = rowView;
    if (rowView) {
      rowView->vehicleUpgradeViewController = this;
      rowView->CreateVehicle(vehicleModel.id, row, index, isUpgradeView);
      vehicleUpgardeCellViewList.emplace_back(rowView);
    }
    ++index;
  }
  // With three rows the centres lie at -55, -165 and -275 and the height is 330, so the last row
  // ends exactly at the bottom edge.
  parent->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, kRowHeight * static_cast<float>(index));
  if (engine::ui::ScrollRect* scroll = scrollRect.Get()) {
    scroll->StopMovement();
    scroll->SetHorizontalNormalizedPosition(1.0f);
    scroll->SetVerticalNormalizedPosition(1.0f);
  }
}

void VehicleUpgradeViewController::RemoveRows() {
  engine::ui::RectTransform* parent = content.Get();
  if (!parent) return;
  // A copy of the child list, because detaching a child in the loop changes the parent's own list.
  const std::vector<engine::Transform*> rows = parent->Children();
  for (engine::Transform* child : rows) {
    // Hidden and detached at once, so an old row neither shows nor counts as a child of the
    // content when LoadUI adds new ones.
    child->gameObject()->SetActive(false);
    child->SetParent(nullptr, false);
    engine::Engine::Instance().Destroy(child->gameObject());
  }
}

void VehicleUpgradeViewController::updateVehicle(int vehicleId) {
  if (vehicleId != vehicleModel.id) return;
  RemoveRows();
  LoadUI();
}

void VehicleUpgradeViewController::OnPressUpgradeBtn() {
  ViewController::Instance().tabViewController->OpenSubTab(HudView::BuildView, HUDTabButtons::Build, ViewObject{1});
}

engine::Routine VehicleUpgradeViewController::RefreshRoutine() {
  // This extra wait puts the first refresh two seconds after opening; later ones follow at
  // one-second steps.
  co_await engine::WaitForSeconds(kRefreshSeconds);
  for (;;) {
    co_await engine::WaitForSeconds(kRefreshSeconds);
    // Rows a reload removed are skipped.
    for (const auto& row : vehicleUpgardeCellViewList)
      if (VehicleUpgardeCellView* view = row.Get(); view && !view->IsDestroyPending()) view->UpdateStatus();
  }
}
