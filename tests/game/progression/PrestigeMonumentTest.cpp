// The prestige monument on the launched game: its level from the spirit wool held, what the
// next level still needs, the arrows, its placement and hiding, its taps and views, and its
// table across a restarted load.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/objects/Engine.h"
#include "engine/objects/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/platform/Files.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/CryptoString.h"
#include "game/core/MetaLoader.h"
#include "game/online/AnalyticsController.h"
#include "game/progression/LevelProgressionController.h"
#include "game/progression/PrestigeMonumentViewController.h"
#include "game/ui/GenericIsoEventHandler.h"
#include "game/ui/IsoEventHandler.h"
#include "game/ui/IsoObject.h"
#include "game/ui/Language.h"
#include "game/ui/TextFill.h"
#include "tests/game/progression/PrestigeFixture.h"

namespace {

// Runs the prestige monument inside the launched game. A test usually files its own level table,
// sets the spirit wool held and the prestige count, and then calls LoadPrestigeBuilding, because
// the current level and the standing building follow only from that call. Taps enter through the
// tap area's handler or injected mouse input, and the views they open are read back from the view
// stacks. Simulated time has to run between a tap or button press and the check of its result.
class PrestigeMonumentTest : public PrestigeFixture {
 protected:
  void SetUp() override {
    PrestigeFixture::SetUp();
    // The launch decides from this stored value whether the monument stands, so it must be written
    // before LaunchGame.
    DatabaseManager::SetInt("WoolLevel", woolLevel);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on with a game
    // that did not launch.
    ASSERT_TRUE(LaunchGame());
    RunSeconds(3.0);  // the HUD's slide-in
  }
  // A table of (level, threshold) rows, in filing order.
  void SetTable(const std::vector<std::pair<int, float>>& rows) {
    // Initialize has to leave the table empty: a test with only levels 1 and 3 would otherwise
    // still find the built-in level 2. The filing order is kept because it settles ties between
    // equal thresholds.
    Monument().Initialize(&Prestige());
    for (const auto& [level, threshold] : rows) Prestige().AddMonumentData(std::make_shared<PrestigeData>(PrestigeData{level, threshold}));
  }
  // Writes the two inputs of the level and nothing else. CurrentLevel and the building stay as
  // they were until LoadPrestigeBuilding, while CalculateMonumentLevel sees the new values at
  // once.
  void Hold(double spiritWool, bool prestigeDone) {
    Currencies().updatedSpiritWoolValue = spiritWool;
    Prestige().prestigeCount = prestigeDone ? 1 : 0;
  }
  GenericIsoEventHandler& TapArea() { return *Monument().buildingCollider->GetComponent<GenericIsoEventHandler>(); }
  // Needs a view on the ordinary stack, since back() on an empty one is undefined; callers check
  // TopViewName first. The cast gives null when the top view is of another class.
  PrestigeMonumentViewController* MonumentView() {
    return dynamic_cast<PrestigeMonumentViewController*>(Game().viewController->viewStack.back()->viewObject.Get());
  }
  // The ASSERT leaves only this helper when the object is not found; the test itself continues and
  // fails at its next check. The half second afterwards lets the views open or close.
  void Press(const char* name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    ASSERT_NE(object, nullptr) << name;
    object->GetComponent<engine::ui::Button>()->Press();
    RunSeconds(0.5);
  }
  // SetUp reads this, so a derived fixture has to change it in its constructor, which runs
  // earlier.
  int woolLevel = 2;  // past level 1: the monument stands
};

// Calls the level calculation directly, so no building is placed. With 120 held, the threshold 50
// is reached and 200 is not, giving level 2. Reaching a threshold exactly counts, as 200 held
// gives level 3.
TEST_F(PrestigeMonumentTest, TheLevelIsTheHighestThresholdReachedAndZeroBelowTenBeforeAPrestige) {
  struct Row {
    std::vector<std::pair<int, float>> table;
    double held;
    bool done;
    int level;
  };
  // The rows below share this table; those about gaps and ties bring their own.
  const std::vector<std::pair<int, float>> table = {{1, 0}, {2, 50}, {3, 200}};
  const Row rows[] = {
      {table, 120, true, 2},
      {table, 5, true, 1},    // after a prestige the table alone decides
      {table, 5, false, 0},   // before one, under ten is nothing
      {table, 10, false, 1},
      {table, 200, true, 3},
      {table, 1e9, true, 3},
      {{{1, 5}, {2, 50}}, 3, true, 0},                // no row reached
      {{{1, 0}, {2, 50}, {3, 50}}, 60, true, 2},      // a tie: the row filed first
      {{{1, 0}, {3, 50}, {2, 50}}, 60, true, 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.held << " held, done " << row.done << ", rows " << row.table.size());
    SetTable(row.table);
    // Both values are set for each row, so no row depends on the one before it.
    Hold(row.held, row.done);
    EXPECT_EQ(Monument().CalculateMonumentLevel(), row.level);
  }
}

// The need is the next threshold less the wool held and less the wool a prestige would give now,
// never below 0. At 120 held with 30 to gain, 200 - 120 - 30 leaves 50. The primary arrow counts
// the held wool alone, 120 / 200 = 0.6, and the secondary adds the gain, 150 / 200 = 0.75.
TEST_F(PrestigeMonumentTest, TheNextLevelNeedsItsThresholdLessWhatIsHeldAndWhatAPrestigeGivesNow) {
  SetTable({{1, 0}, {2, 50}, {3, 200}});
  Hold(120, true);
  Monument().LoadPrestigeBuilding(false);
  ASSERT_EQ(Monument().CurrentLevel(), 2);
  EXPECT_EQ(Monument().TargetValueForNextLevel(), 200.0f);
  struct Row {
    double toGain;
    double needed;
    double primary;
    double secondary;
  };
  // In the last row the sum is 220 of 200: the need stops at 0 and the secondary arrow at 1.0.
  const Row rows[] = {{0, 80, 0.6, 0.6}, {30, 50, 0.6, 0.75}, {100, 0, 0.6, 1.0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.toGain);
    // Written directly, without CalculateSpiritWool, which would derive it from the earnings.
    Prestige().spiritWool = row.toGain;
    EXPECT_EQ(Monument().SpiritWoolNeededForNextLevel(), row.needed);
    EXPECT_EQ(Monument().SpiritWoolNeededText(), int(row.needed));
    EXPECT_NEAR(Monument().CurrentPrimaryProgressPercentage(), row.primary, 1e-6);
    EXPECT_NEAR(Monument().CurrentSecondaryProgressPercentage(), row.secondary, 1e-6);
  }
}

// Covers the divisions and conversions at the edges: a next threshold of 0 or less must fill the
// arrow instead of dividing by it, and a need beyond the int range must become the largest int.
TEST_F(PrestigeMonumentTest, ThresholdsAtZeroFillTheArrowAndFarOnesSaturateTheFigure) {
  struct Row {
    std::vector<std::pair<int, float>> table;
    int neededText;
    double primary;
  };
  const Row rows[] = {
      {{{1, 0}, {2, 0}}, 0, 1.0},        // a threshold of 0 is reached by any amount
      {{{1, 0}, {2, -5}}, 0, 1.0},
      {{{1, 0}, {2, 1e12f}}, std::numeric_limits<int>::max(), 0.0},
      {{{1, 0}, {3, 50}}, std::numeric_limits<int>::max(), 0.0},  // no level 2: nothing to reach
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.table.back().second);
    SetTable(row.table);
    Hold(0, true);
    Monument().LoadPrestigeBuilding(false);
    // Holds for the first two tables as well: at thresholds 0 and 0 the row filed first wins, and
    // 0 is a higher threshold than -5. Level 2 therefore remains the next level although it is
    // already reached.
    ASSERT_EQ(Monument().CurrentLevel(), 1);
    Prestige().spiritWool = 0;
    EXPECT_EQ(Monument().SpiritWoolNeededText(), row.neededText);
    EXPECT_NEAR(Monument().CurrentPrimaryProgressPercentage(), row.primary, 1e-6);
  }
}

