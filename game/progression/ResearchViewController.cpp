/*
 * Fills, refreshes and switches the two research lists from tables it does not own. OpenHudUI has
 * to run first: it takes the tables, builds the row maps, hooks this object up as data source and
 * ends in ShowPage. The table views then pull rows through CellForRow, which turns a row into an
 * id and a model, and each filled cell is recorded under its id or tier. The timed refresh and the
 * purchase updates reach cells through those records, checking first that a reused cell still
 * shows what the record says.
 */
#include "game/progression/ResearchViewController.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/core/Log.h"
#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/objects/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "game/core/ColorConstants.h"
#include "game/core/Configs.h"
#include "game/core/CurrencyController.h"
#include "game/core/GameController.h"
#include "game/core/Utility.h"
#include "game/offers/F2PController.h"
#include "game/progression/ResearchItemRefs.h"
#include "game/progression/ResearchRefs.h"
#include "game/ui/HudView.h"
#include "game/ui/Language.h"
#include "game/ui/TableCells.h"
#include "game/ui/NewHudViewsController.h"
#include "game/ui/TabViewController.h"
#include "game/ui/UIIconsData.h"
#include "game/ui/ViewController.h"

namespace {

const engine::Color kGrey(0.5f, 0.5f, 0.5f, 1.0f);

std::string Text(std::string_view key) {
  const Language* language = Language::Instance();
  return language ? language->GetText(key) : std::string(key);
}

void SetText(const engine::Handle<engine::ui::Text>& handle, const std::string& text) {
  if (auto* t = handle.Get()) t->SetText(text);
}

void SetTextColor(const engine::Handle<engine::ui::Text>& handle, const engine::Color& color) {
  if (auto* t = handle.Get()) t->SetColor(color);
}

void SetActive(const engine::Handle<engine::GameObject>& handle, bool on) {
  if (auto* o = handle.Get(); o && o->activeSelf() != on) o->SetActive(on);
}

UIIconsData::SpriteRef SpriteFor(bool epic, int id) {
  const UIIconsData* icons = UIIconsData::Instance();
  if (!icons) return nullptr;
  const UIIconsData::SpriteList& list = epic ? icons->epicResearchSprites : icons->commonResearchSprites;
  if (list.empty()) return nullptr;
  return Utility::GetSpriteForLevel(std::span<const UIIconsData::SpriteRef>(list), id - 1);
}

GameController* Registry() { return GameController::HasSharedInstance() ? &GameController::SharedInstance() : nullptr; }

// The research tab's view, built by the tab panel's container.
ResearchRefs* FindRefs() {
  GameController* gc = Registry();
  ViewController* views = gc ? gc->viewController.Get() : nullptr;
  NewHudViewsController* hud = views ? views->newHudViewsController.Get() : nullptr;
  if (!hud) return nullptr;
  return dynamic_cast<ResearchRefs*>(hud->GetViewObjectFor(HudView::ResearchesNewView));
}

// The price label of a row; a price shown already is not formatted again.
void ShowPrice(ResearchItemRefs& cell, double price, bool free) {
  // Free gets the key -1 so that it differs from a plain price of 0. After a purchase
  // UpgradeEpicResearchItem passes free as false, so a price of 0 is stored as 0; the next refresh
  // passes true, the key becomes -1, and the label is written again as the Free text.
  const double key = free ? -1.0 : price;
  if (cell.shownPrice == key) return;
  cell.shownPrice = key;
  SetText(cell.researchButtonPriceText, free ? Text("Free") : Utility::ConvertToUIString(price, true));
}

// The buy button's name in a filled cell, for scripted play.
std::string BuyName(bool epic, int id) { return (epic ? "EpicResearchBuy" : "CommonResearchBuy") + std::to_string(id); }

}  // namespace

ResearchViewController::ResearchViewController(ResearchController& research) : research_(research) {}

