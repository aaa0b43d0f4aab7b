/*
 * Covers a weighted row pick as a plain function, then the survey offer drawn from a two-row
 * reward table. The offer tests follow a draw from the farm value into a listed cash bubble, and a
 * stored reward from ShowSurvey to the event raised on completion. Chance is fixed by queueing
 * fractions in engine::Random, which is shared by the whole program, so the queue is cleared
 * around the tests that use it. The fixture likewise fills slots of the single GameController and
 * destroys it afterwards.
 */
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/offers/TapjoyController.h"
#include "game/offers/TapjoySurveyController.h"
#include "game/offers/WeightedRowPick.h"
#include "game/progression/LevelProgressionController.h"
#include "game/ui/NotificationController.h"
#include "game/ui/TapResearchSurveyNotificationModel.h"
#include "support/EngineFixture.h"

TEST(WeightedRowPickTest, PicksTheFirstRowWhoseRunningSumExceedsT) {
  struct Case {
    std::vector<float> weights;
    float t;
    std::optional<std::size_t> row;
  };
  // The largest float under 100. The last running sum is 100, which still exceeds this t, while t
  // = 100 itself exceeds every row and gives no result.
  const float justBelowTotal = std::nextafter(100.0f, 0.0f);
  const Case cases[] = {
      {{10, 20, 70}, 0, 0},
      {{10, 20, 70}, 9.99f, 0},
      {{10, 20, 70}, 10, 1},  // a boundary belongs to the next row
      {{10, 20, 70}, justBelowTotal, 2},
      {{10, 20, 70}, 100, std::nullopt},  // t is drawn below the total
      {{0, 5, 0}, 0, 1},                  // zero-weight rows are never picked
      {{-5, 5}, 0, 1},                    // a negative weight counts as 0
      {{std::numeric_limits<float>::quiet_NaN(), 1}, 0.5f, 1},
      {{}, 0, std::nullopt},
      {{0, 0}, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PickWeightedRow(c.weights, c.t), c.row) << "t=" << c.t << " rows=" << c.weights.size();
  }
}

TEST(WeightedRowPickTest, DrawsAlwaysPickARowWhenTheTotalIsPositive) {
  const std::vector<float> weights{30, 70};
  struct Case {
    float fraction;
    std::size_t row;
  };
  // The source includes its upper end; a draw of the whole range still picks the last row.
  for (const Case c : {Case{0.0f, 0}, Case{0.29f, 0}, Case{0.31f, 1}, Case{1.0f, 1}}) {
    // With a total of 100 the fraction 0.29 means t = 29, inside the first row's 30, and 0.31
    // means 31, in the second. Fraction 1.0 means t = 100, for which PickWeightedRow alone returns
    // nothing, so the draw has to handle the top end.
    engine::Random::ForceFractions({c.fraction});
    EXPECT_EQ(DrawWeightedRow(weights), std::optional<std::size_t>(c.row)) << c.fraction;
  }
  engine::Random::ClearForced();
  EXPECT_EQ(DrawWeightedRow(std::vector<float>{0, 0}), std::nullopt);
}

class SurveyOffersTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Random::ClearForced();
    GameController& gc = GameController::SharedInstance();
    gc.levelProgressionController = std::make_shared<LevelProgressionController>();
    gc.notificationController = std::make_shared<NotificationController>();
    survey = std::make_shared<TapjoySurveyController>();
    gc.tapjoySurveyController = survey;
    // The weights add up to 100, so fractions below 0.6 take the first row and larger ones the
    // second. The quantities are percentages of the farm value.
    for (auto [quantity, weight] : {std::pair{50.0f, 60.0f}, std::pair{200.0f, 40.0f}}) {
      auto row = std::make_shared<RewardData>();
      row->RewardQuantity = quantity;
      row->Probability = weight;
      survey->AddCommonAdsReward(row);
    }
  }
  void TearDown() override {
    engine::Random::ClearForced();
    GameController::SharedInstance().Destroy();
    EngineFixture::TearDown();
  }
  std::shared_ptr<TapjoySurveyController> survey;
};

TEST_F(SurveyOffersTest, TheDrawScalesByFarmValueWithAFloorOfOneMillion) {
  struct Case {
    double farmValue;
    float fraction;
    double cash;
  };
  const Case cases[] = {
      {1e9, 0.1f, 5e8},     // first row: 50 %
      {1e9, 0.9f, 2e9},     // second row: 200 %
      {1000, 0.9f, 1e6},    // a small farm still gets the floor
      {0, 0.0f, 1e6},
      {std::numeric_limits<double>::max(), 0.9f, std::numeric_limits<double>::max()},
  };
  for (const auto& c : cases) {
    // Fraction 0.9 reaches 90, past the first row's 60, so 1e9 pays 200 % = 2e9. For a farm of
    // 1000 that is only 2000 and the floor applies. Doubling the largest double would overflow, so
    // the result stops at that maximum.
    engine::Random::ForceFractions({c.fraction});
    EXPECT_DOUBLE_EQ(survey->DrawSurveyReward(c.farmValue), c.cash) << c.farmValue;
  }
  // An empty table gives 0, not the floor.
  survey->commonDeliveryReward.clear();
  EXPECT_EQ(survey->DrawSurveyReward(1e9), 0.0);  // no row to pick
}

TEST_F(SurveyOffersTest, TriggerAddsOneCashBubbleWhileOneIsListed) {
  auto& gc = GameController::SharedInstance();
  gc.levelProgressionController->farmValue = 1e9;
  // The second fraction would draw 50 %, or 5e8. The 2e9 expected below shows that the first
  // bubble stayed and was not replaced.
  engine::Random::ForceFractions({0.9f, 0.1f});
  survey->TriggerSurveyNotification();
  survey->TriggerSurveyNotification();
  const auto& list = gc.notificationController->notificationList();
  ASSERT_EQ(list.size(), 1u);
  const auto* model = dynamic_cast<TapResearchSurveyNotificationModel*>(list[0].get());
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->rewardType, RewardType::Cash);
  EXPECT_DOUBLE_EQ(model->quantity, 2e9);
  EXPECT_EQ(model->viewType, NotificationViewType::TapResearchSurveyView);
}

TEST_F(SurveyOffersTest, CompletionRaisesTheStoredRewardAndFailureOnlyClearsTheTrigger) {
  std::vector<std::pair<RewardType, double>> heard;
  const auto key = EventManager::GiveRewardOnTapResearchSurvey.Subscribe(
      [&heard](RewardType type, double amount) { heard.emplace_back(type, amount); });
  EXPECT_TRUE(survey->ShowSurvey(RewardType::GoldenWool, 250));

  // The failure comes first, while a reward is already stored, so the empty list proves that
  // nothing was raised. The success afterwards still finds the stored 250.
  survey->surveyTriggered = true;
  survey->SurveyCompletedFailed();
  EXPECT_FALSE(survey->surveyTriggered);
  EXPECT_TRUE(heard.empty());

  survey->surveyTriggered = true;
  survey->SurveyCompletedSuccessfully();
  EXPECT_FALSE(survey->surveyTriggered);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].first, RewardType::GoldenWool);
  EXPECT_EQ(heard[0].second, 250.0);
  EventManager::GiveRewardOnTapResearchSurvey.Unsubscribe(key);
}
