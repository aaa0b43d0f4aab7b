#pragma once
// Settings the back end can change without a new build: ad rules, feature switches, pack and
// gacha parameters, virality rewards and the keys of outside services.
//
// Every setting is one row of a descriptor table (property, preferences key, type, compiled
// default, setter mode). Stored settings are raw, unscrambled entries of the engine's
// preferences store, so a value received once stays in force on later launches; an absent
// entry reads as its default. Four on/off switches live only in memory: their property
// reads the static switch, which starts from its compiled value at every launch; their
// setter also writes an entry that nothing reads back.
//
// Group setters take a key-value text ("a=1;b=2") and write their settings sub-key by
// sub-key. A missing sub-key or a number that does not parse throws, leaving the sub-keys
// before it written; a repeated key throws before anything is written. Nothing here logs a
// value, as several are service keys. Main thread only.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class Configs {
 public:
  Configs() = delete;

  enum class BuildEnvironmentState { DEV = 0, STAGE = 1, LIVE = 2 };
  enum class BuildPlatformState { ANDROID = 0, AMAZON = 1, iOS = 2 };
  enum class BuildType { APK = 0, PROJECT = 1 };

  // --- Static switches (compiled values restored by ResetStatics) ---
  // The fallback of BaseBuildingEnabled while no entry is stored.
  static inline int kBaseBuildingCheck = 1;
  // Memory only: each launch starts from these until the back end sets them.
  static inline bool kEasterEnabled = false;
  static inline bool kRIAEnabled = true;
  static inline bool kFIAEnabled = true;
  static inline bool kDevEnabled = false;
  static inline bool kVideoAdsEnabled = true;

  // --- Build facts (as built, then replaceable for one launch) ---
  static constexpr std::string_view kBuiltBundleIdentifier = "com.ardenvale";
  static constexpr std::string_view kBuiltBundleVersion = "10.0.3";
  static constexpr int kBuiltBundleVersionCode = 9;
  static constexpr BuildEnvironmentState kBuiltEnvironment = BuildEnvironmentState::LIVE;
  static constexpr BuildPlatformState kBuiltPlatform = BuildPlatformState::iOS;
  static constexpr BuildType kBuiltType = BuildType::PROJECT;
  static inline std::string bundleIdentifier{kBuiltBundleIdentifier};
  static inline std::string bundleVersion{kBuiltBundleVersion};
  static inline int bundleVersionCode = kBuiltBundleVersionCode;
  static inline BuildEnvironmentState buildEnvironment = kBuiltEnvironment;
  static inline BuildPlatformState buildPlatform = kBuiltPlatform;
  static inline BuildType buildType = kBuiltType;
  static std::string BundleIndentifier() { return bundleIdentifier; }
  static void SetBundleIndentifier(std::string_view value) { bundleIdentifier = value; }
  static std::string BundleVersion() { return bundleVersion; }
  static void SetBundleVersion(std::string_view value) { bundleVersion = value; }
  static int BundleVersionCode() { return bundleVersionCode; }
  static void SetBundleVersionCode(int value) { bundleVersionCode = value; }
  static BuildEnvironmentState BuildEnvironment() { return buildEnvironment; }
  static void SetBuildEnvironment(BuildEnvironmentState value) { buildEnvironment = value; }
  static BuildPlatformState BuildPlatform() { return buildPlatform; }
  static void SetBuildPlatform(BuildPlatformState value) { buildPlatform = value; }
  static BuildType BuildExportType() { return buildType; }
  static void SetBuildExportType(BuildType value) { buildType = value; }

  // --- The catalogue ---
  enum class Setting {
    AdmobKey,
    FyberAppID,
    FyberSecurityToken,
    FyberCurrencyId,
    TapResearchApiToken,
    IsInterstitialEnabled,
    InterstitialDisplayTime,
    InterstitialSpendingsLimit,
    InterstitialSessionCount,
    BaseBuildingEnabled,
    EasterEnabled,
    TestModeEnabled,
    GAGameKey,
    GASecretKey,
    AdjustAppKey,
    Adjust_Active_User_EventTokenKey,
    Adjust_InApp_Clicked_EventTokenKey,
    Adjust_InApp_Revenue_EventTokenKey,
    Adjust_Market_Open_EventTokenKey,
    Adjust_Ad_Impression_EventTokenKey,
    Adjust_Interstitial_Ad_Impression_EventTokenKey,
    AdjustOfferWallKey,
    HelpshiftEnabled,
    HelpshiftApiKey,
    HelpshiftDomain,
    HelpshiftAppID,
    SpendingsLimit,
    DaysLimit,
    StarterPackData,
    RandomPackData,
    ViralityConfigs,
    TapjoySdkKey,
    TapjoyCurrencyName,
    TapjoyPlacementName,
    MopubAdUnitIDPhone,
    MoPubAdUnitIDTablet,
    MopubRewardedVideoAdUnitIDPhone,
    IsRIAEnabled,
    RIAActivatedTime,
    RIARewardDuration,
    RIAFrequency,
    RIARewardMultiplier,
    RIASpendingLimit,
    RIASessionCount,
    IsFIAEnabled,
    FIAFrequency,
    FIASpendingLimit,
    FIASessionCount,
    IsVideoAdsEnabled,
    VideoAdIntervalMin,
    VideoAdIntervalMax,
    VideoAdCommonPerc,
    VideoAdEpicPerc,
    VideoAdMaxPerSession,
    VideoAdMaxPerFarm,
    EasterCardShortLink,
  };
  enum class Type {
    Text,          // a text entry
    Int,           // an int entry
    Float,         // a float entry
    IntBool,       // an int entry, true only for 1; written as 1 or 0
    MemorySwitch,  // a static switch; the setter also writes 1 or 0, never read back
    StoredSwitch,  // an int entry falling back to a static int; the setter writes both
  };
  enum class SetterMode { Stores, SkipsEmpty };  // SkipsEmpty: the empty text changes nothing
  struct Descriptor {
    Setting setting;
    std::string_view property;
    std::u16string_view key;
    Type type;
    std::string_view textDefault;  // Text settings
    double numberDefault;          // the others (bools 1 or 0)
    SetterMode setter;
    bool* memorySwitch;  // MemorySwitch
    int* storedSwitch;   // StoredSwitch
  };
  // Every setting, in catalogue order (index = Setting).
  static std::span<const Descriptor> Catalogue();
  static const Descriptor& Describe(Setting setting);

  // --- Settings ---
  static std::string AdmobKey() { return Text(Setting::AdmobKey); }
  static void SetAdmobKey(std::string_view value) { SetText(Setting::AdmobKey, value); }
  static std::string FyberAppID() { return Text(Setting::FyberAppID); }
  static void SetFyberAppID(std::string_view value) { SetText(Setting::FyberAppID, value); }
  static std::string FyberSecurityToken() { return Text(Setting::FyberSecurityToken); }
  static void SetFyberSecurityToken(std::string_view value) { SetText(Setting::FyberSecurityToken, value); }
  static std::string FyberCurrencyId() { return Text(Setting::FyberCurrencyId); }
  static void SetFyberCurrencyId(std::string_view value) { SetText(Setting::FyberCurrencyId, value); }
  static std::string TapResearchApiToken() { return Text(Setting::TapResearchApiToken); }
  static void SetTapResearchApiToken(std::string_view value) { SetText(Setting::TapResearchApiToken, value); }
  static bool IsInterstitialEnabled() { return Bool(Setting::IsInterstitialEnabled); }
  static void SetIsInterstitialEnabled(bool value) { SetBool(Setting::IsInterstitialEnabled, value); }
  static float InterstitialDisplayTime() { return Float(Setting::InterstitialDisplayTime); }
  static void SetInterstitialDisplayTime(float value) { SetFloat(Setting::InterstitialDisplayTime, value); }
  static int InterstitialSpendingsLimit() { return Int(Setting::InterstitialSpendingsLimit); }
  static void SetInterstitialSpendingsLimit(int value) { SetInt(Setting::InterstitialSpendingsLimit, value); }
  static int InterstitialSessionCount() { return Int(Setting::InterstitialSessionCount); }
  static void SetInterstitialSessionCount(int value) { SetInt(Setting::InterstitialSessionCount, value); }
  static bool BaseBuildingEnabled() { return Bool(Setting::BaseBuildingEnabled); }
  static void SetBaseBuildingEnabled(bool value) { SetBool(Setting::BaseBuildingEnabled, value); }
  static bool EasterEnabled() { return Bool(Setting::EasterEnabled); }
  static void SetEasterEnabled(bool value) { SetBool(Setting::EasterEnabled, value); }
  static bool TestModeEnabled() { return Bool(Setting::TestModeEnabled); }
  static void SetTestModeEnabled(bool value) { SetBool(Setting::TestModeEnabled, value); }
  static std::string GAGameKey() { return Text(Setting::GAGameKey); }
  static void SetGAGameKey(std::string_view value) { SetText(Setting::GAGameKey, value); }
  static std::string GASecretKey() { return Text(Setting::GASecretKey); }
  static void SetGASecretKey(std::string_view value) { SetText(Setting::GASecretKey, value); }
  static std::string AdjustAppKey() { return Text(Setting::AdjustAppKey); }
  static void SetAdjustAppKey(std::string_view value) { SetText(Setting::AdjustAppKey, value); }
  static std::string Adjust_Active_User_EventTokenKey() { return Text(Setting::Adjust_Active_User_EventTokenKey); }
  static void SetAdjust_Active_User_EventTokenKey(std::string_view value) { SetText(Setting::Adjust_Active_User_EventTokenKey, value); }
  static std::string Adjust_InApp_Clicked_EventTokenKey() { return Text(Setting::Adjust_InApp_Clicked_EventTokenKey); }
  static void SetAdjust_InApp_Clicked_EventTokenKey(std::string_view value) { SetText(Setting::Adjust_InApp_Clicked_EventTokenKey, value); }
  static std::string Adjust_InApp_Revenue_EventTokenKey() { return Text(Setting::Adjust_InApp_Revenue_EventTokenKey); }
  static void SetAdjust_InApp_Revenue_EventTokenKey(std::string_view value) { SetText(Setting::Adjust_InApp_Revenue_EventTokenKey, value); }
  static std::string Adjust_Market_Open_EventTokenKey() { return Text(Setting::Adjust_Market_Open_EventTokenKey); }
  static void SetAdjust_Market_Open_EventTokenKey(std::string_view value) { SetText(Setting::Adjust_Market_Open_EventTokenKey, value); }
  static std::string Adjust_Ad_Impression_EventTokenKey() { return Text(Setting::Adjust_Ad_Impression_EventTokenKey); }
  static void SetAdjust_Ad_Impression_EventTokenKey(std::string_view value) { SetText(Setting::Adjust_Ad_Impression_EventTokenKey, value); }
  static std::string Adjust_Interstitial_Ad_Impression_EventTokenKey() { return Text(Setting::Adjust_Interstitial_Ad_Impression_EventTokenKey); }
  static void SetAdjust_Interstitial_Ad_Impression_EventTokenKey(std::string_view value) { SetText(Setting::Adjust_Interstitial_Ad_Impression_EventTokenKey, value); }
  static std::string AdjustOfferWallKey() { return Text(Setting::AdjustOfferWallKey); }
  static void SetAdjustOfferWallKey(std::string_view value) { SetText(Setting::AdjustOfferWallKey, value); }
  static bool HelpshiftEnabled() { return Bool(Setting::HelpshiftEnabled); }
  static void SetHelpshiftEnabled(bool value) { SetBool(Setting::HelpshiftEnabled, value); }
  static std::string HelpshiftApiKey() { return Text(Setting::HelpshiftApiKey); }
  static void SetHelpshiftApiKey(std::string_view value) { SetText(Setting::HelpshiftApiKey, value); }
  static std::string HelpshiftDomain() { return Text(Setting::HelpshiftDomain); }
  static void SetHelpshiftDomain(std::string_view value) { SetText(Setting::HelpshiftDomain, value); }
  static std::string HelpshiftAppID() { return Text(Setting::HelpshiftAppID); }
  static void SetHelpshiftAppID(std::string_view value) { SetText(Setting::HelpshiftAppID, value); }
  static int SpendingsLimit() { return Int(Setting::SpendingsLimit); }
  static void SetSpendingsLimit(int value) { SetInt(Setting::SpendingsLimit, value); }
  static int DaysLimit() { return Int(Setting::DaysLimit); }
  static void SetDaysLimit(int value) { SetInt(Setting::DaysLimit, value); }
  static std::string StarterPackData() { return Text(Setting::StarterPackData); }
  static void SetStarterPackData(std::string_view value) { SetText(Setting::StarterPackData, value); }
  static std::string RandomPackData() { return Text(Setting::RandomPackData); }
  static void SetRandomPackData(std::string_view value) { SetText(Setting::RandomPackData, value); }
  static std::string ViralityConfigs() { return Text(Setting::ViralityConfigs); }
  static void SetViralityConfigs(std::string_view value) { SetText(Setting::ViralityConfigs, value); }
  static std::string TapjoySdkKey() { return Text(Setting::TapjoySdkKey); }
  static void SetTapjoySdkKey(std::string_view value) { SetText(Setting::TapjoySdkKey, value); }
  static std::string TapjoyCurrencyName() { return Text(Setting::TapjoyCurrencyName); }
  static void SetTapjoyCurrencyName(std::string_view value) { SetText(Setting::TapjoyCurrencyName, value); }
  static std::string TapjoyPlacementName() { return Text(Setting::TapjoyPlacementName); }
  static void SetTapjoyPlacementName(std::string_view value) { SetText(Setting::TapjoyPlacementName, value); }
  static std::string MopubAdUnitIDPhone() { return Text(Setting::MopubAdUnitIDPhone); }
  static void SetMopubAdUnitIDPhone(std::string_view value) { SetText(Setting::MopubAdUnitIDPhone, value); }
  static std::string MoPubAdUnitIDTablet() { return Text(Setting::MoPubAdUnitIDTablet); }
  static void SetMoPubAdUnitIDTablet(std::string_view value) { SetText(Setting::MoPubAdUnitIDTablet, value); }
  static std::string MopubRewardedVideoAdUnitIDPhone() { return Text(Setting::MopubRewardedVideoAdUnitIDPhone); }
  static void SetMopubRewardedVideoAdUnitIDPhone(std::string_view value) { SetText(Setting::MopubRewardedVideoAdUnitIDPhone, value); }
  static bool IsRIAEnabled() { return Bool(Setting::IsRIAEnabled); }
  static void SetIsRIAEnabled(bool value) { SetBool(Setting::IsRIAEnabled, value); }
  static int RIAActivatedTime() { return Int(Setting::RIAActivatedTime); }
  static void SetRIAActivatedTime(int value) { SetInt(Setting::RIAActivatedTime, value); }
  static int RIARewardDuration() { return Int(Setting::RIARewardDuration); }
  static void SetRIARewardDuration(int value) { SetInt(Setting::RIARewardDuration, value); }
  static int RIAFrequency() { return Int(Setting::RIAFrequency); }
  static void SetRIAFrequency(int value) { SetInt(Setting::RIAFrequency, value); }
  static int RIARewardMultiplier() { return Int(Setting::RIARewardMultiplier); }
  static void SetRIARewardMultiplier(int value) { SetInt(Setting::RIARewardMultiplier, value); }
  static int RIASpendingLimit() { return Int(Setting::RIASpendingLimit); }
  static void SetRIASpendingLimit(int value) { SetInt(Setting::RIASpendingLimit, value); }
  static int RIASessionCount() { return Int(Setting::RIASessionCount); }
  static void SetRIASessionCount(int value) { SetInt(Setting::RIASessionCount, value); }
  static bool IsFIAEnabled() { return Bool(Setting::IsFIAEnabled); }
  static void SetIsFIAEnabled(bool value) { SetBool(Setting::IsFIAEnabled, value); }
  static int FIAFrequency() { return Int(Setting::FIAFrequency); }
  static void SetFIAFrequency(int value) { SetInt(Setting::FIAFrequency, value); }
  static int FIASpendingLimit() { return Int(Setting::FIASpendingLimit); }
  static void SetFIASpendingLimit(int value) { SetInt(Setting::FIASpendingLimit, value); }
  static int FIASessionCount() { return Int(Setting::FIASessionCount); }
  static void SetFIASessionCount(int value) { SetInt(Setting::FIASessionCount, value); }
  static bool IsVideoAdsEnabled() { return Bool(Setting::IsVideoAdsEnabled); }
  static void SetIsVideoAdsEnabled(bool value) { SetBool(Setting::IsVideoAdsEnabled, value); }
  static std::string VideoAdIntervalMin() { return Text(Setting::VideoAdIntervalMin); }
  static void SetVideoAdIntervalMin(std::string_view value) { SetText(Setting::VideoAdIntervalMin, value); }
  static std::string VideoAdIntervalMax() { return Text(Setting::VideoAdIntervalMax); }
  static void SetVideoAdIntervalMax(std::string_view value) { SetText(Setting::VideoAdIntervalMax, value); }
  static int VideoAdCommonPerc() { return Int(Setting::VideoAdCommonPerc); }
  static void SetVideoAdCommonPerc(int value) { SetInt(Setting::VideoAdCommonPerc, value); }
  static int VideoAdEpicPerc() { return Int(Setting::VideoAdEpicPerc); }
  static void SetVideoAdEpicPerc(int value) { SetInt(Setting::VideoAdEpicPerc, value); }
  static int VideoAdMaxPerSession() { return Int(Setting::VideoAdMaxPerSession); }
  static void SetVideoAdMaxPerSession(int value) { SetInt(Setting::VideoAdMaxPerSession, value); }
  static int VideoAdMaxPerFarm() { return Int(Setting::VideoAdMaxPerFarm); }
  static void SetVideoAdMaxPerFarm(int value) { SetInt(Setting::VideoAdMaxPerFarm, value); }
  // The attribution short link sent with the shared Easter card.
  static std::string EasterCardShortLink() { return Text(Setting::EasterCardShortLink); }
  static void SetEasterCardShortLink(std::string_view value) { SetText(Setting::EasterCardShortLink, value); }

  // --- Group setters (the empty text does nothing) ---
  static void FyberConfigs(std::string_view text);
  static void InterstitialData(std::string_view text);
  static void BaseBuildingConfigs(std::string_view text);
  static void GAConfigs(std::string_view text);
  static void AdjustConfigs(std::string_view text);
  static void HelpshiftConfig(std::string_view text);
  static void F2PData(std::string_view text);
  static void TapjoyConfigs(std::string_view text);
  static void MopubConfigs(std::string_view text);
  static void MopubConfigsIOS(std::string_view text);
  static void MopubRewardedVideoConfigs(std::string_view text);
  static void MopubRewardedInterstitialData(std::string_view text);
  static void MopubForcedInterstitialData(std::string_view text);
  static void VideoAdsData(std::string_view text);

  // A relaunch: every static switch and build fact back to its compiled value, and the
  // other static state of the game's settings and formatting (Utility's magnitude names).
  // Start-up calls it; tests call it to play a relaunch over the same preferences store.
  static void ResetStatics();

  // One sub-key of a group setter and how its text is read: as it is, as a whole number, as
  // a number, or as whether it is exactly "1".
  enum class Read { Text, Int, Float, IsOne };
  struct SubKey {
    std::string_view key;
    Setting setting;
    Read read;
  };

 private:
  static void Apply(std::string_view group, std::string_view text, std::span<const SubKey> subKeys);

  static std::string Text(Setting setting);
  static void SetText(Setting setting, std::string_view value);
  static int Int(Setting setting);
  static void SetInt(Setting setting, int value);
  static float Float(Setting setting);
  static void SetFloat(Setting setting, float value);
  static bool Bool(Setting setting);
  static void SetBool(Setting setting, bool value);
};