ResearchViewController::~ResearchViewController() {
  StopButtonAnimation();
  if (ResearchRefs* r = refs.Get()) {
    // With the view inactive the routine is not stopped here; should it wake later, it finds life_
    // expired and ends before touching this object.
    if (refs.Get()->IsActiveAndEnabled()) StopRefresh();
    // The tables would otherwise keep a pointer to a destroyed data source. A table that has been
    // given another source is left alone.
    for (auto* table : {r->common_tableView.Get(), r->epic_tableView.Get()})
      if (table && table->dataSource() == this) table->SetDataSource(nullptr);
  }
}

// --- Rules --------------------------------------------------------------------------------

std::vector<int> ResearchViewController::BuildCommonRowMap(const ModelTable& common, const TierTable& tiers) {
  std::vector<int> rows;
  // One row for each research plus one for each tier. With ids 1 and 2 in tier 1, id 3 in tier 2
  // and two tiers, the count is 5 and the rows come out as -1, 1, 2, -1, 3. Should the tier table
  // hold a tier that no research uses, the loop runs past the last id and ends through the error
  // below.
  const std::size_t count = common.Size() + tiers.Size();
  auto tierOf = [&](int id) -> std::optional<int> {
    const auto* model = common.Find(id);
    if (!model || !*model || !(*model)->researchData) return std::nullopt;
    return (*model)->researchData->tierId;
  };
  int id = 1;
  std::optional<int> current = tierOf(1);
  for (std::size_t r = 0; r < count; ++r) {
    const std::optional<int> tier = tierOf(id);
    if (!tier) {
      engine::Log::Error("ID not Found:" + std::to_string(id));
      break;
    }
    // A header leaves id unchanged, so the next turn meets the same id with current now equal to
    // its tier and adds the research itself. For r == 0 the test stops before current is read.
    if (r == 0 || *tier != *current) {
      rows.push_back(-1);
      current = tier;
      continue;
    }
    rows.push_back(id++);
  }
  return rows;
}

std::vector<int> ResearchViewController::BuildEpicRowMap(const ModelTable& epic, bool baseBuildingEnabled) {
  std::vector<int> rows;
  for (const auto& [id, model] : epic) {
    if (!model || !model->researchData) continue;
    if (id == kEpicBaseBuildingResearch ? baseBuildingEnabled : model->researchData->showResearch) rows.push_back(id);
  }
  return rows;
}

std::string ResearchViewController::GainLabel(const ResearchData& row) {
  if (row.factor == 0.0f) return {};
  std::string label = Utility::ToNumberString(row.factor, 2);
  if (row.factor > 0.0f) label = "+" + label;
  if (row.factorType == 1) label += "%";
  switch (static_cast<RESEARCH_TYPE>(row.researchType)) {
    case RESEARCH_TYPE::RunningBonus: return label + "/" + Text("Sheep");
    case RESEARCH_TYPE::MaxRunningBonus: return label + " " + Text("Max");
    case RESEARCH_TYPE::AutoSheep: return label + "/" + Text("InternalCloningRateUnit");
    case RESEARCH_TYPE::WoolShearingRateAndWoolValue: return label + " " + label;
    case RESEARCH_TYPE::VideoDoubleTimer: return label + " " + Text("TimeUnitMinute");
    // A positive factor here means a lower cost, so the plus sign added above is turned round: a
    // factor of 5 with factorType 1 goes from "+5%" to "-5%".
    case RESEARCH_TYPE::SheepHouseAndSiloCostReductionMult:
    case RESEARCH_TYPE::VehicleCostReductionMult:
    case RESEARCH_TYPE::ResearchCostReductionMult: std::replace(label.begin(), label.end(), '+', '-'); return label;
    default: return label;
  }
}

// --- Opening and pages --------------------------------------------------------------------

