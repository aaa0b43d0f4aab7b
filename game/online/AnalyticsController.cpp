/*
 * Turns game moments into named analytics records and hands them to one shared sink. Catalogue
 * operations that send go through SendPlain, Send or SendWithUserData, which note the operation's
 * name and then call SendAnalyticsToServer. That emits an "engine" record first and then the
 * "firebase" ones, gated on the dependency check for plain events and ungated for events with
 * parameters. The check runs once on a worker thread and posts its result to the main thread.
 * Sink, check, facts source and counters live in one static state without a lock, so these calls
 * need to stay on one thread.
 */
#include "game/online/AnalyticsController.h"

#include <fmt/format.h>

#include <mutex>
#include <thread>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/platform/PreferencesStore.h"

// Means the check has been started, not that it has finished. The first IsDependenciesResolved
// call sets it and only ResetForTests clears it.
std::atomic<bool> AnalyticsController::isDependenciesChecked{false};
// Stays false while the check is still running, so "false" covers both "not known yet" and
// "failed".
std::atomic<bool> AnalyticsController::isDependenciesResolved{false};

namespace {

// The one status that passes. It is compared exactly, so another text counts as a failure and is
// logged as the reason.
const char* const kAvailable = "available";

std::string DefaultCheck() { return kAvailable; }

// Members are destroyed in reverse order, so the worker is joined while the sink, check and facts
// still exist. Keep the worker below them.
struct State {
  std::shared_ptr<AnalyticsSink> sink = std::make_shared<JsonlAnalyticsSink>();
  std::function<std::string()> check = DefaultCheck;
  // Empty until the game installs a source; user data is then built from the defaults of
  // AnalyticsUserFacts.
  std::function<AnalyticsUserFacts()> facts;
  // Joined at exit or reset, so no worker outlives the state it reports to.
  std::jthread worker;
  // Holds operation names, not event names. It grows until it is cleared, and direct calls to
  // SendAnalyticsToServer leave no entry.
  std::vector<std::string> calls;
  // Counts records per service, not game events: a plain event adds 1 or 2, an event with
  // parameters adds 3.
  int recorded = 0;
};

// Built on first use, so it is ready even when another file's static initialiser sends an event.
State& S() {
  static State state;
  return state;
}

// Zero padding keeps the width fixed: month 3 gives "03" and 4 milliseconds give "004", so for
// four-digit years the texts sort in time order.
std::string UtcText() {
  const auto now = engine::DateTime::UtcNow();
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", now.Year(), now.Month(), now.Day(),
                     now.Hour(), now.Minute(), now.Second(), now.Millisecond());
}

// The single way into the sink, which keeps the counter in step with it. The time is read for each
// record, so the engine and Firebase records of one event may differ slightly.
void Emit(const char* sink, const std::string& name, engine::Json params) {
  ++S().recorded;
  S().sink->Record(AnalyticsEvent{sink, name, std::move(params), UtcText()});
}

// Firebase takes texts only.
std::string ValueText(const engine::Json& value) {
  // Returned directly because dump would add quotes: the text Yes must stay Yes, not "Yes".
  if (value.is_string()) return value.get<std::string>();
  // Numbers and other types become compact JSON text, so 3 gives "3". Invalid UTF-8 inside nested
  // values is replaced instead of throwing.
  return value.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

// The fallback applies only when no value comes back for the key; a stored 0 is returned as 0.
int StoredInt(std::u16string_view key, int fallback) {
  return engine::PreferencesStore::Current().GetInt(key).value_or(fallback);
}

// With a space, as in "Level 3", whereas WoolLvl gives "WoolLvl3". The two forms are separate
// values in the recorded data, so don't swap them.
std::string Level(int level) { return "Level " + std::to_string(level); }
std::string WoolLvl(int level) { return "WoolLvl" + std::to_string(level); }

}  // namespace

// Flush before replacing a jsonl sink: it holds its lines in memory and its destructor does not
// write them.
void AnalyticsController::SetSink(std::shared_ptr<AnalyticsSink> sink) {
  S().sink = sink ? std::move(sink) : std::make_shared<JsonlAnalyticsSink>();
}

// The reference lasts only as long as the sink does, so don't keep it across SetSink or
// ResetForTests.
AnalyticsSink& AnalyticsController::Sink() { return *S().sink; }

void AnalyticsController::Flush() { S().sink->Flush(); }

