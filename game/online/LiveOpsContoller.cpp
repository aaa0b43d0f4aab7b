/*
 * Runs one timed offer at a time, from the incoming JSON record to its reset. JsonValidator parses
 * and judges the record and trims its running time, EventInitializer queues it, and the image wait
 * then marks it available and shows its icon. A claim stores the offer's figures, raises the
 * channel of its kind and lets the countdown use up the seconds, after which ResetOfferData
 * restores the neutral figures. State is kept both in the save store and in fields, so Initialize
 * can resume an offer. Both routines run on the view controller, not on this object.
 */
#include "game/online/LiveOpsContoller.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/DateTime.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/image/Png.h"
#include "engine/platform/Device.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Sprites.h"
#include "game/core/Constants.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/core/RewardType.h"
#include "game/core/Utility.h"
#include "game/online/AnalyticsController.h"
#include "game/online/Rillwatch.h"
#include "game/progression/LevelProgressionController.h"
#include "game/ui/HudPanelViewController.h"
#include "game/ui/RewardViewController.h"
#include "game/ui/ViewController.h"

namespace {

constexpr const char* kCoverPlaceholder = "Images/LiveOpsCoverPhotoLoading";
constexpr const char* kIconPlaceholder = "Images/LiveOpsLoadingIcon";

// Null while the registry does not exist. Views and Hud pass that null on, so a caller checks one
// pointer at the end of the chain.
GameController* Game() { return GameController::HasSharedInstance() ? &GameController::SharedInstance() : nullptr; }

ViewController* Views() {
  GameController* game = Game();
  return game ? game->viewController.Get() : nullptr;
}

HudPanelViewController* Hud() {
  ViewController* views = Views();
  return views ? views->hudPanelViewController.Get() : nullptr;
}

// Falls back to level 1 while the registry or its level controller is missing. The figure goes
// only into analytics events, not into a reward.
int WoolLevel() {
  GameController* game = Game();
  const LevelProgressionController* levels = game ? game->levelProgressionController.Get() : nullptr;
  return levels ? levels->woolLevel : 1;
}

// A JSON value as its text: a string as it stands, anything else as its JSON form.
std::string TextOf(const engine::Json& value) {
  return value.is_string() ? value.get<std::string>() : engine::ToJsonText(value);
}

// The whole text has to be the number: from_chars stops at the first character it cannot use, so
// "12.5" leaves ptr short of the end and is refused, as are an empty text and a value beyond 32
// bits. The exception makes JsonValidator refuse the record, or Initialize reset the stored offer.
std::int32_t ParseInt(const std::string& text, const char* key) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty())
    throw std::runtime_error(fmt::format("\"{}\" is not a whole number: {}", key, text));
  return value;
}

// from_chars also reads "inf" and "nan", so the isfinite test is what keeps them out of the
// rewards and the time stamps.
double ParseNumber(const std::string& text, const std::string& key) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty() || !std::isfinite(value))
    throw std::runtime_error(fmt::format("\"{}\" is not a number: {}", key, text));
  return value;
}

bool SameDate(const engine::DateTime& a, const engine::DateTime& b) {
  return a.Year() == b.Year() && a.Month() == b.Month() && a.Day() == b.Day();
}

// Minutes since midnight, 0 to 1439: 18:05 gives 1085. The date is lost, so IsEventExpired has to
// handle times on another day itself.
int MinuteOfDay(const engine::DateTime& t) { return t.Hour() * 60 + t.Minute(); }

void ErrorReport(const std::string& text) { Rillwatch::doSendAnalytic(engine::LogType::Error, text); }

// Web pages only: an offer may not open a local file, a script or another app's link.
bool IsWebAddress(const std::string& url) {
  auto startsWith = [&](std::string_view prefix) {
    if (url.size() <= prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    return true;
  };
  return (startsWith("http://") || startsWith("https://")) && engine::Device::IsOpenableURL(url);
}

}  // namespace

// The routines use this object's fields but are hosted by the view controller, whose life is
// separate, so both have to be stopped here.
LiveOpsContoller::~LiveOpsContoller() {
  StopCountdown();
  StopImageWait();
}

// --- Queries and raises ---------------------------------------------------------------------

bool LiveOpsContoller::IsOfferAvailable() const {
  // The saved flag and the seconds left both count: at 0 the offer is still on, and the
  // countdown's step to -1 ends it even before the flag is cleared.
  return DatabaseManager::GetBool(Constants::OfferAvailable, false) && expiryTime >= 0;
}

