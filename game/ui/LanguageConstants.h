/*
 * Gives every user-visible text a compile-time name for its lookup key, so a misspelled name stops
 * the build instead of becoming a failed lookup at run time. It holds no texts and does no lookup:
 * a caller takes a constant, completes it first if it is a prefix or a pattern, and passes the
 * resulting string on. After the constants, one array gathers the same keys for code that has to
 * walk through them. Everything is constant and fixed at compile time, so there is no shared
 * mutable state and no set-up call, and static initialisers elsewhere can use the keys too. The
 * array is built from the constants by name, so they must be declared above it.
 */
#pragma once
// The keys of the language table, one constant per key. Most constants are named like
// their key; a few carry older or friendlier names, and two share one key. Keys built from
// a prefix and an id (house levels, research ids, ...) start with the constant of the
// prefix; the newspaper keys are patterns whose {0} and {1} take the wool level and the
// news number before the lookup.

#include <array>
#include <string_view>

// Each view points into a string literal, which lives as long as the program, so a key can be
// stored or returned without copying and without a dangling risk. The members are static constexpr
// and therefore implicitly inline: this header can be included in many sources and needs no
// definition in a .cpp file. Only the literal takes part in a lookup. Renaming a constant affects
// just the code that mentions it, while changing a literal changes the key and has to go together
// with the same change in the language table.
class LanguageConstants {
 public:
  // Members are read through the class name, as in LanguageConstants::Free, so an object would
  // carry nothing. With the default constructor deleted, a declaration such as "LanguageConstants
  // c;" does not compile.
  LanguageConstants() = delete;

