/*
 * Lays out one cell per offered permit and keeps each cell's button and stamp in step with the
 * shop's data. OnOpen walks the shop's permits, makes a cell where none is alive, and passes each
 * shown one through FillCell, which ends in UpdateButtonState. The shop is looked up and told of
 * the page at the first open, so the other methods find neither shop nor cells before it. A
 * purchase comes in through PlayPurchased, which refreshes the cell and then animates its stamp.
 */
#include "game/ui/PermitShopViewController.h"

#include <span>
#include <string>

#include "engine/objects/SceneManager.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/Utility.h"
#include "game/offers/PermitShopController.h"
#include "game/ui/Language.h"
#include "game/ui/PermitCellRefs.h"
#include "game/ui/SoundController.h"
#include "game/ui/TabViewController.h"
#include "game/ui/UIIconsData.h"
#include "game/ui/ViewController.h"

namespace {

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void SetText(const engine::Handle<engine::ui::Text>& label, const std::string& text) {
  if (engine::ui::Text* t = label.Get()) t->SetText(text);
}

std::string Text(std::string_view key) { return Language::Instance()->GetText(key); }

// Null when the container is gone or carries no layout group; freezing and releasing then do
// nothing.
engine::ui::LayoutGroup* LayoutOf(const engine::Handle<engine::Transform>& container) {
  engine::Transform* t = container.Get();
  return t ? t->gameObject()->GetComponent<engine::ui::LayoutGroup>() : nullptr;
}

}  // namespace

// Null for a permit with no cell yet and for one whose cell has been destroyed, so OnOpen makes a
// new cell in both cases.
PermitCellRefs* PermitShopViewController::Cell(int permit) const {
  auto it = permitCells.find(permit);
  return it == permitCells.end() ? nullptr : it->second.Get();
}

void PermitShopViewController::OnOpen(const ViewObject& viewObject) {
  (void)viewObject;  // the openers pass 0: the page opens the same way
  // ViewLoaded hands this page to the shop once. Clearing the map at the same time makes the first
  // open build its cells from the template.
  if (!loaded_) {
    loaded_ = true;
    controller = GameController::SharedInstance().permitShopController.Get();
    if (PermitShopController* shop = controller.Get()) shop->ViewLoaded(this);
    permitCells.clear();
  }
  SetText(headerText, Text("PermitShopViewHeading"));
  PermitShopController* shop = controller.Get();
  if (shop) {
    // Counts offered permits, not ids, so a withdrawn one leaves no gap: with permits 1, 2 and 3
    // and the second withdrawn, permit 3 gets order 1 and sits at y = -142.
    int row = 0;
    for (const auto& [id, permit] : shop->Permits()) {
      if (!permit || !permit->permitStatus) {
        // A permit withdrawn since its cell was made is not shown.
        if (PermitCellRefs* stale = Cell(id)) stale->gameObject()->SetActive(false);
        continue;
      }
      const int order = row++;
      PermitCellRefs* cell = Cell(id);
      if (!cell) {
        engine::GameObject* made = engine::Templates::Instantiate(permitCell, permitCellContainer.Get());
        if (!made) continue;
        made->SetName("PermitCell" + std::to_string(id));
        made->transform()->SetLocalScale(glm::vec3(1.0f));
        made->SetActive(true);
        cell = made->GetComponent<PermitCellRefs>();
        if (!cell) continue;
        // Each cell's button is named after its permit, so scripts and tests can find it.
        if (engine::GameObject* button = cell->buyButton.Get()) button->SetName("PermitBuyButton" + std::to_string(id));
        permitCells[id] = cell;
      }
      // A cell hidden while its permit was withdrawn comes back here when the permit is offered
      // again.
      cell->gameObject()->SetActive(true);
      cell->transform()->SetLocalPosition({0.0f, -kCellPitch * float(order), 0.0f});
      FillCell(*cell, id);
    }
  }
  // The panel's own close cross gives way to the page's; not while the HUD warms its pages
  // up unseen, when another page may be on show.
  ViewController* views = GameController::SharedInstance().viewController.Get();
  if (gameObject()->activeSelf())
    if (TabViewController* tabs = views ? views->tabViewController.Get() : nullptr) tabs->DisableCloseButton();
}

