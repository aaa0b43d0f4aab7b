// The newspaper on a launched farm: the news loop's schedule (thresholds against the level's
// progress, one bubble at a time, a series per wool level, a gap in the table), the bubble
// and the paper it opens, and the newspaper van on the farm road.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/DatabaseManager.h"
#include "game/farm/DeliveryPackage.h"
#include "game/farm/IsoController.h"
#include "game/farm/IsoRef.h"
#include "game/farm/ShippingVehicleController.h"
#include "game/farm/VehicleMovementController.h"
#include "game/online/NewsController.h"
#include "game/online/NewsVehicleController.h"
#include "game/progression/LevelProgressionController.h"
#include "game/scenes/NewsScene.h"
#include "game/ui/Language.h"
#include "game/ui/NewsNotificationModel.h"
#include "game/ui/NewsView.h"
#include "game/ui/NotificationController.h"
#include "game/ui/NotificationItemViewController.h"
#include "game/ui/NotificationViewController.h"
#include "game/ui/UIIconsData.h"
#include "game/ui/ViewController.h"
#include "support/GameSceneFixture.h"

namespace {

using NT = NotificationType;

class NewsTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    ASSERT_TRUE(LaunchGame());
  }
  void TearDown() override {
    engine::Random::ClearForced();
    GameSceneFixture::TearDown();
  }

  NewsController& News() { return *Game().newsController; }
  NotificationController& Bubbles() { return *Game().notificationController; }
  LevelProgressionController& Levels() { return *Game().levelProgressionController; }

  // The table replaced by rows of these numbers, each due at the level's progress now plus
  // its offset (in percent).
  void UseRows(const std::vector<std::pair<int, float>>& rows) {
    const float progress = Levels().GetLevelProgressInPercentage();
    News().newsFrequencyData = {};
    for (const auto& [number, offset] : rows)
      News().SetNewsFrequencyData(std::make_shared<NewsFrequencyData>(NewsFrequencyData{number, progress + offset}));
  }
  // The news number of the listed news bubble, if any.
  std::optional<int> ListedNews() {
    auto* model = dynamic_cast<NewsNotificationModel*>(Bubbles().GetNotificationModel(NT::NewsNotification));
    return model ? std::optional<int>(model->newsId) : std::nullopt;
  }
  // Looks for news `rounds` times, taking each bubble off the list as the paper's close
  // would; the numbers listed.
  std::vector<int> Read(int rounds) {
    std::vector<int> read;
    for (int i = 0; i < rounds; ++i) {
      News().CheckNews();
      if (auto listed = ListedNews()) {
        read.push_back(*listed);
        Bubbles().RemoveNotification(*Bubbles().GetNotificationModel(NT::NewsNotification));
      }
    }
    return read;
  }
  int Errors() const {
    int n = 0;
    for (const auto& l : logged) n += l.type == engine::LogType::Error;
    return n;
  }
};

TEST_F(NewsTest, TheLoopListsEachDueItemInOrderUntilTheLevelsSeriesEnds) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, float>> rows;
    int stored;  // the level's stored next number; 0: nothing stored
    std::vector<int> read;
    int next;
    int errors;
  };
  const Case cases[] = {
      {"an empty table gives no news", {}, 0, {}, 1, 0},
      {"every item due, the last exactly at the progress", {{1, -5}, {2, -1}, {3, 0}}, 0, {1, 2, 3}, 4, 0},
      {"an item not yet due holds the ones after it", {{1, -1}, {2, 0.5f}, {3, -1}}, 0, {1}, 2, 0},
      {"a gap ends the level's news, reported once", {{1, -1}, {2, -1}, {4, -1}}, 0, {1, 2}, 3, 1},
      {"a table without row 1", {{2, -1}, {3, -1}}, 0, {}, 1, 1},
      {"the series goes on where the level stopped", {{1, -1}, {2, -1}, {3, -1}}, 2, {2, 3}, 4, 0},
      {"a stored number past the table", {{1, -1}, {2, -1}}, 3, {}, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DatabaseManager::RemoveKey("NewsCountPerLevelKey1");
    if (c.stored) DatabaseManager::SetInt("NewsCountPerLevelKey1", c.stored);
    UseRows(c.rows);
    logged.clear();
    EXPECT_EQ(Read(6), c.read);
    EXPECT_EQ(NewsController::StoredNewsCount(1), c.next);
    EXPECT_EQ(Errors(), c.errors);
  }
}

