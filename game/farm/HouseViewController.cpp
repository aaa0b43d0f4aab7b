/*
 * Shows the shearing-centres menu: the farm's totals on top and one slot per house, either empty
 * with a build button or built with its level, capacity and fill. The first OnOpen collects the
 * scene references, which the other methods need; after that each opening, sheep-count change and
 * house change runs LoadUI, which reads everything anew from the house controller and hands each
 * slot to FillSlot. While enabled, the menu listens to those two events. A slot's button comes
 * back through ShowUpgradeView, which asks the Build tab for that house's list.
 */
#include "game/farm/HouseViewController.h"

#include <cmath>
#include <span>

#include "engine/objects/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/ColorConstants.h"
#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/core/GameMetaData.h"
#include "game/core/Utility.h"
#include "game/farm/HouseInternalRefs.h"
#include "game/farm/HouseIsoController.h"
#include "game/farm/HouseRefs.h"
#include "game/farm/IsoController.h"
#include "game/farm/TutorialController.h"
#include "game/ui/BuildViewController.h"
#include "game/ui/Language.h"
#include "game/ui/UIIconsData.h"

namespace {

std::string Text(std::string_view key) { return Language::Instance()->GetText(key); }

// This helper and the two below skip an empty handle, so one unset reference does not stop the
// rest of the page from filling.
void SetText(const engine::Handle<engine::ui::Text>& label, std::string text) {
  if (engine::ui::Text* t = label.Get()) t->SetText(std::move(text));
}

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void SetSlider(const engine::Handle<engine::ui::Slider>& slider, double value) {
  // An empty farm has no capacity: its bar stays empty rather than reading NaN.
  if (engine::ui::Slider* s = slider.Get()) s->SetValue(std::isfinite(value) ? static_cast<float>(value) : 0.0f);
}

}  // namespace

void HouseViewController::OnOpen(const ViewObject&) {
  // Must come before the next two calls, which both read the references gathered here.
  if (!collected_) CollectRefs();
  UpdateArrow();
  LoadUI();
}

void HouseViewController::CollectRefs() {
  // Set at the start, so the search runs once even if it finds nothing.
  collected_ = true;
  refs = GetComponent<HouseRefs>();
  internalRefs.clear();
  if (HouseRefs* r = refs.Get())
    if (engine::Transform* grid = r->internalGrid.Get())
      for (HouseInternalRefs* slot : grid->gameObject()->GetComponentsInChildren<HouseInternalRefs>(true))
        internalRefs.emplace_back(slot);
  houseIsoController = Houses();
  if (!buildViewController) buildViewController = gameObject()->GetComponentInParent<BuildViewController>();
}

// Uses the stored handle while it is alive and otherwise looks through the game controller, so a
// menu first opened before the houses exist still finds them later.
HouseIsoController* HouseViewController::Houses() {
  if (HouseIsoController* hc = houseIsoController.Get()) return hc;
  if (!GameController::HasSharedInstance()) return nullptr;
  IsoController* iso = GameController::SharedInstance().isoController.Get();
  return iso ? iso->houseIsoController.Get() : nullptr;
}

void HouseViewController::OnEnable() {
  // The flag keeps a repeated enable from subscribing twice, which would reload the page twice per
  // event.
  if (subscribed_) return;
  EventManager::UpdateSheepCount.Subscribe(this, &HouseViewController::OnSheepCountUpdate);
  EventManager::UpdateHouse.Subscribe(this, &HouseViewController::OnHouseUpdate);
  subscribed_ = true;
}

void HouseViewController::OnDisable() {
  if (!subscribed_) return;
  EventManager::UpdateSheepCount.Unsubscribe(this, &HouseViewController::OnSheepCountUpdate);
  EventManager::UpdateHouse.Unsubscribe(this, &HouseViewController::OnHouseUpdate);
  subscribed_ = false;
}

// The count passed along is ignored, as LoadUI takes its figures from the houses. While the
// references are still empty, LoadUI returns without doing anything.
void HouseViewController::OnSheepCountUpdate(double) { LoadUI(); }

void HouseViewController::OnHouseUpdate(int) { LoadUI(); }

void HouseViewController::UpdateArrow() {
  if (!GameController::HasSharedInstance()) return;
  GameController& gc = GameController::SharedInstance();
  // Until the game is loaded the arrow is left as it stands, shown or hidden.
  if (!gc.gameLoaded) return;
  HouseRefs* r = refs.Get();
  engine::Transform* arrowT = r ? r->tutorialArrow.Get() : nullptr;
  if (!arrowT) return;
  const TutorialController* tutorial = gc.tutorialController.Get();
  // The arrow shows from the full-house warning until the first purchase sets the completed flag.
  const bool shown = tutorial && tutorial->shownHouseFullWarning &&
                     !DatabaseManager::ReadBool(Constants::HouseTutorialCompletedKey, false);
  arrowT->gameObject()->SetActive(shown);
  if (!shown) return;
  engine::Tweens::Kill(arrowT);
  arrowT->SetLocalPosition(glm::vec3(0.0f));
  engine::TransformTweens::LocalMoveX(arrowT, kArrowSwing, kArrowSeconds)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetEase(engine::Ease::InOutSine);
}

