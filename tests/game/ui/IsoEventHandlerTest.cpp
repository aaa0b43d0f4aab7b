// The world tap router: the HUD bands, the touch phases, birds, the UI and the view stack in
// the way, and the base reaction of a tapped building.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/core/DatabaseManager.h"
#include "game/farm/DroneController.h"
#include "game/farm/GenericInput.h"
#include "game/offers/PermitShopController.h"
#include "game/online/AnalyticsController.h"
#include "game/progression/PrestigeController.h"
#include "game/scenes/InputScene.h"
#include "game/scenes/UiBuild.h"
#include "game/scenes/ViewsScene.h"
#include "game/ui/GenericIsoEventHandler.h"
#include "game/ui/IsoEventHandler.h"
#include "game/ui/BuildViewController.h"
#include "game/ui/HUDTabButtons.h"
#include "game/ui/TabViewController.h"
#include "tests/game/ui/TabsFixture.h"
#include "tests/game/ui/ViewsFixture.h"

namespace {

// Counts its presses instead of opening a page.
class ProbeHandler : public GenericIsoEventHandler {
 public:
  // The count and the point are stored before the throw, so a press that throws still counts. The
  // exception test relies on this when it expects two presses after one broken tap and one good
  // one.
  void OnPress(const glm::vec3& hitPoint) override {
    ++presses;
    lastPoint = hitPoint;
    if (throws) throw std::runtime_error("the probe broke");
  }
  int presses = 0;
  glm::vec3 lastPoint{0.0f};
  bool throws = false;
};

// Distance to the middle of the wall, not to its face. The boxes are 1 deep, so the front stands
// at 20 - 0.5 = 19.5, and that is the depth a press on the wall reports.
constexpr float kWallDistance = 20.0f;

// Drives the router from end to end: injected input is turned into touch slots by GenericInput,
// the router casts through the camera into the scene, and the probes count what arrives. Two
// houses cover the whole view, so a tap that presses nothing was stopped by a rule and did not
// simply miss.
class IsoEventHandlerTest : public ViewsFixture {
 protected:
  void SetUp() override {
    ViewsFixture::SetUp();
    // Both this flag and the ISO touch switch must be on before a tap gets through. The gating
    // test turns each off on its own.
    Game().gameLoaded = true;
    Game().EnableISOTouch();
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    camera = cameraObject->AddComponent<engine::Camera>();
    // Two halves of a wall that fills the view, meeting at the screen's middle column.
    left = Box("LeftHouse", {-50.0f, 0.0f, kWallDistance}, {100.0f, 200.0f, 1.0f}, IsoObject::HouseBuilding);
    // Centred at x = 50 and 100 wide, this half spans 0 to 100, while the left one spans -100 to
    // 0. Both carry the same kind, which the test that slides from one house to the other needs.
    right = Box("RightHouse", {50.0f, 0.0f, kWallDistance}, {100.0f, 200.0f, 1.0f}, IsoObject::HouseBuilding);
    input_scene::BuildInput();
    // The router comes out of BuildInput, so the lookup has to follow it. The input adapter is
    // then taken from the router itself, so the tests read the very slots it routes.
    router = engine::Engine::Instance().FindObjectOfType<IsoEventHandler>();
    input = router->genericInput.Get();
  }
  // The screen size outlives the scene objects, and one test changes it, so it is put back for the
  // tests that follow.
  void TearDown() override {
    ViewsFixture::TearDown();
    engine::Screen::Reset();
  }

  // Collider and handler sit on the same object, so the ray's hit leads straight to the probe that
  // counts it.
  ProbeHandler* Box(const char* name, glm::vec3 at, glm::vec3 size, IsoObject kind) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform()->SetPosition(at);
    object->AddComponent<engine::BoxCollider>()->size = size;
    auto* handler = object->AddComponent<ProbeHandler>();
    handler->objectType = kind;
    return handler;
  }
  // A bird in front of the wall, right of the middle; its centre on the screen.
  glm::vec2 AddBird() {
    // At depth 10 the bird stands between the camera and the wall at 20. It spans x from 2.5 to
    // 3.5, so a press that went through it would land on the right house.
    bird = Box("Bird", {3.0f, 0.0f, 10.0f}, {1.0f, 1.0f, 1.0f}, IsoObject::Drone);
    const glm::vec3 at = camera->WorldToScreenPoint(bird->transform()->position());
    return {at.x, at.y};
  }

