/*
 * Loads the game's data tables and hands their rows to the controllers of the current game load.
 * LoadData picks the text, a downloaded copy if one is there and deciphers, else the built-in
 * resource, and LoadDataUsingCSV finds each section's handler in AllMetaTables and calls it for
 * each row. Apart from two that drop their rows, a handler checks the cells, builds one record and
 * gives it to a controller reached through GameController, which must exist by then. With
 * unitTesting set the same checks run but nothing is handed on.
 */
#include "game/core/MetaLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Crypto.h"
#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Resources.h"
#include "game/core/CryptoString.h"
#include "game/core/GameController.h"
#include "game/core/GameMetaData.h"
#include "game/core/IsoPositionController.h"
#include "game/core/TableCells.h"
#include "game/farm/DeliveryPackageController.h"
#include "game/farm/DogHouseController.h"
#include "game/farm/DroneMetaData.h"
#include "game/offers/DailyRewardMetaData.h"
#include "game/offers/PermitShopController.h"
#include "game/offers/PiggyBankController.h"
#include "game/offers/SpinWheelController.h"
#include "game/offers/TapjoySurveyController.h"
#include "game/offers/VideoAdsController.h"
#include "game/online/NewsController.h"
#include "game/online/Rillwatch.h"
#include "game/progression/IsoMapExpansionController.h"
#include "game/progression/MissionMetaData.h"
#include "game/progression/PrestigeController.h"

