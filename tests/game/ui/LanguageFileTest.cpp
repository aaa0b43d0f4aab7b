// The built-in language table as shipped: it parses for every language, holds every key
// the game looks up (walking the data tables for the keys built from ids and levels), has
// no empty cell, keeps each text's placeholders in every language, every character of it
// is drawn by the font chain, and the mission, trophy and island texts fit their places.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Text.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlatformTestFolders.h"
#include "engine/platform/Resources.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Shaping.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Unicode.h"
#include "game/core/Utility.h"
#include "game/ui/GameLanguage.h"
#include "game/ui/Language.h"
#include "game/ui/LanguageConstants.h"
#include "support/EngineFixture.h"

namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t at = 0;
  for (std::size_t cut; (cut = text.find(separator, at)) != std::string::npos; at = cut + 1)
    parts.push_back(text.substr(at, cut - at));
  parts.push_back(text.substr(at));
  return parts;
}

struct Table {
  std::vector<std::string> heading;
  std::map<std::string, std::vector<std::string>> rows;  // key -> the cells after it
  std::vector<std::string> duplicates;
};

const std::string& BuiltInText() {
  static const std::string text = engine::Resources::Current().LoadText("Files/LanguageFile").value_or("");
  return text;
}

const Table& BuiltIn() {
  static const Table table = [] {
    Table t;
    std::vector<std::string> lines = Split(BuiltInText(), '\n');
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    if (lines.empty()) return t;
    t.heading = Split(lines[0], '\t');
    for (std::size_t i = 1; i < lines.size(); ++i) {
      std::vector<std::string> cells = Split(lines[i], '\t');
      const std::string key = cells[0];
      cells.erase(cells.begin());
      if (!t.rows.emplace(key, std::move(cells)).second) t.duplicates.push_back(key);
    }
    return t;
  }();
  return table;
}

// The sections of the built-in data tables, by name: a header line of column names, then
// rows of comma-separated cells.
struct Section {
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> Column(std::string_view name) const {
    std::vector<std::string> values;
    const auto at = std::find(columns.begin(), columns.end(), name);
    if (at == columns.end()) return values;
    const std::size_t index = std::size_t(at - columns.begin());
    for (const auto& row : rows)
      if (index < row.size()) values.push_back(row[index]);
    return values;
  }
};

std::map<std::string, Section> DataTables() {
  std::map<std::string, Section> sections;
  const std::string text = engine::Resources::Current().LoadText("Files/metaData").value_or("");
  Section* current = nullptr;
  bool expectHeader = false;
  for (std::string line : Split(text, '\n')) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (line == "[END]") {
      current = nullptr;
      continue;
    }
    const bool bracketed = line.front() == '[' && line.back() == ']';
    if (bracketed || (!current && line.find(',') == std::string::npos)) {  // a section name
      current = &sections[bracketed ? line.substr(1, line.size() - 2) : line];
      expectHeader = true;
      continue;
    }
    if (!current) continue;
    if (expectHeader) {
      current->columns = Split(line, ',');
      expectHeader = false;
    } else {
      current->rows.push_back(Split(line, ','));
    }
  }
  return sections;
}