void ResearchViewController::OpenHudUI(ModelTable& common, ModelTable& epic, TierTable& tiers, bool openEpicTab) {
  ResearchRefs* view = refs.Get();
  if (!view) view = FindRefs();
  if (!view) return;
  // Only pointers are kept, so the tables must live as long as they are used here. They are
  // renewed at each opening, but the row maps are built at the first one only: a later change of
  // tierId or showResearch does not alter the rows.
  commonRearchesDict = &common;
  epicRearchesDict = &epic;
  commonResearchesUnlockTierDict = &tiers;
  if (!initialized) {
    commonResearchRowToIDDict = BuildCommonRowMap(common, tiers);
    epicResearchRowToIDDict = BuildEpicRowMap(epic, Configs::BaseBuildingEnabled());
    refs = view;
    initialized = true;
  }
  // Stopping first keeps a single refresh routine when the tab is opened again without having been
  // closed.
  StopRefresh();
  if (view->IsActiveAndEnabled()) refreshRoutine = view->StartCoroutine(RefreshRoutine(life_));
  // Zero means not measured yet. The size is taken once, before ShowPage resizes this same image;
  // measured later, the enlarged size could pass for the normal one. A normal size of 200 by 50
  // gives 200 by 60 for the selected tab.
  if (normalHeaderButtonRect == glm::vec2(0.0f))
    if (auto* bg = view->bgTabCommonImage.Get()) {
      normalHeaderButtonRect = bg->rectTransform()->sizeDelta();
      selectedHeaderButtonRect = normalHeaderButtonRect + glm::vec2(0.0f, 10.0f);
    }
  for (auto* table : {view->common_tableView.Get(), view->epic_tableView.Get()})
    if (table && !table->dataSource()) table->SetDataSource(this);
  SetText(view->commonTxt, Text("Common"));
  SetText(view->epicText, Text("Epic"));
  // The page shown refreshes its rows drawn earlier: today's prices at once.
  ShowPage(openEpicTab);
}

void ResearchViewController::CommonTabSelected() { ShowPage(false); }
void ResearchViewController::EpicTabSelected() { ShowPage(true); }

void ResearchViewController::ShowPage(bool epic) {
  ResearchRefs* view = refs.Get();
  if (!view) return;
  auto size = [](const engine::Handle<engine::ui::Image>& image, glm::vec2 to) {
    if (auto* i = image.Get(); i && to != glm::vec2(0.0f)) i->rectTransform()->SetSizeDelta(to);
  };
  size(view->bgTabCommonImage, epic ? normalHeaderButtonRect : selectedHeaderButtonRect);
  size(view->bgTabEpicImage, epic ? selectedHeaderButtonRect : normalHeaderButtonRect);
  SetActive(view->commonResearchesTab, !epic);
  SetActive(view->epicResearchesTab, epic);
  SetText(view->headerText, Text(epic ? "EpicResearches" : "CommonResearches"));
  // The reload and scroll flags used are those of the page being shown. The other page's stay set
  // until it is opened, so after MarkForReload each list reloads at its own next showing.
  bool& reload = epic ? reloadEpicResearch : reloadCommonResearch;
  // A pending pulse goes to the first epic row drawn: the rows are drawn again for it.
  if (epic && research_.AnimateEpicResearchButton()) reload = true;
  bool& resetScroll = epic ? resetEpicResearchScroll : resetCommonResearchScroll;
  if (engine::ui::TableView* table = (epic ? view->epic_tableView : view->common_tableView).Get(); table && reload) {
    table->ReloadData();
    if (resetScroll) {
      table->SetScrollY(0.0f);
      resetScroll = false;
    }
  }
  reload = false;
  if (epic)
    RefreshAllEpicRows();
  else
    RefreshAllCommonRows();
  // The offer fires only on the epic page, when its trigger is ready and no epic research can be
  // paid for.
  if (epic) {
    GameController* gc = Registry();
    F2PController* gacha = gc ? gc->f2Pcontroller.Get() : nullptr;
    if (gacha && gacha->triggerReadyToFire && isAllEpicResearchesDisabled())
      gacha->TriggerFire(ResearchController::kPremiumResearchTrigger);
  }
}

void ResearchViewController::MarkForReload() {
  reloadCommonResearch = reloadEpicResearch = true;
  resetCommonResearchScroll = resetEpicResearchScroll = true;
}

void ResearchViewController::Close() {
  StopRefresh();
  GameController* gc = Registry();
  ViewController* views = gc ? gc->viewController.Get() : nullptr;
  if (TabViewController* tabs = views ? views->tabViewController.Get() : nullptr) tabs->CloseTab();
}

