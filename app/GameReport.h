#pragma once
// The game's figures in the headless report and the "state" line: what the farm holds, as
// the features last computed it (nothing is recomputed for the report).

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// Seconds as the report prints them: to the microsecond, so float sums print short.
double RoundedSeconds(double seconds);
// Whether the registry has assembled the game (LoadGame has run).
bool GameAssembled();
// Whether the game has finished its launch (GameLoadingCompleted has run).
bool GameLoaded();
// Called after every headless frame: notes the game time at which the game was loaded.
void NoteGameFrame();
// Appends the game's figures, in their fixed order, when the game is loaded.
void AppendGameFigures(nlohmann::ordered_json& report);
// Appends the UI shell's figures after the scene's, when the game is loaded: "ui" (the
// language, the open views bottom to top, the tab panel's view or -1 when it is closed, the
// listed bubbles), "sound" (effects played and dropped), "analytics" (events recorded) and
// "exceptions" (those logged in the run).
void AppendShellFigures(nlohmann::ordered_json& report, int exceptions);
// The start-up path's figures, after the shell's: "loaded", "train", "silos", "views",
// "payouts", "camera", "wallClock", "wipedOut".
void AppendStartupFigures(nlohmann::ordered_json& report);
// Farm life's figures, after the start-up path's, in this order: the tutorial's
// ("tutorialStep", "hudShown", "touch"), the dogs' ("goldenBiscuits", "dogs"), then the
// birds' and packages' ("birds", "packages").
void AppendTutorialFigures(nlohmann::ordered_json& report);
void AppendDogFigures(nlohmann::ordered_json& report);
// The "farmDog" entry of "dogs": {"order" (the cave's choice), "state" (the dog out's
// DragonState name, "None" with no dog out), "count" (farm dogs alive)}.
nlohmann::ordered_json FarmDogFigures();
void AppendBirdAndPackageFigures(nlohmann::ordered_json& report);
// Progression's figures, after the packages, in this order: "research", "progression" (the
// wool level and farm value) and "prestige" (with the monument).
void AppendResearchFigures(nlohmann::ordered_json& report);
void AppendWoolLevelFigures(nlohmann::ordered_json& report);
void AppendPrestigeFigures(nlohmann::ordered_json& report);
// The mission chain's, the trophy cabinet's and the island's figures, after "prestige", in
// this order: "missions", "trophies", "island".
void AppendMissionFigures(nlohmann::ordered_json& report);
void AppendTrophyFigures(nlohmann::ordered_json& report);
void AppendIslandFigures(nlohmann::ordered_json& report);
// The offers' figures, after "island", in this order: "boosts", "boostEffects" and "warps";
// "spin"; "dailyGift"; "banks"; then "payoutSwitch".
void AppendBoostFigures(nlohmann::ordered_json& report);
void AppendSpinFigures(nlohmann::ordered_json& report);
void AppendDailyGiftFigures(nlohmann::ordered_json& report);
void AppendBankFigures(nlohmann::ordered_json& report);
void AppendPayoutSwitchFigures(nlohmann::ordered_json& report);
// Ads and the shop, after "payoutSwitch", in this order: "ads" (the ad facade),
// "videoOffers", "interstitialRules", "store", "shop", "packs", "permits".
void AppendAdsFigures(nlohmann::ordered_json& report);
void AppendVideoOfferFigures(nlohmann::ordered_json& report);
void AppendInterstitialFigures(nlohmann::ordered_json& report);
void AppendStoreFigures(nlohmann::ordered_json& report);
void AppendShopFigures(nlohmann::ordered_json& report);
void AppendPackFigures(nlohmann::ordered_json& report);
void AppendPermitFigures(nlohmann::ordered_json& report);
// After "permits" and the run's "screenshot", in this order: "backend" (the back-end client),
// "liveOps", "notifications", "news", "virality", "screenshots" and "shares".
void AppendBackendFigures(nlohmann::ordered_json& report);
void AppendLiveOpsFigures(nlohmann::ordered_json& report);
void AppendNotificationFigures(nlohmann::ordered_json& report);
void AppendNewsFigures(nlohmann::ordered_json& report);
void AppendViralityFigures(nlohmann::ordered_json& report);
void AppendScreenshotFigures(nlohmann::ordered_json& report);
void AppendShareFigures(nlohmann::ordered_json& report);
// The back end's calls and downloads in flight: the transport's and the client's.
std::size_t BackendCallsInFlight();
// The tutorial's step as "state" prints it: "None" for a launch outside tutorial mode, the
// step's name, or "Done" once the tutorial has completed.
std::string TutorialStepName();
// Forgets the load time (a new run).
void ResetGameReport();

}  // namespace app