// Every key the game looks up, with the family members the built-in tables call for.
std::vector<std::string> ExpectedKeys() {
  std::vector<std::string> keys(LanguageConstants::kAllKeys.begin(), LanguageConstants::kAllKeys.end());
  keys.push_back("DescriptionAdsNotAvailable");  // the ad-offer dialogs, by key
  keys.push_back("Warning");
  auto family = [&](std::string_view prefix, const std::vector<std::string>& ids) {
    EXPECT_FALSE(ids.empty()) << prefix << ": no ids in the tables";
    for (const std::string& id : ids) keys.push_back(std::string(prefix) + id);
  };
  auto numbers = [](std::initializer_list<int> list) {
    std::vector<std::string> ids;
    for (int n : list) ids.push_back(std::to_string(n));
    return ids;
  };
  std::vector<std::string> oneTo19;
  for (int k = 1; k <= 19; ++k) oneTo19.push_back(std::to_string(k));
  for (std::string_view code : kGameLanguageNames) keys.push_back("Language" + std::string(code));
  family("CurrencyShortNotations", oneTo19);
  family("CurrencyLongNotations", oneTo19);

  const std::map<std::string, Section> tables = DataTables();
  auto column = [&](const char* section, const char* name) {
    auto it = tables.find(section);
    EXPECT_NE(it, tables.end()) << section;
    return it == tables.end() ? std::vector<std::string>{} : it->second.Column(name);
  };
  const std::vector<std::string> woolLevels = column("WOOL LEVEL UPGRADE", "Level");
  family("WoolLevelName", woolLevels);
  family("WoolLevelDescription", woolLevels);
  for (const char* prefix : {"CommonResearchName", "CommonResearchDescription", "CommonResearchInfo"})
    family(prefix, column("COMMON RESEARCHES", "ID"));
  for (const char* prefix : {"EpicResearchName", "EpicResearchDescription", "EpicResearchInfo"})
    family(prefix, column("EPIC RESEARCHES", "ID"));
  for (const char* prefix : {"MissionName", "MissionDescription", "MissionDescriptionHud"})
    family(prefix, column("MISSIONS TABLE", "ID"));
  family("HouseLevel", column("HOUSE UPGRADES", "Level"));
  family("VehicleLevel", column("VEHICLE UPGRADES", "Level"));
  family("DogName", column("DRAGONS", "ID"));
  family("DogDescription", column("DRAGONS", "ID"));
  family("PermitName", column("PERMITS", "PermitID"));
  family("PermitDescription", column("PERMITS", "PermitID"));
  // The news keys are patterns filled with the wool level and the news number.
  for (const std::string& level : woolLevels)
    for (const std::string& news : column("NEWS INCOMING PERCENTAGE", "NewsNumber"))
      for (const char* prefix : {"NewspaperName", "NewsHeading", "NewsBody", "NewsButtonText"})
        keys.push_back(prefix + level + "-" + news);
  // Fixed in the code rather than in a table.
  family("HouseWarningText", numbers({1, 2}));
  family("ShippingDepotWarningText", numbers({1, 2}));
  family("ShopProductName", numbers({1, 2, 3, 4, 6, 7}));  // golden-wool cells 1 to 4, biscuit cells 6 and 7
  // Speech bubbles, the hatchery hints (4 + entry number, title 42) and the research hint.
  family("TutorialString", numbers({0, 5, 6, 7, 8, 9, 10, 11, 41, 42}));
  return keys;
}

// "{n}" placeholders, the "10%" that the prestige text has replaced by the bonus, and each
// "$" and written line break (a backslash and n), each kept as often as English has it.
std::multiset<std::string> Placeholders(const std::string& text) {
  static const std::regex placeholder(R"(\{\d+\}|\$|\\n)");
  std::multiset<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
    found.insert(it->str());
  if (text.find("10%") != std::string::npos) found.insert("10%");
  return found;
}

TEST(LanguageFile, HeadingNamesEveryLanguageInOrder) {
  const Table& table = BuiltIn();
  ASSERT_FALSE(BuiltInText().empty()) << "the built-in table Files/LanguageFile is missing";
  EXPECT_EQ(BuiltInText().find('\r'), std::string::npos) << "line ends are LF only";
  ASSERT_EQ(table.heading.size(), std::size_t(1 + kGameLanguageCount));
  EXPECT_TRUE(table.heading[0] == "K" || table.heading[0] == "KEY") << table.heading[0];  // not read
  for (int i = 0; i < kGameLanguageCount; ++i)
    EXPECT_EQ(table.heading[std::size_t(i + 1)], kGameLanguageNames[std::size_t(i)]);
  EXPECT_TRUE(table.duplicates.empty()) << "a later line would hide " << table.duplicates.front();
}

TEST(LanguageFile, EveryKeyAndFamilyMemberIsThere) {
  const Table& table = BuiltIn();
  const std::vector<std::string> keys = ExpectedKeys();
  for (const std::string& key : keys) EXPECT_TRUE(table.rows.count(key)) << "missing key: " << key;
  const std::set<std::string> distinct(LanguageConstants::kAllKeys.begin(), LanguageConstants::kAllKeys.end());
  EXPECT_EQ(distinct.size(), LanguageConstants::kAllKeys.size());
}

