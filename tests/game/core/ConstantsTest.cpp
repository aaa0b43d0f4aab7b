/*
 * Repeats the expected values of Constants and ColorConstants as literals, so that an unintended
 * edit to a key, product id, number or colour fails here. The first tests are plain golden
 * comparisons, while the later ones also check form, such as the host of a link, the decoded body
 * of a mail link and the equality of constants that go by two names. The tests share no state and
 * need no order. A deliberate change to a pinned constant has to be made here as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/UrlEscape.h"
#include "game/core/ColorConstants.h"
#include "game/core/Constants.h"

namespace {

// Constants used as keys find saved data by their exact text, so a changed letter means that older
// entries are no longer found. The name is no guide to the text: SnowEnabledKey holds
// "SnowDisabledKey", and UserWorth holds "Server_Sync". Add a row when a new constant's text
// differs from its name.
TEST(Constants, TextsThatReadOtherwiseThanTheirNames) {
  // Each row pairs the constant with its literal text. Spellings and suffixes are part of the
  // value: GoldenWool holds "GoldenWoolNew" while GoldenWoolOld holds "GoldenWool", so the two
  // address separate entries and must not be merged. A {0} is compared as plain characters, since
  // nothing is formatted here.
  const std::pair<std::string_view, std::string_view> golden[] = {
      {Constants::sponsorEnabledKey, "SponsorEnabled"},
      {Constants::ShearingCenter_Level, "ShearingCenter_{0}_Level"},
      {Constants::ShearingCenterUtilization, "ShearingCenter_{0}_Utilization"},
      {Constants::SiloPermitState, "Silo_Permit_Purchased"},
      {Constants::SiloCount, "Silo_Count"},
      {Constants::ApplicationPauseTimeKey, "ApplicationPauseTime"},
      {Constants::ApplicationPauseIntervalKey, "ApplicationPauseInterval"},
      {Constants::prestigeDone, "PrestigeDone"},
      {Constants::ServerSync, "Server_Sync"},
      {Constants::UserWorth, "Server_Sync"},
      {Constants::VehicleLevel, "Vehicle_{0}_Level_"},
      {Constants::researchCenterLevelKey, "ResearchCenterLevelKey"},
      {Constants::Common_Research, "Common_Research_"},
      {Constants::Epic_Research, "Epic_Research_"},
      {Constants::ResearchesDonePerTier, "ResearchesDonePerTier_"},
      {Constants::TotalSpiritWools, "TotalSpiritWoolsNew"},
      {Constants::GoldenWool, "GoldenWoolNew"},
      {Constants::GoldenBiscuit, "GoldenBiscuitNew"},
      {Constants::TotalSpiritWoolsOld, "TotalSpiritWools"},
      {Constants::GoldenWoolOld, "GoldenWool"},
      {Constants::GoldenBiscuitOld, "GoldenBiscuit"},
      {Constants::StoreName, "GooglePlay"},
      {Constants::sessionNumber, "SessionNumber"},
      {Constants::TutorialCompletedKey, "ClickerTutorialCompletedKey"},
      {Constants::Mission_Accomplished, "Mission_Accomplished_"},
      {Constants::Current_Mission_Id, "Current_Mission_Id_"},
      {Constants::Mission_Quantity_Collected, "Mission_Quantity_Collected_"},
      {Constants::LiveVersionStringKey, "LiveVersionStringKeyValue"},
      {Constants::GameMetaFilePathMineKey, "GameMetaFileHashMineKey"},
      {Constants::SavedGameLanguageKey, "SavedGameLanguageKeyNew"},
      {Constants::SnowEnabledKey, "SnowDisabledKey"},
      {Constants::TitleIAPNotValid, "Error"},
      {Constants::TitleAdsNotAvailable, "Warning"},
      {Constants::PermitPurchased, "PermitPurchased_"},
      {Constants::EpicResearchResourceItemType, "EpicResearch"},
      {Constants::BoostResourceItemType, "Boost"},
      {Constants::PermitResourceItemType, "Permit"},
      {Constants::DailyLoginResourceItemType, "Daily Reward"},
      {Constants::RandomGiftResourceItemType, "Random Gift"},
      {Constants::BirdsResourceItemType, "Birds"},
      {Constants::AdsResourceItemType, "Ads"},
      {Constants::InAppResourceItemType, "InApp"},
      {Constants::MissionsResourceItemType, "Missions"},
      {Constants::INSTALL_DATE, "InstallDate"},
      {Constants::SPENDING_DATE, "SpendingDate"},
      {Constants::DogPurchased, "DogPurchased_"},
      {Constants::EasterSaleStartTimeKey, "EasterSaleStartTimeKeyNew"},
      {Constants::EasterDogNotificationCountKey, "EasterDogNotificationCountKeyNew"},
      {Constants::EasterStorkNotificationCountKey, "EasterStorkNotificationCountKeyNew"},
      {Constants::noneEvent, "none"},
      {Constants::simpleReward, "SimpleReward"},
      {Constants::OfferTime, "LiveOfferTime"},
      {Constants::WheelProbability_2x, "2x"},
      {Constants::WheelProbability_3x, "3x"},
      {Constants::WheelProbability_4x, "4x"},
      {Constants::WheelProbability_8x, "8x"},
      {Constants::MetaDataPathAndroidDev, "MetaDataPathAndriodDev"},
      {Constants::TrophyCabnetSheepCount, "TrophyCabnetSheepCountLevel"},
      {Constants::TrophyName, "Trophy"},
      {Constants::ServerKeyIndex, "Level"},
      {Constants::ServerKeyTrophyCabnet, "TrophyCabnetServerKey"},
      {Constants::serverKeyDefaultValue, "Level1=0;Level2=0;Level3=0;Level4=0;Level5=0;Level6=0;Level7=0;Level8=0;Level9=0;Level10=0;Level11=0;Level12=0;Level13=0;Level14=0;Level15=0"},
      {Constants::analyticsBronze, "TrophyBronze"},
      {Constants::analyticsSilver, "TrophySilver"},
      {Constants::analyticsGold, "TrophyGold"},
      {Constants::analyticsPlatinum, "TrophyPlatinum"},
      {Constants::screenShotName, "MapScreenShot.png"},
      {Constants::CastleLevelKey, "CastleLevel"},
      {Constants::BaloonLevelKey, "BaloonLevel"},
      {Constants::DragonNestLevelKey, "DragonNestLevel"},
      {Constants::TempleLevelKey, "TempleLevel"},
      {Constants::StatueLevelKey, "StatueLevel"},
      {Constants::BuilderOrbsKey, "BuilderOrbsKeyNew"},
      {Constants::UI_MARKET_OPEN_EVENT, "UI_Market"},
      {Constants::UI_SILO_OPEN_EVENT, "UI_Silo"},
      {Constants::UI_SHEEPY_BANK_OPEN_EVENT, "UI_Sheepy_Bank"},
      {Constants::UI_RESEARCH_REGULAR_OPEN_EVENT, "UI_Research_Regular"},
      {Constants::UI_RESEARCH_PREMIUM_OPEN_EVENT, "UI_Research_Premium"},
      {Constants::UI_SHEARING_CENTER_OPEN_EVENT, "UI_Shearing_Center"},
      {Constants::UI_PERMIT_OPEN_EVENT, "UI_Permit"},
      {Constants::UI_BOOST_OPEN_EVENT, "UI_Boost"},
      {Constants::UI_SHIPPING_CENTER_OPEN_EVENT, "UI_Shipping_Depot"},
      {Constants::UI_MISSION_OPEN_EVENT, "UI_Mission"},
      {Constants::UI_MAIN_MENU_OPEN_EVENT, "UI_Main_Menu"},
      {Constants::UI_STATS_OPEN_EVENT, "UI_Stats"},
      {Constants::UI_KENNEL_OPEN_EVENT, "UI_Kennel"},
      {Constants::UI_SPIN_WHEEL_OPEN_EVENT, "UI_Spin_Wheel"},
      {Constants::UI_NEWS_OPEN_EVENT, "UI_News"},
      {Constants::UI_INBOX_OPEN_EVENT, "UI_Inbox"},
      {Constants::UI_TROPHY_CABNET_OPEN_EVENT, "UI_Trophy"},
      {Constants::kIapIdBoxfull, "com.ardenvale.sackfull"},
      {Constants::kIapIdCrate, "com.ardenvale.box"},
      {Constants::kIapIdSuperCrate, "com.ardenvale.shinybox"},
      {Constants::kIapIdTruckLoad, "com.ardenvale.wagonload"},
      {Constants::kIapIdPiggyBank, "com.ardenvale.delversbank"},
      {Constants::kIapIdOrbBank, "com.ardenvale.builderbank"},
      {Constants::kIapIdSiloPermit, "com.ardenvale.silopermit"},
      {Constants::kIapId10Biscuits, "com.ardenvale.fierystrongbox"},
      {Constants::kIapId100Biscuits, "com.ardenvale.burningtrunk"},
      {Constants::kIapIdBoxfullDiscount_1, "com.ardenvale.sackfull30discount"},
      {Constants::kIapIdCrateDiscount_1, "com.ardenvale.box30discount"},
      {Constants::kIapIdSuperCrateDiscount_1, "com.ardenvale.shinybox30discount"},
      {Constants::kIapIdTruckLoadDiscount_1, "com.ardenvale.wagonload30discount"},
      {Constants::kIapIdPiggyBankDiscount_1, "com.ardenvale.delversbank70discount"},
      {Constants::kIapIdSiloPermitDiscount_1, "com.ardenvale.silopermit60discount"},
      {Constants::kIapIdBoxfullDiscount_2, "com.ardenvale.sackfull50discount"},
      {Constants::kIapIdCrateDiscount_2, "com.ardenvale.box50discount"},
      {Constants::kIapIdSuperCrateDiscount_2, "com.ardenvale.shinybox50discount"},
      {Constants::kIapIdTruckLoadDiscount_2, "com.ardenvale.wagonload50discount"},
      {Constants::kIapIdSiloPermitDiscount_2, "com.ardenvale.silopermit80discount"},
      {Constants::kIapIdBoxfullDiscount_3, "com.ardenvale.sackfull70discount"},
      {Constants::kIapIdCrateDiscount_3, "com.ardenvale.box70discount"},
      {Constants::kIapIdSuperCrateDiscount_3, "com.ardenvale.shinybox70discount"},
      {Constants::kIapIdTruckLoadDiscount_3, "com.ardenvale.wagonload70discount"},
      {Constants::kIapIdStarterPack_1, "com.ardenvale.starterpack"},
      {Constants::kIapIdRandomPack_1, "com.ardenvale.randompack"},
      {Constants::ChannelId, "CustomNotificationChannel"},
      {Constants::_subSciptionOffer, "com.ardenvale.subscription"},
      {Constants::UpgradeHouseCellView, "UpgradeHouseCellView"},
      // A few that read as their names, keys of saved state among them.
      {Constants::HouseLevelKey, "HouseLevelKey"},
      {Constants::LifeTimeiAPCount, "LifeTimeiAPCount"},
      {Constants::ActivatedUser, "ActivatedUser"},
      {Constants::EnableInterstitialAds, "EnableInterstitialAds"},
      {Constants::TapDaqAppIdKey, "TapDaqAppIdKey"},
      // Values of this deployment.
      {Constants::shareHashtag, "#Marrowby"},
      {Constants::BitlabUserId, "com.ardenvale"},
      {Constants::TapDaqAppId, ""},
      {Constants::TapDaqClientId, ""},
      {Constants::BitlabTokenKey, ""},
  };
  // EXPECT_EQ lets the loop go on after a mismatch, so one run shows all the rows that differ. The
  // message prints both texts, and the expected one leads back to the row.
  for (const auto& [value, expected] : golden) EXPECT_EQ(value, expected);
  // Two names, one key: code that writes both writes the same entry.
  EXPECT_EQ(Constants::ServerSync, Constants::UserWorth);
}

// Floats are compared exactly, which works because both sides come from the same decimal literal
// and so round to the same value. A constant that was computed instead could differ in its last
// bit and fail.
TEST(Constants, NumbersArraysAndPrices) {
  EXPECT_EQ(Constants::MAX_HOUSE_COUNT, 4);
  EXPECT_EQ(Constants::totalSheepHouses, 90);
  EXPECT_EQ(Constants::MaxWoolLevelCount, 15);
  EXPECT_EQ(Constants::MaxWoolMissionsCount, 61);
  EXPECT_EQ(Constants::MaxWoolResearchesTiersCount, 11);
  EXPECT_EQ(Constants::TIME_BACKUP, 30.0f);
  EXPECT_EQ(Constants::MAX_FLEET_SIZE, 17);
  EXPECT_EQ(Constants::MAX_REGULAR_RESEARCHES_COUNT, 39);
  EXPECT_EQ(Constants::MAX_EPIC_RESEARCHES_COUNT, 20);
  EXPECT_EQ(Constants::BoundOffsetForAnimation, 530.0f);
  EXPECT_EQ(Constants::destinationOffset, 2.1f);
  EXPECT_EQ(Constants::screenWidth, 740);
  EXPECT_EQ(Constants::screenHeight, 960);
  EXPECT_EQ(Constants::kIapIdSiloPermit_Price, 4.99f);

  // Checks the first house and the one at index 3, the last that MAX_HOUSE_COUNT of 4 allows. The
  // positions between them are not pinned.
  EXPECT_EQ(Constants::HousePositionWorld[0], glm::vec3(310, 0, 0));
  EXPECT_EQ(Constants::HousePositionWorld[3], glm::vec3(235, 0, -15));
  EXPECT_EQ(Constants::TrophyCabnetModel, glm::vec3(260, 0, -10));
  // The silos are likewise sampled, at indices 0 and 9.
  EXPECT_EQ(Constants::SilosPositionWorld[0], glm::vec3(-8, 0, -25));
  EXPECT_EQ(Constants::SilosPositionWorld[9], glm::vec3(9, 0, 50));

  // The extra parentheses are needed: without them the macro would take the commas between the
  // braces as separators of its own arguments. The length is part of the array type, so adding or
  // removing an element also breaks this comparison.
  EXPECT_EQ(Constants::kIapShop_Value, (std::array<float, 8>{1500, 3250, 3250, 7000, 0, 0, 10, 70}));
  // The second value array is parallel in length to the first. Its one non-zero entry is 70 at
  // index 2, where the first array holds 3250.
  EXPECT_EQ(Constants::kIapShop_Value2, (std::array<float, 8>{0, 0, 70, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Constants::kIapIdShop_Price,
            (std::array<float, 12>{4.99f, 9.99f, 9.99f, 19.99f, 2.99f, 4.99f, 0.99f, 4.99f, 4.99f, 4.99f, 2.99f, 5.99f}));
  // This array has eight prices and the undiscounted one above has twelve, so indices 8 to 11 are
  // valid there but out of range here.
  EXPECT_EQ(Constants::kIapIdShop_Price_Discount_3,
            (std::array<float, 8>{0.99f, 2.99f, 2.99f, 5.99f, 0.99f, 0.99f, 0.99f, 4.99f}));
  // Adding or removing a priced product changes this count. The suffix makes the number unsigned
  // like size(), which avoids a comparison of mixed signs.
  EXPECT_EQ(Constants::IAPPriceTable.size(), 25u);
  // at() throws for a missing product, so a lost row fails the test, where operator[] on a mutable
  // map would quietly add a price of zero.
  EXPECT_EQ(Constants::IAPPriceTable.at("com.ardenvale.wagonload"), 19.99f);
  EXPECT_EQ(Constants::IAPPriceTable.at("com.ardenvale.randompack"), 5.99f);
  EXPECT_FALSE(Constants::IAPPriceTable.contains(Constants::kIapIdOrbBank));  // priced by the fallback table
  // Covers the rows that are not looked up by name above: a product id needs the common prefix,
  // and a price must be greater than zero, so an entry left at 0 is caught.
  for (const auto& [product, price] : Constants::IAPPriceTable) {
    EXPECT_TRUE(product.starts_with("com.ardenvale.")) << product;
    EXPECT_GT(price, 0.0f) << product;
  }
}

TEST(Constants, Colours) {
  // Converts the float channels to bytes, so the expected colours can be written in the range 0 to
  // 255. An alpha of 255 stands for fully opaque.
  auto rgb = [](const engine::Color& c) { return c.ToColor32(); };
  EXPECT_EQ(rgb(Constants::HatcheryEmptyNotificationColor), (engine::Color32{78, 76, 60, 255}));
  EXPECT_EQ(rgb(Constants::WarningNotificationColor), (engine::Color32{248, 206, 75, 255}));
  EXPECT_EQ(rgb(Constants::PackageNotificationColor), (engine::Color32{133, 208, 152, 255}));
  EXPECT_EQ(rgb(Constants::NotificationIconColor), (engine::Color32{106, 182, 120, 255}));
  EXPECT_EQ(rgb(ColorConstants::darkGreen), (engine::Color32{12, 102, 62, 255}));
  EXPECT_EQ(rgb(ColorConstants::darkYellow), (engine::Color32{255, 168, 0, 255}));
  EXPECT_EQ(rgb(ColorConstants::ResearchButtonDisableColor), (engine::Color32{64, 64, 64, 255}));
  // Compared as floats because bytes are too coarse for these values: 0.10192 times 255 is about
  // 25.99, so a small change to the constant could still give the same byte.
  EXPECT_EQ(ColorConstants::lightBlue, engine::Color(0.10192f, 0.58408f, 0.784f, 1));
  // Black at 70 percent opacity. 0.7 times 255 is 178.5, halfway between two bytes, so a byte
  // comparison would depend on how the conversion rounds.
  EXPECT_EQ(ColorConstants::customGray, engine::Color(0, 0, 0, 0.7f));
  EXPECT_EQ(ColorConstants::sponsorColor[1], engine::Color(0.91728f, 0.32144f, 0.22736f, 1));
  // Pins the length as well, since code that indexes the sponsor colours relies on it.
  EXPECT_EQ(ColorConstants::sponsorColor.size(), 4u);
}

// These links may differ between deployments, so the test checks their form and host and leaves
// the paths open.
TEST(Constants, LinksOfThisDeployment) {
  for (std::string_view link : {Constants::RillwatchURL, Constants::AppRatingURL, Constants::AdjsutURLForShareButton,
                                Constants::sharableLink}) {
    EXPECT_TRUE(link.starts_with("https://")) << link;
    // The scheme prefix is 8 characters long, so the host starts at index 8 and ends before the
    // next slash. With that slash at index 19 the length is 19 - 8 = 11, which fits "example.com".
    // Without a slash find() gives npos, the length becomes huge, and substr cuts it to the end of
    // the text, so a bare host works too.
    const std::string_view host = link.substr(8, link.find('/', 8) - 8);
    // Testing the end of the host lets subdomains through.
    EXPECT_TRUE(host.ends_with("example.com") || host.ends_with("example.org")) << link;
  }
  EXPECT_TRUE(Constants::shareHashtag.starts_with("#"));
  // Needed beside the digit check below, because a search for a non-digit in an empty text also
  // finds nothing and would pass.
  EXPECT_FALSE(Constants::APP_STORE_ID.empty());
  EXPECT_EQ(Constants::APP_STORE_ID.find_first_not_of("0123456789"), std::string_view::npos);

  // Compared in its escaped form, so a lost or doubled escape shows up. In percent encoding %0D%0A
  // is a carriage return and line feed, %20 a space, %21 an exclamation mark and %7C a vertical
  // bar. The adjacent literals join into one text, so no separator may be added where they meet.
  EXPECT_EQ(Constants::feedbackURL,
            "mailto:support@example.com?subject=Marrowby%21%20%7C%20Google%20Play%20%7C%20Feedback&body="
            "%0D%0A%0D%0A%0D%0A%0D%0A%0D%0A%0D%0A%0D%0A%0D%0A%0D%0A%0D%0A%0D%0A**********%0D%0A%0D%0A"
            "_Version_%0D%0A_OS_%0D%0A_Platform_%0D%0A_Device_%0D%0A_Memory_%0D%0A_Language_%0D%0A_GPU_%0D%0A"
            "_Rated_%0D%0A_Level_");
  // Read as a mail program would: the subject and the body's last nine lines.
  const std::string body = engine::UriDataUnescape(Constants::feedbackURL.substr(Constants::feedbackURL.find("body=") + 5));
  // The first of the two breaks after the asterisks ends their line and the second makes an empty
  // one. The last field has no break after it, so ends_with would fail if one were appended.
  EXPECT_TRUE(body.ends_with("**********\r\n\r\n_Version_\r\n_OS_\r\n_Platform_\r\n_Device_\r\n_Memory_\r\n"
                             "_Language_\r\n_GPU_\r\n_Rated_\r\n_Level_"));
  // Eleven breaks of two characters each, 22 in all, built in a loop so that the count can be read
  // and changed in one place.
  std::string elevenBreaks;
  for (int i = 0; i < 11; ++i) elevenBreaks += "\r\n";
  // The asterisks directly after the breaks make the count exact: with twelve breaks a carriage
  // return would stand where the first asterisk is expected, and with ten an asterisk would come
  // too early.
  EXPECT_TRUE(body.starts_with(elevenBreaks + "**********"));
}

// Checks that the two names of a pair agree and leaves the value itself open. If one name changed
// alone, code using it would no longer match code using the other, so both must change together.
TEST(Constants, ScramblerConstantsUnderBothNames) {
  EXPECT_EQ(Constants::kEncyptionStringKey, Constants::kDatabaseEncryptionKey);
  EXPECT_EQ(Constants::kEncyptionQTVStringKey, Constants::kQTVEncryptionKey);
}

}  // namespace