  static constexpr std::string_view TimeUnitSecond = "TimeUnitSecond";
  static constexpr std::string_view TimeUnitMinute = "TimeUnitMinute";
  static constexpr std::string_view TimeUnitHour = "TimeUnitHour";
  // The one key with a space in it. "TimeRemaining" without the space is a different string, so
  // the text cannot be found by typing the constant's name. TimeLeft further down is a separate
  // key, and changing the text of one leaves the other as it was.
  static constexpr std::string_view TimeRemaining = "Time Remaining";
  static constexpr std::string_view CurrencyShortNotations = "CurrencyShortNotations";
  static constexpr std::string_view CurrencyLongNotations = "CurrencyLongNotations";
  static constexpr std::string_view MaxCapacity = "MaxCapacity";
  static constexpr std::string_view Utilization = "Utilization";
  // The prefix brings no separator of its own: with a plain 5 appended, the key reads HouseLevel5.
  // A string_view cannot be joined to a number or a literal with +, so copy it into a std::string
  // first and append to that. The array at the end holds just the bare prefix, so a check that
  // walks the array does not see the finished keys of the single levels.
  static constexpr std::string_view HouseLevel = "HouseLevel";
  static constexpr std::string_view Upgrade = "Upgrade";
  static constexpr std::string_view UpgradeFarmTo = "UpgradeFarmTo";
  static constexpr std::string_view Build = "Build";
  static constexpr std::string_view ShearingCenter = "ShearingCenter";
  static constexpr std::string_view MaxLevel = "MaxLevel";
  static constexpr std::string_view Common = "Common";
  static constexpr std::string_view Epic = "Epic";
  static constexpr std::string_view Research = "Research";
  static constexpr std::string_view CommonResearches = "CommonResearches";
  static constexpr std::string_view EpicResearches = "EpicResearches";
  static constexpr std::string_view ToUnlock = "ToUnlock";
  static constexpr std::string_view Tier = "Tier";
  static constexpr std::string_view Sheep = "Sheep";
  static constexpr std::string_view Free = "Free";
  static constexpr std::string_view StarterPackBubble = "StarterPackBubble";
  // The digit is part of the key, and nothing is appended at run time. Both the texts and the
  // titles count from 1, so index 0 would produce a key that is not defined here.
  static constexpr std::string_view StarterPackLocalNotification1 = "StarterPackLocalNotification1";
  static constexpr std::string_view StarterPackLocalNotification2 = "StarterPackLocalNotification2";
  static constexpr std::string_view StarterPackTitleLocalNotification1 = "StarterPackTitleLocalNotification1";
  static constexpr std::string_view StarterPackTitleLocalNotification2 = "StarterPackTitleLocalNotification2";
  static constexpr std::string_view RandomPackBubble = "RandomPackBubble";
  // The key has no "Pack" in it, although the name does. Searching the table for
  // RandomPackLocalNotification1 finds a different string from the one used here, so go by the
  // literal when matching constants to table entries.
  static constexpr std::string_view RandomPackLocalNotification1 = "RandomLocalNotification1";
  static constexpr std::string_view RandomPackLocalNotification2 = "RandomLocalNotification2";
  static constexpr std::string_view RandomPackTitleLocalNotification1 = "RandomTitleLocalNotification1";
  // Here the key does contain "Pack", while the key of the first title is
  // RandomTitleLocalNotification1. Swapping the last digit of one title key therefore does not
  // give the other, and code that picks between the two has to choose between the constants.
  static constexpr std::string_view RandomPackTitleLocalNotification2 = "RandomPackTitleLocalNotification2";
  static constexpr std::string_view GameStartQuote = "GameStartQuote";
  static constexpr std::string_view GameStartAuthor = "GameStartAuthor";
  // The key is shorter than the name: "Text" belongs to the constant only. This is no general
  // rule, since YesText and NoText below keep "Text" in their keys as well.
  static constexpr std::string_view TapToContinueText = "TapToContinue";
  static constexpr std::string_view NewPet = "NewPet";
  // The id goes at the very end, after Name, Description or Info, so one research needs the same
  // id appended to three prefixes. An id written as 7 gives CommonResearchName7,
  // CommonResearchDescription7 and CommonResearchInfo7. CommonResearches above is a complete key
  // of its own and does not belong to this family.
  static constexpr std::string_view CommonResearchName = "CommonResearchName";
  static constexpr std::string_view CommonResearchDescription = "CommonResearchDescription";
  static constexpr std::string_view CommonResearchInfo = "CommonResearchInfo";
  // Epic researches have prefixes of their own, so their ids may overlap with the common ones: id
  // 7 gives EpicResearchName7 here and CommonResearchName7 there. The caller must pick the prefix
  // that fits the kind of research, because the id alone does not tell the two apart.
  static constexpr std::string_view EpicResearchName = "EpicResearchName";
  static constexpr std::string_view EpicResearchDescription = "EpicResearchDescription";
  static constexpr std::string_view EpicResearchInfo = "EpicResearchInfo";
  static constexpr std::string_view VehicleLevel = "VehicleLevel";
  static constexpr std::string_view WoolShippingUnit = "WoolShippingUnit";
  static constexpr std::string_view ShippingDepot = "ShippingDepot";
  static constexpr std::string_view FleetSize = "FleetSize";
  static constexpr std::string_view MaxShippingRate = "MaxShippingRate";
  static constexpr std::string_view Hire = "Hire";
  static constexpr std::string_view Vehicle = "Vehicle";
  static constexpr std::string_view GrainSilos = "GrainSilos";
  static constexpr std::string_view GrainSilosDescription = "GrainSilosDescription";
  static constexpr std::string_view MaxAwayTime = "MaxAwayTime";
  static constexpr std::string_view Quality = "Quality";
  static constexpr std::string_view BuildSilo = "BuildSilo";
  static constexpr std::string_view MaxSilosOwned = "MaxSilosOwned";
  // The 10 is a fixed part of the key and not a quantity put in by the caller. A permit for
  // another number of silos would need its own constant and its own table entry.
  static constexpr std::string_view Buy10SiloPermit = "Buy10SiloPermit";
  static constexpr std::string_view Buy10SiloPermitDescription = "Buy10SiloPermitDescription";
  static constexpr std::string_view StandardPermit = "StandardPermit";
  static constexpr std::string_view StandardPermitDescription = "StandardPermitDescription";
  static constexpr std::string_view ProPermit = "ProPermit";
  static constexpr std::string_view ProPermitDescription = "ProPermitDescription";
  static constexpr std::string_view WelcomeBack = "WelcomeBack";
  static constexpr std::string_view WelcomeBackDescription = "WelcomeBackDescription";
  // The numbering starts with the second text, as the first has no digit. A loop that appends 1
  // and then 2 to WelcomeBackDescription would ask for WelcomeBackDescription1, which is not a key
  // here, before reaching this one.
  static constexpr std::string_view WelcomeBackDescription2 = "WelcomeBackDescription2";
  static constexpr std::string_view CollectAndRefillSilos = "CollectAndRefillSilos";
  static constexpr std::string_view MainMenu = "MainMenu";
  static constexpr std::string_view UpgradeWool = "UpgradeWool";
  static constexpr std::string_view Prestige = "Prestige";
  static constexpr std::string_view Settings = "Settings";
  static constexpr std::string_view Leaderboard = "Leaderboard";
  static constexpr std::string_view Stats = "Stats";
  static constexpr std::string_view Wool = "Wool";
  static constexpr std::string_view WoolLevelName = "WoolLevelName";
  static constexpr std::string_view WoolLevelDescription = "WoolLevelDescription";
  static constexpr std::string_view CurrentWool = "CurrentWool";
  static constexpr std::string_view PreviousWool = "PreviousWool";
  static constexpr std::string_view Undiscovered = "Undiscovered";
  static constexpr std::string_view FarmValueNeededToUpgradeFarm = "FarmValueNeededToUpgradeFarm";
  static constexpr std::string_view FarmValueNeededToDiscoverFarm = "FarmValueNeededToDiscoverFarm";
  static constexpr std::string_view UndiscoveredFarmDescription = "UndiscoveredFarmDescription";
  static constexpr std::string_view PrestigeNotAvailable = "PrestigeNotAvailable";
  static constexpr std::string_view PrestigeDescription = "PrestigeDescription";
  static constexpr std::string_view CurrentSpiritWool = "CurrentSpiritWool";
  static constexpr std::string_view EarningsBonus = "EarningsBonus";
  static constexpr std::string_view PrestigeAndCollect = "PrestigeAndCollect";
  static constexpr std::string_view WoolValue = "WoolValue";
  static constexpr std::string_view FarmValue = "FarmValue";
  static constexpr std::string_view FarmPopulation = "FarmPopulation";
  static constexpr std::string_view SpiritWoolBonus = "SpiritWoolBonus";
  static constexpr std::string_view WoolSackProductionRate = "WoolSackProductionRate";
  static constexpr std::string_view InternalCloningRate = "InternalCloningRate";
  static constexpr std::string_view WoolSacksProduced = "WoolSacksProduced";
  static constexpr std::string_view LifeTimeEarning = "LifeTimeEarning";
  static constexpr std::string_view WoolSackProductionRateUnit = "WoolSackProductionRateUnit";
  static constexpr std::string_view InternalCloningRateUnit = "InternalCloningRateUnit";
  static constexpr std::string_view Sound = "Sound";
  static constexpr std::string_view SFX = "SFX";
  static constexpr std::string_view Music = "Music";
  static constexpr std::string_view CloudBackup = "CloudBackup";
  static constexpr std::string_view CloudBackupDesc = "CloudBackupDesc";
  static constexpr std::string_view TheShop = "TheShop";
  // The bare word serves as a key of its own and is also the start of PiggyBankDescription.
  // Compare whole strings when matching keys, because a starts-with test on "PiggyBank" accepts
  // both.
  static constexpr std::string_view PiggyBank = "PiggyBank";
  static constexpr std::string_view PiggyBankDescription = "PiggyBankDescription";
  static constexpr std::string_view CrackPiggyBank = "CrackPiggyBank";
  static constexpr std::string_view ShopProductName = "ShopProductName";
  static constexpr std::string_view MostPopularTag = "MostPopularTag";
  static constexpr std::string_view BestValueTag = "BestValueTag";
  static constexpr std::string_view FreeGems = "FreeGems";
  static constexpr std::string_view BoostUnlimitedSheep = "BoostUnlimitedSheep";
  static constexpr std::string_view BoostSpinWheel = "BoostSpinWheel";
  // The hours are written into the key, here and in the 4-hour entry. Putting another number in
  // their place, for example 8, gives Boost8hrWarp, which is not among the keys, so a new duration
  // needs a new constant.
  static constexpr std::string_view Boost1hrWarp = "Boost1hrWarp";
  static constexpr std::string_view Boost4hrWarp = "Boost4hrWarp";
  static constexpr std::string_view BoostExtendedWarp = "BoostExtendedWarp";
  static constexpr std::string_view BoostScruffyBonus = "BoostScruffyBonus";
  static constexpr std::string_view BoostUnlimitedBirds = "BoostUnlimitedBirds";
  // A description key is the boost's key with "Desc" in front: BoostSpinWheel becomes
  // DescBoostSpinWheel. The scheme covers six of the seven boosts above. BoostScruffyBonus has no
  // such partner, so code that builds these keys by rule must treat it separately.
  static constexpr std::string_view DescBoostUnlimitedSheep = "DescBoostUnlimitedSheep";
  static constexpr std::string_view DescBoostSpinWheel = "DescBoostSpinWheel";
  static constexpr std::string_view DescBoost1hrWarp = "DescBoost1hrWarp";
  static constexpr std::string_view DescBoost4hrWarp = "DescBoost4hrWarp";
  static constexpr std::string_view DescBoostExtendedWarp = "DescBoostExtendedWarp";
  static constexpr std::string_view DescBoostUnlimitedBirds = "DescBoostUnlimitedBirds";
  static constexpr std::string_view BoostSpinButtonText = "BoostSpinButtonText";
  // Both X are literal letters and stay in the key for the lookup. This differs from the newspaper
  // patterns, where {0} and {1} are replaced first: filling numbers in here, as in
  // 2DogBonusFor5Mins, would produce a string that is not a key. The same goes for XCashForXHours,
  // YouGotXxBoostForXHours and LevelXBonus.
  static constexpr std::string_view XDogBonusForXMins = "XDogBonusForXMins";
  static constexpr std::string_view BoostsHeading = "BoostsHeading";
  static constexpr std::string_view WatchVideo = "WatchVideo";
  static constexpr std::string_view Warp1Hour = "Warp1Hour";
  // A separate key from Warp1Hour, with the X kept as it is. Replacing X by 4 before the lookup
  // gives Warp4Hour, which is not defined, and replacing it by 1 turns it into the other key.
  static constexpr std::string_view WarpXHour = "WarpXHour";
  static constexpr std::string_view YourDailyGift = "YourDailyGift";
  static constexpr std::string_view NextGift = "NextGift";
  static constexpr std::string_view Collect = "Collect";
  static constexpr std::string_view InternetWarningText = "InternetWarningText";
  static constexpr std::string_view LoadingVideo = "LoadingVideo";
  static constexpr std::string_view Loading = "Loading";
  static constexpr std::string_view GPSignInTitleText = "GPSignInTitleText";
  static constexpr std::string_view GPSignInActiveUserText = "GPSignInActiveUserText";
  static constexpr std::string_view GPSignInIAPText = "GPSignInIAPText";
  static constexpr std::string_view GPSignInLaterDetailText = "GPSignInLaterDetailText";
  static constexpr std::string_view GPSignInText = "GPSignInText";
  // The key shares no beginning with the name; this one and the next two start with
  // "TextNotification" in the table. UpgradeWool above is a different key with its own text, so
  // the two constants are not interchangeable.
  static constexpr std::string_view LevelUpgradeText = "TextNotificationUpgradeWool";
  // Prestige, PrestigeText and PrestigeInfo are three distinct keys. This one resolves to
  // TextNotificationPrestige, so editing the entry "Prestige" in the table does not change it.
  static constexpr std::string_view PrestigeText = "TextNotificationPrestige";
  // Listed in the table under TextNotificationBoost. The "Available" of the name does not occur in
  // the key, which matters when searching the table for this text.
  static constexpr std::string_view BoostAvailableText = "TextNotificationBoost";
  static constexpr std::string_view HouseWarningText = "HouseWarningText";
  // "Header" stands in front of the key it belongs to, unlike GameQuitHeading, where the word
  // comes last, or MapScreenShotShareTextHeader, which ends in "Header". The key of a heading can
  // therefore not be worked out from the key of its body text; use the constant.
  static constexpr std::string_view HeaderHouseWarningText = "HeaderHouseWarningText";
  static constexpr std::string_view OK = "OK";
  static constexpr std::string_view Quit = "Quit";
  static constexpr std::string_view ShippingDepotWarningText = "ShippingDepotWarningText";
  // Ends in a capital "US", while the three related keys below begin with "RateUs". Comparing
  // string_views is case-sensitive, so "RateUs" is not equal to this key, nor does this key start
  // the others.
  static constexpr std::string_view RateUS = "RateUS";
  static constexpr std::string_view GameQuitHeading = "GameQuitHeading";
  // Name and key have the same spelling. Changing the spelling of the constant alone affects only
  // the code that uses it, but changing the literal gives a new key, and the table entry of every
  // language has to follow in the same step.
  static constexpr std::string_view GameQuitDiscription = "GameQuitDiscription";
  // The key ends in "Andriod", in exactly this spelling, and so do the keys of the two button
  // texts below. The constants leave the ending out, so callers never have to write it, and the
  // literals are the one place here that has to agree with the table.
  static constexpr std::string_view RateUsDescText = "RateUsDescTextAndriod";
  static constexpr std::string_view RateUsOkBtnText = "RateUsOkBtnTextAndriod";
  static constexpr std::string_view RateUsNoBtnText = "RateUsNoBtnTextAndriod";
  static constexpr std::string_view RandomGift = "RandomGift";
  static constexpr std::string_view NeedCash = "NeedCash";
  static constexpr std::string_view NeedGoldenWool = "NeedGoldenWool";
  static constexpr std::string_view NeedSpiritWool = "NeedSpiritWool";
  static constexpr std::string_view WatchVideoFor = "WatchVideoFor";
  static constexpr std::string_view PileOfCash = "PileOfCash";
  static constexpr std::string_view CrateOfWool = "CrateOfWool";
  static constexpr std::string_view CompleteSurveyFor = "CompleteSurveyFor";
  static constexpr std::string_view NoThanks = "NoThanks";
  static constexpr std::string_view Watch = "Watch";
  static constexpr std::string_view Survey = "Survey";
  static constexpr std::string_view TutorialString = "TutorialString";
  static constexpr std::string_view InstantRecharge = "InstantRecharge";
  // The ending "Tille" is part of the key, as it is in PermitNotificationViewTille. A search for
  // "Title" passes over both, and a change of spelling has to reach the literal and the table
  // together.
  static constexpr std::string_view DragonNotificationViewTille = "DragonNotificationViewTille";
  static constexpr std::string_view DragonNotificationViewDesc = "DragonNotificationViewDesc";
  static constexpr std::string_view DragonNotificationViewBtnText = "DragonNotificationViewBtnText";
  static constexpr std::string_view PermitNotificationViewTille = "PermitNotificationViewTille";
  static constexpr std::string_view PermitNotificationViewDesc = "PermitNotificationViewDesc";
  static constexpr std::string_view PermitNotificationViewBtnText = "PermitNotificationViewBtnText";
  static constexpr std::string_view CurrentMission = "CurrentMission";
  static constexpr std::string_view MoreMissionsComingSoon = "MoreMissionsComingSoon";
  static constexpr std::string_view Reward = "Reward";
  static constexpr std::string_view MissionName = "MissionName";
  static constexpr std::string_view MissionDescription = "MissionDescription";
  // This key starts with both MissionDescriptionHud and MissionDescription, so three valid keys
  // share one beginning. A lookup or filter has to compare the full string: a starts-with test on
  // "MissionDescription" matches all three.
  static constexpr std::string_view MissionDescriptionHudText = "MissionDescriptionHudText";
  static constexpr std::string_view MissionDescriptionHud = "MissionDescriptionHud";
  static constexpr std::string_view MissionCompletedHud = "MissionCompletedHud";
  static constexpr std::string_view MissionCompleted = "MissionCompleted";
  // Nothing in the name points to the key, which is TapErrorTextBarEmpty. When a translator or a
  // log mentions that string, this is the constant to look for.
  static constexpr std::string_view WarningCloningSpace = "TapErrorTextBarEmpty";
  // The second of the pair that begins with "TapErrorText" in the table. It is independent of
  // HouseWarningText and HeaderHouseWarningText, which have their own keys and texts.
  static constexpr std::string_view WarningHouseSpace = "TapErrorTextHouseFull";
  static constexpr std::string_view Max = "Max";
  // For level 3 and news number 2 the finished key is NewspaperName3-2. The hyphen keeps the two
  // numbers apart: level 1 with news 12 gives 1-12 and level 11 with news 2 gives 11-2, whereas
  // without it both would read 112. Used unfilled, the constant still contains the braces and
  // names no single newspaper.
  static constexpr std::string_view NewspaperName = "NewspaperName{0}-{1}";
  // Takes the numbers in the same order as the other three patterns. Filling all four with the
  // same pair keeps one news item together: 3 and 2 give NewsHeading3-2, NewsBody3-2 and
  // NewsButtonText3-2. Swapping the two would select level 2, news 3 instead.
  static constexpr std::string_view NewsHeading = "NewsHeading{0}-{1}";
  static constexpr std::string_view NewsBody = "NewsBody{0}-{1}";
  // The array below holds this pattern and its three siblings unfilled, so whoever walks the array
  // meets the braces. A check that every finished newspaper key has a text must run through the
  // levels and news numbers itself.
  static constexpr std::string_view NewsButtonText = "NewsButtonText{0}-{1}";
  static constexpr std::string_view EpicResearchNotificationText = "EpicResearchNotificationText";
  static constexpr std::string_view DogKennelNotificationDescription = "DogKennelNotificationDescription";
  static constexpr std::string_view DogKennelNotificationHeading = "DogKennelNotificationHeading";
  static constexpr std::string_view PermitShopNotificationHeading = "PermitShopNotificationHeading";
  static constexpr std::string_view PermitShopNotificationDescription = "PermitShopNotificationDescription";
  static constexpr std::string_view TakeMeThere = "TakeMeThere";
  static constexpr std::string_view TitleTextLocalNotification = "TitleTextLocalNotification";
  static constexpr std::string_view DailyBonusLocalNotification1 = "DailyBonusLocalNotification1";
  static constexpr std::string_view DailyBonusLocalNotification2 = "DailyBonusLocalNotification2";
  // There are three texts for the silos but two for the daily bonus. Code that picks one by number
  // needs a separate upper limit for each set: 3 is valid here, while DailyBonusLocalNotification3
  // does not exist among the keys.
  static constexpr std::string_view SilosLocalNotification1 = "SilosLocalNotification1";
  static constexpr std::string_view SilosLocalNotification2 = "SilosLocalNotification2";
  static constexpr std::string_view SilosLocalNotification3 = "SilosLocalNotification3";
  // The day stands in the middle of the key and the defined days are 1, 3 and 7. They are not
  // consecutive, so a loop over days 1 to 7 would build strings such as Day2LocalNotification that
  // have no constant here.
  static constexpr std::string_view Day1LocalNotification = "Day1LocalNotification";
  static constexpr std::string_view Day3LocalNotification = "Day3LocalNotification";
  static constexpr std::string_view Day7LocalNotification = "Day7LocalNotification";
  static constexpr std::string_view Info = "Info";
  static constexpr std::string_view Oops = "Oops";
  static constexpr std::string_view Error = "Error";
  // Not the key of MaxAwayTime with "Info" added, although FleetSizeInfo, FarmValueInfo and
  // MaxShippingRateInfo do follow that rule. The table entry is SiloQualityInfo, so info keys must
  // be taken from the constants and not built from the label's key.
  static constexpr std::string_view MaxAwayTimeInfo = "SiloQualityInfo";
  static constexpr std::string_view MaxShippingRateInfo = "MaxShippingRateInfo";
  static constexpr std::string_view SpiritWoolRewardInfo = "SpiritWoolRewardInfo";
  static constexpr std::string_view FleetSizeInfo = "FleetSizeInfo";
  static constexpr std::string_view FarmValueInfo = "FarmValueInfo";
  static constexpr std::string_view ExceptionInfo = "ExceptionInfo";
  static constexpr std::string_view PermitName = "PermitName";
  static constexpr std::string_view PermitDescription = "PermitDescription";
  static constexpr std::string_view DogName = "DogName";
  static constexpr std::string_view DogDescription = "DogDescription";
  static constexpr std::string_view Use = "Use";
  static constexpr std::string_view CurrentDog = "CurrentDog";
  static constexpr std::string_view GoldenBiscuits = "GoldenBiscuits";
  static constexpr std::string_view Email = "Email";
  static constexpr std::string_view Support = "Support";
  // All capitals in the key, as in SIGNOUT below. SignOutMessage is written in mixed case, so
  // appending "Message" to the SignOut constant gives SIGNOUTMessage, which is not equal to that
  // key.
  static constexpr std::string_view SignIn = "SIGNIN";
  static constexpr std::string_view SignOut = "SIGNOUT";
  static constexpr std::string_view AccountLoginFailed = "AccountLoginFailed";
  static constexpr std::string_view AccountLinkingFailed = "AccountLinkingFailed";
  static constexpr std::string_view CloudStateMessage = "CloudStateMessage";
  static constexpr std::string_view RestoreCloudState = "RestoreCloudState";
  static constexpr std::string_view KeepCurrentState = "KeepCurrentState";
  static constexpr std::string_view SignOutMessage = "SignOutMessage";
  static constexpr std::string_view YesText = "YesText";
  static constexpr std::string_view NoText = "NoText";
  static constexpr std::string_view IntroducingBunny = "IntroducingBunny";
  static constexpr std::string_view FreeIn = "FreeIn";
  static constexpr std::string_view NotifyWhenFree = "NotifyWhenFree";
  static constexpr std::string_view IncreasedBirdRewards = "IncreasedBirdRewards";
  static constexpr std::string_view HappyEaster = "HappyEaster";
  static constexpr std::string_view ShareTheLove = "ShareTheLove";
  static constexpr std::string_view FreeEasterDogNotificationDescription = "FreeEasterDogNotificationDescription";
  static constexpr std::string_view SpinTheWheel = "SpinTheWheel";
  static constexpr std::string_view XCashForXHours = "XCashForXHours";
  static constexpr std::string_view Congratulations = "Congratulations";
  static constexpr std::string_view YouGotXxBoostForXHours = "YouGotXxBoostForXHours";
  // The spelling is the same in name and key, with a double n near the end. It has to match the
  // table letter for letter, so do not change the literal on its own.
  static constexpr std::string_view Spininng = "Spininng";
  static constexpr std::string_view Keep = "Keep";
  static constexpr std::string_view TryAgain = "TryAgain";
  static constexpr std::string_view WatchVideoToSpin = "WatchVideoToSpin";
  static constexpr std::string_view IDontWantABonus = "IDontWantABonus";
  static constexpr std::string_view CurrentBonus = "CurrentBonus";
  static constexpr std::string_view FetchingAd = "FetchingAd";
  static constexpr std::string_view For = "For";
  static constexpr std::string_view TimeLeft = "TimeLeft";
  // The factor 2 is fixed in the key. If the reward factor changes, the key may stay as it is and
  // only the text in the table has to change; a second factor shown side by side would need its
  // own key.
  static constexpr std::string_view WatchAdFor2xReward = "WatchAdFor2xReward";
  static constexpr std::string_view Language = "Language";
  static constexpr std::string_view PercentOff = "PercentOff";
  static constexpr std::string_view OnGoldenWool = "OnGoldenWool";
  static constexpr std::string_view WatchVideoToTryAgain = "WatchVideoToTryAgain";
  static constexpr std::string_view LuckyDraw = "LuckyDraw";
  static constexpr std::string_view TapNTryYourLuck = "TapNTryYourLuck";
  static constexpr std::string_view Claim = "Claim";
  static constexpr std::string_view LevelXBonus = "LevelXBonus";
  // The notification sets do not have the same parts. This one has a description and a button
  // text, the dog kennel and the permit shop have a heading and a description, the monument has a
  // description alone, and the trophy set uses "Title" and "Body". A common routine that appends
  // fixed endings to a set's name would ask for keys that do not exist.
  static constexpr std::string_view BankLevelNotificationDescription = "BankLevelNotificationDescription";
  static constexpr std::string_view BankLevelNotificationButtonText = "BankLevelNotificationButtonText";
  static constexpr std::string_view RunningBonusInfo = "RunningBonusInfo";
  static constexpr std::string_view Monument = "Monument";
  static constexpr std::string_view MonumentDescription = "MonumentDescription";
  static constexpr std::string_view MonumentArrowInfo = "MonumentArrowInfo";
  static constexpr std::string_view MonumentNotificationDescription = "MonumentNotificationDescription";
  static constexpr std::string_view PrestigeInfo = "PrestigeInfo";
  static constexpr std::string_view MoreLevelsComingSoon = "MoreLevelsComingSoon";
  static constexpr std::string_view Awesome = "Awesome";
  // "Cabnet" is spelled this way in the names and keys of the whole set. The reward and panel keys
  // nearby begin with "TrophyReward" and "TrophyPanel", so filtering by "TrophyCabnet" leaves them
  // out.
  static constexpr std::string_view TrophyCabnetInfoTitle = "TrophyCabnetInfoTitle";
  static constexpr std::string_view TrophyCabnetInfoBody = "TrophyCabnetInfoBody";
  static constexpr std::string_view TrophyCabnetButtonText = "TrophyCabnetButtonText";
  static constexpr std::string_view TrophyRewardHeading = "TrophyRewardHeading";
  static constexpr std::string_view TrophyRewardClaimText = "TrophyRewardClaimText";
  static constexpr std::string_view TrophyCabnetCompleted = "TrophyCabnetCompleted";
  static constexpr std::string_view TrophyCabnetNotificationTitle = "TrophyCabnetNotificationTitle";
  static constexpr std::string_view TrophyCabnetNotificationBody = "TrophyCabnetNotificationBody";
  // Resolves to the same entry as TrophyCabnetNotificationBody, so both places show the same text
  // and editing it changes both. This is why the array has 333 entries for 334 constants: it lists
  // the shared key under the other name. Giving this constant a text of its own takes a new
  // literal, a new table entry, a line in the array and a size of 334.
  static constexpr std::string_view TrophyCabnetInfoText = "TrophyCabnetNotificationBody";
  static constexpr std::string_view TrophyPanelHeading = "TrophyPanelHeading";
  static constexpr std::string_view TrophyPanelAreaUnlocked = "TrophyPanelAreaUnlocked";
  // The five endings from here on (ShareText, DescriptionText, ShareTextHeader, ShareTextBody and
  // ShareButtonText) come back below after "BaseBuildingScreenShot". A text added for one kind of
  // screenshot usually needs its partner in the other set if the same code serves both.
  static constexpr std::string_view MapScreenShotShareText = "MapScreenShotShareText";
  static constexpr std::string_view MapScreenShotDescriptionText = "MapScreenShotDescriptionText";
  static constexpr std::string_view MapScreenShotShareTextHeader = "MapScreenShotShareTextHeader";
  static constexpr std::string_view MapScreenShotShareTextBody = "MapScreenShotShareTextBody";
  static constexpr std::string_view MapScreenShotShareButtonText = "MapScreenShotShareButtonText";
  static constexpr std::string_view BaseBuildingViewHeading = "BaseBuildingViewHeading";
  // The orb bank follows the piggy bank only in part. Replacing "Piggy" by "Orb" works for the
  // description and for CrackPiggyBank, but the title is OrbBankHeading here and plain PiggyBank
  // there, so OrbBank alone is not a key.
  static constexpr std::string_view OrbBankHeading = "OrbBankHeading";
  static constexpr std::string_view OrbBankDescription = "OrbBankDescription";
  static constexpr std::string_view CrackOrbBank = "CrackOrbBank";
  static constexpr std::string_view BaseBuildingNotificationHeading = "BaseBuildingNotificationHeading";
  static constexpr std::string_view BaseBuildingNotificationDesc = "BaseBuildingNotificationDesc";
  static constexpr std::string_view Buy = "Buy";
  static constexpr std::string_view BaseBuildingIntro = "BaseBuildingIntro";
  static constexpr std::string_view ClickBuildButton = "ClickBuildButton";
  static constexpr std::string_view ClickStatue = "ClickStatue";
  static constexpr std::string_view ClickBuy = "ClickBuy";
  static constexpr std::string_view ClickBackToBase = "ClickBackToBase";
  static constexpr std::string_view BaseBuildingEndSpeech = "BaseBuildingEndSpeech";
  static constexpr std::string_view BuilderOrbsInfoHeading = "BuilderOrbsInfoHeading";
  static constexpr std::string_view BuilderOrbsInfoDescription = "BuilderOrbsInfoDescription";
  static constexpr std::string_view BaseBuildingScreenShotShareText = "BaseBuildingScreenShotShareText";
  static constexpr std::string_view BaseBuildingScreenShotDescriptionText = "BaseBuildingScreenShotDescriptionText";
  static constexpr std::string_view BaseBuildingScreenShotShareTextHeader = "BaseBuildingScreenShotShareTextHeader";
  static constexpr std::string_view BaseBuildingScreenShotShareTextBody = "BaseBuildingScreenShotShareTextBody";
  static constexpr std::string_view BaseBuildingScreenShotShareButtonText = "BaseBuildingScreenShotShareButtonText";
  static constexpr std::string_view NeedBuilderOrbs = "NeedBuilderOrbs";
  static constexpr std::string_view CrateOfBuilderOrbs = "CrateOfBuilderOrbs";
  static constexpr std::string_view BaseBuildingUpgradeHeading = "BaseBuildingUpgradeHeading";
  static constexpr std::string_view BaseBuildingUpgradeDesc = "BaseBuildingUpgradeDesc";
  static constexpr std::string_view CastleNotUpgradeableHeading = "CastleNotUpgradeableHeading";
  static constexpr std::string_view CastleNotUpgradeableDesc = "CastleNotUpgradeableDesc";
  static constexpr std::string_view NotEnoughBuilderOrbsHeading = "NotEnoughBuilderOrbsHeading";
  static constexpr std::string_view NotEnoughBuilderOrbsDesc = "NotEnoughBuilderOrbsDesc";
  static constexpr std::string_view TakingScreenShot = "TakingScreenShot";
  // Ends in "Des". Other keys end in "Desc", as CloudBackupDesc does, or in "Description", as
  // HireDetectiveDescription does, and the ending follows no rule across the list. Copy it from
  // the constant, since each variant is a different string.
  static constexpr std::string_view InterstitialTutorialDes = "InterstitialTutorialDes";
  static constexpr std::string_view HireDetective = "HireDetective";
  static constexpr std::string_view HireDetectiveDescription = "HireDetectiveDescription";
  static constexpr std::string_view HelpMe = "HelpMe";
  static constexpr std::string_view ViralityHelpMeDescription = "ViralityHelpMeDescription";
  static constexpr std::string_view ViralityPieceFoundDescription = "ViralityPieceFoundDescription";
  static constexpr std::string_view Login = "Login";
  static constexpr std::string_view ViralityPuzzleRemainingDes = "ViralityPuzzleRemainingDes";
  static constexpr std::string_view ViralityFindMorePieceDes = "ViralityFindMorePieceDes";
  static constexpr std::string_view ViralityUnlockPet = "ViralityUnlockPet";
  static constexpr std::string_view FindMorePiece = "FindMorePiece";
  static constexpr std::string_view FacebookConnectTitle = "FacebookConnectTitle";
  static constexpr std::string_view FacebookConnectDes = "FacebookConnectDes";
  static constexpr std::string_view FacebookConnectCaption = "FacebookConnectCaption";
  static constexpr std::string_view InviteFriends = "InviteFriends";
  static constexpr std::string_view FriendsPlaying = "FriendsPlaying";
  static constexpr std::string_view ViralityKennelRevealButton = "ViralityKennelRevealButton";
  static constexpr std::string_view Unlock = "Unlock";
  // To add a key, declare its constant above the array, add it to the array and raise the array's
  // size. Adding it to the array without raising 333 fails to compile, because there are too many
  // initialisers. Raising the size without an entry compiles and leaves an empty string_view at
  // the end, and a constant missing from the array also compiles but is skipped by any walk over
  // the keys. The order has no influence on a lookup by key; it only decides the order of such a
  // walk.
  static constexpr std::string_view SolvePuzzle = "SolvePuzzle";