TEST(LanguageFile, EveryCellHasTextAndKeepsThePlaceholders) {
  for (const auto& [key, cells] : BuiltIn().rows) {
    ASSERT_EQ(cells.size(), std::size_t(kGameLanguageCount)) << key;
    const std::string& en = cells[0];
    const std::multiset<std::string> expected = Placeholders(en);
    for (int i = 0; i < kGameLanguageCount; ++i) {
      const std::string& cell = cells[std::size_t(i)];
      const std::string_view code = kGameLanguageNames[std::size_t(i)];
      EXPECT_FALSE(cell.empty()) << key << " " << code;
      EXPECT_EQ(Placeholders(cell), expected) << key << " " << code << ": " << cell;
      if (en.find("Marrowby") != std::string::npos) {
        EXPECT_NE(cell.find("Marrowby"), std::string::npos) << key << " " << code << ": " << cell;
      }
      // A downloaded copy loses its double quotes, so the texts use none.
      EXPECT_EQ(cell.find('"'), std::string::npos) << key << " " << code;
    }
  }
}

// The texts of research, the wool levels, prestige and the monument, as their screens use
// them: each is filled in every language, the two format texts keep the fragment the game
// replaces, and a research row's name and description fit beside its gain label in English.
TEST(LanguageFile, ProgressionTextsAreFilledInEveryLanguage) {
  struct Expectation {
    std::string key;
    std::string mustHold;        // a fragment every language keeps, or empty
    std::size_t maxEnglish = 0;  // the longest English text that fits its place, 0 for any
  };
  std::vector<Expectation> expected;
  for (const char* key :
       {"Common", "Epic", "CommonResearches", "EpicResearches", "Research", "Max", "Free", "Tier", "ToUnlock",
        "Info", "OK", "Sheep", "InternalCloningRateUnit", "TimeUnitMinute", "TutorialString6",
        "EpicResearchNotificationText", "Wool", "FarmValue", "CurrentWool", "PreviousWool", "UpgradeFarmTo",
        "FarmValueNeededToUpgradeFarm", "FarmValueNeededToDiscoverFarm", "Undiscovered",
        "UndiscoveredFarmDescription", "FarmValueInfo", "TextNotificationUpgradeWool", "Upgrade", "Prestige",
        "CurrentSpiritWool", "EarningsBonus", "PrestigeAndCollect", "PrestigeNotAvailable", "PrestigeInfo",
        "TextNotificationPrestige", "Monument", "MoreLevelsComingSoon", "MonumentArrowInfo",
        "MonumentNotificationDescription"})
    expected.push_back({key, ""});
  // The prestige screen puts the live bonus in place of "10%"; the monument view fills {0}.
  expected.push_back({"PrestigeDescription", "10%"});
  expected.push_back({"MonumentDescription", "{0}"});

  const std::map<std::string, Section> tables = DataTables();
  auto ids = [&](const char* section, const char* column) {
    const auto it = tables.find(section);
    return it == tables.end() ? std::vector<std::string>{} : it->second.Column(column);
  };
  const std::vector<std::string> commonIds = ids("COMMON RESEARCHES", "ID");
  const std::vector<std::string> epicIds = ids("EPIC RESEARCHES", "ID");
  const std::vector<std::string> woolLevels = ids("WOOL LEVEL UPGRADE", "Level");
  EXPECT_FALSE(commonIds.empty() || epicIds.empty() || woolLevels.empty()) << "a data table section did not parse";
  for (const auto& [family, familyIds] : {std::pair{"Common", &commonIds}, std::pair{"Epic", &epicIds}}) {
    for (const std::string& id : *familyIds) {
      expected.push_back({family + std::string("ResearchName") + id, "", 22});
      expected.push_back({family + std::string("ResearchDescription") + id, "", 46});
      expected.push_back({family + std::string("ResearchInfo") + id, ""});
    }
  }
  for (const std::string& level : woolLevels) {
    expected.push_back({"WoolLevelName" + level, ""});
    expected.push_back({"WoolLevelDescription" + level, ""});
  }

  const Table& table = BuiltIn();
  for (const Expectation& e : expected) {
    const auto row = table.rows.find(e.key);
    if (row == table.rows.end() || row->second.size() != std::size_t(kGameLanguageCount)) {
      ADD_FAILURE() << "missing key or cells: " << e.key;
      continue;
    }
    for (int i = 0; i < kGameLanguageCount; ++i) {
      const std::string& cell = row->second[std::size_t(i)];
      const std::string_view code = kGameLanguageNames[std::size_t(i)];
      EXPECT_FALSE(cell.empty()) << e.key << " " << code;
      EXPECT_NE(cell.find(e.mustHold), std::string::npos) << e.key << " " << code << " lacks " << e.mustHold;
    }
    if (e.maxEnglish > 0) {
      const std::string& english = row->second[0];
      EXPECT_LE(engine::Unicode::DecodeUtf8(english).size(), e.maxEnglish) << e.key << ": " << english;
    }
  }
}

