// The one-time preference migration over an in-memory store and in-memory files.

#include "game/core/PlayerWipeController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Culture.h"
#include "engine/core/Text.h"
#include "engine/platform/Files.h"
#include "engine/platform/PreferencesStore.h"
#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/core/PreferenceCatalogue.h"
#include "game/core/Utility.h"
#include "support/EngineFixture.h"

namespace {

const engine::DateTime kBoostTime(2029, 12, 31, 22, 15, 30, engine::DateTimeKind::Utc);

class PlayerWipeControllerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    store = std::make_shared<engine::MemoryPreferencesStore>();
    engine::PreferencesStore::SetCurrent(store);
    files = std::make_shared<engine::MemoryFiles>();
    engine::Files::SetCurrent(files);
  }
  void TearDown() override {
    engine::Culture::SetCurrent(nullptr);
    engine::Files::SetCurrent(nullptr);
    engine::PreferencesStore::SetCurrent(nullptr);
    EngineFixture::TearDown();
  }

  void PutMarker() {
    store->SetString(Utility::EncryptQTV(u"QTVperformanceUrl", Constants::kQTVEncryptionKey), u"https://example");
  }
  // A legacy store: the marker, typed keys, an old currency key, a boost date, a raw
  // entry and a key no catalogue row names.
  void PutLegacyStore() {
    PutMarker();
    DatabaseManager::SetDouble("TotalCash", 12.5);
    DatabaseManager::SetInt("HouseLevelKey1", 2);
    DatabaseManager::SetString("GoldenWool", "25");
    DatabaseManager::SetTime("DoubleCashForAdsBoostTimePassedKey", kBoostTime);
    DatabaseManager::SetFloat("EventMultiplier", 1.5f);
    DatabaseManager::SetString("LiveOpsJsonData", R"({"a":1,"b":[2,3]})");
    store->SetInt(u"LowEndDevice", 1);
    DatabaseManager::SetInt("SomeRetiredCounter", 9);
  }
  bool FileThere() const { return files->FileExists(PlayerWipeController::dictionaryFullName()); }
  bool LoggedError(const std::string& part) const {
    return std::any_of(logged.begin(), logged.end(), [&](const Logged& l) {
      return l.type != engine::LogType::Log && l.message.find(part) != std::string::npos;
    });
  }
  // Every part of the migration is done: flag set, file gone.
  void ExpectFinished() const {
    EXPECT_TRUE(DatabaseManager::GetBool("PlayerStateWipedOut", false));
    EXPECT_FALSE(FileThere());
  }

  std::shared_ptr<engine::MemoryPreferencesStore> store;
  std::shared_ptr<engine::MemoryFiles> files;
};

TEST_F(PlayerWipeControllerTest, AFreshInstallationOnlySetsTheFlag) {
  PlayerWipeController::PlayerBackUpAndRestore();
  ASSERT_EQ(store->Entries().size(), 1u);
  EXPECT_TRUE(DatabaseManager::GetBool("PlayerStateWipedOut", false));
  const auto calls = files->Calls();
  EXPECT_TRUE(std::none_of(calls.begin(), calls.end(),
                           [](const engine::MemoryFiles::Call& c) { return c.operation == "Write"; }));
}

