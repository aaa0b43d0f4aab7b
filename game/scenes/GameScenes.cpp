#include "game/scenes/GameScenes.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Color.h"
#include "engine/math/Rotation.h"
#include "engine/nav/NavSurface.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/core/ApplicationController.h"
#include "game/core/Constants.h"
#include "game/core/RoutineRunner.h"
#include "game/farm/CameraEffectsController.h"
#include "game/farm/CartController.h"
#include "game/farm/DogHouseController.h"
#include "game/farm/ForkLiftersController.h"
#include "game/farm/IsoRef.h"
#include "game/farm/LittleDragonCaveController.h"
#include "game/farm/SiloIsoRef.h"
#include "game/farm/SnowController.h"
#include "game/farm/TrainController.h"
#include "game/offers/EasterIsoController.h"
#include "game/offers/IAPManager.h"
#include "game/offers/PermitShopController.h"
#include "game/progression/IsoMapExpansionController.h"
#include "game/progression/ResearchIsoRef.h"
#include "game/progression/TrophyCabnetIsoRef.h"
#include "game/scenes/ErrorHooksScene.h"
#include "game/scenes/BirdsScene.h"
#include "game/scenes/BanksScene.h"
#include "game/scenes/BoostsScene.h"
#include "game/scenes/DailyGiftScene.h"
#include "game/scenes/EasterScene.h"
#include "game/scenes/F2PScene.h"
#include "game/scenes/SpinWheelScene.h"
#include "game/scenes/SurveyScene.h"
#include "game/scenes/AdsScene.h"
#include "game/scenes/PacksScene.h"
#include "game/scenes/PermitShopScene.h"
#include "game/scenes/ShopScene.h"
#include "game/scenes/SubscriptionScene.h"
#include "game/scenes/SignInScene.h"
#include "game/scenes/NewsScene.h"
#include "game/scenes/PromptsScene.h"
#include "game/scenes/LiveOpsScene.h"
#include "game/scenes/ViralityScene.h"
#include "game/scenes/ScreenshotScene.h"
#include "game/scenes/BubblesScene.h"
#include "game/scenes/CameraScene.h"
#include "game/scenes/DepotMenusScene.h"
#include "game/scenes/DogsScene.h"
#include "game/scenes/FarmLifeScene.h"
#include "game/scenes/FarmScene.h"
#include "game/scenes/HouseMenusScene.h"
#include "game/scenes/HudScene.h"
#include "game/scenes/IconsScene.h"
#include "game/scenes/InputScene.h"
#include "game/scenes/IntroScene.h"
#include "game/scenes/IslandScene.h"
#include "game/scenes/IslandViewsScene.h"
#include "game/scenes/KennelScene.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/MissionScene.h"
#include "game/scenes/PrestigeScene.h"
#include "game/scenes/Palette.h"
#include "game/scenes/ProgressionBuildingsScene.h"
#include "game/scenes/ResearchScene.h"
#include "game/scenes/RewardScene.h"
#include "game/scenes/SiloViewsScene.h"
#include "game/scenes/SilosScene.h"
#include "game/scenes/TabsScene.h"
#include "game/scenes/TrainScene.h"
#include "game/scenes/TrophyScene.h"
#include "game/scenes/TutorialScene.h"
#include "game/scenes/ViewsScene.h"
#include "game/scenes/WoolLevelScene.h"
#include "game/progression/LevelUpgradeAnimation.h"
#include "game/ui/SoundControllerSetup.h"
#include "game/ui/HUDTabButtons.h"
#include "game/ui/HudPanelViewController.h"
#include "game/ui/NewHudViewsController.h"
#include "game/ui/NotificationViewController.h"
#include "game/ui/RewardViewController.h"
#include "game/ui/TabViewController.h"
#include "game/ui/UIButtonBoostInactivity.h"
#include "game/ui/UIButtonMenuInactivity.h"
#include "game/ui/UIAnimateHUD.h"
#include "game/ui/UIButtonMissionInactivity.h"
#include "game/ui/UIButtonResearchInactivity.h"
#include "game/ui/ViewController.h"

namespace game_scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::Transform;

const Color kGrass(0.46f, 0.68f, 0.32f, 1.0f);
const Color kSky(0.62f, 0.80f, 0.93f, 1.0f);
const Color kStone(0.62f, 0.60f, 0.56f, 1.0f);
using palette::kWood;
using palette::kRoof;
const Color kMarker(0.85f, 0.85f, 0.30f, 1.0f);


// A scene-placed controller of a later feature: its object, with a small marker solid so
// the window shows where it stands.
template <class T>
T* Placed(const char* name, Transform* parent, const glm::vec3& at, Color color = kMarker) {
  GameObject* object = FarmScene::Solid(name, parent, at, glm::vec3(1.5f), color);
  return object->AddComponent<T>();
}

