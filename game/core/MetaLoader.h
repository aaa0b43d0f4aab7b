#pragma once
// Reads the data tables once per game load and hands every row, as its record, to the
// controller that keeps it (reached through GameController's fields). The text comes from
// the cached copy that the back-end client downloads and enciphers (CryptoString), when it
// exists and deciphers, else from the built-in resource "Files/metaData".
//
// Table text: lines split at LF, CR or CRLF, cells at every comma (no trimming, no quoting).
// A section is a name line (first cell), a header row (skipped), data rows and an "[END]"
// line; the next line is the next name line. A load is complete only when each of the 41
// sections handed on rows in exactly one run.
//
// Number cells must be finite and keep the sign their row needs (TableCells::Sign): a
// capacity, rate, value, cost or duration above zero, a share, weight, reward or count at
// least zero. A cell that breaks this is a row that does not parse.
//
// Failures: a cached copy that does not decipher is reported, logged as a warning, and the
// built-in text is used (the copy stays). A text that is incomplete, or a row that does not
// parse or repeats a key of a keyed table, is reported; then a cached copy is deleted (with a
// warning) and LoadData returns false (the caller loads again with fresh receivers, and reads
// the built-in text), while a failing built-in text raises MetaDataError. A cached copy that
// cannot be deleted is logged and ignored for the rest of the run, so the reload does not loop.

#include <cstddef>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/core/OrderedMap.h"

// A data-table load that failed; what() names the cause (with section and line for a row).
class MetaDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class MetaLoader {
 public:
  MetaLoader() = delete;

  using Cells = std::span<const std::string_view>;
  using RowHandler = void (*)(Cells cells);

  static constexpr const char* kResourceName = "Files/metaData";
  static constexpr const char* kCachedFileName = "metaData.txt";
  static constexpr std::size_t kSectionCount = 41;

  // When true, rows are parsed but handed to no receiver, and a failed load returns false
  // without reporting or deleting anything. Set from LoadData's argument.
  static inline bool unitTesting = false;

  // The 41 section names and their row handlers, in the game's order.
  static const OrderedMap<std::string, RowHandler>& AllMetaTables();

  // True when the table text yielded all 41 sections and every row was handed on; false when
  // the load failed and the cached copy was deleted (or set aside), or with unitTest when
  // the load failed. Throws MetaDataError when the built-in text fails with no cached copy,
  // or when the built-in resource is missing.
  static bool LoadData(bool unitTest);
  // The cached copy: "metaData.txt" in the temporary cache folder (the persistent data
  // folder when that path is empty).
  static std::filesystem::path GetPathForDownloadMeta();
  // Parses one table text and hands its rows on; true when it is complete. A failing row
  // throws MetaDataError naming the section and line.
  static bool LoadDataUsingCSV(std::string_view data);
  // The cached path's clean-up of downloaded text: literal "\n\r", "\r\n" and "\n" become line
  // feeds (in that order) and double quotes are removed.
  static std::string NormaliseDownloadedText(std::string text);

  // Forgets a cached copy set aside as undeletable (a new run; tests).
  static void Reset();

  // Where the last complete load's text came from; false before one.
  static bool LastLoadWasDownloaded();
  // The MD5 (32 lower-case hex digits) of the last complete load's text as read: the
  // deciphered copy or the built-in resource, before the clean-up of downloaded text. Empty
  // before a complete load.
  static std::string LastLoadedMd5();

  // Row handlers, one per section, in the order of AllMetaTables.
  static void LoadHouseUpgrades(Cells cells);
  static void LoadVehiclesUpgrades(Cells cells);
  static void LoadCommonResearch(Cells cells);
  static void LoadCommonResearchTierUnlock(Cells cells);
  static void LoadEpicResearch(Cells cells);
  static void LoadWoolLevelUpgrade(Cells cells);
  static void LoadHUDInactivity(Cells cells);
  static void LoadSilosInfo(Cells cells);
  static void LoadHousePositions(Cells cells);
  static void LoadShippingDepotPositions(Cells cells);
  static void LoadTrophyCabnetPositions(Cells cells);
  static void LoadResearchCenterPositions(Cells cells);
  static void LoadDroneData(Cells cells);
  static void LoadEliteDroneData(Cells cells);
  static void LoadDronePremiunRewardData(Cells cells);
  static void LoadEliteDronePremiunRewardData(Cells cells);
  static void LoadDroneBuilderRewardData(Cells cells);
  static void LoadEliteDroneBuilderRewardData(Cells cells);
  static void LoadDailyBonusValues(Cells cells);
  static void LoadDeliveryPackageValues(Cells cells);
  static void LoadNewsFrequencyValues(Cells cells);
  static void LoadDeliveryEpicRewardsValues(Cells cells);
  static void LoadDeliveryCommonRewardsValues(Cells cells);
  static void LoadDeliveryBuilderRewardsValues(Cells cells);
  static void LoadAdsValues(Cells cells);
  static void LoadSponsorValues(Cells cells);
  static void LoadAdsCommonRewardsValues(Cells cells);
  static void LoadAdsEpicRewardsValues(Cells cells);
  static void LoadAdsBuilderRewardsValues(Cells cells);
  static void LoadMissionsValues(Cells cells);
  static void UpdateSnowData(Cells cells);
  static void UpdatePermitData(Cells cells);
  static void UpdateDogData(Cells cells);
  static void UpdateForkLifterData(Cells cells);
  static void UpdateSpinWheelData(Cells cells);
  static void UpdateBankLevelData(Cells cells);
  static void UpdatePrestigeData(Cells cells);
  static void LoadTrophyCabnets(Cells cells);
  static void LoadTrophyCabnetGoals(Cells cells);
  static void LoadBaseBuilding(Cells cells);
  static void LoadOrbBankRewardData(Cells cells);
};