// Compares with the kind saved by SetMessageData, not with `action`, so the answer is false for a
// record still waiting for its pictures.
bool LiveOpsContoller::IsEvent(EventTypes type) const {
  if (!IsOfferAvailable()) return false;
  std::string_view name = EventTypesName(type);
  return !name.empty() && DatabaseManager::GetString(Constants::EventType, "none") == name;
}

// The switch names each kind and has no default, so a compiler with switch warnings on points out
// a kind that was added to the list but not placed here. For the kinds answered with null,
// FireLiveOpsEvent does nothing. The return after the switch covers a value outside the enum.
LiveOpsContoller::LiveOpsEvent* LiveOpsContoller::ChannelFor(EventTypes kind) {
  switch (kind) {
    case EventTypes::Piggy_Bank_Event:
      return &PiggyBankMultiplierEvent;
    case EventTypes::Premium_Research_Event:
      return &EpicResearchCostEvent;
    case EventTypes::Clone_Refill_Event:
      return &SheepCloneRefillEvent;
    case EventTypes::Clone_Rate_Event:
      return &SheepCloneRateEvent;
    case EventTypes::Box_Reward_Event:
      return &BoxRewardEvent;
    case EventTypes::Stork_Reward_Event:
      return &StrokeMultiplierEvent;
    case EventTypes::Eagle_Reward_Event:
      return &EagleMultiplierEvent;
    case EventTypes::Eagle_Frequenct_Event:
      return &EagleFrequencyEvent;
    case EventTypes::Eagle_Speed_Event:
      return &EagleSpeedEvent;
    case EventTypes::Boost_Cost_Event:
      return &BoostCostEvent;
    case EventTypes::Boost_Time_Event:
      return &BoostTimeEvent;
    case EventTypes::Research_Cost_Event:
      return &CommonResearchCostEvent;
    case EventTypes::Video_Reward_Event:
      return &VideoRewardEvent;
    case EventTypes::Spirit_Wool_Reward_Event:
      return &SpiritWoolRewardEvent;
    case EventTypes::Spin_Wheel_Probability_Event:
      return &WheelProbabilityEvent;
    case EventTypes::Golden_Wool_Reward:
      return &GoldenRewardEvent;
    case EventTypes::Cash_Reward:
      return &CashRewardEvent;
    case EventTypes::Spirit_Wool_Multiplier_Event:
      return &SpiritWoolMultiplierEvent;
    case EventTypes::Lava_Gem_Reward_Event:
      return &LavaGemsRewardEvent;
    case EventTypes::Holiday_Bundle_Reward_Event:
      return &HolidayBundleEvent;
    case EventTypes::none:
    case EventTypes::Silo_Capacity_Event:
    case EventTypes::Research_Quantity_Event:
    case EventTypes::Wool_Level_Upgrade_Event:
    case EventTypes::OpenURLEvent:
    case EventTypes::NewsEvent:
      return nullptr;
  }
  return nullptr;
}

void LiveOpsContoller::FireLiveOpsEvent(EventTypes kind) {
  if (LiveOpsEvent* channel = ChannelFor(kind)) channel->Raise();
}

// Goes by the saved kind rather than `action`, so listeners hear again of an offer that was
// running before a restart. An unknown name raises nothing.
void LiveOpsContoller::RefireEvent() const {
  std::optional<EventTypes> kind =
      ParseEventTypes(DatabaseManager::GetString(Constants::EventType, "none"));
  if (kind) FireLiveOpsEvent(*kind);
}

// Works from the channel list macro: a channel left out of that list would keep its listeners.
void LiveOpsContoller::ResetAllChannels() {
#define LIVE_OPS_CLEAR_CHANNEL(channel) channel.Clear();
  LIVE_OPS_CHANNELS(LIVE_OPS_CLEAR_CHANNEL)
#undef LIVE_OPS_CLEAR_CHANNEL
}

// A display kind, not the saved name. The four special kinds are recognised only while the offer
// is on; otherwise the first reward key decides, so rewards of {"cash": 500} give "cash".
// ResetOfferData depends on this difference.
std::string LiveOpsContoller::EventType() const {
  if (!jsonClass) return "none";
  if (IsEvent(EventTypes::OpenURLEvent)) return std::string(Constants::OpenURL);
  if (IsEvent(EventTypes::Holiday_Bundle_Reward_Event)) return std::string(Constants::HolidayBundle);
  if (IsEvent(EventTypes::NewsEvent)) return std::string(Constants::News);
  if (IsEvent(EventTypes::Spin_Wheel_Probability_Event)) return std::string(Constants::SpinWheel);
  if (jsonClass->Reward_Data && !jsonClass->Reward_Data->empty()) return jsonClass->Reward_Data->front().first;
  return "none";
}