namespace {

using Cells = MetaLoader::Cells;

constexpr const char* kIncomplete = "Invalid or incomplete file";

// Set when a broken cached copy could not be deleted: reading it again would fail again and
// restart the game load for ever.
bool cachedCopySetAside = false;

// The text the last complete load read, and whether it was the downloaded copy; its MD5 is
// worked out only when asked for.
struct LastLoad {
  // False also when a downloaded copy was there but could not be deciphered, since the text then
  // came from the built-in tables.
  bool downloaded = false;
  std::shared_ptr<const std::string> text;
};
// LoadData replaces this only after a complete load outside unit testing, so a failed attempt
// leaves the previous answer in place.
LastLoad& Last() {
  static LastLoad last;
  return last;
}

// The message is built by the caller before the test here, so callers that would have to format
// one check IsDebugBuild themselves first.
void DebugLog(std::string_view message) {
  if (engine::Log::IsDebugBuild()) engine::Log::Info(message);
}

void Report(std::string_view message) {
  Rillwatch::doSendAnalytic(engine::LogType::Error, fmt::format("Stack Trace: {0}, {1}", "", message));
}

// LoadData calls this outside the try block that guards parsing, so a missing resource reaches its
// caller as an exception, in unit testing too.
std::string BuiltInText() {
  auto text = engine::Resources::Current().LoadText(MetaLoader::kResourceName);
  if (!text) throw MetaDataError(fmt::format("the built-in data tables \"{}\" are missing", MetaLoader::kResourceName));
  return std::move(*text);
}

// --- Cells, each failure naming its cell ---

template <class F>
auto ReadCell(Cells cells, std::size_t index, F read) {
  const std::string_view cell = TableCells::At(cells, index);
  try {
    return read(cell);
  } catch (const engine::FormatError& e) {
    throw engine::FormatError(fmt::format("cell {}: {}", index, e.what()));
  }
}
// Number cells with the sign their row needs (see TableCells::Sign); float cells are also
// held to TableCells::kFloatLimit.
using Sign = TableCells::Sign;
// The two differ at zero: kPositive refuses it, while kNotNegative lets it through for rows where
// nothing is a real value, such as a free item or a reward that is never drawn.
constexpr Sign kPositive = Sign::Positive;
constexpr Sign kNotNegative = Sign::NotNegative;
int Int(Cells c, std::size_t i, Sign sign = Sign::Any) {
  return ReadCell(c, i, [sign](std::string_view cell) { return TableCells::ToInt(cell, sign); });
}
float Float(Cells c, std::size_t i, Sign sign = Sign::Any) {
  return ReadCell(c, i, [sign](std::string_view cell) { return TableCells::ToFloat(cell, sign); });
}
double Double(Cells c, std::size_t i, Sign sign = Sign::Any) {
  return ReadCell(c, i, [sign](std::string_view cell) { return TableCells::ToDouble(cell, sign); });
}
bool Flag(Cells c, std::size_t i) { return ReadCell(c, i, TableCells::ToFlag); }
bool FlagOne(Cells c, std::size_t i) { return ReadCell(c, i, TableCells::ToFlagOne); }
std::string Text(Cells c, std::size_t i) { return std::string(TableCells::At(c, i)); }
glm::vec3 Vector(Cells c, std::size_t i) { return ReadCell(c, i, TableCells::ToVector3); }
std::vector<int> IntList(Cells c, std::size_t i) { return ReadCell(c, i, TableCells::ToIntList); }

// The controller of the current game load that keeps a section's rows.
template <class Ref>
auto& Receiver(Ref GameController::*field, const char* name) {
  // Looked up again for each row instead of being kept, so the rows go to the controllers of the
  // game load now running. The handlers ask for it only outside unit testing, which is why a unit
  // test needs no controllers at all.
  const Ref& receiver = GameController::SharedInstance().*field;
  if (!receiver) throw MetaDataError(fmt::format("no {} was created to receive the rows", name));
  return *receiver;
}
GameMetaData& MetaData() { return Receiver(&GameController::gameMetaData, "GameMetaData"); }
IsoPositionController& Positions() { return Receiver(&GameController::isoPositionController, "IsoPositionController"); }
DroneMetaData& Drones() { return Receiver(&GameController::droneMetaData, "DroneMetaData"); }
DeliveryPackageController& Packages() {
  return Receiver(&GameController::deliveryPackageController, "DeliveryPackageController");
}
VideoAdsController& VideoAds() { return Receiver(&GameController::videoAdsController, "VideoAdsController"); }

// --- Shared row shapes ---

std::shared_ptr<PositionData> ReadPosition(Cells c) {
  auto d = std::make_shared<PositionData>();
  d->level = Int(c, 0);
  d->position = Vector(c, 1);
  d->rotation = Vector(c, 2);
  d->warningPosition = Vector(c, 3);
  d->warningRotation = Vector(c, 4);
  return d;
}

// Cells 0 to 9 of both bird tables.
std::shared_ptr<DroneData> ReadDrone(Cells c) {
  // The two tables part after cell 9. The caller reads the rest itself: the stork's builder
  // percentage is in cell 10, the eagle's in cell 12 behind two boost times.
  auto d = std::make_shared<DroneData>();
  d->Level = Int(c, 0);
  d->SpawnTimeMin = Float(c, 1, kPositive);
  d->SpawnTimeMax = Float(c, 2, kPositive);
  d->PremiumRewardPercentage = Float(c, 3, kNotNegative);
  d->CashRewardSmallPercentageFarmValue = Float(c, 4, kNotNegative);
  d->CashRewardSmallProbability = Float(c, 5, kNotNegative);
  d->CashRewardMediumPercentageFarmValue = Float(c, 6, kNotNegative);
  d->CashRewardMediumProbability = Float(c, 7, kNotNegative);
  d->CashRewardHugePercentageFarmValue = Float(c, 8, kNotNegative);
  d->CashRewardHugeProbability = Float(c, 9, kNotNegative);
  return d;
}

// A weighted reward; a whole-number quantity where the table says so.
std::shared_ptr<RewardData> ReadWeighted(Cells c, bool wholeQuantity) {
  auto d = std::make_shared<RewardData>();
  // The record stores a float either way, so whole quantities above 16,777,216 may lose their last
  // digits.
  d->RewardQuantity = wholeQuantity ? float(Int(c, 0, kNotNegative)) : Float(c, 0, kNotNegative);
  d->Probability = Float(c, 1, kNotNegative);
  return d;
}

// A builder reward by wool level; a whole-number level where the table says so.
std::shared_ptr<RewardData> ReadBuilder(Cells c, bool wholeLevel) {
  auto d = std::make_shared<RewardData>();
  d->WoolLevel = wholeLevel ? float(Int(c, 0, kNotNegative)) : Float(c, 0, kNotNegative);
  d->RewardQuantity = Float(c, 1, kNotNegative);
  return d;
}

// Positive counts of cost cells; a negative count cannot size a cost list.
int Count(Cells c, std::size_t i) {
  const int count = Int(c, i);
  // Zero passes and gives an empty cost list. A negative count must stop here because the callers
  // convert it to std::size_t, where -1 would become the largest value there is.
  if (count < 0) throw engine::FormatError(fmt::format("cell {}: a count of {} is negative", i, count));
  return count;
}

// Works in one pass from left to right into a new string, so a long text is not shifted at each
// match and replaced characters are not searched again. The search string must not be empty: an
// empty match would leave start where it was and the loop would not end.
std::string ReplaceAll(std::string text, std::string_view from, char to) {
  std::size_t at = text.find(from);
  if (at == std::string::npos) return text;
  std::string out;
  out.reserve(text.size());
  std::size_t start = 0;
  for (; at != std::string::npos; at = text.find(from, start)) {
    out.append(text, start, at - start);
    out += to;
    start = at + from.size();
  }
  out.append(text, start, std::string::npos);
  return out;
}

}  // namespace