  // The mouse: press, moves, release, a frame each, the way the desktop delivers them.
  void Down(glm::vec2 at) {
    engine::Input::InjectMouseButton(0, true, at);
    Frame();
  }
  void Move(glm::vec2 at) {
    engine::Input::InjectMouseMove(at);
    Frame();
  }
  void Up(glm::vec2 at) {
    engine::Input::InjectMouseButton(0, false, at);
    Frame();
  }
  // Press and release take a frame each, and the third frame lets the ended touch leave its slot,
  // so the next tap starts from an empty one.
  void Tap(glm::vec2 at) {
    Down(at);
    Up(at);
    Frame();
  }
  // Counts the two houses and leaves the bird out, so a test can tell a bird's tap from a press on
  // the wall behind it.
  int Presses() const { return left->presses + right->presses; }

  engine::Camera* camera = nullptr;
  ProbeHandler* left = nullptr;
  ProbeHandler* right = nullptr;
  ProbeHandler* bird = nullptr;
  IsoEventHandler* router = nullptr;
  GenericInput* input = nullptr;
};

// Checks the rule without a scene. The lower edge belongs to the world and the upper edge does
// not: at 1920 high, 560 is routed and 1760 is not. Other heights scale both edges, so 1510
// becomes 1510 * 960 / 1920 = 755 on a screen 960 high.
TEST_F(IsoEventHandlerTest, TheBandsAreExactFractionsOfThePixelHeight) {
  struct Row {
    float y;
    int height;
    int lowerBand;
    bool routed;
  };
  const Row rows[] = {
      {559.0f, 1920, IsoEventHandler::kBottomPanel, false},     {559.99f, 1920, IsoEventHandler::kBottomPanel, false},
      {560.0f, 1920, IsoEventHandler::kBottomPanel, true},      {1759.99f, 1920, IsoEventHandler::kBottomPanel, true},
      {1760.0f, 1920, IsoEventHandler::kBottomPanel, false},    {1319.0f, 1920, IsoEventHandler::kHudPanel, false},
      {1320.0f, 1920, IsoEventHandler::kHudPanel, true},        {1509.0f, 1920, IsoEventHandler::kLargeHudPanel, false},
      {1510.0f, 1920, IsoEventHandler::kLargeHudPanel, true},   {1760.0f, 1920, IsoEventHandler::kLargeHudPanel, false},
      // 960 high: 280, 660, 755 and 880.
      {279.9f, 960, IsoEventHandler::kBottomPanel, false},      {280.0f, 960, IsoEventHandler::kBottomPanel, true},
      {879.99f, 960, IsoEventHandler::kBottomPanel, true},      {880.0f, 960, IsoEventHandler::kBottomPanel, false},
      {754.9f, 960, IsoEventHandler::kLargeHudPanel, false},    {755.0f, 960, IsoEventHandler::kLargeHudPanel, true},
      // An odd height: 560/1920 of 1001 is 291.958...
      {291.95f, 1001, IsoEventHandler::kBottomPanel, false},    {291.96f, 1001, IsoEventHandler::kBottomPanel, true},
  };
  for (const Row& row : rows)
    EXPECT_EQ(IsoEventHandler::IsInWorldArea(row.y, row.height, row.lowerBand), row.routed)
        << "y " << row.y << " of " << row.height << " above band " << row.lowerBand;
}