// --- The record -----------------------------------------------------------------------------

LiveOpsData LiveOpsContoller::GetLiveOpsDataFromJSON(const std::string& json) {
  LiveOpsData record;
  std::optional<engine::Json> parsed = engine::TryParseJson(json);
  if (!parsed || !parsed->is_object()) throw std::runtime_error("the offer record is not a JSON object");
  const engine::Json& object = *parsed;
  auto text = [&](const char* key, std::string& field) {
    if (auto it = object.find(key); it != object.end()) field = TextOf(*it);
  };
  text("Reward_Type", record.Reward_Type);
  text("EventId", record.EventId);
  text("OpenURL", record.OpenURL);
  text("ProductID", record.ProductID);
  text("EventType", record.EventType);
  text("ButtonText", record.ButtonText);
  text("Header", record.Header);
  text("Description", record.Description);
  if (auto it = object.find("Time"); it != object.end()) record.Time = ParseInt(TextOf(*it), "Time");
  // A null counts as left out and leaves Reward_Data unset, while an empty object gives a set but
  // empty list. JsonValidator refuses both for the kinds that need rewards.
  if (auto it = object.find("Reward_Data"); it != object.end() && !it->is_null()) {
    // An object, or a text holding one.
    std::optional<engine::Json> data = it->is_string() ? engine::TryParseJson(it->get<std::string>()) : *it;
    if (!data || !data->is_object()) throw std::runtime_error("\"Reward_Data\" is not an object");
    record.Reward_Data.emplace();
    for (auto& [key, value] : data->items())
      record.Reward_Data->emplace_back(key, float(ParseNumber(TextOf(value), key)));
  }
  for (auto [key, field] : {std::pair{"RunDay", &record.RunDay}, std::pair{"ClosingTime", &record.ClosingTime}}) {
    if (auto it = object.find(key); it != object.end())
      *field = ParseNumber(TextOf(*it), key);
    else
      engine::Log::Warning(fmt::format("Live-ops record without \"{}\": the offer counts as ended", key));
  }
  return record;
}

// True only for a single record that passes each test and whose window is open. `refuse`
// overwrites the reason, so of several faults the last one found is reported. The tests go on
// after a refusal because the window still matters: a parsed but faulty record is reported only
// while it would be live, and one that has ended is dropped silently.
bool LiveOpsContoller::JsonValidator(const std::vector<std::string>& message) {
  bool valid = true;
  validationReason.clear();
  auto refuse = [&](const char* reason) {
    valid = false;
    validationReason = reason;
  };
  auto report = [&] { ErrorReport(fmt::format("Stack Trace: {0}, {1}", "", validationReason)); };

  // With several messages the first is still judged, which may replace the reason and decides
  // whether a report is sent; the result stays false.
  if (message.size() != 1) {
    refuse("LiveOps message Length is Invalid");
    if (message.empty()) {
      report();
      return false;
    }
  }
  if (message.front().empty()) {
    // Nothing to judge: the empty record would count as ended anyway.
    refuse("LiveOps Json Is Empty");
    return false;
  }
  try {
    // Text and record stay in fields for EventInitializer, which takes over the record and saves
    // the text as it was received.
    jsonString = message.front();
    jsonClass = GetLiveOpsDataFromJSON(jsonString);
    const LiveOpsData& record = *jsonClass;
    if (record.Reward_Type == "OpenURLEvent" && record.OpenURL == "-1") refuse("LiveOps No Url Selected");
    const bool needsData = record.Reward_Type != "OpenURLEvent" && record.Reward_Type != "NewsEvent";
    const std::string& schedule = record.EventType;
    if (needsData && (!record.Reward_Data || record.Reward_Data->empty()))
      refuse("LiveOps Reward Data is Null");
    else if (record.Reward_Type == "-1")
      refuse("LiveOps Reward Type is Empty");
    else if (schedule != Constants::NowEvent && schedule != Constants::DailyEvent &&
             schedule != Constants::WeeklyEvent && schedule != Constants::MonthlyEvent)
      refuse("LiveOps Invalid Event Type");
    const bool live = IsEventExpired();
    if (valid) return live;
    if (live) report();
    return false;
  } catch (const std::exception&) {
    refuse("LiveOps Json is Invalid");
    report();
    return false;
  }
}

