/*
 * Gathers the names, amounts and addresses shared across the game as static members of one class
 * that is never instantiated. The texts are views of string literals and need no start-up work,
 * while the price map and the feedback link are built when the program starts. Some members work
 * together: a product id leads to its price in IAPPriceTable, and an id not listed there falls
 * back to the family arrays beside it. Many texts are identifiers in saved data, analytics or the
 * shop, so a C++ name can be changed freely but its text cannot.
 */
#pragma once
// Fixed values of the game: limits, world positions, preference-key names, analytics and
// screen-event names, shop products and prices, and notification colours. Compiled in;
// nothing changes them at run time.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"

// The constexpr data members are implicitly inline, so many source files can include this header
// without duplicate definitions; the positions and the price map spell out inline for the same
// effect. feedbackURL is neither, and is therefore defined once, in Constants.cpp, by functions
// that run at start-up. A static object in another source file must not read it during its own
// initialisation, because the order between source files is not fixed.
class Constants {
 public:
  // With only static members an object would carry nothing, so the deleted constructor turns an
  // accidental one into a compile error.
  Constants() = delete;

  // --- Save-store scramblers ---
  // Only the low 16 bits take part; with them every ASCII unit maps outside ASCII and
  // outside the UTF-16 surrogate range, so scrambled keys never meet the raw keys that
  // settings write directly.
  static constexpr std::int32_t kDatabaseEncryptionKey = 0x5A3C71B4;
  // XOR with the low half 0x4C6B moves ASCII into 0x4C00 to 0x4C7F, while the low half 0x71B4 of
  // kDatabaseEncryptionKey moves it into 0x7180 to 0x71FF. The letter A, 0x41, becomes 0x4C2A with
  // the one and 0x71F5 with the other, so the two results cannot coincide. A second XOR with the
  // same constant restores the text. After a change to a low half, a key scrambled earlier no
  // longer matches the same key scrambled anew.
  static constexpr std::int32_t kQTVEncryptionKey = 0x2E9F4C6B;
  // The same two constants under the names the save store's callers know them by.
  static constexpr std::int32_t kEncyptionStringKey = kDatabaseEncryptionKey;
  // Both aliases refer to the constants above instead of repeating the numbers. The compile-time
  // checks in Constants.cpp name only the first pair and so hold for these names as well.
  static constexpr std::int32_t kEncyptionQTVStringKey = kQTVEncryptionKey;

  // --- Numbers ---
  static constexpr int MAX_HOUSE_COUNT = 4;
  // The two warning levels are whole percentages. A share held as a fraction has to be multiplied
  // by 100 before it is compared with them: 0.9 becomes 90, whereas the bare 0.9 would stay below
  // both.
  static constexpr int WarningPercentage90 = 90;
  static constexpr int WarningPercentage100 = 100;
  static constexpr int totalSheepHouses = 90;
  // serverKeyDefaultValue spells out the same fifteen levels, Level1 to Level15, by hand. Raising
  // this count does not lengthen that text, so the two have to be changed together.
  static constexpr int MaxWoolLevelCount = 15;
  static constexpr int MaxWoolMissionsCount = 61;
  static constexpr int MaxWoolResearchesTiersCount = 11;
  static constexpr float TIME_BACKUP = 30.0f;
  static constexpr int MAX_FLEET_SIZE = 17;
  // Regular and epic researches are counted separately, and a number such as 5 lies within both
  // limits. The kind therefore has to travel with the number, as it does in the separate prefixes
  // Common_Research and Epic_Research.
  static constexpr int MAX_REGULAR_RESEARCHES_COUNT = 39;
  static constexpr int MAX_EPIC_RESEARCHES_COUNT = 20;
  static constexpr float ClickTimeInterval = 0.5f;
  static constexpr float BoundOffsetLeftForAnimation = 200.0f;
  static constexpr float BoundOffsetForAnimation = 530.0f;
  static constexpr float dragDistanceToIgnoreTap = 7.0f;
  static constexpr int rateUsCriteriaOnPrestige = 5;
  static constexpr float vehicleSpeed = 3.0f;
  static constexpr float vehicleDelay = 90.0f;
  static constexpr float destinationOffset = 2.1f;
  static constexpr float StayTime = 1.0f;
  // This limit and the next are equal but independent, so either can move without the other. Code
  // should use the one that belongs to its own notification.
  static constexpr int IDToShowDragonDenNotification = 4;
  static constexpr int IDToShowPermitShopNotification = 4;
  static constexpr int AnalyticsTypeExceptionClient = 1;
  // Width and height are integers, so dividing one by the other directly gives 740 / 960 = 0.
  // Convert one of them to float first to get the ratio of about 0.77.
  static constexpr int screenWidth = 740;
  static constexpr int screenHeight = 960;
  // This price and the next repeat entries of IAPPriceTable: 2.99 for com.ardenvale.delversbank
  // and 4.99 for com.ardenvale.silopermit. Nothing ties the copies together, so a price change has
  // to be made in both places.
  static constexpr float kIapIdPiggyBank_Price = 2.99f;
  static constexpr float kIapIdSiloPermit_Price = 4.99f;

  // --- World positions ---
  // One per shearing centre, index 0 for centre 1.
  static inline const std::array<glm::vec3, 4> HousePositionWorld = {
      glm::vec3(310, 0, 0), glm::vec3(285, 0, -5), glm::vec3(260, 0, -10), glm::vec3(235, 0, -15)};
  // Equal to HousePositionWorld[2], but written out separately, so moving that house leaves this
  // point where it is. The silo table that follows runs in pairs: even indices stand at x = -8,
  // odd ones at x = 9, and index / 2 gives the row. Index 5, for example, is row 2 on the right,
  // (9, 0, 15). Rows are 20 apart in z except the last, which is 15 further on, so positions have
  // to be looked up and not calculated.
  static inline const glm::vec3 TrophyCabnetModel = glm::vec3(260, 0, -10);
  // One per silo.
  static inline const std::array<glm::vec3, 10> SilosPositionWorld = {
      glm::vec3(-8, 0, -25), glm::vec3(9, 0, -25), glm::vec3(-8, 0, -5), glm::vec3(9, 0, -5),
      glm::vec3(-8, 0, 15),  glm::vec3(9, 0, 15),  glm::vec3(-8, 0, 35), glm::vec3(9, 0, 35),
      glm::vec3(-8, 0, 50),  glm::vec3(9, 0, 50)};

