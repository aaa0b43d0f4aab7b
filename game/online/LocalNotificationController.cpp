/*
 * Schedules the player's reminders as local notifications and draws the icon files they show.
 * CreateNotifications clears what is pending and then runs separate Create methods, which work out
 * a delay and a text and pass them to Schedule, where the notification is built and sent.
 * Construction has to come first, since it fills in and registers the channel whose id Schedule
 * puts on what it sends. Reminders that depend on game objects look them up afresh on the call and
 * return quietly when one is missing.
 */
#include "game/online/LocalNotificationController.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <fstream>
#include <iterator>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/image/Png.h"
#include "engine/image/Svg.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "game/core/Configs.h"
#include "game/core/Constants.h"
#include "game/core/GameController.h"
#include "game/farm/HouseIsoController.h"
#include "game/farm/IsoController.h"
#include "game/farm/SiloIsoController.h"
#include "game/offers/BoostsController.h"
#include "game/offers/DailyRewardController.h"
#include "game/offers/EasterController.h"
#include "game/offers/StarterPack.h"
#include "game/progression/MissionController.h"
#include "game/progression/TrophyCabnetController.h"
#include "game/ui/Language.h"
#include "game/ui/LanguageConstants.h"

namespace {

// Without a language the key itself is returned, so a reminder still has some text to show.
std::string Text(std::string_view key) {
  const Language* language = Language::Instance();
  return language ? language->GetText(key) : std::string(key);
}

// Null while there is no shared game. World and Silos pass that null along, so a caller needs one
// check at the end of the chain instead of one per link.
GameController* Game() { return GameController::HasSharedInstance() ? &GameController::SharedInstance() : nullptr; }

IsoController* World() {
  GameController* game = Game();
  return game ? game->isoController.Get() : nullptr;
}

SiloIsoController* Silos() {
  IsoController* world = World();
  return world ? world->siloIsoController.Get() : nullptr;
}

}  // namespace

LocalNotificationController::LocalNotificationController() {
  channel.id = std::string(Constants::ChannelId);
  channel.name = "Default Channel";
  channel.description = "Generic notifications";
  channel.importance = engine::NotificationImportance::Default;
  engine::LocalNotifications::Current().RegisterChannel(channel);
  WriteIcons();
}