// Maps a section's name, as FirstCell returns it, to the function that reads its rows; the
// spelling must match exactly, and the house upgrades are listed without brackets. The map is
// built once, on the first call. Its entries are also the list of required sections: adding one
// here makes LoadDataUsingCSV refuse a text that has no rows for it. That holds as well for the
// sections whose handlers drop their rows, so those must stay in the text.
const OrderedMap<std::string, MetaLoader::RowHandler>& MetaLoader::AllMetaTables() {
  static const OrderedMap<std::string, RowHandler> tables = [] {
    OrderedMap<std::string, RowHandler> t;
    t.Add("HOUSE UPGRADES", &LoadHouseUpgrades);
    t.Add("[VEHICLE UPGRADES]", &LoadVehiclesUpgrades);
    t.Add("[COMMON RESEARCHES]", &LoadCommonResearch);
    t.Add("[COMMON RESEARCHES TIER UNLOCKING]", &LoadCommonResearchTierUnlock);
    t.Add("[EPIC RESEARCHES]", &LoadEpicResearch);
    t.Add("[WOOL LEVEL UPGRADE]", &LoadWoolLevelUpgrade);
    t.Add("[HUD INACTIVITY ANIMATION TIME]", &LoadHUDInactivity);
    t.Add("[SILOS INFO]", &LoadSilosInfo);
    t.Add("[HOUSE POSITIONS]", &LoadHousePositions);
    t.Add("[SHIPPING DEPOT POSITIONS]", &LoadShippingDepotPositions);
    t.Add("[TROPHY CABNET POSITIONS]", &LoadTrophyCabnetPositions);
    t.Add("[RESEARCH CENTER POSITIONS]", &LoadResearchCenterPositions);
    t.Add("[STORK REWARD]", &LoadDroneData);
    t.Add("[EAGLE REWARD]", &LoadEliteDroneData);
    t.Add("[STORK PREMIUM REWARD]", &LoadDronePremiunRewardData);
    t.Add("[EAGLE PREMIUM REWARD]", &LoadEliteDronePremiunRewardData);
    t.Add("[STORK BUILDER REWARD]", &LoadDroneBuilderRewardData);
    t.Add("[EAGLE BUILDER REWARD]", &LoadEliteDroneBuilderRewardData);
    t.Add("[DAILY LOGIN BONUS]", &LoadDailyBonusValues);
    t.Add("[DELIVERY PACKAGE]", &LoadDeliveryPackageValues);
    t.Add("[NEWS INCOMING PERCENTAGE]", &LoadNewsFrequencyValues);
    t.Add("[DELIVERY GIFT EPIC TABLE]", &LoadDeliveryEpicRewardsValues);
    t.Add("[DELIVERY GIFT COMMON TABLE]", &LoadDeliveryCommonRewardsValues);
    t.Add("[DELIVERY GIFT BUILDER TABLE]", &LoadDeliveryBuilderRewardsValues);
    t.Add("[ADS DATA]", &LoadAdsValues);
    t.Add("[Sponsord Link]", &LoadSponsorValues);
    t.Add("[ADS GIFT COMMON TABLE]", &LoadAdsCommonRewardsValues);
    t.Add("[ADS GIFT EPIC TABLE]", &LoadAdsEpicRewardsValues);
    t.Add("[ADS GIFT BUILDER TABLE]", &LoadAdsBuilderRewardsValues);
    t.Add("[MISSIONS TABLE]", &LoadMissionsValues);
    t.Add("[SNOW]", &UpdateSnowData);
    t.Add("[PERMITS]", &UpdatePermitData);
    t.Add("[DRAGONS]", &UpdateDogData);
    t.Add("[FORKLIFTERS]", &UpdateForkLifterData);
    t.Add("[SPINWHEEL]", &UpdateSpinWheelData);
    t.Add("[BANKLEVELS]", &UpdateBankLevelData);
    t.Add("[PRESTIGE]", &UpdatePrestigeData);
    t.Add("[TROPHY CABNET]", &LoadTrophyCabnets);
    t.Add("[TROPHY CABNET GOALS]", &LoadTrophyCabnetGoals);
    t.Add("[BASE BUILDING]", &LoadBaseBuilding);
    t.Add("[BANK ORB ADDITIONS]", &LoadOrbBankRewardData);
    return t;
  }();
  return tables;
}

// The persistent folder stands in where the platform gives no temporary cache folder. Whoever
// stores a downloaded copy has to use this same path for LoadData to find it.
std::filesystem::path MetaLoader::GetPathForDownloadMeta() {
  std::filesystem::path folder = engine::Paths::TemporaryCacheFolder();
  if (folder.empty()) folder = engine::Paths::PersistentDataFolder();
  return folder / kCachedFileName;
}

// Lets the next LoadData try the cached copy again after one that could not be deleted had been
// set aside. What Last remembers is not touched.
void MetaLoader::Reset() { cachedCopySetAside = false; }

bool MetaLoader::LastLoadWasDownloaded() { return Last().downloaded; }

// Empty until a load has completed. The hash covers the text before NormaliseDownloadedText
// changed it, so it can differ from a hash of the text that was parsed.
std::string MetaLoader::LastLoadedMd5() { return Last().text ? engine::Crypto::Md5Hex(*Last().text) : std::string(); }