  // --- Texts named as they read ---
  // Keys ending in "_" are prefixes a number is appended to.
  static constexpr std::string_view TapDaqAppIdKey = "TapDaqAppIdKey";
  // This names an entry; the value that goes with it is TapDaqClientId, near the end of the class.
  // Both are string views, so the compiler accepts either one in place of the other.
  static constexpr std::string_view TapDaqClientKey = "TapDaqClientKey";
  // A key, not an address: the built-in address is AppRatingURL. RillwatchURLKey and RillwatchURL
  // form the same kind of pair.
  static constexpr std::string_view AppRatingURLKey = "AppRatingURLKey";
  static constexpr std::string_view RillwatchURLKey = "RillwatchURLKey";
  static constexpr std::string_view HouseLastUtilizationKey = "HouseLastUtilizationKey";
  static constexpr std::string_view RestorePurchasesKey = "RestorePurchasesKey";
  static constexpr std::string_view HouseCountKey = "HouseCountKey";
  // HouseLevelKey and HouseUtilizationKey carry no index. The texts that tell one shearing centre
  // from another are ShearingCenter_Level and ShearingCenterUtilization, whose {0} is replaced by
  // an index.
  static constexpr std::string_view HouseLevelKey = "HouseLevelKey";
  static constexpr std::string_view HouseUtilizationKey = "HouseUtilizationKey";
  // Not interchangeable with SiloCount, whose text is "Silo_Count". A value written under one of
  // the two is not found under the other.
  static constexpr std::string_view SiloCountKey = "SiloCountKey";
  static constexpr std::string_view MoneyMadeWhileAwayKey = "MoneyMadeWhileAwayKey";
  static constexpr std::string_view SheepMadeWhileAwayKey = "SheepMadeWhileAwayKey";
  static constexpr std::string_view MinsWhileAwayKey = "MinsWhileAwayKey";
  static constexpr std::string_view BackupUserState = "BackupUserState";
  static constexpr std::string_view RestoreUserState = "RestoreUserState";
  static constexpr std::string_view PrestigeCountKey = "PrestigeCountKey";
  static constexpr std::string_view prestigeNotificationShown = "prestigeNotificationShown";
  static constexpr std::string_view FleetSizeKey = "FleetSizeKey";
  static constexpr std::string_view VehicleCountKey = "VehicleCountKey";
  static constexpr std::string_view VehicleLevelKey = "VehicleLevelKey";
  // Has no room for a tier number. The prefix for one tier is ResearchesDonePerTier, without
  // "Key", whose text ends in an underscore.
  static constexpr std::string_view ResearchesDonePerTierKey = "ResearchesDonePerTierKey";
  // The prefixes for a single research are Common_Research and Epic_Research. This key and
  // EpicResearchLevelKey are fixed texts, so using them for several researches would make each
  // write replace the one before.
  static constexpr std::string_view CommonResearchLevelKey = "CommonResearchLevelKey";
  static constexpr std::string_view EpicResearchLevelKey = "EpicResearchLevelKey";
  static constexpr std::string_view ResearchesCountKey = "ResearchesCountKey";
  static constexpr std::string_view EpicResearchesCountKey = "EpicResearchesCountKey";
  static constexpr std::string_view WoolLevel = "WoolLevel";
  static constexpr std::string_view LastUnlockedTier = "LastUnlockedTier";
  static constexpr std::string_view Cash = "Cash";
  static constexpr std::string_view SpiritWools = "SpiritWools";
  // CashOver_LifeTime and TotalCashOverLifeTime are different texts and so address different
  // entries. The same holds for Prestige_Earning and TotalPrestigeEarning, and for Cash and
  // TotalCash.
  static constexpr std::string_view CashOver_LifeTime = "CashOver_LifeTime";
  static constexpr std::string_view Prestige_Earning = "Prestige_Earning";
  static constexpr std::string_view SheepyBank_Count = "SheepyBank_Count";
  static constexpr std::string_view SheepyBank_Level = "SheepyBank_Level";
  static constexpr std::string_view TotalCash = "TotalCash";
  static constexpr std::string_view TotalCashOverLifeTime = "TotalCashOverLifeTime";
  static constexpr std::string_view TotalPrestigeEarning = "TotalPrestigeEarning";
  static constexpr std::string_view TotalWoolByLevel = "TotalWoolByLevel";
  static constexpr std::string_view PiggyBank = "PiggyBank";
  static constexpr std::string_view PiggyBankLevel = "PiggyBankLevel";
  static constexpr std::string_view PiggyBankLevelNotificationKey = "PiggyBankLevelNotificationKey";
  static constexpr std::string_view xCashMultKey = "xCashMultKey";
  static constexpr std::string_view MusicKey = "MusicKey";
  static constexpr std::string_view SFXKey = "SFXKey";
  static constexpr std::string_view DragonDenOpened = "DragonDenOpened";
  static constexpr std::string_view PermitShopOpened = "PermitShopOpened";
  static constexpr std::string_view LastLogin = "LastLogin";
  // Rated, declined and shown are three separate entries, so they can hold combinations such as
  // shown but neither rated nor declined. Code that starts the rating question afresh has to
  // consider all three.
  static constexpr std::string_view isAppRated = "isAppRated";
  static constexpr std::string_view isAppRatedDeclined = "isAppRatedDeclined";
  static constexpr std::string_view appRatedShown = "appRatedShown";
  static constexpr std::string_view LifeTimeiAPCount = "LifeTimeiAPCount";
  static constexpr std::string_view BoostActiveKey = "BoostActiveKey";
  static constexpr std::string_view DailyBonusClaimTimeKey = "DailyBonusClaimTimeKey";
  static constexpr std::string_view BoostTimePassedKey = "BoostTimePassedKey";
  static constexpr std::string_view BoostNotificationShown = "BoostNotificationShown";
  static constexpr std::string_view EpicNotificationShown = "EpicNotificationShown";
  static constexpr std::string_view NotificationCount = "NotificationCount";
  static constexpr std::string_view NotificationType = "NotificationType";
  static constexpr std::string_view PackageNotificationRewardType = "PackageNotificationRewardType";
  static constexpr std::string_view PackageNotificationRewardQuantity = "PackageNotificationRewardQuantity";
  static constexpr std::string_view NewsNotificationHeader = "NewsNotificationHeader";
  static constexpr std::string_view NewsNotificationBody = "NewsNotificationBody";
  static constexpr std::string_view NewsNotificationBtn = "NewsNotificationBtn";
  static constexpr std::string_view WarningNotificationType = "WarningNotificationType";
  static constexpr std::string_view DailyBonusNotificationType = "DailyBonusNotificationType";
  static constexpr std::string_view MissionIDNotification = "MissionIDNotification";
  static constexpr std::string_view GPSignInNotification = "GPSignInNotification";
  static constexpr std::string_view SiloPermitPurchased = "SiloPermitPurchased";
  static constexpr std::string_view CountryPrefsKey = "CountryPrefsKey";
  static constexpr std::string_view AmountPaidKey = "AmountPaidKey";
  static constexpr std::string_view CloningPodEmptyTutorialCompletedKey = "CloningPodEmptyTutorialCompletedKey";
  static constexpr std::string_view CloningPodFilledTutorialCompletedKey = "CloningPodFilledTutorialCompletedKey";
  static constexpr std::string_view HouseTutorialCompletedKey = "HouseTutorialCompletedKey";
  static constexpr std::string_view ShippingTutorialCountKey = "ShippingTutorialCountKey";
  static constexpr std::string_view ResearchTutorialCompletedKey = "ResearchTutorialCompletedKey";
  // This key and the two after it are fixed texts. Their counterparts Current_Mission_Id,
  // Mission_Accomplished and Mission_Quantity_Collected end in an underscore and take a number, so
  // that several missions can be stored side by side.
  static constexpr std::string_view CurrentMissionIdKey = "CurrentMissionIdKey";
  static constexpr std::string_view MissionAccomplishedIdKey = "MissionAccomplishedIdKey";
  static constexpr std::string_view MissionQuantityCollectedKey = "MissionQuantityCollectedKey";
  static constexpr std::string_view MissionPercentageKey = "MissionPercentageKey";
  static constexpr std::string_view DroneHitKey = "DroneHitKey";
  // AdsWatchedPerFarm, AdsWatchedLifeTime and AdsWatchedCount are three independent entries.
  // Writing one leaves the others as they were, so code that counts an advert has to update each
  // total it wants to keep.
  static constexpr std::string_view AdsWatchedPerFarm = "AdsWatchedPerFarm";
  static constexpr std::string_view AdsWatchedLifeTime = "AdsWatchedLifeTime";
  static constexpr std::string_view NewsCountPerLevelKey = "NewsCountPerLevelKey";
  static constexpr std::string_view RemainingTimeForKey = "RemainingTimeForKey";
  static constexpr std::string_view MinVersionStringKey = "MinVersionStringKey";
  static constexpr std::string_view GameUpdateURLKey = "GameUpdateURLKey";
  // This text equals its name, but its counterpart GameMetaFilePathMineKey reads
  // "GameMetaFileHashMineKey". A key for one of them cannot be formed by swapping words in the
  // other.
  static constexpr std::string_view GameLanguageFilePathMineKey = "GameLanguageFilePathMineKey";
  static constexpr std::string_view SnowSessionStateKey = "SnowSessionStateKey";
  // Holds its own name, a text without blanks, whereas TitleAdsNotAvailable holds the plain word
  // "Warning". The two cannot be treated alike just because their names match.
  static constexpr std::string_view DescriptionAdsNotAvailable = "DescriptionAdsNotAvailable";
  static constexpr std::string_view LoadingAdPleaseWait = "LoadingAdPleaseWait";
  static constexpr std::string_view HousePanningCountKey = "HousePanningCountKey";
  static constexpr std::string_view SiloPanningCountKey = "SiloPanningCountKey";
  static constexpr std::string_view ShippingPanningCountKey = "ShippingPanningCountKey";
  static constexpr std::string_view ResearchPanningCountKey = "ResearchPanningCountKey";
  // PermitPurchasedKey and DogPurchasedKey are complete keys. PermitPurchased and DogPurchased,
  // without "Key", are the prefixes that take a number, giving for example "DogPurchased_2".
  static constexpr std::string_view PermitPurchasedKey = "PermitPurchasedKey";
  static constexpr std::string_view DogPurchasedKey = "DogPurchasedKey";
  static constexpr std::string_view DogUseKey = "DogUseKey";
  static constexpr std::string_view IsPermitShopAlreadyOpened = "IsPermitShopAlreadyOpened";
  static constexpr std::string_view IsDogKennelAlreadyOpened = "IsDogKennelAlreadyOpened";
  static constexpr std::string_view DogSelected = "DogSelected";
  static constexpr std::string_view SpinWheelCountKey = "SpinWheelCountKey";
  static constexpr std::string_view LifeTimeSpinsCountKey = "LifeTimeSpinsCountKey";
  static constexpr std::string_view probabilityFactor = "probabilityFactor";
  static constexpr std::string_view probabilityShown = "probabilityShown";
  static constexpr std::string_view F2PTriggerTime = "F2PTriggerTime";
  static constexpr std::string_view F2PClaimedTime = "F2PClaimedTime";
  static constexpr std::string_view HaveClaimedF2PBefore = "HaveClaimedF2PBefore";
  static constexpr std::string_view siloDiscountLevel = "siloDiscountLevel";
  static constexpr std::string_view inAppsDiscountLevel = "inAppsDiscountLevel";
  static constexpr std::string_view piggyBankDiscountLevel = "piggyBankDiscountLevel";
  static constexpr std::string_view rewardClaimType = "rewardClaimType";
  static constexpr std::string_view IsTestUser = "IsTestUser";
  static constexpr std::string_view DebugEnable = "DebugEnable";
  static constexpr std::string_view OfferAvailable = "OfferAvailable";
  static constexpr std::string_view Probability = "Probability";
  static constexpr std::string_view EventMultiplier = "EventMultiplier";
  static constexpr std::string_view EventType = "EventType";
  static constexpr std::string_view LiveOpsJsonData = "LiveOpsJsonData";
  static constexpr std::string_view HelpshiftButton = "HelpshiftButton";
  // Differs from LiveOpsJsonData only by the word "Event" in the middle. They are two entries, and
  // mixing them up compiles without a warning.
  static constexpr std::string_view LiveOpsEventJsonData = "LiveOpsEventJsonData";
  static constexpr std::string_view OfferClaimed = "OfferClaimed";
  static constexpr std::string_view ExpiryTime = "ExpiryTime";
  static constexpr std::string_view EventStartTime = "EventStartTime";
  static constexpr std::string_view HolidayBundle = "HolidayBundle";
  static constexpr std::string_view OpenURL = "OpenURL";
  static constexpr std::string_view News = "News";
  static constexpr std::string_view SpinWheel = "SpinWheel";
  static constexpr std::string_view NowEvent = "NowEvent";
  static constexpr std::string_view DailyEvent = "DailyEvent";
  static constexpr std::string_view WeeklyEvent = "WeeklyEvent";
  static constexpr std::string_view MonthlyEvent = "MonthlyEvent";
  static constexpr std::string_view LiveopsIdHistory = "LiveopsIdHistory";
  // The starter pack and the random pack each have a running flag, a current time and a claimed
  // flag under their own names. The packs can therefore run, expire and be claimed independently,
  // and a change to the handling of one does not carry over to the other.
  static constexpr std::string_view IsStarterPackRunning = "IsStarterPackRunning";
  static constexpr std::string_view StarterPackCurrentTime = "StarterPackCurrentTime";
  static constexpr std::string_view IsStarterPackClaimed = "IsStarterPackClaimed";
  static constexpr std::string_view IsRandomPackRunning = "IsRandomPackRunning";
  static constexpr std::string_view RandomPackCurrentTime = "RandomPackCurrentTime";
  static constexpr std::string_view IsRandomPackClaimed = "IsRandomPackClaimed";
  static constexpr std::string_view SPStartTime = "SPStartTime";
  // This text is the beginning of SPNotification1, so a key comparison has to cover the whole
  // text. Appending the number 1 to it would also produce exactly that other key, so it must not
  // be used as a numbered prefix.
  static constexpr std::string_view SPNotification = "SPNotification";
  static constexpr std::string_view SPNotification1 = "SPNotification1";
  static constexpr std::string_view SPInitialTime = "SPInitialTime";
  static constexpr std::string_view SPFirstOpened = "SPFirstOpened";
  // The RP keys repeat the five endings of the SP keys: StartTime, Notification, Notification1,
  // InitialTime and FirstOpened. Only the first two letters keep the groups apart, so a copied
  // line that still says SP would overwrite the other group's entry.
  static constexpr std::string_view RPStartTime = "RPStartTime";
  static constexpr std::string_view RPNotification = "RPNotification";
  static constexpr std::string_view RPNotification1 = "RPNotification1";
  static constexpr std::string_view RPInitialTime = "RPInitialTime";
  static constexpr std::string_view RPFirstOpened = "RPFirstOpened";
  // The Android member of this family, MetaDataPathAndroidDev, stands in the next group because
  // its text is spelled differently from its name. A loop or search over the family has to include
  // it from there.
  static constexpr std::string_view MetaDataPathAmazonDev = "MetaDataPathAmazonDev";
  static constexpr std::string_view MetaDataPathIOSDev = "MetaDataPathIOSDev";
  static constexpr std::string_view MetaDataPathWindowsDev = "MetaDataPathWindowsDev";
  static constexpr std::string_view MetaDataPathXiaomiDev = "MetaDataPathXiaomiDev";
  static constexpr std::string_view MetaDataPathDev = "MetaDataPathDev";
  static constexpr std::string_view IsTrophyCabnetInitialized = "IsTrophyCabnetInitialized";
  static constexpr std::string_view TrophyType = "TrophyType";
  static constexpr std::string_view trophyCabnetNotification = "trophyCabnetNotification";
  static constexpr std::string_view isRewardedAdsActivated = "isRewardedAdsActivated";
  static constexpr std::string_view isRewardedFirstTime = "isRewardedFirstTime";
  static constexpr std::string_view totalOrbs = "totalOrbs";
  static constexpr std::string_view orbBankValue = "orbBankValue";
  static constexpr std::string_view orbBankLevel = "orbBankLevel";
  // OrbBank_Count and OrbBank_Level are not the same keys as orbBankValue and orbBankLevel. String
  // comparison sees the capital letter and the underscore, so a value saved under "orbBankLevel"
  // is not found under "OrbBank_Level".
  static constexpr std::string_view OrbBank_Count = "OrbBank_Count";
  static constexpr std::string_view OrbBank_Level = "OrbBank_Level";
  static constexpr std::string_view IsLevelUpgraded = "IsLevelUpgraded";
  static constexpr std::string_view IsNotificationClicked = "IsNotificationClicked";
  static constexpr std::string_view IsTutorialCompleted = "IsTutorialCompleted";
  static constexpr std::string_view UpgradeBaseBuildingNotification = "UpgradeBaseBuildingNotification";
  static constexpr std::string_view UI_Base_Impression = "UI_Base_Impression";
  static constexpr std::string_view UI_Base_Engagement = "UI_Base_Engagement";
  static constexpr std::string_view Base_Tutorial_Complete = "Base_Tutorial_Complete";
  static constexpr std::string_view Orb_Building_Constructed = "Orb_Building_Constructed";
  static constexpr std::string_view UI_Builder_Kitty = "UI_Builder_Kitty";
  // UI_RESEARCH_PREMIUM_OPEN_EVENT has the same text, so whatever is reported under either
  // constant arrives as one event and cannot be told apart by name. Changing only one of them
  // would split the figures.
  static constexpr std::string_view UI_Research_Premium = "UI_Research_Premium";
  static constexpr std::string_view UI_Base_Share = "UI_Base_Share";
  static constexpr std::string_view AdsWatchedCount = "AdsWatchedCount";
  static constexpr std::string_view ViralityPuzzlePiecesFound = "ViralityPuzzlePiecesFound";
  static constexpr std::string_view ViralityPuzzlePiecesClaimed = "ViralityPuzzlePiecesClaimed";
  static constexpr std::string_view ViralitySeenTheStory = "ViralitySeenTheStory";
  static constexpr std::string_view IsUserTakenToKennel = "IsUserTakenToKennel";
  static constexpr std::string_view viralityNotificationFired = "viralityNotificationFired";
  static constexpr std::string_view IsAlreadyNotifyForCurrentLevel = "IsAlreadyNotifyForCurrentLevel";
  static constexpr std::string_view unlockedPetImageName = "unlockedPetImageName";
  static constexpr std::string_view viralityPetUnlockShareLink = "viralityPetUnlockShareLink";
  // Where the pet's share sends friends (the key above keeps its own text).
  static constexpr std::string_view viralityPetUnlockShareUrl = "https://example.com/marrowby/pet";
  static constexpr std::string_view TapjoyCurrencyBalanceKey = "TapjoyCurrencyBalanceKey";
  // Written "Gp", while GPSignInNotification is written "GP". Case counts in a key, so neither
  // spelling can be corrected to match the other without losing touch with values already saved.
  static constexpr std::string_view GpSignInNotificationShownLevelKey = "GpSignInNotificationShownLevelKey";
  static constexpr std::string_view GpSignInPermissionStatus = "GpSignInPermissionStatus";
  static constexpr std::string_view ActivatedUser = "ActivatedUser";
  static constexpr std::string_view PlayerStateWipedOut = "PlayerStateWipedOut";
  // A different entry from sessionNumber, whose text is "SessionNumber". Advancing one does not
  // advance the other.
  static constexpr std::string_view SessionCount = "SessionCount";
  static constexpr std::string_view AdTimerCount = "AdTimerCount";
  static constexpr std::string_view EnableInterstitialAds = "EnableInterstitialAds";