void PermitShopViewController::FillCell(PermitCellRefs& cell, int permit) {
  const PermitShopController* shop = controller.Get();
  const PermitData* data = shop ? shop->Find(permit) : nullptr;
  if (!data) return;
  cell.permit = permit;
  const std::string n = std::to_string(permit);
  // The language keys end in the permit's id: permit 3 reads PermitName3 and PermitDescription3,
  // so a new permit needs both texts.
  SetText(cell.nameText, Text("PermitName" + n));
  SetText(cell.descriptionText, Text("PermitDescription" + n));
  SetText(cell.reductionText, "50%");
  SetText(cell.priceText, data->permitCost == 0 ? Text("Free") : std::to_string(data->permitCost));
  // Permits count from 1 and the icon list from 0, so permit 1 asks for level 0.
  if (engine::ui::Image* icon = cell.iconImage.Get())
    if (const UIIconsData* icons = UIIconsData::Instance(); icons && !icons->PermitIconSprites.empty())
      icon->SetSprite(Utility::GetSpriteForLevel(std::span<const UIIconsData::SpriteRef>(icons->PermitIconSprites),
                                                 permit - 1));
  UpdateButtonState(permit);
}

// Button and stamp exclude each other, as both follow the purchased flag. The shop must have set
// that flag before this call for the stamp to show.
void PermitShopViewController::UpdateButtonState(int permit) {
  PermitCellRefs* cell = Cell(permit);
  const PermitShopController* shop = controller.Get();
  const PermitData* data = shop ? shop->Find(permit) : nullptr;
  if (!cell || !data) return;
  Show(cell->buyButton, !data->purchased);
  if (engine::ui::Image* stamp = cell->purchasedImage.Get()) stamp->gameObject()->SetActive(data->purchased);
}

// The refresh comes first so that the stamp is already on show when its tween starts. It waits
// 0.05 s, jumps to 90 times its size, waits 0.05 s more and shrinks to 1 in 0.15 s; sound and
// shake follow about 0.25 s after the purchase.
void PermitShopViewController::PlayPurchased(int permit) {
  UpdateButtonState(permit);
  PermitCellRefs* cell = Cell(permit);
  engine::ui::Image* stamp = cell ? cell->purchasedImage.Get() : nullptr;
  if (!stamp) return;
  FreezePanelResize();
  engine::Transform* s = stamp->transform();
  // The callbacks run later, when the cell or the page may be gone, so they hold handles and test
  // them again instead of keeping raw pointers.
  engine::Handle<engine::Transform> cellTransform(cell->transform());
  engine::Handle<PermitShopViewController> self(this);
  engine::Tweens::NewSequence()
      .AppendInterval(kStampStep)
      .AppendCallback([stampHandle = engine::Handle<engine::Transform>(s)] {
        if (engine::Transform* t = stampHandle.Get()) t->SetLocalScale(glm::vec3(kStampBigScale));
      })
      .AppendInterval(kStampStep)
      .Append(engine::TransformTweens::Scale(s, 1.0f, kStampShrink))
      .AppendCallback([cellTransform, self] {
        SoundController::PlayApprovalStampSound();
        if (engine::Transform* c = cellTransform.Get())
          engine::TransformTweens::ShakePosition(c, 0.3f, glm::vec3(15.0f), 90.0f, 90.0f, false, true);
        if (PermitShopViewController* view = self.Get()) view->ReleasePanelResize();
      })
      .SetTarget(engine::TweenTarget(s));
}

void PermitShopViewController::FreezePanelResize() {
  // A plain switch, not a count: with two stamps playing, the first release turns the layout group
  // on again.
  if (engine::ui::LayoutGroup* layout = LayoutOf(permitCellContainer)) layout->SetEnabled(false);
}

void PermitShopViewController::ReleasePanelResize() {
  if (engine::ui::LayoutGroup* layout = LayoutOf(permitCellContainer)) layout->SetEnabled(true);
}

void PermitShopViewController::OnClose() { GameController::SharedInstance().CloseTabPanel(); }
