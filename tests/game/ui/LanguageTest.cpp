/*
 * Checks how Language chooses a language, loads its table of texts and answers lookups, and how
 * TextFill puts arguments into numbered placeholders. The fixture installs in-memory or fake
 * resources, files, device and preferences as the process-wide current ones. Tests prepare these
 * before Instance() or Relaunch(), because that call picks the language and reads the table. A
 * downloaded table in the cache folder is preferred, and the built-in one takes over when the
 * download cannot be read or parsed. Relaunch() rebuilds the engine while the fixture's stores
 * live on, so saved choices and leftover files carry from one run to the next.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Culture.h"
#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlatformTestFolders.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/Resources.h"
#include "engine/text/Shaping.h"
#include "game/core/DatabaseManager.h"
#include "game/ui/GameLanguage.h"
#include "game/ui/Language.h"
#include "game/ui/TextFill.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

// A small built-in table: the real one is checked by the content tests.
constexpr const char* kBuiltIn =
    "K\tEN\tDE\tRU\tPT\tPL\tES\tFR\tZH\tJP\tAR\n"
    "Collect\tCollect\tEinsammeln\tСобрать\tColetar\tZbierz\tRecoger\tRécolter\t收集\t\tجمع\n"
    "Two\tline\\none\tZeile\\neins\t\t\t\t\t\t\t\t\n"
    "Short\tShort\tKurz\n"
    "Slash\tback\\\\none\tb\tc\td\te\tf\tg\th\ti\tj\n"
    "Dup\tfirst\terste\tx\tx\tx\tx\tx\tx\tx\tx\n"
    "Dup\tsecond\tzweite\tx\tx\tx\tx\tx\tx\tx\tx\n";

// Files whose deletes can be made to fail, as for a file another program holds open.
class StickyFiles : public engine::MemoryFiles {
 public:
  // Throws before the base class is reached, so the file stays in place and later runs find it
  // again.
  bool Delete(const fs::path& path) override {
    if (sticky) throw engine::FileError(path, "cannot remove: busy");
    return MemoryFiles::Delete(path);
  }
  // Off by default, so deletes work normally until a test turns it on.
  bool sticky = false;
};

// gtest builds a new fixture object for each test, so the stores below start empty every time.
class LanguageTest : public EngineFixture {
 protected:
  // Language is deliberately not created here: a test can still change the stored choice, the
  // table or the system language before its first Instance().
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Resources::SetCurrent(resources);
    engine::Files::SetCurrent(files);
    engine::Device::SetCurrent(device);
    engine::PreferencesStore::SetCurrent(store);
    engine::Paths::SetTemporaryCacheFolder(temp / "cache");
    engine::Paths::SetPersistentDataFolder(temp / "persistent");
    resources->Add("Files/LanguageFile", kBuiltIn);
    // Gives tests that do not care about the language the EN column.
    device->systemLanguage = "English";
  }
  void TearDown() override {
    // A text source may capture locals of the test by reference, and those are gone by now, so it
    // is dropped before anything else.
    Language::SetTextSource(nullptr);
    EngineFixture::TearDown();  // the language object goes with the engine
    // The services are withdrawn only after the engine is down, so objects destroyed with it still
    // find them installed.
    engine::Resources::SetCurrent(nullptr);
    engine::Files::SetCurrent(nullptr);
    engine::Device::SetCurrent(nullptr);
    engine::PreferencesStore::SetCurrent(nullptr);
    engine::Paths::Reset();
  }

  static std::string Stored() { return DatabaseManager::GetString("SavedGameLanguageKeyNew", "<none>"); }
  // Spelled out by hand rather than asked of Language, so DownloadedTableLivesInTheCacheFolder can
  // hold the two against each other.
  fs::path Downloaded() const { return temp / "cache" / "LanguageFile.tsv"; }
  void Download(const std::string& text) { files->WriteText(Downloaded(), text); }
  // Builds the engine afresh, as a relaunch does, and takes the new instance.
  Language* Relaunch() {
    // Preferences, files and resources belong to the fixture and survive this, but Language
    // pointers taken earlier must not be used afterwards.
    engine::Engine::Reset();
    return Language::Instance();
  }

  platformtest::TempFolder temp;
  std::shared_ptr<engine::MemoryResources> resources = std::make_shared<engine::MemoryResources>();
  std::shared_ptr<StickyFiles> files = std::make_shared<StickyFiles>();
  std::shared_ptr<engine::FakeDevice> device = std::make_shared<engine::FakeDevice>();
  std::shared_ptr<engine::MemoryPreferencesStore> store = std::make_shared<engine::MemoryPreferencesStore>();
};

// --- the instance ---

TEST_F(LanguageTest, InstanceIsMadeOnceAndOutlivesSceneLoads) {
  // Both scenes are empty, so the language object can only come from Instance() itself.
  engine::SceneManager::RegisterScene("A", [] {});
  engine::SceneManager::RegisterScene("B", [] {});
  engine::SceneManager::LoadScene("A");
  Frames().RunFrame(0.02);

  Language* language = Language::Instance();
  ASSERT_NE(language, nullptr);
  EXPECT_EQ(language->gameObject()->Name(), "LanguageFile");
  EXPECT_EQ(Language::Instance(), language);

  engine::SceneManager::LoadScene("B");
  Frames().RunFrame(0.02);
  EXPECT_FALSE(language->IsDestroyed());
  EXPECT_EQ(Language::Instance(), language);
  EXPECT_EQ(Frames().FindObjectsOfType<Language>(true).size(), 1u);
  // Initialised once: the table was read on first use only.
  EXPECT_EQ(resources->Requests(), std::vector<std::string>{"Files/LanguageFile"});
}

TEST_F(LanguageTest, InstanceInTheSceneIsTheOneUsedWithItsDefaultLanguage) {
  engine::GameObject* placed = engine::GameObject::Create("Localisation");
  Language* language = placed->AddComponent<Language>();
  // Set after AddComponent and still honoured, so the language must not be chosen while the
  // component is being added.
  language->defaultLanguage = GameLanguage::DE;
  // Korean matches no game language, which leaves the choice to defaultLanguage.
  device->systemLanguage = "Korean";
  EXPECT_EQ(Language::Instance(), language);
  // The placed component was adopted, so no second object was made under the usual name.
  EXPECT_EQ(engine::GameObject::Find("LanguageFile"), nullptr);
  EXPECT_EQ(language->CurrentLanguage(), GameLanguage::DE);
  EXPECT_EQ(Stored(), "DE");
  EXPECT_EQ(language->GetText("Collect"), "Einsammeln");
}

// --- choosing the language ---

TEST_F(LanguageTest, FirstStartTakesTheSystemLanguageAndStoresIt) {
  // Three Chinese names share ZH. Korean and Unknown have no match and end at EN, the default of a
  // component nobody configured.
  const std::pair<const char*, GameLanguage> cases[] = {
      {"Portuguese", GameLanguage::PT},         {"Arabic", GameLanguage::AR},
      {"Chinese", GameLanguage::ZH},            {"ChineseSimplified", GameLanguage::ZH},
      {"ChineseTraditional", GameLanguage::ZH}, {"English", GameLanguage::EN},
      {"French", GameLanguage::FR},             {"German", GameLanguage::DE},
      {"Japanese", GameLanguage::JP},           {"Polish", GameLanguage::PL},
      {"Russian", GameLanguage::RU},            {"Spanish", GameLanguage::ES},
      {"Korean", GameLanguage::EN},             {"Unknown", GameLanguage::EN},
  };
  for (const auto& [system, expected] : cases) {
    // The previous round stored its pick, and a stored choice beats the system language, so it has
    // to go first.
    store->DeleteAll();
    device->systemLanguage = system;
    Language* language = Relaunch();
    EXPECT_EQ(language->CurrentLanguage(), expected) << system;
    EXPECT_EQ(Stored(), GameLanguageName(expected)) << system;
  }
}

TEST_F(LanguageTest, StoredChoiceWinsUnlessItNamesNoLanguage) {
  DatabaseManager::SetString("SavedGameLanguageKeyNew", "FR");
  device->systemLanguage = "German";
  EXPECT_EQ(Relaunch()->CurrentLanguage(), GameLanguage::FR);

  // Letter case counts: "de" names no language, so the system decides again.
  for (const char* stored : {"de", "", "EN ", "Klingon"}) {
    // Names are matched exactly: "EN " with its trailing space is not trimmed to EN. The
    // replacement RU is written back over the bad value.
    DatabaseManager::SetString("SavedGameLanguageKeyNew", stored);
    device->systemLanguage = "Russian";
    EXPECT_EQ(Relaunch()->CurrentLanguage(), GameLanguage::RU) << stored;
    EXPECT_EQ(Stored(), "RU") << stored;
  }
}

TEST_F(LanguageTest, SetLanguageStoresReloadsAndIgnoresTheCurrentOne) {
  Language* language = Language::Instance();
  ASSERT_EQ(language->GetText("Collect"), "Collect");
  // Taken after the first load, so the checks below count only the reads that SetLanguage causes.
  const std::size_t loads = resources->Requests().size();

  language->SetLanguage(int(GameLanguage::EN));
  EXPECT_EQ(resources->Requests().size(), loads);  // nothing for the language in use

  language->SetLanguage(int(GameLanguage::FR));
  EXPECT_EQ(language->CurrentLanguage(), GameLanguage::FR);
  EXPECT_EQ(Stored(), "FR");
  EXPECT_EQ(language->GetText("Collect"), "Récolter");
  // One more request: changing the language reads the whole table again, since the dictionary
  // holds the texts of one language at a time.
  EXPECT_EQ(resources->Requests().size(), loads + 1);

  // An index past the languages changes nothing, and nothing bogus is stored.
  for (int index : {-1, kGameLanguageCount, 42}) language->SetLanguage(index);
  // The indexes tried were one below the first language, kGameLanguageCount as the first one past
  // the end, and one far beyond it.
  EXPECT_EQ(language->CurrentLanguage(), GameLanguage::FR);
  EXPECT_EQ(Stored(), "FR");

  // The choice survives the reload that follows a change.
  EXPECT_EQ(Relaunch()->CurrentLanguage(), GameLanguage::FR);
}

// --- reading the table ---

TEST_F(LanguageTest, TextsOfTheBuiltInTable) {
  DatabaseManager::SetString("SavedGameLanguageKeyNew", "JP");
  Language* jp = Language::Instance();
  EXPECT_EQ(jp->GetText("Collect"), "Collect");  // an empty cell takes column 1
  EXPECT_EQ(jp->GetText("Short"), "Short");      // no cell at all: the key itself
  // The row has cells for EN and DE only. The key is still entered, with an empty text, and
  // GetText turns that into the key.
  EXPECT_TRUE(jp->LangDict().at("Short").empty());
  EXPECT_EQ(jp->GetText("Missing"), "Missing");
  // The two parts are joined before the lookup: "Col" and "lect" find the row Collect, while
  // "Missing" and 3 make "Missing3", which has no row and comes back as it is.
  EXPECT_EQ(jp->StringForKey("Col", "lect"), "Collect");
  EXPECT_EQ(jp->StringForKey("Missing", 3), "Missing3");

  jp->SetLanguage(int(GameLanguage::DE));
  EXPECT_EQ(jp->GetText("Two"), "Zeile\neins");  // backslash n is a line break
  EXPECT_EQ(jp->GetText("Short"), "Kurz");
  EXPECT_EQ(jp->GetText("Dup"), "zweite");  // the later line wins
  jp->SetLanguage(int(GameLanguage::EN));
  // The cell holds two backslashes and an n. Only the second backslash pairs with the n to form
  // the break, so the first one stays.
  EXPECT_EQ(jp->GetText("Slash"), "back\\\none");  // built in: a backslash, then the break
}

TEST_F(LanguageTest, ArabicTextsAreShapedWhileTheTableLoads) {
  // Takes the place of the table that SetUp added under the same name, so it must come before the
  // first Instance().
  resources->Add("Files/LanguageFile",
                 "K\tEN\tAR\r\n"  // saved with CR LF line ends
                 "Collect\tCollect\tجَمْع {0}\r\n"
                 "Score\tScore\tنقاط:\r 10%\r\r\n");
  DatabaseManager::SetString("SavedGameLanguageKeyNew", "AR");
  Language* language = Language::Instance();
  // The cell carries vowel marks that the expected text lacks, so they must be dropped before the
  // result is compared. The {0} has to come through in the form ShapeArabic gives it.
  EXPECT_EQ(language->GetText("Collect"), engine::Text::ShapeArabic("جمع {0}"));
  EXPECT_NE(language->GetText("Collect"), "جمع {0}");  // joined into presentation forms
  // Carriage returns go wherever they stand, in the middle of the cell as well as before the line
  // end.
  EXPECT_EQ(language->GetText("Score"), engine::Text::ShapeArabic("نقاط: 10%"));
  EXPECT_EQ(language->GetText("Score").find('\r'), std::string::npos);
  // Other languages keep their cells as written.
  language->SetLanguage(int(GameLanguage::EN));
  EXPECT_EQ(language->GetText("Collect"), "Collect");
}

TEST_F(LanguageTest, BrokenTablesAreRefused) {
  Language* language = Language::Instance();
  // Expected messages are fragments. With one good row before the bad line, that row stands on
  // both sides of "}{"; with none, both sides are empty. The last row has four cells under a
  // heading of three.
  const std::pair<const char*, const char*> cases[] = {
      {"", "no heading"},
      {"K EN DE\nCollect\tCollect\n", "names no language"},
      {"K\tEN\nCollect\tCollect\nNoTab\n", "Invalid language dictionary\nCollect\tCollect }{ Collect\tCollect"},
      {"K\tEN\nNoTab\n", "Invalid language dictionary\n }{ "},
      {"K\tEN\nCollect\tCollect\n\nOK\tOK\n", "Invalid language dictionary\n"},  // a blank line inside
      {"K\tEN\tDE\nCollect\ta\tb\tc\n", "more cells than the heading"},
  };
  for (const auto& [table, message] : cases) {
    try {
      language->BuildLangDict(table);
      // Reached only when the table was accepted. It records the failure and lets the remaining
      // cases run.
      ADD_FAILURE() << "parsed: " << table;
    } catch (const Language::TableError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
    // A refused table leaves nothing behind, neither the good rows read before the bad line nor
    // the entries of the table loaded earlier.
    EXPECT_TRUE(language->LangDict().empty()) << table;
  }
  // A final line break adds no line.
  language->BuildLangDict("K\tEN\nOK\tOK\n");
  EXPECT_EQ(language->LangDict().size(), 1u);
}

TEST_F(LanguageTest, BrokenOrMissingBuiltInTableReachesTheCaller) {
  resources->Add("Files/LanguageFile", "K\tEN\nNoTab\n");
  // With no download present there is nothing left to fall back on, so the parse error leaves
  // Instance() itself.
  EXPECT_THROW(Language::Instance(), Language::TableError);
  resources->Remove("Files/LanguageFile");
  // A missing resource ends in the same exception type as a broken one, so callers have one type
  // to catch.
  EXPECT_THROW(Relaunch(), Language::TableError);
}

// --- the downloaded table ---

TEST_F(LanguageTest, DownloadedTableLivesInTheCacheFolder) {
  EXPECT_EQ(Language::GetPathForDownloadedLanguageFile(), temp / "cache" / "LanguageFile.tsv");
}

TEST_F(LanguageTest, DownloadedTableWinsWithItsEscapesUndone) {
  // As the back end sends it: quoted, with line ends and tabs written out.
  Download("\"K\\tEN\\tDE\\r\\nCollect\\tGather\\tSammeln\\r\\n"
           "Slash\\tback\\\\nslash\\tx\"");
  Language* language = Language::Instance();
  EXPECT_EQ(language->GetText("Collect"), "Gather");
  // The download holds two backslashes and an n. Undoing the escapes halves the backslashes, and
  // the remaining backslash and n are then read as a line break. The same cell in the built-in
  // table keeps a backslash.
  EXPECT_EQ(language->GetText("Slash"), "back\nslash");  // downloaded: the pair ends as a break
  EXPECT_TRUE(files->FileExists(Downloaded()));
  // The built-in table was not needed.
  EXPECT_TRUE(resources->Requests().empty());

  // Double quotes are removed but a single backslash before them stays, so \"c\" becomes \c\. A
  // doubled backslash becomes one, and a written-out tab becomes a real one.
  EXPECT_EQ(Language::UnescapeDownloadedTable("a\\tb \\\"c\\\" \\\\ d"), "a\tb \\c\\ \\ d");
}

TEST_F(LanguageTest, WrittenOutTabInADownloadedCellSplitsIt) {
  Download("K\tEN\tDE\nCollect\tone\\ttwo\n");
  Language* language = Language::Instance();
  // The row starts with two cells. Turning the written-out tab into a real one makes three, so
  // "one" falls under EN and "two" under DE.
  EXPECT_EQ(language->GetText("Collect"), "one");
  language->SetLanguage(int(GameLanguage::DE));
  EXPECT_EQ(language->GetText("Collect"), "two");
}

TEST_F(LanguageTest, BrokenDownloadIsDeletedAndTheBuiltInTableUsed) {
  // An empty file, a page without tabs, a row without a tab after a good one, and a row of four
  // cells under a heading of two.
  const char* broken[] = {"", "<html>Bad gateway</html>", "K\tEN\nCollect\tGather\nNoTab\n",
                          "K\tEN\nCollect\tGather\ttoo\tmany\n"};
  for (const char* table : broken) {
    Download(table);
    // The table is read when the instance starts, so each broken file needs a fresh launch.
    Language* language = Relaunch();
    EXPECT_EQ(language->GetText("Collect"), "Collect") << table;
    EXPECT_FALSE(files->FileExists(Downloaded())) << table;
  }
  // A good download after that is used again.
  Download("K\tEN\nCollect\tGather\n");
  // The earlier failures are not remembered: only the file present at launch counts.
  EXPECT_EQ(Relaunch()->GetText("Collect"), "Gather");
}

TEST_F(LanguageTest, UnreadableOrUndeletableDownloadStillFallsBack) {
  Download("K\tEN\nCollect\tGather\n");
  // The table itself is well formed, so the fallback here can only come from the failed read.
  files->SetFailReads(true);
  EXPECT_EQ(Language::Instance()->GetText("Collect"), "Collect");
  files->SetFailReads(false);
  // A file that cannot be read is deleted just like one that cannot be parsed.
  EXPECT_FALSE(files->FileExists(Downloaded()));

  // A broken file that cannot be removed is skipped, run after run, until it can be.
  Download("K\tEN\nNoTab\n");
  files->sticky = true;
  EXPECT_EQ(Relaunch()->GetText("Collect"), "Collect");
  EXPECT_EQ(Relaunch()->GetText("Collect"), "Collect");
  // The delete threw on both launches, yet the exception did not reach the caller and the built-in
  // texts were loaded.
  EXPECT_TRUE(files->FileExists(Downloaded()));
  files->sticky = false;
  // The delete is tried again on every launch that meets the broken file, so it succeeds as soon
  // as the file is free.
  EXPECT_EQ(Relaunch()->GetText("Collect"), "Collect");
  EXPECT_FALSE(files->FileExists(Downloaded()));
}

TEST_F(LanguageTest, LanguageChangeReadsTheDownloadAgain) {
  Download("K\tEN\tDE\nCollect\tGather\tSammeln\n");
  Language* language = Language::Instance();
  language->SetLanguage(int(GameLanguage::DE));
  EXPECT_EQ(language->GetText("Collect"), "Sammeln");
  // A language the download has no column for shows keys; the built-in table is not mixed in.
  language->SetLanguage(int(GameLanguage::RU));
  EXPECT_EQ(language->GetText("Collect"), "Collect");
  // Tells the two tables apart: the built-in one has a Russian text for this key. The missing
  // column does not fall back to "Gather" either, unlike an empty cell, which takes column 1.
  EXPECT_TRUE(language->LangDict().at("Collect").empty());
}

// --- the test seam and the helpers ---

TEST_F(LanguageTest, TextSourceAnswersInsteadOfTheTable) {
  Language* language = Language::Instance();
  // std::less<> lets find() take the string_view key directly, without building a std::string for
  // the lookup.
  const std::map<std::string, std::string, std::less<>> texts = {{"Collect", "Einsammeln"}, {"Empty", ""}};
  // Captures texts by reference, so the source must be cleared before this test's locals go away.
  Language::SetTextSource([&](std::string_view key) -> std::optional<std::string> {
    auto it = texts.find(key);
    if (it == texts.end()) return std::nullopt;
    return it->second;
  });
  EXPECT_EQ(language->GetText("Collect"), "Einsammeln");
  // The table does have a text for Dup, but the source alone is asked: nullopt yields the key, not
  // the table's "second".
  EXPECT_EQ(language->GetText("Dup"), "Dup");
  // An empty answer from the source is a real text and is returned as such, whereas an empty text
  // in the table gives the key.
  EXPECT_EQ(language->GetText("Empty"), "");
  Language::SetTextSource(nullptr);
  EXPECT_EQ(language->GetText("Dup"), "second");
}

TEST(LanguageText, Helpers) {
  // Each line break becomes one space, the final one included.
  EXPECT_EQ(Language::RemoveNextLine("one\ntwo\n"), "one two ");
  EXPECT_EQ(Language::ReverseString(""), "");
  // Reversal goes by whole characters, not bytes: the euro sign takes three bytes in UTF-8 and ç
  // two, and both stay intact.
  EXPECT_EQ(Language::ReverseString("ab€ç"), "ç€ba");
  EXPECT_EQ(Language::EncodeToUTF8(""), "");
  EXPECT_EQ(Language::EncodeToUTF8("Wolle"), "Wolle");
  // The byte FF is never valid in UTF-8 and becomes U+FFFD, the bytes EF BF BD. The literals are
  // split because a hex escape would otherwise swallow the following b.
  EXPECT_EQ(Language::EncodeToUTF8("a\xff" "b"), "a\xEF\xBF\xBD" "b");
}

TEST(TextFillTest, FillsNumberedPlaceholdersAndLeavesTheRest) {
  // The third argument looks like a placeholder itself, to show that inserted text is not scanned
  // again.
  const std::vector<std::string> args = {"A", "B", "{1}"};
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"no placeholders", "no placeholders"},
      {"{0} and {1}", "A and B"},
      {"{1}{0}{1}", "BAB"},
      {"{2}", "{1}"},  // an argument is not read as a pattern
      {"{3} stays", "{3} stays"},
      {"{00}", "A"},
      {"{0:00}", "{0:00}"},
      {"{ 0}", "{ 0}"},
      {"{-1}", "{-1}"},
      {"{x}", "{x}"},
      {"{}", "{}"},
      {"{{0}}", "{A}"},
      {"open { only", "open { only"},
      {"close } only", "close } only"},
      {"{0", "{0"},
      {"{99999999999999999999}", "{99999999999999999999}"},
      {"10% off {0}", "10% off A"},
  };
  // Only plain digits between braces count: {00} reads as 0, while a sign, a space or a format
  // suffix leaves the text alone. So does a number too large to be an index. In {{0}} the inner
  // pair is filled and the outer braces stay, as doubling is no escape.
  for (const auto& [pattern, expected] : cases) EXPECT_EQ(TextFill::Fill(pattern, args), expected) << pattern;
  // With no arguments even index 0 is out of range, so the placeholder stays.
  EXPECT_EQ(TextFill::Fill("{0}", {}), "{0}");
}

TEST(TextFillTest, FormatWritesNumbersInTheirGeneralForm) {
  EXPECT_EQ(TextFill::Format("{0}x for {1} hours", 2, 4.5), "2x for 4.5 hours");
  EXPECT_EQ(TextFill::Format("{0} / {1} / {2}", std::string("a"), "b", std::string_view("c")), "a / b / c");
  // Larger than 32 bits can hold, so a narrowing on the way to text would show.
  EXPECT_EQ(TextFill::Format("{0}", 12345678901LL), "12345678901");
  EXPECT_EQ(TextFill::Format("{0}", 7u), "7");
  // The culture is process-wide. The check below is an EXPECT, which does not stop the test when
  // it fails, so the reset after it still runs and later tests do not inherit the decimal comma.
  engine::Culture::SetCurrent(engine::Culture::Find("de"));
  EXPECT_EQ(TextFill::Format("{0}", 1.5), "1,5");
  engine::Culture::SetCurrent(nullptr);
}

}  // namespace