  // --- Texts that read otherwise than their names ---
  // Saved state uses these values, not the names ("SnowEnabledKey" is the key
  // "SnowDisabledKey"); values holding "{0}" are formats filled with an index.
  static constexpr std::string_view sponsorEnabledKey = "SponsorEnabled";
  // Put an index in place of {0} before using this as a key: index 2 gives
  // "ShearingCenter_2_Level". Used unfilled, the braces stay in the text and all centres would
  // share one entry.
  static constexpr std::string_view ShearingCenter_Level = "ShearingCenter_{0}_Level";
  // Filled like ShearingCenter_Level. Both have to be given the same index for the level and the
  // utilisation to belong to the same centre.
  static constexpr std::string_view ShearingCenterUtilization = "ShearingCenter_{0}_Utilization";
  static constexpr std::string_view SiloPermitState = "Silo_Permit_Purchased";
  static constexpr std::string_view SiloCount = "Silo_Count";
  static constexpr std::string_view ApplicationPauseTimeKey = "ApplicationPauseTime";
  static constexpr std::string_view ApplicationPauseIntervalKey = "ApplicationPauseInterval";
  static constexpr std::string_view prestigeDone = "PrestigeDone";
  static constexpr std::string_view ServerSync = "Server_Sync";
  static constexpr std::string_view UserWorth = "Server_Sync";
  // The trailing underscore belongs to the text, so index 3 gives "Vehicle_3_Level_" and not
  // "Vehicle_3_Level". Trimming it would make a different key.
  static constexpr std::string_view VehicleLevel = "Vehicle_{0}_Level_";
  // Name and text differ only in the case of the first letter. The text begins with a capital R,
  // and that is the form to search for in saved data.
  static constexpr std::string_view researchCenterLevelKey = "ResearchCenterLevelKey";
  // A number goes straight after the underscore without padding, so 1 gives "Common_Research_1"
  // and 12 gives "Common_Research_12". The first is the beginning of the second, which is why
  // these keys have to be compared whole.
  static constexpr std::string_view Common_Research = "Common_Research_";
  static constexpr std::string_view Epic_Research = "Epic_Research_";
  static constexpr std::string_view ResearchesDonePerTier = "ResearchesDonePerTier_";
  // The current and the old entry exist side by side: this constant reads "TotalSpiritWoolsNew",
  // and the bare "TotalSpiritWools" belongs to TotalSpiritWoolsOld. GoldenWool and GoldenBiscuit
  // are arranged in the same way. Typing the constant's name as a literal key would therefore
  // reach the old entry, so always go through the constant.
  static constexpr std::string_view TotalSpiritWools = "TotalSpiritWoolsNew";
  static constexpr std::string_view GoldenWool = "GoldenWoolNew";
  static constexpr std::string_view GoldenBiscuit = "GoldenBiscuitNew";
  static constexpr std::string_view TotalSpiritWoolsOld = "TotalSpiritWools";
  static constexpr std::string_view GoldenWoolOld = "GoldenWool";
  static constexpr std::string_view GoldenBiscuitOld = "GoldenBiscuit";
  // One word here, while the subject of the feedback mail says "Google Play" with a blank. A
  // search for one spelling misses the other.
  static constexpr std::string_view StoreName = "GooglePlay";
  static constexpr std::string_view sessionNumber = "SessionNumber";
  static constexpr std::string_view TutorialCompletedKey = "ClickerTutorialCompletedKey";
  static constexpr std::string_view Mission_Accomplished = "Mission_Accomplished_";
  static constexpr std::string_view Current_Mission_Id = "Current_Mission_Id_";
  static constexpr std::string_view Mission_Quantity_Collected = "Mission_Quantity_Collected_";
  // The text ends in "Value", unlike MinVersionStringKey, whose text is its own name. The pair has
  // to be read through the constants and not by analogous spelling.
  static constexpr std::string_view LiveVersionStringKey = "LiveVersionStringKeyValue";
  static constexpr std::string_view GameMetaFilePathMineKey = "GameMetaFileHashMineKey";
  static constexpr std::string_view SavedGameLanguageKey = "SavedGameLanguageKeyNew";
  static constexpr std::string_view SnowEnabledKey = "SnowDisabledKey";
  static constexpr std::string_view TitleIAPNotValid = "Error";
  static constexpr std::string_view TitleAdsNotAvailable = "Warning";
  static constexpr std::string_view PermitPurchased = "PermitPurchased_";
  static constexpr std::string_view EpicResearchResourceItemType = "EpicResearch";
  static constexpr std::string_view BoostResourceItemType = "Boost";
  static constexpr std::string_view PermitResourceItemType = "Permit";
  // This label and RandomGiftResourceItemType contain a blank, unlike the other labels of the
  // group. Anything that splits on blanks, or needs a bare word, has to allow for that.
  static constexpr std::string_view DailyLoginResourceItemType = "Daily Reward";
  static constexpr std::string_view RandomGiftResourceItemType = "Random Gift";
  static constexpr std::string_view BirdsResourceItemType = "Birds";
  static constexpr std::string_view AdsResourceItemType = "Ads";
  static constexpr std::string_view InAppResourceItemType = "InApp";
  static constexpr std::string_view MissionsResourceItemType = "Missions";
  static constexpr std::string_view INSTALL_DATE = "InstallDate";
  static constexpr std::string_view SPENDING_DATE = "SpendingDate";
  static constexpr std::string_view DogPurchased = "DogPurchased_";
  // The three Easter keys end in "New", so entries stored without that ending are not picked up
  // through them. Adding or dropping the ending amounts to starting with empty entries.
  static constexpr std::string_view EasterSaleStartTimeKey = "EasterSaleStartTimeKeyNew";
  static constexpr std::string_view EasterDogNotificationCountKey = "EasterDogNotificationCountKeyNew";
  static constexpr std::string_view EasterStorkNotificationCountKey = "EasterStorkNotificationCountKeyNew";
  // A real text, not an empty one. Code that asks whether there is an event has to compare with
  // "none"; a test for emptiness would take it for an event.
  static constexpr std::string_view noneEvent = "none";
  static constexpr std::string_view simpleReward = "SimpleReward";
  static constexpr std::string_view OfferTime = "LiveOfferTime";
  static constexpr std::string_view WheelProbability_2x = "2x";
  static constexpr std::string_view WheelProbability_3x = "3x";
  static constexpr std::string_view WheelProbability_4x = "4x";
  static constexpr std::string_view WheelProbability_8x = "8x";
  static constexpr std::string_view MetaDataPathAndroidDev = "MetaDataPathAndriodDev";
  static constexpr std::string_view TrophyCabnetSheepCount = "TrophyCabnetSheepCountLevel";
  static constexpr std::string_view TrophyName = "Trophy";
  // With a number after it this forms the entry names used in serverKeyDefaultValue, such as
  // "Level3". The word has to stay the same in both places, or the entries would no longer be
  // found by name.
  static constexpr std::string_view ServerKeyIndex = "Level";
  static constexpr std::string_view ServerKeyTrophyCabnet = "TrophyCabnetServerKey";
  // Name and value pairs joined by semicolons, with none after the last, so splitting at the
  // semicolon gives exactly fifteen parts from "Level1=0" to "Level15=0". A search for "Level1"
  // alone also hits Level10 to Level15; including the equals sign, "Level1=", makes it unique.
  static constexpr std::string_view serverKeyDefaultValue = "Level1=0;Level2=0;Level3=0;Level4=0;Level5=0;Level6=0;Level7=0;Level8=0;Level9=0;Level10=0;Level11=0;Level12=0;Level13=0;Level14=0;Level15=0";
  // The four trophy labels are written out in full. TrophyName holds only their common beginning
  // "Trophy", so a change there does not reach them.
  static constexpr std::string_view analyticsBronze = "TrophyBronze";
  static constexpr std::string_view analyticsSilver = "TrophySilver";
  static constexpr std::string_view analyticsGold = "TrophyGold";
  static constexpr std::string_view analyticsPlatinum = "TrophyPlatinum";
  // A bare file name without a folder, so whoever writes or reads the picture has to put the same
  // folder in front of it. The ending has to agree with the image format written.
  static constexpr std::string_view screenShotName = "MapScreenShot.png";
  static constexpr std::string_view CastleLevelKey = "CastleLevel";
  static constexpr std::string_view BaloonLevelKey = "BaloonLevel";
  static constexpr std::string_view DragonNestLevelKey = "DragonNestLevel";
  static constexpr std::string_view TempleLevelKey = "TempleLevel";
  static constexpr std::string_view StatueLevelKey = "StatueLevel";
  // The text ends in "New", unlike the building level keys above it, so it cannot be derived from
  // the constant's name.
  static constexpr std::string_view BuilderOrbsKey = "BuilderOrbsKeyNew";