// The boost rows, the spin wheel's prize line and the bank's level line are filled with the
// values their views pass, so every language holds exactly those places; the texts the views
// join to a number themselves hold none.
TEST(LanguageFile, OfferTextsHoldThePlacesTheirViewsFill) {
  const std::multiset<std::string> none, one{"{0}"}, two{"{0}", "{1}"};
  const std::pair<const char*, const std::multiset<std::string>&> expected[] = {
      {"DescBoostUnlimitedSheep", one}, {"DescBoostSpinWheel", one},     {"DescBoost1hrWarp", none},
      {"DescBoost4hrWarp", one},        {"DescBoostExtendedWarp", one},  {"DescBoostUnlimitedBirds", one},
      {"XDogBonusForXMins", two},       {"XCashForXHours", one},         {"YouGotXxBoostForXHours", two},
      {"LevelXBonus", one},             {"For", none},                   {"TimeLeft", none},
      {"Keep", none},                   {"PercentOff", none},            {"NextGift", none},
      {"FreeIn", none},
  };
  const Table& table = BuiltIn();
  for (const auto& [key, places] : expected) {
    const auto row = table.rows.find(key);
    if (row == table.rows.end()) {
      ADD_FAILURE() << "missing key: " << key;
      continue;
    }
    for (std::size_t c = 0; c < row->second.size(); ++c)
      EXPECT_EQ(Placeholders(row->second[c]), places) << key << " " << kGameLanguageNames[c] << ": " << row->second[c];
  }
}

// Each mission's English description names its target as the game writes amounts, and each
// HUD line, in every language, has one place for the amount left.
TEST(LanguageFile, MissionTextsNameTheirTargetAndTheAmountLeft) {
  const std::map<std::string, Section> tables = DataTables();
  const auto section = tables.find("MISSIONS TABLE");
  ASSERT_NE(section, tables.end());
  const std::vector<std::string> ids = section->second.Column("ID");
  const std::vector<std::string> targets = section->second.Column("TargetValue");
  ASSERT_EQ(ids.size(), 61u);
  ASSERT_EQ(targets.size(), ids.size());
  const Table& table = BuiltIn();
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const auto description = table.rows.find("MissionDescription" + ids[i]);
    const auto hud = table.rows.find("MissionDescriptionHud" + ids[i]);
    if (description == table.rows.end() || hud == table.rows.end() || description->second.empty()) {
      ADD_FAILURE() << "mission " << ids[i] << " lacks its texts";
      continue;
    }
    const double target = std::stod(targets[i]);
    const std::string& english = description->second[0];
    const bool named = english.find(Utility::ConvertToUIString(target, false)) != std::string::npos ||
                       english.find(Utility::ConvertToUIString(target, true)) != std::string::npos;
    EXPECT_TRUE(named) << "mission " << ids[i] << ": \"" << english << "\" lacks "
                       << Utility::ConvertToUIString(target, false);
    for (std::size_t c = 0; c < hud->second.size(); ++c)
      EXPECT_EQ(Placeholders(hud->second[c]), std::multiset<std::string>{"{0}"})
          << "MissionDescriptionHud" << ids[i] << " " << kGameLanguageNames[c];
  }
}

// Where a text is shown: a box laid out as the view lays it out (wrapped unless a caption
// or title, shrunk down to its smallest size at most).
struct Place {
  const char* name;
  glm::vec2 box;
  int size, smallest;
  bool bold;
  bool oneLine;  // captions and titles do not wrap
};
const Place title{"title", {540.0f, 64.0f}, 32, 24, true, true};
const Place button{"button", {214.0f, 64.0f}, 28, 20, true, true};
const Place slotButton{"slot button", {150.0f, 52.0f}, 26, 18, true, true};
const Place line{"one-line label", {600.0f, 48.0f}, 28, 20, false, true};
const Place body{"message", {540.0f, 110.0f}, 24, 18, false, false};
const Place speech{"speech bubble", {480.0f, 100.0f}, 24, 18, false, false};
const Place cell{"cabinet cell", {260.0f, 48.0f}, 22, 16, true, false};
const Place small{"small label", {200.0f, 40.0f}, 24, 18, false, true};

