#include "engine/platform/SqlitePreferencesStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The type column. Values: text is a BLOB of UTF-16LE units (lone surrogates survive, which
// SQLite's own text encodings would not promise), int an INTEGER, float the INTEGER of its
// IEEE bits so that NaN, -0 and infinities come back exactly (SQLite turns a NaN REAL into NULL).
enum StoredType : int { kText = 0, kInt = 1, kFloat = 2 };

constexpr int kSchemaVersion = 1;
// How long a second instance waits at open for the file before it gives up on it.
constexpr int kBusyTimeoutMs = 20;
const char kBackupTemp[] = "prefs.backup.tmp";
const char kRestoreTemp[] = "prefs.restore.tmp";
const char* const kSiblings[] = {"-wal", "-shm"};

// A zero-length BLOB needs a non-null pointer, or SQLite binds NULL.
const char kEmptyBlob[1] = {0};

void BindUnits(sqlite3_stmt* stmt, int index, std::u16string_view units) {
  if (units.empty()) {
    sqlite3_bind_blob(stmt, index, kEmptyBlob, 0, SQLITE_STATIC);
  } else if constexpr (std::endian::native == std::endian::little) {
    sqlite3_bind_blob(stmt, index, units.data(), static_cast<int>(units.size() * 2), SQLITE_STATIC);
  } else {
    std::string bytes(units.size() * 2, '\0');
    for (size_t i = 0; i < units.size(); ++i) {
      bytes[2 * i] = static_cast<char>(units[i] & 0xFF);
      bytes[2 * i + 1] = static_cast<char>(units[i] >> 8);
    }
    sqlite3_bind_blob(stmt, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
  }
}

// nullopt when the column is not a BLOB of whole UTF-16 units.
std::optional<std::u16string> ColumnUnits(sqlite3_stmt* stmt, int column) {
  if (sqlite3_column_type(stmt, column) != SQLITE_BLOB) return std::nullopt;
  const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(stmt, column));
  int size = sqlite3_column_bytes(stmt, column);
  if (size % 2 != 0) return std::nullopt;
  std::u16string units(static_cast<size_t>(size / 2), u'\0');
  for (size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  return units;
}

std::optional<PrefValue> ColumnValue(sqlite3_stmt* stmt, int typeColumn, int valueColumn) {
  if (sqlite3_column_type(stmt, typeColumn) != SQLITE_INTEGER) return std::nullopt;
  switch (sqlite3_column_int64(stmt, typeColumn)) {
    case kText: {
      auto units = ColumnUnits(stmt, valueColumn);
      if (!units) return std::nullopt;
      return PrefValue(std::move(*units));
    }
    case kInt: {
      if (sqlite3_column_type(stmt, valueColumn) != SQLITE_INTEGER) return std::nullopt;
      sqlite3_int64 v = sqlite3_column_int64(stmt, valueColumn);
      if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
      return PrefValue(static_cast<std::int32_t>(v));
    }
    case kFloat: {
      if (sqlite3_column_type(stmt, valueColumn) != SQLITE_INTEGER) return std::nullopt;
      sqlite3_int64 v = sqlite3_column_int64(stmt, valueColumn);
      if (v < 0 || v > UINT32_MAX) return std::nullopt;
      return PrefValue(std::bit_cast<float>(static_cast<std::uint32_t>(v)));
    }
    default: return std::nullopt;
  }
}

bool SameValue(const PrefValue& a, const PrefValue& b) {
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a))
    return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  return a == b;
}

std::string ErrorText(sqlite3* db, int rc) {
  return fmt::format("{} (code {})", db ? sqlite3_errmsg(db) : sqlite3_errstr(rc), rc);
}

// A write refused for good (a read-only file, folder or file system), as against one that may
// pass (busy, full) or a broken file.
bool IsReadOnlyFailure(int rc, int sysErrno) {
  switch (rc & 0xFF) {
    case SQLITE_READONLY: return rc != SQLITE_READONLY_DBMOVED;
    case SQLITE_PERM: return true;
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR: return sysErrno == EACCES || sysErrno == EPERM || sysErrno == EROFS;
    default: return false;
  }
}

// Runs SQL that returns at most one row whose first column is wanted as text.
bool QueryText(sqlite3* db, const char* sql, std::string& out, int& rc) {
  sqlite3_stmt* stmt = nullptr;
  rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return false;
  rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    out = text ? reinterpret_cast<const char*>(text) : "";
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    out.clear();
    rc = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_OK;
}

// Empty when the database is sound, else why not. rc is the SQLite failure, if any.
std::string IntegrityProblem(sqlite3* db, int& rc) {
  std::string result;
  if (!QueryText(db, "PRAGMA integrity_check(1)", result, rc)) return ErrorText(db, rc);
  if (result != "ok") return "integrity check: " + result;
  return {};
}

