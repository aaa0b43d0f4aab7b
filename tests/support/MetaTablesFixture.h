/*
 * Composes comma-separated and tab-separated table text from small formulas, so a test starts from
 * consistent data and breaks one thing at a time. ValidTables fills a TableText section by
 * section; the caller may edit, remove or shorten sections in that copy, and Render then turns it
 * into the text a loader reads. The game state and the language table are returned as finished
 * strings instead. CreateReceivers is separate from the text: it fills the shared GameController
 * with new objects, and has to run before a load that expects to find them.
 */
#pragma once
// Data-table texts built in code for tests and benchmarks: a valid table of all 41 sections
// that obeys every rule the shipped tables must obey, a valid initial game state and a valid
// language table; and the fresh receivers a game load creates for the tables.
//
//   auto tables = metatest::ValidTables();
//   tables.Section("[SPINWHEEL]").rows[2] = "3,5,20";   // inject a fault
//   std::string text = tables.Render();

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/GameObject.h"
#include "game/core/GameController.h"
#include "game/core/GameMetaData.h"
#include "game/core/GameState.h"
#include "game/core/IsoPositionController.h"
#include "game/core/MetaLoader.h"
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
#include "game/progression/IsoMapExpansionController.h"
#include "game/progression/MissionMetaData.h"
#include "game/progression/PrestigeController.h"
#include "game/progression/PrestigeMonumentController.h"

namespace metatest {

// One section as raw lines. A row is a whole comma-joined line, not split into cells, so a test
// changes one cell by replacing the row. The closing "[END]" is not stored here; Render writes it.
struct TableSection {
  std::string name;    // the whole name line (trailing commas included, if any)
  std::string header;  // the header row
  std::vector<std::string> rows;
};

class TableText {
 public:
  // The order here is the order in the rendered text.
  std::vector<TableSection> sections;

