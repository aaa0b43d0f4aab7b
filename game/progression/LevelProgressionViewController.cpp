/*
 * Fills the wool-level page for one shown level, currentWoolIndex, measured against the farm's own
 * level, woolLevel. OpenHUDUI must come first: it stores the controller and the refs that the
 * other methods work on, and without them LoadData returns at once. The arrows and the snapping
 * list change the shown level through ShowLevel, and the farm-value figures arrive through
 * UpdateFarmValue; both end in LoadData, which sets the page anew and picks one of four states:
 * current or earlier level, affordable, discovered, undiscovered.
 */
#include "game/progression/LevelProgressionViewController.h"

#include <algorithm>
#include <span>
#include <string>

#include "engine/core/Text.h"
#include "engine/core/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ColorConstants.h"
#include "game/core/LevelData.h"
#include "game/core/Utility.h"
#include "game/progression/LevelProgressionController.h"
#include "game/progression/LevelProgressionRefs.h"
#include "game/ui/HudView.h"
#include "game/ui/Language.h"
#include "game/ui/NewHudViewsController.h"
#include "game/ui/ScrollRectSnapStatic.h"
#include "game/ui/UIIconsData.h"
#include "game/ui/ViewController.h"

namespace {

using engine::Color;

std::string Text(std::string_view key) {
  const Language* language = Language::Instance();
  return language ? language->GetText(key) : std::string(key);
}

std::string Upper(const std::string& text) { return engine::Text::ToUpper(text); }

// A widget whose handle gives null is skipped here and in the helpers below, so one missing widget
// does not stop the rest of the page from being filled.
void SetText(const engine::Handle<engine::ui::Text>& text, const std::string& value) {
  if (auto* t = text.Get()) t->SetText(value);
}
void SetActive(const engine::Handle<engine::GameObject>& object, bool on) {
  if (auto* o = object.Get()) o->SetActive(on);
}
void SetActive(const engine::Handle<engine::ui::Text>& text, bool on) {
  if (auto* t = text.Get()) t->gameObject()->SetActive(on);
}
void Tint(const engine::Handle<engine::ui::Image>& image, const Color& color) {
  if (auto* i = image.Get()) i->SetColor(color);
}
// Levels count from 1 and the list from 0. A level outside the list is ignored, so callers need no
// range check of their own.
void Tint(const std::vector<engine::Handle<engine::ui::Image>>& images, int level, const Color& color) {
  if (level >= 1 && level <= static_cast<int>(images.size())) Tint(images[std::size_t(level - 1)], color);
}

// The level's sprite, by level - 1 and clamped; nothing without the catalogue.
void SetWoolSprite(const engine::Handle<engine::ui::Image>& image, int level) {
  engine::ui::Image* i = image.Get();
  UIIconsData* icons = UIIconsData::Instance();
  if (!i || !icons || icons->woolLevelSprites.empty()) return;
  i->SetSprite(Utility::GetSpriteForLevel(std::span<const UIIconsData::SpriteRef>(icons->woolLevelSprites), level - 1));
}

std::string PlainNumber(double value) { return Utility::ToNumberString(value, 0); }

}  // namespace

// The fixed fifteen, not the table's row count, so the arrows can reach a level without a row;
// LoadData shows such a level as undiscovered.
int LevelProgressionViewController::LevelCount() const { return LevelProgressionController::kMaxWoolLevel; }

// Without a controller the last known figure is kept and returned.
double LevelProgressionViewController::ComputeFarmValue() {
  if (levelProgressionController) farmValue = levelProgressionController->GetFarmValue();
  return farmValue;
}

// Sets only the farm value, the tints of the list and its position; names, values and the upgrade
// panel wait for LoadData, which is not called here. woolLevel is a copy taken at this moment, and
// LoadData compares with that copy.
void LevelProgressionViewController::OpenHUDUI(LevelProgressionController& controller) {
  NewHudViewsController* hudViews = ViewController::Instance().newHudViewsController.Get();
  BaseView* view = hudViews ? hudViews->GetViewObjectFor(HudView::LevelProgressionNewView) : nullptr;
  if (!view) return;
  levelProgressionController = &controller;
  woolLevel = controller.woolLevel;
  currentWoolIndex = std::clamp(woolLevel, 1, LevelCount());
  auto* refs = dynamic_cast<LevelProgressionRefs*>(view);
  if (!refs) refs = view->GetComponent<LevelProgressionRefs>();
  // Stored even when null, so that a view without refs replaces those of an earlier opening and
  // the later calls do nothing.
  levelProfressionRefs = refs;
  if (!refs) return;
  ComputeFarmValue();
  // The routine's first figure comes within a second; until then the one of the opening.
  SetText(refs->currentFarmValue, Utility::ConvertToUIString(farmValue, true));
  // Undiscovered levels grey; the others white, so a level discovered since an earlier
  // opening (or left gray by one before a prestige) shows its picture.
  for (int k = 1; k <= static_cast<int>(refs->itemImagesList.size()); ++k) {
    const auto row = controller.LevelRow(k);
    // With woolLevel 2 and a farm value of 1,000, level 3 with a discovery value of 5,000 is grey,
    // and white if that value is 1,000. A level without a row stays white here.
    const bool undiscovered = k > woolLevel && row && row->DiscoveryValue > farmValue;
    Tint(refs->itemImagesList, k, undiscovered ? ColorConstants::customGray : Color::White());
  }
  if (ScrollRectSnapStatic* snap = refs->scrollRectSnaper.Get()) snap->ScrollToItem(currentWoolIndex - 1);
}