struct Shown {
  std::string key;
  const Place& place;
  std::string before = "", after = "";  // what the view puts around the text
  bool upper = false;
  std::vector<std::string> values = {};  // what the view fills in for {0}, {1}, ...
};

// Lays out every language's text of each key in its place; each must fit, so no caption or
// speech runs out of its button or bubble on a phone.
void ExpectEachFits(const std::vector<Shown>& shown) {
  const Table& table = BuiltIn();
  for (const Shown& s : shown) {
    const auto row = table.rows.find(s.key);
    if (row == table.rows.end() || row->second.size() != std::size_t(kGameLanguageCount)) {
      ADD_FAILURE() << "missing key or cells: " << s.key;
      continue;
    }
    for (int i = 0; i < kGameLanguageCount; ++i) {
      std::string cell = row->second[std::size_t(i)];
      for (std::size_t v = 0; v < s.values.size(); ++v) {
        const std::string mark = "{" + std::to_string(v) + "}";
        for (std::size_t at; (at = cell.find(mark)) != std::string::npos;) cell.replace(at, mark.size(), s.values[v]);
      }
      const std::string text = s.before + (s.upper ? engine::Text::ToUpper(cell) : cell) + s.after;
      engine::TextSettings settings;
      settings.boxSize = s.place.box;
      settings.bold = s.place.bold;
      settings.wrap = !s.place.oneLine;
      settings.alignment = engine::TextAnchor::MiddleCenter;
      settings.bestFit = true;
      settings.minSize = s.place.smallest;
      settings.maxSize = s.place.size;
      const engine::TextLayoutResult laid = engine::LayoutText(text, settings);
      EXPECT_TRUE(laid.fits) << s.key << " " << kGameLanguageNames[std::size_t(i)] << " overflows its "
                             << s.place.name << ": " << text;
    }
  }
}

// The texts of the mission panel and bar, the trophy cabinet's views and the island's HUD,
// views and tour, each in the place that shows it.
TEST(LanguageFileFonts, MissionTrophyAndIslandTextsFitTheirPlaces) {
  ASSERT_FALSE(engine::FontLibrary::Instance().UsesFixedMetrics()) << "the font files are missing";
  ExpectEachFits({
      // The missions panel, the mission-completed view and the bar.
      {"CurrentMission", title}, {"Reward", small, "", ":"}, {"UpgradeWool", button},
      {"Info", title}, {"SpiritWoolRewardInfo", body}, {"MissionCompleted", title, "", "!"},
      {"MissionCompletedHud", line}, {"Collect", button},
      // The trophy cabinet: panel, info, unlock view, cells, reward view, reminders.
      {"TrophyPanelHeading", title}, {"TrophyCabnetInfoTitle", title}, {"TrophyCabnetInfoBody", body},
      {"TrophyCabnetButtonText", button}, {"TrophyPanelAreaUnlocked", line},
      {"TrophyCabnetCompleted", cell}, {"Undiscovered", cell, "", "", true}, {"TrophyRewardHeading", title},
      {"TrophyRewardClaimText", button}, {"TrophyCabnetNotificationTitle", title},
      {"TrophyCabnetNotificationBody", body},
      // The island HUD, the build view, its message and notification views.
      {"Build", button}, {"TimeUnitHour", small, "999.9K / "}, {"TakingScreenShot", line},
      {"BaseBuildingViewHeading", title}, {"Buy", slotButton}, {"OK", button},
      {"NotEnoughBuilderOrbsHeading", title}, {"NotEnoughBuilderOrbsDesc", body},
      {"CastleNotUpgradeableHeading", title}, {"CastleNotUpgradeableDesc", body},
      {"BuilderOrbsInfoHeading", title}, {"BuilderOrbsInfoDescription", body},
      {"BaseBuildingNotificationHeading", title}, {"BaseBuildingNotificationDesc", body},
      {"BaseBuildingUpgradeHeading", title}, {"BaseBuildingUpgradeDesc", body},
      {"DragonNotificationViewBtnText", button},
      // The island tour's speeches.
      {"BaseBuildingIntro", speech}, {"ClickBuildButton", speech}, {"ClickStatue", speech}, {"ClickBuy", speech},
      {"BaseBuildingEndSpeech", speech}, {"ClickBackToBase", speech},
  });
}