// True while the offer may run now, not once it is over. It also shortens record.Time in place to
// the minutes that remain, the figure SetMessageData later turns into seconds, so it has to run
// before the offer is stored.
bool LiveOpsContoller::IsEventExpired() {
  if (!jsonClass) return false;
  LiveOpsData& record = *jsonClass;
  const engine::DateTime now = engine::DateTime::Now();
  const engine::DateTime runDay = Utility::UnixTimeStampToDateTime(record.RunDay);
  const engine::DateTime closing = Utility::UnixTimeStampToDateTime(record.ClosingTime);
  const bool nowEvent = record.EventType == Constants::NowEvent;

  engine::DateTime finish = now.AddMinutes(record.Time);
  int m = MinuteOfDay(closing);
  // An offer that would run past midnight ends at the coming midnight.
  const engine::DateTime midnight = now.Date().AddDays(1);
  // (In whole minutes from now, rounded up, so a long or huge time cannot overflow.)
  const double toMidnight = (midnight - now).TotalMinutes();
  // At 22:30:20 with a Time of 180, about 89.67 minutes remain. Rounded up to 90, the finish is
  // 00:00:20 and e below is 0. Rounded down it would be 23:59:20, e = 1439, and the closing time
  // could cut the offer a second time.
  if (record.Time >= 0 && double(record.Time) >= toMidnight) {
    record.Time = std::int32_t(std::ceil(toMidnight));
    finish = now.AddMinutes(record.Time);
  }
  // e reaches 1439 at most, so 1440 switches the shortening off when the closing date is after
  // today. Otherwise a closing time of 09:00 tomorrow, m = 540, would cut an offer that finishes
  // at 20:00 today.
  if (nowEvent && closing.Date() > now.Date()) m = 1440;
  // After a trim to midnight the finish reads 00:00, so the closing time no longer shortens it.
  const int e = MinuteOfDay(finish);
  // At 18:00 with a Time of 120 the finish is 20:00, e = 1200. A closing time of 19:30 gives m =
  // 1170, so 30 minutes come off and Time becomes 90.
  if (nowEvent && m < e) record.Time += m - e;

  // Time can be negative in the record, or turn negative above when the closing time has passed:
  // at 18:00, a Time of 30 and a closing time of 17:00 give 30 + 1020 - 1110 = -60. The second
  // test also covers the schedules whose Time is not shortened.
  if (record.Time < 0 || closing < now) return false;
  // Only the repeating part of the run day is compared: its weekday here, its day of the month
  // below. A monthly run day of the 31st therefore matches only in months that have one.
  if (record.EventType == Constants::WeeklyEvent) return runDay.DayOfWeek() == now.DayOfWeek();
  if (record.EventType == Constants::MonthlyEvent) return runDay.Day() == now.Day();
  if (record.EventType == Constants::DailyEvent) return true;
  if (nowEvent) return SameDate(runDay, now);
  // Any other schedule limits nothing here: the validator refuses it, and reports it while
  // its window is open.
  return true;
}

// --- Start, store, show -----------------------------------------------------------------------

void LiveOpsContoller::Initialize() {
  try {
    // Loaded before IsOfferAvailable is asked, as that reads expiryTime as well as the saved flag.
    expiryTime = DatabaseManager::GetInt(Constants::ExpiryTime, 0);
    currentMultiplier = DatabaseManager::GetFloat(Constants::EventMultiplier, 1.0f);
    simpleReward = DatabaseManager::GetFloat(Constants::simpleReward, 0.0f);
    HolidayBundleReward = DatabaseManager::GetString(Constants::HolidayBundle, "");
    const engine::DateTime now = engine::DateTime::Now();
    const engine::DateTime started = DatabaseManager::GetTime(Constants::EventStartTime, now);
    // The day of the year only: an offer stored on the same day number of another year
    // counts as today's.
    if (IsOfferAvailable() && started.DayOfYear() == now.DayOfYear()) {
      // The order matters: ReloadOffer sets the icon sprite that ShowIconImage hands to the HUD,
      // and the figures read above are in place before RefireEvent tells the listeners. A stored
      // record that cannot be read throws, and the catch resets the offer.
      ReloadOffer();
      ShowIconImage();
      RefireEvent();
      StartCountdown();
    } else {
      ResetOfferData();
    }
  } catch (const std::exception& error) {
    engine::Log::Error(fmt::format("The stored live-ops offer could not be restored: {}", error.what()));
    ResetOfferData();
  }
  checkingOffer = false;
}