engine::Routine ResearchViewController::RefreshRoutine(std::weak_ptr<int> life) {
  for (;;) {
    co_await engine::WaitForSeconds(kRefreshSeconds);
    // life is a copy kept in the routine itself, so it can be tested even after the controller is
    // gone. The test has to follow each wait and come before any member is read, since the
    // controller can be destroyed during the wait.
    if (life.expired()) co_return;
    // The hidden page is refreshed when it is shown.
    const ResearchRefs* view = refs.Get();
    const bool epic = view && view->epicResearchesTab.Get() && view->epicResearchesTab->activeSelf();
    if (epic)
      RefreshAllEpicRows();
    else
      RefreshAllCommonRows();
  }
}

void ResearchViewController::StopRefresh() {
  if (ResearchRefs* view = refs.Get(); view && refreshRoutine) view->StopCoroutine(refreshRoutine);
  refreshRoutine = {};
}

// --- Data source --------------------------------------------------------------------------

bool ResearchViewController::IsCommonTable(const engine::ui::TableView& table) const {
  const ResearchRefs* view = refs.Get();
  return view && view->common_tableView.Get() == &table;
}

int ResearchViewController::RowCount(engine::ui::TableView& table) {
  // Each list counts its own rows, whichever page shows.
  return int(IsCommonTable(table) ? commonResearchRowToIDDict.size() : epicResearchRowToIDDict.size());
}

float ResearchViewController::RowHeight(engine::ui::TableView& table, int row) {
  if (IsCommonTable(table)) {
    // Headers are the negative entries of the map. For -1, 1, 2, -1, 3 the heights add up to 35 +
    // 115 + 115 + 35 + 115 = 415. CellForRow tells headers by the same entries, so the two must
    // stay in step.
    const bool header = row >= 0 && row < int(commonResearchRowToIDDict.size()) && commonResearchRowToIDDict[row] < 0;
    return header ? kTierRowHeight : kCommonResearchRowHeight;
  }
  const ResearchRefs* view = refs.Get();
  return view ? view->epicRowHeight : kCommonResearchRowHeight;
}

engine::ui::TableViewCell* ResearchViewController::CellForRow(engine::ui::TableView& table, int row) {
  ResearchRefs* view = refs.Get();
  if (!view) return nullptr;
  const bool common = IsCommonTable(table);
  const std::string& path = common ? view->commonResearchItem : view->epicResearchItem;
  bool made = false;
  auto* cell = table_cells::DequeueOrInstantiate<ResearchItemRefs>(
      table, path, (common ? view->commonResearchItemsContainer : view->epicResearchItemsContainer).Get(), "research row",
      made);
  if (!cell) return nullptr;
  // Cells are reused, so what varies by row is set on each call, and only what stays fixed for an
  // instance is set here.
  if (made) {
    cell->isEpic = !common;
    SetText(cell->researchButtonNameText, Text("Research"));
    int& counter = common ? m_numCommonInstancesCreated : m_numEpicInstancesCreated;
    cell->gameObject()->SetName((common ? "CommonCellInstance_" : "EpicCellInstance_") + std::to_string(++counter));
  }
  const std::vector<int>& map = common ? commonResearchRowToIDDict : epicResearchRowToIDDict;
  // A row outside the map becomes id -1. In the epic list that finds no model and the cell is
  // returned unfilled; in the common list it is drawn as a header.
  const int id = row >= 0 && row < int(map.size()) ? map[row] : -1;
  cell->researchId = id;
  if (common) {
    if (id < 0) {
      cell->EnableTier();
      if (auto* button = cell->upgradeBtn.Get()) button->SetName("CommonResearchBuy");
      // The map holds no tier for a header, so the tier is read from the research in the row
      // below, which BuildCommonRowMap makes the first one of that tier. With no such row the
      // header's texts are not filled.
      const int next = row + 1 < int(map.size()) ? map[row + 1] : -1;
      if (const ResearchModel* model = CommonModel(next)) FillTierHeader(*cell, model->researchData->tierId);
    } else if (const ResearchModel* model = CommonModel(id)) {
      cell->DisableTier();
      FillCommonRow(*cell, *model, row);
    }
  } else if (const ResearchModel* model = EpicModel(id)) {
    FillEpicRow(*cell, *model, row);
  }
  return cell;
}