  // The object template of the house upgrade cell.
  static constexpr std::string_view UpgradeHouseCellView = "UpgradeHouseCellView";
  // The local-notification channel.
  static constexpr std::string_view ChannelId = "CustomNotificationChannel";
  static constexpr std::string_view subscriptionInMiliSecondsToStore = "subscriptionInMiliSecondsToStore";
  // The subscription product.
  static constexpr std::string_view _subSciptionOffer = "com.ardenvale.subscription";

  // --- Screen-open analytics events ---
  static constexpr std::string_view UI_MARKET_OPEN_EVENT = "UI_Market";
  // Rename these constants at will, but keep their texts: a report that groups by event name would
  // treat a changed text as a new event and end the old series.
  static constexpr std::string_view UI_SILO_OPEN_EVENT = "UI_Silo";
  static constexpr std::string_view UI_SHEEPY_BANK_OPEN_EVENT = "UI_Sheepy_Bank";
  static constexpr std::string_view UI_RESEARCH_REGULAR_OPEN_EVENT = "UI_Research_Regular";
  static constexpr std::string_view UI_RESEARCH_PREMIUM_OPEN_EVENT = "UI_Research_Premium";
  static constexpr std::string_view UI_SHEARING_CENTER_OPEN_EVENT = "UI_Shearing_Center";
  static constexpr std::string_view UI_PERMIT_OPEN_EVENT = "UI_Permit";
  static constexpr std::string_view UI_BOOST_OPEN_EVENT = "UI_Boost";
  // The name says shipping centre but the event is "UI_Shipping_Depot". Look for that text in
  // reports.
  static constexpr std::string_view UI_SHIPPING_CENTER_OPEN_EVENT = "UI_Shipping_Depot";
  static constexpr std::string_view UI_MISSION_OPEN_EVENT = "UI_Mission";
  static constexpr std::string_view UI_MAIN_MENU_OPEN_EVENT = "UI_Main_Menu";
  static constexpr std::string_view UI_STATS_OPEN_EVENT = "UI_Stats";
  static constexpr std::string_view UI_KENNEL_OPEN_EVENT = "UI_Kennel";
  static constexpr std::string_view UI_SPIN_WHEEL_OPEN_EVENT = "UI_Spin_Wheel";
  static constexpr std::string_view UI_NEWS_OPEN_EVENT = "UI_News";
  static constexpr std::string_view UI_INBOX_OPEN_EVENT = "UI_Inbox";
  // The event text is shorter than the name: "UI_Trophy", with no mention of the cabinet.
  static constexpr std::string_view UI_TROPHY_CABNET_OPEN_EVENT = "UI_Trophy";