TEST_F(PlayerWipeControllerTest, TheMarkerMigratesTheCatalogueAndDropsEverythingElse) {
  PutLegacyStore();
  PlayerWipeController::PlayerBackUpAndRestore();

  ExpectFinished();
  EXPECT_DOUBLE_EQ(DatabaseManager::GetDouble("TotalCash", 0), 12.5);
  EXPECT_EQ(DatabaseManager::GetInt("HouseLevelKey1", 0), 2);
  EXPECT_FLOAT_EQ(DatabaseManager::GetFloat("EventMultiplier", 0), 1.5f);
  EXPECT_EQ(DatabaseManager::GetString("LiveOpsJsonData", ""), R"({"a":1,"b":[2,3]})");
  EXPECT_EQ(DatabaseManager::GetTime("DoubleCashForAdsBoostTimePassedKey", engine::DateTime()), kBoostTime);
  // "Always" keys exist afterwards with their defaults; "if present" keys only if they were.
  EXPECT_TRUE(DatabaseManager::HasKey("WoolLevel"));
  EXPECT_EQ(DatabaseManager::GetInt("WoolLevel", 0), 1);
  EXPECT_DOUBLE_EQ(DatabaseManager::GetDouble("GoldenWoolNew", 0), 10.0);
  EXPECT_EQ(DatabaseManager::GetInt("HouseLevelKey2", -1), 0);
  EXPECT_FALSE(DatabaseManager::HasKey("UnlimitedBirdsBoostTimePassedKey"));
  EXPECT_FALSE(DatabaseManager::HasKey("VehicleLevelKey1"));
  // Raw, uncatalogued and marker entries are gone.
  EXPECT_FALSE(store->HasKey(u"LowEndDevice"));
  EXPECT_FALSE(DatabaseManager::HasKey("SomeRetiredCounter"));
  EXPECT_FALSE(DatabaseManager::HasQTVKey("QTVperformanceUrl"));

  // The old golden wool key survives for the load's move to its double-valued successor.
  GameController registry;
  registry.SetPrefIntToDouble();
  EXPECT_DOUBLE_EQ(DatabaseManager::GetDouble("GoldenWoolNew", 0), 25.0);
  EXPECT_FALSE(DatabaseManager::HasKey("GoldenWool"));

  // Once done, later launches change nothing.
  DatabaseManager::SetInt("SomeRetiredCounter", 4);
  PutMarker();
  PlayerWipeController::PlayerBackUpAndRestore();
  EXPECT_EQ(DatabaseManager::GetInt("SomeRetiredCounter", 0), 4);
}

TEST_F(PlayerWipeControllerTest, NotificationRecordsFollowTheirCount) {
  PutMarker();
  DatabaseManager::SetInt("NotificationCount", 2);
  DatabaseManager::SetInt("NotificationType0", 5);
  DatabaseManager::SetInt("MissionIDNotification1", 17);
  DatabaseManager::SetInt("NotificationType2", 6);  // beyond the count
  PlayerWipeController::TakePlayerBackUp();
  const auto& state = PlayerWipeController::playerState;
  const std::vector<std::string> keys = state.Keys();
  const auto at = [&](const std::string& key) { return std::find(keys.begin(), keys.end(), key) - keys.begin(); };
  // Right after the count, in record order; a missing type takes 0, a missing id stays out.
  const auto count = at("NotificationCount");
  ASSERT_LT(std::size_t(count + 3), keys.size());
  EXPECT_EQ(keys[count + 1], "NotificationType0");
  EXPECT_EQ(keys[count + 2], "NotificationType1");
  EXPECT_EQ(keys[count + 3], "MissionIDNotification1");
  EXPECT_EQ(std::get<std::int32_t>(state.At("NotificationType1")), 0);
  EXPECT_FALSE(state.Contains("MissionIDNotification0"));
  EXPECT_FALSE(state.Contains("NotificationType2"));
}

TEST_F(PlayerWipeControllerTest, UnreadableStoredValuesCountAsAbsent) {
  PutMarker();
  DatabaseManager::SetString("WoolLevel", "x");             // always: its default
  DatabaseManager::SetString("HousePanningCountKey", "y");  // if present: dropped
  DatabaseManager::SetString("TotalCash", "3");
  // A date whose stored text is not a date value.
  DatabaseManager::SetString("SPStartTime", "yesterday");
  PlayerWipeController::PlayerBackUpAndRestore();
  ExpectFinished();
  EXPECT_EQ(DatabaseManager::GetInt("WoolLevel", 0), 1);
  EXPECT_FALSE(DatabaseManager::HasKey("HousePanningCountKey"));
  EXPECT_FALSE(DatabaseManager::HasKey("SPStartTime"));
  EXPECT_DOUBLE_EQ(DatabaseManager::GetDouble("TotalCash", 0), 3.0);
  EXPECT_TRUE(LoggedError("\"WoolLevel\""));
  EXPECT_TRUE(LoggedError("\"HousePanningCountKey\""));
  EXPECT_TRUE(LoggedError("\"SPStartTime\""));
}