  // Every key, once, in the order of the constants.
  static constexpr std::array<std::string_view, 333> kAllKeys = {
      TimeUnitSecond, TimeUnitMinute, TimeUnitHour, TimeRemaining, CurrencyShortNotations,
      CurrencyLongNotations, MaxCapacity, Utilization, HouseLevel, Upgrade, UpgradeFarmTo, Build,
      ShearingCenter, MaxLevel, Common, Epic, Research, CommonResearches, EpicResearches, ToUnlock, Tier, Sheep,
      Free, StarterPackBubble, StarterPackLocalNotification1, StarterPackLocalNotification2,
      StarterPackTitleLocalNotification1, StarterPackTitleLocalNotification2, RandomPackBubble,
      RandomPackLocalNotification1, RandomPackLocalNotification2, RandomPackTitleLocalNotification1,
      RandomPackTitleLocalNotification2, GameStartQuote, GameStartAuthor, TapToContinueText, NewPet,
      CommonResearchName, CommonResearchDescription, CommonResearchInfo, EpicResearchName,
      EpicResearchDescription, EpicResearchInfo, VehicleLevel, WoolShippingUnit, ShippingDepot, FleetSize,
      MaxShippingRate, Hire, Vehicle, GrainSilos, GrainSilosDescription, MaxAwayTime, Quality, BuildSilo,
      MaxSilosOwned, Buy10SiloPermit, Buy10SiloPermitDescription, StandardPermit, StandardPermitDescription,
      ProPermit, ProPermitDescription, WelcomeBack, WelcomeBackDescription, WelcomeBackDescription2,
      CollectAndRefillSilos, MainMenu, UpgradeWool, Prestige, Settings, Leaderboard, Stats, Wool, WoolLevelName,
      WoolLevelDescription, CurrentWool, PreviousWool, Undiscovered, FarmValueNeededToUpgradeFarm,
      FarmValueNeededToDiscoverFarm, UndiscoveredFarmDescription, PrestigeNotAvailable, PrestigeDescription,
      CurrentSpiritWool, EarningsBonus, PrestigeAndCollect, WoolValue, FarmValue, FarmPopulation,
      SpiritWoolBonus, WoolSackProductionRate, InternalCloningRate, WoolSacksProduced, LifeTimeEarning,
      WoolSackProductionRateUnit, InternalCloningRateUnit, Sound, SFX, Music, CloudBackup, CloudBackupDesc,
      TheShop, PiggyBank, PiggyBankDescription, CrackPiggyBank, ShopProductName, MostPopularTag, BestValueTag,
      FreeGems, BoostUnlimitedSheep, BoostSpinWheel, Boost1hrWarp, Boost4hrWarp, BoostExtendedWarp,
      BoostScruffyBonus, BoostUnlimitedBirds, DescBoostUnlimitedSheep, DescBoostSpinWheel, DescBoost1hrWarp,
      DescBoost4hrWarp, DescBoostExtendedWarp, DescBoostUnlimitedBirds, BoostSpinButtonText, XDogBonusForXMins,
      BoostsHeading, WatchVideo, Warp1Hour, WarpXHour, YourDailyGift, NextGift, Collect, InternetWarningText,
      LoadingVideo, Loading, GPSignInTitleText, GPSignInActiveUserText, GPSignInIAPText,
      GPSignInLaterDetailText, GPSignInText, LevelUpgradeText, PrestigeText, BoostAvailableText,
      HouseWarningText, HeaderHouseWarningText, OK, Quit, ShippingDepotWarningText, RateUS, GameQuitHeading,
      GameQuitDiscription, RateUsDescText, RateUsOkBtnText, RateUsNoBtnText, RandomGift, NeedCash,
      NeedGoldenWool, NeedSpiritWool, WatchVideoFor, PileOfCash, CrateOfWool, CompleteSurveyFor, NoThanks,
      Watch, Survey, TutorialString, InstantRecharge, DragonNotificationViewTille, DragonNotificationViewDesc,
      DragonNotificationViewBtnText, PermitNotificationViewTille, PermitNotificationViewDesc,
      PermitNotificationViewBtnText, CurrentMission, MoreMissionsComingSoon, Reward, MissionName,
      MissionDescription, MissionDescriptionHudText, MissionDescriptionHud, MissionCompletedHud,
      MissionCompleted, WarningCloningSpace, WarningHouseSpace, Max, NewspaperName, NewsHeading, NewsBody,
      NewsButtonText, EpicResearchNotificationText, DogKennelNotificationDescription,
      DogKennelNotificationHeading, PermitShopNotificationHeading, PermitShopNotificationDescription,
      TakeMeThere, TitleTextLocalNotification, DailyBonusLocalNotification1, DailyBonusLocalNotification2,
      SilosLocalNotification1, SilosLocalNotification2, SilosLocalNotification3, Day1LocalNotification,
      Day3LocalNotification, Day7LocalNotification, Info, Oops, Error, MaxAwayTimeInfo, MaxShippingRateInfo,
      SpiritWoolRewardInfo, FleetSizeInfo, FarmValueInfo, ExceptionInfo, PermitName, PermitDescription, DogName,
      DogDescription, Use, CurrentDog, GoldenBiscuits, Email, Support, SignIn, SignOut, AccountLoginFailed,
      AccountLinkingFailed, CloudStateMessage, RestoreCloudState, KeepCurrentState, SignOutMessage, YesText,
      NoText, IntroducingBunny, FreeIn, NotifyWhenFree, IncreasedBirdRewards, HappyEaster, ShareTheLove,
      FreeEasterDogNotificationDescription, SpinTheWheel, XCashForXHours, Congratulations,
      YouGotXxBoostForXHours, Spininng, Keep, TryAgain, WatchVideoToSpin, IDontWantABonus, CurrentBonus,
      FetchingAd, For, TimeLeft, WatchAdFor2xReward, Language, PercentOff, OnGoldenWool, WatchVideoToTryAgain,
      LuckyDraw, TapNTryYourLuck, Claim, LevelXBonus, BankLevelNotificationDescription,
      BankLevelNotificationButtonText, RunningBonusInfo, Monument, MonumentDescription, MonumentArrowInfo,
      MonumentNotificationDescription, PrestigeInfo, MoreLevelsComingSoon, Awesome, TrophyCabnetInfoTitle,
      TrophyCabnetInfoBody, TrophyCabnetButtonText, TrophyRewardHeading, TrophyRewardClaimText,
      TrophyCabnetCompleted, TrophyCabnetNotificationTitle, TrophyCabnetNotificationBody, TrophyPanelHeading,
      TrophyPanelAreaUnlocked, MapScreenShotShareText, MapScreenShotDescriptionText,
      MapScreenShotShareTextHeader, MapScreenShotShareTextBody, MapScreenShotShareButtonText,
      BaseBuildingViewHeading, OrbBankHeading, OrbBankDescription, CrackOrbBank,
      BaseBuildingNotificationHeading, BaseBuildingNotificationDesc, Buy, BaseBuildingIntro, ClickBuildButton,
      ClickStatue, ClickBuy, ClickBackToBase, BaseBuildingEndSpeech, BuilderOrbsInfoHeading,
      BuilderOrbsInfoDescription, BaseBuildingScreenShotShareText, BaseBuildingScreenShotDescriptionText,
      BaseBuildingScreenShotShareTextHeader, BaseBuildingScreenShotShareTextBody,
      BaseBuildingScreenShotShareButtonText, NeedBuilderOrbs, CrateOfBuilderOrbs, BaseBuildingUpgradeHeading,
      BaseBuildingUpgradeDesc, CastleNotUpgradeableHeading, CastleNotUpgradeableDesc,
      NotEnoughBuilderOrbsHeading, NotEnoughBuilderOrbsDesc, TakingScreenShot, InterstitialTutorialDes,
      HireDetective, HireDetectiveDescription, HelpMe, ViralityHelpMeDescription, ViralityPieceFoundDescription,
      Login, ViralityPuzzleRemainingDes, ViralityFindMorePieceDes, ViralityUnlockPet, FindMorePiece,
      FacebookConnectTitle, FacebookConnectDes, FacebookConnectCaption, InviteFriends, FriendsPlaying,
      ViralityKennelRevealButton, Unlock, SolvePuzzle,
  };
};