  // --- Shop products ---
  static constexpr std::string_view kIapIdBoxfull = "com.ardenvale.sackfull";
  // The ids use other words than the constants: Crate is "box", SuperCrate is "shinybox" and
  // TruckLoad is "wagonload". The id has to agree letter for letter with the product set up in the
  // shop, so it must not be altered to suit the constant's name.
  static constexpr std::string_view kIapIdCrate = "com.ardenvale.box";
  static constexpr std::string_view kIapIdSuperCrate = "com.ardenvale.shinybox";
  static constexpr std::string_view kIapIdTruckLoad = "com.ardenvale.wagonload";
  static constexpr std::string_view kIapIdPiggyBank = "com.ardenvale.delversbank";
  // The one-time products declared here all have an entry in IAPPriceTable except this one. A
  // lookup of com.ardenvale.builderbank therefore misses, and its price comes from the builder
  // bank slot of kIapIdShop_Price, index 10, which is 2.99.
  static constexpr std::string_view kIapIdOrbBank = "com.ardenvale.builderbank";
  static constexpr std::string_view kIapIdSiloPermit = "com.ardenvale.silopermit";
  static constexpr std::string_view kIapId10Biscuits = "com.ardenvale.fierystrongbox";
  static constexpr std::string_view kIapId100Biscuits = "com.ardenvale.burningtrunk";
  // The ending _1 is a discount step, not a percentage: in this step the four packs say 30, the
  // bank 70 and the silo permit 60. Prices are listed and not worked out from the id. Taking 30
  // percent off 4.99 would give about 3.49, whereas the table lists 2.99.
  static constexpr std::string_view kIapIdBoxfullDiscount_1 = "com.ardenvale.sackfull30discount";
  static constexpr std::string_view kIapIdCrateDiscount_1 = "com.ardenvale.box30discount";
  static constexpr std::string_view kIapIdSuperCrateDiscount_1 = "com.ardenvale.shinybox30discount";
  static constexpr std::string_view kIapIdTruckLoadDiscount_1 = "com.ardenvale.wagonload30discount";
  static constexpr std::string_view kIapIdPiggyBankDiscount_1 = "com.ardenvale.delversbank70discount";
  static constexpr std::string_view kIapIdSiloPermitDiscount_1 = "com.ardenvale.silopermit60discount";
  // The second step has ids for the four packs and the silo permit but none for the bank. Code
  // that goes from a step to an id needs an answer for that gap.
  static constexpr std::string_view kIapIdBoxfullDiscount_2 = "com.ardenvale.sackfull50discount";
  static constexpr std::string_view kIapIdCrateDiscount_2 = "com.ardenvale.box50discount";
  static constexpr std::string_view kIapIdSuperCrateDiscount_2 = "com.ardenvale.shinybox50discount";
  static constexpr std::string_view kIapIdTruckLoadDiscount_2 = "com.ardenvale.wagonload50discount";
  static constexpr std::string_view kIapIdSiloPermitDiscount_2 = "com.ardenvale.silopermit80discount";
  // The third step covers only the four packs; neither the bank nor the silo permit has an id
  // here.
  static constexpr std::string_view kIapIdBoxfullDiscount_3 = "com.ardenvale.sackfull70discount";
  static constexpr std::string_view kIapIdCrateDiscount_3 = "com.ardenvale.box70discount";
  static constexpr std::string_view kIapIdSuperCrateDiscount_3 = "com.ardenvale.shinybox70discount";
  static constexpr std::string_view kIapIdTruckLoadDiscount_3 = "com.ardenvale.wagonload70discount";
  static constexpr std::string_view kIapIdStarterPack_1 = "com.ardenvale.starterpack";
  static constexpr std::string_view kIapIdRandomPack_1 = "com.ardenvale.randompack";

