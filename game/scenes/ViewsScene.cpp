#include "game/scenes/ViewsScene.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/core/Texture.h"
#include "engine/objects/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "game/ui/GameQuitView.h"
#include "game/ui/InfoViewController.h"
#include "game/ui/InternetWarningView.h"
#include "game/ui/NotificationViewType.h"
#include "game/ui/StandInView.h"
#include "game/ui/View.h"
#include "game/ui/ViewController.h"

namespace views_scene {

namespace {

using engine::Color;
using engine::Color32;
using engine::GameObject;
using engine::Transform;
using engine::ui::RectTransform;

// --- Colours ------------------------------------------------------------------------------

const Color kPanel(1.0f, 0.96f, 0.88f, 1.0f);
const Color kTopBar(0.36f, 0.60f, 0.31f, 1.0f);
const Color kInk(0.22f, 0.16f, 0.10f, 1.0f);
const Color kGreen(0.30f, 0.64f, 0.30f, 1.0f);
const Color kRed(0.80f, 0.32f, 0.27f, 1.0f);
const Color kInfoBlue(0.27f, 0.56f, 0.86f, 1.0f);

// --- Sprites drawn in code ----------------------------------------------------------------

// Coverage of a shape over a pixel, from 4 x 4 samples, so edges are smooth.
using Shape = std::function<bool(float x, float y)>;

float Coverage(const Shape& inside, int x, int y) {
  int hits = 0;
  for (int sy = 0; sy < 4; ++sy)
    for (int sx = 0; sx < 4; ++sx)
      if (inside(float(x) + (float(sx) + 0.5f) / 4.0f, float(y) + (float(sy) + 0.5f) / 4.0f)) ++hits;
  return float(hits) / 16.0f;
}

// Paints the shape over the texture in a colour (alpha blended).
void Paint(engine::Texture& texture, const Shape& inside, Color32 color) {
  for (int y = 0; y < texture.height(); ++y)
    for (int x = 0; x < texture.width(); ++x) {
      const float a = Coverage(inside, x, y) * float(color.a) / 255.0f;
      if (a <= 0.0f) continue;
      const Color32 under = texture.GetPixel(x, y);
      const float ua = float(under.a) / 255.0f;
      const float oa = a + ua * (1.0f - a);
      auto mix = [&](std::uint8_t top, std::uint8_t bottom) {
        return std::uint8_t(std::lround((float(top) * a + float(bottom) * ua * (1.0f - a)) / oa));
      };
      texture.SetPixel(x, y, {mix(color.r, under.r), mix(color.g, under.g), mix(color.b, under.b),
                              std::uint8_t(std::lround(oa * 255.0f))});
    }
}

// Clears the shape out of the texture (holes punched by coverage).
void Punch(engine::Texture& texture, const Shape& inside) {
  for (int y = 0; y < texture.height(); ++y)
    for (int x = 0; x < texture.width(); ++x) {
      const float c = Coverage(inside, x, y);
      if (c <= 0.0f) continue;
      Color32 p = texture.GetPixel(x, y);
      p.a = std::uint8_t(std::lround(float(p.a) * (1.0f - c)));
      texture.SetPixel(x, y, p);
    }
}

Shape Circle(float cx, float cy, float r) {
  return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

Shape RoundedBox(float x0, float y0, float x1, float y1, float r) {
  return [=](float x, float y) {
    const float dx = std::max({x0 + r - x, 0.0f, x - (x1 - r)});
    const float dy = std::max({y0 + r - y, 0.0f, y - (y1 - r)});
    return x >= x0 && x <= x1 && y >= y0 && y <= y1 && dx * dx + dy * dy <= r * r;
  };
}

Shape Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  return [=](float x, float y) {
    auto side = [&](glm::vec2 p, glm::vec2 q) { return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x); };
    const float s1 = side(a, b), s2 = side(b, c), s3 = side(c, a);
    return (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
  };
}

// A bar of width w from p to q.
Shape Bar(glm::vec2 p, glm::vec2 q, float w) {
  return [=](float x, float y) {
    const glm::vec2 d = q - p;
    const float t = std::clamp(((x - p.x) * d.x + (y - p.y) * d.y) / (d.x * d.x + d.y * d.y), 0.0f, 1.0f);
    const float ex = x - (p.x + d.x * t), ey = y - (p.y + d.y * t);
    return ex * ex + ey * ey <= w * w / 4.0f;
  };
}

const Color32 kWhite{255, 255, 255, 255};

void RegisterSprite(const std::string& name, const std::function<void(engine::Texture&)>& draw, int size,
                    float border = 0.0f) {
  if (engine::ui::Sprites::Contains(name)) return;
  auto texture = std::make_shared<engine::Texture>(size, size);
  draw(*texture);
  engine::ui::Sprites::Register(name, texture, engine::ui::SpriteBorder{border, border, border, border});
}

// --- Building blocks ----------------------------------------------------------------------

RectTransform* Rt(GameObject* object) { return static_cast<RectTransform*>(object->transform()); }

// A rectangle of a fixed size centred at a point of its parent's middle (the view roots are
// plain transforms, so children place themselves from the root's origin).
GameObject* Element(const char* name, Transform* parent, glm::vec2 position, glm::vec2 size) {
  GameObject* object = GameObject::Create(name, parent, std::make_unique<RectTransform>());
  Rt(object)->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  Rt(object)->SetSizeDelta(size);
  Rt(object)->SetAnchoredPosition(position);
  return object;
}

// Stretched over the whole parent.
GameObject* Fill(const char* name, Transform* parent) {
  GameObject* object = GameObject::Create(name, parent, std::make_unique<RectTransform>());
  Rt(object)->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  Rt(object)->SetSizeDelta({0.0f, 0.0f});
  return object;
}

engine::ui::Image* SlicedImage(GameObject* object, const char* sprite, Color color) {
  auto* image = object->AddComponent<engine::ui::Image>();
  image->SetSprite(sprite);
  image->type = engine::ui::ImageType::Sliced;
  image->SetColor(color);
  return image;
}

engine::ui::Text* Label(const char* name, Transform* parent, glm::vec2 position, glm::vec2 size, int fontSize,
                        Color color, bool bold = false) {
  GameObject* object = Element(name, parent, position, size);
  auto* text = object->AddComponent<engine::ui::Text>();
  text->fontSize = fontSize;
  text->fontStyle = bold ? engine::ui::FontStyle::Bold : engine::ui::FontStyle::Normal;
  text->alignment = engine::TextAnchor::MiddleCenter;
  text->SetColor(color);
  text->raycastTarget = false;
  return text;
}

struct MadeButton {
  GameObject* object;
  engine::ui::Button* button;
  engine::ui::Text* label;
};

MadeButton MakeButton(const char* name, Transform* parent, glm::vec2 position, glm::vec2 size, Color color) {
  GameObject* object = Element(name, parent, position, size);
  auto* image = SlicedImage(object, "Views/Button", color);
  auto* button = object->AddComponent<engine::ui::Button>();
  button->SetTargetGraphic(image);
  auto* label = Label("Label", object->transform(), {0.0f, 0.0f}, size - glm::vec2(16.0f, 8.0f), 28,
                      Color::White(), true);
  return {object, button, label};
}

GameObject* MakePanel(GameObject& root, glm::vec2 size) {
  GameObject* panel = Element("Panel", root.transform(), {0.0f, 0.0f}, size);
  SlicedImage(panel, "Views/Panel", kPanel);
  return panel;
}

// --- Templates ----------------------------------------------------------------------------

void BuildDialog(GameObject& root) {
  auto* view = root.AddComponent<InfoViewController>();
  GameObject* panel = MakePanel(root, {620.0f, 460.0f});
  Transform* p = panel->transform();

  GameObject* bar = Element("TopBar", p, {0.0f, 190.0f}, {620.0f, 80.0f});
  view->topBar = SlicedImage(bar, "Views/Panel", kTopBar);
  view->titleText = Label("Title", bar->transform(), {0.0f, 0.0f}, {500.0f, 64.0f}, 30, Color::White(), true);
  GameObject* cross = Element("CrossButton", bar->transform(), {270.0f, 0.0f}, {56.0f, 56.0f});
  auto* crossImage = cross->AddComponent<engine::ui::Image>();
  crossImage->SetSprite("Views/Cross");
  auto* crossButton = cross->AddComponent<engine::ui::Button>();
  crossButton->SetTargetGraphic(crossImage);
  crossButton->onClick.Subscribe(view, &InfoViewController::CrossButtonButtonClicked);

  GameObject* icon = Element("InfoIcon", p, {0.0f, 105.0f}, {76.0f, 76.0f});
  auto* iconImage = icon->AddComponent<engine::ui::Image>();
  iconImage->SetSprite("Views/DialogIcon");
  iconImage->raycastTarget = false;
  // The icon's colour is its tint, which the dialog cross-fades by kind.
  iconImage->SetTint(kInfoBlue);
  view->infoIcon = iconImage;

  view->descText = Label("Description", p, {0.0f, -20.0f}, {560.0f, 160.0f}, 24, kInk);

  MadeButton ok = MakeButton("OkButton", p, {0.0f, -170.0f}, {240.0f, 72.0f}, kGreen);
  ok.button->onClick.Subscribe(view, &InfoViewController::OkButtonButtonClicked);
  view->btnGO = ok.object;
  view->btnText = ok.label;

  MadeButton left = MakeButton("LeftButton", p, {-140.0f, -170.0f}, {240.0f, 72.0f}, kRed);
  left.button->onClick.Subscribe(view, &InfoViewController::LeftButtonButtonClicked);
  view->LeftBtnGO = left.object;
  view->LeftBtnText = left.label;
  left.object->SetActive(false);

  MadeButton right = MakeButton("RightButton", p, {140.0f, -170.0f}, {240.0f, 72.0f}, kGreen);
  right.button->onClick.Subscribe(view, &InfoViewController::RightButtonButtonClicked);
  view->rightBtnGO = right.object;
  view->rightBtnText = right.label;
  right.object->SetActive(false);
}

void BuildQuitPrompt(GameObject& root) {
  auto* view = root.AddComponent<GameQuitView>();
  Transform* p = MakePanel(root, {600.0f, 400.0f})->transform();
  view->headerText = Label("Header", p, {0.0f, 130.0f}, {540.0f, 70.0f}, 32, kInk, true);
  view->discriptionText = Label("Description", p, {0.0f, 25.0f}, {540.0f, 130.0f}, 24, kInk);
  MadeButton yes = MakeButton("YesButton", p, {-135.0f, -125.0f}, {230.0f, 72.0f}, kRed);
  yes.button->onClick.Subscribe(view, &GameQuitView::QuitGameClicked);
  view->yesButtonText = yes.label;
  MadeButton no = MakeButton("NoButton", p, {135.0f, -125.0f}, {230.0f, 72.0f}, kGreen);
  no.button->onClick.Subscribe(view, &GameQuitView::OnClose);
  view->noButtonText = no.label;
}

void BuildInternetWarning(GameObject& root) {
  auto* view = root.AddComponent<InternetWarningView>();
  Transform* p = MakePanel(root, {600.0f, 440.0f})->transform();
  view->titleText = Label("Title", p, {0.0f, 165.0f}, {540.0f, 64.0f}, 32, kInk, true);
  GameObject* icon = Element("Icon", p, {0.0f, 75.0f}, {96.0f, 96.0f});
  auto* iconImage = icon->AddComponent<engine::ui::Image>();
  iconImage->SetSprite("Views/WarningIcon");
  iconImage->raycastTarget = false;
  view->icon = iconImage;
  view->warningText = Label("WarningText", p, {0.0f, -40.0f}, {540.0f, 110.0f}, 24, kInk);
  MadeButton ok = MakeButton("OkButton", p, {0.0f, -155.0f}, {230.0f, 72.0f}, kGreen);
  ok.button->onClick.Subscribe(view, &InternetWarningView::OnPressCloseBtn);
  view->btnText = ok.label;
}

void BuildStandIn(GameObject& root, const std::string& titleKey) {
  auto* view = root.AddComponent<StandInView>();
  view->titleKey = titleKey;
  Transform* p = MakePanel(root, {560.0f, 340.0f})->transform();
  view->titleText = Label("Title", p, {0.0f, 70.0f}, {500.0f, 120.0f}, 32, kInk, true);
  MadeButton close = MakeButton("CloseButton", p, {0.0f, -100.0f}, {220.0f, 72.0f}, kGreen);
  close.button->onClick.Subscribe(view, &StandInView::OnPressCloseBtn);
  view->closeButtonText = close.label;
}

const std::map<std::string, std::string>& TitleKeys() {
  static const std::map<std::string, std::string> keys = {
      // Ordinary views.
      {"HouseView", "ShearingCenter"},
      {"UpgradeHouseView", "Upgrade"},
      {"ShippingDepotView", "ShippingDepot"},
      {"UpgradeVehicleView", "Vehicle"},
      {"SilosView", "GrainSilos"},
      {"SiloWelcomeBackView", "WelcomeBack"},
      {"ResearchesView", "Research"},
      {"F2PNotificationViewNew", "LuckyDraw"},
      {"LevelProgressionView", "UpgradeWool"},
      {"StatsView", "Stats"},
      {"PrestigeView", "Prestige"},
      {"MainMenuView", "MainMenu"},
      {"BoostsView", "BoostsHeading"},
      {"SettingsView", "Settings"},
      {"ShopView", "TheShop"},
      {"PiggyBankView", "PiggyBank"},
      {"DailyBonusView", "YourDailyGift"},
      {"RateUsView", "RateUS"},
      {"MissionsView", "CurrentMission"},
      {"PermitShopView", "PermitShopNotificationHeading"},
      {"DragonDenView", "DogKennelNotificationHeading"},
      {"PrestigeMonumentView", "Monument"},
      {"StarterPackView", "StarterPackTitleLocalNotification1"},
      {"RandomPackView", "RandomTitleLocalNotification1"},
      {"TrophyCabnetUnlocked", "TrophyCabnetInfoTitle"},
      {"MapScreenShotView", "MapScreenShotShareTextHeader"},
      {"BaseBuildingView", "BaseBuildingViewHeading"},
      {"builderOrbsInfoView", "BuilderOrbsInfoHeading"},
      {"IsoExpansionScreenShotView", "BaseBuildingScreenShotShareTextHeader"},
      {"NotEnoughBuilderOrbsView", "NotEnoughBuilderOrbsHeading"},
      {"CastleNotUpdgradeableView", "CastleNotUpgradeableHeading"},
      // Notification views.
      {"HouseWarningView", "HeaderHouseWarningText"},
      {"ShippingDepotWarningView", "ShippingDepot"},
      {"DeliveryPackageView", "RandomGift"},
      {"NewsView", "NewspaperName1-1"},
      {"ResearchNotificationView", "Research"},
      {"WatchVideoView", "WatchVideo"},
      {"TapResearchSurveyView", "Survey"},
      {"HatcheryFillNotificationView", "HeaderHouseWarningText"},
      {"HatcheryEmptyNotificationView", "HeaderHouseWarningText"},
      {"MissionCompletedView", "MissionCompleted"},
      {"PrestigeAvailableNotificationView", "Prestige"},
      {"LevelUpgradeAvialableNotificationView", "UpgradeWool"},
      {"BoostAvailableNotificationView", "BoostsHeading"},
      {"EpicResearchNotificationView", "EpicResearches"},
      {"EasterDogView", "IntroducingBunny"},
      {"EasterStorkView", "HappyEaster"},
      {"BankLevelView", "PiggyBank"},
      {"TrophyCabnetView", "TrophyCabnetNotificationTitle"},
      {"PrestigeMonumentNotificationView", "Monument"},
      {"DogKennelView", "DogKennelNotificationHeading"},
      {"BaseBuildingNotificationView", "BaseBuildingNotificationHeading"},
      {"BaseBuildingUpgradeNotificationView", "BaseBuildingUpgradeHeading"},
      {"GPSignInNotificationView", "GPSignInTitleText"},
      {"ViralityOnBoardingView", "HireDetective"},
      {"ShareUnlockedNewPet", "NewPet"},
  };
  return keys;
}

void RegisterStandIn(const std::string& name) {
  const std::string path = "NotificationViews/" + name;
  if (engine::Templates::Exists(path)) return;
  const std::string key = StandInTitleKey(name);
  engine::Templates::Register(path, [key](GameObject& root) { BuildStandIn(root, key); });
}

}  // namespace

std::string StandInTitleKey(const std::string& templateName) {
  const auto& keys = TitleKeys();
  auto it = keys.find(templateName);
  return it == keys.end() ? "Info" : it->second;
}

engine::Camera* UICamera() {
  if (GameObject* existing = GameObject::Find(kUICameraName))
    if (auto* camera = existing->GetComponent<engine::Camera>()) return camera;
  GameObject* object = GameObject::Create(kUICameraName);
  object->transform()->SetPosition({0.0f, 8.0f, -kPlaneDistance});
  auto* camera = object->AddComponent<engine::Camera>();
  camera->fieldOfView = 60.0f;
  camera->nearClipPlane = 1.0f;
  camera->farClipPlane = 2.0f * kPlaneDistance;
  // It only carries the UI: no world objects, and the world drawn before it stays.
  camera->cullingMask = 0;
  camera->clearFlags = engine::CameraClearFlags::Nothing;
  camera->depth = 100.0f;
  return camera;
}

engine::ui::Canvas* MakeUICanvas(const std::string& name, int sortingOrder, engine::Transform* parent) {
  GameObject* object = GameObject::Create(name, parent, std::make_unique<RectTransform>());
  auto* canvas = object->AddComponent<engine::ui::Canvas>();
  canvas->SetRenderMode(engine::ui::RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(UICamera());
  canvas->SetPlaneDistance(kPlaneDistance);
  canvas->sortingOrder = sortingOrder;
  object->AddComponent<engine::ui::CanvasScaler>();
  return canvas;
}

void RegisterViewSprites() {
  RegisterSprite("Views/Panel", [](engine::Texture& t) { Paint(t, RoundedBox(0, 0, 48, 48, 16), kWhite); }, 48, 18.0f);
  RegisterSprite("Views/Button", [](engine::Texture& t) {
    Paint(t, RoundedBox(0, 0, 48, 48, 14), {205, 205, 205, 255});  // a darker lip along the bottom
    Paint(t, RoundedBox(0, 4, 48, 48, 14), kWhite);
  }, 48, 18.0f);
  RegisterSprite("Views/Cross", [](engine::Texture& t) {
    Paint(t, Circle(32, 32, 30), {255, 255, 255, 70});
    Paint(t, Bar({18, 18}, {46, 46}, 8), kWhite);
    Paint(t, Bar({18, 46}, {46, 18}, 8), kWhite);
  }, 64);
  RegisterSprite("Views/DialogIcon", [](engine::Texture& t) {
    Paint(t, Circle(32, 32, 30), kWhite);
    Punch(t, Circle(32, 47, 5.5f));
    Punch(t, RoundedBox(27, 11, 37, 39, 3));
  }, 64);
  RegisterSprite("Views/WarningIcon", [](engine::Texture& t) {
    Paint(t, Triangle({32, 62}, {2, 6}, {62, 6}), {255, 168, 0, 255});
    Paint(t, RoundedBox(28.5f, 25, 35.5f, 50, 3), {70, 45, 10, 255});
    Paint(t, Circle(32, 16, 4.5f), {70, 45, 10, 255});
  }, 64);
}

void RegisterViewTemplates() {
  engine::Templates::Register("NotificationViews/DialogView", BuildDialog);
  engine::Templates::Register("NotificationViews/GameQuitMessageView", BuildQuitPrompt);
  engine::Templates::Register("NotificationViews/InternetWarningView", BuildInternetWarning);
  for (int i = 0; i < kViewCount; ++i) RegisterStandIn(std::string(ViewName(View(i))));
  for (int i = 0; i < kNotificationViewTypeCount; ++i)
    RegisterStandIn(std::string(NotificationViewTypeName(NotificationViewType(i))));
}

GameObject* BuildViews() {
  RegisterViewSprites();
  RegisterViewTemplates();
  engine::ui::Canvas* canvas = MakeUICanvas("Views", kViewsSortingOrder);
  GameObject* views = canvas->gameObject();

  // Behind the open views: dims the farm and the HUD and takes every touch that misses a view.
  GameObject* blocker = Fill("Blocker", views->transform());
  auto* dim = blocker->AddComponent<engine::ui::Image>();
  dim->SetColor(Color(0.0f, 0.0f, 0.0f, 0.0f));
  dim->raycastTarget = true;
  blocker->SetActive(false);

  GameObject* panel = Fill("ViewsPanel", views->transform());

  auto* controller = views->AddComponent<ViewController>();
  controller->viewsPanel = panel->transform();
  controller->blockerView = blocker;
  controller->UIbgImage = dim;
  return views;
}

}  // namespace views_scene