// The record is parsed again from the text as received, so its Time is without the trimming. The
// seconds left come from the saved expiry time instead.
void LiveOpsContoller::ReloadOffer() {
  jsonString = DatabaseManager::GetString(Constants::LiveOpsEventJsonData, "");
  if (!jsonString.empty()) {
    jsonClass = GetLiveOpsDataFromJSON(jsonString);
    std::optional<EventTypes> kind = ParseEventTypes(jsonClass->Reward_Type);
    if (!kind) throw std::runtime_error("unknown offer kind " + jsonClass->Reward_Type);
    action = *kind;
  }
  LoadCoverImageFromStorage();
  LoadIconImageFromStorage();
  helpshiftButtonText = DatabaseManager::GetString(Constants::HelpshiftButton, "Accept Offer");
}

// Turns the queued record into the running offer; before these writes a restart would drop it.
// Time is in minutes and the expiry in seconds, so 90 becomes 5400. For a validated record
// IsEventExpired has cut Time to 1440 at most, which keeps the product within 86400.
void LiveOpsContoller::SetMessageData() {
  if (!jsonClass) return;
  // The saved EventType holds the offer's kind, whereas the record's own EventType is its schedule
  // (now, daily, weekly, monthly).
  DatabaseManager::SetString(Constants::EventType, jsonClass->Reward_Type);
  DatabaseManager::SetInt(Constants::ExpiryTime, jsonClass->Time * 60);
  DatabaseManager::SetBool(Constants::OfferClaimed, false);
  DatabaseManager::SetBool(Constants::OfferAvailable, true);
  DatabaseManager::SetTime(Constants::EventStartTime, engine::DateTime::Now());
  expiryTime = jsonClass->Time * 60;
  checkingOffer = false;
  // The image wait calls this as it ends. Dropping the handle keeps a later StopImageWait from
  // stopping a routine that has done its work.
  imageWait_ = {};
}

void LiveOpsContoller::ShowIconImage() {
  HudPanelViewController* hud = Hud();
  // Set before the HUD is tested, so the state is kept even while there is no HUD.
  iconShown_ = true;
  if (!hud) return;
  if (iconImageSprite)
    hud->SetOfferIcon(iconImageSprite);
  else
    hud->LoadIcon();
  hud->EnableOfferIcon();
  hud->ShowOffer();
  hud->OfferNotification(true);
}

void LiveOpsContoller::HideOfferIcon() {
  iconShown_ = false;
  if (HudPanelViewController* hud = Hud()) hud->HideOffer();
}

void LiveOpsContoller::OfferNotification(bool status) {
  if (HudPanelViewController* hud = Hud()) hud->OfferNotification(status);
}

// Saved values and fields turn neutral before the channel is raised, so a listener that reads them
// finds a multiplier of 1 and no reward. `action` and the record are cleared last, because
// choosing and raising the channel still needs them.
void LiveOpsContoller::ResetOfferData() {
  DatabaseManager::SetFloat(Constants::EventMultiplier, 1.0f);
  DatabaseManager::SetBool(Constants::OfferAvailable, false);
  DatabaseManager::SetBool(Constants::OfferClaimed, false);
  DatabaseManager::SetString(Constants::LiveOpsEventJsonData, "");
  DatabaseManager::SetInt(Constants::ExpiryTime, 0);
  DatabaseManager::SetString(Constants::Probability, "");
  DatabaseManager::SetFloat(Constants::simpleReward, 0.0f);
  DatabaseManager::SetString(Constants::HolidayBundle, "");
  DatabaseManager::SetInt("HolidayBundleID", 0);
  HolidayBundleRewardID = 0;
  simpleReward = 0.0f;
  expiryTime = 0;
  currentMultiplier = 1.0f;
  HolidayBundleReward.clear();
  StopCountdown();
  StopImageWait();
  // With no offer available the display kind comes from the record's first reward key, so
  // a reward offer's channel is not raised (and paid) again.
  const std::string kind = EventType();
  if (kind != "SimpleReward" && kind != "none" && kind != Constants::OpenURL) FireLiveOpsEvent(action);
  DatabaseManager::SetString(Constants::EventType, "none");
  HideOfferIcon();
  checkingOffer = false;
  iconImageDownloaded = false;
  coverDownloaded = false;
  OfferNotification(false);
  // The record goes with the offer: the holiday bundle's callback finds none and pays
  // nothing after the reset.
  jsonClass.reset();
  jsonString.clear();
  action = EventTypes::none;
}