// A PNG that already exists is left alone whatever it holds, so a changed sprite reaches an
// existing data folder only once the old file is gone. The try block sits inside the loop, so
// trouble with the small icon does not stop the large one.
void LocalNotificationController::WriteIcons() const {
  const struct {
    // Refers to the members smallIcon and largeIcon without copying them; they outlive this local
    // array.
    const std::string& name;
    int side;
  } icons[] = {{smallIcon, kSmallIconSide}, {largeIcon, kLargeIconSide}};
  for (const auto& icon : icons) {
    const auto file = engine::Paths::DataFolder() / (icon.name + ".png");
    try {
      if (engine::Files::Current().FileExists(file)) continue;
      // The icons are sprites of the game's own: their pictures drawn at their listed size.
      const auto svg = engine::Paths::AssetsFolder() / "sprites" / kIconSpriteFolder / (icon.name + ".svg");
      // A file that cannot be opened does not throw here: the string read from it is simply empty,
      // which the check below turns into a logged message naming the path.
      std::ifstream in(svg, std::ios::binary);
      const std::string picture{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      engine::Texture texture;
      std::string error;
      if (picture.empty() || !engine::Svg::Render(picture, icon.side, icon.side, texture, error)) {
        engine::Log::Errorf("local notifications: the icon {} could not be drawn: {}", icon.name,
                            picture.empty() ? "no picture at " + svg.string() : error);
        continue;
      }
      engine::Files::Current().WriteBytes(file, engine::Png::Encode(texture));
    } catch (const std::exception& e) {
      // A notification without its picture still reminds.
      engine::Log::Errorf("local notifications: the icon {} could not be written: {}", icon.name, e.what());
    }
  }
}

// Works in a single pass, so the ampersand of an entity just written is not escaped again. Hand it
// raw text: input that is already escaped would be escaped a second time and show its entities to
// the player.
std::string LocalNotificationController::EscapeMarkup(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

void LocalNotificationController::Schedule(int identifier, const std::string& title, const std::string& text,
                                           double delaySeconds) {
  // Stops NaN and both infinities, which cannot be turned into a date. A negative delay would pass
  // and give a moment already gone, so the computed reminders below clamp at zero or return before
  // they get here.
  if (!std::isfinite(delaySeconds)) {
    engine::Log::Errorf("local notifications: reminder {} has no time to fire and is left out", identifier);
    return;
  }
  engine::LocalNotification n;
  n.id = identifier;
  // The title is plain text to the servers; the body is read as markup.
  n.title = title;
  n.text = EscapeMarkup(text);
  n.smallIcon = smallIcon;
  n.largeIcon = largeIcon;
  n.fireTime = engine::DateTime::UtcNow().AddSeconds(delaySeconds);
  n.autoCancel = true;
  n.channelId = channel.id;
  engine::LocalNotifications::Current().Send(std::move(n));
}

void LocalNotificationController::CancelNotifications() { engine::LocalNotifications::Current().CancelAll(); }

// Cancelling first makes the call repeatable, as a second run replaces the set instead of adding
// to it. It also drops pack reminders sent earlier through the two pack methods, so those must be
// scheduled after this call if they are to last.
void LocalNotificationController::CreateNotifications() {
  CancelNotifications();
  CreateSiloNOtifcation();
  CreateDay1NOtifcation();
  CreateDay3NOtifcation();
  CreateDay7NOtifcation();
  CreateTrophyCabnetNotification();
  if (GameController* game = Game())
    if (StarterPack* pack = game->starterPack.Get()) pack->setNotification();
  if (Configs::kEasterEnabled) CreateEasterDogNotification();
}

// Minutes are widened to double before they become seconds, so the product is not rounded to
// single precision: 1.5 minutes gives 90.0 seconds.
void LocalNotificationController::CreateStarterPackNotification(int identifier, float delayMinutes,
                                                                const std::string& text, const std::string& title) {
  Schedule(identifier, title, text, double(delayMinutes) * 60.0);
}

void LocalNotificationController::CreateRandomPackNotification(int identifier, float delayMinutes,
                                                               const std::string& text, const std::string& title) {
  Schedule(identifier, title, text, double(delayMinutes) * 60.0);
}

void LocalNotificationController::CreateSiloNOtifcation() {
  SiloIsoController* silos = Silos();
  if (!silos) return;
  float minutes = 0.0f;
  // A cap of 120 minutes with 45 already counted leaves 75, sent as 4,500 seconds. Time beyond the
  // cap is clamped to 0, which makes the reminder due at once.
  try {
    // The pause time was just stored, so what is counted is what earlier pauses left uncollected.
    minutes = std::max(0.0f, silos->GetAwayTimeCap() - silos->GetUserAwayTime());
  } catch (const std::exception& e) {
    engine::Log::Errorf("local notifications: no silo reminder, the cap could not be read: {}", e.what());
    return;
  }
  // The number drawn becomes the end of the text's key, so a 2 asks for "SilosLocalNotification2".
  // The language data needs a text for each number that can be drawn.
  const int pick = engine::Random::Range(1, 4);
  Schedule(kSiloId, Text(LanguageConstants::TitleTextLocalNotification),
           Text("SilosLocalNotification" + std::to_string(pick)), double(minutes) * 60.0);
}

void LocalNotificationController::CreateDailyBonusNOtifcation() {
  GameController* game = Game();
  DailyRewardController* daily = game ? game->dailyRewardController.Get() : nullptr;
  if (!daily) return;
  const int pick = engine::Random::Range(1, 3);
  // With 72,000 seconds passed, 14,400 of the day's 86,400 remain; once a full day has passed the
  // delay is 0.
  const double seconds = std::max(0.0, 86'400.0 - daily->GetTimePassed().TotalSeconds());
  Schedule(kDailyBonusId, Text(LanguageConstants::TitleTextLocalNotification),
           Text("DailyBonusLocalNotification" + std::to_string(pick)), seconds);
}

// The three day reminders have fixed delays and need no game object, so they are sent even when
// the silo or trophy reminder is skipped.
void LocalNotificationController::CreateDay1NOtifcation() {
  Schedule(kDay1Id, Text(LanguageConstants::TitleTextLocalNotification), Text(LanguageConstants::Day1LocalNotification),
           kDay1Seconds);
}

void LocalNotificationController::CreateDay3NOtifcation() {
  Schedule(kDay3Id, Text(LanguageConstants::TitleTextLocalNotification), Text(LanguageConstants::Day3LocalNotification),
           kDay3Seconds);
}

void LocalNotificationController::CreateDay7NOtifcation() {
  Schedule(kDay7Id, Text(LanguageConstants::TitleTextLocalNotification), Text(LanguageConstants::Day7LocalNotification),
           kDay7Seconds);
}

// Projects when the sheep count reaches the current goal at the present cloning rate. With a goal
// of 1,000, a count of 400 and 20 sheep a minute, 600 are missing, so the reminder is due in 30
// minutes, or 1,800 seconds.
void LocalNotificationController::CreateTrophyCabnetNotification() {
  GameController* game = Game();
  IsoController* world = World();
  TrophyCabnetController* cabinet = world ? world->trophyCabnet.Get() : nullptr;
  MissionController* missions = game ? game->missionController.Get() : nullptr;
  HouseIsoController* houses = world ? world->houseIsoController.Get() : nullptr;
  SiloIsoController* silos = Silos();
  if (!cabinet || !missions || !houses || !silos) return;
  if (!cabinet->isTrophyCabnetInitialized || !missions->AllMissionCompleted()) return;
  const double goal = double(cabinet->currentGoal);
  const double missing = goal - cabinet->currentSheepCount;
  // No cloning, no date to name: the goal would be reached never.
  const double rate = double(BoostsController::GetSheepPerMinute(1.0f));
  // Tested before the division, so a zero rate never divides. The negated form also turns away
  // NaN, and a goal already reached gets no reminder.
  if (!(rate > 0.0) || !(missing > 0.0)) return;
  const double minutes = missing / rate;
  try {
    // The goal must come strictly before the away cap, so 30 minutes passes under a cap of 120 but
    // not under one of 30. The houses must also have room for the whole goal, not just for the
    // missing sheep.
    if (!(minutes < double(silos->GetAwayTimeCap())) || houses->GetTotalCapacity() < goal) return;
  } catch (const std::exception& e) {
    engine::Log::Errorf("local notifications: no trophy reminder, the cap could not be read: {}", e.what());
    return;
  }
  Schedule(kTrophyCabnetId, Text(LanguageConstants::TitleTextLocalNotification),
           Text(LanguageConstants::TrophyCabnetNotificationBody), minutes * 60.0);
}

void LocalNotificationController::CreateEasterDogNotification() {
  GameController* game = Game();
  EasterController* easter = game ? game->easterController.Get() : nullptr;
  if (!easter) return;
  const double seconds = easter->GetRemainingTime();
  // Turns away a NaN as well as a time that has run out.
  if (!(seconds > 0.0)) return;
  Schedule(kEasterDogId,
           Text(LanguageConstants::TitleTextLocalNotification) + " : " + Text(LanguageConstants::HappyEaster),
           Text(LanguageConstants::FreeEasterDogNotificationDescription), seconds);
}