// The boost tab and its popup, the spin wheel, the card gacha, the daily gift, both banks
// and the Easter popups and card, filled with the largest values the shipped tables give
// (boost times as they stand under a doubling boost-time event).
TEST(LanguageFileFonts, BoostWheelGachaGiftBankAndEasterTextsFitTheirPlaces) {
  ASSERT_FALSE(engine::FontLibrary::Instance().UsesFixedMetrics()) << "the font files are missing";
  const Place rowName{"boost row name", {360.0f, 44.0f}, 28, 20, true, true};
  const Place rowDetail{"boost row detail", {360.0f, 72.0f}, 22, 16, false, false};
  const Place rowTime{"boost row time", {200.0f, 72.0f}, 24, 16, true, false};
  const Place wideButton{"wide button", {400.0f, 80.0f}, 30, 20, true, true};
  const Place card{"card label", {150.0f, 56.0f}, 24, 16, true, false};
  ExpectEachFits({
      // The boost tab: heading, each row's name and detail, the time left and the popup.
      {"BoostsHeading", title},
      {"BoostUnlimitedSheep", rowName}, {"BoostSpinWheel", rowName}, {"Boost1hrWarp", rowName},
      {"Boost4hrWarp", rowName}, {"BoostExtendedWarp", rowName}, {"BoostUnlimitedBirds", rowName},
      {"DescBoostUnlimitedSheep", rowDetail, "", "", false, {"600"}},
      {"DescBoostSpinWheel", rowDetail, "", "", false, {"16"}},
      {"DescBoost1hrWarp", rowDetail},
      {"DescBoost4hrWarp", rowDetail, "", "", false, {"8"}},
      {"DescBoostExtendedWarp", rowDetail, "", "", false, {"24"}},
      {"DescBoostUnlimitedBirds", rowDetail, "", "", false, {"240"}},
      {"XDogBonusForXMins", rowDetail, "", "", false, {"2", "6"}},
      {"XCashForXHours", rowDetail, "", "", false, {"16"}},
      {"CurrentBonus", rowDetail},
      {"BoostSpinButtonText", button},
      {"TimeLeft", rowTime, "", "\n 600s"},
      {"For", rowTime, "8X ", "\n 15h:59m:59s "},
      {"TextNotificationBoost", body}, {"OK", button},
      {"Warning", title}, {"DescriptionAdsNotAvailable", body},
      // The spin wheel.
      {"SpinTheWheel", title}, {"Spininng", title}, {"Congratulations", title},
      {"YouGotXxBoostForXHours", body, "", "", false, {"8", "16"}},
      {"Keep", button, "", " 8x"}, {"TryAgain", button},
      {"WatchVideoToSpin", wideButton}, {"IDontWantABonus", line},
      // The card gacha: title, hint, card faces and buttons.
      {"LuckyDraw", title}, {"TapNTryYourLuck", line},
      {"PercentOff", card, "50"}, {"OnGoldenWool", card}, {"Claim", button},
      {"WatchVideoToTryAgain", wideButton},
      // The daily gift.
      {"YourDailyGift", title}, {"NextGift", small, "", ":"}, {"Collect", button},
      // The banks and the bank-level popup.
      {"PiggyBank", title}, {"PiggyBankDescription", body}, {"CrackPiggyBank", button},
      {"LevelXBonus", small, "", "", false, {"12"}},
      {"OrbBankHeading", title}, {"OrbBankDescription", body}, {"CrackOrbBank", button},
      {"BankLevelNotificationDescription", body}, {"BankLevelNotificationButtonText", button},
      // The Easter popups and card.
      {"IntroducingBunny", title}, {"FreeIn", line, "", ": 23:59:59"}, {"NotifyWhenFree", button},
      {"IncreasedBirdRewards", title}, {"HappyEaster", button}, {"ShareTheLove", button},
  });
}