bool Exec(sqlite3* db, const std::string& sql, std::string& why) {
  char* message = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
  if (rc == SQLITE_OK) return true;
  why = fmt::format("{}: {} (code {})", sql, message ? message : sqlite3_errstr(rc), rc);
  sqlite3_free(message);
  return false;
}

bool VacuumInto(sqlite3* db, const fs::path& target, std::string& why) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, "VACUUM INTO ?1", -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    std::string name = target.string();
    sqlite3_bind_text(stmt, 1, name.c_str(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  if (rc != SQLITE_OK) why = ErrorText(db, rc);
  sqlite3_finalize(stmt);
  return rc == SQLITE_OK;
}

// VACUUM INTO does not sync its output; a restored file must be on disk before it is renamed in.
void SyncPath(const fs::path& path, bool directory) {
  int fd = ::open(path.c_str(), directory ? (O_RDONLY | O_DIRECTORY) : O_RDONLY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

fs::path WithSuffix(const fs::path& p, const char* suffix) {
  fs::path r = p;
  r += suffix;
  return r;
}

// Whether the database holds any key; nothing when it cannot be asked.
std::optional<bool> HoldsKeys(sqlite3* db) {
  std::string any;
  int rc = SQLITE_OK;
  if (!QueryText(db, "SELECT EXISTS(SELECT 1 FROM prefs)", any, rc)) return std::nullopt;
  return any == "1";
}

std::optional<std::uintmax_t> FileSize(const fs::path& p) {
  std::error_code ec;
  std::uintmax_t size = fs::file_size(p, ec);
  if (ec) return std::nullopt;
  return size;
}

// The store may hold service keys: its files are the owner's only. A file made here gets
// exactly 0600, whatever the umask; an existing one only loses the group's and others' bits,
// so that a file the player made read-only stays so.
void SetPrivateMode(const fs::path& p) { ::chmod(p.c_str(), 0600); }
void StripOthersModes(const fs::path& p) {
  struct stat st {};
  if (::stat(p.c_str(), &st) == 0 && (st.st_mode & 077) != 0) ::chmod(p.c_str(), st.st_mode & 0700);
}

// An SQLite URI naming path, with the given query.
std::string FileUri(const fs::path& path, const char* query) {
  std::string uri = "file:";
  for (unsigned char c : path.string()) {
    if (std::isalnum(c) || std::strchr("/-._~", c))
      uri += static_cast<char>(c);
    else
      uri += fmt::format("%{:02X}", c);
  }
  return uri + "?" + query;
}

// Whether bytes start with a WAL header SQLite would accept: magic, format and checksum.
// A journal without one holds nothing SQLite will read.
bool IsWalHeader(const std::array<unsigned char, 32>& h) {
  auto be32 = [&](int at) {
    return std::uint32_t(h[at]) << 24 | std::uint32_t(h[at + 1]) << 16 | std::uint32_t(h[at + 2]) << 8 | h[at + 3];
  };
  const std::uint32_t magic = be32(0);
  const std::uint32_t pageSize = be32(8);
  if ((magic & 0xFFFFFFFEu) != 0x377F0682u || be32(4) != 3007000u || pageSize < 512 || pageSize > 65536 ||
      (pageSize & (pageSize - 1)) != 0)
    return false;
  // The checksum's words are big-endian for the odd magic, little-endian for the even one.
  auto word = [&](int at) {
    return (magic & 1) ? be32(at)
                       : std::uint32_t(h[at + 3]) << 24 | std::uint32_t(h[at + 2]) << 16 |
                             std::uint32_t(h[at + 1]) << 8 | h[at];
  };
  std::uint32_t s1 = 0, s2 = 0;
  for (int at = 0; at < 24; at += 8) {
    s1 += word(at) + s2;
    s2 += word(at + 4) + s1;
  }
  return s1 == be32(24) && s2 == be32(28);
}

// A private scratch folder, removed with what is in it.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "marrowby-prefs-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

std::string TimeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
  return text;
}

}  // namespace

SqlitePreferencesStore::SqlitePreferencesStore(fs::path folder, std::string vfs)
    : folder_(std::move(folder)), dbPath_(folder_ / kFileName), vfs_(std::move(vfs)) {
  std::error_code ec;
  if (!Paths::CreatePrivateFolder(folder_, ec))
    Log::Errorf("Preferences: cannot create the data folder {}: {}", folder_.string(), ec.message());
  Open();
}

SqlitePreferencesStore::~SqlitePreferencesStore() {
  Commit();
  CloseDb();
}

fs::path SqlitePreferencesStore::BackupPath(int index) const {
  return folder_ / fmt::format("prefs.backup{}.db", index);
}

void SqlitePreferencesStore::Open() {
  std::string why;
  bool anySibling = false;
  for (const char* s : kSiblings) anySibling |= Exists(WithSuffix(dbPath_, s));
  bool anyBackup = false;
  for (int i = 1; i <= kBackupCount; ++i) anyBackup |= Exists(BackupPath(i));

  std::string problem;
  if (Exists(dbPath_)) {
    SetAsideDamagedJournal();
    // Checked before SQLite sees it: SQLite drops the journal of a file without pages.
    OpenStatus status;
    if (FileSize(dbPath_) == 0) {
      status = OpenStatus::Empty;
      why = "0 bytes";
    } else {
      status = OpenMain(why, false);
    }
    if (status == OpenStatus::Ok) return;
    CloseDb();
    switch (status) {
      case OpenStatus::ReadOnly: OpenReadOnly(why); return;
      case OpenStatus::Unavailable:
        // Possibly a passing condition (locked, out of memory): the file may be fine, so it is
        // left untouched and this session keeps its values in memory only.
        Log::Errorf("Preferences: cannot open {} ({}); this session's changes are kept in memory only",
                    dbPath_.string(), why);
        return;
      case OpenStatus::Empty:
        // An empty file beside a good backup is a farm lost, not a new one; the backups would
        // soon be copies of the empty file.
        if (!anyBackup || !AnyGoodBackup()) {
          OpenOrCreate("create");
          return;
        }
        problem = fmt::format("{} is empty ({})", dbPath_.string(), why);
        break;
      default: problem = fmt::format("{} is unreadable ({})", dbPath_.string(), why); break;
    }
  } else if (anyBackup) {
    // Backups without the database: a restore was interrupted, or the file went missing.
    problem = fmt::format("{} is missing", dbPath_.string());
  } else {
    // First launch. A journal left without its database belongs to no one we can trust.
    if (anySibling) {
      std::string aside;
      if (!MoveAside(aside)) return;
      Log::Warningf("Preferences: moved an orphaned journal of {} aside to {}", dbPath_.string(), aside);
    }
    OpenOrCreate("create");
    return;
  }

  std::string aside;
  if (Exists(dbPath_) || anySibling) {
    if (!MoveAside(aside)) return;
    problem += "; moved aside to " + aside;
  }
  if (auto from = RestoreNewestBackup())
    Log::Errorf("Preferences: {}; restored the backup {}", problem, from->string());
  else
    Log::Errorf("Preferences: {}; no usable backup, starting a fresh store", problem);
  OpenOrCreate("open after recovery");
}

void SqlitePreferencesStore::OpenOrCreate(const char* what) {
  std::string why;
  OpenStatus status = OpenMain(why, true);
  if (status == OpenStatus::Ok) return;
  CloseDb();
  if (status == OpenStatus::ReadOnly) {
    OpenReadOnly(why);
    return;
  }
  // A folder that cannot take a new file says so only through the file's absence.
  if (::access(folder_.c_str(), W_OK) != 0) {
    OpenReadOnly(fmt::format("the folder is not writable ({})", std::strerror(errno)));
    return;
  }
  Log::Errorf("Preferences: cannot {} {} ({}); this session's changes are kept in memory only", what,
              dbPath_.string(), why);
}

SqlitePreferencesStore::OpenStatus SqlitePreferencesStore::OpenMain(std::string& why, bool createTable) {
  mirror_.clear();
  auto classify = [this](int rc) {
    if (IsReadOnlyFailure(rc, db_ ? sqlite3_system_errno(db_) : 0)) return OpenStatus::ReadOnly;
    switch (rc & 0xFF) {
      case SQLITE_BUSY:
      case SQLITE_LOCKED:
      case SQLITE_NOMEM:
      case SQLITE_FULL:
      case SQLITE_INTERRUPT: return OpenStatus::Unavailable;
      default: return OpenStatus::Broken;
    }
  };
  const bool created = !Exists(dbPath_);
  // Main thread only, so no connection mutex.
  int rc = sqlite3_open_v2(dbPath_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           Vfs());
  if (rc != SQLITE_OK) {
    // Nothing of the file has been read yet, so this says nothing against it.
    why = ErrorText(db_, rc);
    return classify(rc) == OpenStatus::ReadOnly ? OpenStatus::ReadOnly : OpenStatus::Unavailable;
  }
  // Before the journal is made: SQLite gives it the database's mode.
  if (created) SetPrivateMode(dbPath_);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  if (sqlite3_db_readonly(db_, "main") == 1) {
    why = "the file opens read-only";
    return OpenStatus::ReadOnly;
  }
  auto failed = [&](int code) {
    why = ErrorText(db_, code);
    return classify(code);
  };
  // A failed step of a transaction is rolled back, so that nothing of it reaches the file.
  auto failedInTransaction = [&](int code) {
    OpenStatus status = failed(code);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return status;
  };

  // Before the first read: the one process that plays holds the file for the whole session,
  // which spares every commit its file locks and the shared-memory index. A second instance
  // finds it busy and leaves it alone.
  if (!Exec(db_, "PRAGMA locking_mode=EXCLUSIVE", why)) return OpenStatus::Broken;

  why = IntegrityProblem(db_, rc);
  if (!why.empty()) return classify(rc);

  std::string version, table;
  if (!QueryText(db_, "PRAGMA user_version", version, rc)) return failed(rc);
  if (version != "0" && version != std::to_string(kSchemaVersion)) {
    // Written by a newer build: never overwrite what we do not understand.
    why = "unknown schema version " + version;
    return OpenStatus::Unavailable;
  }
  if (!QueryText(db_, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", table, rc))
    return failed(rc);
  if (table.empty() && !createTable) {
    why = "no preferences table";
    return OpenStatus::Empty;
  }

  // Small pages for a new file: a commit appends its changed pages to the WAL, and a frame
  // changes a few small entries. No effect on an existing file.
  std::string mode;
  if (!Exec(db_, "PRAGMA page_size=1024", why)) return OpenStatus::Broken;
  if (!QueryText(db_, "PRAGMA journal_mode=WAL", mode, rc)) return failed(rc);
  if (mode != "wal") Log::Warningf("Preferences: {} runs in journal mode {}, not WAL", dbPath_.string(), mode);
  // NORMAL: a commit is not synced, yet a killed process keeps it; checkpoints sync.
  // Deleted entries need no zeroing.
  if (!Exec(db_, "PRAGMA synchronous=NORMAL; PRAGMA secure_delete=OFF", why)) return OpenStatus::Broken;

  // Takes the write lock now, so that a second instance is turned away at open, not mid-game;
  // and a file that cannot be written shows it here, before the session counts on it.
  if (!Exec(db_, "BEGIN IMMEDIATE", why)) return failed(sqlite3_extended_errcode(db_));
  if ((version == "0" || table.empty()) &&
      !Exec(db_,
            "CREATE TABLE IF NOT EXISTS prefs(id INTEGER PRIMARY KEY, key BLOB NOT NULL, type INTEGER NOT NULL,"
            " value);"
            "PRAGMA user_version=" +
                std::to_string(kSchemaVersion),
            why))
    return failedInTransaction(sqlite3_extended_errcode(db_));
  if (!Exec(db_, "COMMIT", why)) return failedInTransaction(sqlite3_extended_errcode(db_));
  if (!LoadMirror(why) || !PrepareStatements(why)) return OpenStatus::Broken;
  // Files of an older build were made with the usual modes.
  ProtectFiles();
  return OpenStatus::Ok;
}

void SqlitePreferencesStore::OpenReadOnly(const std::string& reason) {
  CloseDb();
  readOnly_ = true;
  readOnlyReason_ = fmt::format("{} cannot be written: {}", dbPath_.string(), reason);
  std::string why;
  if (!Exists(dbPath_) || LoadReadOnly(why)) {
    Log::Errorf("Preferences: {}; this session's progress will not be saved", readOnlyReason_);
    return;
  }
  mirror_.clear();
  Log::Errorf("Preferences: {}, nor read ({}); this session's progress will not be saved", readOnlyReason_, why);
}

bool SqlitePreferencesStore::LoadReadOnly(std::string& why) {
  const fs::path wal = WithSuffix(dbPath_, "-wal");
  if (FileSize(wal).value_or(0) == 0) {
    // Without a journal the file holds everything; immutable reads it without a lock or a
    // journal of its own, which a read-only file or folder would refuse.
    return LoadFrom(FileUri(dbPath_, "immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, why);
  }
  // SQLite reads a journal only where it can make its index beside it: a private copy.
  ScratchFolder scratch;
  if (scratch.Path().empty()) {
    why = "no scratch folder to read the journal in";
    return false;
  }
  const fs::path copy = scratch.Path() / kFileName;
  std::error_code ec;
  fs::copy_file(dbPath_, copy, ec);
  if (!ec) fs::copy_file(wal, WithSuffix(copy, "-wal"), ec);
  if (ec) {
    why = "cannot copy it to read it: " + ec.message();
    return false;
  }
  return LoadFrom(copy.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, why);
}

bool SqlitePreferencesStore::LoadFrom(const std::string& name, int flags, std::string& why) {
  int rc = sqlite3_open_v2(name.c_str(), &db_, flags, Vfs());
  std::string version;
  if (rc == SQLITE_OK) {
    sqlite3_extended_result_codes(db_, 1);
    if (!QueryText(db_, "PRAGMA user_version", version, rc)) why = ErrorText(db_, rc);
  } else {
    why = ErrorText(db_, rc);
  }
  if (why.empty() && version != "0" && version != std::to_string(kSchemaVersion))
    why = "unknown schema version " + version;
  bool loaded = why.empty() && LoadMirror(why);
  CloseDb();
  return loaded;
}

bool SqlitePreferencesStore::LoadMirror(std::string& why) {
  mirror_.clear();
  staleRows_.clear();
  lastRowId_ = 0;
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT id, key, type, value FROM prefs ORDER BY id", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) {
    why = ErrorText(db_, rc);
    return false;
  }
  int bad = 0;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    std::int64_t rowId = sqlite3_column_int64(stmt, 0);
    lastRowId_ = std::max(lastRowId_, rowId);
    auto key = ColumnUnits(stmt, 1);
    auto value = ColumnValue(stmt, 2, 3);
    if (!key || !value) ++bad;
    if (!key) continue;  // unreachable by any key; left as it is
    // A bad value keeps its row as an absent slot, so that writing the key replaces it.
    Slot slot{value ? std::move(*value) : PrefValue(std::int32_t{0}), value.has_value(), false, rowId};
    auto [it, added] = mirror_.try_emplace(std::move(*key), slot);
    if (!added && slot.present) {
      // The same key twice (only an outside edit does that): the newer readable row wins and
      // an older readable one goes with the next commit, or it would come back once the key
      // is deleted. Unreadable rows never displace a value and are never deleted here.
      if (it->second.present) staleRows_.push_back(it->second.rowId);
      it->second = std::move(slot);
    }
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) {
    why = ErrorText(db_, rc);
    mirror_.clear();
    staleRows_.clear();
    return false;
  }
  if (bad > 0) Log::Errorf("Preferences: {} has {} unreadable entries; they read as missing", dbPath_.string(), bad);
  return true;
}

bool SqlitePreferencesStore::PrepareStatements(std::string& why) {
  struct {
    sqlite3_stmt** stmt;
    const char* sql;
  } const all[] = {
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&delete_, "DELETE FROM prefs WHERE id = ?1"},
      {&deleteAll_, "DELETE FROM prefs"},
  };
  for (const auto& s : all) {
    int rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr);
    if (rc != SQLITE_OK) {
      why = ErrorText(db_, rc);
      return false;
    }
  }
  return true;
}

void SqlitePreferencesStore::CloseDb() {
  for (sqlite3_stmt** s : {&begin_, &commit_, &rollback_, &delete_, &deleteAll_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  for (sqlite3_stmt*& s : upsert_) {
    sqlite3_finalize(s);
    s = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

fs::path SqlitePreferencesStore::AsideTarget() const {
  // A fresh name every time: an earlier broken file may still be waiting to be looked at.
  std::string base = "prefs.corrupt-" + TimeStamp();
  for (int n = 1;; ++n) {
    fs::path target = folder_ / (n == 1 ? base + ".db" : fmt::format("{}-{}.db", base, n));
    bool taken = Exists(target);
    for (const char* s : kSiblings) taken |= Exists(WithSuffix(target, s));
    if (!taken) return target;
  }
}

bool SqlitePreferencesStore::MoveAside(std::string& aside) {
  const fs::path target = AsideTarget();
  // The journal goes with its database: left behind, it would be replayed onto the restored file.
  std::vector<std::pair<fs::path, fs::path>> moves{{dbPath_, target}};
  for (const char* s : kSiblings) moves.emplace_back(WithSuffix(dbPath_, s), WithSuffix(target, s));
  for (const auto& [from, to] : moves) {
    if (!Exists(from)) continue;
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) {
      Log::Errorf("Preferences: cannot move the broken {} aside ({}); this session's changes are kept in memory only",
                  from.string(), ec.message());
      return false;
    }
    StripOthersModes(to);
  }
  SyncPath(folder_, true);
  aside = target.string();
  return true;
}

void SqlitePreferencesStore::SetAsideDamagedJournal() {
  const fs::path wal = WithSuffix(dbPath_, "-wal");
  const std::uintmax_t size = FileSize(wal).value_or(0);
  if (size == 0) return;  // none, or emptied by a checkpoint
  std::array<unsigned char, 32> header{};
  std::ifstream in(wal, std::ios::binary);
  in.read(reinterpret_cast<char*>(header.data()), header.size());
  if (in.gcount() == std::streamsize(header.size()) && IsWalHeader(header)) return;
  // SQLite would skip it without a word, and write over it at the first commit.
  const fs::path target = WithSuffix(AsideTarget(), "-wal");
  std::error_code ec;
  fs::rename(wal, target, ec);
  if (ec) {
    Log::Errorf("Preferences: the journal {} is damaged; the changes since the last checkpoint are lost"
                " (it cannot be moved aside: {})",
                wal.string(), ec.message());
    return;
  }
  StripOthersModes(target);
  SyncPath(folder_, true);
  Log::Errorf("Preferences: the journal {} is damaged; the changes since the last checkpoint are lost;"
              " moved aside to {}",
              wal.string(), target.string());
}

void SqlitePreferencesStore::ProtectFiles() const {
  StripOthersModes(dbPath_);
  for (const char* s : kSiblings) StripOthersModes(WithSuffix(dbPath_, s));
  for (int i = 1; i <= kBackupCount; ++i) StripOthersModes(BackupPath(i));
}

sqlite3* SqlitePreferencesStore::OpenGoodBackup(const fs::path& backup, std::string& why) const {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(backup.c_str(), &db, SQLITE_OPEN_READONLY, Vfs());
  if (rc != SQLITE_OK) why = ErrorText(db, rc);
  if (why.empty()) why = IntegrityProblem(db, rc);
  if (why.empty()) {
    sqlite3_stmt* probe = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT id, key, type, value FROM prefs", -1, &probe, nullptr) != SQLITE_OK)
      why = ErrorText(db, sqlite3_errcode(db));
    sqlite3_finalize(probe);
  }
  if (why.empty()) return db;
  sqlite3_close_v2(db);
  return nullptr;
}

bool SqlitePreferencesStore::AnyGoodBackup() const {
  for (int i = 1; i <= kBackupCount; ++i) {
    std::string why;
    if (!Exists(BackupPath(i))) continue;
    if (sqlite3* db = OpenGoodBackup(BackupPath(i), why)) {
      sqlite3_close_v2(db);
      return true;
    }
  }
  return false;
}

bool SqlitePreferencesStore::BackupHasKeys(const fs::path& backup) const {
  if (!Exists(backup)) return false;
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(backup.c_str(), &db, SQLITE_OPEN_READONLY, Vfs());
  const bool has = rc == SQLITE_OK && HoldsKeys(db).value_or(false);
  sqlite3_close_v2(db);
  return has;
}

std::optional<fs::path> SqlitePreferencesStore::RestoreNewestBackup() {
  fs::path temp = folder_ / kRestoreTemp;
  for (int i = 1; i <= kBackupCount; ++i) {
    fs::path backup = BackupPath(i);
    if (!Exists(backup)) continue;
    std::string why;
    sqlite3* db = OpenGoodBackup(backup, why);
    if (db) {
      std::error_code ec;
      fs::remove(temp, ec);
      if (VacuumInto(db, temp, why)) {
        SetPrivateMode(temp);
        SyncPath(temp, false);
        fs::rename(temp, dbPath_, ec);
        if (ec) why = ec.message();
        SyncPath(folder_, true);
      }
      if (!why.empty()) fs::remove(temp, ec);
    }
    sqlite3_close_v2(db);
    if (why.empty()) return backup;
    Log::Warningf("Preferences: backup {} is unusable ({})", backup.string(), why);
  }
  return std::nullopt;
}

const PrefValue* SqlitePreferencesStore::Find(std::u16string_view key) const {
  auto it = mirror_.find(key);
  return it != mirror_.end() && it->second.present ? &it->second.value : nullptr;
}

template <class T>
static std::optional<T> ValueAs(const PrefValue* value) {
  if (!value) return std::nullopt;
  if (const T* v = std::get_if<T>(value)) return *v;
  return std::nullopt;
}

std::optional<std::u16string> SqlitePreferencesStore::GetString(std::u16string_view key) const {
  return ValueAs<std::u16string>(Find(key));
}
std::optional<std::int32_t> SqlitePreferencesStore::GetInt(std::u16string_view key) const {
  return ValueAs<std::int32_t>(Find(key));
}
std::optional<float> SqlitePreferencesStore::GetFloat(std::u16string_view key) const {
  return ValueAs<float>(Find(key));
}
bool SqlitePreferencesStore::HasKey(std::u16string_view key) const { return Find(key) != nullptr; }

void SqlitePreferencesStore::MarkDirty(Mirror::iterator it) {
  if (it->second.dirty) return;
  it->second.dirty = true;
  dirty_.push_back(it);
}

void SqlitePreferencesStore::Put(std::u16string_view key, PrefValue value) {
  auto it = mirror_.find(key);
  if (it == mirror_.end()) {
    // Rows are addressed by id, never searched by key: the mirror already knows every key.
    it = mirror_.emplace(std::u16string(key), Slot{std::move(value), true, false, ++lastRowId_}).first;
  } else {
    // The economy rewrites unchanged values every tick; those need no database write.
    if (it->second.present && SameValue(it->second.value, value)) return;
    it->second.value = std::move(value);
    it->second.present = true;
  }
  MarkDirty(it);
}

void SqlitePreferencesStore::SetString(std::u16string_view key, std::u16string_view value) {
  auto it = mirror_.find(key);
  // Text is compared before it is copied: most writes repeat the stored value.
  if (it != mirror_.end() && it->second.present) {
    if (auto* text = std::get_if<std::u16string>(&it->second.value); text && *text == value) return;
  }
  Put(key, std::u16string(value));
}
void SqlitePreferencesStore::SetInt(std::u16string_view key, std::int32_t value) { Put(key, value); }
void SqlitePreferencesStore::SetFloat(std::u16string_view key, float value) { Put(key, value); }

void SqlitePreferencesStore::DeleteKey(std::u16string_view key) {
  auto it = mirror_.find(key);
  if (it == mirror_.end() || !it->second.present) return;
  it->second.present = false;
  it->second.value = std::int32_t{0};  // frees a long text now
  MarkDirty(it);
}

void SqlitePreferencesStore::DeleteAll() {
  mirror_.clear();
  dirty_.clear();
  staleRows_.clear();
  deleteAllPending_ = true;
}

std::vector<PrefEntry> SqlitePreferencesStore::Entries() const {
  std::vector<PrefEntry> entries;
  entries.reserve(mirror_.size());
  for (const auto& [key, slot] : mirror_)
    if (slot.present) entries.push_back(PrefEntry{key, slot.value});
  return entries;
}

bool SqlitePreferencesStore::Step(sqlite3_stmt* stmt) {
  int rc = sqlite3_step(stmt);
  bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
  if (!ok) lastError_ = ErrorText(db_, rc);
  sqlite3_reset(stmt);
  return ok;
}

bool SqlitePreferencesStore::WriteBatch(Mirror::iterator* rows, int count) {
  sqlite3_stmt*& stmt = upsert_[count];
  if (!stmt) {
    // Once per row count and connection; every later commit reuses it.
    std::string sql = "INSERT OR REPLACE INTO prefs(id, key, type, value) VALUES (?, ?, ?, ?)";
    for (int i = 1; i < count; ++i) sql += ", (?, ?, ?, ?)";
    int rc = sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK) {
      lastError_ = ErrorText(db_, rc);
      stmt = nullptr;
      return false;
    }
  }
  for (int i = 0; i < count; ++i) {
    const int p = 4 * i + 1;
    sqlite3_bind_int64(stmt, p, rows[i]->second.rowId);
    BindUnits(stmt, p + 1, rows[i]->first);
    const PrefValue& value = rows[i]->second.value;
    if (const auto* text = std::get_if<std::u16string>(&value)) {
      sqlite3_bind_int(stmt, p + 2, kText);
      BindUnits(stmt, p + 3, *text);
    } else if (const auto* n = std::get_if<std::int32_t>(&value)) {
      sqlite3_bind_int(stmt, p + 2, kInt);
      sqlite3_bind_int(stmt, p + 3, *n);
    } else {
      sqlite3_bind_int(stmt, p + 2, kFloat);
      sqlite3_bind_int64(stmt, p + 3, std::bit_cast<std::uint32_t>(std::get<float>(value)));
    }
  }
  bool ok = Step(stmt);
  // The bound texts belong to the mirror, which may change before the next commit.
  sqlite3_clear_bindings(stmt);
  return ok;
}

bool SqlitePreferencesStore::Commit() {
  if (!HasPendingWrites()) return true;
  if (!db_) return false;  // memory only; already reported at open

  bool ok = Step(begin_);
  if (ok && deleteAllPending_) ok = Step(deleteAll_);
  for (size_t i = 0; ok && i < staleRows_.size(); ++i) {
    sqlite3_bind_int64(delete_, 1, staleRows_[i]);
    ok = Step(delete_);
  }
  Mirror::iterator batch[kMaxBatch];
  int batched = 0;
  for (size_t i = 0; ok && i < dirty_.size(); ++i) {
    Mirror::iterator it = dirty_[i];
    if (it->second.present) {
      batch[batched++] = it;
      if (batched == kMaxBatch) {
        ok = WriteBatch(batch, batched);
        batched = 0;
      }
    } else {
      sqlite3_bind_int64(delete_, 1, it->second.rowId);
      ok = Step(delete_);
    }
  }
  if (ok && batched > 0) ok = WriteBatch(batch, batched);
  if (ok) ok = Step(commit_);

  if (!ok) {
    // Nothing of this commit may stay half-done; the mirror and the queue stay as they are,
    // so the next commit writes the same frame(s) again.
    if (!sqlite3_get_autocommit(db_)) {
      std::string error = lastError_;
      Step(rollback_);
      lastError_ = error;
    }
    NoteFailedCommit();
    return false;
  }
  for (Mirror::iterator it : dirty_) {
    if (it->second.present)
      it->second.dirty = false;
    else
      mirror_.erase(it);
  }
  dirty_.clear();
  staleRows_.clear();
  deleteAllPending_ = false;
  if (commitFailing_)
    Log::Infof("Preferences: saving to {} works again after {} failed attempts", dbPath_.string(), failedCommits_);
  commitFailing_ = false;
  failedCommits_ = 0;
  return true;
}

void SqlitePreferencesStore::NoteFailedCommit() {
  ++failedCommits_;
  // The first failure at once, then a reminder a minute: a full disk fails every frame.
  if (!commitFailing_) {
    Log::Errorf("Preferences: saving to {} failed ({}); will retry", dbPath_.string(), lastError_);
    sinceFailureLog_ = 0;
  } else if (sinceFailureLog_ >= kFailureLogIntervalSeconds) {
    Log::Errorf("Preferences: saving to {} still fails ({}) after {} failed commits; will retry", dbPath_.string(),
                lastError_, failedCommits_);
    sinceFailureLog_ = 0;
  }
  commitFailing_ = true;
}

void SqlitePreferencesStore::ReportUnsaved() {
  std::string what = fmt::format("{} changed key{}", dirty_.size(), dirty_.size() == 1 ? "" : "s");
  if (deleteAllPending_) what += " and the removal of all the others";
  if (readOnly_) {
    // Said at open already; this is the bill.
    Log::Warningf("Preferences: {} not saved; {}", what, readOnlyReason_);
    return;
  }
  const std::string why = db_ ? lastError_ : "the store was kept in memory only";
  lastSaveProblem_ = fmt::format("{} could not be saved to {} ({})", what, dbPath_.string(), why);
  Log::Errorf("Preferences: the last save failed: {}; the file keeps the last commit that worked", lastSaveProblem_);
}

void SqlitePreferencesStore::Checkpoint(int mode) {
  if (!db_) return;
  int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, mode, nullptr, nullptr);
  if (rc != SQLITE_OK) Log::Warningf("Preferences: WAL checkpoint failed ({})", ErrorText(db_, rc));
}

bool SqlitePreferencesStore::TakeBackup() {
  if (!db_) return false;
  fs::path temp = folder_ / kBackupTemp;
  std::error_code ec;
  fs::remove(temp, ec);  // left by a run that was killed mid-backup
  std::string why;
  // VACUUM INTO syncs its output as the main file is synced; see below why a backup need not be.
  sqlite3_exec(db_, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
  bool made = VacuumInto(db_, temp, why);
  sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  if (!made) {
    fs::remove(temp, ec);
    Log::Errorf("Preferences: backup of {} failed ({})", dbPath_.string(), why);
    return false;
  }
  SetPrivateMode(temp);
  // A backup of an empty store never pushes a farm out of the rotation: it takes the newest
  // slot's place while that holds no keys either, so the newest farm stays where it is.
  const std::optional<bool> holds = HoldsKeys(db_);
  const bool empty = holds && !*holds;
  const bool rotate = !empty || BackupHasKeys(BackupPath(1));
  // Not synced: a backup torn by a power cut fails its integrity check at restore and the
  // next one is taken instead, so a sync here would only stall the frame.
  // Oldest first, so that a crash between two renames never leaves the order wrong.
  for (int i = kBackupCount - 1; rotate && i >= 1; --i) {
    if (!Exists(BackupPath(i))) continue;
    fs::rename(BackupPath(i), BackupPath(i + 1), ec);
    if (ec) Log::Warningf("Preferences: cannot rotate backup {}: {}", BackupPath(i).string(), ec.message());
  }
  fs::rename(temp, BackupPath(1), ec);
  if (ec) {
    fs::remove(temp, ec);
    Log::Errorf("Preferences: cannot store the backup {}: {}", BackupPath(1).string(), ec.message());
    return false;
  }
  return true;
}

void SqlitePreferencesStore::Save() { Commit(); }

void SqlitePreferencesStore::EndFrame(double unscaledDelta) {
  if (std::isfinite(unscaledDelta) && unscaledDelta > 0) {
    sinceBackup_ += unscaledDelta;
    sinceCheckpoint_ += unscaledDelta;
    if (commitFailing_) sinceFailureLog_ += unscaledDelta;
  }
  Commit();
  // One commit a frame would reach SQLite's own checkpoint only every thousand pages. While
  // commits fail the disk is full or failing, and a checkpoint would only grow the file too.
  if (sinceCheckpoint_ >= kCheckpointIntervalSeconds && !commitFailing_) {
    sinceCheckpoint_ = 0;
    Checkpoint(SQLITE_CHECKPOINT_PASSIVE);
  }
  if (sinceBackup_ >= kBackupIntervalSeconds) {
    sinceBackup_ = 0;
    TakeBackup();
  }
}

void SqlitePreferencesStore::OnApplicationPause() {
  Commit();
  Checkpoint(SQLITE_CHECKPOINT_TRUNCATE);
  sinceCheckpoint_ = 0;
  TakeBackup();
  sinceBackup_ = 0;
}

void SqlitePreferencesStore::OnApplicationQuit() {
  if (!Commit() && HasPendingWrites()) ReportUnsaved();
  Checkpoint(SQLITE_CHECKPOINT_TRUNCATE);
  sinceCheckpoint_ = 0;
}

}  // namespace engine