// Turns line breaks that arrived as written-out escapes, a backslash followed by a letter, into
// real ones, and removes all double quotes, so a cell cannot carry a quote through. A text with
// neither character comes back unchanged.
std::string MetaLoader::NormaliseDownloadedText(std::string text) {
  if (text.find('\\') != std::string::npos) {
    // The pairs go before the single \n. Were that replaced first, a written-out \r\n would leave
    // its \r behind at the end of the line, as part of the last cell.
    text = ReplaceAll(std::move(text), "\\n\\r", '\n');
    text = ReplaceAll(std::move(text), "\\r\\n", '\n');
    text = ReplaceAll(std::move(text), "\\n", '\n');
  }
  if (text.find('"') != std::string::npos) std::erase(text, '"');
  return text;
}

// Returns true when a complete set of tables was read. In unit testing, tables that do not load
// give false and nothing else happens. Otherwise a failure while a cached copy was present deletes
// that copy, or sets it aside, and returns false, so that another call reads the built-in tables;
// a failure with no cached copy in play is thrown on. Rows handed over before the failure are not
// taken back, so another attempt needs fresh controllers: a level added twice to the position
// tables throws.
bool MetaLoader::LoadData(bool unitTest) {
  // The handlers receive nothing but their cells, so the mode reaches them through this static
  // member. It keeps its value after the call, until the next LoadData sets it.
  unitTesting = unitTest;
  const std::filesystem::path path = GetPathForDownloadMeta();
  if (engine::Log::IsDebugBuild()) DebugLog("METADATAPATH : " + path.string());
  engine::Files& files = engine::Files::Current();
  const bool cached = !cachedCopySetAside && files.FileExists(path);

  std::string text;
  bool deciphered = false;
  if (cached) {
    try {
      const std::string stored = files.ReadText(path);
      DebugLog("Loading data from downloaded meta file");
      text = CryptoString::Decrypt(stored);
      deciphered = true;
    } catch (const std::exception& e) {
      // An unreadable copy is as useless as an undecipherable one; the copy stays for the
      // back-end client to replace. The report queue may be unset, so the log tells too.
      engine::Log::Warningf(
          "The downloaded data tables \"{}\" could not be deciphered ({}); the built-in tables are used", path.string(),
          e.what());
      Report(e.what());
    }
    // Kept outside the catch block, so that an error from the built-in text is not raised while
    // the first one is still being handled.
    if (!deciphered) {
      text = BuiltInText();
      DebugLog("Loading data from resources meta file");
    }
  } else {
    text = BuiltInText();
    DebugLog("Loading data from resources meta file");
  }
  // Copied before the text is normalised, because LastLoadedMd5 must describe the tables as they
  // were deciphered and not as they were repaired for parsing.
  auto read = std::make_shared<const std::string>(text);
  if (cached) text = NormaliseDownloadedText(std::move(text));

  try {
    if (text.empty()) {
      DebugLog("metaData data not found");
      throw MetaDataError(kIncomplete);
    }
    if (!LoadDataUsingCSV(text)) throw MetaDataError(kIncomplete);
  } catch (const std::exception& e) {
    // Leaves before the report and the deletion, so a trial parse neither sends analytics nor
    // removes the player's cached copy.
    if (unitTesting) return false;
    Report(e.what());
    // With no cached copy to blame, the built-in tables themselves are at fault and a retry would
    // read the same text again.
    if (!cached) throw;
    engine::Log::Warningf("The data tables do not load ({}); the downloaded copy \"{}\" is deleted", e.what(),
                          path.string());
    try {
      files.Delete(path);
    } catch (const std::exception& deleteFailure) {
      engine::Log::Error(fmt::format(
          "The broken cached data tables could not be deleted ({}); the built-in tables are used for the rest of "
          "this run",
          deleteFailure.what()));
      cachedCopySetAside = true;
    }
    return false;
  }
  // Uses deciphered and not cached: when the copy was present but unreadable, the text in read is
  // the built-in one.
  if (!unitTesting) Last() = {deciphered, std::move(read)};
  return true;
}