// Gives null for a negative or unknown id, a null model or a model without researchData, so
// callers read researchData from a result without testing it. EpicModel does the same for its
// table.
const ResearchModel* ResearchViewController::CommonModel(int id) const {
  if (!commonRearchesDict || id < 0) return nullptr;
  const auto* found = commonRearchesDict->Find(id);
  return found && *found && (*found)->researchData ? found->get() : nullptr;
}

const ResearchModel* ResearchViewController::EpicModel(int id) const {
  if (!epicRearchesDict || id < 0) return nullptr;
  const auto* found = epicRearchesDict->Find(id);
  return found && *found && (*found)->researchData ? found->get() : nullptr;
}

// --- Filling rows -------------------------------------------------------------------------

void ResearchViewController::Record(std::map<int, engine::Handle<ResearchItemRefs>>& cells, int key,
                                    ResearchItemRefs& cell) {
  // Within one map a cell stands under one key only. When the cell that drew id 3 is reused for id
  // 9, entry 3 goes here and entry 9 is written below. The tier map relies on this: its update
  // checks only IsTier, so a header reused from tier 1 for tier 2 would be overwritten with tier
  // 1's texts if the old entry stayed.
  for (auto it = cells.begin(); it != cells.end();)
    if (it->first != key && it->second.Get() == &cell)
      it = cells.erase(it);
    else
      ++it;
  // A cell that showed this id before and now shows another drops the id from its button.
  if (auto found = cells.find(key); found != cells.end())
    if (ResearchItemRefs* old = found->second.Get(); old && old != &cell)
      if (auto* button = old->upgradeBtn.Get()) button->SetName(old->isEpic ? "EpicResearchBuy" : "CommonResearchBuy");
  cells[key] = &cell;
}

void ResearchViewController::FillCommonTexts(ResearchItemRefs& cell, const ResearchModel& model, bool epic) {
  const ResearchData& row = *model.researchData;
  const std::string id = std::to_string(row.id);
  SetText(cell.researchName, Text((epic ? "EpicResearchName" : "CommonResearchName") + id));
  if (auto* max = cell.researchCompleted.Get())
    if (auto* label = max->GetComponentInChildren<engine::ui::Text>(true)) label->SetText(Text("Max"));
  SetText(cell.researchDescription, Text((epic ? "EpicResearchDescription" : "CommonResearchDescription") + id));
  if (auto* picture = cell.image.Get()) picture->SetSprite(SpriteFor(epic, row.id));
  SetText(cell.factor, GainLabel(row));
  SetText(cell.level, "x" + std::to_string(model.currentUpgradeLevel));
  // Range first, then value: a reused cell still has the range of the research it showed before.
  // Setting the value without notifying keeps the fill from looking like a change made through the
  // slider.
  if (auto* bar = cell.slider.Get()) {
    bar->SetMinValue(0.0f);
    bar->SetMaxValue(row.totalUpgrades);
    bar->SetValueWithoutNotify(float(model.currentUpgradeLevel));
  }
}

void ResearchViewController::FillCommonRow(ResearchItemRefs& cell, const ResearchModel& model, int row) {
  const ResearchData& data = *model.researchData;
  FillCommonTexts(cell, model, false);
  // UpgradeCommonResearchItem passes -1 because it does not know the row; the stripe then stays as
  // drawn.
  if (row >= 0) SetActive(cell.researchesWhiteBg, row % 2 == 1);
  // Without a price there is no level to buy, and the Max mark replaces the button. Otherwise the
  // cash is compared with the price rounded up: 99.2 needs 100, so 99.5 is not enough. The tier
  // must be unlocked too.
  if (const auto price = research_.CommonPrice(model)) {
    ShowBuyButton(cell, true);
    ShowPrice(cell, *price, false);
    SetCommonButtonState(cell, Cash() >= std::ceil(*price) && TierUnlocked(data.tierId));
  } else {
    ShowBuyButton(cell, false);
  }
  SetActive(cell.tierDisablerObj, !TierUnlocked(data.tierId));
  Record(commonResearchItemRefsDict, data.id, cell);
  if (auto* button = cell.upgradeBtn.Get()) button->SetName(BuyName(false, data.id));
  SetActive(cell.infoButton, data.id == 3 || data.id == 4 || data.id == 6);
}