// The HUD over the farm, under the views: the panel with its counters, bars and clone
// button, the tab bar and panel, the bubble column; set into the view stack.
void BuildHud(ViewController& views, Transform* ui) {
  HudPanelViewController* panel = hud_scene::BuildHud();
  Transform* hudRoot = panel->transform();
  hudRoot->SetParent(ui, false);
  views.hudPanelViewController = panel;
  TabViewController* tabs = tabs_scene::BuildTabs(hudRoot);
  views.tabViewController = tabs;
  views.newHudViewsController = tabs->newHudViewsController.Get();
  panel->tabViewController = tabs;
  // The tab bar is the HUD's bottom bar: it leaves and comes back with the other bars, so the
  // island's own HUD has the screen's bottom to itself.
  if (UIAnimateHUD* slide = panel->uiAnimateHUD.Get()) slide->bottomBar = tabs->btnsContainer;
  views.notificationViewController = bubbles_scene::BuildBubbleColumn(hudRoot);
  // The buttons a player should not forget hop while left alone.
  if (Transform* buttons = tabs->btnsContainer.Get()) {
    if (Transform* menu = buttons->GetChild(std::size_t(HUDTabButtons::Menu)))
      menu->gameObject()->AddComponent<UIButtonMenuInactivity>();
    if (Transform* boost = buttons->GetChild(std::size_t(HUDTabButtons::Boost)))
      boost->gameObject()->AddComponent<UIButtonBoostInactivity>();
    if (Transform* mission = buttons->GetChild(std::size_t(HUDTabButtons::Mission)))
      mission->gameObject()->AddComponent<UIButtonMissionInactivity>();
    if (Transform* research = buttons->GetChild(std::size_t(HUDTabButtons::Research)))
      research->gameObject()->AddComponent<UIButtonResearchInactivity>();
  }
  // Rewards fly over the views too: their own canvas above the views'.
  engine::ui::Canvas* rewards = views_scene::MakeUICanvas("Rewards", views_scene::kViewsSortingOrder + 10, ui);
  RewardViewController* reward = reward_scene::BuildRewardLayer(rewards->transform());
  reward->cashIcon = panel->cashIcon;
  views.rewardViewController = reward;
  subscription_scene::BuildSubscription(*panel, ui);
  views.levelUpgradeAnimation = wool_level_scene::BuildLevelUpgradeAnimation(ui);
  easter_scene::AttachEasterHud(*panel, dynamic_cast<NotificationViewController*>(views.notificationViewController));
  // The island's HUD, shown in place of this one while the camera is on the island.
  island_views_scene::BuildIslandHud(views, ui);
}

}  // namespace