// The backup file is typed back by the catalogue and its numbers are invariant, so a
// culture with a decimal comma neither splits a line nor changes a value; a run cut off
// after the store was cleared comes back from the file, dates readable through GetTime.
TEST_F(PlayerWipeControllerTest, AnInterruptedRunComesBackFromTheFileTyped) {
  engine::Culture::SetCurrent(engine::Culture::Find("de"));
  PutLegacyStore();
  PlayerWipeController::TakePlayerBackUp();
  PlayerWipeController::SaveBackUpToPersistantPath();
  const std::string text = files->ReadText(PlayerWipeController::dictionaryFullName());
  EXPECT_NE(text.find("\nTotalCash,12.5\n"), std::string::npos);
  EXPECT_NE(text.find("\nEventMultiplier,1.5\n"), std::string::npos);
  EXPECT_NE(text.find("\nDoubleCashForAdsBoostTimePassedKey," + std::to_string(kBoostTime.ToBinary()) + "\n"),
            std::string::npos);
  EXPECT_EQ(text.rfind("WoolLevel,1\n", 0), 0u);
  EXPECT_EQ(text.back(), '\n');

  // The run stops after clearing the store; a stray raw entry appears before the next launch.
  store->DeleteAll();
  store->SetInt(u"LowEndDevice", 1);
  PlayerWipeController::PlayerBackUpAndRestore();
  ExpectFinished();
  EXPECT_DOUBLE_EQ(DatabaseManager::GetDouble("TotalCash", 0), 12.5);
  EXPECT_FLOAT_EQ(DatabaseManager::GetFloat("EventMultiplier", 0), 1.5f);
  EXPECT_EQ(DatabaseManager::GetInt("HouseLevelKey1", 0), 2);
  EXPECT_EQ(DatabaseManager::GetTime("DoubleCashForAdsBoostTimePassedKey", engine::DateTime()), kBoostTime);
  EXPECT_EQ(DatabaseManager::GetString("LiveOpsJsonData", ""), R"({"a":1,"b":[2,3]})");
  EXPECT_DOUBLE_EQ(DatabaseManager::GetDouble("GoldenWool", 0), 25.0);
  EXPECT_FALSE(store->HasKey(u"LowEndDevice"));
}

TEST_F(PlayerWipeControllerTest, FileLinesThatDoNotReadAreLeftOut) {
  files->WriteText(PlayerWipeController::dictionaryFullName(),
                   "WoolLevel,3\n"
                   "TotalCash,lots\n"         // catalogued, unreadable: absent
                   "HouseLevelKey1,2,5\n"     // a number with a second comma
                   "no comma here\n"
                   "RetiredKey,kept\n"        // uncatalogued: kept as text
                   "Retired,With,Commas\n"    // uncatalogued, three parts: skipped
                   "SavedGameLanguageKeyNew,\r\n");
  PlayerWipeController::PlayerBackUpAndRestore();
  ExpectFinished();
  EXPECT_EQ(DatabaseManager::GetInt("WoolLevel", 0), 3);
  EXPECT_FALSE(DatabaseManager::HasKey("TotalCash"));
  EXPECT_FALSE(DatabaseManager::HasKey("HouseLevelKey1"));
  EXPECT_EQ(DatabaseManager::GetString("RetiredKey", ""), "kept");
  EXPECT_FALSE(DatabaseManager::HasKey("Retired"));
  EXPECT_TRUE(DatabaseManager::HasKey("SavedGameLanguageKeyNew"));
  EXPECT_EQ(DatabaseManager::GetString("SavedGameLanguageKeyNew", "x"), "");
  EXPECT_TRUE(LoggedError("\"TotalCash\""));
}

