/*
 * Drives the static Configs settings against an in-memory preferences store and compares what the
 * getters answer with what the store holds, before and after a simulated restart. Configs keeps
 * state in statics, so the fixture gives a test its own store and resets those statics both before
 * and after it; otherwise one test's values would show up in the next. Most tests feed a group
 * setter one text of Key=Value pairs joined by semicolons, then read back through getters or raw
 * store keys. A restart drops the statics but keeps the store, which separates settings that are
 * remembered from switches that last one launch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/platform/PreferencesStore.h"
#include "game/core/Configs.h"

namespace {

using S = Configs::Setting;

// One preferences store across "launches": Relaunch() plays the next start of the game.
class ConfigsTest : public ::testing::Test {
 protected:
  // The store is installed before the reset, so whatever Configs does from then on meets this
  // test's empty store and not one left from elsewhere.
  void SetUp() override {
    engine::PreferencesStore::SetCurrent(store);
    Configs::ResetStatics();
    // The lambda captures this, so the hook must be gone before the fixture object is destroyed.
    // It keeps the message text and ignores the log type and the third argument.
    hook = engine::Log::AddHook([this](engine::LogType, const std::string& message, const std::string&) {
      logged.push_back(message);
    });
  }
  // Undoes SetUp: the hook goes first because it points into this fixture, then the statics, and
  // last the current store, so no global keeps a link to a finished test.
  void TearDown() override {
    engine::Log::RemoveHook(hook);
    Configs::ResetStatics();
    engine::PreferencesStore::SetCurrent(nullptr);
  }
  // The store and the log hook stay in place, so an old value that a getter still returns
  // afterwards must have come from the store.
  void Relaunch() { Configs::ResetStatics(); }

  // Reads past the Configs getters and their defaults. A missing key gives nullopt while a stored
  // empty text gives "", a difference the getters do not show.
  std::optional<std::string> RawText(std::u16string_view key) const {
    auto value = store->GetString(key);
    if (!value) return std::nullopt;
    return engine::Utf16ToUtf8(*value);
  }

  // GoogleTest builds a new fixture object for each test, so this starts empty each time.
  std::shared_ptr<engine::MemoryPreferencesStore> store = std::make_shared<engine::MemoryPreferencesStore>();
  // Filled by the hook from SetUp; a test that expects silence checks that it is still empty.
  std::vector<std::string> logged;
  engine::Log::HookId hook = 0;
};

TEST_F(ConfigsTest, AnEmptyStoreReadsTheCompiledDefaults) {
  EXPECT_TRUE(Configs::IsInterstitialEnabled());
  EXPECT_EQ(Configs::InterstitialDisplayTime(), 2.0f);
  EXPECT_EQ(Configs::InterstitialSpendingsLimit(), 0);
  EXPECT_EQ(Configs::InterstitialSessionCount(), 3);
  EXPECT_TRUE(Configs::BaseBuildingEnabled());
  EXPECT_FALSE(Configs::EasterEnabled());
  EXPECT_FALSE(Configs::TestModeEnabled());
  EXPECT_TRUE(Configs::HelpshiftEnabled());
  EXPECT_EQ(Configs::DaysLimit(), 5);
  EXPECT_EQ(Configs::FyberCurrencyId(), "golden_wool");
  EXPECT_EQ(Configs::ViralityConfigs(), "SS_ShareRewardPercent=5;SS_PrestigeShareReward=1000000");
  EXPECT_EQ(Configs::TapjoyCurrencyName(), "Red Diamonds");
  EXPECT_EQ(Configs::TapjoyPlacementName(), "offerwall-delvers");
  EXPECT_TRUE(Configs::IsRIAEnabled());
  EXPECT_EQ(Configs::RIAActivatedTime(), 1);
  EXPECT_EQ(Configs::RIARewardDuration(), 30);
  EXPECT_EQ(Configs::RIAFrequency(), 5);
  EXPECT_EQ(Configs::RIARewardMultiplier(), 2);
  EXPECT_EQ(Configs::RIASessionCount(), 2);
  EXPECT_TRUE(Configs::IsFIAEnabled());
  EXPECT_EQ(Configs::FIAFrequency(), 2);
  EXPECT_EQ(Configs::FIASessionCount(), 2);
  EXPECT_TRUE(Configs::IsVideoAdsEnabled());
  EXPECT_EQ(Configs::VideoAdIntervalMin(), "2.5");
  EXPECT_EQ(Configs::VideoAdIntervalMax(), "4.5");
  EXPECT_EQ(Configs::VideoAdCommonPerc(), 70);
  EXPECT_EQ(Configs::VideoAdEpicPerc(), 30);
  EXPECT_EQ(Configs::VideoAdMaxPerSession(), 4);
  EXPECT_EQ(Configs::VideoAdMaxPerFarm(), 3);
  EXPECT_EQ(Configs::StarterPackData(), "");
  EXPECT_EQ(Configs::EasterCardShortLink(), "https://ardenvale.link/happy-easter");

  // Keys and tokens of outside services ship empty.
  const std::set<std::string_view> texts = {"FyberCurrencyId",    "TapjoyCurrencyName", "TapjoyPlacementName",
                                            "ViralityConfigs",    "VideoAdIntervalMin", "VideoAdIntervalMax",
                                            "EasterCardShortLink"};
  // A Text setting outside the list above must default to the empty text. Giving a new one a
  // non-empty default therefore fails here until its property name is added to the list.
  for (const Configs::Descriptor& d : Configs::Catalogue()) {
    if (d.type == Configs::Type::Text && !texts.contains(d.property)) {
      EXPECT_EQ(d.textDefault, "") << d.property;
    }
  }
  EXPECT_TRUE(store->Entries().empty());  // reading writes nothing
}

TEST_F(ConfigsTest, StoredSettingsAreRawEntriesOfTheirTypes) {
  // One text fans out into four entries, with the switch stored as the int 0, the time as a float
  // and the two counts as ints.
  Configs::InterstitialData("Enabled=0;Time_Mins=1.5;SpendingsLimit=20;SessionCount=4");
  EXPECT_EQ(store->GetInt(u"PrefInterstitialEnabled"), 0);
  EXPECT_EQ(store->GetFloat(u"PrefInterstitialTime"), 1.5f);
  EXPECT_EQ(store->GetInt(u"PrefInterstitialSpendingLimit"), 20);
  EXPECT_EQ(store->GetInt(u"PrefInterstitialSessionCount"), 4);
  EXPECT_FALSE(Configs::IsInterstitialEnabled());
  EXPECT_EQ(Configs::InterstitialDisplayTime(), 1.5f);
  EXPECT_EQ(Configs::InterstitialSpendingsLimit(), 20);
  // This setter takes its text whole: the "=" inside is part of the value and is not split into a
  // pair.
  Configs::SetViralityConfigs("SS_ShareRewardPercent=7");
  EXPECT_EQ(RawText(u"PrefViralityConfigs"), "SS_ShareRewardPercent=7");

  // With the statics gone, the values below can come only from the store.
  Relaunch();
  EXPECT_FALSE(Configs::IsInterstitialEnabled());
  EXPECT_EQ(Configs::InterstitialSessionCount(), 4);
  EXPECT_EQ(Configs::ViralityConfigs(), "SS_ShareRewardPercent=7");

  // An entry of another type reads as absent.
  store->SetString(u"PrefF2PDaysLimit", u"9");
  // The entry holds the text "9" but the getter wants an int. It does not parse the text and falls
  // back to the default 5.
  EXPECT_EQ(Configs::DaysLimit(), 5);
}

// After the first relaunch the static check value is 1 while the getter still says false, so the
// answer follows the stored entry and not that static alone.
TEST_F(ConfigsTest, BaseBuildingStaysAsReceivedAcrossLaunches) {
  Configs::BaseBuildingConfigs("Enabled=0");
  EXPECT_FALSE(Configs::BaseBuildingEnabled());
  EXPECT_EQ(Configs::kBaseBuildingCheck, 0);
  Relaunch();
  EXPECT_EQ(Configs::kBaseBuildingCheck, 1);
  EXPECT_FALSE(Configs::BaseBuildingEnabled());
  // The second restart matters: a getter that altered the entry while reading it would give a
  // wrong answer only on the launch after.
  Relaunch();
  EXPECT_FALSE(Configs::BaseBuildingEnabled());
  Configs::BaseBuildingConfigs("Enabled=1");
  Relaunch();
  EXPECT_TRUE(Configs::BaseBuildingEnabled());
}

// A memory switch is written to the store but answered from a static, so a restart brings its
// default back. The values set here are the opposites of the defaults, which makes that return
// visible.
TEST_F(ConfigsTest, MemorySwitchesLastOneLaunch) {
  Configs::SetEasterEnabled(true);
  // This group mixes both kinds. After the restart RIA_Enabled=0 is forgotten and reads true
  // again, while the duration 40 and the session count 5 are read from the store.
  Configs::MopubRewardedInterstitialData(
      "RIA_Enabled=0;RIA_Ad_Active_Time_Mins=3;RIA_Reward_Duration_Secs=40;RIA_Ad_Frequency_Secs=6;"
      "RIA_Reward_Multiplier=3;RIA_SpendingsLimit=1;RIA_SessionCount=5");
  Configs::SetIsVideoAdsEnabled(false);
  Configs::SetTestModeEnabled(true);
  EXPECT_TRUE(Configs::EasterEnabled());
  EXPECT_TRUE(Configs::kEasterEnabled);
  EXPECT_FALSE(Configs::IsRIAEnabled());
  EXPECT_FALSE(Configs::kVideoAdsEnabled);
  EXPECT_EQ(store->GetInt(u"PrefEasterEnabled"), 1);
  EXPECT_EQ(store->GetInt(u"PrefRIAEnabled"), 0);
  EXPECT_EQ(store->GetInt(u"PrefDevEnabled"), 1);

  Relaunch();  // the title data does not set them again
  EXPECT_FALSE(Configs::EasterEnabled());
  EXPECT_TRUE(Configs::IsRIAEnabled());
  EXPECT_TRUE(Configs::IsVideoAdsEnabled());
  EXPECT_FALSE(Configs::TestModeEnabled());
  EXPECT_EQ(store->GetInt(u"PrefEasterEnabled"), 1);  // written, never read back
  EXPECT_EQ(Configs::RIARewardDuration(), 40);         // the stored ones stay
  EXPECT_EQ(Configs::RIASessionCount(), 5);
}

TEST_F(ConfigsTest, FailingGroupKeepsWhatItWroteBeforeTheFailure) {
  // The keys are handled in order and written one at a time, with no rollback. Enabled and both
  // intervals are stored, then the missing common percentage throws, so that setting keeps its
  // default 70 and gets no entry.
  EXPECT_THROW(Configs::VideoAdsData("Enabled=0;Interval_Min_Mins=1.5;Interval_Max_Mins=3"), std::out_of_range);
  EXPECT_FALSE(Configs::IsVideoAdsEnabled());
  EXPECT_EQ(Configs::VideoAdIntervalMin(), "1.5");
  EXPECT_EQ(Configs::VideoAdIntervalMax(), "3");
  EXPECT_EQ(Configs::VideoAdCommonPerc(), 70);
  EXPECT_FALSE(store->HasKey(u"PrefVideoAdCommonPer"));

  // A number that does not parse fails there too.
  EXPECT_THROW(Configs::F2PData("SpendingsLimit=5;DaysLimit=2.5"), engine::FormatError);
  // The two fives have different sources: SpendingsLimit took 5 from the text before the failure,
  // while DaysLimit still shows its default because 2.5 is not an integer.
  EXPECT_EQ(Configs::SpendingsLimit(), 5);
  EXPECT_EQ(Configs::DaysLimit(), 5);
  EXPECT_THROW(Configs::InterstitialData("Enabled=1;Time_Mins=soon;SpendingsLimit=1;SessionCount=1"),
               engine::FormatError);
  EXPECT_EQ(Configs::InterstitialDisplayTime(), 2.0f);
  // 99999999999 is above 2147483647, the largest 32-bit int. It must be reported as a format
  // error, not wrapped or clamped.
  EXPECT_THROW(Configs::F2PData("SpendingsLimit=99999999999;DaysLimit=1"), engine::FormatError);
}

TEST_F(ConfigsTest, RepeatedKeyFailsBeforeAnythingIsWritten) {
  // The whole text is split into pairs before the first write, so the second AppID stops the call
  // even though AppID=a came first and was valid. A missing key, by contrast, is noticed halfway
  // through the writes.
  EXPECT_THROW(Configs::FyberConfigs("AppID=a;SecurityToken=b;CurrencyId=c;AppID=d"), std::invalid_argument);
  EXPECT_TRUE(store->Entries().empty());
}

TEST_F(ConfigsTest, PiecesThatAreNoPairAreDropped) {
  // A piece counts as a pair only if splitting at "=" gives exactly two parts: "junk" gives one
  // and "a=b=c" gives three, so both are ignored.
  Configs::BaseBuildingConfigs("Enabled=1;junk;a=b=c");
  EXPECT_TRUE(Configs::BaseBuildingEnabled());
  // Enabled=0=1 has three parts and is dropped as well, which leaves no Enabled key, and the
  // lookup throws.
  EXPECT_THROW(Configs::BaseBuildingConfigs("junk;Enabled=0=1"), std::out_of_range);
  // Only "1" is on.
  for (const char* text : {"Enabled=true", "Enabled= 1", "Enabled=01", "Enabled="}) {
    // The other keys are supplied so that the group runs to its end. "Enabled=" is still a pair,
    // with an empty value, so it reads as off instead of throwing.
    Configs::HelpshiftConfig(std::string(text) + ";APIKey=k;Domain=d;AppID=i");
    EXPECT_FALSE(Configs::HelpshiftEnabled()) << text;
  }
  Configs::BaseBuildingConfigs("");  // the empty text does nothing
  // Still on from the first call, since neither the throwing call nor the empty text changed it.
  EXPECT_TRUE(Configs::BaseBuildingEnabled());
}

TEST_F(ConfigsTest, SkipEmptySettersKeepWhatTheyHad) {
  // The empty values must still be present as keys, because a missing key throws. They are looked
  // up and then skipped, so the defaults remain.
  Configs::TapjoyConfigs("SdkKey=sdk;CurrencyName=;PlacementName=");
  EXPECT_EQ(Configs::TapjoySdkKey(), "sdk");
  EXPECT_EQ(Configs::TapjoyCurrencyName(), "Red Diamonds");
  EXPECT_EQ(Configs::TapjoyPlacementName(), "offerwall-delvers");
  Configs::TapjoyConfigs("SdkKey=;CurrencyName=Gems;PlacementName=wall");
  // Skipping keeps an earlier stored value too, not just a default.
  EXPECT_EQ(Configs::TapjoySdkKey(), "sdk");
  EXPECT_EQ(Configs::TapjoyCurrencyName(), "Gems");
  Configs::SetAdmobKey("");
  EXPECT_FALSE(store->HasKey(u"PrefAdmobKey"));

  // The others store the empty text.
  Configs::GAConfigs("GameKey=g;SecretKey=s");
  Configs::GAConfigs("GameKey=;SecretKey=s2");
  EXPECT_EQ(Configs::GAGameKey(), "");
  // Comparing with "" fails on nullopt, so this proves that an entry with empty text exists.
  EXPECT_EQ(RawText(u"PrefGAGameKey"), "");
  EXPECT_EQ(Configs::GASecretKey(), "s2");
}

// Each setter picks its own keys and ignores the rest, so one long text can be passed to all
// three.
TEST_F(ConfigsTest, OneTitleTextFeedsTheThreeMopubSetters) {
  const std::string text =
      "AdUnitIDPhone=unit;RIA_Enabled=1;RIA_Ad_Active_Time_Mins=2;RIA_Reward_Duration_Secs=45;"
      "RIA_Ad_Frequency_Secs=7;RIA_Reward_Multiplier=4;RIA_SpendingsLimit=0;RIA_SessionCount=3;"
      "FIA_Enabled=0;FIA_Ad_Frequency_Mins=9;FIA_SpendingsLimit=2;FIA_SessionCount=6";
  Configs::MopubConfigs(text);
  Configs::MopubRewardedInterstitialData(text);
  Configs::MopubForcedInterstitialData(text);
  EXPECT_EQ(Configs::MopubAdUnitIDPhone(), "unit");
  EXPECT_TRUE(Configs::IsRIAEnabled());
  EXPECT_EQ(Configs::RIAActivatedTime(), 2);
  EXPECT_EQ(Configs::RIARewardMultiplier(), 4);
  EXPECT_FALSE(Configs::IsFIAEnabled());
  EXPECT_EQ(Configs::FIAFrequency(), 9);
  EXPECT_EQ(Configs::FIASpendingLimit(), 2);
  EXPECT_EQ(Configs::FIASessionCount(), 6);

  // The iOS text uses another key name but lands in the same setting, replacing "unit".
  Configs::MopubConfigsIOS("AdUnitIDiPhone=ios-unit");
  EXPECT_EQ(Configs::MopubAdUnitIDPhone(), "ios-unit");
  // Here the key AdUnitIDPhone, also read by MopubConfigs, feeds the rewarded video setting.
  Configs::MopubRewardedVideoConfigs("AdUnitIDPhone=video");
  EXPECT_EQ(Configs::MopubRewardedVideoAdUnitIDPhone(), "video");
}

TEST_F(ConfigsTest, AdjustAndHelpshiftGroupsWriteEveryKey) {
  // The values differ from one another so that two swapped store keys would show.
  Configs::AdjustConfigs(
      "AppKey=app;ActiveUserToken=t1;InAppClickedToken=t2;InAppRevenueToken=t3;MarketOpenToken=t4;"
      "AdImpressionToken=t5;InterstitialAdImpressionToken=t6");
  EXPECT_EQ(RawText(u"PrefAdjustAppKey"), "app");
  EXPECT_EQ(RawText(u"PrefAdjust_Active_User_EventTokenKey"), "t1");
  EXPECT_EQ(RawText(u"PrefAdjust_InApp_Clicked_EventTokenKey"), "t2");
  EXPECT_EQ(RawText(u"PrefAdjust_InApp_Revenue_EventTokenKey"), "t3");
  EXPECT_EQ(RawText(u"PrefAdjust_Market_Open_EventTokenKey"), "t4");
  EXPECT_EQ(RawText(u"PrefAdjust_Ad_Impression_EventTokenKey"), "t5");
  EXPECT_EQ(RawText(u"PrefAdjust_Interstitial_Ad_Impression_EventTokenKey"), "t6");
  // The group has no key for this setting, so it stays at its empty default.
  EXPECT_EQ(Configs::AdjustOfferWallKey(), "");

  Configs::HelpshiftConfig("Enabled=1;APIKey=key;Domain=help.example.com;AppID=id");
  EXPECT_TRUE(Configs::HelpshiftEnabled());
  EXPECT_EQ(Configs::HelpshiftApiKey(), "key");
  EXPECT_EQ(Configs::HelpshiftDomain(), "help.example.com");
  EXPECT_EQ(Configs::HelpshiftAppID(), "id");
}

// Uses one recognisable text as the value and searches for it in the exception messages, for a
// missing key and for a number that does not parse.
TEST_F(ConfigsTest, NoSetterLogsOrReportsAValue) {
  const std::string secret = "s3cr3t-value";
  Configs::GAConfigs("GameKey=" + secret + ";SecretKey=" + secret);
  Configs::SetAdmobKey(secret);
  try {
    Configs::AdjustConfigs("AppKey=" + secret);
    // ADD_FAILURE records the failure without throwing, so the catch below does not swallow it.
    ADD_FAILURE() << "missing tokens must fail";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()).find(secret), std::string::npos) << e.what();
  }
  try {
    Configs::F2PData("SpendingsLimit=" + secret + ";DaysLimit=1");
    ADD_FAILURE() << "a bad number must fail";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()).find(secret), std::string::npos) << e.what();
  }
  EXPECT_TRUE(logged.empty());
}

TEST_F(ConfigsTest, BuildFactsAreReplaceableForOneLaunch) {
  // These values are written out literally, so changing a build fact means changing this test with
  // it.
  EXPECT_EQ(Configs::BundleIndentifier(), "com.ardenvale");
  EXPECT_EQ(Configs::BundleVersion(), "10.0.3");
  EXPECT_EQ(Configs::BundleVersionCode(), 9);
  EXPECT_EQ(Configs::BuildEnvironment(), Configs::BuildEnvironmentState::LIVE);
  EXPECT_EQ(Configs::BuildPlatform(), Configs::BuildPlatformState::iOS);
  EXPECT_EQ(Configs::BuildExportType(), Configs::BuildType::PROJECT);
  Configs::SetBundleIndentifier("com.example.test");
  Configs::SetBuildEnvironment(Configs::BuildEnvironmentState::DEV);
  EXPECT_EQ(Configs::BundleIndentifier(), "com.example.test");
  // The replacements lived in statics, so the reset restores the built-in facts.
  Relaunch();
  EXPECT_EQ(Configs::BundleIndentifier(), "com.ardenvale");
  EXPECT_EQ(Configs::BuildEnvironment(), Configs::BuildEnvironmentState::LIVE);
}

TEST_F(ConfigsTest, CatalogueNamesEveryKeyOnce) {
  std::set<std::u16string_view> keys;
  for (const Configs::Descriptor& d : Configs::Catalogue()) {
    // insert() reports false for a key already seen. Two settings sharing a key would overwrite
    // each other's entry.
    EXPECT_TRUE(keys.insert(d.key).second) << d.property;
    // Compares addresses: Describe must return the catalogue's own element, not a copy or a
    // neighbour.
    EXPECT_EQ(&Configs::Describe(d.setting), &d);
    // Holds in both directions: a memory switch must have its pointer, and another type must not.
    // The next line asks the same of stored switches.
    EXPECT_EQ(d.memorySwitch != nullptr, d.type == Configs::Type::MemorySwitch) << d.property;
    EXPECT_EQ(d.storedSwitch != nullptr, d.type == Configs::Type::StoredSwitch) << d.property;
  }
  // These keys differ from their property names. Entries are found by key, so tidying one up would
  // lose the values already saved under it.
  EXPECT_EQ(Configs::Describe(S::TestModeEnabled).key, u"PrefDevEnabled");
  EXPECT_EQ(Configs::Describe(S::AdjustOfferWallKey).key, u"PrefAdjust_OFFER_WALL_EventTokenKey");
  EXPECT_EQ(Configs::Describe(S::MopubAdUnitIDPhone).key, u"PrefMoPubAdUnitIDiPhone");
  EXPECT_EQ(Configs::Describe(S::VideoAdCommonPerc).key, u"PrefVideoAdCommonPer");
}

}  // namespace