  // Finds a section by its exact name line, brackets included, and returns a reference for editing
  // in place. An unknown name throws, so a misspelt name in a test can't pass as an edit. The
  // reference goes stale once sections are added or removed.
  TableSection& Section(std::string_view name) {
    for (auto& section : sections)
      if (section.name == name) return section;
    throw std::out_of_range(fmt::format("no section {}", name));
  }
  // Unlike Section, an unknown name is no error here: nothing is erased and the text stays whole.
  void Remove(std::string_view name) {
    std::erase_if(sections, [&](const TableSection& s) { return s.name == name; });
  }
  // Every section cut to its first data row.
  TableText FirstRowsOnly() const {
    // Works on a copy, so the full tables stay usable for a comparison. The min keeps an empty
    // section empty; a plain resize to 1 would give it a blank row.
    TableText out = *this;
    for (auto& section : out.sections) section.rows.resize(std::min<std::size_t>(section.rows.size(), 1));
    return out;
  }
  // Name line, header, rows, "[END]", each followed by lineBreak (the last one too unless
  // finalBreak is false).
  std::string Render(std::string_view lineBreak = "\n", bool finalBreak = true) const {
    std::string out;
    for (const auto& section : sections) {
      out += section.name;
      out += lineBreak;
      out += section.header;
      out += lineBreak;
      for (const auto& row : section.rows) {
        out += row;
        out += lineBreak;
      }
      out += "[END]";
      out += lineBreak;
    }
    // Cuts by the length of lineBreak, so "\r\n" loses both characters. With no sections there is
    // no break to cut, and the empty check keeps the subtraction from wrapping below zero.
    if (!finalBreak && !out.empty()) out.resize(out.size() - lineBreak.size());
    return out;
  }
};

namespace detail {

inline std::string Join(const std::vector<std::string>& cells) { return fmt::format("{}", fmt::join(cells, ",")); }

// Computes base * factor^steps in floating point and rounds to the nearest whole number, halves
// away from zero: Grow(200, 6, 2) is 7200. The result has to fit in 64 bits, since llround gives
// no usable value beyond that.
inline std::int64_t Grow(std::int64_t base, double factor, int steps) {
  return std::int64_t(std::llround(double(base) * std::pow(factor, steps)));
}

// A run of count cost cells, the first being first itself. Costs(10, 5, 2) gives
// "10,20,40,80,160". Each cell is computed from first rather than from its rounded neighbour, so
// rounding errors don't add up along the run.
inline std::string Costs(std::int64_t first, int count, double factor) {
  std::vector<std::string> cells;
  for (int k = 0; k < count; ++k) cells.push_back(fmt::format("{}", Grow(first, factor, k)));
  return Join(cells);
}

// Sixteen rows, since levels here start at 0 and not at 1 as in the other level tables.
// BuilderRows(10) runs from "0,10" to "15,160".
inline std::vector<std::string> BuilderRows(int perLevel) {
  std::vector<std::string> rows;
  for (int level = 0; level <= 15; ++level) rows.push_back(fmt::format("{},{}", level, perLevel * (level + 1)));
  return rows;
}

}  // namespace detail

// The common research types that count as percentages (factorType 1); the others add.
inline bool IsPercentageResearchType(int type) {
  // ValidTables writes the factorType cell from this same list, so a change here changes the
  // generated common researches as well.
  for (int t : {2, 4, 6, 8, 9, 11, 12, 13, 23})
    if (t == type) return true;
  return false;
}

// A small economy that obeys every rule of the shipped tables, in the game's section order.
inline TableText ValidTables() {
  using detail::Costs;
  using detail::Grow;
  TableText t;
  // Appends one finished section. The arguments are taken by value and moved on, so the order of
  // the add calls below is the section order of the text.
  auto add = [&](std::string name, std::string header, std::vector<std::string> rows) {
    t.sections.push_back({std::move(name), std::move(header), std::move(rows)});
  };
  // One buffer reused by the generated sections. After std::move its content is unspecified, which
  // is why each later use begins with rows = {}.
  std::vector<std::string> rows;

  // Level 3 becomes "3,450,1600,3200,6400,12800". The base cost grows fourfold per level, so the
  // third cost of a level equals the first cost of the next.
  for (int level = 1; level <= 10; ++level) {
    const std::int64_t cost = Grow(100, 4, level - 1);
    rows.push_back(fmt::format("{},{},{},{},{},{}", level, 50 * level * level, cost, 2 * cost, 4 * cost, 8 * cost));
  }
  // This name has no brackets, unlike the sections below, so Section and Remove must be given
  // "HOUSE UPGRADES" as it stands.
  add("HOUSE UPGRADES", "Level,Capacity,UpgradeCost1,UpgradeCost2,UpgradeCost3,UpgradeCost4", std::move(rows));

  rows = {};
  // The single Costs heading covers 18 cells, so a row has 20 cells under a three-column header.
  // Level 1 starts 200, 250, 313, the last rounded up from 312.5.
  for (int level = 1; level <= 6; ++level)
    rows.push_back(fmt::format("{},{},{}", level, 20 * level * level, Costs(Grow(200, 6, level - 1), 18, 1.25)));
  add("[VEHICLE UPGRADES]", "Level,Capacity,Costs", std::move(rows));

  rows = {};
  const int commonTypes[] = {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 23};
  // The 39 ids are three passes over the 13 types, so each type occurs three times.
  for (int id = 1; id <= 39; ++id) {
    // Integer division spreads the ids over tiers 1 to 9 without ever stepping back: id 5 gives 36
    // / 39 = 0 and stays in tier 1, id 6 gives 45 / 39 = 1 and opens tier 2, id 39 lands in tier
    // 9.
    const int tier = 1 + (id - 1) * 9 / 39;
    // Research 2 is the tier-1 shearing research as shipped; the type it displaces goes to 7.
    const int type = id == 2 ? 8 : (id == 7 ? 2 : commonTypes[(id - 1) % 13]);
    // Between 5 and 9 steps. The same number sets the count of cost cells, so the total column and
    // the row length agree: id 4 has total 9 and nine costs, starting at 300 in tier 1.
    const int total = 5 + id % 5;
    rows.push_back(fmt::format("{},{},{},Research {},5,{},{},{}", id, type, tier, id,
                               IsPercentageResearchType(type) ? 1 : 0, total, Costs(Grow(100, 3, tier), total, 1.5)));
  }
  add("[COMMON RESEARCHES]", "id,type,tier,name,factor,factorType,total,costs", std::move(rows));

  rows = {};
  // Tier 1 asks for 0, so there is a tier to start from; the demand then rises by 2 per tier, up
  // to 16 for tier 9.
  for (int tier = 1; tier <= 9; ++tier) rows.push_back(fmt::format("{},{}", tier, 2 * (tier - 1)));
  add("[COMMON RESEARCHES TIER UNLOCKING]", "tier,researches", std::move(rows));

  rows = {};
  // One type per id, at index id - 1. The list needs as many entries as the loop has ids.
  const int epicTypes[] = {3, 2, 7, 14, 4, 5, 15, 16, 17, 18, 19, 20, 21, 22, 11, 24, 25, 26, 27, 28};
  for (int id = 1; id <= 20; ++id) {
    // Ids 7 to 9 take ten steps of 5 where the others take five steps of 10, so factor times total
    // is 50 in both cases. Their doubling costs therefore run on to 5120 instead of stopping at
    // 160.
    const bool reduction = id >= 7 && id <= 9;
    const int total = reduction ? 10 : 5;
    rows.push_back(fmt::format("{},{},1,Epic {},{},1,{},{}", id, epicTypes[id - 1], id, reduction ? 5 : 10, total,
                               Costs(10, total, 2)));
  }
  add("[EPIC RESEARCHES]", "id,type,show,name,factor,factorType,total,costs", std::move(rows));

  rows = {};
  // Tenfold growth makes the last unlock value 1000 * 10^14 = 10^17, still within 64 bits. Many
  // more levels at this rate would overflow Grow.
  for (int level = 1; level <= 15; ++level)
    rows.push_back(
        fmt::format("{},{},{},{}", level, Grow(1, 2, level - 1), Grow(500, 10, level - 1), Grow(1000, 10, level - 1)));
  add("[WOOL LEVEL UPGRADE]", "Level,Value,DiscoveryValue,UnlockValue", std::move(rows));

  add("[HUD INACTIVITY ANIMATION TIME]", "ButtonId,buttonName,time", {"1,CloneButton,2", "2,BoostButton,5"});

  rows = {};
  for (int count = 1; count <= 5; ++count)
    rows.push_back(fmt::format("{},{},{}", count, Grow(1000, 5, count - 1), 2 * count));
  add("[SILOS INFO]", "count,cost,awayTime", std::move(rows));

  rows = {};
  // The parts of a vector are joined with colons because the comma already separates cells. Level
  // 3 gives "3,(3:0:0),(0:45:0),(3:5:0),(0:0:0)", five cells in all.
  for (int level = 1; level <= 10; ++level)
    rows.push_back(fmt::format("{},({}:0:0),(0:45:0),({}:5:0),(0:0:0)", level, level, level));
  add("[HOUSE POSITIONS]", "level,position,rotation,warningPosition,warningRotation", std::move(rows));

  rows = {};
  // Here the level moves the third coordinate, and a sixth cell, vehicleStay, follows the four
  // vectors the other position tables have.
  for (int level = 1; level <= 8; ++level)
    rows.push_back(fmt::format("{},(10:0:{}),(0:90:0),(10:6:{}),(0:0:0),(2:0:-1.5)", level, level, level));
  add("[SHIPPING DEPOT POSITIONS]", "level,position,rotation,warningPosition,warningRotation,vehicleStay",
      std::move(rows));

  add("[TROPHY CABNET POSITIONS]", "level,position,rotation,warningPosition,warningRotation",
      {"1,(0:0:0),(0:0:0),(0:0:0),(0:0:0)"});

  rows = {};
  for (int level = 1; level <= 8; ++level)
    rows.push_back(fmt::format("{},(-8:0:{}),(0:0:0),(-8:7:{}),(0:0:0)", level, level, level));
  add("[RESEARCH CENTER POSITIONS]", "level,position,rotation,warningPosition,warningRotation", std::move(rows));

  rows = {};
  // The same reward at each level. The three chance cells smallP, mediumP and hugeP are 60, 30 and
  // 10 and add up to 100; keep that sum when changing one.
  for (int level = 1; level <= 15; ++level) rows.push_back(fmt::format("{},30,60,5,10,60,20,30,40,10,5", level));
  add("[STORK REWARD]", "Level,min,max,premium,small,smallP,medium,mediumP,huge,hugeP,builder", std::move(rows));

  rows = {};
  for (int level = 1; level <= 15; ++level)
    rows.push_back(fmt::format("{},120,240,10,20,60,40,30,80,10,60,120,10", level));
  add("[EAGLE REWARD]", "Level,min,max,premium,small,smallP,medium,mediumP,huge,hugeP,minBoost,maxBoost,builder",
      std::move(rows));

  // The probability columns of the reward tables from here on add up to 100, for example 60 + 30 +
  // 10.
  add("[STORK PREMIUM REWARD]", "RewardQuantity,Probability", {"1,60", "2,30", "5,10"});
  add("[EAGLE PREMIUM REWARD]", "RewardQuantity,Probability", {"2,60", "5,30", "10,10"});
  add("[STORK BUILDER REWARD]", "WoolLevel,RewardQuantity", detail::BuilderRows(10));
  add("[EAGLE BUILDER REWARD]", "WoolLevel,RewardQuantity", detail::BuilderRows(20));
  add("[DAILY LOGIN BONUS]", "rewardID,rewardAmount,rewardProbability", {"1,5,50", "2,10,30", "3,20,15", "4,50,5"});

  rows = {};
  // The common, epic and builder shares, 60, 20 and 20, make 100.
  for (int level = 1; level <= 15; ++level) rows.push_back(fmt::format("{},300,600,60,20,20", level));
  add("[DELIVERY PACKAGE]", "level,min,max,common,epic,builder", std::move(rows));

  // Not shares of a whole: these percentages rise with the news number and add up to 130.
  add("[NEWS INCOMING PERCENTAGE]", "newsNumber,percentage", {"1,10", "2,40", "3,80"});
  add("[DELIVERY GIFT EPIC TABLE]", "RewardQuantity,Probability", {"1,50", "2,30", "5,20"});
  add("[DELIVERY GIFT COMMON TABLE]", "RewardQuantity,Probability", {"5,50", "10,30", "25,20"});
  add("[DELIVERY GIFT BUILDER TABLE]", "WoolLevel,RewardQuantity", detail::BuilderRows(15));
  // The shares 60, 20 and 20 make 100 here too, but builder stands in the last column, after the
  // two limits.
  add("[ADS DATA]", "min,max,common,epic,maxPerSession,maxPerFarm,builder", {"5,10,60,20,4,3,20"});
  // The texts must stay free of commas, which would shift the later cells. The second row leaves
  // showIndex empty yet keeps its commas, so platform is still the eighth cell.
  add("[Sponsord Link]", "id,enabled,iconIndex,header,body,link,showIndex,platform",
      {"1,1,0,Visit the mill,Fresh bread every day,https://example.com/sponsor,{3:7},0",
       "2,1,-1,Farm news,Read all about it,https://example.com/news,,0"});
  add("[ADS GIFT COMMON TABLE]", "RewardQuantity,Probability", {"5,60", "10,40"});
  add("[ADS GIFT EPIC TABLE]", "RewardQuantity,Probability", {"2,60", "5,40"});
  add("[ADS GIFT BUILDER TABLE]", "WoolLevel,RewardQuantity", detail::BuilderRows(25));

  rows = {};
  const int rewardTypes[] = {0, 1, 2, 7};
  // Types 1 to 15 repeat in four rounds, and a type's target grows tenfold each round. Id 17 is
  // type 2 in round 1, giving "17,0,-,Mission number 17,1,20,2,200".
  for (int id = 1; id <= 60; ++id) {
    const int type = (id - 1) % 15 + 1;
    const int round = (id - 1) / 15;
    rows.push_back(fmt::format("{},0,-,Mission number {},{},{},{},{}", id, id, rewardTypes[id % 4], 10 * (round + 1),
                               type, Grow(10 * type, 10, round)));
  }
  // A closing entry with no reward. Its target of 10^12 lies far above the largest generated one,
  // 150000 for id 60.
  rows.push_back("61,0,-,More missions soon,0,0,1,1000000000000");
  add("[MISSIONS TABLE]", "Id,Passive,Notes,Description,RewardType,RewardQuantity,Type,TargetValue", std::move(rows));

  add("[SNOW]", "minDelay,maxDelay,minLife,maxLife", {"60,120,20,40"});
  add("[PERMITS]", "name,permitID,status,cost,epicID", {"Silo,1,1,100,7", "Standard,2,1,200,9", "Pro,3,1,300,8"});

  rows = {};
  // The first dog costs 0. Nests cycle through 5 and eggs through 4, which share no divisor, so
  // the 20 dogs get 20 different nest and egg pairs: Dog6 has nest 1 and egg 2.
  for (int id = 1; id <= 20; ++id)
    rows.push_back(
        fmt::format("Dog{},{},1,{},{},{},{}", id, id, id == 1 ? 0 : 50 * id, id, 1 + (id - 1) % 5, 1 + (id - 1) % 4));
  add("[DRAGONS]", "dogName,ID,status,cost,orderID,nestID,eggID", std::move(rows));

  add("[FORKLIFTERS]", "level,speed,boxes,minRest,maxRest", {"1,1,1,1,1"});
  add("[SPINWHEEL]", "spinID,spinReward,spinProbability", {"1,2,40", "2,3,30", "3,4,20", "4,8,10"});
  add("[BANKLEVELS]", "level,rewardPercentage,incrementFactor", {"1,10,10", "2,20,15", "3,30,20"});

  rows = {};
  // Level 1 needs 0 rather than the 10 that Grow would give; level 2 needs 30. The literal 0.0
  // makes the whole conditional a double, so all these counts are formatted as doubles.
  for (int level = 1; level <= 10; ++level) rows.push_back(fmt::format("{},{}", level, level == 1 ? 0.0 : Grow(10, 3, level - 1)));
  add("[PRESTIGE]", "level,spiritWoolCount", std::move(rows));

  rows = {};
  // The four thresholds double from one to the next, and the type alternates: odd ids are
  // GoldenWool, even ids SpiritWool.
  for (int wool = 1; wool <= 15; ++wool)
    rows.push_back(fmt::format("{},{},{},{},{},{}", wool, 10 * wool, 20 * wool, 40 * wool, 80 * wool,
                               wool % 2 ? "GoldenWool" : "SpiritWool"));
  add("[TROPHY CABNET]", "WoolID,Bronze,Silver,Gold,Platinum,Type", std::move(rows));

  add("[TROPHY CABNET GOALS]", "TrophyID,Goal", {"0,2", "1,4", "2,6", "3,8"});

  rows = {};
  // The 5 in the second cell must match the number of costs. Type 2 gives
  // "2,5,200,600,1800,5400,16200".
  for (int type = 1; type <= 5; ++type) rows.push_back(fmt::format("{},5,{}", type, Costs(100 * type, 5, 3)));
  add("[BASE BUILDING]", "type,maxLevels,costs", std::move(rows));

  rows = {};
  for (int wool = 1; wool <= 15; ++wool) rows.push_back(fmt::format("{},{}", wool, 10 * wool));
  add("[BANK ORB ADDITIONS]", "WoolID,Reward", std::move(rows));
  return t;
}

// The GameState field of each id 1 to 34, as the game-state file names them.
inline const char* GameStateFieldName(int id) {
  // Position is meaning here: id n is entry n - 1, and ValidGameState pairs its values the same
  // way. The names are data written into the rows, so keep their spelling as it stands.
  static const char* const names[] = {"FactoryProductionCapacity",
                                      "FactoryRefillRate",
                                      "FactoryRefillRatePressing",
                                      "HoldButtonProductionRate",
                                      "RuningSheepBonus",
                                      "CapRuningSheepBonus",
                                      "CapHousesBuilt",
                                      "HouseCapacity",
                                      "InternalHouseProductionRate",
                                      "InternalHouseProductionRate1",
                                      "WoolSackProductionRate",
                                      "WoolSackValue",
                                      "VehicleCount",
                                      "VehicleSlots",
                                      "VehicleCapacity",
                                      "SiloCount",
                                      "SiloCapacity",
                                      "CapSiloCount",
                                      "SpiritWoolBonus",
                                      "SpiritWoolCount",
                                      "costForUnlimitedSheep",
                                      "costForWarp1Hour",
                                      "costForWarp4Hour",
                                      "costForWarp8Hour",
                                      "timeDurationForUnlimitedSheep",
                                      "timeDurationForVideoAds",
                                      "timeDurationForWrap1Hour",
                                      "timeDurationForWrap4Hour",
                                      "timeDurationForWrap8Hour",
                                      "costForUnlimitedBirds",
                                      "timeDurationForUnlimitedBirds",
                                      "costForRunningBonus",
                                      "timeDurationForRunningBonus",
                                      "runningBonusMultiplyer"};
  // An id outside 1 to 34 yields an empty string, not a null pointer, so the result can always be
  // formatted.
  return id >= 1 && id <= 34 ? names[id - 1] : "";
}

inline std::string ValidGameState() {
  // Values in id order, kept as strings so that decimals appear exactly as typed. Entry 19 becomes
  // the row "19,SpiritWoolBonus,0.02". A new entry also needs a name above and a higher loop
  // bound.
  const char* values[] = {"50",  "1.5", "4.5", "5", "2", "10", "4",    "100", "0",  "0",  "0.5", "1.25",
                          "1",   "2",   "10",  "1", "2", "10", "0.02", "0",   "20", "10", "30",  "50",
                          "300", "4",   "1",   "4", "8", "20", "300",  "20",  "60", "2"};
  std::string out = "[INITIAL GAMESTATE]\nid,name,value\n";
  for (int id = 1; id <= 34; ++id) out += fmt::format("{},{},{}\n", id, GameStateFieldName(id), values[id - 1]);
  out += "[END]\n";
  return out;
}

// The currency notation names in English: name k stands for 10^(3k+3).
inline const std::vector<std::string>& EnglishShortNotations() {
  // Here k counts from 1 while the vector counts from 0, so "M" at index 0 is k = 1, or 10^6, and
  // "Nod" is k = 19, or 10^60.
  static const std::vector<std::string> names = {"M",  "B",  "T",  "Qa",  "Qi",  "Sx",  "Sp",  "Oc",  "No", "Dc",
                                                 "Ud", "Dd", "Td", "Qad", "Qid", "Sxd", "Spd", "Ocd", "Nod"};
  return names;
}
inline const std::vector<std::string>& EnglishLongNotations() {
  // Runs parallel to the short names: the same index must mean the same power, and both lists need
  // the 19 entries that ValidLanguageFile reads.
  static const std::vector<std::string> names = {
      "million",      "billion",         "trillion",      "quadrillion",       "quintillion",
      "sextillion",   "septillion",      "octillion",     "nonillion",         "decillion",
      "undecillion",  "duodecillion",    "tredecillion",  "quattuordecillion", "quindecillion",
      "sexdecillion", "septendecillion", "octodecillion", "novemdecillion"};
  return names;
}

// A language table with the 38 notation keys; the other languages carry marked copies
// (enough for the format checks, not real translations).
inline std::string ValidLanguageFile() {
  // This order sets both the heading columns and the cells of each row, because both loops walk
  // the same array.
  const char* languages[] = {"EN", "DE", "RU", "PT", "PL", "ES", "FR", "ZH", "JP", "AR"};
  std::string out = "KEY";
  for (const char* language : languages) out += fmt::format("\t{}", language);
  out += "\n";
  // Two kinds times 19 names give the 38 keys, the short ones first.
  for (int kind = 0; kind < 2; ++kind) {
    const auto& names = kind == 0 ? EnglishShortNotations() : EnglishLongNotations();
    for (int k = 1; k <= 19; ++k) {
      out += fmt::format("{}{}", kind == 0 ? "CurrencyShortNotations" : "CurrencyLongNotations", k);
      for (const char* language : languages) {
        std::string text = names[std::size_t(k - 1)];
        // German gets a real word for 10^9, because its "Billion" means 10^12. The row
        // CurrencyLongNotations2 thus reads billion, Milliarde, RU-billion and so on.
        if (std::string_view(language) == "DE" && kind == 1 && k == 2)
          text = "Milliarde";
        else if (std::string_view(language) != "EN")
          text = fmt::format("{}-{}", language, text);
        // The tab goes before the cell, so the key is the first column and no line ends in a stray
        // tab.
        out += "\t" + text;
      }
      out += "\n";
    }
  }
  return out;
}

// Fresh receivers for one game load, as the load sequence creates them before the tables.
inline void CreateReceivers() {
  // Overwrites the fields of the shared controller in place. MetaTablesEnvironment destroys the
  // old controller first, so that nothing from the previous load is carried over.
  GameController& gc = GameController::SharedInstance();
  gc.gameState = std::make_shared<GameState>();
  gc.gameMetaData = std::make_shared<GameMetaData>();
  gc.missionMetaData = std::make_shared<MissionMetaData>();
  gc.droneMetaData = std::make_shared<DroneMetaData>();
  gc.dailyRewardMetaData = std::make_shared<DailyRewardMetaData>();
  gc.videoAdsController = std::make_shared<VideoAdsController>();
  gc.tapjoySurveyController = std::make_shared<TapjoySurveyController>();
  gc.deliveryPackageController = std::make_shared<DeliveryPackageController>();
  gc.newsController = std::make_shared<NewsController>();
  gc.isoPositionController = std::make_shared<IsoPositionController>();
  gc.piggyBankController = std::make_shared<PiggyBankController>();
  // The receivers that are scene components live on one holder object.
  engine::GameObject* holder = engine::GameObject::Create("Receivers");
  // These components belong to the holder object, so their pointers last no longer than it does.
  // Each call creates another holder; MetaTablesEnvironment clears them with Engine::Reset in its
  // TearDown.
  gc.permitShopController = holder->AddComponent<PermitShopController>();
  gc.dogHouseController = holder->AddComponent<DogHouseController>();
  gc.spinWheelController = holder->AddComponent<SpinWheelController>();
  // The one mixed case: the controller itself is a shared object, but the monument component it is
  // given sits on the holder.
  gc.prestigeController = std::make_shared<PrestigeController>(holder->AddComponent<PrestigeMonumentController>());
  gc.isoMapExpansionController = holder->AddComponent<IsoMapExpansionController>();
  gc.permitShopController->Initialize();
  gc.dogHouseController->Initialize();
  gc.spinWheelController->Initialize();
}

}  // namespace metatest