// Uses two templates for three levels, so that level 0 takes the first and level 3 runs past the
// end and takes the last.
TEST_F(PrestigeMonumentTest, ThePlacedBuildingIsTheLevelsTemplateClampedAndReplacedAtOnce) {
  // The templates build empty objects, as only their names and their place in the hierarchy are
  // checked.
  for (int i = 0; i < 2; ++i)
    engine::Templates::Register("Test/Monument" + std::to_string(i), [](engine::GameObject&) {});
  Monument().buildingTemplates = {"Test/Monument0", "Test/Monument1"};
  SetTable({{1, 0}, {2, 50}, {3, 200}});
  Hold(0, false);
  Monument().LoadPrestigeBuilding(true);
  engine::GameObject* first = Monument().currentPrestigeBuilding.Get();
  ASSERT_NE(first, nullptr);
  // Compares only the start of the name, which leaves room for a suffix on the placed object.
  EXPECT_EQ(first->Name().rfind("Monument0", 0), 0u) << first->Name();
  EXPECT_EQ(first->transform()->parent(), Monument().buildingContainer.Get());

  // Drops what the launch and the first placement recorded, so the count below starts with the
  // move from level 0 to 3.
  AnalyticsController::ClearRecordedCalls();
  Hold(500, true);
  Monument().LoadPrestigeBuilding(true);
  EXPECT_EQ(Monument().CurrentLevel(), 3);
  engine::GameObject* second = Monument().currentPrestigeBuilding.Get();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Name().rfind("Monument1", 0), 0u) << "past the last template, the last";
  // No frame runs between the placement and this check, so the old building must be switched off
  // within the call itself.
  EXPECT_FALSE(first->activeInHierarchy()) << "the old building is gone from the farm at once";
  const auto& calls = AnalyticsController::RecordedCalls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "SendMonumentLevelUpAnalytics"), 1);
  // The same level again reports nothing; a placement without the prestige flag neither.
  Monument().LoadPrestigeBuilding(true);
  // 60 held means level 2, so the level does change here and it is the false flag that keeps the
  // report away.
  Hold(60, true);
  Monument().LoadPrestigeBuilding(false);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "SendMonumentLevelUpAnalytics"), 1);
}