// Not final for the jsonl sink: later events are still accepted, and the next flush with lines
// opens the file again.
void AnalyticsController::Close() { S().sink->Close(); }

// Must be called before the first plain event. The worker takes its copy of the check when it
// starts, and a later change has no effect until a reset.
void AnalyticsController::SetDependencyCheck(std::function<std::string()> check) {
  S().check = check ? std::move(check) : DefaultCheck;
}

// The source is called anew for each event with user data, so it should be cheap and valid for as
// long as it is installed.
void AnalyticsController::SetUserFactsSource(std::function<AnalyticsUserFacts()> source) {
  S().facts = std::move(source);
}

// Does nothing when no check was started or the worker is already joined, so repeated calls are
// fine. The main thread must still run its posted tasks before the result shows.
void AnalyticsController::WaitForDependencyCheck() {
  if (S().worker.joinable()) S().worker.join();
}

int AnalyticsController::RecordedEvents() { return S().recorded; }

void AnalyticsController::ResetForTests() {
  // Join first, then drain: once the worker has ended it can post nothing more, so the drain
  // catches its result.
  WaitForDependencyCheck();
  engine::MainThread::Drain();  // a result still posted belongs to the old run
  // Cleared after the drain, since the drained task may have just set the resolved flag for the
  // old run.
  isDependenciesChecked = false;
  isDependenciesResolved = false;
  S().sink = std::make_shared<JsonlAnalyticsSink>();
  S().check = DefaultCheck;
  S().facts = nullptr;
  S().calls.clear();
  S().recorded = 0;
}

// Starts the check on the first call and reports what is known at that moment without waiting.
// Early callers therefore get false even if the check later passes.
bool AnalyticsController::IsDependenciesResolved() {
  // The exchange sets the flag and reads its old value in one step, so only one caller can start
  // the worker.
  if (!isDependenciesChecked.exchange(true)) {
    // The check is captured by copy, so replacing it in the state does not disturb a running
    // worker.
    S().worker = std::jthread([check = S().check] {
      std::string status;
      // An exception that leaves a thread's function ends the process, so its message becomes the
      // status and fails the check instead.
      try {
        status = check();
      } catch (const std::exception& e) {
        status = e.what();
      }
      // The log call and the flag change are left to the main thread, which makes the result take
      // effect between its other work rather than in the middle of a send.
      engine::MainThread::Post([status] {
        const bool available = status == kAvailable;
        if (!available) engine::Log::Errorf("Could not resolve all Firebase dependencies: {0}", status);
        isDependenciesResolved = available;
      });
    });
  }
  return isDependenciesResolved;
}

// Sends an event without parameters. Events sent before the check has passed go to the engine
// only; they are not kept back and sent to Firebase later.
void AnalyticsController::SendAnalyticsToServer(const char* eventName) {
  if (eventName == nullptr) return;
  // Asking is also what starts the check. The overload with parameters never asks, so it does not
  // start one.
  const bool firebase = IsDependenciesResolved();
  Emit("engine", eventName, engine::Json::object());
  if (firebase) SendFirebaseEvent(eventName);
}

// Makes three records: for "Stork" with Collect 1, the engine gets the number 1, Firebase gets the
// bare name, and then Firebase gets the name with the text "1".
void AnalyticsController::SendAnalyticsToServer(const char* eventName, const Params& params) {
  if (eventName == nullptr) return;
  // A null or other non-object value becomes an empty object, so the sink and the log below get an
  // object in either case.
  const Params map = params.is_object() ? params : Params::object();
  Emit("engine", eventName, map);
  // Not gated on the check, and sent bare first: that is how the dashboards have counted.
  SendFirebaseEvent(eventName);
  // Converts into its own object, so the map logged below still has its original value types.
  SendFirebaseEvent(eventName, map);
  engine::Log::Info(map.dump(-1, ' ', false, engine::Json::error_handler_t::replace));
}

// Has no gate of its own: the caller decides whether the check matters, and a direct call records
// at once.
void AnalyticsController::SendFirebaseEvent(const std::string& eventName) {
  Emit("firebase", eventName, engine::Json::object());
}

void AnalyticsController::SendFirebaseEvent(const std::string& eventName, const Params& params) {
  auto texts = engine::Json::object();
  // Parameters that are not an object are dropped, but the event itself is still recorded with an
  // empty object.
  if (params.is_object())
    for (const auto& [key, value] : params.items()) texts[key] = ValueText(value);
  Emit("firebase", eventName, std::move(texts));
}

