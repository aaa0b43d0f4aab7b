#pragma once
// The preferences store the game keeps on disk: one SQLite database in the player's data
// folder. Reads come from an in-memory mirror loaded at open; the writes of a frame are
// queued and committed in one transaction at EndFrame, so a killed process loses at most the
// frame in progress and never keeps half of one. Backups are rotating snapshots taken through
// SQLite; a broken database is moved aside (never deleted) and the newest good backup comes
// back in its place; so is an empty one (no bytes, or no preferences table) while a good
// backup exists. A store that can only be read (read-only file, folder or file system) is
// loaded and kept as it is: the session's writes stay in memory. The open store holds the file
// exclusively: a second process gets an in-memory store and an error, never a share of the
// file. The store's files are owner-only. Main thread only.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/PreferencesStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePreferencesStore : public PreferencesStore {
 public:
  static constexpr std::string_view kFileName = "prefs.db";
  static constexpr int kBackupCount = 3;
  // Seconds of play (unscaled frame time) between two periodic backups.
  static constexpr double kBackupIntervalSeconds = 600.0;
  // Seconds of play between two WAL checkpoints: what a lost or damaged -wal may cost.
  static constexpr double kCheckpointIntervalSeconds = 30.0;
  // Seconds of play between two error lines while commits keep failing.
  static constexpr double kFailureLogIntervalSeconds = 60.0;

  // Opens (or creates) folder/prefs.db, recovering from a broken file as described above.
  // vfs names a registered SQLite VFS that every file of the store is opened through (tests
  // use one that injects faults); empty for SQLite's default.
  explicit SqlitePreferencesStore(std::filesystem::path folder, std::string vfs = {});
  // Commits whatever is still pending.
  ~SqlitePreferencesStore() override;
  SqlitePreferencesStore(const SqlitePreferencesStore&) = delete;
  SqlitePreferencesStore& operator=(const SqlitePreferencesStore&) = delete;

  std::optional<std::u16string> GetString(std::u16string_view key) const override;
  std::optional<std::int32_t> GetInt(std::u16string_view key) const override;
  std::optional<float> GetFloat(std::u16string_view key) const override;
  void SetString(std::u16string_view key, std::u16string_view value) override;
  void SetInt(std::u16string_view key, std::int32_t value) override;
  void SetFloat(std::u16string_view key, float value) override;
  bool HasKey(std::u16string_view key) const override;
  void DeleteKey(std::u16string_view key) override;
  void DeleteAll() override;
  std::vector<PrefEntry> Entries() const override;

  // Commits the pending writes now.
  void Save() override;
  // Commits the frame's writes in one transaction; takes the periodic backup when due.
  void EndFrame(double unscaledDelta) override;
  // Commit, WAL checkpoint and a backup.
  void OnApplicationPause() override;
  // The last try to commit, and a WAL checkpoint. A failed try is reported (LastSaveFailed).
  void OnApplicationQuit() override;

  const std::filesystem::path& DatabasePath() const { return dbPath_; }
  // index 1 is the newest backup, kBackupCount the oldest.
  std::filesystem::path BackupPath(int index) const;
  // False when the database could not be opened at all and the store only keeps this
  // session's values in memory.
  bool IsPersistent() const { return db_ != nullptr; }
  // True while writes wait for a commit (also after a commit that failed).
  bool HasPendingWrites() const { return deleteAllPending_ || !dirty_.empty() || !staleRows_.empty(); }
  // True when the store can only be read: the farm was loaded from it, nothing in the folder
  // is changed, and this session's writes are kept in memory only. ReadOnlyReason says why,
  // for the player.
  bool IsReadOnly() const { return readOnly_; }
  const std::string& ReadOnlyReason() const { return readOnlyReason_; }
  // True when OnApplicationQuit's last try left writes unsaved (a read-only store, which said
  // so at open, excepted); LastSaveProblem says what was lost and why.
  bool LastSaveFailed() const { return !lastSaveProblem_.empty(); }
  const std::string& LastSaveProblem() const { return lastSaveProblem_; }

 private:
  // Empty: no preferences table. ReadOnly: the file can be read but not written.
  enum class OpenStatus { Ok, Empty, ReadOnly, Broken, Unavailable };
  // A deleted key stays as an absent slot until its delete is committed, so that writing the
  // same keys every frame allocates nothing.
  struct Slot {
    PrefValue value;
    bool present = true;
    bool dirty = false;
    std::int64_t rowId = 0;  // the row that holds (or will hold) this key
  };
  using Mirror = std::map<std::u16string, Slot, std::less<>>;
  // Rows per multi-row upsert: one statement step per batch instead of per key.
  static constexpr int kMaxBatch = 16;

  const char* Vfs() const { return vfs_.empty() ? nullptr : vfs_.c_str(); }
  void Open();
  // createTable: a file without the preferences table becomes a new store; else it is Empty.
  OpenStatus OpenMain(std::string& why, bool createTable);
  // OpenMain for a store that may be new: a file or folder that cannot be written leaves a
  // read-only store, any other failure a memory-only one.
  void OpenOrCreate(const char* what);
  void OpenReadOnly(const std::string& reason);
  bool LoadReadOnly(std::string& why);
  bool LoadFrom(const std::string& name, int flags, std::string& why);
  bool PrepareStatements(std::string& why);
  bool LoadMirror(std::string& why);
  void CloseDb();
  std::filesystem::path AsideTarget() const;
  bool MoveAside(std::string& aside);
  void SetAsideDamagedJournal();
  void ProtectFiles() const;
  sqlite3* OpenGoodBackup(const std::filesystem::path& backup, std::string& why) const;
  bool AnyGoodBackup() const;
  bool BackupHasKeys(const std::filesystem::path& backup) const;
  std::optional<std::filesystem::path> RestoreNewestBackup();
  const PrefValue* Find(std::u16string_view key) const;  // null when absent
  void Put(std::u16string_view key, PrefValue value);
  void MarkDirty(Mirror::iterator it);
  bool Commit();
  bool WriteBatch(Mirror::iterator* rows, int count);
  bool Step(sqlite3_stmt* stmt);
  void NoteFailedCommit();
  void ReportUnsaved();
  void Checkpoint(int mode);
  bool TakeBackup();

  std::filesystem::path folder_;
  std::filesystem::path dbPath_;
  std::string vfs_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  sqlite3_stmt* upsert_[kMaxBatch + 1] = {};  // by row count, prepared on first use

  Mirror mirror_;  // what the database holds once the pending writes are committed
  std::vector<Mirror::iterator> dirty_;  // slots written or deleted since the last commit
  std::vector<std::int64_t> staleRows_;   // duplicate rows found at load, to delete
  std::int64_t lastRowId_ = 0;
  bool deleteAllPending_ = false;
  double sinceBackup_ = 0.0;
  double sinceCheckpoint_ = 0.0;
  double sinceFailureLog_ = 0.0;
  bool commitFailing_ = false;  // logs once a minute while failures last, not once per frame
  int failedCommits_ = 0;
  std::string lastError_;
  bool readOnly_ = false;
  std::string readOnlyReason_;
  std::string lastSaveProblem_;
};

}  // namespace engine