class PrestigeMonumentAtLevelOneTest : public PrestigeMonumentTest {
 protected:
  // Runs before SetUp, so the launch already sees level 1.
  PrestigeMonumentAtLevelOneTest() { woolLevel = 1; }
};

TEST_F(PrestigeMonumentAtLevelOneTest, AtWoolLevelOneBeforeAPrestigeTheMonumentDoesNotStand) {
  EXPECT_FALSE(Monument().IsShown());
  EXPECT_FALSE(Monument().buildingCollider->activeSelf());
  EXPECT_EQ(Monument().currentPrestigeBuilding.Get(), nullptr);

  // After a move to level 2 it stands at the next load.
  DatabaseManager::SetInt("WoolLevel", 2);
  // The stored level is read at load, so changing it has no effect on the running game. Monument()
  // looks the controller up through Game() each time and therefore reaches the new one after the
  // relaunch.
  Game().Destroy();
  ASSERT_TRUE(LaunchGame());
  EXPECT_TRUE(Monument().IsShown());
  EXPECT_TRUE(Monument().buildingCollider->activeInHierarchy());
  EXPECT_EQ(Monument().CurrentLevel(), 0);
}

// Follows a real touch from the screen to the handler. The other tests call OnPress directly and
// would not notice a monument that is off screen or covered by another collider.
TEST_F(PrestigeMonumentTest, TheMonumentStandsInTheLaunchViewAndATouchOnItReachesItsTapArea) {
  engine::GameObject* monument = Monument().gameObject();
  EXPECT_EQ(monument->Name(), "PrestigeMonument");
  EXPECT_EQ(Monument().buildingContainer->parent(), monument->transform());
  ASSERT_NE(Monument().currentPrestigeBuilding.Get(), nullptr) << "the level's model stands";
  EXPECT_EQ(TapArea().objectType, IsoObject::PrestigeMonument);

  // On screen between the HUD's bands, and the first collider on the ray.
  auto* router = engine::Engine::Instance().FindObjectOfType<IsoEventHandler>();
  engine::Camera& camera = *router->worldCamera;
  const glm::vec3 at = camera.WorldToScreenPoint(TapArea().GetComponent<engine::Collider>()->bounds().center);
  // A positive depth means the point lies in front of the camera; behind it the screen coordinates
  // would mean nothing.
  ASSERT_GT(at.z, 0.0f);
  EXPECT_GT(at.x, 0.0f);
  EXPECT_LT(at.x, float(camera.pixelWidth()));
  ASSERT_TRUE(IsoEventHandler::IsInWorldArea(at.y, camera.pixelHeight(), router->LowerBand()));
  engine::RaycastHit hit;
  ASSERT_TRUE(engine::Physics::Raycast(camera.ScreenPointToRay({at.x, at.y}), hit));
  // The ray must hit the monument's collider first, or the touch would go to whatever stands
  // before it.
  EXPECT_EQ(hit.gameObject, Monument().buildingCollider.Get());

  // Press and release at the same point make a tap and not a drag. The input is reset afterwards
  // so that the injected state does not last.
  engine::Input::InjectMouseMove({at.x, at.y});
  engine::Input::InjectMouseButton(0, true, {at.x, at.y});
  engine::Input::InjectMouseButton(0, false, {at.x, at.y});
  RunSeconds(1.0);
  engine::Input::Reset();
  EXPECT_EQ(TopViewName(), "PrestigeMonumentNotificationView");
}