void BuildGameEnvironment() {
  // The error hooks first, so the first exception of the scene is reported.
  BuildErrorHooks();
  camera_scene::BuildCameras();

  // The ground the sheep walk on, under the whole farm.
  const glm::vec3 groundCentre = (FarmScene::kGroundMin + FarmScene::kGroundMax) * 0.5f;
  const glm::vec3 groundSize = FarmScene::kGroundMax - FarmScene::kGroundMin;
  GameObject* ground = FarmScene::Solid("GroundSurface", nullptr, groundCentre, {groundSize.x / 10.0f, 1.0f, groundSize.z / 10.0f},
                                        kGrass, ShapeKind::Plane);
  ground->GetComponent<engine::Shape>()->lit = false;
  ground->AddComponent<engine::NavSurface>();  // the plane's 10 x 10, scaled like it

  // The world root and its reference holder.
  GameObject* worldObject = GameObject::Create("World");
  worldObject->SetTag("World");
  auto* isoRef = worldObject->AddComponent<IsoRef>();
  Transform* world = worldObject->transform();
  isoRef->world = world;
  FarmScene scene{world, isoRef};

  // Scene services.
  GameObject* runner = GameObject::Create("RoutineRunner");
  isoRef->routineRunner = runner->AddComponent<RoutineRunner>();
  GameObject::Create("ApplicationController")->AddComponent<ApplicationController>();
  liveops_scene::BuildLiveOpsInbox();
  // The shop: the store's one listener, initialising it as it wakes.
  GameObject::Create("IAPManager")->AddComponent<IAPManager>();
  // The interface's root: the views canvas (and the HUD), hidden with the world while the
  // intro holds the scene back.
  GameObject* ui = GameObject::Create("UI");
  icons_scene::BuildIcons();
  menu_scene::RegisterMenuTemplates();  // before the views and the tabs fill in stand-ins
  wool_level_scene::RegisterWoolLevelTemplates();
  silo_views_scene::RegisterSiloViews();
  depot_menus_scene::RegisterDepotMenus();
  house_menus_scene::RegisterHouseMenus();
  kennel_scene::RegisterKennelViews();
  prestige_scene::RegisterPrestigeViews();
  research_scene::RegisterResearchViews();
  mission_scene::RegisterMissionViews();
  trophy_scene::RegisterTrophyViews();
  island_views_scene::RegisterIslandViews();
  boosts_scene::RegisterBoostViews();
  spin_wheel_scene::RegisterSpinWheelViews();
  f2p_scene::RegisterF2PViews();
  daily_gift_scene::RegisterDailyGiftViews();
  banks_scene::RegisterBankViews();
  easter_scene::RegisterEasterViews();
  survey_scene::RegisterSurveyViews();
  ads_scene::RegisterAdsViews();
  shop_scene::RegisterShopViews();
  packs_scene::RegisterPackViews();
  subscription_scene::RegisterSubscriptionViews();
  permit_shop_scene::RegisterPermitShopViews();
  sign_in_scene::RegisterSignInViews();
  news_scene::RegisterNewsViews();
  prompts_scene::RegisterPromptViews();
  liveops_scene::RegisterLiveOpsViews();
  virality_scene::RegisterViralityViews();
  screenshot_scene::RegisterScreenshotViews();
  GameObject* views = views_scene::BuildViews();
  views->transform()->SetParent(ui->transform(), false);
  BuildHud(*views->GetComponent<ViewController>(), ui->transform());
  CreateSoundController(nullptr);
  GameObject* boosts = GameObject::Create("Boosts");
  isoRef->boosts = boosts;
  intro_scene::BuildIntro(ui, worldObject);
  sign_in_scene::BuildThirdPartyRefs(nullptr);

  // The farm's parts.
  BuildFactoryAndFlock(scene);
  BuildHouses(scene);
  BuildShippingDepot(scene);

  // Research centre: the anchor of the building, whose model research places by level.
  GameObject* research = FarmScene::Empty("ResearchCenter", world, FarmScene::kResearchCenterPosition);
  isoRef->researchCenter = research->transform();
  isoRef->researchIsoRef = research->AddComponent<ResearchIsoRef>();
  progression_buildings::BuildResearchCenterModels(*isoRef->researchIsoRef);

  // Silos: the object that receives the pause handler, and the ten silos.
  isoRef->siloIsoRef = silos_scene::BuildSilos(world);
  isoRef->silos = isoRef->siloIsoRef->transform();

  // Birds.
  birds_scene::BuildBirds(scene);

  // Controllers of later features, placed in the scene.
  Transform* placed = FarmScene::Empty("ScenePlaced", world)->transform();
  isoRef->permitShopController = permit_shop_scene::BuildPermitShop(placed, {314.0f, 0.0f, 20.0f});
  kennel_scene::BuildKennel(scene);
  progression_buildings::BuildMonumentModels(*prestige_scene::BuildMonument(scene));
  isoRef->trainController = train_scene::BuildTrain(world);
  isoRef->isoMapExpansionController = Placed<IsoMapExpansionController>("Island", placed, {0.0f, 0.75f, 60.0f});
  isoRef->easterIsoController = Placed<EasterIsoController>("EasterProps", placed, {320.0f, 0.75f, 35.0f});
  easter_scene::BuildEasterProps(*isoRef->easterIsoController);
  isoRef->trophyCabnetIsoRef = Placed<TrophyCabnetIsoRef>("TrophyCabinet", placed, Constants::TrophyCabnetModel + glm::vec3(0, 0.75f, 25.0f));

  // The farm dog's cave and anchors, the dog templates and the island's dogs.
  dogs_scene::BuildDogs(scene);
  // The base-building island: its ground, building sites and effects.
  island_scene::BuildIsland(scene);
  // The farm and island picture rigs, once the island has named its layer.
  screenshot_scene::BuildScreenshotRigs();

  // The cart, forklifts, snow, trees and water, and the developer panel.
  farm_life_scene::BuildFarmLife(scene);

  // The first-run tutorial: its overlay in the HUD, its flock and its dormant vehicle.
  tutorial_scene::BuildTutorial(scene, *views->GetComponent<ViewController>());

  // Last: the touch input makes the scene-placed buildings tappable too.
  input_scene::BuildInput();
}

void RegisterGameScenes() {
  engine::SceneManager::RegisterScene(kLoadingScene, loading_scene::BuildLoading);
  engine::SceneManager::RegisterScene(kGameScene, BuildGameEnvironment);
}

}  // namespace game_scenes