// Reads blocks made of a name line, a header line, rows and an end line. Returns true only if each
// known section handed on rows from exactly one block; a row that its handler refuses ends the
// parse at once with MetaDataError. Rows go out while the text is still being read, so a false
// result can come after many have been delivered.
bool MetaLoader::LoadDataUsingCSV(std::string_view data) {
  const auto& tables = AllMetaTables();
  // Blocks of each section that handed on rows: a complete text has exactly one of each.
  std::vector<int> runs(tables.Size(), 0);
  TableCells::LineReader lines(data);
  // Refilled for each row. The cells are views and not copies, so a handler that keeps text must
  // copy it, as Text does.
  std::vector<std::string_view> cells;
  while (const auto sectionLine = lines.Next()) {
    const std::string_view name = TableCells::FirstCell(*sectionLine);
    // A name that is not in the map is no error: its block is still read to the end line, row by
    // row, so that the next section starts in the right place.
    const std::size_t index = tables.IndexOf(name);
    bool headerSkipped = false;
    bool counted = false;
    while (const auto line = lines.Next()) {
      // Tested before the header is skipped; otherwise a block that ends right after its name
      // would lose its end line as the header and run on into the next section.
      if (TableCells::IsEndLine(*line)) break;
      if (!headerSkipped) {
        headerSkipped = true;
        continue;
      }
      if (index == tables.npos) {
        if (engine::Log::IsDebugBuild()) DebugLog(fmt::format("Invalid Section ID{}", name));
        continue;
      }
      // Counted at the first row after the header, so a block holding only a header still leaves
      // its section missing. Two blocks with rows make the count 2 and the section is reported as
      // repeated, however many rows each has.
      if (!counted) {
        ++runs[index];
        counted = true;
      }
      TableCells::Split(*line, cells);
      try {
        tables.EntryAt(index).second(cells);
      } catch (const std::exception& e) {
        throw MetaDataError(fmt::format("{} line {}: {}", name, lines.LineNumber(), e.what()));
      }
    }
  }

  std::vector<std::string> missing, repeated;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (runs[i] == 0) missing.push_back(tables.EntryAt(i).first);
    if (runs[i] > 1) repeated.push_back(tables.EntryAt(i).first);
  }
  if (missing.empty() && repeated.empty()) return true;
  engine::Log::Warning(fmt::format("The data tables are incomplete: no rows for {}; rows in more than one place for {}",
                                   missing.empty() ? "none" : fmt::format("{}", fmt::join(missing, ", ")),
                                   repeated.empty() ? "none" : fmt::format("{}", fmt::join(repeated, ", "))));
  // LoadData turns this into the same MetaDataError as an empty text; the names of the sections
  // are found only in the warning above.
  return false;
}

// --- Row handlers ---

void MetaLoader::LoadHouseUpgrades(Cells c) {
  auto d = std::make_shared<HouseData>();
  d->Level = Int(c, 0);
  d->Capacity = Double(c, 1, kPositive);
  d->UpgradeCost1 = Double(c, 2, kPositive);
  d->UpgradeCost2 = Double(c, 3, kPositive);
  d->UpgradeCost3 = Double(c, 4, kPositive);
  d->UpgradeCost4 = Double(c, 5, kPositive);
  // The record is built in full before this test, so unit testing finds bad cells just as a real
  // load does. The other handlers that read their cells keep the same order.
  if (!unitTesting) MetaData().AddHouseUpgradeModel(std::move(d));
}

void MetaLoader::LoadVehiclesUpgrades(Cells c) {
  auto d = std::make_shared<VehicleData>();
  d->Level = Int(c, 0);
  d->Capacity = Int(c, 1, kPositive);
  // The row's own length decides the number of costs: five cells give three, from cells 2, 3 and
  // 4.
  d->UpgradeCost.reserve(c.size() - 2);
  for (std::size_t i = 2; i < c.size(); ++i) d->UpgradeCost.push_back(Double(c, i, kPositive));
  if (!unitTesting) MetaData().AddVehicleUpgradeModel(std::move(d));
}

void MetaLoader::LoadCommonResearch(Cells c) {
  auto d = std::make_shared<ResearchData>();
  d->id = Int(c, 0);
  d->researchType = Int(c, 1);
  d->tierId = Int(c, 2);
  d->displayName = Text(c, 3);
  d->factor = Float(c, 4, kPositive);
  d->factorType = Int(c, 5);
  const int total = Count(c, 6);
  d->totalUpgrades = float(total);
  // The row may hold fewer costs than it announces. With a total of 5 and 10 cells, 10 - 7 = 3
  // costs are read while totalUpgrades stays 5, so code that walks upgradeCost must go by its size
  // and not by totalUpgrades.
  const std::size_t present = std::min(std::size_t(total), c.size() - 7);
  d->upgradeCost.reserve(present);
  for (std::size_t i = 0; i < present; ++i) d->upgradeCost.push_back(Double(c, 7 + i, kPositive));
  // Costs the row lacks are skipped, one note each.
  if (engine::Log::IsDebugBuild())
    for (std::size_t i = present; i < std::size_t(total); ++i)
      DebugLog(fmt::format("Found{}{}", d->displayName, d->id));
  if (!unitTesting) MetaData().AddCommonResearch(std::move(d));
}

void MetaLoader::LoadCommonResearchTierUnlock(Cells c) {
  const int tier = Int(c, 0);
  const int count = Int(c, 1, kNotNegative);
  if (!unitTesting) MetaData().AddCommonResearchToUnlockTier(tier, count);
}

