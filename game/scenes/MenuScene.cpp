#include "game/scenes/MenuScene.h"

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/core/Texture.h"
#include "engine/objects/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "game/scenes/Palette.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/LanguageView.h"
#include "game/ui/UIButtonSound.h"
#include "game/ui/MainMenuView.h"
#include "game/ui/SettingsView.h"

namespace menu_scene {

namespace {

using namespace ui_build;
using engine::Color;
using engine::Color32;
using engine::GameObject;
using engine::Texture;
using engine::Transform;
using glm::vec2;

// --- Shapes --------------------------------------------------------------------------------

Shape Box(float x0, float y0, float x1, float y1) {
  return [=](float x, float y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
}

Shape Both(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) { return a(x, y) && b(x, y); };
}

Shape Ring(float cx, float cy, float r, float width) {
  return [=](float x, float y) {
    const float d = std::hypot(x - cx, y - cy);
    return d <= r && d >= r - width;
  };
}

// An even-odd polygon test, for the stars.
Shape Polygon(std::vector<vec2> points) {
  return [points = std::move(points)](float x, float y) {
    bool inside = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const vec2 a = points[i], b = points[j];
      if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
  };
}

Shape Star(float cx, float cy, float r, float turnDegrees = 0.0f) {
  std::vector<vec2> points;
  for (int i = 0; i < 10; ++i) {
    const float radius = i % 2 == 0 ? r : r * 0.4f;
    const float angle = (90.0f + turnDegrees + 36.0f * float(i)) * std::numbers::pi_v<float> / 180.0f;
    points.push_back({cx + radius * std::cos(angle), cy + radius * std::sin(angle)});
  }
  return Polygon(std::move(points));
}

// --- Flags ---------------------------------------------------------------------------------
// A 96 x 96 sprite with the flag in the middle band (88 x 60 inside a dark rim), so flags of
// white fields still show their edge on the cream page.

constexpr float kFX0 = 4, kFX1 = 92, kFY0 = 18, kFY1 = 78;
constexpr float kFW = kFX1 - kFX0, kFH = kFY1 - kFY0;

void FlagBase(Texture& t) { Paint(t, RoundedBox(1, 15, 95, 81, 4), {70, 60, 50, 255}); }

void Field(Texture& t, const Shape& shape, Color32 color) { Paint(t, Both(Box(kFX0, kFY0, kFX1, kFY1), shape), color); }

// Horizontal stripes, top first, with their share of the height.
void HStripes(Texture& t, std::initializer_list<std::pair<Color32, float>> stripes) {
  float top = kFY1;
  for (const auto& [color, share] : stripes) {
    const float bottom = top - share * kFH;
    Field(t, Box(kFX0, bottom - 0.01f, kFX1, top), color);
    top = bottom;
  }
}

void VStripes(Texture& t, std::initializer_list<Color32> stripes) {
  float left = kFX0;
  const float w = kFW / float(stripes.size());
  for (const Color32 color : stripes) {
    Field(t, Box(left, kFY0, left + w + 0.01f, kFY1), color);
    left += w;
  }
}

constexpr Color32 kFlagWhite{255, 255, 255, 255};

void FlagEN(Texture& t) {
  const Color32 blue{1, 33, 105, 255}, red{200, 16, 46, 255};
  Field(t, Box(kFX0, kFY0, kFX1, kFY1), blue);
  Field(t, Bar({kFX0, kFY0}, {kFX1, kFY1}, 12), kFlagWhite);
  Field(t, Bar({kFX0, kFY1}, {kFX1, kFY0}, 12), kFlagWhite);
  Field(t, Bar({kFX0, kFY0}, {kFX1, kFY1}, 4), red);
  Field(t, Bar({kFX0, kFY1}, {kFX1, kFY0}, 4), red);
  const float cx = (kFX0 + kFX1) / 2, cy = (kFY0 + kFY1) / 2;
  Field(t, Box(cx - 9, kFY0, cx + 9, kFY1), kFlagWhite);
  Field(t, Box(kFX0, cy - 9, kFX1, cy + 9), kFlagWhite);
  Field(t, Box(cx - 5, kFY0, cx + 5, kFY1), red);
  Field(t, Box(kFX0, cy - 5, kFX1, cy + 5), red);
}

void FlagDE(Texture& t) { HStripes(t, {{{20, 20, 20, 255}, 1.0f / 3}, {{221, 0, 0, 255}, 1.0f / 3}, {{255, 206, 0, 255}, 1.0f / 3}}); }
void FlagRU(Texture& t) { HStripes(t, {{kFlagWhite, 1.0f / 3}, {{0, 57, 166, 255}, 1.0f / 3}, {{213, 43, 30, 255}, 1.0f / 3}}); }
void FlagPL(Texture& t) { HStripes(t, {{kFlagWhite, 0.5f}, {{220, 20, 60, 255}, 0.5f}}); }
void FlagES(Texture& t) { HStripes(t, {{{170, 21, 27, 255}, 0.25f}, {{241, 191, 0, 255}, 0.5f}, {{170, 21, 27, 255}, 0.25f}}); }
void FlagFR(Texture& t) { VStripes(t, {{0, 35, 149, 255}, kFlagWhite, {237, 41, 57, 255}}); }

void FlagPT(Texture& t) {
  const float split = kFX0 + 0.4f * kFW, cy = (kFY0 + kFY1) / 2;
  Field(t, Box(kFX0, kFY0, split, kFY1), {0, 102, 0, 255});
  Field(t, Box(split, kFY0, kFX1, kFY1), {255, 0, 0, 255});
  Paint(t, Circle(split, cy, 13), {255, 221, 0, 255});
  Paint(t, RoundedBox(split - 7, cy - 8, split + 7, cy + 7, 5), {255, 0, 0, 255});
  Paint(t, RoundedBox(split - 4, cy - 5, split + 4, cy + 4, 3), kFlagWhite);
}

void FlagZH(Texture& t) {
  const Color32 yellow{255, 222, 0, 255};
  Field(t, Box(kFX0, kFY0, kFX1, kFY1), {238, 28, 37, 255});
  Paint(t, Star(kFX0 + 16, kFY1 - 16, 11), yellow);
  const vec2 small[] = {{32, 72}, {38, 66}, {38, 57}, {32, 51}};
  for (const vec2 p : small) Paint(t, Star(kFX0 + p.x - 4, p.y, 4, 20), yellow);
}

void FlagJP(Texture& t) {
  Field(t, Box(kFX0, kFY0, kFX1, kFY1), kFlagWhite);
  Paint(t, Circle((kFX0 + kFX1) / 2, (kFY0 + kFY1) / 2, 18), {188, 0, 45, 255});
}

// Arabic: a green field with a line of white script strokes over a sword.
void FlagAR(Texture& t) {
  Field(t, Box(kFX0, kFY0, kFX1, kFY1), {0, 108, 53, 255});
  Paint(t, Bar({24, 33}, {74, 33}, 3.5f), kFlagWhite);
  Paint(t, Triangle({74, 36}, {74, 30}, {80, 33}), kFlagWhite);
  Paint(t, Bar({22, 30}, {22, 37}, 3), kFlagWhite);
  Paint(t, Bar({26, 52}, {70, 52}, 3), kFlagWhite);
  for (const float x : {30.0f, 40.0f, 52.0f, 64.0f}) Paint(t, Bar({x, 52}, {x, 64}, 3), kFlagWhite);
  Paint(t, Ring(46, 56, 6, 3), kFlagWhite);
  Paint(t, Circle(58, 67, 2), kFlagWhite);
}

// --- Menu icons (64 x 64, white, tinted by the page) ---------------------------------------

constexpr Color32 kIcon{255, 255, 255, 255};

void IconUpgrade(Texture& t) {
  Paint(t, Triangle({32, 60}, {8, 34}, {56, 34}), kIcon);
  Paint(t, RoundedBox(22, 6, 42, 36, 3), kIcon);
}
void IconPrestige(Texture& t) { Paint(t, Star(32, 30, 29), kIcon); }
void IconSettings(Texture& t) {
  for (int i = 0; i < 8; ++i) {
    const float a = float(i) * std::numbers::pi_v<float> / 4.0f;
    Paint(t, Bar({32, 32}, {32 + 27 * std::cos(a), 32 + 27 * std::sin(a)}, 11), kIcon);
  }
  Paint(t, Circle(32, 32, 21), kIcon);
  Punch(t, Circle(32, 32, 9));
}
void IconStats(Texture& t) {
  Paint(t, RoundedBox(6, 6, 18, 28, 3), kIcon);
  Paint(t, RoundedBox(26, 6, 38, 44, 3), kIcon);
  Paint(t, RoundedBox(46, 6, 58, 58, 3), kIcon);
}
void IconLeaderboard(Texture& t) {
  Paint(t, RoundedBox(4, 6, 22, 30, 2), kIcon);
  Paint(t, RoundedBox(23, 6, 41, 42, 2), kIcon);
  Paint(t, RoundedBox(42, 6, 60, 24, 2), kIcon);
  Paint(t, Star(32, 53, 9), kIcon);
}
void IconHelp(Texture& t) {
  // A lifebuoy.
  Paint(t, Ring(32, 32, 29, 13), kIcon);
  for (int i = 0; i < 4; ++i) {
    const float a = (45.0f + 90.0f * float(i)) * std::numbers::pi_v<float> / 180.0f;
    Punch(t, Both(Ring(32, 32, 26, 7), Bar({32, 32}, {32 + 40 * std::cos(a), 32 + 40 * std::sin(a)}, 12)));
  }
}
void IconMail(Texture& t) {
  Paint(t, RoundedBox(4, 12, 60, 52, 5), kIcon);
  Punch(t, RoundedBox(9, 17, 55, 47, 2));
  Paint(t, Bar({8, 48}, {32, 28}, 5), kIcon);
  Paint(t, Bar({56, 48}, {32, 28}, 5), kIcon);
}
void IconInbox(Texture& t) {
  Paint(t, RoundedBox(4, 6, 60, 30, 5), kIcon);
  Punch(t, RoundedBox(22, 20, 42, 34, 3));
  Paint(t, Bar({32, 58}, {32, 36}, 7), kIcon);
  Paint(t, Triangle({20, 40}, {44, 40}, {32, 26}), kIcon);
}
void IconAccount(Texture& t) {
  Paint(t, Circle(32, 44, 13), kIcon);
  Paint(t, Both(Circle(32, 6, 26), Box(0, 6, 64, 30)), kIcon);
}
void IconShop(Texture& t) {
  Paint(t, RoundedBox(10, 6, 54, 42, 5), kIcon);
  Paint(t, Both(Ring(32, 42, 14, 5), Box(0, 42, 64, 64)), kIcon);
}
void IconSound(Texture& t) {
  Paint(t, RoundedBox(6, 24, 20, 40, 2), kIcon);
  Paint(t, Polygon({{18, 24}, {34, 10}, {34, 54}, {18, 40}}), kIcon);
  Paint(t, Both(Ring(34, 32, 16, 5), Box(40, 0, 64, 64)), kIcon);
  Paint(t, Both(Ring(34, 32, 27, 5), Box(44, 0, 64, 64)), kIcon);
}
void IconMusic(Texture& t) {
  Paint(t, Circle(20, 16, 10), kIcon);
  Paint(t, Circle(46, 22, 10), kIcon);
  Paint(t, Bar({28, 16}, {28, 56}, 5), kIcon);
  Paint(t, Bar({54, 22}, {54, 62}, 5), kIcon);
  Paint(t, Bar({28, 54}, {54, 60}, 8), kIcon);
}
void IconLanguage(Texture& t) {
  Paint(t, Ring(32, 32, 29, 5), kIcon);
  Paint(t, [](float x, float y) {
    const float dx = (x - 32) / 13.0f, dy = (y - 32) / 28.0f;
    const float d = dx * dx + dy * dy;
    return d <= 1.0f && d >= 0.55f;
  }, kIcon);
  Paint(t, Bar({32, 4}, {32, 60}, 4), kIcon);
  Paint(t, Both(Bar({4, 32}, {60, 32}, 4), Circle(32, 32, 28)), kIcon);
  Paint(t, Both(Bar({4, 46}, {60, 46}, 4), Circle(32, 32, 28)), kIcon);
  Paint(t, Both(Bar({4, 18}, {60, 18}, 4), Circle(32, 32, 28)), kIcon);
}
void IconOff(Texture& t) {
  const Color32 red{214, 40, 40, 255};
  Paint(t, Ring(32, 32, 30, 7), red);
  Paint(t, Both(Bar({12, 52}, {52, 12}, 7), Circle(32, 32, 28)), red);
}
void IconBack(Texture& t) {
  Paint(t, Triangle({6, 32}, {30, 56}, {30, 8}), kIcon);
  Paint(t, RoundedBox(26, 24, 58, 40, 4), kIcon);
}
void IconBadge(Texture& t) {
  Paint(t, Circle(32, 32, 31), kIcon);
  Paint(t, Circle(32, 32, 26), {214, 48, 40, 255});
}
void IconTick(Texture& t) {
  Paint(t, Circle(32, 32, 31), {255, 255, 255, 255});
  Paint(t, Circle(32, 32, 27), {60, 160, 70, 255});
  Paint(t, Bar({16, 33}, {28, 20}, 8), kIcon);
  Paint(t, Bar({28, 20}, {49, 45}, 8), kIcon);
}

struct SpriteDef {
  const char* name;
  void (*draw)(Texture&);
  int size;
};

constexpr SpriteDef kFlags[kGameLanguageCount] = {
    {"Flags/EN", FlagEN, 96}, {"Flags/DE", FlagDE, 96}, {"Flags/RU", FlagRU, 96}, {"Flags/PT", FlagPT, 96},
    {"Flags/PL", FlagPL, 96}, {"Flags/ES", FlagES, 96}, {"Flags/FR", FlagFR, 96}, {"Flags/ZH", FlagZH, 96},
    {"Flags/JP", FlagJP, 96}, {"Flags/AR", FlagAR, 96},
};

constexpr SpriteDef kIcons[] = {
    {"Menu/Upgrade", IconUpgrade, 64},   {"Menu/Prestige", IconPrestige, 64}, {"Menu/Settings", IconSettings, 64},
    {"Menu/Stats", IconStats, 64},       {"Menu/Leaderboard", IconLeaderboard, 64}, {"Menu/Help", IconHelp, 64},
    {"Menu/Mail", IconMail, 64},         {"Menu/Inbox", IconInbox, 64},       {"Menu/Account", IconAccount, 64},
    {"Menu/Shop", IconShop, 64},         {"Menu/Sound", IconSound, 64},       {"Menu/Music", IconMusic, 64},
    {"Menu/Language", IconLanguage, 64}, {"Menu/Off", IconOff, 64},           {"Menu/Back", IconBack, 64},
    {"Menu/Badge", IconBadge, 64},       {"Menu/Tick", IconTick, 64},
};

// Draws the sprite once per process and registers it whenever the sprite table lacks it
// (the table is emptied between scenes in tests, and drawing costs far more than a lookup).
void Register(const SpriteDef& def, void (*base)(Texture&)) {
  if (engine::ui::Sprites::Contains(def.name)) return;
  static std::map<std::string, std::shared_ptr<const Texture>> drawn;
  std::shared_ptr<const Texture>& texture = drawn[def.name];
  if (!texture) {
    auto fresh = std::make_shared<Texture>(def.size, def.size);
    if (base) base(*fresh);
    def.draw(*fresh);
    texture = std::move(fresh);
  }
  engine::ui::Sprites::Register(def.name, texture);
}

void RegisterSprites() {
  ui_build::RegisterViewSprites();
  for (const SpriteDef& flag : kFlags) Register(flag, FlagBase);
  for (const SpriteDef& icon : kIcons) Register(icon, nullptr);
}

// --- Elements ------------------------------------------------------------------------------

const Color kBlue(0.27f, 0.56f, 0.86f, 1.0f);
using palette::kOrange;
const Color kGrey(0.55f, 0.52f, 0.48f, 1.0f);
const Color kCell(1.0f, 1.0f, 1.0f, 1.0f);
constexpr int kButtonFont = 24;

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
  GameObject* bar = Element("TopBar", panel->transform(), {0.0f, kPageHeight / 2 - 42}, {kPageWidth - 16, 72});
  SlicedImage(bar, "Views/Panel", kTopBar);
  header = Label("Header", bar->transform(), {0.0f, 0.0f}, {460, 60}, 32, Color::White(), true);
  return panel->transform();
}

// A round icon button in the title bar.
engine::ui::Button* BarButton(const char* name, Transform* page, float x, const char* icon) {
  GameObject* object = Element(name, page, {x, kPageHeight / 2 - 42}, {60, 60});
  auto* image = SlicedImage(object, "Views/Button", kGreen);
  auto* button = object->AddComponent<engine::ui::Button>();
  button->SetTargetGraphic(image);
  Icon("Icon", object->transform(), {0, 2}, {40, 40}, icon);
  return button;
}

// A red count badge at the top-right corner of a button; starts hidden.
GameObject* Badge(Transform* button, vec2 corner, engine::Handle<engine::ui::Text>& count) {
  GameObject* badge = Element("CountBubble", button, corner, {40, 40});
  auto* image = badge->AddComponent<engine::ui::Image>();
  image->SetSprite("Menu/Badge");
  image->raycastTarget = false;
  count = Label("Count", badge->transform(), {0, 0}, {40, 36}, 20, Color::White(), true);
  badge->SetActive(false);
  return badge;
}

// Every button of a page clicks as the player lets go of it.
void AddClickSounds(GameObject& root) {
  for (auto* button : root.GetComponentsInChildren<engine::ui::Button>(true))
    if (!button->gameObject()->GetComponent<UIButtonSound>()) button->gameObject()->AddComponent<UIButtonSound>();
}

std::vector<std::string> FlagNames() {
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
    const vec2 at{i % 2 == 0 ? -172.0f : 172.0f, 130.0f - 100.0f * float(i / 2)};
    MadeButton made = IconButton(e.name, page, at, size, e.color, e.icon);
    made.button->onClick.Subscribe(view, e.handler);
    view->*e.label = made.label;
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

  GameObject* sound = Element("SoundPanel", page, {0, 108}, {kPageWidth - 40, 150});
  view->soundPanel = sound;
  view->soundText = Label("SoundText", sound->transform(), {0, 50}, {600, 40}, 26, kInk, true);
  GameObject* music = SoundSwitch("MusicButton", sound->transform(), {-170, -22}, "Menu/Music", view->musicText,
                                  view->disableMusicOverlay);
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
    const vec2 at{i % 2 == 0 ? -172.0f : 172.0f, 148.0f - 92.0f * float(i / 2)};
    const std::string name = "Language" + std::string(GameLanguageName(GameLanguage(i)));
    GameObject* cell = Element(name.c_str(), page, at, {330, 80});
    auto* image = SlicedImage(cell, "Views/Button", kCell);
    auto* button = cell->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(image);
    button->onClick.Subscribe(view, LanguageView::kChangeLanguageHandlers[i]);
    view->flagIcons.emplace_back(Icon("Flag", cell->transform(), {-118, 2}, {72, 72}, kFlags[i].name));
    engine::ui::Text* label = Label("Name", cell->transform(), {38, 2}, {230, 60}, 26, kInk, true);
    view->languageNames.emplace_back(label);
    view->languageCells.emplace_back(cell->transform());
  }
  engine::ui::Image* tick = Icon("SelectionMark", page, {0, 0}, {40, 40}, "Menu/Tick");
  // Sits on the right end of the cell it is put under.
  Rt(tick->gameObject())->SetAnchoredPosition({140, 0});
  view->selectionMark = tick->gameObject();
}

}  // namespace

const std::array<std::string, kGameLanguageCount>& LanguageFlagSprites() {
  static const std::array<std::string, kGameLanguageCount> names = [] {
    std::array<std::string, kGameLanguageCount> out;
    for (int i = 0; i < kGameLanguageCount; ++i) out[std::size_t(i)] = kFlags[i].name;
    return out;
  }();
  return names;
}

const std::vector<std::string>& MenuSprites() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const SpriteDef& flag : kFlags) out.emplace_back(flag.name);
    for (const SpriteDef& icon : kIcons) out.emplace_back(icon.name);
    return out;
  }();
  return names;
}

void RegisterMenuTemplates() {
  RegisterSprites();
  const std::pair<const char*, void (*)(GameObject&)> pages[] = {
      {"HudViews/MainMenuNewView", BuildMainMenu},
      {"HudViews/SettingsNewView", BuildSettings},
      {"HudViews/LanguageView", BuildLanguagePage},
  };
  for (const auto& [path, build] : pages)
    engine::Templates::Register(path, [build](GameObject& root) {
      build(root);
      AddClickSounds(root);
    });
}

}  // namespace menu_scene