void ResearchViewController::FillTierHeader(ResearchItemRefs& cell, int tier) {
  const int needed = commonResearchesUnlockTierDict && commonResearchesUnlockTierDict->Contains(tier)
                         ? commonResearchesUnlockTierDict->At(tier)
                         : 0;
  SetText(cell.tierText, Text("Tier") + " " + std::to_string(tier));
  // With 10 needed and 7 done, left is 3 and the label reads "7 / 10"; with 10 done, left is 0 and
  // the tier is unlocked. Comparing with lastUnlockedTier keeps the header of a lower tier from
  // setting the progress back when it is drawn again.
  const int left = needed - research_.totalResearches;
  if (left <= 0 && research_.lastUnlockedTier < tier) research_.SetLastUnlockedTier(tier);
  if (left > 0) {
    SetActive(cell.nextTierUnlockObj, true);
    SetText(cell.nextTierUnlockCountText, std::to_string(needed - left) + " / " + std::to_string(needed));
    SetText(cell.nextTierUnlockText, Text("ToUnlock"));
  } else {
    SetActive(cell.nextTierUnlockObj, false);
  }
  Record(commonResearchTierItemRefsDict, tier, cell);
}

void ResearchViewController::FillEpicRow(ResearchItemRefs& cell, const ResearchModel& model, int row) {
  const ResearchData& data = *model.researchData;
  FillCommonTexts(cell, model, true);
  if (row >= 0) SetActive(cell.researchesWhiteBg, row % 2 == 0);
  // Clearing the flag straight after the start leaves the pulse with this row. Otherwise each row
  // filled later would take it over, since StartButtonAnimation ends the running pulse first.
  if (research_.AnimateEpicResearchButton()) {
    StartButtonAnimation(cell);
    research_.SetAnimateEpicResearchButton(false);
  }
  if (const auto price = research_.EpicPrice(model)) {
    ShowBuyButton(cell, true);
    // upgradeCost is indexed without a range check, so it is read only once EpicPrice has given a
    // price. Whether the row says Free depends on this cost, not on the price.
    const double cost = data.upgradeCost[std::size_t(model.currentUpgradeLevel)];
    ShowPrice(cell, *price, cost == 0.0);
    SetEpicButtonState(cell, GoldenWool() >= std::ceil(*price));
  } else {
    ShowBuyButton(cell, false);
  }
  Record(epicResearchItemRefsDict, data.id, cell);
  if (auto* button = cell.upgradeBtn.Get()) button->SetName(BuyName(true, data.id));
  const int id = data.id;
  SetActive(cell.infoButton, id == 2 || id == 3 || id == 5 || id == 6 || id == 10);
}

void ResearchViewController::ShowBuyButton(ResearchItemRefs& cell, bool show) {
  // Gathered on the first call only and then kept with the cell. The list takes the button's own
  // image and one image or text from each direct child; a graphic nested deeper is not switched.
  if (!cell.buttonGraphicsCollected) {
    cell.buttonGraphicsCollected = true;
    if (auto* image = cell.researchBtnImage.Get()) cell.buttonNchildComponents.emplace_back(image);
    if (auto* button = cell.upgradeBtn.Get())
      for (engine::Transform* child : button->transform()->Children()) {
        engine::GameObject* o = child->gameObject();
        if (auto* image = o->GetComponent<engine::ui::Image>())
          cell.buttonNchildComponents.emplace_back(image);
        else if (auto* text = o->GetComponent<engine::ui::Text>())
          cell.buttonNchildComponents.emplace_back(text);
      }
  }
  SetActive(cell.researchCompleted, !show);
  for (const auto& graphic : cell.buttonNchildComponents)
    if (auto* g = graphic.Get()) g->SetEnabled(show);
}

