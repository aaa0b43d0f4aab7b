/*
 * Rebuilds the list of levels on offer each time the page opens for a house. OnOpen reads the
 * house index, clears the old rows, asks the metadata for the levels to sell and makes a row for
 * each, which then handles its own purchase. It next sets up the tutorial arrow, resets the scroll
 * position and starts a routine that keeps the buy buttons in step with the cash. The row handles
 * in houseUpgradeCells link the two: OnOpen fills them and the routine walks them.
 */
#include "game/farm/HouseUpgradeViewController.h"

#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/Constants.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/core/GameMetaData.h"
#include "game/farm/HouseIsoController.h"
#include "game/farm/HouseUpgradeCellView.h"
#include "game/farm/IsoController.h"
#include "game/farm/TutorialController.h"
#include "game/ui/HUDTabButtons.h"
#include "game/ui/HudView.h"
#include "game/ui/Language.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"

namespace {

// Null while the game, its iso controller or the houses do not exist; OnOpen then shows an empty
// build list.
HouseIsoController* WorldHouses() {
  if (!GameController::HasSharedInstance()) return nullptr;
  IsoController* iso = GameController::SharedInstance().isoController.Get();
  return iso ? iso->houseIsoController.Get() : nullptr;
}

// Takes the old rows out of the list at once (their objects go at the end of the frame), so
// the new rows are the list's only children from now on.
void RemoveRows(engine::Transform* content) {
  // Works on a copy, because detaching a child changes the parent's own list during the loop.
  const std::vector<engine::Transform*> children = content->Children();
  for (engine::Transform* child : children) {
    child->gameObject()->SetActive(false);
    child->SetParent(nullptr, false);
    engine::Destroy(child->gameObject());
  }
}

}  // namespace

void HouseUpgradeViewController::OnOpen(const ViewObject& viewObject) {
  // The pointer form of any_cast yields null for a missing or differently typed value instead of
  // throwing; the index then falls back to 0.
  const int* index = std::any_cast<int>(&viewObject);
  houseIndex = index ? *index : 0;
  engine::Transform* list = content.Get();
  if (list) RemoveRows(list);
  houseUpgradeCells.clear();
  upgradeHouseCellCopy = nullptr;

  HouseIsoController* hc = WorldHouses();
  const HouseIsoController::HouseModelPtr model = hc ? hc->GetHouseModelForHouseIndex(houseIndex) : nullptr;
  // A house without a model counts as level 0, which switches the header and the row buttons from
  // upgrading to building.
  const int level = model ? model->CurrentLevel : 0;
  isUpgradeView = level > 0;
  const Language* language = Language::Instance();
  if (engine::ui::Text* header = headerText.Get())
    header->SetText(language->GetText(level >= 1 ? "Upgrade" : "Build") + " " + language->GetText("ShearingCenter"));

  std::vector<std::shared_ptr<HouseData>> rows;
  if (hc && hc->gameMetaData) rows = hc->gameMetaData->GetHouseUpgradeModelsForLevel(level);
  if (list) {
    for (std::size_t n = 0; n < rows.size(); ++n) {
      engine::GameObject* row = engine::Templates::Instantiate(upgradeHouseCell, list);
      // The rows share one template, so once it fails the remaining rows would fail too.
      if (!row) break;  // the template table logged it
      row->SetActive(true);
      row->SetName(std::string(Constants::UpgradeHouseCellView) + std::to_string(n));
      // One under the other from the top of the content (whose pivot is its top edge); a
      // template's root is a plain transform, so its local position places it.
      const float y = -(static_cast<float>(n) + 0.5f) * kRowPitch;
      // With a pitch of 100 the first row's centre lies at -50, the second at -150 and the third
      // at -250.
      if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(row->transform()))
        rect->SetAnchoredPosition({0.0f, y});
      else
        row->transform()->SetLocalPosition({0.0f, y, 0.0f});
      auto* cell = row->GetComponent<HouseUpgradeCellView>();
      if (!cell) continue;
      cell->Create(rows[n], houseIndex, static_cast<int>(n), isUpgradeView);
      houseUpgradeCells.emplace_back(cell);
      upgradeHouseCellCopy = cell;
    }
    // The content grows with the rows, so that scrolling can reach the last one: 18 rows make it
    // 1800 high. The width is kept.
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(list))
      rect->SetSizeDelta({rect->sizeDelta().x, static_cast<float>(houseUpgradeCells.size()) * kRowPitch});
  }

  UpdateArrow();
  if (engine::ui::ScrollRect* scroll = scrollRect.Get()) {
    scroll->SetHorizontalNormalizedPosition(1.0f);
    scroll->SetVerticalNormalizedPosition(1.0f);
  }
  // A routine left from an earlier opening is stopped first; otherwise each reopening would add
  // another endless loop over the same rows.
  if (refresh_) StopCoroutine(refresh_);
  refresh_ = {};
  if (gameObject()->activeInHierarchy()) refresh_ = StartCoroutine(UpdateUpgradeCost());
  if (hc) hc->PanToBuilding(houseIndex);
}

// Waits before the first pass because Create has just set the buttons. Prices are not read again,
// so a change in research shows at the next opening. The handles are checked on each pass, as a
// row may be gone by then.
engine::Routine HouseUpgradeViewController::UpdateUpgradeCost() {
  for (;;) {
    co_await engine::WaitForSeconds(kRefreshSeconds);
    for (const auto& handle : houseUpgradeCells)
      if (HouseUpgradeCellView* cell = handle.Get()) cell->UpdateBtnStatus();
  }
}

// Has three outcomes. Before the full-house warning the arrow is hidden and scrolling is left as
// it was. Once the tutorial is completed the arrow is hidden and vertical scrolling is switched
// back on. In between, the arrow swings, scrolling is locked, and cash below 80 gets a full 80
// added, so 30 becomes 110.
void HouseUpgradeViewController::UpdateArrow() {
  engine::Transform* arrowT = arrow.Get();
  GameController* gc = GameController::HasSharedInstance() ? &GameController::SharedInstance() : nullptr;
  const TutorialController* tutorial = gc ? gc->tutorialController.Get() : nullptr;
  if (!tutorial || !tutorial->shownHouseFullWarning) {
    if (arrowT) arrowT->gameObject()->SetActive(false);
    return;
  }
  engine::ui::ScrollRect* scroll = scrollRect.Get();
  if (DatabaseManager::ReadBool(Constants::HouseTutorialCompletedKey, false)) {
    if (arrowT) arrowT->gameObject()->SetActive(false);
    if (scroll) scroll->vertical = true;
    return;
  }
  if (arrowT) arrowT->gameObject()->SetActive(true);
  // The first build must be affordable; each opening tops the cash up again while it is short.
  if (CurrencyController* cash = gc->currencyController.Get(); cash && cash->totalCash < kTutorialCash)
    cash->AddCash(kTutorialCash);
  if (arrowT) {
    // The old swing is ended and the arrow put back at its origin, so that a repeated call neither
    // stacks endless tweens nor starts from a shifted place.
    engine::Tweens::Kill(arrowT);
    arrowT->SetLocalPosition(glm::vec3(0.0f));
    engine::TransformTweens::LocalMoveX(arrowT, kArrowSwing, kArrowSeconds)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InOutSine);
  }
  if (scroll) scroll->vertical = false;
}

void HouseUpgradeViewController::OnPressCrossBtn() {
  if (TabViewController* tabs = ViewController::Instance().tabViewController.Get())
    tabs->OpenSubTab(HudView::BuildView, HUDTabButtons::Build, ViewObject(0));
}