TEST_F(NewsTest, AWaitingBubbleHoldsTheNextItemAndEachLevelKeepsItsOwnSeries) {
  UseRows({{1, -1}, {2, -1}, {3, -1}});
  EXPECT_TRUE(News().CheckNews());
  EXPECT_FALSE(News().CheckNews()) << "one news bubble at a time";
  EXPECT_EQ(Bubbles().NotificationAddedCount(NT::NewsNotification), 1);
  EXPECT_EQ(ListedNews(), 1);

  // At another level the series starts at 1; back at level 1 it goes on with 2.
  Bubbles().RemoveNotification(*Bubbles().GetNotificationModel(NT::NewsNotification));
  Levels().woolLevel = 3;
  UseRows({{1, -1}, {2, -1}, {3, -1}});
  EXPECT_EQ(Read(1), std::vector<int>{1});
  EXPECT_EQ(DatabaseManager::GetInt("NewsCountPerLevelKey3", 0), 2);
  Levels().woolLevel = 1;
  UseRows({{1, -1}, {2, -1}, {3, -1}});
  EXPECT_EQ(Read(1), std::vector<int>{2});
  EXPECT_EQ(DatabaseManager::GetInt("NewsCountPerLevelKey1", 0), 3);

  // A stored number that is no news number starts the level again, with a warning.
  DatabaseManager::SetInt("NewsCountPerLevelKey1", -4);
  logged.clear();
  EXPECT_EQ(Read(1), std::vector<int>{1});
  EXPECT_FALSE(logged.empty());
}

TEST_F(NewsTest, TheLoadStartsALoopThatLooksEveryTwentySeconds) {
  UseRows({{1, -100}, {2, -100}, {3, -100}});
  double waited = 0;
  for (; waited < NewsController::kNewsDelay + 1 && !ListedNews(); waited += 0.1) RunSeconds(0.1);
  ASSERT_EQ(ListedNews(), 1) << "within 20 s of the load";
  // Unopened, it holds the next item however long it waits.
  RunSeconds(2 * NewsController::kNewsDelay);
  EXPECT_EQ(Bubbles().NotificationAddedCount(NT::NewsNotification), 1);
  EXPECT_EQ(ListedNews(), 1);
  // Taken off just after a look: the next look, 20 s after the last, lists the next item.
  Bubbles().RemoveNotification(*Bubbles().GetNotificationModel(NT::NewsNotification));
  RunSeconds(NewsController::kNewsDelay - 0.5);
  EXPECT_FALSE(ListedNews());
  RunSeconds(0.6);
  EXPECT_EQ(ListedNews(), 2);
}

TEST_F(NewsTest, TheBubbleOpensThePaperOfTheLevelAndTheNumberAndEveryCloseTakesItOff) {
  enum class Close { Button, Cross, BackKey };
  const Language& language = *Language::Instance();
  for (Close close : {Close::Button, Close::Cross, Close::BackKey}) {
    SCOPED_TRACE(int(close));
    Levels().woolLevel = 2;
    auto model = Bubbles().CreateNewsNotification(3);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->bgColor, Constants::NewsNotificationColor);
    RunSeconds(2);
    auto* column = dynamic_cast<NotificationViewController*>(ViewController::Instance().notificationViewController);
    ASSERT_NE(column, nullptr);
    NotificationItemViewController* bubble = column->ItemOf(*model);
    ASSERT_NE(bubble, nullptr);
    engine::Random::ForceInts({2});
    bubble->button->Press();
    RunSeconds(1);

    engine::GameObject* ok = engine::GameObject::Find("NewsOkButton");
    ASSERT_NE(ok, nullptr);
    auto* paper = ok->GetComponentInParent<NewsView>();
    ASSERT_NE(paper, nullptr);
    EXPECT_EQ(paper->nModel, model);
    EXPECT_EQ(paper->newsTitleText->text(), language.GetText("NewsHeading2-3"));
    EXPECT_EQ(paper->newsBodyText->text(), language.GetText("NewsBody2-3"));
    EXPECT_EQ(paper->btnText->text(), language.GetText("NewsButtonText2-3"));
    EXPECT_NE(paper->newsTitleText->text(), "NewsHeading2-3") << "the table has the level's texts";
    EXPECT_EQ(paper->newsPaperNameImage->sprite(), UIIconsData::Instance()->newsPaperNameSprites.at(2));

    switch (close) {
      case Close::Button:
        ok->GetComponent<engine::ui::Button>()->Press();
        break;
      case Close::Cross:
        engine::GameObject::Find("NewsCloseButton")->GetComponent<engine::ui::Button>()->Press();
        break;
      case Close::BackKey:
        EXPECT_TRUE(ViewController::Instance().RemoveViewByNativeBackButton());
        break;
    }
    RunSeconds(0.5);
    EXPECT_EQ(Bubbles().NotificationAddedCount(NT::NewsNotification), 0);
    EXPECT_FALSE(ViewController::Instance().NotificationViewShown());
  }

  // A number the language table lacks shows its keys.
  Levels().woolLevel = 1;
  auto stray = Bubbles().CreateNewsNotification(9);
  ViewController::Instance().CreateNotificationView(ViewController::GetNotificationViewModel(
      NotificationViewType::NewsView, ViewObject(std::shared_ptr<NotificationModel>(stray)), {},
      ViewTransition::NotificationView));
  RunSeconds(1);
  auto* paper = engine::GameObject::Find("NewsOkButton")->GetComponentInParent<NewsView>();
  EXPECT_EQ(paper->newsTitleText->text(), "NewsHeading1-9");
  EXPECT_EQ(paper->btnText->text(), "NewsButtonText1-9");

  // The one waiting bubble keeps its number under one key, whatever its place.
  stray->SaveState(4);
  EXPECT_EQ(DatabaseManager::GetInt("NewsNotificationHeader", 0), 9);
  NewsNotificationModel restored;
  EXPECT_EQ(restored.newsId, -1);
  restored.LoadState(0);
  EXPECT_EQ(restored.newsId, 9);
}