// Does nothing while an offer is on or another one waits for its pictures. On return the offer is
// queued, not yet available: the image wait completes it through SetMessageData.
void LiveOpsContoller::EventInitializer() {
  if (IsOfferAvailable() || checkingOffer) return;
  try {
    if (!jsonClass) throw std::runtime_error("no validated offer record");
    // The reset drops the record: the validated one, with its trimmed time, is kept.
    std::optional<LiveOpsData> record = std::move(jsonClass);
    const std::string text = jsonString;
    ResetOfferData();
    jsonClass = std::move(record);
    jsonString = text;
    // Set after the reset, which clears it. It holds off further offers until SetMessageData or
    // another reset clears it.
    checkingOffer = true;
    AnalyticsController::SendLiveOpsHealthAnalytics("Event Queued");
    AnalyticsController::SendLiveOpsHealthAnalytics("Event Valid");
    DatabaseManager::SetString(Constants::LiveOpsEventJsonData, jsonString);
    std::optional<EventTypes> kind = ParseEventTypes(jsonClass->Reward_Type);
    if (!kind) throw std::runtime_error("unknown offer kind " + jsonClass->Reward_Type);
    action = *kind;
    helpshiftButtonText.clear();
    StopImageWait();
    if (engine::Component* runner = Runner()) {
      imageWaitHost_ = runner;
      imageWait_ = runner->StartCoroutine(DownloadImages(""));
    }
    // The bundle is raised as soon as it is queued instead of at the claim, and
    // PerformActionOnOfferButton leaves it out so that it is not raised a second time there.
    if (action == EventTypes::Holiday_Bundle_Reward_Event) SetAndFireHolidayBundleData();
  } catch (const std::exception& error) {
    ResetOfferData();
    HideOfferIcon();
    checkingOffer = false;
    ErrorReport(error.what());
  }
}

// --- Images -----------------------------------------------------------------------------------

std::filesystem::path LiveOpsContoller::CachedImagePath(const std::string& name) {
  // Leading slashes have to go: joining a folder with a path such as "/icon.png" would discard the
  // folder and give the absolute path.
  std::string file = name;
  while (!file.empty() && file.front() == '/') file.erase(file.begin());
  return engine::Paths::PersistentDataFolder() / file;
}

engine::Texture LiveOpsContoller::LoadTextureFromFile(const std::filesystem::path& path) {
  engine::Texture texture(1, 1);
  std::ifstream in(path, std::ios::binary);
  if (!in) return texture;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  engine::Png::Decode(bytes, texture);
  return texture;
}

bool LiveOpsContoller::SaveTextureToFile(const engine::Texture& texture, const std::string& fileName) {
  const std::vector<std::uint8_t> bytes = engine::Png::Encode(texture);
  if (bytes.empty()) return false;
  // Written under a temporary name and then renamed, so a write that fails part-way leaves the
  // earlier picture in place. The inner scope closes the stream, which hands over its buffer,
  // before the rename.
  const std::filesystem::path path = CachedImagePath(fileName);
  const std::filesystem::path temporary = path.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) engine::Log::Error(fmt::format("Could not store the live-ops picture {}: {}", fileName, ec.message()));
  return !ec;
}

namespace {

std::shared_ptr<const engine::ui::Sprite> CachedOrPlaceholder(const std::filesystem::path& path, const std::string& name,
                                                             const char* placeholder) {
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    engine::Texture texture = LiveOpsContoller::LoadTextureFromFile(path);
    // LoadTextureFromFile gives a 1 by 1 texture when it cannot open the file, so that size counts
    // as no picture and the placeholder is used.
    if (texture.width() > 1 || texture.height() > 1)
      return engine::ui::Sprite::Create(name, std::make_shared<const engine::Texture>(std::move(texture)));
  }
  return engine::ui::Sprites::Find(placeholder);
}

}  // namespace

void LiveOpsContoller::LoadCoverImageFromStorage() {
  coverImageSprite = CachedOrPlaceholder(CachedImagePath(coverImage), "LiveOpsCover", kCoverPlaceholder);
}

void LiveOpsContoller::LoadIconImageFromStorage() {
  iconImageSprite = CachedOrPlaceholder(CachedImagePath(iconImage), "LiveOpsIcon", kIconPlaceholder);
}

// The error_code overload does not throw, so a file that cannot be removed is passed over and the
// other is still tried.
void LiveOpsContoller::DeleteCachedImages() {
  std::error_code ec;
  std::filesystem::remove(CachedImagePath(coverImage), ec);
  std::filesystem::remove(CachedImagePath(iconImage), ec);
}