// "Guest_User" becomes "Guest_User_GP". An existing suffix is not detected, so apply it once per
// name.
std::string AnalyticsController::AppendPlatform(const std::string& eventName) { return eventName + "_GP"; }

// Builds a new object on each call, mixing live facts from the source with one value from the
// stored preferences.
AnalyticsController::Params AnalyticsController::GetUserData() {
  // The source is called once and its result kept, so the fields below come from the same
  // snapshot.
  const AnalyticsUserFacts facts = S().facts ? S().facts() : AnalyticsUserFacts{};
  Params data = Params::object();
  data["WoolLevel"] = Level(facts.woolLevel);
  data["ResearchLevel"] = Level(facts.researchLevel);
  data["TransportLevel"] = Level(facts.transportLevel);
  // Read from preferences, not from the facts. A missing key gives "No" and a non-zero value gives
  // "Yes".
  data["PrestigeUsedLifetime"] = StoredInt(u"PrestigeDone", 0) != 0 ? "Yes" : "No";
  data["ActivatedUser"] = facts.activatedUser ? "Yes" : "No";
  // Stays a floating-point number for the engine; Firebase's text for 12 sheep is therefore
  // "12.0".
  data["SheepCount"] = facts.sheepCount;
  return data;
}

void AnalyticsController::UIScreenAnalytics(const std::string& screenName) {
  SendWithUserData("UIScreenAnalytics", screenName, Params::object());
}

void AnalyticsController::SendCustomEventWithUserData(const std::string& eventName) {
  SendWithUserData("SendCustomEventWithUserData", eventName, Params::object());
}

// Keeps its own copy of the name, so the pointer need only be valid during the call.
void AnalyticsController::Note(const char* operation) { S().calls.emplace_back(operation); }

// Leads to the overload without parameters, so the event's Firebase record waits for the
// dependency check.
void AnalyticsController::SendPlain(const char* operation, const std::string& name) {
  Note(operation);
  SendAnalyticsToServer(name.c_str());
}

// Leads to the overload with parameters even when the object is empty, so Firebase is not gated
// and gets two records.
void AnalyticsController::Send(const char* operation, const std::string& name, Params params) {
  Note(operation);
  SendAnalyticsToServer(name.c_str(), params);
}

void AnalyticsController::SendWithUserData(const char* operation, const std::string& name, Params extra) {
  Params data = GetUserData();
  // Extras are written after the user data, so an extra with the same key replaces the user's
  // value.
  for (const auto& [key, value] : extra.items()) data[key] = value;
  Send(operation, name, std::move(data));
}

// Refers to the live list: later operations add to it and clearing empties it. Copy it to compare
// before and after.
const std::vector<std::string>& AnalyticsController::RecordedCalls() { return S().calls; }
void AnalyticsController::ClearRecordedCalls() { S().calls.clear(); }

// --- plain events -------------------------------------------------------------------------