// The van on the road, which the game itself never sends: started as the road fixture
// starts the road, without trucks.
TEST_F(NewsTest, TheVanStopsBeforeTheGiftStopAndThrowsANewspaperCarryingTheBubble) {
  VehicleMovementController* road = Game().isoController->isoRef->vehicleMovementController.Get();
  ASSERT_NE(road, nullptr);
  road->Initialize();
  for (auto& [id, truck] : road->vehiclesQueue)
    if (truck) engine::Destroy(truck->gameObject());
  road->vehiclesQueue.clear();
  ASSERT_TRUE(road->vehiclesInScene.empty());

  road->AddNewsVehicle(4);
  ASSERT_EQ(road->vehiclesInScene.size(), 1u);
  engine::Handle<NewsVehicleController> van(dynamic_cast<NewsVehicleController*>(road->vehiclesInScene.front().Get()));
  ASSERT_NE(van.Get(), nullptr);
  EXPECT_EQ(van->newsID, 4);
  const glm::vec3 stop = road->deliveryStayPoint->localPosition() - glm::vec3(0, 0, 1.3f);
  for (int i = 0; i < 30 * 60 && van->vehicleState != VehicleState::Staying; ++i) RunSeconds(1.0 / 30.0);
  ASSERT_EQ(van->vehicleState, VehicleState::Staying);
  EXPECT_LT(glm::distance(van->transform()->localPosition(), stop), BaseVehicleController::kArriveDistance + 0.1f);
  EXPECT_GT(glm::distance(van->transform()->localPosition(), road->deliveryStayPoint->localPosition()),
            glm::distance(van->transform()->localPosition(), stop));
  EXPECT_EQ(engine::GameObject::Find("NewsPaper"), nullptr) << "thrown half the stay in";

  RunSeconds(0.6);
  engine::GameObject* thrown = engine::GameObject::Find("NewsPaper");
  ASSERT_NE(thrown, nullptr);
  EXPECT_EQ(thrown->transform()->parent(), Game().isoController->isoRef->giftsContainer.Get());
  auto* package = thrown->GetComponent<DeliveryPackage>();
  ASSERT_NE(package, nullptr);
  auto* news = dynamic_cast<NewsNotificationModel*>(package->nModel.get());
  ASSERT_NE(news, nullptr);
  EXPECT_EQ(news->newsId, 4);
  EXPECT_EQ(ListedNews(), 4);
  auto* body = thrown->GetComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->useGravity);
  EXPECT_FALSE(body->isKinematic);
  EXPECT_TRUE(body->freezeRotation);

  // A tap on the paper opens the news; closing it takes the paper away.
  engine::Handle<engine::GameObject> paperHandle(thrown);
  RunSeconds(2);  // the bubble in its place in the column
  package->OnPress(thrown->transform()->position());
  RunSeconds(1);
  ASSERT_TRUE(ViewController::Instance().NotificationViewShown());
  EXPECT_TRUE(ViewController::Instance().RemoveViewByNativeBackButton());
  RunSeconds(0.2);
  EXPECT_EQ(paperHandle.Get(), nullptr);
  EXPECT_FALSE(ListedNews());

  // The van drives on and is gone once it leaves the road.
  for (int i = 0; i < 30 * 120 && van.Get(); ++i) RunSeconds(1.0 / 30.0);
  EXPECT_EQ(van.Get(), nullptr);
}

}  // namespace