// The same limits seen through real taps, which also shows which lower band the router picks: the
// bottom panel's while the tab panel is closed, the HUD panel's while it is open. At 960 high that
// moves the lower edge from 280 to 660.
TEST_F(IsoEventHandlerTest, TapsOutsideTheBandsAreIgnoredAndTheBandsFollowTheScreen) {
  struct Row {
    int screenHeight;
    bool tabPanelOpen;
    float y;
    bool pressed;
  };
  const Row rows[] = {
      {960, false, 279.0f, false}, {960, false, 280.0f, true},  {960, false, 879.0f, true},
      {960, false, 880.0f, false}, {960, true, 659.0f, false},  {960, true, 660.0f, true},
      {1920, false, 559.0f, false}, {1920, false, 560.0f, true}, {1920, false, 1760.0f, false},
  };
  // The tab panel counts as open while it stands away from its closed place.
  engine::GameObject* panel = engine::GameObject::Create("PopPanel");
  Tabs().popPanelContainer = panel->transform();
  for (const Row& row : rows) {
    engine::Screen::SetSize(740, row.screenHeight);
    // Lifting the container 600 above its normal place is enough to make the panel count as open,
    // with no tab shown. An offset of zero closes it again for the next row.
    panel->transform()->SetLocalPosition(Tabs().normalPanelPos + glm::vec3(0.0f, row.tabPanelOpen ? 600.0f : 0.0f, 0.0f));
    // The counters run on through the rows, so each row compares against the count just before its
    // own tap.
    const int before = Presses();
    Tap({200.0f, row.y});
    EXPECT_EQ(Presses() - before, row.pressed ? 1 : 0) << "y " << row.y << " on a screen " << row.screenHeight
                                                       << " high, panel " << (row.tabPanelOpen ? "open" : "closed");
    // This size follows the screen height alone: it is 280 at 960 high, even in the rows where the
    // open panel raises the lower edge to 660.
    EXPECT_EQ(router->bottomPanelSizeY, 560.0f * static_cast<float>(row.screenHeight) / 1920.0f);
  }
}

// The limit is on the length of the movement, and ten itself is too far: (6, 8) has length 10 and
// presses nothing. From 366 to 374 is 8 pixels, so that tap survives although it crosses from the
// left house to the right one.
TEST_F(IsoEventHandlerTest, ATapPressesWhatItBeganAndEndedOnUnlessItMovedTenPixels) {
  struct Row {
    const char* what;
    glm::vec2 from, to;
    int leftPresses, rightPresses;
  };
  const Row rows[] = {
      {"still", {300.0f, 500.0f}, {300.0f, 500.0f}, 1, 0},
      {"9.9 pixels", {300.0f, 500.0f}, {309.9f, 500.0f}, 1, 0},
      {"10 pixels", {300.0f, 500.0f}, {310.0f, 500.0f}, 0, 0},
      {"diagonally 10 pixels", {300.0f, 500.0f}, {306.0f, 508.0f}, 0, 0},
      // The kinds are compared, not the objects: the second house is pressed.
      {"onto the other house", {366.0f, 500.0f}, {374.0f, 500.0f}, 0, 1},
  };
  for (const Row& row : rows) {
    left->presses = right->presses = 0;
    Down(row.from);
    // The finger reaches its end point a frame before it lifts, so the release itself adds no
    // movement.
    Move(row.to);
    Up(row.to);
    EXPECT_EQ(left->presses, row.leftPresses) << row.what;
    EXPECT_EQ(right->presses, row.rightPresses) << row.what;
    // The slot is emptied in every row, whether or not the tap led to a press. A kind left behind
    // could be matched against the next touch.
    EXPECT_EQ(input->touches[0].tapObject, IsoObject::None) << row.what;
  }
  // The press gets the point where the ray met the house's front.
  EXPECT_NEAR(right->lastPoint.z, kWallDistance - 0.5f, 1e-3f);
}

TEST_F(IsoEventHandlerTest, AFingerSlidingOverABirdTapsItOnceAndPressesNoBuilding) {
  const glm::vec2 birdAt = AddBird();
  // The slide starts and ends on this one spot of the wall, 60 pixels left of the bird, so begin
  // and end agree on a house. Having tapped the bird on the way is what costs the house its press.
  const glm::vec2 start = birdAt + glm::vec2(-60.0f, 0.0f);
  Down(start);
  Move(birdAt);
  Move(birdAt + glm::vec2(2.0f, 0.0f));  // still over the bird
  Move(start);
  Up(start);
  EXPECT_EQ(bird->presses, 1);
  // A bird is pressed with a zero point instead of the ray's hit. Since OnPress overwrites
  // lastPoint and has run once, the zero was passed in and is not merely the default.
  EXPECT_EQ(bird->lastPoint, glm::vec3(0.0f));
  EXPECT_EQ(Presses(), 0);

  // A finger that lands on the bird taps it at once; lifting it there presses nothing more.
  Tap(birdAt);
  // One press from the slide and one from the landing. The lift over the bird would have made it
  // three.
  EXPECT_EQ(bird->presses, 2);
  EXPECT_EQ(Presses(), 0);
}