// Neither a failed backup write nor an unreadable file loses anything or stops the start.
TEST_F(PlayerWipeControllerTest, FileFailuresLeaveStoreAndFileAsTheyWere) {
  PutLegacyStore();
  files->SetFailWrites(true);
  EXPECT_NO_THROW(PlayerWipeController::PlayerBackUpAndRestore());
  EXPECT_FALSE(DatabaseManager::GetBool("PlayerStateWipedOut", false));
  EXPECT_TRUE(DatabaseManager::HasQTVKey("QTVperformanceUrl"));
  EXPECT_TRUE(store->HasKey(u"LowEndDevice"));
  EXPECT_EQ(DatabaseManager::GetInt("SomeRetiredCounter", 0), 9);
  EXPECT_FALSE(FileThere());
  EXPECT_TRUE(LoggedError("backup file was not written"));

  // The next launch with a writable disk migrates.
  files->SetFailWrites(false);
  PlayerWipeController::PlayerBackUpAndRestore();
  ExpectFinished();
  EXPECT_DOUBLE_EQ(DatabaseManager::GetDouble("TotalCash", 0), 12.5);

  // An interrupted run's file that cannot be read: the store and the file stay.
  TearDown();
  SetUp();
  files->WriteText(PlayerWipeController::dictionaryFullName(), "WoolLevel,4\n");
  DatabaseManager::SetInt("WoolLevel", 2);
  files->SetFailReads(true);
  EXPECT_NO_THROW(PlayerWipeController::PlayerBackUpAndRestore());
  files->SetFailReads(false);
  EXPECT_TRUE(FileThere());
  EXPECT_EQ(DatabaseManager::GetInt("WoolLevel", 0), 2);
  EXPECT_FALSE(DatabaseManager::GetBool("PlayerStateWipedOut", false));
  EXPECT_TRUE(LoggedError("Player Wipe"));
  PlayerWipeController::PlayerBackUpAndRestore();
  ExpectFinished();
  EXPECT_EQ(DatabaseManager::GetInt("WoolLevel", 0), 4);
}

TEST(PreferenceCatalogueTest, TheTableTypesEveryCataloguedKey) {
  EXPECT_EQ(PreferenceCatalogue::Rows().size(), 118u);
  EXPECT_EQ(PreferenceCatalogue::Families().size(), 11u);
  struct Case {
    const char* key;
    std::optional<PrefType> type;
  };
  const Case cases[] = {
      {"WoolLevel", PrefType::Int},
      {"rewardClaimType", PrefType::Int},
      {"EventStartTime", PrefType::Time},
      {"UnlimitedSheepForWoolBoostTimePassedKey", PrefType::Time},
      {"SimpleReward", PrefType::Float},
      {"InstallDate", PrefType::Text},
      {"GoldenBiscuit", PrefType::Double},
      {"TotalSpiritWools", PrefType::Int},
      {"HouseLevelKey4", PrefType::Int},
      {"HouseUtilizationKey1", PrefType::Double},
      {"MissionAccomplishedIdKey61", PrefType::Bool},
      {"TrophyCabnetSheepCountLevel0", PrefType::Float},
      {"DogPurchasedKey0", PrefType::Bool},
      {"NotificationType12", PrefType::Int},
      {"HouseLevelKey5", std::nullopt},
      {"HouseLevelKey01", std::nullopt},
      {"HouseLevelKey", std::nullopt},
      {"PermitPurchasedKey0", std::nullopt},
      {"LowEndDevice", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(PreferenceCatalogue::TypeOf(c.key), c.type) << c.key;
  // Every row's default reads as its type.
  for (const CatalogueKey& row : PreferenceCatalogue::Rows()) {
    if (!row.always) continue;
    EXPECT_NO_THROW(PreferenceCatalogue::DefaultOf(row, row.defaultText)) << row.key;
  }
}

}  // namespace