void MetaLoader::LoadEpicResearch(Cells c) {
  auto d = std::make_shared<ResearchData>();
  d->id = Int(c, 0);
  d->researchType = Int(c, 1);
  d->showResearch = Flag(c, 2);
  // Epic rows have no tier of their own: cell 2, the tier in a common row, is the show flag here,
  // so all of them get the same one.
  d->tierId = 10;
  d->displayName = Text(c, 3);
  d->factor = Float(c, 4, kPositive);
  d->factorType = Int(c, 5);
  const int total = Count(c, 6);
  d->totalUpgrades = float(total);
  // Capped by the row's length, so a huge count in the table cannot ask for a huge block of memory
  // before the cells are looked at.
  d->upgradeCost.reserve(std::min(std::size_t(total), c.size()));
  // Unlike the common researches, this goes by the announced total: 3 reads cells 7, 8 and 9.
  // Costs are parsed as int, which limits their size, and a double holds each of them exactly.
  for (int k = 0; k < total; ++k) d->upgradeCost.push_back(double(Int(c, 7 + std::size_t(k), kPositive)));
  if (!unitTesting) MetaData().AddEpicResearch(std::move(d));
}

void MetaLoader::LoadWoolLevelUpgrade(Cells c) {
  auto d = std::make_shared<LevelData>();
  d->Level = Int(c, 0);
  d->Value = Float(c, 1, kPositive);
  // The first level is open from the start: 0 to discover and unlock.
  d->DiscoveryValue = Double(c, 2, kNotNegative);
  d->UnlockValue = Double(c, 3, kNotNegative);
  if (!unitTesting) MetaData().AddLevelUpgradeModel(std::move(d));
}

void MetaLoader::LoadHUDInactivity(Cells c) {
  auto d = std::make_shared<HUDInactivityData>();
  d->ButtonId = Int(c, 0);
  d->buttonName = Text(c, 1);
  d->time = Float(c, 2, kPositive);
  if (!unitTesting) MetaData().AddHUDInactivityData(std::move(d));
}

void MetaLoader::LoadSilosInfo(Cells c) {
  auto d = std::make_shared<SiloData>();
  d->count = Int(c, 0);
  d->cost = Double(c, 1, kPositive);
  d->awayTime = Float(c, 2, kPositive);
  if (!unitTesting) MetaData().AddSiloPurchaseModel(std::move(d));
}

void MetaLoader::LoadHousePositions(Cells c) {
  auto d = ReadPosition(c);
  if (!unitTesting) Positions().AddHouseData(std::move(d));
}

void MetaLoader::LoadShippingDepotPositions(Cells c) {
  auto d = ReadPosition(c);
  // The depot's row is an ordinary position row with one more cell, which
  // GetShippingStayPointForLevel serves.
  d->vehicleStayLocalPosition = Vector(c, 5);
  if (!unitTesting) Positions().AddShippingDepotData(std::move(d));
}

// The trophy cabinet places its models itself; its rows are accepted and dropped.
void MetaLoader::LoadTrophyCabnetPositions(Cells) {}

void MetaLoader::LoadResearchCenterPositions(Cells c) {
  auto d = ReadPosition(c);
  if (!unitTesting) Positions().AddResearchCenterData(std::move(d));
}

void MetaLoader::LoadDroneData(Cells c) {
  auto d = ReadDrone(c);
  d->BuilderRewardPercentage = Float(c, 10, kNotNegative);
  if (!unitTesting) Drones().AddDroneData(std::move(d));
}

void MetaLoader::LoadEliteDroneData(Cells c) {
  auto d = ReadDrone(c);
  // The boost times push the builder percentage to cell 12; reading this row as a stork row would
  // take a time for a percentage.
  d->SpawnTimeMinInBoost = Float(c, 10, kPositive);
  d->SpawnTimeMaxInBoost = Float(c, 11, kPositive);
  d->BuilderRewardPercentage = Float(c, 12, kNotNegative);
  if (!unitTesting) Drones().AddEliteDroneData(std::move(d));
}

void MetaLoader::LoadDronePremiunRewardData(Cells c) {
  auto d = ReadWeighted(c, true);
  if (!unitTesting) Drones().AddRewardData(std::move(d));
}

void MetaLoader::LoadEliteDronePremiunRewardData(Cells c) {
  auto d = ReadWeighted(c, true);
  if (!unitTesting) Drones().AddEliteRewardData(std::move(d));
}

void MetaLoader::LoadDroneBuilderRewardData(Cells c) {
  auto d = ReadBuilder(c, true);
  if (!unitTesting) Drones().AddBuilderRewardData(std::move(d));
}

void MetaLoader::LoadEliteDroneBuilderRewardData(Cells c) {
  auto d = ReadBuilder(c, true);
  if (!unitTesting) Drones().AddEliteBuilderRewardData(std::move(d));
}

void MetaLoader::LoadDailyBonusValues(Cells c) {
  auto d = std::make_shared<DailyRewardData>();
  d->rewardID = Int(c, 0);
  d->rewardAmount = Int(c, 1, kNotNegative);
  d->rewardProbability = Float(c, 2, kNotNegative);
  if (!unitTesting) Receiver(&GameController::dailyRewardMetaData, "DailyRewardMetaData").AddRewardData(std::move(d));
}