TEST_F(PrestigeMonumentTest, ATapBeforeAPrestigeLeadsToThePrestigeScreen) {
  AnalyticsController::ClearRecordedCalls();
  TapArea().OnPress(glm::vec3(0.0f));
  RunSeconds(0.5);
  EXPECT_EQ(TopViewName(), "PrestigeMonumentNotificationView");
  const auto& calls = AnalyticsController::RecordedCalls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "SendMonumentClickAnalytics"), 1);
  Press("MonumentNotificationButton");
  // An empty name means that both view stacks are empty, so the notification has closed and only
  // the tab page is open.
  EXPECT_EQ(TopViewName(), "");
  EXPECT_TRUE(PageShown(HudView::PrestigeNewView));
}

// With 120 held and 30 to gain against a threshold of 200, the description names 50 and the arrows
// stand at 0.6 and 0.75.
TEST_F(PrestigeMonumentTest, ATapAfterAPrestigeOpensTheMonumentViewFilledAsItStands) {
  SetTable({{1, 0}, {2, 50}, {3, 200}});
  Hold(120, true);
  Monument().LoadPrestigeBuilding(true);
  Currencies().prestigeEarning = EarningsFor(30);  // the tap recomputes what a prestige gives
  TapArea().OnPress(glm::vec3(0.0f));
  RunSeconds(0.5);
  ASSERT_EQ(TopViewName(), "PrestigeMonumentView");
  PrestigeMonumentViewController* view = MonumentView();
  ASSERT_NE(view, nullptr);
  // EarningsFor adds a half to the wanted 30, so rounding down gives exactly 30 in spite of the
  // inexact powers.
  EXPECT_EQ(Prestige().spiritWool, 30);
  EXPECT_EQ(view->descText->text(), TextFill::Format(Language::Instance()->GetText("MonumentDescription"), 50));
  EXPECT_FALSE(view->nextBuildingQMText->activeSelf());
  EXPECT_TRUE(view->prestigeButton->interactable());
  EXPECT_EQ(view->btnSpiritWoolText->text(), "30");
  EXPECT_NEAR(view->arrowPrimaryFillImage->fillAmount(), 0.6f, 1e-6f);
  EXPECT_NEAR(view->arrowSecondaryFillImage->fillAmount(), 0.75f, 1e-6f);

  // The arrows' explanation comes and goes.
  Press("MonumentArrowInfo");
  EXPECT_TRUE(view->infoDailogue->activeSelf());
  Press("InfoDialogue");
  EXPECT_FALSE(view->infoDailogue->activeSelf());

  // The close button and the back key remove it.
  Press("MonumentClose");
  EXPECT_EQ(TopViewName(), "");
  TapArea().OnPress(glm::vec3(0.0f));
  RunSeconds(0.5);
  ASSERT_EQ(TopViewName(), "PrestigeMonumentView");
  // Calls the view's own close method, after the view was opened again, as the button path had
  // already removed it.
  MonumentView()->OnClose();
  RunSeconds(0.5);
  EXPECT_EQ(TopViewName(), "");
}