void ResearchViewController::SetCommonButtonState(ResearchItemRefs& cell, bool active) {
  // The image stays white and the colour comes from the button's tints, set alike for the four
  // states so that pointing or pressing shows no change. The epic button colours its image
  // directly. Both methods change colours only, not whether a press is accepted.
  if (auto* image = cell.researchBtnImage.Get()) image->SetColor(engine::Color::White());
  if (auto* button = cell.researchBtn.Get()) {
    const engine::Color tint = active ? ColorConstants::customBlue : kGrey;
    button->colors.normalColor = button->colors.highlightedColor = tint;
    button->colors.pressedColor = button->colors.disabledColor = tint;
  }
  const engine::Color ink = active ? ColorConstants::commonResearchButtonActiveColor : ColorConstants::ResearchButtonDisableColor;
  SetTextColor(cell.researchButtonNameText, ink);
  SetTextColor(cell.researchButtonPriceText, ink);
}

void ResearchViewController::SetEpicButtonState(ResearchItemRefs& cell, bool active) {
  if (auto* image = cell.researchBtnImage.Get()) image->SetColor(active ? ColorConstants::darkPink : kGrey);
  const engine::Color ink = active ? ColorConstants::epicResearchButtonActiveColor : ColorConstants::ResearchButtonDisableColor;
  SetTextColor(cell.researchButtonNameText, ink);
  SetTextColor(cell.researchButtonPriceText, ink);
}

// One number covers every tier: with lastUnlockedTier at 3, tiers up to 3 are open and tier 4 is
// locked.
bool ResearchViewController::TierUnlocked(int tier) const { return tier <= research_.lastUnlockedTier; }

double ResearchViewController::Cash() const {
  GameController* gc = Registry();
  const CurrencyController* currencies = gc ? gc->currencyController.Get() : nullptr;
  return currencies ? currencies->totalCash : 0.0;
}

double ResearchViewController::GoldenWool() const {
  GameController* gc = Registry();
  const CurrencyController* currencies = gc ? gc->currencyController.Get() : nullptr;
  return currencies ? currencies->goldenWool : 0.0;
}

// --- Refreshing ---------------------------------------------------------------------------

void ResearchViewController::UpgradeCommonResearchItem(const ResearchModel& model) {
  // The record can outlast what the cell shows: a cell turned into a tier header has researchId -1
  // but keeps its entry here, so the id is compared before filling.
  if (auto found = commonResearchItemRefsDict.find(model.researchData->id); found != commonResearchItemRefsDict.end())
    if (ResearchItemRefs* cell = found->second.Get(); cell && cell->researchId == model.researchData->id)
      FillCommonRow(*cell, model, -1);
  const int tiers = commonResearchesUnlockTierDict ? int(commonResearchesUnlockTierDict->Size()) : 0;
  // Tiers are looked up as 1 to the table's size. Headers come before the full refresh because
  // FillTierHeader may unlock a tier; the refresh then works with the new state and updates the
  // rows' locks at once, not at the next timed refresh.
  for (int t = 1; t <= tiers; ++t)
    if (auto found = commonResearchTierItemRefsDict.find(t); found != commonResearchTierItemRefsDict.end())
      if (ResearchItemRefs* cell = found->second.Get(); cell && cell->IsTier()) FillTierHeader(*cell, t);
  RefreshAllCommonRows();
}

void ResearchViewController::UpgradeEpicResearchItem(const ResearchModel& model) {
  const ResearchData& data = *model.researchData;
  auto found = epicResearchItemRefsDict.find(data.id);
  ResearchItemRefs* cell = found != epicResearchItemRefsDict.end() ? found->second.Get() : nullptr;
  if (cell && cell->researchId == data.id) {
    SetText(cell->factor, GainLabel(data));
    SetText(cell->level, "x" + std::to_string(model.currentUpgradeLevel));
    if (auto* bar = cell->slider.Get()) bar->SetValueWithoutNotify(float(model.currentUpgradeLevel));
    if (const auto price = research_.EpicPrice(model)) {
      // A cost of 0 shows "0" here until the next refresh shows "Free".
      ShowPrice(*cell, *price, false);
      // Only the turn to grey is made here; the other epic rows wait for the next
      // RefreshAllEpicRows.
      if (GoldenWool() < std::ceil(*price)) SetEpicButtonState(*cell, false);
    } else {
      ShowBuyButton(*cell, false);
    }
  }
  // Runs even when the bought row has no cell, so a purchase ends the pulse on whichever row has
  // it.
  StopButtonAnimation();
}