void MetaLoader::LoadDeliveryPackageValues(Cells c) {
  auto d = std::make_shared<DeliveryPackageData>();
  d->level = Int(c, 0);
  d->minimunInterval = Float(c, 1, kPositive);
  d->maximumInterval = Float(c, 2, kPositive);
  d->commonRewardPercentage = Float(c, 3, kNotNegative);
  d->epicRewardPercentage = Float(c, 4, kNotNegative);
  d->builderRewardPercentage = Float(c, 5, kNotNegative);
  if (!unitTesting) Packages().SetDeliveryPackageData(std::move(d));
}

void MetaLoader::LoadNewsFrequencyValues(Cells c) {
  auto d = std::make_shared<NewsFrequencyData>();
  d->newsNumber = Int(c, 0);
  d->percentageFarmValueNeeded = Float(c, 1, kNotNegative);
  if (!unitTesting) Receiver(&GameController::newsController, "NewsController").SetNewsFrequencyData(std::move(d));
}

void MetaLoader::LoadDeliveryEpicRewardsValues(Cells c) {
  auto d = ReadWeighted(c, true);
  if (!unitTesting) Packages().AddEpicDeliveryReward(std::move(d));
}

void MetaLoader::LoadDeliveryCommonRewardsValues(Cells c) {
  // Common gifts may have a fractional quantity, such as 0.5; the epic table above takes whole
  // numbers only.
  auto d = ReadWeighted(c, false);
  if (!unitTesting) Packages().AddCommonDeliveryReward(std::move(d));
}

void MetaLoader::LoadDeliveryBuilderRewardsValues(Cells c) {
  auto d = ReadBuilder(c, true);
  if (!unitTesting) Packages().AddBuilderDeliveryReward(std::move(d));
}

void MetaLoader::LoadAdsValues(Cells c) {
  auto d = std::make_shared<AdsData>();
  d->minimunInterval = Float(c, 0, kPositive);
  d->maximumInterval = Float(c, 1, kPositive);
  d->commonRewardPercentage = Float(c, 2, kNotNegative);
  d->epicRewardPercentage = Float(c, 3, kNotNegative);
  d->maxPerSession = Int(c, 4, kNotNegative);
  d->maxPerFarm = Int(c, 5, kNotNegative);
  d->builderRewardPercentage = Float(c, 6, kNotNegative);
  if (!unitTesting) VideoAds().SetAdsData(std::move(d));
}

void MetaLoader::LoadSponsorValues(Cells c) {
  auto d = std::make_shared<SponsorData>();
  d->id = Int(c, 0);
  d->enabled = FlagOne(c, 1);
  d->iconIndex = Int(c, 2);
  d->headerText = Text(c, 3);
  d->bodyText = Text(c, 4);
  d->link = Text(c, 5);
  d->showIndex = IntList(c, 6);
  // The table stores the enum's number, so renumbering Platforms would change what existing tables
  // mean. The same goes for the mission and building types cast below.
  d->platform = Platforms(Int(c, 7));
  if (!unitTesting) VideoAds().AddSponsordData(std::move(d));
}

void MetaLoader::LoadAdsCommonRewardsValues(Cells c) {
  auto d = ReadWeighted(c, false);
  if (unitTesting) return;
  // One record in two lists: the video offers and the surveys draw from the same table.
  VideoAds().AddCommonAdsReward(d);
  // Has to come second: the move empties d, and the video offers need it first.
  Receiver(&GameController::tapjoySurveyController, "TapjoySurveyController").AddCommonAdsReward(std::move(d));
}

void MetaLoader::LoadAdsEpicRewardsValues(Cells c) {
  auto d = ReadWeighted(c, false);
  if (!unitTesting) VideoAds().AddEpicAdsReward(std::move(d));
}

void MetaLoader::LoadAdsBuilderRewardsValues(Cells c) {
  auto d = ReadBuilder(c, false);
  if (!unitTesting) VideoAds().AddBuilderAdsReward(std::move(d));
}

void MetaLoader::LoadMissionsValues(Cells c) {
  auto d = std::make_shared<MissionData>();
  d->Id = Int(c, 0);
  d->Passive = FlagOne(c, 1);
  // Cell 2 is passed over, so the description comes from cell 3 and the later cells follow on from
  // there.
  d->Description = Text(c, 3);
  d->RewardType = ::RewardType(Int(c, 4));
  d->RewardQuantity = Double(c, 5, kNotNegative);  // the placeholder mission rewards nothing
  d->Type = MissionType(Int(c, 6));
  d->TargetValue = Double(c, 7, kPositive);
  if (!unitTesting) Receiver(&GameController::missionMetaData, "MissionMetaData").AddMissionData(std::move(d));
}

void MetaLoader::UpdateSnowData(Cells c) {
  auto d = std::make_shared<SnowData>();
  d->minimumDelayInterval = Float(c, 0, kPositive);
  d->maximumDelayInterval = Float(c, 1, kPositive);
  d->minimumLifeInterval = Float(c, 2, kPositive);
  d->maximumLifeInterval = Float(c, 3, kPositive);
  if (!unitTesting) MetaData().SetSnowData(std::move(d));
}