TEST_F(IsoEventHandlerTest, FingersAreRoutedEachInItsSlot) {
  const glm::vec2 birdAt = AddBird();
  engine::Input::InjectTouch(1, engine::TouchAction::Down, {300.0f, 500.0f});
  engine::Input::InjectTouch(2, engine::TouchAction::Down, birdAt);
  Frame();
  // Slots go by order and not by finger id: finger 1 is in slot 0 and finger 2 in slot 1.
  EXPECT_EQ(input->touches[0].tapObject, IsoObject::HouseBuilding);
  EXPECT_EQ(input->touches[1].tapObject, IsoObject::Drone);
  // The bird has its press while both fingers are still down, whereas the house gets none before
  // its finger lifts.
  EXPECT_EQ(bird->presses, 1);
  engine::Input::InjectTouch(1, engine::TouchAction::Up, {300.0f, 500.0f});
  // A cancelled touch must empty its slot just as a lifted one does.
  engine::Input::InjectTouch(2, engine::TouchAction::Cancel, birdAt);
  Frame();
  EXPECT_EQ(left->presses, 1);
  EXPECT_EQ(input->touches[0].tapObject, IsoObject::None);
  EXPECT_EQ(input->touches[1].tapObject, IsoObject::None);

  // The desktop wheel's pinch is the camera's: its fingers tap nothing.
  engine::Input::InjectPinch(0.2f, {300.0f, 500.0f});
  Frames().Advance(0.2, 30);
  // The one press is still the first finger's, although the pinch was centred on the same house.
  EXPECT_EQ(left->presses, 1);
}

TEST_F(IsoEventHandlerTest, ATouchEndedInAHudBandGivesUpItsTapObject) {
  // Begun on the bird, released over the tab bar: the next touch in the slot is not taken
  // for the bird's.
  const glm::vec2 birdAt = AddBird();
  Down(birdAt);
  // At y 100 the touch is below the world area, where taps are ignored. The slot must be cleared
  // there all the same.
  Move({birdAt.x, 100.0f});
  Up({birdAt.x, 100.0f});
  EXPECT_EQ(bird->presses, 1);
  EXPECT_EQ(input->touches[0].tapObject, IsoObject::None);
  Tap({300.0f, 500.0f});
  EXPECT_EQ(left->presses, 1);

  // The same for a touch that ends while a view is shown.
  Down({300.0f, 500.0f});
  // The view opens between press and release, so the touch began as a valid tap and ends blocked.
  auto view = Open(View::GameQuitMessageView);
  Up({300.0f, 500.0f});
  EXPECT_EQ(input->touches[0].tapObject, IsoObject::None);
  EXPECT_EQ(left->presses, 1);
}

TEST_F(IsoEventHandlerTest, NothingReachesTheWorldWhileGatedOrUnderTheInterface) {
  // A tap that works comes first. It proves that the spot is good, so the count staying at 1 below
  // is due to the gates.
  Tap({300.0f, 500.0f});
  ASSERT_EQ(left->presses, 1);

  // Each block is lifted before the next is set, so every tap here meets a single obstacle: the
  // touch switch, the loading flag, a shown view, then a disabled camera. A single check at the
  // end covers all four, so a failure does not tell which one let a tap through.
  Game().DisableISOTouch();
  Tap({300.0f, 500.0f});
  Game().EnableISOTouch();
  Game().gameLoaded = false;
  Tap({300.0f, 500.0f});
  Game().gameLoaded = true;
  auto view = Open(View::GameQuitMessageView);
  Settle();
  Tap({300.0f, 500.0f});
  controller->RemoveView();
  Settle();
  camera->SetEnabled(false);
  Tap({300.0f, 500.0f});
  camera->SetEnabled(true);
  EXPECT_EQ(left->presses, 1);

  // A HUD button under the release.
  engine::ui::Canvas* hud = views_scene::MakeUICanvas("Hud", 50);
  ui_build::MadeButton button = ui_build::MakeButton("HudButton", hud->transform(), {0.0f, 0.0f}, {200.0f, 100.0f},
                                                     ui_build::kGreen);
  Frame();
  const glm::vec2 over = hud->WorldToScreen(button.object->transform()->position());
  // The press lands 2 pixels from the release, well under the limit of ten, so movement cannot be
  // the reason that nothing is pressed.
  Down(over + glm::vec2(0.0f, -2.0f));
  Up(over);
  EXPECT_EQ(Presses(), 1);
  // With the button hidden the same spot reaches a house, which shows that the button was the
  // obstacle. The sum of both houses is used, so it does not matter which half lies there.
  button.object->SetActive(false);
  Tap(over);
  EXPECT_EQ(Presses(), 2);
}

