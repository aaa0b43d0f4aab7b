/*
 * Builds the HUD's bottom tab bar and sliding panel, and registers a template for each HUD view.
 * BuildTabs registers the templates first, then creates the panel with its view controller and
 * close button, then the bar, filling the fields of one TabViewController as it goes. A press on a
 * bar button passes its index to OpenTab; on the build page a sub-tab button passes its index to
 * ButtonPressedIndex in the same way. These indexes also select icons and pages, so the order in
 * which buttons, sprites and pages are added matters.
 */
#include "game/scenes/TabsScene.h"

#include <map>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/BuildViewController.h"
#include "game/ui/HUDTabButtons.h"
#include "game/ui/HudStandInView.h"
#include "game/ui/HudViewNames.h"
#include "game/ui/NewHudViewsController.h"
#include "game/ui/TabViewController.h"

namespace tabs_scene {

namespace {

using namespace ui_build;
using engine::Color;
using engine::GameObject;
using engine::Transform;

// --- Layout (canvas units; the canvas is 740 x 960, its middle the origin) ------------------

constexpr float kCanvasWidth = 740.0f;
constexpr float kCanvasHeight = 960.0f;
constexpr float kBarHeight = 110.0f;
constexpr float kPanelTop = 660.0f;  // the open panel reaches this far up the canvas
constexpr float kShopTop = 755.0f;   // the shop's page reaches higher
// Five buttons at this pitch fill the canvas exactly, 5 x 148 = 740; at 136 units wide they leave
// gaps of 12.
constexpr float kButtonPitch = 148.0f;
constexpr glm::vec2 kButtonSize{136.0f, 96.0f};
constexpr float kIconSize = 72.0f;

// Inside the panel (its middle the origin): the band above the bar where the pages lie.
constexpr float kPanelMid = kPanelTop / 2.0f;
// Measured from the panel's middle, 330 units above the canvas bottom: 110 + 10 - 330 = -210 here
// and 660 - 30 - 330 = 300 for the top, so a page is 510 high.
constexpr float kPageBottom = kBarHeight + 10.0f - kPanelMid;  // just above the bar
constexpr float kPageTop = kPanelTop - 30.0f - kPanelMid;
constexpr float kPageWidth = 680.0f;

const Color kBarColor(0.25f, 0.42f, 0.22f, 1.0f);
const Color kBarButtonColor(0.36f, 0.60f, 0.31f, 1.0f);
const Color kPanelBackColor(0.30f, 0.50f, 0.27f, 0.96f);
const Color kSubTabColor(0.42f, 0.66f, 0.36f, 1.0f);
const Color kCloseColor(0.80f, 0.32f, 0.27f, 1.0f);

// --- Pieces ---------------------------------------------------------------------------------

engine::ui::Image* IconImage(GameObject* object, const std::string& sprite) {
  auto* image = object->AddComponent<engine::ui::Image>();
  image->SetSprite(sprite);
  // Icons lie on top of buttons, so they must let touches through to the button's own image.
  image->raycastTarget = false;
  return image;
}

// A stand-in page: a title and a line of text, no button.
HudStandInView* MakeStandInPage(GameObject& page, const std::string& titleKey, const std::string& textKey,
                                glm::vec2 size) {
  auto* view = page.AddComponent<HudStandInView>();
  view->titleKey = titleKey;
  view->textKey = textKey;
  view->titleText = Label("Title", page.transform(), {0.0f, size.y / 2.0f - 60.0f}, {size.x - 40.0f, 60.0f}, 32,
                          kInk, true);
  view->bodyText = Label("Text", page.transform(), {0.0f, 0.0f}, {size.x - 60.0f, 120.0f}, 24, kInk);
  return view;
}

// A HUD view of a later feature: a titled panel with one close button.
void BuildHudStandIn(GameObject& root, const std::string& titleKey, float top) {
  auto* view = root.AddComponent<HudStandInView>();
  view->titleKey = titleKey;
  // The panel fills the span from kPageBottom to top. With a top of 300 it is 510 high and centred
  // on 45; the shop's top of 425 makes it 635 high, centred on 107.5, with the same lower edge.
  const float height = top - kPageBottom;
  GameObject* panel = Element("Panel", root.transform(), {0.0f, (top + kPageBottom) / 2.0f}, {kPageWidth, height});
  SlicedImage(panel, "Views/Panel", kPanel);
  view->titleText = Label("Title", panel->transform(), {0.0f, height / 2.0f - 60.0f}, {kPageWidth - 160.0f, 64.0f},
                          32, kInk, true);
  MadeButton close =
      MakeButton("CloseButton", panel->transform(), {0.0f, -height / 2.0f + 60.0f}, {220.0f, 72.0f}, kGreen);
  close.button->onClick.Subscribe(view, &HudStandInView::OnPressCloseBtn);
  view->closeButtonText = close.label;
}

struct SubTab {
  const char* name;
  const char* titleKey;
  const char* textKey;
  const char* subTitleKey;
  const char* subTextKey;
};

// In sub-tab order: the houses, the depot, the silos.
constexpr SubTab kSubTabs[] = {
    {"Houses", "ShearingCenter", "WoolSackProductionRate", "Upgrade", "HouseLevel"},
    {"Depot", "ShippingDepot", "MaxShippingRateInfo", "Upgrade", "VehicleLevel"},
    {"Silos", "GrainSilos", "GrainSilosDescription", "BuildSilo", "SiloQualityInfo"},
};

}  // namespace

// subTab indexes kSubTabs unchecked and must be 0 to 2. For example, 2 with subPage true gives
// "BuildPages/SilosSub".
std::string BuildPageTemplatePath(int subTab, bool subPage) {
  return std::string("BuildPages/") + kSubTabs[subTab].name + (subPage ? "Sub" : "");
}

namespace {

void BuildBuildPage(GameObject& root) {
  auto* view = root.AddComponent<BuildViewController>();
  const float height = kPageTop - kPageBottom;
  GameObject* panel = Element("Panel", root.transform(), {0.0f, (kPageTop + kPageBottom) / 2.0f}, {kPageWidth, height});
  SlicedImage(panel, "Views/Panel", kPanel);
  Transform* p = panel->transform();

  // The sub-tab row along the top (clear of the panel's close button in the corner).
  GameObject* row = Element("Buttons", p, {-40.0f, height / 2.0f - 60.0f}, {540.0f, 90.0f});
  view->buttonsContainer = row->transform();
  // Comes to 680 - 40 = 640 by 510 - 150 = 360, the size the header promises to features as
  // kBuildPageWidth and kBuildPageHeight. Keep the two in step.
  const glm::vec2 pageSize{kPageWidth - 40.0f, height - 150.0f};
  GameObject* pages = Element("Views", p, {0.0f, -60.0f}, pageSize);
  GameObject* subPages = Element("SubViews", p, {0.0f, -60.0f}, pageSize);
  view->viewsContainer = pages->transform();
  view->subViewsContainer = subPages->transform();

  for (int i = 0; i < 3; ++i) {
    const SubTab& tab = kSubTabs[i];
    // Buttons stand at -180, 0 and 180 in a row centred on -40, so the last one ends at 140 + 85 =
    // 225. The panel's close button starts at 286, which keeps them apart.
    GameObject* button = Element(tab.name, row->transform(), {-180.0f + 180.0f * i, 0.0f}, {170.0f, 80.0f});
    auto* image = SlicedImage(button, "Views/Button", kSubTabColor);
    auto* click = button->AddComponent<engine::ui::Button>();
    click->SetTargetGraphic(image);
    // The callback holds a handle, not the raw pointer, and does nothing once the view is gone.
    // The index is captured by value because the loop variable does not outlive the loop.
    engine::Handle<BuildViewController> page(view);
    click->onClick.Subscribe(
        [page, i] {
          if (BuildViewController* build = page.Get()) build->ButtonPressedIndex(i);
        },
        view->LifetimeToken());
    IconImage(Element("Icon", button->transform(), {0.0f, 0.0f}, {60.0f, 60.0f}), BuildIconSprite(i, false));
    // Both lists are filled in sub-tab order, so entry i belongs to button i.
    view->buildBtnIconSprites.push_back(BuildIconSprite(i, false));
    view->buildActiveBtnIconSprites.push_back(BuildIconSprite(i, true));

    // A page of the feature that registered one, else a titled stand-in.
    auto makePage = [&](Transform* container, const std::string& path, const char* titleKey, const char* textKey) {
      // Checked when the build page is instantiated, not when its template is registered, so a
      // feature's page registered in between is still found. Either way the page takes the
      // sub-tab's name.
      if (engine::Templates::Exists(path)) {
        if (GameObject* built = engine::Templates::Instantiate(path, container)) built->SetName(tab.name);
      } else {
        MakeStandInPage(*Fill(tab.name, container), titleKey, textKey, pageSize);
      }
    };
    makePage(pages->transform(), BuildPageTemplatePath(i, false), tab.titleKey, tab.textKey);
    makePage(subPages->transform(), BuildPageTemplatePath(i, true), tab.subTitleKey, tab.subTextKey);
  }
}

const std::map<std::string, std::string>& TitleKeys() {
  static const std::map<std::string, std::string> keys = {
      {"ResearchesNewView", "Research"},
      {"BoostsNewView", "BoostsHeading"},
      {"MissionsNewView", "CurrentMission"},
      {"MainMenuNewView", "MainMenu"},
      {"ShopNewView", "TheShop"},
      {"PiggyBankNewView", "PiggyBank"},
      {"SettingsNewView", "Settings"},
      {"PrestigeNewView", "Prestige"},
      {"StatsNewView", "Stats"},
      {"BuildView", "Build"},
      {"LevelProgressionNewView", "UpgradeWool"},
      {"PermitShopView", "PermitShopNotificationHeading"},
      {"DogHouseView", "DogKennelNotificationHeading"},
      {"SpinWheelView", "SpinTheWheel"},
      {"LanguageView", "Language"},
      {"TrophyCabnet", "TrophyCabnetInfoTitle"},
      {"OrbBankView", "OrbBankHeading"},
      {"ViralityPuzzleView", "SolvePuzzle"},
  };
  return keys;
}

}  // namespace

std::string BottomIconSprite(int index, bool active) {
  return std::string(active ? "Tabs/ActiveIcon/" : "Tabs/Icon/") +
         std::string(HUDTabButtonsName(static_cast<HUDTabButtons>(index)));
}

std::string BuildIconSprite(int index, bool active) {
  // Indexes outside the table are clamped to its ends: -1 gives the Houses icon and 7 the Silos
  // icon.
  const int i = index < 0 ? 0 : (index > 2 ? 2 : index);
  return std::string(active ? "Tabs/BuildActiveIcon/" : "Tabs/BuildIcon/") + kSubTabs[i].name;
}

std::string HudViewTitleKey(const std::string& viewName) {
  const auto& keys = TitleKeys();
  auto it = keys.find(viewName);
  return it == keys.end() ? "Info" : it->second;
}

void RegisterHudViewTemplates() {
  UseGameSprites();
  if (!engine::Templates::Exists(HudViewTemplatePath(HudView::BuildView)))
    engine::Templates::Register(HudViewTemplatePath(HudView::BuildView), BuildBuildPage);
  for (int i = 0; i < kHudViewCount; ++i) {
    const HudView view = static_cast<HudView>(i);
    const std::string path = HudViewTemplatePath(view);
    if (engine::Templates::Exists(path)) continue;
    const std::string key = HudViewTitleKey(std::string(HudViewName(view)));
    const float top = view == HudView::ShopNewView ? kShopTop - kPanelMid : kPageTop;
    // The builder runs long after this loop has moved on, so it takes its own copies of key and
    // top.
    engine::Templates::Register(path, [key, top](GameObject& root) { BuildHudStandIn(root, key, top); });
  }
}

TabViewController* BuildTabs(Transform* hudRoot) {
  RegisterHudViewTemplates();
  GameObject* tabsObject = Fill("Tabs", hudRoot);
  auto* tabs = tabsObject->AddComponent<TabViewController>();

  // The panel: its slot spans the canvas from the bottom to kPanelTop, and the panel inside
  // it sits at its local origin when open.
  GameObject* slot = Element("TabPanelSlot", tabsObject->transform(), {0.0f, kPanelMid - kCanvasHeight / 2.0f},
                             {kCanvasWidth, kPanelTop});
  GameObject* panel = Fill("TabPanel", slot->transform());
  tabs->popPanelContainer = panel->transform();
  // Closed until the HUD's set-up initialises the tabs (which records the same places).
  tabs->normalPanelPos = {0.0f, -TabViewController::kHiddenPanelHeights * kPanelTop, 0.0f};
  // The slot stays put and the panel moves inside it: y = 0 is open, and this negative offset, a
  // multiple of the panel's height, is closed.
  panel->transform()->SetLocalPosition(tabs->normalPanelPos);
  GameObject* background = Fill("Background", panel->transform());
  SlicedImage(background, "Views/Panel", kPanelBackColor);  // takes the touches that miss a page
  tabs->bg = background;

  GameObject* views = Fill("HudViews", panel->transform());
  auto* hudViews = views->AddComponent<NewHudViewsController>();
  tabs->newHudViewsController = hudViews;

  // A child of the panel, so it slides along with it. Its middle is 46 units in from the top right
  // corner, at (324, 284), and its 76-unit square ends 8 units from both edges.
  GameObject* close = Element("CloseButton", panel->transform(), {kCanvasWidth / 2.0f - 46.0f, kPanelMid - 46.0f},
                              {76.0f, 76.0f});
  // The button itself is only the touch area: its whole picture is the icon, so a page that
  // switches the icon off (one with a close cross of its own) leaves no empty red button.
  SlicedImage(close, "Views/Button", Color(0.0f, 0.0f, 0.0f, 0.0f));
  GameObject* icon = Fill("CloseIcon", close->transform());
  auto* closeImage = SlicedImage(icon, "Views/Button", kCloseColor);
  auto* closeButton = close->AddComponent<engine::ui::Button>();
  // The target graphic is the visible icon picture, since the image on the button itself is fully
  // transparent.
  closeButton->SetTargetGraphic(closeImage);
  closeButton->onClick.Subscribe(tabs, &TabViewController::CloseTab);
  tabs->closeButton = close;
  GameObject* arrow = Element("Arrow", icon->transform(), {0.0f, 0.0f}, {52.0f, 52.0f});
  IconImage(arrow, "Tabs/CloseArrow");
  // The arrow is a child of this icon, so switching the icon off hides both.
  tabs->closeIcon = icon->transform();

  // The bar, over the panel's lower edge.
  GameObject* bar = Element("TabBar", tabsObject->transform(), {0.0f, kBarHeight / 2.0f - kCanvasHeight / 2.0f},
                            {kCanvasWidth, kBarHeight});
  SlicedImage(bar, "Views/Panel", kBarColor);
  tabs->btnsContainer = bar->transform();
  for (int i = 0; i < kHUDTabButtonsCount; ++i) {
    const HUDTabButtons which = static_cast<HUDTabButtons>(i);
    // Five faces; the trophy cabinet waits in the mission button's place, the rest have none.
    const bool faced = i <= static_cast<int>(HUDTabButtons::Shop);
    // Faced buttons use their own index as their place, so x runs from 148 x (0 - 2) = -296 to
    // 296. The trophy cabinet takes the Mission slot, and the remaining buttons are parked in the
    // middle one, where they stay hidden.
    const int slotIndex = which == HUDTabButtons::TrophyCabnet ? static_cast<int>(HUDTabButtons::Mission) : (faced ? i : 2);
    const std::string name(HUDTabButtonsName(which));
    GameObject* button = Element(name.c_str(), bar->transform(), {kButtonPitch * (slotIndex - 2), 0.0f}, kButtonSize);
    auto* image = SlicedImage(button, "Views/Button", kBarButtonColor);
    auto* click = button->AddComponent<engine::ui::Button>();
    click->SetTargetGraphic(image);
    engine::Handle<TabViewController> owner(tabs);
    click->onClick.Subscribe(
        [owner, i] {
          if (TabViewController* t = owner.Get()) t->OpenTab(i);
        },
        tabs->LifetimeToken());
    GameObject* face = Element("Icon", button->transform(), {0.0f, 0.0f}, {kIconSize, kIconSize});
    // These four lists run in parallel, indexed by HUDTabButtons value. Buttons without a face are
    // added too, because leaving them out would shift the entries after them.
    tabs->btnIcons.emplace_back(IconImage(face, BottomIconSprite(i, false)));
    tabs->bottomImages.emplace_back(image);
    tabs->bottomBtnIconSprites.push_back(BottomIconSprite(i, false));
    tabs->bottomActiveBtnIconSprites.push_back(BottomIconSprite(i, true));
    if (!faced) button->SetActive(false);
    if (which == HUDTabButtons::Mission) tabs->Mission = button;
    // Kept along with Mission because the two share one place on the bar; the trophy cabinet's
    // button starts inactive, so Mission is the one seen at first.
    if (which == HUDTabButtons::TrophyCabnet) tabs->TrophyCabnet = button;
  }
  return tabs;
}

}  // namespace tabs_scene