void MetaLoader::UpdatePermitData(Cells c) {
  auto d = std::make_shared<PermitData>();
  // Cell 0 is not read; the permit's own ID is in cell 1.
  d->permitID = Int(c, 1);
  d->permitStatus = Flag(c, 2);
  d->permitCost = Int(c, 3, kPositive);
  d->permitEpicID = Int(c, 4);
  if (!unitTesting) Receiver(&GameController::permitShopController, "PermitShopController").AddPermitData(std::move(d));
}

void MetaLoader::UpdateDogData(Cells c) {
  auto d = std::make_shared<DogData>();
  d->dogName = Text(c, 0);
  d->ID = Int(c, 1);
  d->status = Flag(c, 2);
  d->cost = Int(c, 3, kNotNegative);  // the first dog is free
  d->orderID = Int(c, 4);
  d->nestID = Int(c, 5);
  d->eggID = Int(c, 6);
  if (!unitTesting) Receiver(&GameController::dogHouseController, "DogHouseController").AddDogData(std::move(d));
}

// No forklift reads its tuning from the tables; the rows are accepted and dropped.
void MetaLoader::UpdateForkLifterData(Cells) {}

void MetaLoader::UpdateSpinWheelData(Cells c) {
  auto d = std::make_shared<SpinWheelData>();
  d->spinID = Int(c, 0);
  d->spinReward = Float(c, 1, kPositive);
  // A probability of 0 is allowed and keeps the entry in the table, while its reward must be above
  // 0.
  d->spinProbability = Float(c, 2, kNotNegative);
  if (!unitTesting) Receiver(&GameController::spinWheelController, "SpinWheelController").AddSpinData(std::move(d));
}

void MetaLoader::UpdateBankLevelData(Cells c) {
  auto d = std::make_shared<BankLevelData>();
  d->level = Int(c, 0);
  d->rewardPercentage = Float(c, 1, kNotNegative);
  d->incrementFactor = Float(c, 2, kNotNegative);
  if (!unitTesting)
    Receiver(&GameController::piggyBankController, "PiggyBankController").AddBankLevelData(std::move(d));
}

void MetaLoader::UpdatePrestigeData(Cells c) {
  auto d = std::make_shared<PrestigeData>();
  d->level = Int(c, 0);
  d->spiritWoolCount = Float(c, 1, kNotNegative);  // the first monument level needs none
  if (!unitTesting) Receiver(&GameController::prestigeController, "PrestigeController").AddMonumentData(std::move(d));
}

void MetaLoader::LoadTrophyCabnets(Cells c) {
  auto d = std::make_shared<TrophyCabnetData>();
  d->WoolID = Int(c, 0);
  d->Bronze = Double(c, 1, kPositive);
  d->Silver = Double(c, 2, kPositive);
  d->Gold = Double(c, 3, kPositive);
  d->Platinum = Double(c, 4, kPositive);
  // Accepts the type's name or its number. This cell does not go through ReadCell, so the error
  // below names the cell itself.
  const std::string_view type = TableCells::At(c, 5);
  const std::optional<TrophyCabnetEnum> parsed = ParseTrophyCabnetEnum(type);
  if (!parsed) throw engine::FormatError(fmt::format("cell 5: \"{}\" is not GoldenWool, SpiritWool, 0 or 1", type));
  d->Type = *parsed;
  if (!unitTesting) MetaData().AddTrophyCabnet(std::move(d));
}

void MetaLoader::LoadTrophyCabnetGoals(Cells c) {
  auto d = std::make_shared<TrophyCabnetGoals>();
  d->TrophyID = Int(c, 0);
  d->Goal = Int(c, 1, kPositive);
  if (!unitTesting) MetaData().AddTrophyCabnetGoal(std::move(d));
}

void MetaLoader::LoadBaseBuilding(Cells c) {
  auto d = std::make_shared<BaseExpansionBuildingData>();
  d->type = BaseBuildingType(Int(c, 0));
  d->maxLevels = Count(c, 1);
  d->upgradeCosts.reserve(std::min(std::size_t(d->maxLevels), c.size()));
  // With 3 levels this reads cells 2, 3 and 4. One cost is added per level, so a record that is
  // handed on has exactly maxLevels costs, which a common research does not promise.
  for (int k = 0; k < d->maxLevels; ++k) d->upgradeCosts.push_back(Double(c, 2 + std::size_t(k), kPositive));
  if (!unitTesting)
    Receiver(&GameController::isoMapExpansionController, "IsoMapExpansionController").AddBuildingsData(std::move(d));
}

void MetaLoader::LoadOrbBankRewardData(Cells c) {
  auto d = std::make_shared<OrbBankRewardData>();
  d->WoolID = Int(c, 0);
  // Zero is accepted here, for a wool that adds nothing to the bank.
  d->Reward = Double(c, 1, kNotNegative);
  if (!unitTesting) MetaData().AddOrbBankReward(std::move(d));
}