// The label shows the figure passed in, but LoadData computes the farm value again and chooses the
// state from that. Running it for each figure is what enables the button once the value crosses
// the threshold while the page is open.
void LevelProgressionViewController::UpdateFarmValue(double value) {
  farmValue = value;
  if (LevelProgressionRefs* refs = levelProfressionRefs.Get()) SetText(refs->currentFarmValue, Utility::ConvertToUIString(value, true));
  LoadData();
}

// The old index has to be saved before it is overwritten. The level is not checked here; all three
// callers keep it within 1 to LevelCount().
void LevelProgressionViewController::ShowLevel(int level) {
  previeusWoolIndex = currentWoolIndex;
  currentWoolIndex = level;
  LoadData();
}

void LevelProgressionViewController::LeftWoolBtnClicked() {
  if (currentWoolIndex <= 1) return;
  // The index changes before the list scrolls. Going from level 4 to 3 targets item 2, and when
  // the list reports that item, WoolLevelChanged finds level 3 already shown and does not fill the
  // page twice.
  ShowLevel(currentWoolIndex - 1);
  if (LevelProgressionRefs* refs = levelProfressionRefs.Get())
    if (ScrollRectSnapStatic* snap = refs->scrollRectSnaper.Get()) snap->ScrollToItem(currentWoolIndex - 1);
}

void LevelProgressionViewController::RightWoolBtnClicked() {
  if (currentWoolIndex >= LevelCount()) return;
  ShowLevel(currentWoolIndex + 1);
  if (LevelProgressionRefs* refs = levelProfressionRefs.Get())
    if (ScrollRectSnapStatic* snap = refs->scrollRectSnaper.Get()) snap->ScrollToItem(currentWoolIndex - 1);
}

void LevelProgressionViewController::WoolLevelChanged(ScrollRectSnapStatic* snapper) {
  if (!snapper) return;
  // On its way to an arrow's (or the opening's) item the list passes others: they hold.
  if (snapper->forceScroll && snapper->currentItemNum != snapper->targetItemNum) return;
  const int level = snapper->currentItemNum + 1;
  if (level == currentWoolIndex || level < 1 || level > LevelCount()) return;
  ShowLevel(level);
}