// The ray stops at the nearest collider, and one without a handler ends the search. The pane at
// depth 5 therefore shields the wall at 20, until its layer takes it out of the ray's way.
TEST_F(IsoEventHandlerTest, AnObjectWithoutAHandlerInFrontHidesTheBuildingUnlessItIgnoresRays) {
  engine::GameObject* pane = engine::GameObject::Create("Pane");
  pane->transform()->SetPosition({0.0f, 0.0f, 5.0f});
  pane->AddComponent<engine::BoxCollider>()->size = {100.0f, 100.0f, 0.1f};
  struct Row {
    int layer;
    int presses;
  };
  const Row rows[] = {{0, 0}, {engine::LayerMask::NameToLayer("Ignore Raycast"), 1}};
  for (const Row& row : rows) {
    pane->SetLayer(row.layer);
    left->presses = 0;
    Tap({300.0f, 500.0f});
    EXPECT_EQ(left->presses, row.presses) << "layer " << row.layer;
  }
}

TEST_F(IsoEventHandlerTest, AnExceptionEndsThatFramesRoutingAndTheNextFrameRoutesAgain) {
  left->throws = true;
  Tap({300.0f, 500.0f});
  // Comparing the result of rfind at position 0 makes this a prefix test, so the log line may go
  // on after the exception's text.
  EXPECT_TRUE(std::any_of(logged.begin(), logged.end(), [](const Logged& l) {
    return l.type == engine::LogType::Error &&
           l.message.rfind("Exception in Class : IsoEventHandler the probe broke", 0) == 0;
  }));
  // The slot is free again although the handler threw; otherwise the failed tap would hang over
  // the next touch.
  EXPECT_EQ(input->touches[0].tapObject, IsoObject::None);
  left->throws = false;
  Tap({300.0f, 500.0f});
  // The broken press counted too, so 2 means that the second tap got through.
  EXPECT_EQ(left->presses, 2);
}

// --- The base reaction ----------------------------------------------------------------------

class GenericIsoEventHandlerTest : public TabsFixture {
 protected:
  // These tests call OnPress directly, with no router or camera. The analytics are reached through
  // static calls, so they are reset before the recording sink goes in and again after the test.
  void SetUp() override {
    TabsFixture::SetUp();
    AnalyticsController::ResetForTests();
    AnalyticsController::SetSink(sink);
    engine::GameObject* shop = engine::GameObject::Create("PermitShop");
    Game().permitShopController = shop->AddComponent<PermitShopController>();
    // No monument: the monument's own tests cover what its tap opens.
    Game().prestigeController = std::make_shared<PrestigeController>(nullptr);
  }
  void TearDown() override {
    AnalyticsController::ResetForTests();
    TabsFixture::TearDown();
  }
  // Keeps the events whose name starts with "UI_", in the order of their first appearance and
  // without repeats, so a page that reports itself twice still yields one name.
  std::vector<std::string> Screens() const {
    std::vector<std::string> names;
    for (const AnalyticsEvent& event : sink->events)
      if (event.name.rfind("UI_", 0) == 0 && std::find(names.begin(), names.end(), event.name) == names.end())
        names.push_back(event.name);
    return names;
  }
  std::shared_ptr<RecordingAnalyticsSink> sink = std::make_shared<RecordingAnalyticsSink>();
};

