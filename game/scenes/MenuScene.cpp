/*
 * Builds the Menu tab's pages from shared helpers and registers one builder for each template
 * path. A builder adds the view component first, because the helpers write text and object handles
 * straight into its fields, then lays out the page and subscribes the view's methods to the
 * buttons. Positions are offsets from the parent's centre, with y upwards, so a row's place
 * depends on the sizes of its neighbours. The sprite lists at the end are built from the same
 * tables.
 */
#include "game/scenes/MenuScene.h"

#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/objects/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/Palette.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/LanguageView.h"
#include "game/ui/MainMenuView.h"
#include "game/ui/SettingsView.h"

namespace menu_scene {

namespace {

using namespace ui_build;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using glm::vec2;

// The sprites of the pages: the language flags, in GameLanguage order, and the menu icons
// (white, tinted by the page).

constexpr const char* kFlags[kGameLanguageCount] = {"Flags/EN", "Flags/DE", "Flags/RU", "Flags/PT", "Flags/PL",
                                                    "Flags/ES", "Flags/FR", "Flags/ZH", "Flags/JP", "Flags/AR"};

// Feeds MenuSprites only; the pages name their icons directly, so an icon new to a page has to be
// added here too to get into that list.
constexpr const char* kIcons[] = {"Menu/Upgrade", "Menu/Prestige", "Menu/Settings", "Menu/Stats",   "Menu/Leaderboard",
                                  "Menu/Help",    "Menu/Mail",     "Menu/Inbox",    "Menu/Account", "Menu/Shop",
                                  "Menu/Sound",   "Menu/Music",    "Menu/Language", "Menu/Off",     "Menu/Back",
                                  "Menu/Badge",   "Menu/Tick"};

// --- Elements ------------------------------------------------------------------------------

const Color kBlue(0.27f, 0.56f, 0.86f, 1.0f);
using palette::kOrange;
const Color kGrey(0.55f, 0.52f, 0.48f, 1.0f);
const Color kCell(1.0f, 1.0f, 1.0f, 1.0f);
constexpr int kButtonFont = 24;

// The picture is no raycast target, so it does not take the press from the button it lies on.
engine::ui::Image* Icon(const char* name, Transform* parent, vec2 position, vec2 size, const char* sprite,
                        Color tint = Color::White()) {
  GameObject* object = Element(name, parent, position, size);
  auto* image = object->AddComponent<engine::ui::Image>();
  image->SetSprite(sprite);
  image->SetColor(tint);
  image->raycastTarget = false;
  return image;
}

// A coloured button with an icon on its left and its label beside it.
MadeButton IconButton(const char* name, Transform* parent, vec2 position, vec2 size, Color color, const char* icon) {
  MadeButton made = MakeButton(name, parent, position, size, color);
  made.label->fontSize = kButtonFont;
  // The layout follows from the size. For 330 x 84 the icon is 56 units, centred at -165 + 14 + 28
  // = -123. The label then starts 78 units from the left edge and is 330 - 78 - 12 = 240 wide;
  // centred at 33 it runs from -87 to 153, which leaves 12 units free on the right.
  const float iconSize = size.y - 28.0f;
  Icon("Icon", made.object->transform(), {-size.x / 2 + 14 + iconSize / 2, 2.0f}, {iconSize, iconSize}, icon);
  auto* labelRt = Rt(made.label->gameObject());
  const float left = 14 + iconSize + 8;
  labelRt->SetSizeDelta({size.x - left - 12, size.y - 8});
  labelRt->SetAnchoredPosition({(left - 12) / 2, 0.0f});
  return made;
}

// The page: a cream panel with a green title bar; returns the panel.
Transform* Page(GameObject& root, engine::Handle<engine::ui::Text>& header) {
  GameObject* panel = MakePanel(root, {kPageWidth, kPageHeight});
  // The bar's centre is at y = 228 and it covers 192 to 264, so page content has to stay below
  // 192. BarButton uses the same centre line.
  GameObject* bar = Element("TopBar", panel->transform(), {0.0f, kPageHeight / 2 - 42}, {kPageWidth - 16, 72});
  SlicedImage(bar, "Views/Panel", kTopBar);
  header = Label("Header", bar->transform(), {0.0f, 0.0f}, {460, 60}, 32, Color::White(), true);
  return panel->transform();
}

// A round icon button in the title bar.
engine::ui::Button* BarButton(const char* name, Transform* page, float x, const char* icon) {
  // The button's parent is the page, not the bar, so x is measured from the page's middle: the
  // left one at -310 covers -340 to -280, clear of the 460-wide header. The caller subscribes the
  // handler.
  GameObject* object = Element(name, page, {x, kPageHeight / 2 - 42}, {60, 60});
  auto* image = SlicedImage(object, "Views/Button", kGreen);
  auto* button = object->AddComponent<engine::ui::Button>();
  button->SetTargetGraphic(image);
  Icon("Icon", object->transform(), {0, 2}, {40, 40}, icon);
  return button;
}

// A red count badge at the top-right corner of a button; starts hidden.
GameObject* Badge(Transform* button, vec2 corner, engine::Handle<engine::ui::Text>& count) {
  // `corner` is the badge's centre measured from the button's centre, so it depends on the
  // button's size: {22, 22} suits a 60-unit button, {159, 36} one of 330 x 84. The count's text is
  // a child and is hidden and shown with the badge.
  GameObject* badge = Element("CountBubble", button, corner, {40, 40});
  auto* image = badge->AddComponent<engine::ui::Image>();
  image->SetSprite("Menu/Badge");
  image->raycastTarget = false;
  count = Label("Count", badge->transform(), {0, 0}, {40, 36}, 20, Color::White(), true);
  badge->SetActive(false);
  return badge;
}

// Every button of a page clicks as the player lets go of it.
std::vector<std::string> FlagNames() {
  // Copies the shared names into a new vector, so each view gets its own list, still in
  // GameLanguage order.
  const auto& names = LanguageFlagSprites();
  return {names.begin(), names.end()};
}

// --- Templates -----------------------------------------------------------------------------

void BuildMainMenu(GameObject& root) {
  auto* view = root.AddComponent<MainMenuView>();
  Transform* page = Page(root, view->headerText);

  engine::ui::Button* inbox = BarButton("InboxButton", page, -kPageWidth / 2 + 50, "Menu/Inbox");
  inbox->onClick.Subscribe(view, &MainMenuView::OpenInboxClicked);
  view->InAppMessageCountBubble = Badge(inbox->transform(), {22, 22}, view->InAppMessageCountText);
  engine::ui::Button* shop = BarButton("ShopButton", page, kPageWidth / 2 - 50, "Menu/Shop");
  shop->onClick.Subscribe(view, &MainMenuView::ShopBtnClicked);

  // One button of the grid. The two member pointers say which view method a click runs and which
  // view field receives the label, so a single loop can wire up every row.
  struct Entry {
    const char* name;
    const char* icon;
    Color color;
    void (MainMenuView::*handler)();
    engine::Handle<engine::ui::Text> MainMenuView::*label;
  };
  const Entry entries[] = {
      {"UpgradeWoolButton", "Menu/Upgrade", kGreen, &MainMenuView::UpgradeWoolClicked, &MainMenuView::upgradeWoolText},
      {"PrestigeButton", "Menu/Prestige", kOrange, &MainMenuView::PrestigeClicked, &MainMenuView::prestigeText},
      {"SettingsButton", "Menu/Settings", kBlue, &MainMenuView::SettingsClicked, &MainMenuView::settingsText},
      {"StatsButton", "Menu/Stats", kBlue, &MainMenuView::StatsClicked, &MainMenuView::statsText},
      {"LeaderboardButton", "Menu/Leaderboard", kGrey, &MainMenuView::LeaderboardClicked, &MainMenuView::leaderboardText},
      {"FaqButton", "Menu/Help", kBlue, &MainMenuView::FaqClicked, &MainMenuView::faqText},
      {"SupportButton", "Menu/Mail", kBlue, &MainMenuView::SupportBtnClicked, &MainMenuView::emailText},
      {"SignInOutButton", "Menu/Account", kGreen, &MainMenuView::LoginClicked, &MainMenuView::loginText},
  };
  const vec2 size{330, 84};
  for (int i = 0; i < int(std::size(entries)); ++i) {
    const Entry& e = entries[i];
    // Two columns, filled row by row: entry 0 is at (-172, 130), entry 1 at (172, 130) and entry 7
    // at (172, -170). Rows are 100 apart for buttons 84 high. A ninth entry would be centred at y
    // = -270, on the page's lower edge.
    const vec2 at{i % 2 == 0 ? -172.0f : 172.0f, 130.0f - 100.0f * float(i / 2)};
    MadeButton made = IconButton(e.name, page, at, size, e.color, e.icon);
    made.button->onClick.Subscribe(view, e.handler);
    // Reads as view->*(e.label): the field the entry points to takes the new label.
    view->*e.label = made.label;
    // The entries whose object the view also needs are recognised by their handler, not their
    // index, so the table can be reordered freely. Giving one of them another handler would leave
    // its view field unset.
    if (e.handler == &MainMenuView::UpgradeWoolClicked) view->upgradeWoolBtn = made.object;
    if (e.handler == &MainMenuView::SupportBtnClicked) {
      view->supportButton = made.object;
      view->supportCountBubble = Badge(made.object->transform(), {size.x / 2 - 6, size.y / 2 - 6},
                                       view->supportResponseCountText);
    }
    if (e.handler == &MainMenuView::LoginClicked) view->signInOutBtn = made.object;
  }
}

// A sound switch: an icon button whose crossed-out overlay shows while the sound is off.
GameObject* SoundSwitch(const char* name, Transform* parent, vec2 at, const char* icon,
                        engine::Handle<engine::ui::Text>& label, engine::Handle<GameObject>& overlay) {
  MadeButton made = IconButton(name, parent, at, {320, 84}, kBlue, icon);
  label = made.label;
  const float iconSize = 84 - 28.0f;
  // Repeats IconButton's sum for a button 320 wide, -160 + 14 + 28 = -118, to centre the overlay
  // on the icon. It is 64 units against the icon's 56, so it reaches 4 units past it on each side.
  // A change to the button's size or to that sum has to be made here too.
  GameObject* off = Element("DisableOverlay", made.object->transform(), {-160 + 14 + iconSize / 2, 2.0f},
                            {iconSize + 8, iconSize + 8});
  auto* image = off->AddComponent<engine::ui::Image>();
  image->SetSprite("Menu/Off");
  image->raycastTarget = false;
  off->SetActive(false);
  overlay = off;
  return made.object;
}

void BuildSettings(GameObject& root) {
  auto* view = root.AddComponent<SettingsView>();
  view->languageFlagSprites = FlagNames();
  Transform* page = Page(root, view->headerText);
  BarButton("BackButton", page, -kPageWidth / 2 + 50, "Menu/Back")->onClick.Subscribe(view, &SettingsView::Close);

  // The rows below fill the page closely: the sound panel covers y 183 to 33, the language row 20
  // to -64, the cloud panel -77 to -167, the two red buttons -170 to -222 and the info line -230
  // to -262. Making one taller means moving those under it.
  GameObject* sound = Element("SoundPanel", page, {0, 108}, {kPageWidth - 40, 150});
  view->soundPanel = sound;
  view->soundText = Label("SoundText", sound->transform(), {0, 50}, {600, 40}, 26, kInk, true);
  GameObject* music = SoundSwitch("MusicButton", sound->transform(), {-170, -22}, "Menu/Music", view->musicText,
                                  view->disableMusicOverlay);
  // SoundSwitch returns only the object, so its button is looked up here to subscribe the click.
  music->GetComponent<engine::ui::Button>()->onClick.Subscribe(view, &SettingsView::MusicButtonClicked);
  GameObject* sfx = SoundSwitch("SFXButton", sound->transform(), {170, -22}, "Menu/Sound", view->sfxText,
                                view->disableSFXOverlay);
  sfx->GetComponent<engine::ui::Button>()->onClick.Subscribe(view, &SettingsView::SFXButtonClicked);

  MadeButton language = IconButton("LanguageButton", page, {-170, -22}, {320, 84}, kGreen, "Menu/Language");
  language.button->onClick.Subscribe(view, &SettingsView::ChangeLanguageBtnClicked);
  view->languageText = language.label;
  GameObject* current = Element("CurrentLanguage", page, {170, -22}, {320, 84});
  SlicedImage(current, "Views/Panel", Color(1.0f, 1.0f, 1.0f, 1.0f));
  view->currentLanguageImage = Icon("Flag", current->transform(), {-110, 0}, {76, 76}, "Flags/EN");
  view->currentLanguageText = Label("Name", current->transform(), {40, 0}, {210, 60}, 26, kInk, true);

  GameObject* cloud = Element("CloudPanel", page, {0, -122}, {kPageWidth - 40, 90});
  view->cloudPanel = cloud;
  MadeButton signIn = IconButton("SignInOutButton", cloud->transform(), {0, 0}, {360, 84}, kGreen, "Menu/Account");
  signIn.button->onClick.Subscribe(view, &SettingsView::LoginClicked);
  view->signInOutBtn = signIn.object;
  view->loginText = signIn.label;

  // Development builds only (the page hides them elsewhere).
  MadeButton clear = MakeButton("ClearStateButton", page, {-170, -196}, {320, 52}, kRed);
  clear.label->fontSize = 20;
  clear.label->SetText("Clear state");
  clear.button->onClick.Subscribe(view, &SettingsView::ClearState);
  view->clearStateButton = clear.object;
  view->ClearStateDes = Label("ClearStateDes", clear.object->transform(), {120, 0}, {70, 40}, 20, Color::White(), true);
  MadeButton backUp = MakeButton("BackUpAndRestoreButton", page, {170, -196}, {320, 52}, kRed);
  backUp.label->fontSize = 20;
  backUp.label->SetText("Backup & restore");
  backUp.button->onClick.Subscribe(view, &SettingsView::BackUpAndRestoreState);
  view->backUpAndRestoreButton = backUp.object;
  view->BackUpAndRestoreDes =
      Label("BackUpAndRestoreDes", backUp.object->transform(), {120, 0}, {70, 40}, 20, Color::White(), true);
  // Makes room for the description on the right of each button: the label now covers -150 to 70,
  // and the description 85 to 155 of the 160 available.
  for (MadeButton* made : {&clear, &backUp}) {
    auto* labelRt = Rt(made->label->gameObject());
    labelRt->SetSizeDelta({220, 44});
    labelRt->SetAnchoredPosition({-40, 0});
  }

  view->infoText = Label("InfoText", page, {0, -246}, {kPageWidth - 60, 32}, 20, kInk);
}

void BuildLanguagePage(GameObject& root) {
  auto* view = root.AddComponent<LanguageView>();
  view->languageFlagSprites = FlagNames();
  Transform* page = Page(root, view->headerText);
  for (int i = 0; i < kGameLanguageCount; ++i) {
    // Ten cells in two columns, from (-172, 148) to (172, -220). The rows are 92 apart and the
    // cells 80 high, so the grid covers 188 to -260, just inside the title bar's lower edge at 192
    // and the page's at -270.
    const vec2 at{i % 2 == 0 ? -172.0f : 172.0f, 148.0f - 92.0f * float(i / 2)};
    const std::string name = "Language" + std::string(GameLanguageName(GameLanguage(i)));
    GameObject* cell = Element(name.c_str(), page, at, {330, 80});
    auto* image = SlicedImage(cell, "Views/Button", kCell);
    auto* button = cell->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(image);
    // The index stands for the language throughout: the handler, the flag and the name belong to
    // GameLanguage(i), and the three view lists grow together, so the same index finds a
    // language's parts in each. The handler table and kFlags must keep that order.
    button->onClick.Subscribe(view, LanguageView::kChangeLanguageHandlers[i]);
    view->flagIcons.emplace_back(Icon("Flag", cell->transform(), {-118, 2}, {72, 72}, kFlags[i]));
    engine::ui::Text* label = Label("Name", cell->transform(), {38, 2}, {230, 60}, 26, kInk, true);
    view->languageNames.emplace_back(label);
    view->languageCells.emplace_back(cell->transform());
  }
  // At x = 140 the 40-unit mark ends at 160, inside the cell's half width of 165.
  engine::ui::Image* tick = Icon("SelectionMark", page, {0, 0}, {40, 40}, "Menu/Tick");
  // Sits on the right end of the cell it is put under.
  Rt(tick->gameObject())->SetAnchoredPosition({140, 0});
  view->selectionMark = tick->gameObject();
}

}  // namespace

const std::array<std::string, kGameLanguageCount>& LanguageFlagSprites() {
  // Built once, on the first call, and kept until the program ends, so the returned reference
  // stays valid.
  static const std::array<std::string, kGameLanguageCount> names = [] {
    std::array<std::string, kGameLanguageCount> out;
    for (int i = 0; i < kGameLanguageCount; ++i) out[std::size_t(i)] = kFlags[i];
    return out;
  }();
  return names;
}

const std::vector<std::string>& MenuSprites() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    // Flags come first, then icons, each in table order.
    for (const char* flag : kFlags) out.emplace_back(flag);
    for (const char* icon : kIcons) out.emplace_back(icon);
    return out;
  }();
  return names;
}

void RegisterMenuTemplates() {
  UseGameSprites();
  const std::pair<const char*, void (*)(GameObject&)> pages[] = {
      {"HudViews/MainMenuNewView", BuildMainMenu},
      {"HudViews/SettingsNewView", BuildSettings},
      {"HudViews/LanguageView", BuildLanguagePage},
  };
  // A plain copy to capture: clang 14 cannot capture a structured binding.
  for (const auto& page : pages)
    engine::Templates::Register(page.first, [build = page.second](GameObject& root) {
      // The function pointer was captured by value, so the template does not depend on the local
      // table above.
      build(root);
      // Runs after the builder, when the page's buttons exist.
      AddClickSounds(root);
    });
}

}  // namespace menu_scene