void ResearchViewController::RefreshAllCommonRows() {
  for (const auto& [id, handle] : commonResearchItemRefsDict) {
    ResearchItemRefs* cell = handle.Get();
    const ResearchModel* model = CommonModel(id);
    if (!cell || !model || cell->researchId != id) continue;
    const auto price = research_.CommonPrice(*model);
    if (!price) continue;
    ShowPrice(*cell, *price, false);
    SetCommonButtonState(*cell, Cash() >= std::ceil(*price) && TierUnlocked(model->researchData->tierId));
  }
  // The pass above skips rows without a price, so this one is needed to bring the lock overlay up
  // to date on researches at their maximum as well.
  for (const auto& [id, handle] : commonResearchItemRefsDict) {
    ResearchItemRefs* cell = handle.Get();
    const ResearchModel* model = CommonModel(id);
    if (!cell || !model || cell->researchId != id) continue;
    const bool locked = !TierUnlocked(model->researchData->tierId);
    SetActive(cell->tierDisablerObj, locked);
    if (locked && research_.CommonPrice(*model)) SetCommonButtonState(*cell, false);
  }
}

void ResearchViewController::RefreshAllEpicRows() {
  if (epicResearchItemRefsDict.empty() || !epicRearchesDict) return;
  for (const auto& [id, model] : *epicRearchesDict) {
    auto found = epicResearchItemRefsDict.find(id);
    if (found == epicResearchItemRefsDict.end()) continue;
    ResearchItemRefs* cell = found->second.Get();
    if (!cell || !model || cell->researchId != id) continue;
    const auto price = research_.EpicPrice(*model);
    // A refresh changes prices and colours only; the switch to the Max mark is made by a fill or
    // by the purchase update.
    if (!price) continue;
    const double cost = model->researchData->upgradeCost[std::size_t(model->currentUpgradeLevel)];
    ShowPrice(*cell, *price, cost == 0.0);
    SetEpicButtonState(*cell, GoldenWool() >= std::ceil(*price));
  }
}

bool ResearchViewController::isAllEpicResearchesDisabled() const {
  if (!epicRearchesDict) return true;
  // One affordable research settles the answer. Those without a price are passed over, so with
  // everything bought the result is true.
  for (const auto& [id, model] : *epicRearchesDict)
    if (model)
      if (const auto price = research_.EpicPrice(*model); price && GoldenWool() >= *price) return false;
  return true;
}

// --- The buy button's pulse ---------------------------------------------------------------

void ResearchViewController::StartButtonAnimation(ResearchItemRefs& cell) {
  StopButtonAnimation();
  engine::GameObject* button = cell.upgradeBtn.Get();
  if (!button) return;
  engine::Transform* t = button->transform();
  engine::Sequence pulse = engine::Tweens::NewSequence();
  // One pulse takes 0.2 + 0.15 + 1.0 = 1.35 s, three take 4.05 s, and with the closing pause of 5
  // s a round lasts 9.05 s before it repeats.
  for (int i = 0; i < 3; ++i)
    pulse.Append(engine::TransformTweens::Scale(t, 1.1f, 0.2f).SetEase(engine::Ease::Linear))
        .Append(engine::TransformTweens::Scale(t, 1.0f, 0.15f).SetEase(engine::Ease::Linear))
        .AppendInterval(1.0f);
  pulse.AppendInterval(5.0f).SetLoops(-1);
  animateButtonSequence = pulse;
}

void ResearchViewController::StopButtonAnimation() {
  if (animateButtonSequence.IsActive()) animateButtonSequence.Kill(true);
  animateButtonSequence = {};
}