TEST(LanguageFile, ConstantsCarryTheirKeys) {
  const std::pair<std::string_view, std::string_view> renamed[] = {
      {LanguageConstants::TimeRemaining, "Time Remaining"},
      {LanguageConstants::RandomPackLocalNotification1, "RandomLocalNotification1"},
      {LanguageConstants::RandomPackTitleLocalNotification1, "RandomTitleLocalNotification1"},
      {LanguageConstants::TapToContinueText, "TapToContinue"},
      {LanguageConstants::LevelUpgradeText, "TextNotificationUpgradeWool"},
      {LanguageConstants::RateUsDescText, "RateUsDescTextAndriod"},
      {LanguageConstants::WarningCloningSpace, "TapErrorTextBarEmpty"},
      {LanguageConstants::WarningHouseSpace, "TapErrorTextHouseFull"},
      {LanguageConstants::NewsHeading, "NewsHeading{0}-{1}"},
      {LanguageConstants::MaxAwayTimeInfo, "SiloQualityInfo"},
      {LanguageConstants::SignIn, "SIGNIN"},
      {LanguageConstants::TrophyCabnetInfoText, "TrophyCabnetNotificationBody"},
      {LanguageConstants::TrophyCabnetNotificationBody, "TrophyCabnetNotificationBody"},
      {LanguageConstants::DragonNotificationViewTille, "DragonNotificationViewTille"},
  };
  for (const auto& [constant, key] : renamed) EXPECT_EQ(constant, key);
}

// The real loader, once per language: every line parses and every key gets a text.
class LanguageFileLoad : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Paths::SetTemporaryCacheFolder(temp.Path());  // no downloaded table here
  }
  void TearDown() override {
    EngineFixture::TearDown();
    engine::Paths::Reset();
  }
  platformtest::TempFolder temp;
};

TEST_F(LanguageFileLoad, ParsesForEveryLanguage) {
  Language* language = engine::GameObject::Create("Localisation")->AddComponent<Language>();
  const std::vector<std::string> keys = ExpectedKeys();
  for (int i = 0; i < kGameLanguageCount; ++i) {
    // BuildLangDict reads the language in use; SetLanguage would also reload the table.
    language->SetLanguage(i);
    ASSERT_NO_THROW(language->BuildLangDict(BuiltInText())) << kGameLanguageNames[std::size_t(i)];
    EXPECT_EQ(language->LangDict().size(), BuiltIn().rows.size());
    for (const std::string& key : keys) {
      // Some texts equal their key ("OK"), so the entry itself is asked.
      const auto entry = language->LangDict().find(key);
      const bool hasText = entry != language->LangDict().end() && entry->second.count("string") &&
                           !entry->second.at("string").empty();
      EXPECT_TRUE(hasText) << key << " in " << kGameLanguageNames[std::size_t(i)];
    }
  }
}

TEST(LanguageFileFonts, EveryCharacterHasAGlyph) {
  engine::FontLibrary& fonts = engine::FontLibrary::Instance();
  ASSERT_FALSE(fonts.UsesFixedMetrics()) << "the font files are missing from the assets' fonts folder";
  std::map<char32_t, std::string> missing;  // character -> a key that uses it
  std::set<char32_t> checked;
  auto check = [&](const std::string& text, const std::string& where) {
    for (char32_t c : engine::Unicode::DecodeUtf8(text)) {
      if (engine::Unicode::IsLineBreak(c) || engine::Unicode::IsInvisible(c) || !checked.insert(c).second) continue;
      for (bool bold : {false, true})
        if (!fonts.HasGlyph(fonts.Choose(c, bold), c)) missing.emplace(c, where);
    }
  };
  for (const auto& [key, cells] : BuiltIn().rows) {
    for (int i = 0; i < kGameLanguageCount; ++i) {
      const std::string& cell = cells[std::size_t(i)];
      const std::string where = key + " " + std::string(kGameLanguageNames[std::size_t(i)]);
      check(cell, where);
      // Arabic is drawn in its presentation forms: shaped as the AR table loads, and by
      // the layout for Arabic met in other columns (the language names).
      check(engine::Text::ShapeArabic(cell), where);
    }
  }
  for (const auto& [c, where] : missing) ADD_FAILURE() << "no glyph for U+" << std::hex << std::uppercase << unsigned(c) << " in " << where;
}

}  // namespace