engine::Routine LiveOpsContoller::DownloadImages(const std::string& url) {
  (void)url;
  // Clears the flag when the routine's frame is destroyed, whether it ran to its end or was
  // stopped during a wait.
  struct Running {
    bool& flag;
    explicit Running(bool& f) : flag(f) { flag = true; }
    ~Running() { flag = false; }
  } running(imageWaitRunning_);
  coverImageSprite = engine::ui::Sprites::Find(kCoverPlaceholder);
  iconImageSprite = engine::ui::Sprites::Find(kIconPlaceholder);
  // Looks once a second, kImageWaitSeconds times at most. The two flags are set from outside; this
  // routine only polls them, and one picture alone is not enough.
  for (int i = 0; i < kImageWaitSeconds; ++i) {
    co_await engine::WaitForSeconds(1.0);
    if (iconImageDownloaded && coverDownloaded) {
      LoadCoverImageFromStorage();
      LoadIconImageFromStorage();
      AnalyticsController::SendLiveOpsImpressionAnalytics(jsonClass ? jsonClass->EventId : "-1", float(WoolLevel()));
      SetMessageData();
      ShowIconImage();
      co_return;
    }
  }
  // Running out of time does not cancel the offer: it starts with the placeholders set above. The
  // cached files are deleted so that ReloadOffer does not later pick up half a pair or an earlier
  // offer's pictures.
  ErrorReport("Failed to Download Image");
  AnalyticsController::SendLiveOpsDownloadFailedAnalytics("Event Failed");
  DeleteCachedImages();
  AnalyticsController::SendLiveOpsImpressionAnalytics(jsonClass ? jsonClass->EventId : "-1", float(WoolLevel()));
  SetMessageData();
  ShowIconImage();
}

// --- Claim, countdown ------------------------------------------------------------------------

engine::Component* LiveOpsContoller::Runner() const { return Views(); }

void LiveOpsContoller::StartCountdown() {
  // The flag tells that a countdown was started, the handle that its host still exists. If the
  // host is gone, a new countdown starts on the present view controller.
  if (countdownRunning_ && countdownHost_) return;
  if (engine::Component* runner = Runner()) {
    countdownHost_ = runner;
    countdown_ = runner->StartCoroutine(UpdateExpiry());
  }
}

void LiveOpsContoller::StopCountdown() {
  // A host that no longer exists leaves nothing to stop; the handle and the flag are cleared all
  // the same.
  if (engine::Component* host = countdownHost_.Get(); host && countdown_) host->StopCoroutine(countdown_);
  countdown_ = {};
  countdownRunning_ = false;
}

void LiveOpsContoller::StopImageWait() {
  if (engine::Component* host = imageWaitHost_.Get(); host && imageWait_) host->StopCoroutine(imageWait_);
  imageWait_ = {};
  imageWaitRunning_ = false;
}

// Time runs only once the offer is claimed; until then the routine idles. Each second is saved, so
// a restart goes on from the last count. From 5400, the 5400th step reaches 0 with the offer still
// on, and the next one, -1, resets it.
engine::Routine LiveOpsContoller::UpdateExpiry() {
  struct Running {
    bool& flag;
    explicit Running(bool& f) : flag(f) { flag = true; }
    ~Running() { flag = false; }
  } running(countdownRunning_);
  for (;;) {
    co_await engine::WaitForSeconds(1.0);
    if (!DatabaseManager::GetBool(Constants::OfferClaimed, false)) continue;
    --expiryTime;
    DatabaseManager::SetInt(Constants::ExpiryTime, expiryTime);
    if (expiryTime < 0) {
      // Cleared first because ResetOfferData calls StopCountdown, which would otherwise stop the
      // very routine that is running here.
      countdown_ = {};
      ResetOfferData();
      co_return;
    }
  }
}

void LiveOpsContoller::SetEventMultiplier(float multiplier) {
  DatabaseManager::SetFloat(Constants::EventMultiplier, multiplier);
  currentMultiplier = multiplier;
}

void LiveOpsContoller::SetSimpleRewardEvent(float reward) {
  DatabaseManager::SetFloat(Constants::simpleReward, reward);
  simpleReward = reward;
}

void LiveOpsContoller::SetHolidayBundleEvent(const std::string& productId) {
  DatabaseManager::SetString(Constants::HolidayBundle, productId);
  HolidayBundleReward = productId;
}