TEST_F(GenericIsoEventHandlerTest, EachKindOpensItsPageOrCallsItsController) {
  constexpr int kNoTab = -1;
  struct Row {
    IsoObject kind;
    int tab;        // the tab the panel opens on, or none
    HudView page;   // the page it shows then
    int subTab;     // the build page's sub-tab, or -1
    bool bird;      // whether the object's bird takes the press
    std::vector<std::string> screens;
  };
  // Several kinds share the Build tab and differ in the page or the sub-tab: the silo gives
  // sub-tab 2 of the build page, the kennel a page of its own. In rows with kNoTab the page is a
  // filler that is never compared.
  const Row rows[] = {
      {IsoObject::HouseBuilding, int(HUDTabButtons::Build), HudView::BuildView, 0, false, {"UI_Shearing_Center"}},
      {IsoObject::ShippingDepotBuilding, int(HUDTabButtons::Build), HudView::BuildView, 1, false, {"UI_Shipping_Depot"}},
      {IsoObject::SiloBuilding, int(HUDTabButtons::Build), HudView::BuildView, 2, false, {"UI_Silo"}},
      {IsoObject::ResearchBuilding, int(HUDTabButtons::Research), HudView::ResearchesNewView, -1, false,
       {"UI_Research_Regular"}},
      {IsoObject::Drone, kNoTab, HudView::BuildView, -1, true, {}},
      {IsoObject::PermitShopBuilding, int(HUDTabButtons::Build), HudView::PermitShopView, -1, false, {"UI_Permit"}},
      {IsoObject::DogKennel, int(HUDTabButtons::Build), HudView::DogHouseView, -1, false, {"UI_Kennel"}},
      {IsoObject::PrestigeMonument, kNoTab, HudView::BuildView, -1, false, {}},
      {IsoObject::TrophyCabnet, int(HUDTabButtons::Build), HudView::TrophyCabnet, -1, false, {"UI_Trophy"}},
      {IsoObject::BaseBuilding, kNoTab, HudView::BuildView, -1, false, {}},
      {IsoObject::None, kNoTab, HudView::BuildView, -1, false, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.kind));
    // The panel is closed and settled before the events are cleared, so nothing from the previous
    // row is counted in this one.
    Tabs().HideTab(false);
    Settle();
    sink->events.clear();
    engine::GameObject* object = engine::GameObject::Create("Tapped");
    // Every object gets a bird, whatever its kind, so the rows also show that the other kinds
    // leave it alone.
    auto* bird = object->AddComponent<DroneController>();
    auto* handler = object->AddComponent<GenericIsoEventHandler>();
    handler->objectType = row.kind;
    handler->OnPress({1.0f, 2.0f, 3.0f});
    // Read straight after the press, before Settle lets time pass for the jolt.
    EXPECT_EQ(bool(bird->punchTweener), row.bird) << "a pressed bird jolts";
    Settle();
    EXPECT_EQ(Screens(), row.screens);
    EXPECT_EQ(Tabs().IsTabPanelOpen(), row.tab != kNoTab);
    if (row.tab == kNoTab) continue;
    EXPECT_EQ(Tabs().currentTabIndex, row.tab);
    EXPECT_EQ(Tabs().GetCurrentViewType(), row.page);
    if (row.subTab >= 0) {
      auto* build = dynamic_cast<BuildViewController*>(Page(HudView::BuildView));
      ASSERT_NE(build, nullptr);
      EXPECT_EQ(build->currentViewIndex, row.subTab);
    }
  }
  // Left behind by the kennel's row. The default is false, so a true must have been stored.
  EXPECT_TRUE(DatabaseManager::GetBool(GenericIsoEventHandler::kDogKennelOpenedKey, false));
}

TEST_F(GenericIsoEventHandlerTest, ATapReachesNoPageWhileAViewIsShown) {
  engine::GameObject* object = engine::GameObject::Create("House");
  auto* handler = object->AddComponent<GenericIsoEventHandler>();
  handler->objectType = IsoObject::HouseBuilding;
  auto view = Open(View::GameQuitMessageView);
  // Cleared after the view opens, so only what the press itself reports is checked.
  sink->events.clear();
  handler->OnPress(glm::vec3(0.0f));
  EXPECT_TRUE(Screens().empty());
  EXPECT_FALSE(Tabs().IsTabPanelOpen());

  controller->RemoveView();
  Settle();
  // The same handler now opens its page, so the shown view was all that held it back.
  handler->OnPress(glm::vec3(0.0f));
  Settle();
  EXPECT_TRUE(Tabs().IsTabPanelOpen());
  EXPECT_EQ(Tabs().GetCurrentViewType(), HudView::BuildView);
}

}  // namespace
