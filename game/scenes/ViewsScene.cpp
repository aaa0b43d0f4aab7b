#include "game/scenes/ViewsScene.h"

#include "game/scenes/UiBuild.h"

#include <map>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/objects/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/GameQuitView.h"
#include "game/ui/HudPanelViewController.h"
#include "game/ui/RewardViewController.h"
#include "game/ui/TabViewController.h"
#include "game/ui/InfoViewController.h"
#include "game/ui/InternetWarningView.h"
#include "game/ui/NotificationViewType.h"
#include "game/ui/StandInView.h"
#include "game/ui/View.h"
#include "game/ui/ViewController.h"

namespace views_scene {

namespace {

using namespace ui_build;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::ui::RectTransform;

// --- Templates ----------------------------------------------------------------------------

void BuildDialog(GameObject& root) {
  // The component comes first because the buttons subscribe to its methods and its fields receive
  // the parts as they are made.
  auto* view = root.AddComponent<InfoViewController>();
  GameObject* panel = MakePanel(root, {620.0f, 460.0f});
  Transform* p = panel->transform();

  // The band is flush with the panel: centred at 190 and 80 high, it ends at 230, half of the
  // panel's height of 460.
  GameObject* bar = Element("TopBar", p, {0.0f, 190.0f}, {620.0f, 80.0f});
  view->topBar = SlicedImage(bar, "Views/Panel", kTopBar);
  view->titleText = Label("Title", bar->transform(), {0.0f, 0.0f}, {500.0f, 64.0f}, 30, Color::White(), true);
  // The cross is a child of the band, so its position counts from the band's middle: 270 puts it
  // from 242 to 298, inside the half width of 310.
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

  // The dialog holds two button layouts in the same row. This one spans -120 to 120 and is active
  // from the start.
  MadeButton ok = MakeButton("OkButton", p, {0.0f, -170.0f}, {240.0f, 72.0f}, kGreen);
  ok.button->onClick.Subscribe(view, &InfoViewController::OkButtonButtonClicked);
  view->btnGO = ok.object;
  view->btnText = ok.label;

  // The pair spans -260 to -20 and 20 to 260, overlapping the single button. Both therefore start
  // inactive, and whoever shows them has to hide the OK button through btnGO.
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
  // The quitting answer is the red button on the left, the staying one the green button on the
  // right; they leave a gap of 40 units. Header, text and button labels are left for the view to
  // fill.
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
  // The panel builder fills the view's fields, so the view must exist before this call; the
  // returned button is subscribed here because the builder knows nothing of this view's handler.
  BuildWarningPanel(root, *view).button->onClick.Subscribe(view, &InternetWarningView::OnPressCloseBtn);
}

// Stores the title's language key, not a text, in the view; both labels are created without text.
void BuildStandIn(GameObject& root, const std::string& titleKey) {
  auto* view = root.AddComponent<StandInView>();
  view->titleKey = titleKey;
  Transform* p = MakePanel(root, {560.0f, 340.0f})->transform();
  view->titleText = Label("Title", p, {0.0f, 70.0f}, {500.0f, 120.0f}, 32, kInk, true);
  MadeButton close = MakeButton("CloseButton", p, {0.0f, -100.0f}, {220.0f, 72.0f}, kGreen);
  close.button->onClick.Subscribe(view, &StandInView::OnPressCloseBtn);
  view->closeButtonText = close.label;
}

// Maps a template's name, without its "NotificationViews/" prefix, to a language key. The names
// must match those from ViewName and NotificationViewTypeName letter for letter, unusual spellings
// included, or the lookup falls back to the general title. The map is a function static: it is
// built on the first call, and the returned reference stays valid afterwards.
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

// Adds a placeholder for one id. For "HouseView" it registers "NotificationViews/HouseView" with
// the title key "ShearingCenter".
void RegisterStandIn(const std::string& name) {
  const std::string path = "NotificationViews/" + name;
  // A feature's own template wins when it was registered earlier. The same check skips names that
  // occur in both id lists.
  if (engine::Templates::Exists(path)) return;
  const std::string key = StandInTitleKey(name);
  // The key is captured by copy because the builder runs after this function has returned and its
  // locals are gone.
  engine::Templates::Register(path, [key](GameObject& root) { BuildStandIn(root, key); });
}

}  // namespace

// The three controllers share one plain object, which gets no canvas and no visuals. The view
// stack's fields are overwritten, so this is not for a scene whose real HUD is already attached.
void AttachHudStandIns(ViewController& controller) {
  GameObject* hud = GameObject::Create("HUD");
  controller.hudPanelViewController = hud->AddComponent<HudPanelViewController>();
  controller.tabViewController = hud->AddComponent<TabViewController>();
  controller.rewardViewController = hud->AddComponent<RewardViewController>();
}

// "MissionsView" gives "CurrentMission"; a name missing from the table gives "Info" and is not
// treated as an error.
std::string StandInTitleKey(const std::string& templateName) {
  const auto& keys = TitleKeys();
  auto it = keys.find(templateName);
  return it == keys.end() ? "Info" : it->second;
}

engine::Camera* UICamera() {
  // An object of that name counts only if it carries a camera; otherwise a new one is created
  // beside it.
  if (GameObject* existing = GameObject::Find(kUICameraName))
    if (auto* camera = existing->GetComponent<engine::Camera>()) return camera;
  GameObject* object = GameObject::Create(kUICameraName);
  // Standing one plane distance back from z = 0 puts the canvas plane exactly on z = 0.
  object->transform()->SetPosition({0.0f, 8.0f, -kPlaneDistance});
  auto* camera = object->AddComponent<engine::Camera>();
  // At distance 100 a 60 degree view is 2 * 100 * tan(30°), about 115.5 world units high. Changing
  // the angle or the distance changes the world size of the canvases and of anything placed by
  // world position on them.
  camera->fieldOfView = 60.0f;
  camera->nearClipPlane = 1.0f;
  // The canvas plane lies at half of this depth, well between near and far, so views may move or
  // tilt towards either side without being clipped.
  camera->farClipPlane = 2.0f * kPlaneDistance;
  // It only carries the UI: no world objects, and the world drawn before it stays.
  camera->cullingMask = 0;
  camera->clearFlags = engine::CameraClearFlags::Nothing;
  // Cameras draw in order of depth, so this one comes after those with a depth below 100.
  camera->depth = 100.0f;
  return camera;
}

engine::ui::Canvas* MakeUICanvas(const std::string& name, int sortingOrder, engine::Transform* parent) {
  // A canvas object needs a RectTransform, since the children's anchors are measured against its
  // rectangle.
  GameObject* object = GameObject::Create(name, parent, std::make_unique<RectTransform>());
  auto* canvas = object->AddComponent<engine::ui::Canvas>();
  canvas->SetRenderMode(engine::ui::RenderMode::ScreenSpaceCamera);
  // The first canvas creates the camera and later ones find it. Sharing it is what makes their
  // sorting orders comparable.
  canvas->SetWorldCamera(UICamera());
  canvas->SetPlaneDistance(kPlaneDistance);
  canvas->sortingOrder = sortingOrder;
  object->AddComponent<engine::ui::CanvasScaler>();
  return canvas;
}

void RegisterViewTemplates() {
  engine::Templates::Register("NotificationViews/DialogView", BuildDialog);
  engine::Templates::Register("NotificationViews/GameQuitMessageView", BuildQuitPrompt);
  engine::Templates::Register("NotificationViews/InternetWarningView", BuildInternetWarning);
  // The casts rely on the ids of both enums running from 0 without gaps up to their counts.
  for (int i = 0; i < kViewCount; ++i) RegisterStandIn(std::string(ViewName(View(i))));
  for (int i = 0; i < kNotificationViewTypeCount; ++i)
    RegisterStandIn(std::string(NotificationViewTypeName(NotificationViewType(i))));
}

GameObject* BuildViews() {
  UseGameSprites();
  RegisterViewTemplates();
  engine::ui::Canvas* canvas = MakeUICanvas("Views", kViewsSortingOrder);
  GameObject* views = canvas->gameObject();

  // Behind the open views: dims the farm and the HUD and takes every touch that misses a view.
  GameObject* blocker = Fill("Blocker", views->transform());
  auto* dim = blocker->AddComponent<engine::ui::Image>();
  // The blocker starts fully transparent; the controller gets this image as UIbgImage and can fade
  // it in.
  dim->SetColor(Color(0.0f, 0.0f, 0.0f, 0.0f));
  dim->raycastTarget = true;
  // While active it would swallow the touches meant for the farm, so it stays off as long as no
  // view is open.
  blocker->SetActive(false);

  // Created after the blocker, so the views parented here draw over it and receive touches first.
  GameObject* panel = Fill("ViewsPanel", views->transform());

  // Only the canvas parts are set here. The controller's HUD fields stay unset until a HUD or
  // AttachHudStandIns fills them.
  auto* controller = views->AddComponent<ViewController>();
  controller->viewsPanel = panel->transform();
  controller->blockerView = blocker;
  controller->UIbgImage = dim;
  return views;
}

}  // namespace views_scene
