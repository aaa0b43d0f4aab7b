// The shop played by touch through scripted headless runs: the shiny box asked for from the
// shop's page, credited only once its purchase is confirmed on the store's sheet, a cancelled
// purchase changing nothing, and the next launch keeping what was paid without granting again.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/ScenarioRun.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kFlags = "--now 2030-01-01T00:00:00Z";

class ShopPurchaseScenario : public ::testing::Test {
 protected:
  fs::path data = scenario::ScratchFolder("shop-purchase");
  void SetUp() override { fs::remove_all(data); }
  void TearDown() override { fs::remove_all(data); }
};

TEST_F(ShopPurchaseScenario, AConfirmedShinyBoxIsGrantedOnceAndACancelledSackfullChangesNothing) {
  scenario::SeedTutorialDone(data);
  const scenario::ScenarioRun run = scenario::Play("shop_purchase.txt", data, kFlags);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  ASSERT_GE(run.states.size(), 3u) << run.out;

  // The sheet is up: nothing credited or paid yet.
  const auto& asked = run.states[0];
  EXPECT_TRUE(asked["store"]["ready"].get<bool>());
  EXPECT_EQ(asked["store"]["sheet"], "com.ardenvale.shinybox");
  EXPECT_EQ(asked["shop"]["amountPaid"], 0);
  EXPECT_TRUE(asked["shop"]["grants"].empty());

  // Confirmed: 3250 golden wool and 70 golden biscuits, 9.99 paid (10 whole dollars).
  const auto& bought = run.states[1];
  EXPECT_DOUBLE_EQ(bought["goldenWool"].get<double>(), asked["goldenWool"].get<double>() + 3250);
  EXPECT_DOUBLE_EQ(bought["goldenBiscuits"].get<double>(), asked["goldenBiscuits"].get<double>() + 70);
  EXPECT_EQ(bought["shop"]["amountPaid"], 10);
  EXPECT_EQ(bought["shop"]["iapCount"], 1);
  const nlohmann::ordered_json grants = nlohmann::ordered_json::parse(
      R"([{"product": "com.ardenvale.shinybox", "summary": "GoldenWool=3250;GoldenBiscuit=70;BuilderOrbs=0"}])");
  EXPECT_EQ(bought["shop"]["grants"], grants);
  EXPECT_EQ(bought["store"]["pending"], 0);
  EXPECT_TRUE(bought["store"]["sheet"].is_null());

  // Cancelled: the same figures.
  const auto& cancelled = run.states[2];
  EXPECT_EQ(cancelled["goldenWool"], bought["goldenWool"]);
  EXPECT_EQ(cancelled["goldenBiscuits"], bought["goldenBiscuits"]);
  EXPECT_EQ(cancelled["shop"], bought["shop"]);
  EXPECT_EQ(cancelled["store"], bought["store"]);

  // The next launch: what was paid stays, nothing is granted again.
  const scenario::ScenarioRun again = scenario::Play("shop_purchase_relaunch.txt", data, kFlags);
  ASSERT_EQ(again.exitCode, 0) << again.out;
  ASSERT_GE(again.states.size(), 1u) << again.out;
  EXPECT_EQ(again.states[0]["shop"]["amountPaid"], 10);
  EXPECT_TRUE(again.states[0]["shop"]["grants"].empty());
  EXPECT_EQ(again.states[0]["goldenWool"], bought["goldenWool"]);
  EXPECT_EQ(again.states[0]["store"]["pending"], 0);
}

}  // namespace