// Joins the odds in the fixed order 2x, 3x, 4x, 8x, for example "0.4,0.3,0.2,0.1". A missing one
// throws before anything is saved, so no partial list is stored.
void LiveOpsContoller::SetWheelProbability(const LiveOpsData& record) {
  std::string odds;
  for (std::string_view key : {Constants::WheelProbability_2x, Constants::WheelProbability_3x,
                               Constants::WheelProbability_4x, Constants::WheelProbability_8x}) {
    std::optional<float> value = record.Reward(key);
    if (!value) throw std::runtime_error(fmt::format("the wheel offer has no \"{}\"", key));
    if (!odds.empty()) odds += ",";
    odds += fmt::format("{}", *value);
  }
  DatabaseManager::SetString(Constants::Probability, odds);
}

void LiveOpsContoller::PerformActionOnOfferButton() {
  if (!jsonClass) {
    ResetOfferData();
    return;
  }
  // A copy, because a listener on the raised channel may reset the offer and drop jsonClass, while
  // the event id is still needed at the end.
  const LiveOpsData record = *jsonClass;
  DatabaseManager::SetBool(Constants::OfferClaimed, true);
  try {
    if (IsEvent(EventTypes::Spin_Wheel_Probability_Event)) {
      SetWheelProbability(record);
    } else {
      // The figures are stored before the channel is raised below, so listeners can read them. A
      // missing figure falls back to one without effect: a reward of 0 or a multiplier of 1.
      switch (action) {
        case EventTypes::Spirit_Wool_Reward_Event:
        case EventTypes::Golden_Wool_Reward:
        case EventTypes::Cash_Reward:
        case EventTypes::Lava_Gem_Reward_Event:
          SetSimpleRewardEvent(record.Reward(Constants::simpleReward).value_or(0.0f));
          break;
        case EventTypes::NewsEvent:
        case EventTypes::Holiday_Bundle_Reward_Event:
          break;
        case EventTypes::OpenURLEvent:
          if (IsWebAddress(record.OpenURL))
            engine::Device::Current().OpenURL(record.OpenURL);
          else
            engine::Log::Error("The live-ops offer's address is not a web page; it is not opened: " +
                               engine::Device::LoggedURL(record.OpenURL));
          break;
        default:
          SetEventMultiplier(record.Reward(Constants::EventMultiplier).value_or(1.0f));
          break;
      }
    }
  } catch (const std::exception& error) {
    // The claim goes on after a failure here: the channel is still raised and the countdown still
    // starts.
    engine::Log::Error(fmt::format("The live-ops claim could not store its figures: {}", error.what()));
  }
  if (action != EventTypes::Holiday_Bundle_Reward_Event) FireLiveOpsEvent(action);
  StartCountdown();
  AnalyticsController::SendLiveOpsEngagementAnalytics(record.EventId, WoolLevel());
}

void LiveOpsContoller::SetAndFireHolidayBundleData() {
  if (jsonClass) SetHolidayBundleEvent(jsonClass->ProductID);
  HolidayBundleEvent.Raise();
}

// Pays all four rewards or none: the figures and both controllers are checked before the first
// payment, so a bundle with one key missing pays nothing.
void LiveOpsContoller::HolidayBundleRewardCallback() {
  if (!jsonClass) {
    engine::Log::Warning("The holiday bundle was granted with no live-ops offer on: nothing paid");
    return;
  }
  const LiveOpsData& record = *jsonClass;
  const std::optional<float> goldenWool = record.Reward("goldenwool"), cash = record.Reward("cash"),
                             spiritWool = record.Reward("spiritwool"), biscuits = record.Reward("goldenbiscuit");
  if (!goldenWool || !cash || !spiritWool || !biscuits) return;
  GameController* game = Game();
  ViewController* views = Views();
  RewardViewController* fly = views ? views->rewardViewController.Get() : nullptr;
  CurrencyController* currencies = game ? game->currencyController.Get() : nullptr;
  if (!fly || !currencies) return;
  fly->AnimateReward(double(*cash), RewardType::Cash);
  // Biscuits go straight to the currencies, without the reward animation the other three use.
  // Biscuits and spirit wool are paid in whole units, so 2.9 pays 2.
  currencies->AddReward(RewardType::GoldenBiscuit, std::trunc(double(*biscuits)));
  fly->AnimateReward(double(*goldenWool), RewardType::GoldenWool);
  fly->AnimateReward(std::trunc(double(*spiritWool)), RewardType::SpiritWool);
}