// Widgets keep their state between calls, so the common steps first undo what an earlier state
// left, and each state of step 6 sets the button and labels it shares with the others. The order
// matters: later steps overwrite earlier ones.
void LevelProgressionViewController::LoadData() {
  LevelProgressionRefs* refs = levelProfressionRefs.Get();
  if (!refs || !levelProgressionController) return;
  const int n = currentWoolIndex;
  const int w = woolLevel;
  const Color white = Color::White();
  const Color gray = ColorConstants::customGray;

  // 1. The strip back to white; the shown level's row.
  for (const auto& image : refs->woolImagesList) Tint(image, white);
  // A missing row leaves the three figures at 0, a threshold that a farm value of 0 would already
  // reach. That is why step 6 also tests levelData before comparing.
  levelData = levelProgressionController->LevelRow(n);
  const auto current = levelProgressionController->LevelRow(w);
  const double value = levelData ? levelData->Value : 0.0;
  const double unlock = levelData ? levelData->UnlockValue : 0.0;
  const double discovery = levelData ? levelData->DiscoveryValue : 0.0;

  // 2. Header, picture, name, text, value.
  SetText(refs->headeText, Text("Wool"));
  SetWoolSprite(refs->currentWoolSmallImage1, n);
  SetText(refs->woolName, Upper(Language::Instance() ? Language::Instance()->StringForKey("WoolLevelName", n)
                                                     : "WoolLevelName" + std::to_string(n)));
  SetText(refs->woolDescription, Language::Instance() ? Language::Instance()->StringForKey("WoolLevelDescription", n)
                                                      : "WoolLevelDescription" + std::to_string(n));
  SetText(refs->woolValue, PlainNumber(value));
  SetText(refs->currentFarmValueText, Text("FarmValue"));

  // 3. The shown level green on the strip; the plain value.
  Tint(refs->woolImagesList, n, Color(kShownStripR, kShownStripG, kShownStripB, 1.0f));
  SetActive(refs->plainValueGroup, true);
  SetActive(refs->valueTransitionGroup, false);
  if (previeusWoolIndex != n) Tint(refs->woolImagesList, previeusWoolIndex, white);

  // 4. The farm value now; pictures white; the large picture and requirement hidden.
  ComputeFarmValue();
  // Only the shown picture is recoloured. Other undiscovered levels keep the grey from the opening
  // until they are shown or the page is opened again.
  Tint(refs->itemImagesList, n, white);
  Tint(refs->currentWoolSmallImage1, white);
  Tint(refs->currentWoolSmallImage2, white);
  Tint(refs->nextWoolSmallImage, white);
  if (auto* image = refs->woolImage.Get()) image->gameObject()->SetActive(false);
  SetActive(refs->upgradeText, false);
  SetActive(refs->nextFarmValue, false);

  // 5. The current level or one left behind.
  if (n <= w) {
    // With the panel hidden, its button and labels can keep their old contents, hence the early
    // return.
    SetActive(refs->upgradeParentObject, false);
    SetActive(refs->discoveredFarmText, true);
    SetText(refs->discoveredFarmText, Text(n == w ? "CurrentWool" : "PreviousWool"));
    return;
  }

  // 6. A higher level: bought now, discovered, or undiscovered.
  SetActive(refs->upgradeParentObject, true);
  SetActive(refs->discoveredFarmText, false);
  engine::ui::Button* button = refs->upgradeBtn.Get();
  // Unlock is tested before discovery. With unlock 10,000 and discovery 4,000, a farm value of
  // 12,000 lands here, 6,000 in the second state asking for 10,000, and 3,000 in the last asking
  // for 4,000. The level need not be the next one: from level 2, level 5 can be offered directly.
  if (levelData && farmValue >= unlock) {
    SetActive(refs->upgradeDisabledBtn, false);
    if (button) button->SetInteractable(true);
    SetActive(refs->upgradeText, false);
    SetActive(refs->upgradeFarmCashImage, false);
    SetActive(refs->upgradeFarmText, true);
    SetText(refs->upgradeFarmText, Text("UpgradeFarmTo") + " " +
                                       Upper(Language::Instance() ? Language::Instance()->StringForKey("WoolLevelName", n)
                                                                  : "WoolLevelName" + std::to_string(n)));
    SetText(refs->nextFarmValue, Utility::ConvertToUIString(unlock, false));
    // Below the last level the plain value gives way to a pair, the farm's own level w beside the
    // shown level n; at level 15 the plain value from step 3 stays.
    if (n < LevelCount()) {
      SetActive(refs->plainValueGroup, false);
      SetActive(refs->valueTransitionGroup, true);
      SetText(refs->currentWoolValue, PlainNumber(current ? current->Value : 0.0));
      SetText(refs->nextWoolValue, PlainNumber(value));
      SetWoolSprite(refs->currentWoolSmallImage2, w);
      SetWoolSprite(refs->nextWoolSmallImage, n);
    }
  } else if (levelData && farmValue >= discovery) {
    SetActive(refs->upgradeText, true);
    SetText(refs->upgradeText, Text("FarmValueNeededToUpgradeFarm"));
    SetActive(refs->nextFarmValue, true);
    SetText(refs->nextFarmValue, Utility::ConvertToUIString(unlock, true));
    SetActive(refs->upgradeFarmCashImage, true);
    SetActive(refs->upgradeFarmText, false);
    SetActive(refs->upgradeDisabledBtn, false);
    // The button stays visible but cannot be pressed, since the level is known but not yet
    // affordable.
    if (button) button->SetInteractable(false);
  } else {
    SetActive(refs->upgradeFarmCashImage, true);
    SetActive(refs->nextFarmValue, true);
    SetText(refs->nextFarmValue, Utility::ConvertToUIString(discovery, true));
    SetActive(refs->upgradeFarmText, false);
    SetActive(refs->upgradeDisabledBtn, false);
    if (button) button->SetInteractable(false);
    SetActive(refs->upgradeText, true);
    SetText(refs->upgradeText, Text("FarmValueNeededToDiscoverFarm"));
    // Replaces the real name, description and value written in step 2, so this must run after it.
    SetText(refs->woolName, Text("Undiscovered"));
    SetText(refs->woolDescription, Text("UndiscoveredFarmDescription"));
    SetText(refs->woolValue, "?");
    SetText(refs->currentWoolValue, "?");
    SetText(refs->nextWoolValue, "?");
    Tint(refs->itemImagesList, n, gray);
    Tint(refs->currentWoolSmallImage1, gray);
    Tint(refs->currentWoolSmallImage2, gray);
    Tint(refs->nextWoolSmallImage, gray);
  }
}