// 500 held reaches the last row, so there is no next threshold to show or to measure the arrows
// against.
TEST_F(PrestigeMonumentTest, AtTheTopLevelMoreLevelsAreComingAndTheArrowsStayEmpty) {
  SetTable({{1, 0}, {2, 50}, {3, 200}});
  Hold(500, true);
  Monument().LoadPrestigeBuilding(true);
  TapArea().OnPress(glm::vec3(0.0f));
  RunSeconds(0.5);
  ASSERT_EQ(TopViewName(), "PrestigeMonumentView");
  PrestigeMonumentViewController* view = MonumentView();
  EXPECT_EQ(view->descText->text(), Language::Instance()->GetText("MoreLevelsComingSoon"));
  EXPECT_TRUE(view->nextBuildingQMText->activeSelf());
  EXPECT_EQ(view->arrowPrimaryFillImage->fillAmount(), 0.0f);
  EXPECT_EQ(view->arrowSecondaryFillImage->fillAmount(), 0.0f);
  EXPECT_FALSE(view->prestigeButton->interactable()) << "nothing to gain";
}

// Starts from 20 held and a count of 1. A gain of 4 must bring the wool to 24 and the count to 2,
// and the reset must take the open view down with it.
TEST_F(PrestigeMonumentTest, APrestigeFromTheMonumentViewClosesItWithTheReset) {
  Hold(20, true);
  Monument().LoadPrestigeBuilding(true);
  Currencies().prestigeEarning = EarningsFor(4);
  TapArea().OnPress(glm::vec3(0.0f));
  RunSeconds(0.5);
  ASSERT_EQ(TopViewName(), "PrestigeMonumentView");
  Press("MonumentPrestigeButton");
  EXPECT_EQ(Prestige().prestigeCount, 2);
  EXPECT_EQ(Currencies().SpiritWool(), 24);
  EXPECT_EQ(TopViewName(), "");
}

TEST_F(PrestigeMonumentTest, TheBuiltInTableIsFiledOnceAndARestartedLoadKeepsNoRowOfItsFirstPass) {
  const auto levels = Monument().prestigeDataDict.Keys();
  EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(Monument().GetMaxLevel(), 8);

  // A cached table copy with a ninth level that misses its last section: the load starts
  // again from the built-in tables, and the monument keeps only what that pass filed.
  std::string text = engine::Resources::Current().LoadText(MetaLoader::kResourceName).value_or("");
  const auto prestige = text.find("[PRESTIGE]");
  ASSERT_NE(prestige, std::string::npos);
  const auto end = text.find("[END]", prestige);
  // Goes in just before the section's end mark, so the ninth level is a regular row that the first
  // pass files before it finds the table incomplete.
  text.insert(end, "9,5000\n");
  // Starting the search 8 characters before the end steps over the final end mark and finds the
  // one before it. Cutting after that mark removes the whole last section.
  const auto lastSection = text.rfind("[END]", text.size() - 8);
  text = text.substr(0, lastSection + 5) + "\n";
  // The copy has to be encrypted and in place before the relaunch, since the tables are read
  // during the load.
  engine::Files::Current().WriteText(MetaLoader::GetPathForDownloadMeta(), CryptoString::Encrypt(text));
  Game().Destroy();
  ASSERT_TRUE(LaunchGame());
  EXPECT_FALSE(engine::Files::Current().Exists(MetaLoader::GetPathForDownloadMeta()))
      << "the first pass rejected the copy, the second ran on the built-in tables";
  // A level 9 here would mean that the rows of the rejected pass survived into the second.
  EXPECT_EQ(Monument().prestigeDataDict.Keys(), levels);
}

}  // namespace