#define PLAIN(Op, Name) \
  void AnalyticsController::Op() { SendPlain(#Op, Name); }

// The macro records the method's own name through #Op. Renaming a method changes RecordedCalls,
// while the event name stays as given in the second argument.
PLAIN(SendSplashViewAnalytics, "OB1_FTU")
PLAIN(SendTapToContinueAnalytics, "OB2_QUOTE")
PLAIN(SendVideoStartedAnalytics, "OB3_Video_Started")
PLAIN(SendVideoEndedAnalytics, "OB4_Video_Ended")
PLAIN(SendFarmLoadedAnalytics, "OB5_Farm_Loaded")
PLAIN(SendSheepClone0Analytics, "OB6_Sheep_Clone_0")
PLAIN(SendSheepClone1Analytics, "OB6_Sheep_Clone_1")
PLAIN(SendSheepClone6Analytics, "OB6_Sheep_Clone_6")
PLAIN(SendSheepClone51Analytics, "OB6_Sheep_Clone_51")
PLAIN(SendSheepClone101Analytics, "OB6_Sheep_Clone_101")
PLAIN(SendSheepClone251Analytics, "OB6_Sheep_Clone_251")
PLAIN(SendBuildShearingCenterAnalytics, "OB7_Build_Shearing_Center")
PLAIN(SendActiveUserAnalytics, "OB8_Active_User")
PLAIN(SendTutorialCloneSheepAnalytics, AppendPlatform("Tutorial_Clone_Sheep"))
PLAIN(SendTutorialShepherdSheepAnalytics, AppendPlatform("Tutorial_Shepherd_Sheep"))
PLAIN(SendTutorialShearingCenterAnalytics, AppendPlatform("Tutorial_Shearing_Center"))
PLAIN(SendTutorialForklifterFastForwardAnalytics, AppendPlatform("Tutorial_Forklifter_SpeedUp"))
PLAIN(SendTutorialShippingDepotAnalytics, AppendPlatform("Tutorial_Shipping_Depot"))
PLAIN(SendTutorialCompleteAnalytics, AppendPlatform("Tutorial_Complete"))
PLAIN(SendGuestUserEvent, AppendPlatform("Guest_User"))
PLAIN(SendF2PRewardClaimAnalytics, "Reward_Claim")
#undef PLAIN

// --- user data only -----------------------------------------------------------------------

#define WITH_USER_DATA(Op, Name) \
  void AnalyticsController::Op() { SendWithUserData(#Op, Name, Params::object()); }

WITH_USER_DATA(GameQuit, "Game_Quit")
WITH_USER_DATA(SendUIStarterPackAnalytics, "UI_Starter_Pack")
WITH_USER_DATA(SendUIRandomPackAnalytics, "UI_RANDOM_Pack")
WITH_USER_DATA(SendShareUIImpressionsAnalytics, "UI_Share_Impression")
WITH_USER_DATA(SendShareUIOpenAnalytics, "UI_Share_Open")
WITH_USER_DATA(SendViralityShareImageAnalytics, "Share_Zovad")
WITH_USER_DATA(SendFacebookConnectedAnalytics, "FB_Connected")
WITH_USER_DATA(SendBaseBuildingTutorialCompleteAnalytics, AppendPlatform("Base_Tutorial_Complete"))
#undef WITH_USER_DATA

// --- own parameters -----------------------------------------------------------------------

void AnalyticsController::GameLaunched() {
  // An unset sound preference defaults to 1 and reports "ON"; a stored value other than 1 reports
  // "OFF". The facts source runs twice here, once for the selected dog and once for the user data.
  SendWithUserData("GameLaunched", "Game_Open",
                   {{"GameMusic", StoredInt(u"MusicKey", 1) == 1 ? "ON" : "OFF"},
                    {"GameSFX", StoredInt(u"SFXKey", 1) == 1 ? "ON" : "OFF"},
                    {"Dragon_Selected", S().facts ? S().facts().selectedDog : std::string()}});
}
void AnalyticsController::PermitPurchasedAnalytics(const std::string& permit) {
  // A list of pairs that each start with a text is read by the JSON type as an object, so this
  // gives {"Permit": permit}. Keep both pairs of braces.
  SendWithUserData("PermitPurchasedAnalytics", "Permit_Purchased", {{"Permit", permit}});
}
void AnalyticsController::DogPurchasedAnalytics(const std::string& dogName) {
  SendWithUserData("DogPurchasedAnalytics", "Dragon_Purchased", {{"DogName", dogName}});
}
void AnalyticsController::SendFreeDogPurchasedAnalytics(const std::string& dogName) {
  // Uses the same event name as a paid purchase; only the key, "Free" instead of "DogName", tells
  // them apart. The selection events below follow the same pattern.
  SendWithUserData("SendFreeDogPurchasedAnalytics", "Dragon_Purchased", {{"Free", dogName}});
}
void AnalyticsController::DogSelectedAnalytics(const std::string& dogName) {
  SendWithUserData("DogSelectedAnalytics", "Dragon_Selected", {{"DogName", dogName}});
}
void AnalyticsController::SendFreeDogSelectedAnalytics(const std::string& dogName) {
  SendWithUserData("SendFreeDogSelectedAnalytics", "Dragon_Selected", {{"Free", dogName}});
}
void AnalyticsController::SendMonumentClickAnalytics(int level) {
  SendWithUserData("SendMonumentClickAnalytics", "Monument_Building_Clicked", {{"MonumentLevel", level}});
}
void AnalyticsController::SendMonumentLevelUpAnalytics(int level) {
  SendWithUserData("SendMonumentLevelUpAnalytics", "Monument_Level_Up ", {{"MonumentLevel", level}});
}
void AnalyticsController::SendForcedInterstitialAdImpressionAnalytics(int woolLevel) {
  SendWithUserData("SendForcedInterstitialAdImpressionAnalytics", "Forced_Interstitial_AD",
                   {{"Impression", WoolLvl(woolLevel)}});
}
void AnalyticsController::SendRewardedInterstitialAdImpressionAnalytics(int woolLevel) {
  SendWithUserData("SendRewardedInterstitialAdImpressionAnalytics", "UI_Interstitial_AD_Impression",
                   {{"Impression", WoolLvl(woolLevel)}});
}
void AnalyticsController::SendRewardedInterstitialAdEngangmentAnalytics(int woolLevel) {
  SendWithUserData("SendRewardedInterstitialAdEngangmentAnalytics", "UI_Interstitial_AD_Engagement",
                   {{"Engagement", WoolLvl(woolLevel)}});
}
void AnalyticsController::SendPieceFoundAnalytics(int pieceNumber) {
  SendWithUserData("SendPieceFoundAnalytics", "Zovad_Puzzle", {{"Piece Unlocked", pieceNumber}});
}
void AnalyticsController::SendAdsImpressionsAnalytics(const std::string& status) {
  Send("SendAdsImpressionsAnalytics", "Ad_Impression", {{"Impression", status}});
}
void AnalyticsController::SendAdsPlacementAnalytics(const std::string& location) {
  // Shares "Ad_Impression" with the status event above, so the parameter key is what separates
  // placement from status.
  Send("SendAdsPlacementAnalytics", "Ad_Impression", {{"Placement", location}});
}
void AnalyticsController::SendAdsBootupAnalytics(const std::string& status) {
  Send("SendAdsBootupAnalytics", "Ad_Network_Health", {{"Bootup", status}});
}
void AnalyticsController::SendRewardedInterstitialAdHealthAnalytics(const std::string& status) {
  Send("SendRewardedInterstitialAdHealthAnalytics", "Interstitial_AD_Network_Health", {{"Status", status}});
}
void AnalyticsController::SendRewardedInterstitialAdViewedAnalytics() {
  // Total is 1 for each call, not a running count. The other constant 1 values below work the same
  // way.
  Send("SendRewardedInterstitialAdViewedAnalytics", "Interstitial_AD_Viewed", {{"Total", 1}});
}
void AnalyticsController::SendShearingCenterBuiltAnalytics(int centre, int newLevel) {
  (void)centre;  // the dashboards track levels, not which centre
  Send("SendShearingCenterBuiltAnalytics", "Build_Shearing_Center", {{"Level", Level(newLevel)}});
}
void AnalyticsController::SendUINotificationAnalytics(const std::string& notificationTypeName) {
  Send("SendUINotificationAnalytics", "HUD_Notification", {{"Impression", notificationTypeName}});
}
void AnalyticsController::SendUINotificationViewedAnalytics(const std::string& notificationTypeName) {
  Send("SendUINotificationViewedAnalytics", "HUD_Notification",
       {{"View", notificationTypeName}, {"TotalViews", 1}});
}
void AnalyticsController::SendAppRatingViewActionAnalytics(bool done) {
  Send("SendAppRatingViewActionAnalytics", "App_Rating", {{"Impression", done ? "Done" : "Cancelled"}});
}
void AnalyticsController::SendMissionAnalytics(const std::string& mission) {
  Send("SendMissionAnalytics", "Missions", {{"MissionCompleted", mission}, {"TotalMissionCompleted", 1}});
}
void AnalyticsController::TrophyCabnetTrophyAchieved(const std::string& key, int woolLevel) {
  // The trophy's key becomes the parameter name, so key "Gold" at level 4 gives {"Gold":
  // "WoolLvl4"}.
  Send("TrophyCabnetTrophyAchieved", "Trophy_Unlocked", {{key, WoolLvl(woolLevel)}});
}
void AnalyticsController::SendResearchAnalytics(int common, int epic, int lastTier) {
  // The arguments come as common, then epic, while the object lists epic first. All are ints, so a
  // swapped call would compile unnoticed.
  Send("SendResearchAnalytics", "Researches",
       {{"Epic_Count", epic}, {"Common_Count", common}, {"Last_Unlocked_Tier", lastTier}});
}
void AnalyticsController::SendInternetStatusAnalytics(bool online) {
  Send("SendInternetStatusAnalytics", "Internet_Status", {{"Status", online ? "Enabled" : "Disabled"}});
}
void AnalyticsController::SendWoolLevelAnalytics(int level) {
  Send("SendWoolLevelAnalytics", "Wool_Level", {{"Level", Level(level)}});
}
void AnalyticsController::SendStorkAnalytics(int level) {
  Send("SendStorkAnalytics", "Stork", {{"Collect", 1}, {"Level", Level(level)}});
}
void AnalyticsController::SendEagleAnalytics(int level) {
  Send("SendEagleAnalytics", "Eagle", {{"Collect", 1}, {"Level", Level(level)}});
}
void AnalyticsController::SendClicksAnalytics() { Send("SendClicksAnalytics", "Clicks", {{"Clicks", 1}}); }
void AnalyticsController::SendPrestigeAnalytics(int woolLevel) {
  Send("SendPrestigeAnalytics", "Prestige", {{"Wool_Level", Level(woolLevel)}});
}
void AnalyticsController::SendLocalNotificationAppLaunchAnalytics(const std::string& title) {
  Send("SendLocalNotificationAppLaunchAnalytics", "Local_Notification", {{"App_Launched", title}});
}
void AnalyticsController::SendCrossPromotionAnalytics(bool closed) {
  Send("SendCrossPromotionAnalytics", "Cross_Promotion",
       {{"Impression", 1}, {"Status", closed ? "Closed" : "Clicked"}});
}
void AnalyticsController::SendF2PUICardGatchaAnalytics(int retries, const std::string& triggerPoint,
                                                      const std::string& claim) {
  Send("SendF2PUICardGatchaAnalytics", "UI_Card_Gatcha",
       {{"RetryCount", retries}, {"TriggerEffectiveness", triggerPoint}, {"RewardClaim", claim}});
}
void AnalyticsController::SendF2PTriggerAnalytics(const std::string& triggerPoint) {
  Send("SendF2PTriggerAnalytics", "Trigger", {{"TriggerPoint", triggerPoint}});
}
void AnalyticsController::SendOfferwallAnalytics(const std::string& status) {
  Send("SendOfferwallAnalytics", "Tapjoy_Offerwall", {{"Status", status}});
}
void AnalyticsController::SendMoPubAnalytics(const std::string& status) {
  Send("SendMoPubAnalytics", "MoPub_Interstitial", {{"Status", status}});
}
void AnalyticsController::SendTapResearchAnalytics(const std::string& status) {
  Send("SendTapResearchAnalytics", "Tap_Research", {{"Status", status}});
}
void AnalyticsController::SendLiveOpsImpressionAnalytics(const std::string& eventId, float woolLevel) {
  // The level is a float here, so it is formatted directly: WoolLvl takes an int and would cut
  // 12.5 to 12. Event "7" at 12.5 gives {"ID7": "WoolLvl12.5"}.
  Send("SendLiveOpsImpressionAnalytics", "Live_Ops_Event_Impression",
       {{"ID" + eventId, "WoolLvl" + fmt::format("{}", woolLevel)}});
  // Each impression also reports health, so one call notes two operations and makes six records.
  SendLiveOpsHealthAnalytics("Event Active");
}
void AnalyticsController::SendLiveOpsHealthAnalytics(const std::string& status) {
  // The status is the parameter name and 1 its value, as in {"Event Active": 1}. A failed download
  // uses the same event with the text as the value.
  Send("SendLiveOpsHealthAnalytics", "Live_Ops_Event_Health", {{status, 1}});
}
void AnalyticsController::SendLiveOpsDownloadFailedAnalytics(const std::string& key) {
  Send("SendLiveOpsDownloadFailedAnalytics", "Live_Ops_Event_Health", {{key, "Download Failed"}});
}
void AnalyticsController::SendLiveOpsEngagementAnalytics(const std::string& eventId, int woolLevel) {
  Send("SendLiveOpsEngagementAnalytics", "Live_Ops_Event_Engagement", {{"ID" + eventId, WoolLvl(woolLevel)}});
}
void AnalyticsController::SendUIStarterPackBuyAnalytics() {
  // Shares its event name with SendUIStarterPackAnalytics, but carries the click alone, without
  // user data.
  Send("SendUIStarterPackBuyAnalytics", "UI_Starter_Pack", {{"Buy_Click", "Clicked"}});
}
void AnalyticsController::SendUIRandomPackBuyAnalytics() {
  Send("SendUIRandomPackBuyAnalytics", "UI_RANDOM_Pack", {{"Buy_Click", "Clicked"}});
}
void AnalyticsController::SendShareUIEngagementAnalytics(int previousLevel) {
  // Written with an underscore, "WoolLvl_7", so the WoolLvl helper, which gives "WoolLvl7", cannot
  // stand in for it.
  Send("SendShareUIEngagementAnalytics", "UI_Share_Reward", {{"Reward", "WoolLvl_" + std::to_string(previousLevel)}});
}
void AnalyticsController::SendSignInUserEvent(const std::string& platform) {
  Send("SendSignInUserEvent", AppendPlatform("SignedIn_User"), {{"Platform", platform}});
}
void AnalyticsController::SendSameUserRestoreProgressEvent(bool restore) {
  Send("SendSameUserRestoreProgressEvent", AppendPlatform("Same_User_Progress_Restore"),
       {{"Status", restore ? "RestoreCloud" : "KeepLocal"}});
}
void AnalyticsController::SendDiffUserRestoreProgressEvent(bool restore) {
  Send("SendDiffUserRestoreProgressEvent", AppendPlatform("Different_User_Progress_Restore"),
       {{"Status", restore ? "RestoreCloud" : "KeepLocal"}});
}
void AnalyticsController::SendBackupUserEvent(const std::string& platform) {
  Send("SendBackupUserEvent", AppendPlatform("Backup_User"), {{"Platform", platform}});
}
void AnalyticsController::SendplayfabGameLaunchAnalytics(bool signedIn) {
  // The outcome is part of the event name, such as "Playfab_Login_Success_GP". The empty object
  // still selects the ungated path, so Firebase gets two records without parameters.
  Send("SendplayfabGameLaunchAnalytics",
       AppendPlatform(signedIn ? "Playfab_Login_Success" : "Playfab_Login_Failure"), Params::object());
}
void AnalyticsController::SendOrbBuildingConstructedAnalytics(const std::string& buildingName, int level) {
  Send("SendOrbBuildingConstructedAnalytics", "Orb_Building_Constructed", {{buildingName, level}});
}
void AnalyticsController::SendOrbBuildingConstructedAnalytics(const std::string& buildingName, const std::string& level) {
  // Notes the same operation name as the int overload, so RecordedCalls cannot tell them apart.
  // The level reaches the engine as text here and as a number there.
  Send("SendOrbBuildingConstructedAnalytics", "Orb_Building_Constructed", {{buildingName, level}});
}
void AnalyticsController::SendZovadUIImpressionsAnalytics(int woolLevel) {
  Send("SendZovadUIImpressionsAnalytics", "UI_Zovad_Impression", {{"Impression", WoolLvl(woolLevel)}});
}
void AnalyticsController::SendZovadUIEngagementAnalytics(int woolLevel) {
  Send("SendZovadUIEngagementAnalytics", "UI_Zovad_Help_OptIn", {{"Engagement", WoolLvl(woolLevel)}});
}
void AnalyticsController::SendFacebookFriendsInviteAnalytics(int count) {
  Send("SendFacebookFriendsInviteAnalytics", "FB_Friends_Invite", {{"Engagement", count}});
}
void AnalyticsController::SendFacebookFriendsPlayingAnalytics(int count) {
  // Groups larger counts: 0 gives "0 Friends", 1 gives "1 Friend", 5 gives "5 Friends" and 6 gives
  // "5+ Friends". The exact count is sent beside it.
  const std::string friends =
      count == 1 ? "1 Friend" : fmt::format("{0} Friends", count > 5 ? std::string("5+") : std::to_string(count));
  Send("SendFacebookFriendsPlayingAnalytics", "FB_Friends_Network",
       {{"Friends Connected", count}, {"Friends Count", friends}});
}
void AnalyticsController::UINewsAnalytics(const std::string& status) {
  Send("UINewsAnalytics", "UI_News", {{"UI_News", status}});
}

// --- sending nothing ----------------------------------------------------------------------

void AnalyticsController::UpdateCustomDimensions() {
  // Read for the attribution service's dimensions, which the desktop build does not have.
  (void)StoredInt(u"AmountPaidKey", 0);
  (void)StoredInt(u"PrestigeCountKey", 0);
}
// The arguments are ignored, and neither an event nor an operation name is recorded.
void AnalyticsController::SourceGoldenWoolAnalytics(double, const std::string&, const std::string&) {
  UpdateCustomDimensions();
}
void AnalyticsController::SinkGoldenWoolAnalytics(double, const std::string&, const std::string&) {
  UpdateCustomDimensions();
}
