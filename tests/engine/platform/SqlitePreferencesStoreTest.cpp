/*
 * Checks that the preferences store gives back exactly what was written, and that a crash, a
 * broken file or a refusing disk does not lose a player's data silently. Shared tests run on the
 * memory and SQLite stores; the rest look at SQLite's files through a second connection, by
 * killing a child writer, or through a file system layer that injects faults. A typical test
 * writes frames, damages or interrupts something, opens a new store on the same folder, then
 * compares values, logged errors and files. Stores are closed before the next one opens on that
 * folder, because an open store keeps its database to itself.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/SqlitePreferencesStore.h"
#include "tests/engine/platform/FaultVfs.h"
#include "tests/engine/platform/ScratchMount.h"
#include "tests/tools/prefs_crash_frame.h"

// Handed to posix_spawn so that the child writer runs with this process's environment; POSIX
// expects the program to declare it.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using engine::PrefEntry;
using engine::PreferencesStore;
using engine::PrefValue;
using engine::SqlitePreferencesStore;

// A scratch folder whose name joins the process id and a counter, so that test processes running
// side by side and several folders in one test do not meet.
class TempDir {
 public:
  TempDir() {
    static std::atomic<int> counter{0};
    path_ = fs::temp_directory_path() /
            ("marrowby-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids are reused, so a folder left by an earlier run could have this very name; its
    // files would look like a previous session.
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

// Collects the errors and warnings logged during its lifetime. The hook holds this object's
// address, so the object must stay where it is until the destructor removes the hook.
class LogCapture {
 public:
  LogCapture() {
    id_ = engine::Log::AddHook([this](engine::LogType type, const std::string& message, const std::string&) {
      if (type == engine::LogType::Error) errors.push_back(message);
      if (type == engine::LogType::Warning) warnings.push_back(message);
    });
  }
  ~LogCapture() { engine::Log::RemoveHook(id_); }
  std::vector<std::string> errors;
  std::vector<std::string> warnings;

 private:
  engine::Log::HookId id_;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a broken header looks like: the file stays, its first page no longer reads as a database.
void SmashHeader(const fs::path& path) {
  // Opening for both reading and writing keeps the rest of the file; for writing alone the stream
  // would truncate it. SQLite's file header is 100 bytes long, so exactly that part is
  // overwritten.
  std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
  ASSERT_TRUE(f) << path;
  std::string junk(100, 'Z');
  f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

// Gives the form in which keys are stored, each code unit low byte first: u"g" becomes 67 00.
// Working on units, not characters, keeps lone surrogates intact.
std::string Blob16(std::u16string_view units) {
  std::string bytes;
  for (char16_t u : units) {
    bytes += static_cast<char>(u & 0xFF);
    bytes += static_cast<char>(u >> 8);
  }
  return bytes;
}

// A second connection, as an outside observer of what is really on disk.
class RawDb {
 public:
  // Opened without the create flag, so that looking at a missing file does not make one; the later
  // queries then fail and report it.
  explicit RawDb(const fs::path& path) { sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr); }
  ~RawDb() { sqlite3_close_v2(db_); }
  void Exec(const std::string& sql) {
    char* message = nullptr;
    ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << sql << ": " << message;
  }
  // Returns "ok" for a sound database, else the first problem SQLite names. The initial text stays
  // when the file cannot be queried at all.
  std::string Integrity() {
    sqlite3_stmt* stmt = nullptr;
    std::string result = "cannot prepare";
    if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    return result;
  }
  // An empty result means no such row or no readable database, which callers cannot tell apart.
  // Finalizing a null statement does nothing, so the failed path needs no branch.
  std::optional<std::int64_t> Int(std::u16string_view key) {
    sqlite3_stmt* stmt = nullptr;
    std::optional<std::int64_t> result;
    std::string blob = Blob16(key);
    if (sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
      sqlite3_bind_blob(stmt, 1, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
      if (sqlite3_step(stmt) == SQLITE_ROW) result = sqlite3_column_int64(stmt, 0);
    }
    sqlite3_finalize(stmt);
    return result;
  }

 private:
  sqlite3* db_ = nullptr;
};

// ---- Semantics shared by every store -------------------------------------------------------

enum class Kind { Memory, Sqlite };
void PrintTo(Kind kind, std::ostream* os) { *os << (kind == Kind::Memory ? "Memory" : "Sqlite"); }

class PreferencesSemantics : public ::testing::TestWithParam<Kind> {
 protected:
  void SetUp() override { Open(); }
  void Open() {
    if (GetParam() == Kind::Memory)
      store = std::make_unique<engine::MemoryPreferencesStore>();
    else
      store = std::make_unique<SqlitePreferencesStore>(dir.path());
  }
  // A durable store must give back exactly the same after a commit and a new launch.
  void Reopen() {
    // The memory store has nothing on disk, so a new one would come up empty; it keeps its object
    // and the checks simply run again.
    if (GetParam() == Kind::Memory) return;
    // The frame must end first, as that commits the writes. The old store is then destroyed before
    // Open makes the new one, which would otherwise find the database in use.
    store->EndFrame(1.0 / 60);
    store.reset();
    Open();
  }
  // Declared before store, so the store closes its files before the folder is removed.
  TempDir dir;
  std::unique_ptr<PreferencesStore> store;
};

std::u16string Units(std::initializer_list<char16_t> units) { return std::u16string(units); }

struct ValueCase {
  std::u16string key;
  PrefValue value;
};

// Values that a careless conversion changes: the smallest int, a negative zero, a NaN with its own
// bits, an empty key with an empty text, and text that is not valid UTF-16.
std::vector<ValueCase> ValueCases() {
  return {
      {u"int", std::int32_t{42}},
      {u"intMin", std::numeric_limits<std::int32_t>::min()},
      {u"float", 1.5f},
      {u"floatNegZero", -0.0f},
      {u"floatInf", std::numeric_limits<float>::infinity()},
      {u"floatNaN", std::bit_cast<float>(0x7FC01234u)},
      {u"text", std::u16string(u"hello")},
      {u"", std::u16string()},
      // Lone surrogates (high and low), non-ASCII, U+FFFF and an embedded NUL.
      {Units({0xDC00, u'k', 0x00E9, 0xD83D}), Units({0xD800, u'v', 0xFFFF, 0x0000, u'z', 0x4E2D})},
  };
}

void ExpectValue(const PreferencesStore& store, const ValueCase& c) {
  SCOPED_TRACE(std::string(c.key.begin(), c.key.end()));
  EXPECT_TRUE(store.HasKey(c.key));
  auto text = store.GetString(c.key);
  auto i = store.GetInt(c.key);
  auto f = store.GetFloat(c.key);
  // Exactly one typed read finds the entry; the others read nothing.
  EXPECT_EQ(text.has_value(), std::holds_alternative<std::u16string>(c.value));
  EXPECT_EQ(i.has_value(), std::holds_alternative<std::int32_t>(c.value));
  EXPECT_EQ(f.has_value(), std::holds_alternative<float>(c.value));
  if (text) {
    EXPECT_TRUE(*text == std::get<std::u16string>(c.value));
  }
  if (i) {
    EXPECT_EQ(*i, std::get<std::int32_t>(c.value));
  }
  if (f) {
    // Compared by bits, since -0.0f equals 0.0f and a NaN does not equal itself: a plain
    // comparison would miss a lost sign and fail on a correct NaN.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(*f), std::bit_cast<std::uint32_t>(std::get<float>(c.value)));
  }
}

// The variant holds one alternative, so exactly one of the three setters runs and the key takes
// that type.
void Write(PreferencesStore& store, const std::u16string& key, const PrefValue& value) {
  if (const auto* t = std::get_if<std::u16string>(&value)) store.SetString(key, *t);
  if (const auto* i = std::get_if<std::int32_t>(&value)) store.SetInt(key, *i);
  if (const auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
}

TEST_P(PreferencesSemantics, TypedValuesRoundTripExactly) {
  // Written first with another type, so that each key's type is replaced, not added to.
  for (const auto& c : ValueCases()) store->SetInt(c.key, 7);
  Reopen();
  for (const auto& c : ValueCases()) Write(*store, c.key, c.value);
  for (const auto& c : ValueCases()) ExpectValue(*store, c);
  Reopen();
  for (const auto& c : ValueCases()) ExpectValue(*store, c);
  // Each key was written twice, as an int and then with its own value; an equal count shows the
  // second write replaced the first entry.
  EXPECT_EQ(store->Entries().size(), ValueCases().size());
  EXPECT_FALSE(store->HasKey(u"missing"));
  EXPECT_FALSE(store->GetInt(u"missing"));
}

TEST_P(PreferencesSemantics, DeleteAndDeleteAll) {
  store->SetInt(u"a", 1);
  store->SetString(u"b", u"two");
  store->SetFloat(u"c", 3.0f);
  Reopen();
  store->DeleteKey(u"b");
  // Deleting an absent key must be harmless, both now and when the deletion is committed.
  store->DeleteKey(u"never there");
  EXPECT_FALSE(store->HasKey(u"b"));
  Reopen();
  EXPECT_FALSE(store->HasKey(u"b"));
  EXPECT_EQ(store->GetInt(u"a"), 1);
  EXPECT_EQ(store->GetFloat(u"c"), 3.0f);

  // Writes after a DeleteAll in the same frame survive it.
  store->DeleteAll();
  store->SetInt(u"d", 4);
  store->SetInt(u"a", 5);
  // a is cleared, set and deleted within one frame, so the commit must keep the order of these
  // calls; only d may remain after reopening.
  store->DeleteKey(u"a");
  Reopen();
  auto entries = store->Entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_TRUE(entries[0].key == u"d");
  EXPECT_EQ(store->GetInt(u"d"), 4);
}

// The order is by the 16-bit units. The stored bytes would sort differently: 0xD800 is stored as
// 00 D8 and would come before u"a", stored as 61 00.
TEST_P(PreferencesSemantics, EntriesComeInCodeUnitOrder) {
  const std::vector<std::u16string> sorted = {u"", u"a", u"ab", u"b", Units({0x00E9}), Units({0xD800}),
                                              Units({0xE000})};
  // Written from last to first, each key with its final position as its value, so insertion order
  // cannot pass for sorted order.
  for (int i = static_cast<int>(sorted.size()) - 1; i >= 0; --i) store->SetInt(sorted[static_cast<size_t>(i)], i);
  // The first pass reads what was just written, the second what a new launch loads.
  for (int pass = 0; pass < 2; ++pass) {
    auto entries = store->Entries();
    ASSERT_EQ(entries.size(), sorted.size());
    for (size_t i = 0; i < sorted.size(); ++i) {
      EXPECT_TRUE(entries[i].key == sorted[i]) << "position " << i;
      EXPECT_EQ(std::get<std::int32_t>(entries[i].value), static_cast<std::int32_t>(i));
    }
    Reopen();
  }
}

INSTANTIATE_TEST_SUITE_P(Stores, PreferencesSemantics, ::testing::Values(Kind::Memory, Kind::Sqlite),
                         [](const auto& info) { return info.param == Kind::Memory ? "Memory" : "Sqlite"; });

// ---- Crashes ---------------------------------------------------------------------------------

// The writer tool, its stdout read line by line.
class Writer {
 public:
  Writer(const fs::path& folder, const char* mode) {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's stdout becomes the pipe's write end, and both original descriptors are then
    // closed in the child, leaving it just the copy.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::string tool = std::string(MARROWBY_TEST_TOOLS_DIR) + "/prefs_crash_writer";
    std::string folderText = folder.string();
    char* argv[] = {tool.data(), folderText.data(), const_cast<char*>(mode), nullptr};
    EXPECT_EQ(posix_spawn(&pid_, tool.c_str(), &actions, nullptr, argv, environ), 0) << tool;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    // The parent's own write end is closed by now, so reading reaches end of file once the child
    // is gone; left open, NextReported would wait forever.
    out_ = ::fdopen(fds[0], "r");
  }
  ~Writer() {
    // Killing comes first so that a test that stops early leaves no child running or unreaped.
    Kill();
    if (out_) std::fclose(out_);
  }
  FILE* Stream() { return out_; }
  // The next frame number the child reported, or -1 when it ended.
  int NextReported() {
    char line[64];
    if (!std::fgets(line, sizeof line, out_)) return -1;
    return std::atoi(line);
  }
  // Returns the wait status.
  int Kill() {
    // After the child is reaped this returns the stored status, so repeated calls are harmless.
    // The test also keeps kill from getting -1, which would signal every process this user may
    // signal.
    if (pid_ <= 0) return status_;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status_, 0);
    pid_ = -1;
    return status_;
  }
  // Waits for the child to end by itself, then clears the id so that the destructor does not
  // signal a number the system may have given to another process.
  int Wait() {
    if (pid_ > 0) ::waitpid(pid_, &status_, 0);
    pid_ = -1;
    return status_;
  }

 private:
  pid_t pid_ = -1;
  int status_ = 0;
  FILE* out_ = nullptr;
};

TEST(SqlitePreferencesStore, WritesAfterTheLastEndFrameAreLostOnACrash) {
  TempDir dir;
  Writer writer(dir.path(), "partial");
  int status = writer.Wait();
  // Shows that the child really died by SIGKILL; a writer that failed early and exited would make
  // the checks below meaningless.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  LogCapture log;
  SqlitePreferencesStore store(dir.path());
  EXPECT_EQ(store.GetInt(u"committed"), 1);
  EXPECT_FALSE(store.HasKey(u"uncommitted"));
  // An interrupted session is normal, so opening after it must not report an error.
  EXPECT_TRUE(log.errors.empty());
}

// The expected values all follow from the frame number f, so a mixture of two frames shows up.
// With f = 97 the odd key must hold 97; with f = 96 it must be absent.
void ExpectWholeFrame(const PreferencesStore& store, int reported) {
  auto frame = store.GetInt(u"frame");
  ASSERT_TRUE(frame);
  int f = *frame;
  // The child runs on while the parent reads its reports, so it may have committed frames
  // beyond the last one read; never fewer.
  EXPECT_GE(f, reported) << "stored " << f << ", reported " << reported;
  for (int i = 0; i < prefs_crash::kIntKeys; ++i) EXPECT_EQ(store.GetInt(prefs_crash::IntKey(i)), f) << i;
  EXPECT_TRUE(store.GetString(u"text") == prefs_crash::Text(f));
  EXPECT_EQ(store.GetFloat(u"float"), static_cast<float>(f));
  if (f % 2 != 0) {
    EXPECT_EQ(store.GetInt(u"odd"), f);
  } else {
    EXPECT_FALSE(store.HasKey(u"odd"));
  }
}

TEST(SqlitePreferencesStore, KilledWriterKeepsEveryReportedFrameWhole) {
  TempDir dir;
  int reported = 0;
  // Kill points spread over early frames, long runs and the pauses (every 97th frame),
  // each run continuing from the frame the last one stored.
  for (int target : {1, 4, 60, 96, 97, 193, 260, 387}) {
    SCOPED_TRACE("kill after frame " + std::to_string(target));
    {
      Writer writer(dir.path(), "loop");
      // When the previous child had already stored more frames than target, nothing is read and
      // this child is killed while starting, which must do no harm either.
      while (reported < target) {
        int n = writer.NextReported();
        // Reports must follow on without a gap. The first one of a new child is the stored frame
        // plus one, so this also shows that it resumed from what was committed.
        ASSERT_EQ(n, reported + 1);
        reported = n;
      }
      int status = writer.Kill();
      ASSERT_TRUE(WIFSIGNALED(status)) << status;
    }
    // The temporary connection closes at the end of this statement, before the store opens the
    // same file.
    EXPECT_EQ(RawDb(dir / "prefs.db").Integrity(), "ok");
    LogCapture log;
    SqlitePreferencesStore store(dir.path());
    EXPECT_EQ(log.errors, std::vector<std::string>{});
    ExpectWholeFrame(store, reported);
    // Taken from the store, not from the last report: if 4 was read but 6 was stored, the next
    // child begins at 7.
    reported = store.GetInt(u"frame").value_or(reported);
  }
  for (int i = 1; i <= SqlitePreferencesStore::kBackupCount; ++i) {
    fs::path backup = dir / ("prefs.backup" + std::to_string(i) + ".db");
    // Where the kills fall decides which backups were made, so a missing one is fine but an
    // existing one must be whole.
    if (fs::exists(backup)) {
      EXPECT_EQ(RawDb(backup).Integrity(), "ok") << backup;
    }
  }
}

// ---- Backups and recovery ---------------------------------------------------------------------

TEST(SqlitePreferencesStore, BackupsRotateOnPauseAndEveryTenMinutesOfPlay) {
  TempDir dir;
  SqlitePreferencesStore store(dir.path());
  // Opens a fresh connection on each call, so it sees the file that holds the slot now, after any
  // rotation.
  auto backupGen = [&](int i) { return RawDb(store.BackupPath(i)).Int(u"gen"); };
  // Left by a run killed in the middle of a backup; must not block the next one.
  std::ofstream(dir / "prefs.backup.tmp") << "half a backup";

  // Four pauses for three slots: the generations end up as 4, 3, 2 and the first is dropped. No
  // frame is ended here, so the pause itself must commit the new value before copying.
  for (int gen = 1; gen <= 4; ++gen) {
    store.SetInt(u"gen", gen);
    store.OnApplicationPause();
  }
  EXPECT_EQ(backupGen(1), 4);
  EXPECT_EQ(backupGen(2), 3);
  EXPECT_EQ(backupGen(3), 2);
  EXPECT_FALSE(fs::exists(store.BackupPath(4)));
  EXPECT_FALSE(fs::exists(dir / "prefs.backup.tmp"));
  EXPECT_EQ(RawDb(store.BackupPath(1)).Integrity(), "ok");

  store.SetInt(u"gen", 5);
  // One second short of ten minutes, so no backup yet.
  store.EndFrame(599.0);
  store.EndFrame(std::nan(""));  // a broken frame time counts as nothing
  store.EndFrame(-30.0);
  EXPECT_EQ(backupGen(1), 4);
  store.SetInt(u"gen", 6);
  // 599 + 1 reaches 600 seconds. Had -30 counted, the sum would be 570 and no backup would come;
  // had the NaN been added, the sum would stay NaN.
  store.EndFrame(1.0);
  // Generation 5 was committed but replaced before the timer ran out, so the slots go from 4, 3, 2
  // to 6, 4, 3.
  EXPECT_EQ(backupGen(1), 6);
  EXPECT_EQ(backupGen(2), 4);
  EXPECT_EQ(backupGen(3), 3);
  store.EndFrame(300.0);  // the timer started again at the backup
  EXPECT_EQ(backupGen(1), 6);
}

enum class Damage { SmashMain, SmashMainAndNewestBackup, SmashEverything, DeleteMain };

struct RecoveryCase {
  const char* name;
  Damage damage;
  std::optional<int> restoredGen;  // none: a fresh store
};
void PrintTo(const RecoveryCase& c, std::ostream* os) { *os << c.name; }

class Recovery : public ::testing::TestWithParam<RecoveryCase> {};

// Each case builds three backups and a newer main file, damages some of them, then opens the store
// twice: once to recover, once to see that the recovery lasted.
TEST_P(Recovery, NewestGoodBackupReplacesABrokenDatabase) {
  const RecoveryCase& c = GetParam();
  TempDir dir;
  {
    SqlitePreferencesStore store(dir.path());
    for (int gen = 1; gen <= 3; ++gen) {  // backup1 holds gen 3 .. backup3 gen 1
      store.SetInt(u"gen", gen);
      // Key and value hold lone surrogates, and the value differs for generation 3, so restoring
      // must bring back text exactly and from the right backup.
      store.SetString(Units({0xD800, u'k'}), Units({0xDFFF, gen == 3 ? u'3' : u'x'}));
      store.OnApplicationPause();
    }
    // Saved in the main file but in no backup, so a restore is visible: the store goes back from 4
    // to at most 3.
    store.SetInt(u"gen", 4);
    store.OnApplicationQuit();
  }
  const fs::path main = dir / "prefs.db";
  std::vector<fs::path> smashed;
  if (c.damage == Damage::DeleteMain) {
    fs::remove(main);
  } else {
    smashed.push_back(main);
    if (c.damage == Damage::SmashMainAndNewestBackup) smashed.push_back(dir / "prefs.backup1.db");
    if (c.damage == Damage::SmashEverything)
      for (int i = 1; i <= 3; ++i) smashed.push_back(dir / ("prefs.backup" + std::to_string(i) + ".db"));
  }
  for (const auto& p : smashed) SmashHeader(p);
  // Read after the damage and before the store opens, as this is what the file set aside must
  // match.
  const std::string brokenMain = c.damage == Damage::DeleteMain ? "" : ReadFile(main);

  LogCapture log;
  {
    SqlitePreferencesStore store(dir.path());
    ASSERT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.GetInt(u"gen"), c.restoredGen);
    if (c.restoredGen == 3) {
      EXPECT_TRUE(store.GetString(Units({0xD800, u'k'})) == Units({0xDFFF, u'3'}));
    }
    ASSERT_FALSE(log.errors.empty());
    // The first error must name the database file, so the log tells which file was replaced.
    EXPECT_NE(log.errors.front().find("prefs.db"), std::string::npos) << log.errors.front();
    store.SetInt(u"gen", 9);
    store.EndFrame(0.0);
  }

  // The broken database is kept, byte for byte, under a new name; broken backups stay too.
  std::vector<fs::path> aside;
  for (const auto& e : fs::directory_iterator(dir.path()))
    if (e.path().filename().string().starts_with("prefs.corrupt-")) aside.push_back(e.path());
  // With the main file gone there was nothing to set aside, though the loss is still logged and
  // the backup restored.
  if (c.damage == Damage::DeleteMain) {
    EXPECT_TRUE(aside.empty());
  } else {
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside[0].extension(), ".db");
    EXPECT_EQ(ReadFile(aside[0]), brokenMain);
  }
  for (const auto& p : smashed) {
    if (p != main) {
      // The junk must still be there: recovery passes over a bad backup without rewriting or
      // removing it.
      EXPECT_EQ(ReadFile(p).substr(0, 100), std::string(100, 'Z')) << p;
    }
  }

  // The recovered store is a sound database that keeps new writes.
  EXPECT_EQ(RawDb(main).Integrity(), "ok");
  size_t errorsBefore = log.errors.size();
  // A second launch reads the value written after the recovery and logs nothing new, so the repair
  // is not repeated at each start.
  SqlitePreferencesStore again(dir.path());
  EXPECT_EQ(again.GetInt(u"gen"), 9);
  EXPECT_EQ(log.errors.size(), errorsBefore);
}

INSTANTIATE_TEST_SUITE_P(
    SqlitePreferencesStore, Recovery,
    ::testing::Values(RecoveryCase{"SmashedMain", Damage::SmashMain, 3},
                      RecoveryCase{"SmashedMainAndNewestBackup", Damage::SmashMainAndNewestBackup, 2},
                      RecoveryCase{"EverythingSmashed", Damage::SmashEverything, std::nullopt},
                      RecoveryCase{"MissingMain", Damage::DeleteMain, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqlitePreferencesStore, ABrokenFileNeverReplacesAnEarlierOne) {
  TempDir dir;
  { SqlitePreferencesStore(dir.path()).Save(); }
  LogCapture log;
  // The second round smashes the file that the first one rebuilt, so two broken files need two
  // different names within one short test.
  for (int round = 0; round < 2; ++round) {
    SmashHeader(dir / "prefs.db");
    SqlitePreferencesStore store(dir.path());
    EXPECT_TRUE(store.IsPersistent());
  }
  int aside = 0;
  for (const auto& e : fs::directory_iterator(dir.path()))
    aside += e.path().filename().string().starts_with("prefs.corrupt-") && e.path().extension() == ".db";
  EXPECT_EQ(aside, 2);
  EXPECT_EQ(log.errors.size(), 2u);
}

// ---- Failures at commit time ------------------------------------------------------------------

struct DiskFullCase {
  // Passed to the writer as its mode argument.
  const char* mode;
  bool frameKept;  // crash: lost with the process; retry: committed once there is room
};
void PrintTo(const DiskFullCase& c, std::ostream* os) { *os << c.mode; }

class DiskFull : public ::testing::TestWithParam<DiskFullCase> {};

TEST_P(DiskFull, FailedCommitKeepsTheFrameAndRetries) {
  TempDir dir;
  {
    Writer writer(dir.path(), GetParam().mode);
    char line[128] = {};
    // Blocks until the child has met the full disk and reported; a null result means it ended
    // before that.
    ASSERT_TRUE(std::fgets(line, sizeof line, writer.Stream()));
    // One error for two failed frames; the frame stays readable and queued.
    EXPECT_STREQ(line, "errors 1 pending 1 a 2\n");
    if (GetParam().frameKept) {
      ASSERT_TRUE(std::fgets(line, sizeof line, writer.Stream()));
      EXPECT_STREQ(line, "pending 0\n");
      // The second line says nothing is pending, so a normal exit must follow and the frame must
      // be in the file.
      int status = writer.Wait();
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    } else {
      int status = writer.Wait();
      EXPECT_TRUE(WIFSIGNALED(status)) << status;
    }
  }
  // Checked on the raw file before a store opens it, so that a repair by the store could not hide
  // damage from the failed commit.
  EXPECT_EQ(RawDb(dir / "prefs.db").Integrity(), "ok");
  LogCapture log;
  SqlitePreferencesStore store(dir.path());
  EXPECT_TRUE(log.errors.empty());
  EXPECT_EQ(store.GetInt(u"before"), 1);
  if (GetParam().frameKept) {
    EXPECT_EQ(store.GetInt(u"a"), 2);
    // The long text and the small a belong to one frame, so both must arrive together.
    EXPECT_EQ(store.GetString(u"big").value_or(u"").size(), 20000u);
  } else {
    // Never half a frame: neither of its writes reached the file.
    EXPECT_FALSE(store.HasKey(u"a"));
    EXPECT_FALSE(store.HasKey(u"big"));
  }
}

INSTANTIATE_TEST_SUITE_P(SqlitePreferencesStore, DiskFull,
                         ::testing::Values(DiskFullCase{"diskfull-retry", true}, DiskFullCase{"diskfull-crash", false}),
                         [](const auto& info) { return info.param.frameKept ? "Retry" : "Crash"; });

TEST(SqlitePreferencesStore, ADatabaseInUseIsLeftAlone) {
  TempDir dir;
  // Stays open for the whole test and so keeps the database in use.
  SqlitePreferencesStore first(dir.path());
  first.SetInt(u"gen", 1);
  first.EndFrame(0.0);
  {
    // A second instance of the game: busy is not broken, so nothing is moved or restored.
    LogCapture log;
    SqlitePreferencesStore second(dir.path());
    // The second store runs from memory: it logs one error and plays on with its own values, but
    // they do not reach the file.
    EXPECT_FALSE(second.IsPersistent());
    EXPECT_EQ(log.errors.size(), 1u);
    second.SetInt(u"gen", 2);
    second.EndFrame(0.0);
    EXPECT_EQ(second.GetInt(u"gen"), 2);
  }
  for (const auto& e : fs::directory_iterator(dir.path()))
    EXPECT_FALSE(e.path().filename().string().starts_with("prefs.corrupt-")) << e.path();
  // The first store must still be able to save after the second has come and gone.
  first.SetInt(u"gen", 3);
  first.OnApplicationQuit();
  EXPECT_EQ(first.GetInt(u"gen"), 3);
}

TEST(SqlitePreferencesStore, UnreadableRowsReadAsMissing) {
  TempDir dir;
  { SqlitePreferencesStore(dir.path()).Save(); }
  RawDb(dir / "prefs.db")
      .Exec("INSERT INTO prefs(id, key, type, value) VALUES"
            " (1, X'6700', 1, 5),"           // "g": a good int
            " (2, X'7800', 9, 1),"           // "x": unknown type
            " (3, X'7900', 0, X'41'),"       // "y": half a UTF-16 unit
            " (4, X'7A00', 1, 4294967296),"  // "z": beyond int32
            " (5, X'41', 1, 1),"             // a key of half a unit
            " (6, X'6400', 1, 1),"           // "d" twice: the newer row wins
            " (7, X'6400', 1, 2),"
            " (8, X'6700', 7, 0)");          // "g" again, unreadable: hides nothing
  {
    LogCapture log;
    SqlitePreferencesStore store(dir.path());
    EXPECT_EQ(store.GetInt(u"g"), 5);
    EXPECT_EQ(store.GetInt(u"d"), 2);
    EXPECT_FALSE(store.HasKey(u"x"));
    EXPECT_FALSE(store.HasKey(u"y"));
    EXPECT_FALSE(store.HasKey(u"z"));
    // g and d are the two readable keys. Rows 2, 3, 4, 5 and 8 make the five unreadable ones; the
    // older d is a readable duplicate and is not counted.
    EXPECT_EQ(store.Entries().size(), 2u);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("5 unreadable"), std::string::npos) << log.errors[0];
    store.SetString(u"x", u"fine");  // replaces the bad row
    store.DeleteKey(u"d");           // the older "d" must not come back
    store.Save();
  }
  LogCapture log;
  SqlitePreferencesStore store(dir.path());
  EXPECT_TRUE(store.GetString(u"x") == u"fine");
  EXPECT_FALSE(store.HasKey(u"d"));
  ASSERT_EQ(log.errors.size(), 1u);
  // Writing x replaced row 2, so of the five bad rows 3, 4, 5 and 8 remain: the store reports them
  // at each launch but does not delete them.
  EXPECT_NE(log.errors[0].find("4 unreadable"), std::string::npos) << log.errors[0];
}

// ---- Faults: what the player keeps -----------------------------------------------------------

using platformtest::FaultVfs;
using Fault = FaultVfs::Fault;

constexpr std::int32_t kCash = 1234;

bool Contains(const std::vector<std::string>& lines, const std::string& part) {
  for (const auto& line : lines)
    if (line.find(part) != std::string::npos) return true;
  return false;
}

// Every file of a folder and what it holds.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  // Maps file names to contents, so two snapshots are equal only if no file was added, removed or
  // changed; times and permissions are not compared.
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(folder)) files[e.path().filename().string()] = ReadFile(e.path());
  return files;
}

std::vector<fs::path> AsideFiles(const fs::path& folder) {
  std::vector<fs::path> aside;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().starts_with("prefs.corrupt-")) aside.push_back(e.path());
  return aside;
}

// The session before the fault: a farm saved and closed (with a backup taken at a pause, or
// not), or one killed a frame after its periodic checkpoint.
enum class Before { Saved, SavedWithBackup, Crashed };

// Builds the previous session in a subfolder and returns the folder the next store should open:
// the original after a clean quit, a copy of its files after a crash.
fs::path MakeFarm(const TempDir& dir, Before before) {
  const fs::path folder = dir / "farm";
  SqlitePreferencesStore store(folder);
  store.SetInt(u"cash", kCash);
  store.SetString(u"farm", u"Meadow");
  store.EndFrame(1.0 / 60);
  if (before == Before::SavedWithBackup) store.OnApplicationPause();
  if (before != Before::Crashed) {
    store.OnApplicationQuit();
    return folder;
  }
  // One long frame sets off the checkpoint, which moves cash and farm into prefs.db. The next
  // frame's late therefore exists in the WAL alone, and losing that file costs just this key.
  store.EndFrame(SqlitePreferencesStore::kCheckpointIntervalSeconds);
  store.SetInt(u"late", 1);
  store.EndFrame(1.0 / 60);
  // What a killed process leaves: its files as they are now, the last frame only in the WAL.
  const fs::path image = dir / "image";
  // Copied while the store is still open, because closing it properly would fold the WAL into the
  // database and leave no trace of a crash.
  fs::create_directories(image);
  for (const char* name : {"prefs.db", "prefs.db-wal"}) fs::copy_file(folder / name, image / name);
  return image;
}

// Lets a case without damage use the same call as the others, with no null check.
void NoDamage(const fs::path&) {}
void EmptyFile(const fs::path& folder) { fs::resize_file(folder / "prefs.db", 0); }
// Leaves a valid SQLite file that lacks the preferences table, so the integrity check alone would
// accept it.
void DropTable(const fs::path& folder) { RawDb(folder / "prefs.db").Exec("DROP TABLE prefs"); }
void DeleteWal(const fs::path& folder) { fs::remove(folder / "prefs.db-wal"); }
void GarbageWal(const fs::path& folder) {
  const fs::path wal = folder / "prefs.db-wal";
  // The size is taken before the truncation and kept, so the journal differs in content and not in
  // length.
  const auto size = fs::file_size(wal);
  std::ofstream(wal, std::ios::binary | std::ios::trunc) << std::string(size, '\x5A');
}

enum class Aside { None, Database, Journal };

struct FaultCase {
  const char* name;
  Before before;
  void (*damage)(const fs::path& folder);
  Fault fault;
  bool faultInPlay;         // set after the store opened, else before
  const char* loggedAtOpen;  // part of the one error at open; null: none
  bool holdsFarm;            // after open
  bool holdsLastFrame;       // the frame after the checkpoint
  bool readOnly;
  Aside aside;
  const char* loggedInPlay;  // part of an error of the session; null: none
  bool quitFails;
};
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class StoreFault : public ::testing::TestWithParam<FaultCase> {
 protected:
  // The fault is set for the whole process. Clearing it here covers a test that an ASSERT ends
  // early, which would otherwise hand its fault to the next one.
  void TearDown() override { FaultVfs::Set(Fault::None); }
};

// One path for each row of the table: build the farm, damage it, open with the fault, play a frame
// and quit, then lift the fault and compare the folder and the next session with the row.
TEST_P(StoreFault, TheFarmIsNeverLostSilently) {
  const FaultCase& c = GetParam();
  TempDir dir;
  const fs::path folder = MakeFarm(dir, c.before);
  c.damage(folder);
  // Only the file expected to be set aside is kept for comparison, read before the store can touch
  // it.
  const std::string damaged =
      c.aside == Aside::Database ? ReadFile(folder / "prefs.db")
                                 : c.aside == Aside::Journal ? ReadFile(folder / "prefs.db-wal") : std::string();
  const auto before = Snapshot(folder);

  LogCapture log;
  // Set before the store opens, the fault shapes how it starts; set later, it strikes a store that
  // has already found the folder writable.
  if (!c.faultInPlay) FaultVfs::Set(c.fault, folder);
  {
    // The store is opened through the fault layer's VFS in each case, so rows with no fault use
    // the same layer.
    SqlitePreferencesStore store(folder, FaultVfs::Name());
    if (c.loggedAtOpen) {
      ASSERT_EQ(log.errors.size(), 1u);
      EXPECT_NE(log.errors[0].find(c.loggedAtOpen), std::string::npos) << log.errors[0];
    } else {
      EXPECT_EQ(log.errors, std::vector<std::string>{});
    }
    if (c.holdsFarm) {
      EXPECT_EQ(store.GetInt(u"cash"), kCash);
      EXPECT_TRUE(store.GetString(u"farm") == u"Meadow");
    } else {
      EXPECT_TRUE(store.Entries().empty());
    }
    EXPECT_EQ(store.HasKey(u"late"), c.holdsLastFrame);
    if (c.faultInPlay) FaultVfs::Set(c.fault, folder);

    // A frame of play, bigger than any page the WAL has, then the quit.
    const size_t errorsAtOpen = log.errors.size();
    store.SetInt(u"cash", 99);
    store.SetString(u"big", std::u16string(20000, u'b'));
    store.EndFrame(1.0 / 60);
    store.OnApplicationQuit();
    // A refusal met during play does not turn the store read-only: it keeps trying, and the
    // failure is reported at the quit.
    EXPECT_EQ(store.IsReadOnly(), c.readOnly);
    if (c.readOnly) {
      EXPECT_NE(store.ReadOnlyReason().find("prefs.db"), std::string::npos) << store.ReadOnlyReason();
    }
    EXPECT_EQ(store.GetInt(u"cash"), 99);  // the session plays on with what it wrote
    EXPECT_EQ(store.LastSaveFailed(), c.quitFails);
    // Cuts off the errors logged at open, so each phase is checked against its own column.
    const std::vector<std::string> inPlay(log.errors.begin() + std::ptrdiff_t(errorsAtOpen), log.errors.end());
    if (c.loggedInPlay) {
      EXPECT_TRUE(Contains(inPlay, c.loggedInPlay)) << testing::PrintToString(inPlay);
    } else {
      EXPECT_EQ(inPlay, std::vector<std::string>{});
    }
    if (c.quitFails) {
      // The frame changed two keys, cash and big, and the report must count both.
      EXPECT_NE(store.LastSaveProblem().find("2 changed keys"), std::string::npos) << store.LastSaveProblem();
      EXPECT_TRUE(Contains(inPlay, "2 changed keys")) << testing::PrintToString(inPlay);
    }
  }
  // Lifted before the files are looked at, so that the checks below see the real folder.
  FaultVfs::Set(Fault::None);

  // A read-only folder is left exactly as it was.
  if (c.readOnly && !c.faultInPlay) {
    EXPECT_TRUE(Snapshot(folder) == before) << "the folder changed";
  }
  const auto aside = AsideFiles(folder);
  if (c.aside == Aside::None) {
    EXPECT_TRUE(aside.empty()) << testing::PrintToString(aside);
  } else {
    ASSERT_EQ(aside.size(), 1u);
    // The extension runs from the last dot, so a journal set aside ends in .db-wal and cannot pass
    // for a database.
    EXPECT_EQ(aside[0].extension(), c.aside == Aside::Database ? ".db" : ".db-wal");
    EXPECT_EQ(ReadFile(aside[0]), damaged);
  }

  // What the next session finds: the session's frame when it could be saved, else the file as
  // the last good commit left it.
  EXPECT_EQ(RawDb(folder / "prefs.db").Integrity(), "ok");
  SqlitePreferencesStore next(folder);
  if (!c.readOnly && !c.quitFails) {
    EXPECT_EQ(next.GetInt(u"cash"), 99);
    EXPECT_EQ(next.GetString(u"big").value_or(u"").size(), 20000u);
  } else {
    // Nothing of the session was saved, so cash is back at 1234, not 99, or absent if there was no
    // farm to begin with.
    EXPECT_EQ(next.GetInt(u"cash"), c.holdsFarm ? std::optional<std::int32_t>(kCash) : std::nullopt);
    EXPECT_FALSE(next.HasKey(u"big"));
  }
}

// An empty file is an error only when a backup shows there was something to lose; without one it
// counts as a new store. In the row with a garbage WAL the farm comes from prefs.db, only the last
// frame is lost, and the journal is set aside.
INSTANTIATE_TEST_SUITE_P(
    SqlitePreferencesStore, StoreFault,
    ::testing::Values(
        // name, before, damage, fault, in play, logged at open, farm, last frame, read-only, aside,
        // logged in play, quit fails
        FaultCase{"ZeroBytesWithABackup", Before::SavedWithBackup, EmptyFile, Fault::None, false, "is empty (0 bytes)",
                  true, false, false, Aside::Database, nullptr, false},
        FaultCase{"ZeroBytesWithoutABackup", Before::Saved, EmptyFile, Fault::None, false, nullptr, false, false, false,
                  Aside::None, nullptr, false},
        FaultCase{"NoTableWithABackup", Before::SavedWithBackup, DropTable, Fault::None, false,
                  "is empty (no preferences table)", true, false, false, Aside::Database, nullptr, false},
        FaultCase{"ReadOnlyFolder", Before::Saved, NoDamage, Fault::ReadOnlyFolder, false, "cannot be written", true,
                  false, true, Aside::None, nullptr, false},
        FaultCase{"ReadOnlyFolderAfterACrash", Before::Crashed, NoDamage, Fault::ReadOnlyFolder, false,
                  "cannot be written", true, true, true, Aside::None, nullptr, false},
        FaultCase{"UnwritableFolderOfWritableFiles", Before::Saved, NoDamage, Fault::LockedFolder, false,
                  "cannot be written", true, false, true, Aside::None, nullptr, false},
        FaultCase{"ReadOnlyFile", Before::Saved, NoDamage, Fault::ReadOnlyFile, false, "cannot be written", true, false,
                  true, Aside::None, nullptr, false},
        // Writes refused mid-session fail as a full disk does: retried, and reported at quit.
        FaultCase{"FolderTurnsReadOnlyInPlay", Before::Saved, NoDamage, Fault::ReadOnlyFolder, true, nullptr, true,
                  false, false, Aside::None, "the last save failed", true},
        FaultCase{"DiskFull", Before::Saved, NoDamage, Fault::DiskFull, false, nullptr, true, false, false, Aside::None,
                  "the last save failed", true},
        FaultCase{"WalDeletedAfterACrash", Before::Crashed, DeleteWal, Fault::None, false, nullptr, true, false, false,
                  Aside::None, nullptr, false},
        FaultCase{"WalGarbageAfterACrash", Before::Crashed, GarbageWal, Fault::None, false, "is damaged", true, false,
                  false, Aside::Journal, nullptr, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqlitePreferencesStore, FailingCommitsAreReportedOnceAMinuteWithTheirCount) {
  TempDir dir;
  LogCapture log;
  auto store = std::make_unique<SqlitePreferencesStore>(dir.path(), FaultVfs::Name());
  FaultVfs::Set(Fault::DiskFull, dir.path());
  // Each turn is a frame of one second with a commit that fails. The errors come at second 1, then
  // 60 seconds later with 61 failures counted, then at second 121 with 121.
  for (int second = 1; second <= 130; ++second) {
    store->SetInt(u"second", second);
    // The text alternates between two contents, so each frame really changes it, and its size
    // makes the commit need more room.
    store->SetString(u"big", std::u16string(20000, second % 2 ? u'a' : u'b'));
    store->EndFrame(1.0);
  }
  FaultVfs::Set(Fault::None);
  // The first failure, then one line a minute saying how many there were.
  ASSERT_EQ(log.errors.size(), 3u) << testing::PrintToString(log.errors);
  EXPECT_NE(log.errors[0].find("failed"), std::string::npos) << log.errors[0];
  EXPECT_NE(log.errors[1].find("after 61 failed commits"), std::string::npos) << log.errors[1];
  EXPECT_NE(log.errors[2].find("after 121 failed commits"), std::string::npos) << log.errors[2];
  EXPECT_TRUE(store->HasPendingWrites());
  // Failed commits do not cost the session anything: the newest value is still read from memory.
  EXPECT_EQ(store->GetInt(u"second"), 130);

  // Room again: the held writes go in with the next frame, and the quit has nothing left.
  store->EndFrame(1.0);
  EXPECT_FALSE(store->HasPendingWrites());
  // The previous frame has already cleared the queue, so the quit succeeds and the error count
  // stays at three.
  store->OnApplicationQuit();
  EXPECT_FALSE(store->LastSaveFailed());
  EXPECT_EQ(log.errors.size(), 3u);
  store.reset();
  store = std::make_unique<SqlitePreferencesStore>(dir.path());
  EXPECT_EQ(store->GetInt(u"second"), 130);
}

TEST(SqlitePreferencesStore, BackupsOfAnEmptyStoreNeverPushOutTheNewestFarm) {
  TempDir dir;
  SqlitePreferencesStore store(dir.path());
  auto backupCash = [&](int i) { return RawDb(store.BackupPath(i)).Int(u"cash"); };
  for (int cash = 1; cash <= 2; ++cash) {
    store.SetInt(u"cash", cash);
    store.OnApplicationPause();
  }
  store.DeleteAll();
  // The pauses move the slots from 2, 1 to empty, 2, 1 once; the other three replace the empty
  // copy in slot 1. Rotating each time would have pushed both farms out.
  for (int pause = 0; pause < 4; ++pause) store.OnApplicationPause();
  // The empty store's backups share the newest slot; the farm moved down one and stays.
  EXPECT_FALSE(backupCash(1));
  EXPECT_EQ(backupCash(2), 2);
  EXPECT_EQ(backupCash(3), 1);
  EXPECT_EQ(RawDb(store.BackupPath(1)).Integrity(), "ok");

  // A farm again rotates as ever.
  store.SetInt(u"cash", 3);
  store.OnApplicationPause();
  EXPECT_EQ(backupCash(1), 3);
  // The empty copy moves down like any other backup, giving 3, empty, 2, and the oldest farm drops
  // off the end.
  EXPECT_FALSE(backupCash(2));
  EXPECT_EQ(backupCash(3), 2);
}

TEST(SqlitePreferencesStore, ItsFilesAreTheOwnersOnlyWhateverTheUmask) {
  TempDir dir;
  // With an umask of 0 the system removes no permission bits, so the modes seen below come from
  // the store itself. The mask belongs to the process and is put back at the end.
  const mode_t oldMask = ::umask(0);
  // Masks off the file type, leaving the permission and special bits for comparison.
  auto modeOf = [](const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 07777;
  };
  // Both levels are missing, so the store has to create the folder itself, with the mode checked
  // below.
  const fs::path folder = dir / "new" / "data";
  {
    SqlitePreferencesStore store(folder);
    store.SetInt(u"cash", kCash);
    store.EndFrame(1.0 / 60);
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(folder / "prefs.db"), 0600u);
    // Checked while the store is open and after a commit, when the WAL exists; it holds the same
    // data and needs the same mode.
    EXPECT_EQ(modeOf(folder / "prefs.db-wal"), 0600u);
    store.OnApplicationPause();
    EXPECT_EQ(modeOf(store.BackupPath(1)), 0600u);
  }
  SmashHeader(folder / "prefs.db");
  { SqlitePreferencesStore store(folder); }
  const auto aside = AsideFiles(folder);
  ASSERT_EQ(aside.size(), 1u);
  // Setting the file aside must not loosen its mode, as it still holds the player's data.
  EXPECT_EQ(modeOf(aside[0]), 0600u);
  EXPECT_EQ(modeOf(folder / "prefs.db"), 0600u);  // the restored backup

  // An older build's files lose the group's and others' bits at the next launch.
  for (const char* name : {"prefs.db", "prefs.backup1.db"}) ::chmod((folder / name).c_str(), 0644);
  { SqlitePreferencesStore store(folder); }
  EXPECT_EQ(modeOf(folder / "prefs.db"), 0600u);
  EXPECT_EQ(modeOf(folder / "prefs.backup1.db"), 0600u);
  ::umask(oldMask);
}

TEST(SqlitePreferencesStore, AReadOnlyMountKeepsTheFarm) {
  TempDir dir;
  // The crashed farm is the harder case: its last frame is in the WAL, which has to be read where
  // nothing can be written.
  const fs::path farm = MakeFarm(dir, Before::Crashed);
  const auto before = Snapshot(farm);
  // Declared after dir, so it is unmounted before dir deletes the folder it lies in.
  auto view = platformtest::ScratchMount::ReadOnlyView(farm, dir / "view");
  if (!view.Mounted()) GTEST_SKIP() << "no read-only mount here: " << view.Error();
  LogCapture log;
  {
    // Opened without the fault layer: here the kernel refuses the writes.
    SqlitePreferencesStore store(dir / "view");
    EXPECT_TRUE(store.IsReadOnly());
    EXPECT_EQ(store.GetInt(u"cash"), kCash);
    EXPECT_EQ(store.GetInt(u"late"), 1);  // the WAL was read too
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("will not be saved"), std::string::npos) << log.errors[0];
    store.SetInt(u"cash", 99);
    store.EndFrame(1.0 / 60);
    store.OnApplicationPause();
    store.OnApplicationQuit();
    // For a read-only store, unsaved changes are not a failed save. The error at open has told the
    // player already, so the pause and the quit add none.
    EXPECT_FALSE(store.LastSaveFailed());
    EXPECT_EQ(log.errors.size(), 1u);
  }
  // Compared through the original path, which shows that neither reading the WAL nor the quit
  // changed the files behind the view.
  EXPECT_TRUE(Snapshot(farm) == before);
}

}  // namespace
