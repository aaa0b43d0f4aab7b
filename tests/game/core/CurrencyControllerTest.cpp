/*
 * Drives the currency controller through whole engine frames and checks what it holds in memory,
 * writes to the preferences store and announces on the event channels. The fixture wires the
 * shared GameController to a small farm and an in-memory store; a test then seeds the store and
 * the farm's figures, adds a controller, calls Create to load and compute, and raises events or
 * runs frames. The order matters: Create reads the store and computes once, so seeds must be in
 * place before it. The store, the debug flag, the time scale and the event channels are global, so
 * tests put them back, and looping tests wipe the store for each case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iomanip>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/ResearchModels.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/PreferencesStore.h"
#include "game/core/Constants.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/core/GameMetaData.h"
#include "game/core/GameState.h"
#include "game/farm/FactoryController.h"
#include "game/farm/HouseIsoController.h"
#include "game/farm/IsoController.h"
#include "game/farm/IsoRef.h"
#include "game/farm/ShippingDepotController.h"
#include "game/offers/BoostModel.h"
#include "game/online/LiveOpsContoller.h"
#include "game/progression/LevelProgressionController.h"
#include "game/progression/MissionEvents.h"
#include "game/progression/ResearchController.h"
#include "game/ui/SoundControllerSetup.h"
#include "game/ui/ViewController.h"
#include "engine/ui/Canvas.h"
#include "game/scenes/RewardScene.h"
#include "game/scenes/ViewsScene.h"
#include "game/ui/RewardViewController.h"
#include "support/EngineFixture.h"

namespace {

// The single-precision wool constant, widened.
constexpr double kWool = 0.016599999740719795;
// NaN stands for a key that is not stored. It equals nothing, itself included, so a missing key
// fails both EXPECT_EQ and the tolerance test in StoredIs, whatever value was expected.
constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();

// The currencies with the farm's figures set by the test instead of read from the houses
// and the depot; the depot's warning checks are recorded.
class FarmFigureCurrencies : public CurrencyController {
 public:
  // Sheep held, which the controller multiplies by the production rate. Left at 0 the farm makes
  // no wool, so tests about balances alone see no income from ticks.
  double utilization = 0;
  // The most wool shipped per minute. The default is far above any figure the tests produce, so
  // the cap binds only where a test lowers it.
  double shippingCap = 1e9;
  // One entry for each check, in call order, holding the figure before the depot's cap is applied.
  std::vector<double> warnings;

 protected:
  double TotalUtilization() override { return utilization; }
  double MaxShippingRate() override { return shippingCap; }
  void CheckShippingWarning(double woolPerMinute) override { warnings.push_back(woolPerMinute); }
};

// A per-frame step of another feature: runs its action once, in its Update.
class OneUpdate : public engine::Component {
 public:
  std::function<void()> action;

 protected:
  void Update() override {
    // The action is taken out of the member before it runs, so later frames find it empty and do
    // nothing, and an action assigned from inside the run is kept for the next Update.
    if (auto run = std::exchange(action, nullptr)) run();
  }
};

// Builds the farm around the shared GameController but adds no currency controller: each test does
// that through Add once its store and figures are ready. Everything the tests change globally is
// undone in TearDown.
class CurrencyControllerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::PreferencesStore::SetCurrent(store);
    // The flag is global to the process, so its value is kept here and put back in TearDown. Tests
    // run as a release build unless they switch it, which makes the starting golden biscuits 0
    // instead of 200.
    wasDebugBuild = engine::Log::IsDebugBuild();
    engine::Log::SetDebugBuild(false);

    GameController& gc = GameController::SharedInstance();
    world = engine::GameObject::Create("World");
    world->SetTag("World");
    world->AddComponent<IsoRef>()->world = world->transform();
    gc.isoController = std::make_shared<IsoController>();
    engine::GameObject* farm = engine::GameObject::Create("Farm");
    gc.isoController->houseIsoController = farm->AddComponent<HouseIsoController>();
    gc.isoController->shippingDepotController = farm->AddComponent<ShippingDepotController>();
    factory = farm->AddComponent<FactoryController>();
    gc.isoController->factoryController = factory;
    research = farm->AddComponent<ResearchController>();
    gc.isoController->researchController = research;

    gameState = std::make_shared<GameState>();
    // With a rate of 3, 10 sheep give 30 wool per minute. Together with the sack value of 2 set
    // below, that is 30 * kWool * 2, about 0.996 cash per second, the base figure used throughout.
    gameState->WoolSackProductionRate = 3;
    gc.gameState = gameState;
    gc.gameMetaData = std::make_shared<GameMetaData>();
    levels = std::make_shared<LevelProgressionController>();
    levels->woolSackValue = 2;
    gc.levelProgressionController = levels;
    liveOps = std::make_shared<LiveOpsContoller>();
    gc.liveOpsContoller = liveOps;
    gc.viewController = farm->AddComponent<ViewController>();
    views_scene::AttachHudStandIns(*gc.viewController);

    // All five mission channels write into one list, so a test can compare the order across
    // channels as well as the values. The handlers capture the fixture, so they must be gone
    // before it is; TearDown empties the channels.
    MissionEvents::EarnXCashPerSecondEvent.Subscribe([this](double v) { missions.push_back({"cashPerSecond", v}); });
    MissionEvents::ReachXShippingCapacityEvent.Subscribe([this](double v) { missions.push_back({"shipping", v}); });
    MissionEvents::XAmountInBankEvent.Subscribe([this](double v) { missions.push_back({"bank", v}); });
    MissionEvents::ReachXLifetimeEarningsEvent.Subscribe([this](double v) { missions.push_back({"lifetime", v}); });
    MissionEvents::GetXSpiritWoolsEvent.Subscribe([this](double v) { missions.push_back({"spiritWool", v}); });
  }

  void TearDown() override {
    // Checked for every test, before anything is torn down: an exception the engine logged instead
    // of passing on still fails the test that caused it.
    for (const Logged& entry : logged) EXPECT_NE(entry.type, engine::LogType::Exception) << entry.message;
    GameController::SharedInstance().Destroy();  // empties every channel
    EngineFixture::TearDown();
    engine::PreferencesStore::SetCurrent(nullptr);
    engine::AudioBackend::SetCurrent(nullptr);
    engine::AudioClips::Clear();
    engine::Log::SetDebugBuild(wasDebugBuild);
  }

  template <class T = FarmFigureCurrencies>
  T* Add() {
    // The component is only attached and registered here. Nothing is loaded and no tick comes
    // until the test calls Create, which leaves room to set utilization, the cap and the store in
    // between.
    T* currencies = world->AddComponent<T>();
    GameController::SharedInstance().currencyController = currencies;
    return currencies;
  }

  static double Stored(const char* key) { return DatabaseManager::GetDouble(key, kMissing); }
  // The store writes numbers with 15 significant digits.
  static testing::AssertionResult StoredIs(const char* key, double expected) {
    // A missing key reads as NaN, and the comparison below is then false, so absence is reported
    // as a failure.
    const double stored = Stored(key);
    // The tolerance is relative: for 1000 it is 1e-10, enough for the digits lost in text. For an
    // expected 0 it shrinks to 0, so the stored value must be exactly 0.
    if (std::abs(stored - expected) <= 1e-13 * std::abs(expected)) return testing::AssertionSuccess();
    // Seventeen significant digits tell any two doubles apart, so a mismatch in the last place is
    // visible in the message.
    return testing::AssertionFailure() << std::setprecision(17) << key << " holds " << stored << ", not " << expected;
  }

  // Errors logged whose text quotes the key.
  int ErrorsNaming(const std::string& key) const {
    // The quotes are part of the search text, since some keys begin with another key: without
    // them, an error about TotalCashOverLifeTime would also count for TotalCash.
    int count = 0;
    for (const Logged& entry : logged)
      count += entry.type == engine::LogType::Error && entry.message.find("\"" + key + "\"") != std::string::npos;
    return count;
  }

  int Ticks() const {
    // A tick raises the cash-per-second mission event once, so counting those entries counts ticks
    // since the list was last cleared.
    int ticks = 0;
    for (const auto& [name, value] : missions) ticks += name == "cashPerSecond";
    return ticks;
  }

  // A button pressed in the next frame: the engine's input step runs before the frame's
  // per-frame work.
  void OnNextInput(std::function<void()> press) {
    // The hook takes itself off after one press, so later frames see no input. Clearing comes last
    // because the press is held by the hook's own closure, which the clearing may release. Callers
    // that capture locals by reference must run the frame while those are still alive.
    engine::Engine::Instance().SetStageHook(engine::FrameStage::Input, [press = std::move(press)] {
      press();
      engine::Engine::Instance().SetStageHook(engine::FrameStage::Input, nullptr);
    });
  }

  static std::shared_ptr<ResearchModel> Research(RESEARCH_TYPE type, float factor) {
    auto data = std::make_shared<ResearchData>();
    data->researchType = static_cast<int>(type);
    // How the factor is used depends on the type: shearing rate 10 means ten percent more, a
    // multiplier of 1.1, while spirit wool 2 is added to the bonus as it stands.
    data->factor = factor;
    return std::make_shared<ResearchModel>(data, 1);
  }

  std::shared_ptr<engine::MemoryPreferencesStore> store = std::make_shared<engine::MemoryPreferencesStore>();
  // This pointer and the two below refer to parts of the engine's scene; the fixture never deletes
  // them itself.
  engine::GameObject* world = nullptr;
  FactoryController* factory = nullptr;
  ResearchController* research = nullptr;
  std::shared_ptr<GameState> gameState;
  std::shared_ptr<LevelProgressionController> levels;
  std::shared_ptr<LiveOpsContoller> liveOps;
  // Mission reports as channel name and value, in the order they were raised.
  std::vector<std::pair<std::string, double>> missions;
  bool wasDebugBuild = false;
};

TEST_F(CurrencyControllerTest, FreshStoreGivesTheDefaults) {
  for (bool development : {false, true}) {
    SCOPED_TRACE(development ? "development build" : "release build");
    store->DeleteAll();
    // The build kind is chosen before Create, because the golden biscuits a fresh store starts
    // with depend on it.
    engine::Log::SetDebugBuild(development);
    // The real farm path: the houses hold nothing yet, so the phantom wool is 0.
    CurrencyController* currencies = Add<CurrencyController>();
    currencies->Create();
    EXPECT_TRUE(currencies->gameLoaded);
    EXPECT_EQ(currencies->TotalCash(), 0);
    EXPECT_EQ(currencies->GoldenWool(), 10);
    EXPECT_EQ(currencies->GoldenBiscuit(), development ? 200 : 0);
    EXPECT_EQ(currencies->BuilderOrbs(), 0);
    EXPECT_EQ(currencies->SpiritWool(), 0);
    EXPECT_EQ(currencies->xCashBoostMult, 2.0f);
    // The default count is 1, and with no sheep in the houses the computation made while loading
    // adds nothing to it.
    EXPECT_EQ(currencies->WoolCountByLevel(), 1);
    EXPECT_EQ(currencies->CashPerSecond(), 0);
    engine::Destroy(currencies);
    engine::Engine::Instance().RunFrame(0);
  }
}

TEST_F(CurrencyControllerTest, UnreadableStoredValuesLoadTheirDefaultWithAnErrorNamingTheKey) {
  struct Case {
    const char* key;
    const char* text;
    std::function<double(const CurrencyController&)> field;
    double expected;
  };
  // The second text starts with a readable number, yet the expected value is the default 2 and not
  // 2.5: text that is only partly a number is refused whole.
  const Case cases[] = {
      {"TotalCash", "abc", [](const CurrencyController& c) { return c.totalCash; }, 0},
      {"xCashMultKey", "2.5x", [](const CurrencyController& c) { return double(c.xCashBoostMult); }, 2},
      {"TotalWoolByLevel1", "--", [](const CurrencyController& c) { return c.woolCountByLevel; }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    store->DeleteAll();
    logged.clear();
    DatabaseManager::SetString(c.key, c.text);
    // 42 differs from the default of 10, so finding it proves that this key was really read and
    // that one bad value does not stop the loading of the others.
    DatabaseManager::SetDouble("GoldenWoolNew", 42);
    CurrencyController* currencies = Add();
    currencies->Create();
    EXPECT_EQ(c.field(*currencies), c.expected);
    EXPECT_EQ(currencies->GoldenWool(), 42) << "the other currencies still load";
    int errors = 0;
    for (const Logged& entry : logged)
      errors += entry.type == engine::LogType::Error && entry.message.find(c.key) != std::string::npos;
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(DatabaseManager::GetString(c.key, ""), c.text) << "kept until the next save";
    // Loading leaves the unreadable text in the store; the save is what replaces it with the
    // default now held in memory.
    currencies->SaveState();
    EXPECT_EQ(Stored(c.key), c.expected);
    engine::Destroy(currencies);
    engine::Engine::Instance().RunFrame(0);
  }
}

// Every currency read against the numbers that poisoned the economy: each loads as its
// default with one error naming the key, the default is stored again, and the cash per
// second stays what the farm makes. Only cash may be negative; no purchase takes it below
// zero, but a stored debt is kept.
TEST_F(CurrencyControllerTest, NumbersNoCurrencyCanHoldLoadTheirDefaultWithOneError) {
  struct Currency {
    const char* key;
    std::function<double(const CurrencyController&)> field;
    double defaultValue;
    // Set for TotalCash alone, so a finite negative number is expected to survive loading there
    // and to be refused for the rest.
    bool mayBeNegative = false;
  };
  const Currency currencies[] = {
      {"TotalCash", [](const CurrencyController& c) { return c.totalCash; }, 0, true},
      {"TotalCashOverLifeTime", [](const CurrencyController& c) { return c.cashOverLifeTime; }, 0},
      {"TotalPrestigeEarning", [](const CurrencyController& c) { return c.prestigeEarning; }, 0},
      {"TotalSpiritWoolsNew", [](const CurrencyController& c) { return c.updatedSpiritWoolValue; }, 0},
      {"GoldenWoolNew", [](const CurrencyController& c) { return c.goldenWool; }, 10},
      {"GoldenBiscuitNew", [](const CurrencyController& c) { return c.goldenBiscuit; }, 0},
      {"BuilderOrbsKeyNew", [](const CurrencyController& c) { return c.builderOrbs; }, 0},
      {"xCashMultKey", [](const CurrencyController& c) { return double(c.xCashBoostMult); }, 2},
      {"TotalWoolByLevel1", [](const CurrencyController& c) { return c.woolCountByLevel; }, 1},
  };
  // Not-a-number, both infinities, a large negative, a number above the double range (which ends
  // near 1.8e308) and one just below the 32-bit integer range. The last is an ordinary double, so
  // for cash it must be kept.
  const char* const texts[] = {"NaN", "Infinity", "-Infinity", "-1e30", "1e309", "-2147483649"};
  // A nonzero bonus lets spirit wool act on the cash figure, so a bad spirit wool value that
  // slipped through would show in the cash per second checked below.
  gameState->SpiritWoolBonus = 10;
  for (const Currency& currency : currencies)
    for (const char* text : texts) {
      SCOPED_TRACE(std::string(currency.key) + " = " + text);
      store->DeleteAll();
      logged.clear();
      DatabaseManager::SetString(currency.key, text);
      FarmFigureCurrencies* currencies = Add();
      currencies->utilization = 10;
      currencies->shippingCap = 100;
      currencies->Create();
      // The order of the conditions matters: std::stod throws on 1e309, and testing for the minus
      // sign first keeps that text away from it. For -Infinity it returns an infinity, which
      // isfinite then refuses. Only TotalCash with -1e30 or -2147483649 ends up kept.
      const bool kept = currency.mayBeNegative && text[0] == '-' && std::isfinite(std::stod(text));
      const double expected = kept ? std::stod(text) : currency.defaultValue;
      // Create loads the count and adds the wool of one computation, so the default of 1 becomes 1
      // + 30 * kWool, about 1.498. The other fields do not change during loading and must match
      // exactly.
      if (std::string(currency.key) == "TotalWoolByLevel1")
        EXPECT_DOUBLE_EQ(currency.field(*currencies), expected + 30 * kWool) << "with one computation's wool";
      else
        EXPECT_EQ(currency.field(*currencies), expected);
      EXPECT_EQ(ErrorsNaming(currency.key), kept ? 0 : 1);
      EXPECT_DOUBLE_EQ(currencies->CashPerSecond(), 30 * kWool * 2);
      currencies->LoadState();
      EXPECT_EQ(ErrorsNaming(currency.key), kept ? 0 : 1) << "a second read is quiet";
      currencies->SaveState();
      // The wool count is left out because it has grown with the computations made while loading,
      // so the saved number is no longer the plain default.
      if (std::string(currency.key) != "TotalWoolByLevel1") {
        EXPECT_TRUE(StoredIs(currency.key, expected));
      }
      engine::Destroy(currencies);
      engine::Engine::Instance().RunFrame(0);
    }
}

// The backup reads the wool counts of every level, each time it is made; a bad count of
// another level is reported on the first backup only.
TEST_F(CurrencyControllerTest, TheBackupReportsABadWoolCountOnce) {
  // The farm is at wool level 1, so these two keys are not the count in play. One holds no number
  // at all, the other a finite number that is refused for being negative.
  DatabaseManager::SetString("TotalWoolByLevel4", "NaN");
  DatabaseManager::SetDouble("TotalWoolByLevel5", -3);
  FarmFigureCurrencies* currencies = Add();
  currencies->Create();
  // Three rounds tell a single report from one for each backup, which would give 3 errors per key.
  for (int backup = 0; backup < 3; ++backup) {
    const auto state = currencies->GetUserState();
    EXPECT_EQ(state.at("TotalWoolByLevel4"), "1");
    EXPECT_EQ(state.at("TotalWoolByLevel5"), "1");
  }
  EXPECT_EQ(ErrorsNaming("TotalWoolByLevel4"), 1);
  EXPECT_EQ(ErrorsNaming("TotalWoolByLevel5"), 1);
}

// The old int key of spirit wool is read once, to move it to its double key.
TEST_F(CurrencyControllerTest, TheOldSpiritWoolIntKeyOutOfRangeMovesAsZero) {
  // One above and one below the range of a 32-bit integer, the type the old key was read as.
  for (const char* text : {"2147483648", "-2147483649"}) {
    SCOPED_TRACE(text);
    store->DeleteAll();
    logged.clear();
    DatabaseManager::SetString("TotalSpiritWools", text);
    GameController::SharedInstance().SetPrefIntToDouble();
    EXPECT_FALSE(DatabaseManager::HasKey("TotalSpiritWools"));
    EXPECT_EQ(Stored("TotalSpiritWoolsNew"), 0);
    // The match on the quoted key keeps the old name apart from TotalSpiritWoolsNew, which begins
    // with the same text.
    EXPECT_EQ(ErrorsNaming("TotalSpiritWools"), 1);
  }
}

// Finite figures whose product overflows (spirit wool near the top of the double range)
// credit nothing, with one error while it lasts, and every save stays finite.
TEST_F(CurrencyControllerTest, AnOverflowingCashPerSecondCreditsNothing) {
  DatabaseManager::SetDouble("TotalSpiritWoolsNew", 1e308);
  DatabaseManager::SetDouble("TotalCash", 500);
  // Spirit wool multiplies cash by 1 + wool * bonus / 100. Here 1e308 * 1000 already passes the
  // largest double, although both figures are finite and would be accepted when loaded.
  gameState->SpiritWoolBonus = 1000;
  FarmFigureCurrencies* currencies = Add();
  currencies->utilization = 10;
  currencies->Create();
  for (int tick = 0; tick < 3; ++tick) engine::Engine::Instance().Advance(1.5);
  // Shows that ticks did come, so the unchanged cash below means that they credited nothing, not
  // that none ran.
  EXPECT_GE(Ticks(), 3);
  EXPECT_EQ(currencies->CashPerSecond(), 0);
  EXPECT_EQ(currencies->TotalCash(), 500);
  EXPECT_EQ(Stored("TotalCash"), 500);
  int errors = 0;
  for (const Logged& entry : logged) errors += entry.type == engine::LogType::Error;
  // Create and each tick compute the overflowing figure again, yet together they log one error.
  EXPECT_EQ(errors, 1);

  currencies->updatedSpiritWoolValue = 4;  // spent on research, say
  // Once the inputs fit again the figure recovers without a reload: 4 * 1000 / 100 gives 40, so
  // the factor is 41 and the result about 40.8.
  currencies->CalculateCashPerSecond();
  EXPECT_DOUBLE_EQ(currencies->CashPerSecond(), 30 * kWool * 2 * 41);
}

TEST_F(CurrencyControllerTest, TickComesOnceMoreThanASecondHasGathered) {
  struct Case {
    const char* name;
    float timeScale;
    double frameSeconds;  // real time; game time is capped at a third of a second per frame
    float gameStep;
    int tickFrame;
  };
  // First case: 0.2 s at double speed is 0.4 s of game time, so two frames gather 0.8 and the
  // third 1.2, which passes 1. Second case: 0.25 is exact in binary, so four frames gather exactly
  // 1.0; a tick needs more than that and comes at 1.25.
  const Case cases[] = {
      {"0.4 s frames tick on the third", 2.0f, 0.2, 0.4f, 3},
      {"four 0.25 s frames make exactly 1.0 s: no tick until the fifth", 1.0f, 0.25, 0.25f, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store->DeleteAll();
    missions.clear();
    FarmFigureCurrencies* currencies = Add();
    currencies->utilization = 10;
    currencies->shippingCap = 100;
    // Three seconds pass first, to show that a controller that was added but not created neither
    // ticks nor gathers time; the gathered figure checked later counts only frames after Create.
    engine::Engine::Instance().Advance(3.0);
    EXPECT_EQ(Ticks(), 0) << "no tick before Create";

    std::vector<double> orbsPerSecondHeard;
    auto key = EventManager::UpdateBuilderOrbs.Subscribe(
        [&](double orbsPerSecond, double) { orbsPerSecondHeard.push_back(orbsPerSecond); });
    currencies->Create();
    const double cashPerSecond = 30 * kWool * 2;
    ASSERT_DOUBLE_EQ(currencies->CashPerSecond(), cashPerSecond);
    engine::Time::SetTimeScale(c.timeScale);
    // Summed in single precision, one step per frame like the controller's own timer, so both
    // round alike and can be compared exactly even for 0.4, which has no exact binary form.
    float gathered = 0;
    for (int frame = 1; frame < c.tickFrame; ++frame) {
      engine::Engine::Instance().RunFrame(c.frameSeconds);
      gathered += c.gameStep;
    }
    EXPECT_EQ(Ticks(), 0);
    EXPECT_EQ(currencies->timePassed, gathered);
    // Drops what was heard during Create and the frames without a tick, so the list compared below
    // comes from the tick's frame alone.
    orbsPerSecondHeard.clear();

    engine::Engine::Instance().RunFrame(c.frameSeconds);
    gathered += c.gameStep;
    ASSERT_EQ(Ticks(), 1);
    // A tick pays for the whole gathered time, not for one second: 0.996 * 1.2 is about 1.195 in
    // the first case and 0.996 * 1.25 about 1.245 in the second.
    const double cash = cashPerSecond * double(gathered);
    EXPECT_DOUBLE_EQ(currencies->TotalCash(), cash);
    EXPECT_TRUE(StoredIs("TotalCash", cash));
    EXPECT_DOUBLE_EQ(currencies->CashOverLifeTime(), cash);
    EXPECT_DOUBLE_EQ(currencies->BuilderOrbs(), cash * 0.0036);
    EXPECT_EQ(currencies->timePassed, 0.0f);
    // The HUD hears the orbs per second of the previous tick; the new figure comes after.
    EXPECT_EQ(orbsPerSecondHeard, std::vector<double>{0.0});
    EXPECT_DOUBLE_EQ(currencies->BuilderOrbsPerSecond(), cashPerSecond * 0.0036);
    // Bank and lifetime are compared with the balances after the credit, so those reports must
    // follow it. Shipping reports the depot's limit of 100, not the 30 wool being made.
    const std::vector<std::pair<std::string, double>> reported = {{"cashPerSecond", cashPerSecond},
                                                                  {"shipping", 100},
                                                                  {"bank", currencies->TotalCash()},
                                                                  {"lifetime", currencies->CashOverLifeTime()},
                                                                  {"spiritWool", 0}};
    EXPECT_EQ(missions, reported);

    engine::Engine::Instance().RunFrame(c.frameSeconds);
    EXPECT_EQ(Ticks(), 1) << "the gathered time starts again from 0";
    // The handler refers to a vector that ends with this round of the loop, so it has to leave the
    // channel before then.
    EventManager::UpdateBuilderOrbs.Unsubscribe(key);
    // The time scale is global and would otherwise speed up whatever runs next.
    engine::Time::SetTimeScale(1.0f);
    engine::Destroy(currencies);
    engine::Engine::Instance().RunFrame(0);
  }
}

TEST_F(CurrencyControllerTest, CashPerSecondFromShippableWoolAndBonuses) {
  struct Case {
    const char* name;
    double utilization;  // sheep held; 3 wool per sheep per minute
    double spiritWool = 0;
    // Percent of extra cash for each spirit wool: 10 wool at a bonus of 5 add 50 percent, a factor
    // of 1.5.
    float spiritWoolBonus = 0;
    float runningBonus = 1;
    // Empty means that no boost notification is sent at all, which differs from sending one for a
    // boost that has ended.
    std::optional<BoostModel> boost;
    double shipped;  // the figure cash is made of
    double factor;   // over the base cash of the shipped wool
  };
  // In the second case 50 sheep make 150 wool per minute, of which the cap lets 100 through. Of
  // the boosts, the first brings its own multiplier of 3, the second has none and falls back on
  // the stored default of 2, and the third has ended, so its 5 is ignored.
  const Case cases[] = {
      {"under the depot's cap", 10, 0, 0, 1, std::nullopt, 30, 1},
      {"over the cap: cash uses the cap", 50, 0, 0, 1, std::nullopt, 100, 1},
      {"10 spirit wool at a bonus of 5", 10, 10, 5, 1, std::nullopt, 30, 1.5},
      {"running-sheep bonus", 10, 0, 0, 1.25f, std::nullopt, 30, 1.25},
      {"cash boost with its multiplier", 10, 0, 0, 1, BoostModel(BoostType::DoubleCashForAds, true, 3.0f), 30, 3},
      {"cash boost keeps the stored multiplier", 10, 0, 0, 1, BoostModel(BoostType::DoubleCashForAds, true), 30, 2},
      {"ended cash boost", 10, 0, 0, 1, BoostModel(BoostType::DoubleCashForAds, false, 5.0f), 30, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store->DeleteAll();
    DatabaseManager::SetDouble("TotalSpiritWoolsNew", c.spiritWool);
    DatabaseManager::SetDouble("TotalWoolByLevel1", 100);
    gameState->SpiritWoolBonus = c.spiritWoolBonus;
    // Set before Create, since the computation made there already uses the bonus.
    factory->runingSheepBonusClamped = c.runningBonus;
    FarmFigureCurrencies* currencies = Add();
    currencies->utilization = c.utilization;
    currencies->shippingCap = 100;
    currencies->Create();
    // Loading counts one computation's wool on top of the stored count.
    EXPECT_DOUBLE_EQ(currencies->WoolCountByLevel(), 100 + c.shipped * kWool);
    if (c.boost) {
      BoostModel model = *c.boost;
      EventManager::DoFireDoubleCashBoostNotification(model);
    }
    // Create has recorded a check of its own; clearing leaves only the one from the explicit
    // computation.
    currencies->warnings.clear();
    currencies->CalculateCashPerSecond();
    EXPECT_DOUBLE_EQ(currencies->CashPerSecond(), c.shipped * kWool * 2 * c.factor);
    EXPECT_EQ(currencies->warnings, std::vector<double>{c.utilization * 3}) << "the warning gets the uncapped figure";
    // Two computations, Create's and the explicit one: with 30 wool shipped the count goes from
    // 100 to about 100.996. The total also shows that a boost notification does not compute by
    // itself, which would add a third share.
    EXPECT_DOUBLE_EQ(currencies->WoolCountByLevel(), 100 + 2 * c.shipped * kWool) << "wool counts per computation";
    engine::Destroy(currencies);
    engine::Engine::Instance().RunFrame(0);
  }
}

TEST_F(CurrencyControllerTest, ResearchMultipliersRecomputeFromTheirBase) {
  gameState->WoolSackProductionRate = 3;
  gameState->SpiritWoolBonus = 10;
  // The research is in place before Create, so the three checks after it cover the multipliers
  // taken on at creation, without any event.
  test_support::SetResearch(research->commonResearchesDict, {Research(RESEARCH_TYPE::WoolShearingRate, 10),
                                Research(RESEARCH_TYPE::WoolValue, 50)});
  test_support::SetResearch(research->epicResearchesDict, {Research(RESEARCH_TYPE::SpiritWoolMult, 2), Research(RESEARCH_TYPE::OrbBoost, 50)});
  FarmFigureCurrencies* currencies = Add();
  currencies->Create();
  // 3 raised by 10 percent gives 3.3. The spirit wool bonus is a sum, 10 + 2 = 12, and orbs gain
  // 50 percent, so 1000 cash gives 5.4 of them.
  EXPECT_FLOAT_EQ(currencies->WoolSackProductionRate(), 3.3f);
  EXPECT_FLOAT_EQ(currencies->SpiritWoolBonus(), 12);
  EXPECT_DOUBLE_EQ(currencies->ConvertCashToOrbs(1000), 1000 * 0.0036 * 1.5);

  test_support::AddResearch(research->commonResearchesDict, Research(RESEARCH_TYPE::WoolShearingRateAndWoolValue, 20));
  test_support::AddResearch(research->epicResearchesDict, Research(RESEARCH_TYPE::SpiritWoolMult, 3));
  test_support::AddResearch(research->epicResearchesDict, Research(RESEARCH_TYPE::OrbBoost, 100));
  // Every event is raised twice to show that the result is worked out afresh from the base. The
  // rate stays at 3 * 1.1 * 1.2 = 3.96; multiplying the previous result again would give about
  // 5.23 on the second pass.
  for (int twice = 0; twice < 2; ++twice) {
    ResearchController::WoolShearingRateAndWoolValueEvent.Raise();
    ResearchController::SpiritWoolMultEvent.Raise();
    ResearchController::OrbBoostMultEvent.Raise();
    // Separate shearing researches multiply each other, as do the two orb boosts (1.5 * 2), while
    // the spirit wool ones add up to 10 + 2 + 3 = 15.
    EXPECT_FLOAT_EQ(currencies->WoolSackProductionRate(), 3.0f * 1.1f * 1.2f);
    EXPECT_FLOAT_EQ(currencies->SpiritWoolBonus(), 15);
    EXPECT_DOUBLE_EQ(currencies->ConvertCashToOrbs(1000), 1000 * 0.0036 * 1.5 * 2);
  }
  // With no common research left the rate must return to exactly its base, which an approach that
  // divided the old multipliers out again could miss by rounding.
  research->commonResearchesDict.Clear();
  ResearchController::WoolShearingRateEvent.Raise();
  EXPECT_EQ(currencies->WoolSackProductionRate(), 3.0f);
}

TEST_F(CurrencyControllerTest, SpiritWoolCountsTheMultiplierInWholeStepsAndRoundsHalvesToEven) {
  struct Case {
    double value;
    float multiplier;
    double added;
  };
  // The multiplier is cut to a whole number first, so 1.9 counts as 1 and 0.5 as 0. The product is
  // then rounded: 1.25 * 2 = 2.5 goes down to 2, 1.75 * 2 = 3.5 goes up to 4, and 0.5 goes to 0,
  // each half going to the even neighbour.
  const Case cases[] = {{3, 1.9f, 3}, {3, 2.0f, 6}, {1.25, 2.0f, 2}, {1.75, 2.0f, 4}, {0.5, 1.0f, 0}, {2, 0.5f, 0}};
  FarmFigureCurrencies* currencies = Add();
  currencies->Create();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " at " << c.multiplier);
    liveOps->currentMultiplier = c.multiplier;
    // The controller works with its own copy of the multiplier and renews it when this event is
    // raised; changing the live-ops field alone would not reach it.
    LiveOpsContoller::SpiritWoolMultiplierEvent.Raise();
    // One controller serves all the cases and its balance keeps growing, so each case is judged by
    // the difference.
    const double before = currencies->SpiritWool();
    currencies->AddSpiritWool(c.value);
    EXPECT_EQ(currencies->SpiritWool() - before, c.added);
    EXPECT_EQ(Stored("TotalSpiritWoolsNew"), currencies->SpiritWool());
  }
}

TEST_F(CurrencyControllerTest, OperationsSaveAndTellTheHudButNeverCheckTheBalance) {
  struct Case {
    const char* name;
    std::function<void(CurrencyController&)> apply;
    // Expected store contents for the keys the case names; other keys are not looked at.
    std::map<std::string, double> stored;
    // Whether the total-cash event, which the HUD listens to, is raised at least once. It is
    // expected for orbs, golden wool and spirit wool as well as for cash, but not for biscuits or
    // prestige earnings.
    bool hud;
  };
  // Golden wool starts at 10 and the other balances here at 0, hence 12.5 after adding 2.5 and -5
  // after taking 15. Adding 1000 cash also adds 1000 * 0.0036 = 3.6 orbs.
  const Case cases[] = {
      {"AddCash", [](CurrencyController& c) { c.AddCash(1000); },
       {{"TotalCash", 1000}, {"TotalCashOverLifeTime", 1000}, {"TotalPrestigeEarning", 1000},
        {"BuilderOrbsKeyNew", 3.6}}, true},
      {"DeductCash beyond the balance", [](CurrencyController& c) { c.DeductCash(50); }, {{"TotalCash", -50}}, true},
      {"AddGoldenWool", [](CurrencyController& c) { c.AddGoldenWool(2.5); }, {{"GoldenWoolNew", 12.5}}, true},
      {"DeductGoldenWool beyond the balance", [](CurrencyController& c) { c.DeductGoldenWool(15); },
       {{"GoldenWoolNew", -5}}, true},
      {"AddGoldenBiscuit", [](CurrencyController& c) { c.AddGoldenBiscuit(3); }, {{"GoldenBiscuitNew", 3}}, false},
      {"DeductGoldenBiscuit", [](CurrencyController& c) { c.DeductGoldenBiscuit(2); }, {{"GoldenBiscuitNew", -2}},
       false},
      {"AddBuilderOrbs", [](CurrencyController& c) { c.AddBuilderOrbs(1.5); }, {{"BuilderOrbsKeyNew", 1.5}}, true},
      {"DeductBuilderOrbs", [](CurrencyController& c) { c.DeductBuilderOrbs(1.5); }, {{"BuilderOrbsKeyNew", -1.5}},
       true},
      {"DeductSpiritWool", [](CurrencyController& c) { c.DeductSpiritWool(1); }, {{"TotalSpiritWoolsNew", -1}}, true},
      {"AddPrestigeEarning", [](CurrencyController& c) { c.AddPrestigeEarning(7); }, {{"TotalPrestigeEarning", 7}},
       false},
  };
  int hudEvents = 0;
  EventManager::UpdateTotalCash.Subscribe([&](double) { ++hudEvents; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store->DeleteAll();
    FarmFigureCurrencies* currencies = Add();
    currencies->Create();
    // Create may raise the same event, so counting starts only now.
    hudEvents = 0;
    c.apply(*currencies);
    for (const auto& [key, value] : c.stored) EXPECT_TRUE(StoredIs(key.c_str(), value)) << key;
    EXPECT_EQ(hudEvents > 0, c.hud);
    engine::Destroy(currencies);
    engine::Engine::Instance().RunFrame(0);
  }
}

TEST_F(CurrencyControllerTest, LiveOpsRewardsCreditThroughTheRewardLayer) {
  auto backend = std::make_shared<engine::RecordingAudioBackend>();
  engine::AudioBackend::SetCurrent(backend);
  // The clip is registered under the name by which the recording backend counts starts below.
  engine::AudioClips::Register(engine::AudioClip::Tone("RewardCollection", 440.0f, 0.1f));
  CreateSoundController(nullptr);
  // The real reward layer: its icon burst shows that a reward went through it.
  RewardViewController* reward = reward_scene::BuildRewardLayer(views_scene::MakeUICanvas("HUD", 50)->transform());
  GameController::SharedInstance().viewController->rewardViewController = reward;

  struct Case {
    const char* name;
    LiveOpsContoller::LiveOpsEvent& channel;
    float reward;
    bool offerAvailable;
    std::function<double(const CurrencyController&)> field;
    // How far the balance must move. A reward that is refused is written as 0, and then no reward
    // icons may appear either.
    double gained;
    bool sound;
  };
  const auto cash = [](const CurrencyController& c) { return c.TotalCash(); };
  const auto golden = [](const CurrencyController& c) { return c.GoldenWool(); };
  // Ten percent of 1234 is 123.4, rounded up to 124, whereas 7.9 spirit wool and 5.7 golden wool
  // lose their fractions. Golden wool needs an available offer and plays no sound, even when it is
  // credited.
  const Case cases[] = {
      {"cash: 10 % of a farm value of 1234, rounded up", LiveOpsContoller::CashRewardEvent, 10, false, cash, 124, true},
      {"spirit wool, cut to whole", LiveOpsContoller::SpiritWoolRewardEvent, 7.9f, false,
       [](const CurrencyController& c) { return c.SpiritWool(); }, 7, true},
      {"golden biscuits", LiveOpsContoller::LavaGemsRewardEvent, 3, false,
       [](const CurrencyController& c) { return c.GoldenBiscuit(); }, 3, true},
      {"golden wool with an offer, cut to whole", LiveOpsContoller::GoldenRewardEvent, 5.7f, true, golden, 5, false},
      {"golden wool without an offer", LiveOpsContoller::GoldenRewardEvent, 5.7f, false, golden, 0, false},
  };
  levels->farmValue = 1234;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store->DeleteAll();
    // Written after the store is wiped, which would otherwise take the offer flag with it.
    DatabaseManager::SetBool(Constants::OfferAvailable, c.offerAvailable);
    liveOps->simpleReward = c.reward;
    FarmFigureCurrencies* currencies = Add();
    currencies->Create();
    // The backend and the reward layer live through all the cases, so sounds and icons are
    // compared with counts taken just before the event.
    const double before = c.field(*currencies);
    const int soundsBefore = backend->StartsOf("RewardCollection");
    const int iconsBefore = reward->ImagesInUse();
    c.channel.Raise();
    EXPECT_EQ(c.field(*currencies) - before, c.gained);
    EXPECT_EQ(reward->ImagesInUse() > iconsBefore, c.gained != 0) << "credited through the reward layer";
    EXPECT_EQ(backend->StartsOf("RewardCollection") - soundsBefore, c.sound ? 1 : 0);
    engine::Destroy(currencies);
    engine::Engine::Instance().RunFrame(1.0);  // lets the effect finish
  }
}

TEST_F(CurrencyControllerTest, ResetAtTheFrameEndKeepsTheOtherCurrencies) {
  struct Case {
    const char* name;
    std::function<void(CurrencyController&)> request;
    bool prestigeZeroed;
    bool fromPerFrameStep = false;  // else from a button
  };
  // All four requests set the cash to 0, including the one named for prestige earnings only; they
  // differ in whether the prestige earnings go too and in the part of the frame they come from.
  const Case cases[] = {
      {"prestige", [](CurrencyController& c) { c.ResetState(true); }, true},
      {"wool-level upgrade", [](CurrencyController& c) { c.ResetState(false); }, false},
      {"wool-level upgrade from a per-frame step", [](CurrencyController& c) { c.ResetState(false); }, false, true},
      {"prestige earnings only", [](CurrencyController& c) { c.ResetStateOnPrestige(); }, true},
  };
  // None of these equals its default (golden wool 20 against 10, the boost multiplier 3 against
  // 2), so a reset that fell back to the defaults would be noticed.
  const std::map<std::string, double> kept = {{"TotalCashOverLifeTime", 900}, {"TotalSpiritWoolsNew", 4},
                                               {"GoldenWoolNew", 20},           {"GoldenBiscuitNew", 7},
                                               {"BuilderOrbsKeyNew", 3.5},      {"xCashMultKey", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store->DeleteAll();
    DatabaseManager::SetDouble("TotalCash", 500);
    DatabaseManager::SetDouble("TotalPrestigeEarning", 300);
    for (const auto& [key, value] : kept) DatabaseManager::SetDouble(key, value);
    FarmFigureCurrencies* currencies = Add();
    currencies->Create();
    auto request = [&] {
      c.request(*currencies);
      // The request only notes what is wanted. Code that runs later in the same frame still sees
      // the old balance.
      EXPECT_EQ(currencies->TotalCash(), 500) << "nothing changes before the frame's end";
    };
    OneUpdate* step = world->AddComponent<OneUpdate>();  // its Update comes after the currencies'
    if (c.fromPerFrameStep)
      step->action = request;
    else
      OnNextInput(request);
    // A thirtieth of a second is far too short for a tick, so any change in the balances comes
    // from the reset.
    engine::Engine::Instance().RunFrame(1.0 / 30);
    EXPECT_EQ(currencies->TotalCash(), 0);
    EXPECT_EQ(Stored("TotalCash"), 0);
    EXPECT_EQ(currencies->PrestigeEarning(), c.prestigeZeroed ? 0 : 300);
    EXPECT_EQ(Stored("TotalPrestigeEarning"), c.prestigeZeroed ? 0 : 300);
    EXPECT_EQ(currencies->CashOverLifeTime(), 900);
    EXPECT_EQ(currencies->SpiritWool(), 4);
    EXPECT_EQ(currencies->GoldenWool(), 20);
    EXPECT_EQ(currencies->GoldenBiscuit(), 7);
    EXPECT_EQ(currencies->BuilderOrbs(), 3.5);
    EXPECT_EQ(currencies->xCashBoostMult, 3.0f);
    // The fields were compared above; this checks the store too, since a balance kept in memory
    // but lost there would be gone at the next load.
    for (const auto& [key, value] : kept) EXPECT_EQ(Stored(key.c_str()), value) << key;
    // Both request flags must be down once the reset is served, so that one request leads to one
    // reset.
    EXPECT_FALSE(currencies->reset);
    EXPECT_FALSE(currencies->resetOnPrestige);
    engine::Destroy(currencies);
    engine::Destroy(step);
    engine::Engine::Instance().RunFrame(0);
  }
}

TEST_F(CurrencyControllerTest, WoolLevelChangeAndTickInTheResetsFrameKeepEachLevelsWool) {
  DatabaseManager::SetDouble("TotalWoolByLevel1", 100);
  DatabaseManager::SetDouble("TotalCash", 50);
  DatabaseManager::SetDouble("TotalCashOverLifeTime", 50);
  FarmFigureCurrencies* currencies = Add();
  currencies->utilization = 10;  // 30 wool per minute
  currencies->Create();
  const double woolPerComputation = 30 * kWool;
  // Four frames of 0.25 s bring the timer to exactly 1.0, so the very next frame is sure to tick.
  engine::Engine::Instance().Advance(1.0, 4);  // exactly a second gathered: no tick yet
  ASSERT_EQ(Ticks(), 0);

  // The upgrade button raises the level and asks for the reset; the frame's tick comes
  // before the reset is served.
  OnNextInput([&] {
    // From here the farm is at level 2 while the controller still holds the count loaded for level
    // 1, and the tick in this frame has to save it under the old key.
    levels->woolLevel = 2;
    currencies->ResetState(false);
  });
  engine::Engine::Instance().RunFrame(0.25);
  ASSERT_EQ(Ticks(), 1);
  // The tick pays for 1.25 gathered seconds, about 1.245 cash. The reset then clears the balance,
  // but the lifetime figure keeps the gain.
  const double tickCash = 30 * kWool * 2 * 1.25;
  // One share of wool came from Create and one from the tick. Saved under the new level, level 1's
  // 100 wool would be carried over into level 2.
  EXPECT_TRUE(StoredIs("TotalWoolByLevel1", 100 + 2 * woolPerComputation)) << "the tick saved under level 1";
  EXPECT_FALSE(DatabaseManager::HasKey("TotalWoolByLevel2"));
  // The reset loads level 2's count, which has no key yet and so starts at 1, and the computation
  // made while loading adds its share of about 0.498.
  EXPECT_DOUBLE_EQ(currencies->WoolCountByLevel(), 1 + woolPerComputation) << "level 2 starts from its default";
  EXPECT_EQ(currencies->TotalCash(), 0);
  EXPECT_EQ(Stored("TotalCash"), 0);
  EXPECT_NEAR(currencies->CashOverLifeTime(), 50 + tickCash, 1e-12) << "read back from the store";

  // Only now does a key for level 2 appear, and writing it must leave level 1's number as the tick
  // saved it.
  currencies->SaveState();
  EXPECT_TRUE(StoredIs("TotalWoolByLevel2", 1 + woolPerComputation));
  EXPECT_TRUE(StoredIs("TotalWoolByLevel1", 100 + 2 * woolPerComputation));
}

TEST_F(CurrencyControllerTest, DisabledControllerHearsNothing) {
  FarmFigureCurrencies* currencies = Add();
  currencies->Create();
  currencies->SetEnabled(false);
  // Each figure sent while the controller is disabled differs from the one it starts with, so a
  // handler that still listened would show up in the checks below.
  liveOps->currentMultiplier = 3;
  LiveOpsContoller::SpiritWoolMultiplierEvent.Raise();
  BoostModel boost(BoostType::DoubleCashForAds, true, 4.0f);
  EventManager::DoFireDoubleCashBoostNotification(boost);
  test_support::SetResearch(research->epicResearchesDict, {Research(RESEARCH_TYPE::OrbBoost, 100)});
  ResearchController::OrbBoostMultEvent.Raise();
  EXPECT_EQ(currencies->SpiritWoolMultiplier, 1);
  EXPECT_FALSE(currencies->xCashBoostEnabled);
  EXPECT_EQ(currencies->orbsEarningMultiplier, 1);

  currencies->SetEnabled(true);
  // Raised once more after enabling, which shows that the subscription is back and that the
  // multiplier of 3 set earlier is now taken on.
  LiveOpsContoller::SpiritWoolMultiplierEvent.Raise();
  EXPECT_EQ(currencies->SpiritWoolMultiplier, 3);
}

}  // namespace