void HouseViewController::LoadUI() {
  HouseRefs* r = refs.Get();
  HouseIsoController* hc = Houses();
  if (!r || !hc) return;
  SetText(r->headerText, Text("ShearingCenter"));
  SetText(r->maxCapacityText, Text("MaxCapacity"));
  SetText(r->utilizationText, Text("Utilization"));
  const double capacity = hc->GetTotalCapacity();
  const double held = hc->GetTotalUtilization();
  // Houses can hold a fraction of a sheep, so the label rounds down while the bar keeps the
  // fraction: 12.7 held of 250 counts as 12 in the text but fills 0.0508 of the bar.
  SetText(r->maxCapacity,
          Utility::ConvertToUIString(std::floor(held), true) + "/" + Utility::ConvertToUIString(capacity, true));
  SetSlider(r->utilizationSlider, capacity > 0 ? held / capacity : 0.0);

  int maxLevel = 0;
  if (GameMetaData* meta = hc->gameMetaData.get()) {
    try {
      maxLevel = meta->GetHouseMaxLevel();
    } catch (const std::exception&) {
      maxLevel = 0;  // no table: every house counts as at its highest level
    }
  }
  for (const auto& handle : internalRefs)
    if (HouseInternalRefs* slot = handle.Get()) FillSlot(*slot, *hc, maxLevel);
}

void HouseViewController::FillSlot(HouseInternalRefs& slot, HouseIsoController& hc, int maxLevel) {
  // No model means an empty plot. Just the build text and the two states are set then; the labels
  // of the hidden built state keep their old content until a house stands there.
  const HouseIsoController::HouseModelPtr model = hc.GetHouseModelForHouseIndex(slot.houseIndex);
  if (!model) {
    SetText(slot.buildNewHouseBtnText, Text("Build") + " " + Text("ShearingCenter"));
    SetShown(slot.emptyState, true);
    SetShown(slot.activeState, false);
    return;
  }
  SetShown(slot.emptyState, false);
  SetShown(slot.activeState, true);
  const double capacity = model->MaxCapacityAfterResearch;
  SetSlider(slot.slider, capacity > 0 ? model->CurrentUtilization / capacity : 0.0);
  SetText(slot.buildingName, Language::Instance()->StringForKey("HouseLevel", model->CurrentLevel));
  SetText(slot.capacityText, Utility::ConvertToUIString(capacity, true));
  SetText(slot.upgradeBtnText, Text("Upgrade"));
  SetText(slot.maxLevelsText, Text("MaxLevel"));
  if (engine::ui::Image* image = slot.buildingImage.Get())
    if (UIIconsData* icons = UIIconsData::Instance(); icons && !icons->houseLevelSprites.empty())
      image->SetSprite(Utility::GetSpriteForLevel(std::span<const UIIconsData::SpriteRef>(icons->houseLevelSprites),
                                                  model->CurrentLevel - 1));
  // With a top level of 18, a house at 17 offers the upgrade and one at 18 shows the top-level
  // label. A maxLevel of 0 from a failed table read hides the upgrade button in the same way.
  const bool belowTop = model->CurrentLevel < maxLevel;
  SetShown(slot.upgradeBtn, belowTop);
  SetShown(slot.maxLevels, !belowTop);
}

void HouseViewController::ShowUpgradeView(int index) {
  // The index is wrapped as a plain int, the exact type the upgrade list's OnOpen looks for; any
  // other type would be read there as house 0.
  if (BuildViewController* build = buildViewController.Get()) build->ShowSubView(ViewObject(index));
}

void HouseViewController::UpdateUtilizationSlider(float value) {
  if (HouseRefs* r = refs.Get()) SetSlider(r->utilizationSlider, value);
}

void HouseViewController::UpdateMaxCapaicity(int value) {
  // Replaces the "held/capacity" text with a bare number until the next LoadUI writes the pair
  // again.
  if (HouseRefs* r = refs.Get()) SetText(r->maxCapacity, std::to_string(value));
}

void HouseViewController::UpdateInternalOccupancySliders(const std::vector<float>& values) {
  // Values go by slot position, not by houseIndex, and the shorter list ends the loop: three
  // values leave a fourth slot's bar unchanged.
  for (std::size_t i = 0; i < values.size() && i < internalRefs.size(); ++i)
    if (HouseInternalRefs* slot = internalRefs[i].Get()) SetSlider(slot->slider, values[i]);
}

// Turns a button into a plain label: it stops taking presses, its picture is hidden and the text
// goes to its first child. If that child has no text component, just the disabling takes effect.
void HouseViewController::ReplaceButtonWithText(engine::ui::Button* btn, const std::string& text) {
  if (!btn) return;
  btn->SetInteractable(false);
  btn->SetEnabled(false);
  if (auto* image = btn->gameObject()->GetComponent<engine::ui::Image>()) image->SetEnabled(false);
  engine::Transform* child = btn->transform()->GetChild(0);
  if (auto* label = child ? child->gameObject()->GetComponent<engine::ui::Text>() : nullptr) {
    label->SetText(text);
    label->SetColor(ColorConstants::lightBlue);
  }
}