  // --- Shop tables (US dollars) ---
  // What the shop grants for its product entries.
  static constexpr std::array<float, 8> kIapShop_Value = {1500.0f, 3250.0f, 3250.0f, 7000.0f, 0.0f, 0.0f, 10.0f, 70.0f};
  // Read by the same index as kIapShop_Value, as a second amount for the same entry. Only index 2
  // uses it, granting 3250 and 70 together; index 3 has 7000 and a zero here. Both arrays hold
  // zero at indices 4 and 5, so those entries get no amount from these tables. An entry added to
  // one array needs its partner in the other.
  static constexpr std::array<float, 8> kIapShop_Value2 = {0.0f, 0.0f, 70.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
  // Fallback prices of products missing from IAPPriceTable, by product family: sack-full,
  // box, wagon-load, shiny-box, silo permit, bank, 10 biscuits, 100 biscuits, starter pack,
  // holiday bundle, builder bank, random pack.
  static constexpr std::array<float, 12> kIapIdShop_Price = {4.99f, 9.99f, 9.99f, 19.99f, 2.99f, 4.99f, 0.99f, 4.99f, 4.99f, 4.99f, 2.99f, 5.99f};
  // The discount arrays have 8 slots against 12 in kIapIdShop_Price, so only indices 0 to 7 may be
  // used here. The starter pack, holiday bundle, builder bank and random pack, at 8 to 11, have no
  // discounted price, and std::array does not check the index in its subscript operator.
  static constexpr std::array<float, 8> kIapIdShop_Price_Discount_1 = {2.99f, 6.99f, 6.99f, 13.99f, 0.99f, 1.99f, 0.99f, 4.99f};
  // Same slots as the first step. Slot 0 shows the course: 4.99 at full price, then 2.99, 1.99 and
  // 0.99 over the three steps. Slots 6 and 7, the biscuits, keep 0.99 and 4.99 throughout.
  static constexpr std::array<float, 8> kIapIdShop_Price_Discount_2 = {1.99f, 4.99f, 4.99f, 9.99f, 0.99f, 0.99f, 0.99f, 4.99f};
  // Slots 4 and 5 repeat the second step, so prices do not fall at each step for each product.
  // Code must not take a higher step to mean a lower price.
  static constexpr std::array<float, 8> kIapIdShop_Price_Discount_3 = {0.99f, 2.99f, 2.99f, 5.99f, 0.99f, 0.99f, 0.99f, 4.99f};
  // The transparent comparator std::less<> lets find take a string_view, so the id constants can
  // be looked up without building a std::string. Check the result against end(), because a product
  // may be missing and then needs the family fallback. The whole id counts: com.ardenvale.box
  // gives 9.99 and com.ardenvale.box50discount gives 4.99. The ids are typed again here, so a new
  // product has to be added to both lists. Prices are floats and only close to the decimal value,
  // so compare them with a tolerance.
  static inline const std::map<std::string, float, std::less<>> IAPPriceTable = {
      {"com.ardenvale.sackfull", 4.99f},
      {"com.ardenvale.box", 9.99f},
      {"com.ardenvale.shinybox", 9.99f},
      {"com.ardenvale.wagonload", 19.99f},
      {"com.ardenvale.delversbank", 2.99f},
      {"com.ardenvale.silopermit", 4.99f},
      {"com.ardenvale.fierystrongbox", 0.99f},
      {"com.ardenvale.burningtrunk", 4.99f},
      {"com.ardenvale.sackfull30discount", 2.99f},
      {"com.ardenvale.box30discount", 6.99f},
      {"com.ardenvale.shinybox30discount", 6.99f},
      {"com.ardenvale.wagonload30discount", 13.99f},
      {"com.ardenvale.delversbank70discount", 0.99f},
      {"com.ardenvale.silopermit60discount", 1.99f},
      {"com.ardenvale.sackfull50discount", 1.99f},
      {"com.ardenvale.box50discount", 4.99f},
      {"com.ardenvale.shinybox50discount", 4.99f},
      {"com.ardenvale.wagonload50discount", 9.99f},
      {"com.ardenvale.silopermit80discount", 0.99f},
      {"com.ardenvale.sackfull70discount", 0.99f},
      {"com.ardenvale.box70discount", 2.99f},
      {"com.ardenvale.shinybox70discount", 2.99f},
      {"com.ardenvale.wagonload70discount", 6.99f},
      {"com.ardenvale.starterpack", 4.99f},
      {"com.ardenvale.randompack", 5.99f},
  };

  // --- Notification bubble colours (opaque) ---
  static constexpr engine::Color HatcheryEmptyNotificationColor = engine::Color(engine::Color32{78, 76, 60, 255});
  // The same colour as the empty state, so the bubble's text or icon has to tell the two apart.
  // They stay separate constants so that each can be changed alone.
  static constexpr engine::Color HatcheryFilledNotificationColor = engine::Color(engine::Color32{78, 76, 60, 255});
  static constexpr engine::Color WarningNotificationColor = engine::Color(engine::Color32{248, 206, 75, 255});
  // Red at full with green and blue at 109. AdsNotificationColor is the same kind of red, only
  // with 81 in those two places, so the two are easily confused on screen.
  static constexpr engine::Color WarningRedNotificationColor = engine::Color(engine::Color32{255, 109, 109, 255});
  static constexpr engine::Color CommonResearchNotificationColor = engine::Color(engine::Color32{102, 201, 152, 255});
  static constexpr engine::Color EpicResearchNotificationColor = engine::Color(engine::Color32{163, 155, 255, 255});
  static constexpr engine::Color PrestigeNotificationColor = engine::Color(engine::Color32{158, 100, 71, 255});
  static constexpr engine::Color PackageNotificationColor = engine::Color(engine::Color32{133, 208, 152, 255});
  static constexpr engine::Color NewsNotificationColor = engine::Color(engine::Color32{119, 182, 124, 255});
  static constexpr engine::Color MissionNotificationColor = engine::Color(engine::Color32{255, 141, 101, 255});
  static constexpr engine::Color LevelUpNotificationColor = engine::Color(engine::Color32{106, 182, 120, 255});
  static constexpr engine::Color DailyBonusNotificationColor = engine::Color(engine::Color32{131, 218, 139, 255});
  static constexpr engine::Color BoostNotificationColor = engine::Color(engine::Color32{231, 178, 115, 255});
  static constexpr engine::Color AdsNotificationColor = engine::Color(engine::Color32{255, 81, 81, 255});
  // Has the same numbers as LevelUpNotificationColor but is not linked to it. If the two are meant
  // to stay alike, change both.
  static constexpr engine::Color NotificationIconColor = engine::Color(engine::Color32{106, 182, 120, 255});

  // --- Values of this deployment ---
  // Reserved example domains stand in for the real endpoints; the back end may replace the
  // error-report address and the rating link at run time. Tokens of outside services ship
  // empty: a build that uses one sets it in its own deployment.
  static constexpr std::string_view RillwatchURL = "https://errors.example.com/rillwatch/queue";
  // The built-in rating link, used as it stands until a replacement arrives. AppRatingURLKey is
  // the name that belongs to it, not another address.
  static constexpr std::string_view AppRatingURL = "https://store.example.com/apps/marrowby";
  static constexpr std::string_view AdjsutURLForShareButton = "https://example.org/marrowby/share";
  // Carries the same address as AdjsutURLForShareButton in a separate literal. Changing one leaves
  // the other pointing to the old place.
  static constexpr std::string_view sharableLink = "https://example.org/marrowby/share";
  // Appended to screenshot share texts.
  static constexpr std::string_view shareHashtag = "#Marrowby";
  // Where the feedback mail goes.
  static constexpr std::string_view supportMailAddress = "support@example.com";
  // The feedback mail: the support address, the subject "Marrowby! | Google Play |
  // Feedback" and a body whose last nine lines are the placeholders "_Version_", "_OS_",
  // "_Platform_", "_Device_", "_Memory_", "_Language_", "_GPU_", "_Rated_" and "_Level_",
  // which Utility::OpenFeedbackURL fills. Subject and body are URL-encoded.
  static const std::string feedbackURL;
  static constexpr std::string_view TapDaqAppId = "";
  static constexpr std::string_view TapDaqClientId = "";
  static constexpr std::string_view BitlabTokenKey = "";
  // The same words as the beginning of the product ids, but without the dot after them and not
  // used to build them. Changing this text has no effect on the ids.
  static constexpr std::string_view BitlabUserId = "com.ardenvale";
  // Kept as text although it consists of digits, because an id is joined into other texts and not
  // calculated with.
  static constexpr std::string_view APP_STORE_ID = "1234567890";
};
