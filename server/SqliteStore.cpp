/*
 * Keeps the back end's records in one SQLite file and runs request bodies against it in
 * transactions. A read borrows a pooled connection, or opens one, and hands it back afterwards; a
 * write waits its turn for the single writer connection. Inside a transaction the body's calls go
 * through cached prepared statements, and a failure comes out as an exception that rolls the
 * transaction back. A read that hits a lock conflict signals it with a private exception, and the
 * body then starts again on the writer. Meanwhile a background thread with a connection of its own
 * moves the journal into the database until the store is destroyed.
 */
#include "server/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <unordered_map>
#include <utility>

namespace server {

namespace {

// Runs at each opening of the store, so each statement must do no harm when its table is already
// there. IF NOT EXISTS leaves an existing table as it is: a column added here does not reach older
// files. The primary keys and the UNIQUE pair in user_data are what the ON CONFLICT clauses
// further down match against.
constexpr const char* kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS meta (name TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS accounts (
  playfab_id TEXT PRIMARY KEY, created_ms INTEGER NOT NULL, data_version INTEGER NOT NULL DEFAULT 0
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS custom_ids (id_hash TEXT PRIMARY KEY, playfab_id TEXT NOT NULL) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS platform_accounts (
  name TEXT PRIMARY KEY, salt TEXT NOT NULL, password_hash TEXT NOT NULL, rounds INTEGER NOT NULL,
  playfab_id TEXT NOT NULL DEFAULT ''
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS tickets (
  ticket_hash TEXT PRIMARY KEY, playfab_id TEXT NOT NULL, last_used_ms INTEGER NOT NULL
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS auth_codes (
  code_hash TEXT PRIMARY KEY, platform_name TEXT NOT NULL, expires_ms INTEGER NOT NULL
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS user_data (
  playfab_id TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, last_updated_ms INTEGER NOT NULL,
  UNIQUE (playfab_id, key)
);
CREATE TABLE IF NOT EXISTS title_data (key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS catalog (item_id TEXT PRIMARY KEY, cents INTEGER NOT NULL) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS content (key TEXT PRIMARY KEY, bytes BLOB NOT NULL, sha256 TEXT NOT NULL);
)SQL";

// A Read transaction met a lock it cannot wait for (a write in it): run it again as Write.
struct RetryAsWrite {};

}  // namespace

// One SQLite handle with its prepared statements, able to run one transaction at a time. It does
// no locking itself, so two threads must not use it at once; the store sees to that by lending it
// to one reader or by holding writeMutex_.
class SqliteConnection final : public StoreTransaction {
 public:
  SqliteConnection(const std::string& path, int busyTimeoutMs) {
    // NOMUTEX turns off SQLite's own locking of the handle, which is why a connection belongs to
    // one thread at a time.
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
      // A failed open usually still yields a handle, which carries the error text and has to be
      // closed. The message is copied first because closing frees it.
      const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      db_ = nullptr;
      throw StoreUnavailable("the database could not be opened: " + message);
    }
    sqlite3_busy_timeout(db_, busyTimeoutMs);
    Exec("PRAGMA journal_mode=WAL");
    // Unlike the WAL mode, which is stored in the file, this setting lasts only as long as the
    // connection, so each one sets it anew.
    Exec("PRAGMA synchronous=NORMAL");
    // The checkpointer thread keeps the journal short; this is only the fallback.
    Exec("PRAGMA wal_autocheckpoint=10000");
  }

  // Copies what it can of the journal into the database without waiting on anyone. Under
  // steady load readers keep the journal in use, so it only grows; past kLongJournalFrames
  // the checkpoint waits for them (and holds writers back) and empties it.
  void Checkpoint() {
    constexpr int kLongJournalFrames = 8192;  // 32 MiB of 4-KiB pages
    int frames = 0;
    // `frames` receives the length of the whole journal, including frames already copied. At 8192
    // frames the passive pass is enough; at 8193 the truncating one follows. Result codes are
    // ignored because the next round tries again.
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &frames, nullptr);
    if (frames > kLongJournalFrames) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  }

  ~SqliteConnection() override {
    // Statements go first: sqlite3_close refuses to close a handle that still has unfinalized
    // ones.
    for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
    sqlite3_close(db_);
  }

  // For SQL without parameters or wanted rows; unlike Prepare it caches nothing, and it accepts
  // several statements in one text, as the schema needs.
  void Exec(const char* sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
      // SQLite allocated the text, so it is copied and freed before Fail throws.
      const std::string message = error ? error : sqlite3_errstr(rc);
      sqlite3_free(error);
      Fail(rc, message);
    }
  }

  // Begins, runs and commits; rolls back on any exception.
  void Transaction(bool write, bool retryable, const std::function<void(StoreTransaction&)>& body) {
    // Set before BEGIN, because BEGIN itself can meet a lock and Fail reads this flag to choose
    // its exception.
    retryable_ = retryable;
    // IMMEDIATE takes the write lock at once, so what the body reads cannot be outdated by another
    // writer before it writes. Plain BEGIN takes no lock yet: the snapshot starts with the first
    // read, and a first write then tries to upgrade it.
    Exec(write ? "BEGIN IMMEDIATE" : "BEGIN");
    try {
      body(*this);
      // Inside the try, so a commit that fails is rolled back like a failing body.
      Exec("COMMIT");
    } catch (...) {
      // Some errors make SQLite roll back by itself; autocommit is then on again and there is
      // nothing left to undo. The raw call is used instead of Exec so that a failing ROLLBACK
      // cannot replace the exception being passed on.
      if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  }

  // --- StoreTransaction ----------------------------------------------------------------------

  std::optional<AccountRecord> FindAccount(const std::string& playFabId) override {
    // Here and below, parameters count from 1 and result columns from 0.
    Statement s = Prepare("SELECT created_ms, data_version FROM accounts WHERE playfab_id = ?");
    s.Text(1, playFabId);
    if (!s.Step()) return std::nullopt;
    return AccountRecord{playFabId, s.Int(0), s.Int(1)};
  }

  // data_version starts at the schema's default of 0. An identifier that already exists breaks the
  // primary key and ends in StoreUnavailable, so callers look it up first in the same transaction.
  void CreateAccount(const std::string& playFabId, std::int64_t createdMs) override {
    Statement s = Prepare("INSERT INTO accounts (playfab_id, created_ms) VALUES (?, ?)");
    s.Text(1, playFabId);
    s.Int(2, createdMs);
    s.Done();
  }

  std::optional<std::string> FindCustomId(const std::string& idHash) override {
    Statement s = Prepare("SELECT playfab_id FROM custom_ids WHERE id_hash = ?");
    s.Text(1, idHash);
    if (!s.Step()) return std::nullopt;
    return s.Text(0);
  }

  // Inserts the identifier or points an existing one at another account.
  void SetCustomId(const std::string& idHash, const std::string& playFabId) override {
    Statement s = Prepare(
        "INSERT INTO custom_ids (id_hash, playfab_id) VALUES (?, ?) "
        "ON CONFLICT (id_hash) DO UPDATE SET playfab_id = excluded.playfab_id");
    s.Text(1, idHash);
    s.Text(2, playFabId);
    s.Done();
  }

  std::optional<PlatformAccountRecord> FindPlatformAccount(const std::string& name) override {
    Statement s = Prepare("SELECT salt, password_hash, rounds, playfab_id FROM platform_accounts WHERE name = ?");
    s.Text(1, name);
    if (!s.Step()) return std::nullopt;
    return PlatformAccountRecord{name, s.Text(0), s.Text(1), int(s.Int(2)), s.Text(3)};
  }

  // A plain INSERT: a name already taken raises StoreUnavailable and does not overwrite the stored
  // password hash.
  void CreatePlatformAccount(const PlatformAccountRecord& record) override {
    Statement s = Prepare(
        "INSERT INTO platform_accounts (name, salt, password_hash, rounds, playfab_id) VALUES (?, ?, ?, ?, ?)");
    s.Text(1, record.name);
    s.Text(2, record.salt);
    s.Text(3, record.passwordHash);
    s.Int(4, record.rounds);
    s.Text(5, record.playFabId);
    s.Done();
  }

  // An unknown name matches no row and passes silently.
  void SetPlatformAccountPlayer(const std::string& name, const std::string& playFabId) override {
    Statement s = Prepare("UPDATE platform_accounts SET playfab_id = ? WHERE name = ?");
    s.Text(1, playFabId);
    s.Text(2, name);
    s.Done();
  }

  void PutTicket(const std::string& ticketHash, const std::string& playFabId, std::int64_t nowMs) override {
    Statement s = Prepare("INSERT INTO tickets (ticket_hash, playfab_id, last_used_ms) VALUES (?, ?, ?)");
    s.Text(1, ticketHash);
    s.Text(2, playFabId);
    s.Int(3, nowMs);
    s.Done();
  }

  std::optional<ExpiringRecord> FindTicket(const std::string& ticketHash) override {
    Statement s = Prepare("SELECT playfab_id, last_used_ms FROM tickets WHERE ticket_hash = ?");
    s.Text(1, ticketHash);
    if (!s.Step()) return std::nullopt;
    return ExpiringRecord{s.Text(0), s.Int(1)};
  }

  // Does not create a missing ticket; the update then simply changes nothing.
  void TouchTicket(const std::string& ticketHash, std::int64_t nowMs) override {
    Statement s = Prepare("UPDATE tickets SET last_used_ms = ? WHERE ticket_hash = ?");
    s.Int(1, nowMs);
    s.Text(2, ticketHash);
    s.Done();
  }

  void DeleteTicket(const std::string& ticketHash) override {
    Statement s = Prepare("DELETE FROM tickets WHERE ticket_hash = ?");
    s.Text(1, ticketHash);
    s.Done();
  }

  void PutAuthCode(const std::string& codeHash, const std::string& platformName, std::int64_t expiresMs) override {
    Statement s = Prepare("INSERT INTO auth_codes (code_hash, platform_name, expires_ms) VALUES (?, ?, ?)");
    s.Text(1, codeHash);
    s.Text(2, platformName);
    s.Int(3, expiresMs);
    s.Done();
  }

  // Reads and deletes in the caller's transaction, so two takers cannot both commit with the same
  // code. Expiry is not checked here: an outdated code is returned and removed as well, and the
  // caller has to compare timeMs.
  std::optional<ExpiringRecord> TakeAuthCode(const std::string& codeHash) override {
    std::optional<ExpiringRecord> found;
    {
      // The block ends the SELECT, which still stands on its row, before that row is deleted.
      Statement s = Prepare("SELECT platform_name, expires_ms FROM auth_codes WHERE code_hash = ?");
      s.Text(1, codeHash);
      if (!s.Step()) return std::nullopt;
      found = ExpiringRecord{s.Text(0), s.Int(1)};
    }
    Statement d = Prepare("DELETE FROM auth_codes WHERE code_hash = ?");
    d.Text(1, codeHash);
    d.Done();
    return found;
  }

  // Both comparisons are strict: with a cutoff of 1000, a ticket last used at 999 goes and one
  // used at 1000 stays.
  void DropLapsed(std::int64_t ticketCutoffMs, std::int64_t nowMs) override {
    {
      Statement s = Prepare("DELETE FROM tickets WHERE last_used_ms < ?");
      s.Int(1, ticketCutoffMs);
      s.Done();
    }
    Statement s = Prepare("DELETE FROM auth_codes WHERE expires_ms < ?");
    s.Int(1, nowMs);
    s.Done();
  }

  std::map<std::string, UserDataRecord> GetUserData(const std::string& playFabId,
                                                    const std::optional<std::vector<std::string>>& keys) override {
    std::map<std::string, UserDataRecord> out;
    // An absent list and an empty one differ: the first returns all the account's data, the second
    // falls through to the loop and returns an empty map.
    if (!keys) {
      Statement s = Prepare("SELECT key, value, last_updated_ms FROM user_data WHERE playfab_id = ?");
      s.Text(1, playFabId);
      while (s.Step()) out[s.Text(0)] = UserDataRecord{s.Text(1), s.Int(2)};
      return out;
    }
    // Keys without a row are left out of the result, and a key listed twice gives one entry. Each
    // pass reuses the same cached statement, reset when `s` goes out of scope.
    for (const std::string& key : *keys) {
      Statement s = Prepare("SELECT value, last_updated_ms FROM user_data WHERE playfab_id = ? AND key = ?");
      s.Text(1, playFabId);
      s.Text(2, key);
      if (s.Step()) out[key] = UserDataRecord{s.Text(0), s.Int(1)};
    }
    return out;
  }

  // COUNT yields one row even when nothing matches, so an unknown account gives 0.
  std::int64_t CountUserData(const std::string& playFabId) override {
    Statement s = Prepare("SELECT COUNT(*) FROM user_data WHERE playfab_id = ?");
    s.Text(1, playFabId);
    s.Step();
    return s.Int(0);
  }

  bool HasUserData(const std::string& playFabId, const std::string& key) override {
    Statement s = Prepare("SELECT 1 FROM user_data WHERE playfab_id = ? AND key = ?");
    s.Text(1, playFabId);
    s.Text(2, key);
    return s.Step();
  }

  // Replaces value and time together when the key exists. The account's data_version is not
  // touched; that takes a separate SetDataVersion call.
  void SetUserData(const std::string& playFabId, const std::string& key, const std::string& value,
                   std::int64_t nowMs) override {
    Statement s = Prepare(
        "INSERT INTO user_data (playfab_id, key, value, last_updated_ms) VALUES (?, ?, ?, ?) "
        "ON CONFLICT (playfab_id, key) DO UPDATE SET value = excluded.value, last_updated_ms = excluded.last_updated_ms");
    s.Text(1, playFabId);
    s.Text(2, key);
    s.Text(3, value);
    s.Int(4, nowMs);
    s.Done();
  }

  void RemoveUserData(const std::string& playFabId, const std::string& key) override {
    Statement s = Prepare("DELETE FROM user_data WHERE playfab_id = ? AND key = ?");
    s.Text(1, playFabId);
    s.Text(2, key);
    s.Done();
  }

  void SetDataVersion(const std::string& playFabId, std::int64_t version) override {
    Statement s = Prepare("UPDATE accounts SET data_version = ? WHERE playfab_id = ?");
    s.Int(1, version);
    s.Text(2, playFabId);
    s.Done();
  }

  std::map<std::string, std::string> GetTitleData(const std::optional<std::vector<std::string>>& keys) override {
    std::map<std::string, std::string> out;
    if (!keys) {
      Statement s = Prepare("SELECT key, value FROM title_data");
      while (s.Step()) out[s.Text(0)] = s.Text(1);
      return out;
    }
    for (const std::string& key : *keys) {
      Statement s = Prepare("SELECT value FROM title_data WHERE key = ?");
      s.Text(1, key);
      if (s.Step()) out[key] = s.Text(0);
    }
    return out;
  }

  void SetTitleData(const std::string& key, const std::string& value) override {
    Statement s = Prepare(
        "INSERT INTO title_data (key, value) VALUES (?, ?) ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    s.Text(1, key);
    s.Text(2, value);
    s.Done();
  }

  bool UnsetTitleData(const std::string& key) override {
    Statement s = Prepare("DELETE FROM title_data WHERE key = ?");
    s.Text(1, key);
    s.Done();
    // Counts the rows of the latest finished change on this connection, so it must be read after
    // Done and before another write.
    return sqlite3_changes(db_) > 0;
  }

  std::map<std::string, std::int64_t> GetCatalog() override {
    std::map<std::string, std::int64_t> out;
    Statement s = Prepare("SELECT item_id, cents FROM catalog");
    while (s.Step()) out[s.Text(0)] = s.Int(1);
    return out;
  }

  void SetCatalogItem(const std::string& itemId, std::int64_t cents) override {
    Statement s = Prepare(
        "INSERT INTO catalog (item_id, cents) VALUES (?, ?) ON CONFLICT (item_id) DO UPDATE SET cents = excluded.cents");
    s.Text(1, itemId);
    s.Int(2, cents);
    s.Done();
  }

  bool UnsetCatalogItem(const std::string& itemId) override {
    Statement s = Prepare("DELETE FROM catalog WHERE item_id = ?");
    s.Text(1, itemId);
    s.Done();
    return sqlite3_changes(db_) > 0;
  }

  bool HasContent(const std::string& key) override {
    Statement s = Prepare("SELECT 1 FROM content WHERE key = ?");
    s.Text(1, key);
    return s.Step();
  }

  // A stored empty file comes back as an empty string, a missing one as nullopt.
  std::optional<std::string> GetContent(const std::string& key) override {
    Statement s = Prepare("SELECT bytes FROM content WHERE key = ?");
    s.Text(1, key);
    if (!s.Step()) return std::nullopt;
    return s.Blob(0);
  }

  // Replaces bytes and digest together; the digest is stored as given, not computed from the
  // bytes.
  void PutContent(const std::string& key, const std::string& bytes, const std::string& sha256) override {
    Statement s = Prepare(
        "INSERT INTO content (key, bytes, sha256) VALUES (?, ?, ?) "
        "ON CONFLICT (key) DO UPDATE SET bytes = excluded.bytes, sha256 = excluded.sha256");
    s.Text(1, key);
    s.Blob(2, bytes);
    s.Text(3, sha256);
    s.Done();
  }

  // Calls `make` only when no value is stored. The new value lasts only if the transaction
  // commits: after a conflict in a Read transaction the body runs again, and this either finds
  // what another process stored or calls `make` afresh.
  std::string Secret(const std::string& name, const std::function<std::string()>& make) override {
    {
      Statement s = Prepare("SELECT value FROM meta WHERE name = ?");
      s.Text(1, name);
      if (s.Step()) return s.Text(0);
    }
    const std::string value = make();
    Statement s = Prepare("INSERT INTO meta (name, value) VALUES (?, ?)");
    s.Text(1, name);
    s.Text(2, value);
    s.Done();
    return value;
  }

  // The counts are separate queries but share the transaction's snapshot, so they agree with one
  // another.
  StoreCounts Counts() override {
    StoreCounts c;
    c.accounts = Count("SELECT COUNT(*) FROM accounts");
    c.platformAccounts = Count("SELECT COUNT(*) FROM platform_accounts");
    c.customIds = Count("SELECT COUNT(*) FROM custom_ids");
    c.tickets = Count("SELECT COUNT(*) FROM tickets");
    c.authCodes = Count("SELECT COUNT(*) FROM auth_codes");
    c.userDataKeys = Count("SELECT COUNT(*) FROM user_data");
    c.titleDataKeys = Count("SELECT COUNT(*) FROM title_data");
    c.catalogItems = Count("SELECT COUNT(*) FROM catalog");
    c.contentFiles = Count("SELECT COUNT(*) FROM content");
    // SUM over no rows is NULL, which COALESCE turns into 0.
    c.contentBytes = Count("SELECT COALESCE(SUM(LENGTH(bytes)), 0) FROM content");
    return c;
  }

 private:
  // A cached prepared statement, reset and unbound when it goes out of scope.
  class Statement {
   public:
    Statement(SqliteConnection& owner, sqlite3_stmt* statement) : owner_(owner), statement_(statement) {}
    // Runs during unwinding too, so a statement is no longer active when Transaction rolls back.
    // Resetting keeps the bound values, hence the separate clearing.
    ~Statement() {
      sqlite3_reset(statement_);
      sqlite3_clear_bindings(statement_);
    }
    // A copy would reset the shared statement while the other handle still reads from it.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void Text(int index, const std::string& value) {
      // TRANSIENT makes SQLite copy the bytes, so the argument may be gone before the statement
      // runs.
      Check(sqlite3_bind_text(statement_, index, value.data(), int(value.size()), SQLITE_TRANSIENT));
    }
    void Blob(int index, const std::string& value) {
      Check(sqlite3_bind_blob(statement_, index, value.data(), int(value.size()), SQLITE_TRANSIENT));
    }
    void Int(int index, std::int64_t value) { Check(sqlite3_bind_int64(statement_, index, value)); }

    // True while a row is there.
    bool Step() {
      const int rc = sqlite3_step(statement_);
      if (rc == SQLITE_ROW) return true;
      if (rc == SQLITE_DONE) return false;
      // Fail never returns, so this path needs no return value.
      owner_.Fail(rc, sqlite3_errmsg(owner_.db_));
    }
    // Runs the statement to its end, discarding rows if there are some.
    void Done() { while (Step()) {} }

    std::string Text(int column) const {
      // The text call comes before sqlite3_column_bytes, which then gives the length of that text
      // form. Taking the length from there keeps embedded zero bytes, and the copy is needed
      // because the pointer dies with the next step or reset. NULL reads as an empty string.
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
      return text ? std::string(text, std::size_t(sqlite3_column_bytes(statement_, column))) : std::string();
    }
    std::string Blob(int column) const {
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
      return bytes ? std::string(bytes, std::size_t(sqlite3_column_bytes(statement_, column))) : std::string();
    }
    std::int64_t Int(int column) const { return sqlite3_column_int64(statement_, column); }

   private:
    void Check(int rc) {
      if (rc != SQLITE_OK) owner_.Fail(rc, sqlite3_errmsg(owner_.db_));
    }
    SqliteConnection& owner_;
    sqlite3_stmt* statement_;
  };

  // The cache goes by the pointer, not the characters, so `sql` must be a literal or otherwise
  // outlive the connection unchanged. Two Statements from the same literal must not be alive
  // together: they would share one cursor and one set of bindings.
  Statement Prepare(const char* sql) {
    auto found = statements_.find(sql);
    if (found == statements_.end()) {
      sqlite3_stmt* statement = nullptr;
      // PERSISTENT tells SQLite that the statement will be kept for long and reused.
      const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
      // Thrown before the emplace, so a statement that failed to compile is not cached.
      if (rc != SQLITE_OK) Fail(rc, sqlite3_errmsg(db_));
      found = statements_.emplace(sql, statement).first;
    }
    return Statement(*this, found->second);
  }

  std::int64_t Count(const char* sql) {
    Statement s = Prepare(sql);
    s.Step();
    return s.Int(0);
  }

  // Turns an SQLite error into the exception Run expects. The mask reduces extended codes to their
  // primary one: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xFF is 5, SQLITE_BUSY. A lock conflict
  // becomes RetryAsWrite in a retryable transaction; other errors become StoreUnavailable either
  // way.
  [[noreturn]] void Fail(int rc, const std::string& message) {
    if ((rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED) {
      if (retryable_) throw RetryAsWrite{};
      throw StoreUnavailable("the database stayed busy");
    }
    throw StoreUnavailable("database error: " + message);
  }

  friend class Statement;
  sqlite3* db_ = nullptr;
  // Whether the current transaction may be started over as a write; set by Transaction each time.
  bool retryable_ = false;
  std::unordered_map<const char*, sqlite3_stmt*> statements_;
};

// Creates the file with the narrow mode before SQLite touches it, and the fchmod narrows a file
// that already existed.
SqliteStore::SqliteStore(std::string path, int busyTimeoutMs) : path_(std::move(path)), busyTimeoutMs_(busyTimeoutMs) {
  // The file holds account secrets' digests and players' data: its owner alone reads it
  // (SQLite gives its journal files the same mode).
  const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) throw StoreUnavailable("the database file could not be opened: " + path_);
  ::fchmod(fd, 0600);
  ::close(fd);
  // Opened after the descriptor above is closed, since closing a descriptor of a file drops the
  // process's POSIX locks on it, including those SQLite would hold.
  writer_ = std::make_unique<SqliteConnection>(path_, busyTimeoutMs_);
  // Not retryable: if another process keeps the lock past the time-out, the constructor throws
  // StoreUnavailable.
  writer_->Transaction(/*write=*/true, /*retryable=*/false, [&](StoreTransaction&) { writer_->Exec(kSchema); });
  // Started last, once the members it uses are ready; an exception further up leaves no running
  // thread behind.
  checkpointer_ = std::thread([this] { Checkpoints(); });
}

SqliteStore::~SqliteStore() {
  {
    // Setting the flag under the mutex keeps the wake-up from falling between the thread's check
    // and its wait. The thread holds this mutex while it checkpoints, so a checkpoint under way
    // finishes first.
    std::lock_guard lock(stopMutex_);
    stopping_ = true;
  }
  stopSignal_.notify_all();
  // The thread uses the store's members, so it must end before they are destroyed.
  checkpointer_.join();
}

void SqliteStore::Checkpoints() {
  constexpr auto kEvery = std::chrono::milliseconds(100);
  std::unique_ptr<SqliteConnection> connection;
  try {
    // A connection of its own, so checkpoints never share a handle with a request.
    connection = std::make_unique<SqliteConnection>(path_, busyTimeoutMs_);
  } catch (const StoreUnavailable&) {
    return;  // the fallback checkpoints of the writers still run
  }
  // wait_for gives false when the 100 ms pass without a stop, which runs a checkpoint, and true
  // once stopping_ is set, which ends the loop.
  std::unique_lock lock(stopMutex_);
  while (!stopSignal_.wait_for(lock, kEvery, [this] { return stopping_; })) connection->Checkpoint();
}

// Takes the connection returned last. The pool starts empty and grows to the largest number of
// reads that ran at once.
std::unique_ptr<SqliteConnection> SqliteStore::Borrow() {
  {
    std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      auto connection = std::move(idle_.back());
      idle_.pop_back();
      return connection;
    }
  }
  // Opened outside the lock, so a slow open does not hold up other borrowers.
  return std::make_unique<SqliteConnection>(path_, busyTimeoutMs_);
}

// The connection must have no transaction open; Transaction has committed or rolled back by the
// time Run gets here.
void SqliteStore::Return(std::unique_ptr<SqliteConnection> connection) {
  std::lock_guard lock(mutex_);
  idle_.push_back(std::move(connection));
}

// The body runs at most twice: once as a read and, after a lock conflict, once as a write. A Read
// body that writes without meeting a conflict commits where it is. A Write body must not start
// another Write on the same store, since its thread already holds writeMutex_.
void SqliteStore::Run(Mode mode, const std::function<void(StoreTransaction&)>& body) {
  if (mode == Mode::Read) {
    std::unique_ptr<SqliteConnection> connection = Borrow();
    // Declared after `connection`, so it is destroyed first and gives the connection back on each
    // way out: return, retry or exception. On a retry that happens before the wait for the
    // writer's turn.
    struct Giveback {
      SqliteStore& store;
      std::unique_ptr<SqliteConnection>& connection;
      ~Giveback() { store.Return(std::move(connection)); }
    } giveback{*this, connection};
    try {
      connection->Transaction(/*write=*/false, /*retryable=*/true, body);
      return;
    } catch (const RetryAsWrite&) {
      // A write in a read transaction met another writer: the snapshot may be stale, so
      // the whole request runs again under the write lock.
    }
  }
  // The time-out can count twice: with 2000 ms, a request may wait up to 2000 here for this
  // process's writers and then about 2000 more in BEGIN IMMEDIATE for another process.
  std::unique_lock turn(writeMutex_, std::defer_lock);
  if (!turn.try_lock_for(std::chrono::milliseconds(busyTimeoutMs_))) throw StoreUnavailable("the database stayed busy");
  writer_->Transaction(/*write=*/true, /*retryable=*/false, body);
}

}  // namespace server
