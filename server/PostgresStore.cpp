/*
 * Keeps the back end's data in PostgreSQL through a bounded pool of libpq connections.
 * PostgresStore::Run borrows a connection, lets it run the caller's body between BEGIN and COMMIT,
 * and gives it back whatever happens. Inside the body each store call becomes one or more prepared
 * statements, with values and columns in binary. Check turns failed results into exceptions, and
 * Run decides from their type whether to run the body again or pass the failure on. The tables
 * must exist before statements are prepared, so the constructor migrates the schema first.
 */
#include "server/PostgresStore.h"

#include <endian.h>
#include <libpq-fe.h>

#include <chrono>
#include <cstring>
#include <random>
#include <sstream>
#include <thread>
#include <utility>

#include "server/PostgresSchema.h"

namespace server {

namespace {

// Parameter types: every text is BYTEA (see the schema), every number BIGINT.
constexpr Oid kBytea = 17;
constexpr Oid kInt8 = 20;

// Each value is an index into the table in Text and also gives the prepared statement its name, so
// both lists must keep the same order. A new statement goes in at the same place in both.
enum Stmt : int {
  kFindAccount,
  kFindAccountForUpdate,
  kFindPlatformAccountForUpdate,
  kLockKey,
  kCreateAccount,
  kFindCustomId,
  kSetCustomId,
  kFindPlatformAccount,
  kCreatePlatformAccount,
  kSetPlatformAccountPlayer,
  kPutTicket,
  kFindTicket,
  kTouchTicket,
  kDeleteTicket,
  kPutAuthCode,
  kTakeAuthCode,
  kDropLapsedTickets,
  kDropLapsedCodes,
  kAllUserData,
  kOneUserData,
  kCountUserData,
  kHasUserData,
  kSetUserData,
  kRemoveUserData,
  kSetDataVersion,
  kAllTitleData,
  kOneTitleData,
  kSetTitleData,
  kUnsetTitleData,
  kCatalog,
  kSetCatalogItem,
  kUnsetCatalogItem,
  kHasContent,
  kGetContent,
  kPutContent,
  kGetSecret,
  kPutSecret,
  kCounts,
  // Stays last: it sizes the table and ends the loop in PrepareAll.
  kStatementCount
};

// `types` holds one entry for each $n in `sql`, in order; its length is the parameter count given
// to PQprepare.
struct StatementText {
  const char* sql;
  std::vector<Oid> types;
};

// The table is built on the first call and then shared by all connections; C++ makes that first
// initialization thread-safe.
const StatementText& Text(Stmt s) {
  static const StatementText texts[kStatementCount] = {
      {"SELECT created_ms, data_version FROM accounts WHERE playfab_id = $1", {kBytea}},
      {"SELECT created_ms, data_version FROM accounts WHERE playfab_id = $1 FOR UPDATE", {kBytea}},
      {"SELECT salt, password_hash, rounds, playfab_id FROM platform_accounts WHERE name = $1 FOR UPDATE", {kBytea}},
      {"SELECT pg_advisory_xact_lock($1)", {kInt8}},
      {"INSERT INTO accounts (playfab_id, created_ms) VALUES ($1, $2)", {kBytea, kInt8}},
      {"SELECT playfab_id FROM custom_ids WHERE id_hash = $1", {kBytea}},
      {"INSERT INTO custom_ids (id_hash, playfab_id) VALUES ($1, $2) "
       "ON CONFLICT (id_hash) DO UPDATE SET playfab_id = EXCLUDED.playfab_id",
       {kBytea, kBytea}},
      {"SELECT salt, password_hash, rounds, playfab_id FROM platform_accounts WHERE name = $1", {kBytea}},
      {"INSERT INTO platform_accounts (name, salt, password_hash, rounds, playfab_id) VALUES ($1, $2, $3, $4, $5)",
       {kBytea, kBytea, kBytea, kInt8, kBytea}},
      {"UPDATE platform_accounts SET playfab_id = $1 WHERE name = $2", {kBytea, kBytea}},
      {"INSERT INTO tickets (ticket_hash, playfab_id, last_used_ms) VALUES ($1, $2, $3)", {kBytea, kBytea, kInt8}},
      {"SELECT playfab_id, last_used_ms FROM tickets WHERE ticket_hash = $1", {kBytea}},
      {"UPDATE tickets SET last_used_ms = $1 WHERE ticket_hash = $2", {kInt8, kBytea}},
      {"DELETE FROM tickets WHERE ticket_hash = $1", {kBytea}},
      {"INSERT INTO auth_codes (code_hash, platform_name, expires_ms) VALUES ($1, $2, $3)", {kBytea, kBytea, kInt8}},
      {"DELETE FROM auth_codes WHERE code_hash = $1 RETURNING platform_name, expires_ms", {kBytea}},
      {"DELETE FROM tickets WHERE last_used_ms < $1", {kInt8}},
      {"DELETE FROM auth_codes WHERE expires_ms < $1", {kInt8}},
      {"SELECT key, value, last_updated_ms FROM user_data WHERE playfab_id = $1", {kBytea}},
      {"SELECT value, last_updated_ms FROM user_data WHERE playfab_id = $1 AND key = $2", {kBytea, kBytea}},
      {"SELECT COUNT(*) FROM user_data WHERE playfab_id = $1", {kBytea}},
      {"SELECT 1::BIGINT FROM user_data WHERE playfab_id = $1 AND key = $2", {kBytea, kBytea}},
      {"INSERT INTO user_data (playfab_id, key, value, last_updated_ms) VALUES ($1, $2, $3, $4) "
       "ON CONFLICT (playfab_id, key) DO UPDATE SET value = EXCLUDED.value, last_updated_ms = EXCLUDED.last_updated_ms",
       {kBytea, kBytea, kBytea, kInt8}},
      {"DELETE FROM user_data WHERE playfab_id = $1 AND key = $2", {kBytea, kBytea}},
      {"UPDATE accounts SET data_version = $1 WHERE playfab_id = $2", {kInt8, kBytea}},
      {"SELECT key, value FROM title_data", {}},
      {"SELECT value FROM title_data WHERE key = $1", {kBytea}},
      {"INSERT INTO title_data (key, value) VALUES ($1, $2) ON CONFLICT (key) DO UPDATE SET value = EXCLUDED.value",
       {kBytea, kBytea}},
      {"DELETE FROM title_data WHERE key = $1", {kBytea}},
      {"SELECT item_id, cents FROM catalog", {}},
      {"INSERT INTO catalog (item_id, cents) VALUES ($1, $2) ON CONFLICT (item_id) DO UPDATE SET cents = EXCLUDED.cents",
       {kBytea, kInt8}},
      {"DELETE FROM catalog WHERE item_id = $1", {kBytea}},
      {"SELECT 1::BIGINT FROM content WHERE key = $1", {kBytea}},
      {"SELECT bytes FROM content WHERE key = $1", {kBytea}},
      {"INSERT INTO content (key, bytes, sha256) VALUES ($1, $2, $3) "
       "ON CONFLICT (key) DO UPDATE SET bytes = EXCLUDED.bytes, sha256 = EXCLUDED.sha256",
       {kBytea, kBytea, kBytea}},
      {"SELECT value FROM meta WHERE name = $1", {kBytea}},
      {"INSERT INTO meta (name, value) VALUES ($1, $2) ON CONFLICT (name) DO NOTHING", {kBytea, kBytea}},
      {"SELECT (SELECT COUNT(*) FROM accounts), (SELECT COUNT(*) FROM platform_accounts), "
       "(SELECT COUNT(*) FROM custom_ids), (SELECT COUNT(*) FROM tickets), (SELECT COUNT(*) FROM auth_codes), "
       "(SELECT COUNT(*) FROM user_data), (SELECT COUNT(*) FROM title_data), (SELECT COUNT(*) FROM catalog), "
       "(SELECT COUNT(*) FROM content), (SELECT COALESCE(SUM(octet_length(bytes)), 0)::BIGINT FROM content)",
       {}},
  };
  return texts[s];
}

// The database aborted the transaction for a conflict with another one: run it again.
struct Conflict {};
// The connection was dead before the transaction began (the database restarted while it
// sat in the pool): nothing was done, so it runs again on a new connection.
struct Stale {};

// A key for the schema's advisory lock, so two processes starting at once migrate in turn.
constexpr std::int64_t kMigrationLock = 0x4d52574259534348;  // "MRWBYSCH"

struct ResultDeleter {
  void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// One argument of a statement: bytes, or a number in network order.
class Args {
 public:
  // Keeps a copy of the value. The calls must follow the order of $1, $2 and so on in the SQL.
  Args& Bytes(const std::string& value) {
    values_.push_back(value);
    return *this;
  }
  Args& Int(std::int64_t value) {
    // The binary form of a BIGINT is 8 bytes, highest first: 5 is sent as seven zero bytes and
    // then 5.
    const std::uint64_t big = htobe64(std::uint64_t(value));
    values_.emplace_back(reinterpret_cast<const char*>(&big), sizeof big);
    return *this;
  }
  int Count() const { return int(values_.size()); }
  // The pointers lead into this object's own strings, so it must outlive the libpq call and gain
  // no values in between. An empty string still gives a non-null pointer, which libpq sends as an
  // empty value; a null pointer would mean SQL NULL.
  void Fill(std::vector<const char*>& pointers, std::vector<int>& lengths) const {
    for (const std::string& v : values_) {
      pointers.push_back(v.data());
      lengths.push_back(int(v.size()));
    }
  }

 private:
  std::vector<std::string> values_;
};

}  // namespace

// One libpq connection that is also the transaction handed to the caller's body. It has no lock of
// its own: the pool lends it to one thread at a time. The store calls are meant to run between the
// BEGIN and COMMIT of Transaction, because the row and advisory locks they take last only until
// the transaction ends.
class PostgresConnection final : public StoreTransaction {
 public:
  PostgresConnection(const std::string& connection, const PostgresOptions& options) {
    // connect_timeout comes first so a value in the caller's text wins over it.
    const char* keywords[] = {"connect_timeout", "application_name", "dbname", nullptr};
    // libpq takes whole seconds and reads 0 as waiting without limit, so the value is at least 1:
    // 5000 ms gives "5", 400 ms gives "1".
    const std::string timeout = std::to_string(std::max(1, options.acquireTimeoutMs / 1000));
    const char* values[] = {timeout.c_str(), "marrowby-backend", connection.c_str(), nullptr};
    // With expand_dbname set, the dbname value may be a whole connection string or address, whose
    // settings are then taken apart by libpq.
    conn_ = PQconnectdbParams(keywords, values, /*expand_dbname=*/1);
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
      // The message is copied before PQfinish, which frees the memory PQerrorMessage points to.
      std::string message = conn_ ? PQerrorMessage(conn_) : "out of memory";
      while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
      PQfinish(conn_);
      conn_ = nullptr;
      throw StoreUnavailable("the database could not be reached: " + message);
    }
    // The server's notices (a table already there, say) are not errors: not printed.
    PQsetNoticeProcessor(conn_, [](void*, const char*) {}, nullptr);
    // A statement past the time-out is cancelled; a connection that sits in an open
    // transaction (its client stuck or gone) is closed by the server, so no lock outlives it.
    Exec("SET statement_timeout = " + std::to_string(options.statementTimeoutMs));
    // Twice the statement time-out, so with 5000 ms a statement may run 5 s and an open
    // transaction may sit idle for 10 s.
    Exec("SET idle_in_transaction_session_timeout = " + std::to_string(options.statementTimeoutMs * 2));
    // Waiting for a row or an advisory lock is limited as well; Check reports both kinds of
    // time-out with the same message.
    Exec("SET lock_timeout = " + std::to_string(options.statementTimeoutMs));
  }

  ~PostgresConnection() override { PQfinish(conn_); }

  // `broken_` is needed beside PQstatus because the server can announce a shutdown, or a ROLLBACK
  // can fail, while libpq still shows the connection as good.
  bool Healthy() const { return conn_ && !broken_ && PQstatus(conn_) == CONNECTION_OK; }

  // The version the schema table holds, 0 when it has no row.
  int SchemaVersionRow() {
    // Not one of the prepared statements, because Migrate calls this before the tables are sure to
    // exist. PQexecParams is used instead of PQexec for its last argument, which asks for the
    // binary columns that Int reads.
    Result r(PQexecParams(conn_, "SELECT version FROM schema_version", 0, nullptr, nullptr, nullptr, nullptr, 1));
    Check(r.get());
    return PQntuples(r.get()) == 0 ? 0 : int(Int(r, 0, 0));
  }

  // A statement without values (transaction control, settings, the schema).
  void Exec(const std::string& sql) {
    // PQexec accepts several statements in one text, which the migration sections rely on, and
    // stops at the first that fails.
    Result r(PQexec(conn_, sql.c_str()));
    Check(r.get());
  }

  // Prepares the statements on first use of this connection (after Migrate has made the
  // tables they name).
  void PrepareAll() {
    // Prepared statements belong to one database session, so each new connection has to prepare
    // its own set.
    if (prepared_) return;
    for (int s = 0; s < kStatementCount; ++s) {
      const StatementText& text = Text(Stmt(s));
      Result r(PQprepare(conn_, Name(Stmt(s)).c_str(), text.sql, int(text.types.size()), text.types.data()));
      Check(r.get());
    }
    prepared_ = true;
  }

  // Begins, runs and commits `body`; rolls back when anything throws.
  //
  // A read runs on one snapshot (repeatable read). A write runs read-committed and locks
  // what it reads before changing it: the account's row (its data version, its keys), the
  // platform account's row, and a lock on a custom id's digest (which may have no row yet).
  // So two writers of one account or one id take turns instead of aborting each other, and
  // each sees what the other committed.
  void Transaction(bool write, const std::function<void(StoreTransaction&)>& body) {
    // Set before the body runs, as FindAccount, FindPlatformAccount and FindCustomId look at it to
    // decide whether to lock.
    write_ = write;
    try {
      Exec(write ? "BEGIN ISOLATION LEVEL READ COMMITTED" : "BEGIN ISOLATION LEVEL REPEATABLE READ");
    } catch (const StoreUnavailable&) {
      // Nothing has run yet when BEGIN fails on a dead connection, so Run may safely start over.
      // If the connection still works, the error is a real one and goes to the caller.
      if (!Healthy()) throw Stale{};
      throw;
    }
    try {
      body(*this);
      // A connection lost during COMMIT leaves it unknown whether the changes were kept. It
      // therefore surfaces as StoreUnavailable and is not run again, unlike a failed BEGIN.
      Exec("COMMIT");
    } catch (...) {
      Rollback();
      throw;
    }
  }

  // Called from catch blocks, so it reports trouble through `broken_` instead of throwing, and the
  // first error stays the one the caller sees. It does nothing when no transaction is open. A
  // connection that cannot roll back is marked so that Release drops it.
  void Rollback() {
    if (!Healthy()) return;
    if (PQtransactionStatus(conn_) == PQTRANS_IDLE) return;
    Result r(PQexec(conn_, "ROLLBACK"));
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) broken_ = true;
  }

  // --- StoreTransaction ----------------------------------------------------------------------

  std::optional<AccountRecord> FindAccount(const std::string& playFabId) override {
    // In a write transaction the row stays locked until commit, so a data version read here cannot
    // be changed by another writer before SetDataVersion stores the next one.
    Result r = Run(write_ ? kFindAccountForUpdate : kFindAccount, Args().Bytes(playFabId));
    if (PQntuples(r.get()) == 0) return std::nullopt;
    return AccountRecord{playFabId, Int(r, 0, 0), Int(r, 0, 1)};
  }

  void CreateAccount(const std::string& playFabId, std::int64_t createdMs) override {
    // A plain INSERT: if the database reports a duplicate key, Check throws Conflict and the whole
    // transaction runs again, this time seeing the row the other one made.
    Run(kCreateAccount, Args().Bytes(playFabId).Int(createdMs));
  }

  std::optional<std::string> FindCustomId(const std::string& idHash) override {
    // FOR UPDATE can lock only a row that exists, and an unknown id has none. The advisory lock
    // stands in for it: a second writer of the same digest waits here until the first commits, and
    // its SELECT then finds the row. The database releases the lock at the end of the transaction.
    if (write_) Run(kLockKey, Args().Int(LockKey(idHash)));
    Result r = Run(kFindCustomId, Args().Bytes(idHash));
    if (PQntuples(r.get()) == 0) return std::nullopt;
    return Bytes(r, 0, 0);
  }

  void SetCustomId(const std::string& idHash, const std::string& playFabId) override {
    // Inserts the link or moves an existing one to the new player, so an id leads to one player at
    // a time.
    Run(kSetCustomId, Args().Bytes(idHash).Bytes(playFabId));
  }

  std::optional<PlatformAccountRecord> FindPlatformAccount(const std::string& name) override {
    // The write form locks the row, so the player read here is still current when
    // SetPlatformAccountPlayer changes it in the same transaction.
    Result r = Run(write_ ? kFindPlatformAccountForUpdate : kFindPlatformAccount, Args().Bytes(name));
    if (PQntuples(r.get()) == 0) return std::nullopt;
    return PlatformAccountRecord{name, Bytes(r, 0, 0), Bytes(r, 0, 1), int(Int(r, 0, 2)), Bytes(r, 0, 3)};
  }

  void CreatePlatformAccount(const PlatformAccountRecord& record) override {
    Run(kCreatePlatformAccount, Args()
                                    .Bytes(record.name)
                                    .Bytes(record.salt)
                                    .Bytes(record.passwordHash)
                                    .Int(record.rounds)
                                    .Bytes(record.playFabId));
  }

  void SetPlatformAccountPlayer(const std::string& name, const std::string& playFabId) override {
    // The player is $1 and the name $2, the reverse of this method's parameters. A name without a
    // row changes nothing and raises no error.
    Run(kSetPlatformAccountPlayer, Args().Bytes(playFabId).Bytes(name));
  }

  void PutTicket(const std::string& ticketHash, const std::string& playFabId, std::int64_t nowMs) override {
    Run(kPutTicket, Args().Bytes(ticketHash).Bytes(playFabId).Int(nowMs));
  }

  std::optional<ExpiringRecord> FindTicket(const std::string& ticketHash) override {
    Result r = Run(kFindTicket, Args().Bytes(ticketHash));
    if (PQntuples(r.get()) == 0) return std::nullopt;
    // The time in this record is when the ticket was last used, not when it ends; TakeAuthCode
    // fills the same field with an expiry. A caller has to add the ticket's lifetime itself.
    return ExpiringRecord{Bytes(r, 0, 0), Int(r, 0, 1)};
  }

  void TouchTicket(const std::string& ticketHash, std::int64_t nowMs) override {
    // The time goes first because the SQL sets last_used_ms from $1 and looks up the ticket by $2.
    Run(kTouchTicket, Args().Int(nowMs).Bytes(ticketHash));
  }

  void DeleteTicket(const std::string& ticketHash) override { Run(kDeleteTicket, Args().Bytes(ticketHash)); }

  void PutAuthCode(const std::string& codeHash, const std::string& platformName, std::int64_t expiresMs) override {
    Run(kPutAuthCode, Args().Bytes(codeHash).Bytes(platformName).Int(expiresMs));
  }

  std::optional<ExpiringRecord> TakeAuthCode(const std::string& codeHash) override {
    // DELETE with RETURNING reads and removes the code in one statement, so two transactions
    // cannot both take it: in write mode the second waits for the first and then finds no row. If
    // the transaction rolls back, the code is there again. The expiry is handed back unchecked for
    // the caller to compare.
    Result r = Run(kTakeAuthCode, Args().Bytes(codeHash));
    if (PQntuples(r.get()) == 0) return std::nullopt;
    return ExpiringRecord{Bytes(r, 0, 0), Int(r, 0, 1)};
  }

  void DropLapsed(std::int64_t ticketCutoffMs, std::int64_t nowMs) override {
    // Both deletes compare with a strict "less than": with a cutoff of 1000, a ticket last used at
    // 999 goes and one at 1000 stays. A code that expires exactly at `nowMs` stays too.
    Run(kDropLapsedTickets, Args().Int(ticketCutoffMs));
    Run(kDropLapsedCodes, Args().Int(nowMs));
  }

  std::map<std::string, UserDataRecord> GetUserData(const std::string& playFabId,
                                                    const std::optional<std::vector<std::string>>& keys) override {
    std::map<std::string, UserDataRecord> out;
    // No list means all of the player's keys, while an empty list gives an empty map.
    if (!keys) {
      Result r = Run(kAllUserData, Args().Bytes(playFabId));
      for (int row = 0; row < PQntuples(r.get()); ++row)
        out[Bytes(r, row, 0)] = UserDataRecord{Bytes(r, row, 1), Int(r, row, 2)};
      return out;
    }
    // One lookup for each requested key. Keys without a row are left out of the map, and a key
    // named twice yields a single entry.
    for (const std::string& key : *keys) {
      Result r = Run(kOneUserData, Args().Bytes(playFabId).Bytes(key));
      if (PQntuples(r.get()) > 0) out[key] = UserDataRecord{Bytes(r, 0, 0), Int(r, 0, 1)};
    }
    return out;
  }

  std::int64_t CountUserData(const std::string& playFabId) override {
    Result r = Run(kCountUserData, Args().Bytes(playFabId));
    // COUNT(*) returns one row even for a player without data, so there is no check for an empty
    // result.
    return Int(r, 0, 0);
  }

  bool HasUserData(const std::string& playFabId, const std::string& key) override {
    return PQntuples(Run(kHasUserData, Args().Bytes(playFabId).Bytes(key)).get()) > 0;
  }

  void SetUserData(const std::string& playFabId, const std::string& key, const std::string& value,
                   std::int64_t nowMs) override {
    // Inserts the key or replaces its value and time. The player's data version is not touched;
    // that takes a separate SetDataVersion call in the same transaction.
    Run(kSetUserData, Args().Bytes(playFabId).Bytes(key).Bytes(value).Int(nowMs));
  }

  void RemoveUserData(const std::string& playFabId, const std::string& key) override {
    Run(kRemoveUserData, Args().Bytes(playFabId).Bytes(key));
  }

  void SetDataVersion(const std::string& playFabId, std::int64_t version) override {
    // Stores the number as given instead of adding to it in SQL. The caller must therefore have
    // read the old version with FindAccount in this same write transaction, or two writers could
    // store the same number.
    Run(kSetDataVersion, Args().Int(version).Bytes(playFabId));
  }

  std::map<std::string, std::string> GetTitleData(const std::optional<std::vector<std::string>>& keys) override {
    std::map<std::string, std::string> out;
    // Follows the same rule as GetUserData: no list means everything, and unknown keys are left
    // out.
    if (!keys) {
      Result r = Run(kAllTitleData, Args());
      for (int row = 0; row < PQntuples(r.get()); ++row) out[Bytes(r, row, 0)] = Bytes(r, row, 1);
      return out;
    }
    for (const std::string& key : *keys) {
      Result r = Run(kOneTitleData, Args().Bytes(key));
      if (PQntuples(r.get()) > 0) out[key] = Bytes(r, 0, 0);
    }
    return out;
  }

  void SetTitleData(const std::string& key, const std::string& value) override {
    Run(kSetTitleData, Args().Bytes(key).Bytes(value));
  }

  // True when a row was really deleted, false when the key was not there.
  bool UnsetTitleData(const std::string& key) override { return Changed(Run(kUnsetTitleData, Args().Bytes(key))); }

  std::map<std::string, std::int64_t> GetCatalog() override {
    std::map<std::string, std::int64_t> out;
    Result r = Run(kCatalog, Args());
    for (int row = 0; row < PQntuples(r.get()); ++row) out[Bytes(r, row, 0)] = Int(r, row, 1);
    return out;
  }

  void SetCatalogItem(const std::string& itemId, std::int64_t cents) override {
    Run(kSetCatalogItem, Args().Bytes(itemId).Int(cents));
  }

  bool UnsetCatalogItem(const std::string& itemId) override {
    return Changed(Run(kUnsetCatalogItem, Args().Bytes(itemId)));
  }

  bool HasContent(const std::string& key) override {
    return PQntuples(Run(kHasContent, Args().Bytes(key)).get()) > 0;
  }

  std::optional<std::string> GetContent(const std::string& key) override {
    Result r = Run(kGetContent, Args().Bytes(key));
    if (PQntuples(r.get()) == 0) return std::nullopt;
    return Bytes(r, 0, 0);
  }

  // The digest is stored as the caller gives it and is not checked against the bytes, so the two
  // must match on the way in.
  void PutContent(const std::string& key, const std::string& bytes, const std::string& sha256) override {
    Run(kPutContent, Args().Bytes(key).Bytes(bytes).Bytes(sha256));
  }

  // Looks the secret up first and calls `make` only when there is none. The value is read back
  // after the insert because ON CONFLICT DO NOTHING keeps a row that another node stored first;
  // returning the value just made could leave two nodes with different secrets. In a write
  // transaction each statement takes a new snapshot, so the second lookup sees that other row.
  std::string Secret(const std::string& name, const std::function<std::string()>& make) override {
    {
      Result r = Run(kGetSecret, Args().Bytes(name));
      if (PQntuples(r.get()) > 0) return Bytes(r, 0, 0);
    }
    // Another node may make it at the same moment: the first one kept is everyone's.
    Run(kPutSecret, Args().Bytes(name).Bytes(make()));
    Result r = Run(kGetSecret, Args().Bytes(name));
    if (PQntuples(r.get()) == 0) throw StoreUnavailable("the server's secret could not be kept");
    return Bytes(r, 0, 0);
  }

  StoreCounts Counts() override {
    // A single statement, so all the figures come from one snapshot. The column numbers below
    // follow the order of the subqueries in the SQL.
    Result r = Run(kCounts, Args());
    StoreCounts c;
    c.accounts = Int(r, 0, 0);
    c.platformAccounts = Int(r, 0, 1);
    c.customIds = Int(r, 0, 2);
    c.tickets = Int(r, 0, 3);
    c.authCodes = Int(r, 0, 4);
    c.userDataKeys = Int(r, 0, 5);
    c.titleDataKeys = Int(r, 0, 6);
    c.catalogItems = Int(r, 0, 7);
    c.contentFiles = Int(r, 0, 8);
    c.contentBytes = Int(r, 0, 9);
    return c;
  }

 private:
  static std::string Name(Stmt s) { return "m" + std::to_string(int(s)); }

  // A transaction lock's key for a text (FNV-1a): two texts sharing one only wait for each other.
  static std::int64_t LockKey(const std::string& text) {
    // Starts from the standard 64-bit offset basis and multiplies by the FNV prime, wrapping
    // around on overflow as unsigned arithmetic does. Each node must compute the same key for the
    // same text, which std::hash would not promise.
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return std::int64_t(hash);
  }

  // Runs a prepared statement with its values sent and its columns read as binary.
  Result Run(Stmt s, const Args& args) {
    std::vector<const char*> values;
    std::vector<int> lengths;
    args.Fill(values, lengths);
    // Format 1 means binary, so neither side has to escape bytes or convert numbers to text.
    const std::vector<int> formats(std::size_t(args.Count()), 1);
    Result r(PQexecPrepared(conn_, Name(s).c_str(), args.Count(), values.data(), lengths.data(), formats.data(),
                            /*resultFormat=*/1));
    Check(r.get());
    return r;
  }

  // The length comes from libpq and not from a terminator, so values with zero bytes survive
  // whole. The string is a copy and may outlive the result.
  static std::string Bytes(const Result& r, int row, int column) {
    return std::string(PQgetvalue(r.get(), row, column), std::size_t(PQgetlength(r.get(), row, column)));
  }
  static std::int64_t Int(const Result& r, int row, int column) {
    std::uint64_t big = 0;
    // Guards the copy below: an INTEGER column would arrive as 4 bytes and a NULL as 0, and both
    // throw here. Columns read through Int must therefore be BIGINT.
    if (PQgetlength(r.get(), row, column) != int(sizeof big)) throw StoreUnavailable("database error: a number of an unexpected size");
    std::memcpy(&big, PQgetvalue(r.get(), row, column), sizeof big);
    return std::int64_t(be64toh(big));
  }
  static bool Changed(const Result& r) {
    // libpq gives the number of affected rows as text, "0" or "1" for a delete by key, and an
    // empty text for commands that have no count.
    const char* count = PQcmdTuples(r.get());
    return count && *count && std::strcmp(count, "0") != 0;
  }

  // Turns a failed result into the right exception: a conflict to run again, or the store
  // unavailable (a time-out, a lost connection, anything else).
  void Check(PGresult* r) {
    // libpq returns a null result when it runs out of memory or cannot send the command; that
    // counts as a fatal error without a code.
    const ExecStatusType status = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
    const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    const std::string code = state ? state : "";
    // Class 08 holds the connection errors and 57P the server's shutdown codes, such as 57P01. The
    // cancelled statement, 57014, does not start with "57P" and is handled below with the
    // connection kept.
    if (PQstatus(conn_) != CONNECTION_OK || code.rfind("08", 0) == 0 || code.rfind("57P", 0) == 0) {
      broken_ = true;
      throw StoreUnavailable("the database connection was lost");
    }
    // 40001 serialization failure, 40P01 deadlock, 23505 a key another transaction made at
    // the same moment: a fresh run sees what that one committed.
    if (code == "40001" || code == "40P01" || code == "23505") throw Conflict{};
    // 57014 is a statement cancelled by its time-out, 55P03 a lock not obtained in time. Neither
    // is run again, since the caller has already waited the full limit.
    if (code == "57014" || code == "55P03") throw StoreUnavailable("the database did not answer in time");
    std::string message = r ? PQresultErrorMessage(r) : PQerrorMessage(conn_);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    throw StoreUnavailable("database error " + code + ": " + message);
  }

  PGconn* conn_ = nullptr;
  bool write_ = false;
  bool prepared_ = false;
  bool broken_ = false;
};

bool IsPostgresSpec(const std::string& spec) {
  return spec.rfind("postgresql:", 0) == 0 || spec.rfind("postgres://", 0) == 0;
}

// "postgresql:host=db user=me" becomes "host=db user=me", and a bare "postgresql:" becomes an
// empty text, which leaves libpq to its defaults and variables. Addresses with "//" pass through
// unchanged, as libpq reads them itself.
std::string PostgresConnectionText(const std::string& spec) {
  // "postgresql:" followed by libpq's key=value pairs (or nothing): the pairs alone.
  if (spec.rfind("postgresql:", 0) == 0 && spec.rfind("postgresql://", 0) != 0) return spec.substr(11);
  return spec;
}

int PostgresStore::SchemaVersion() {
  int version = 0;
  std::istringstream lines(kPostgresSchema);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("-- migration ", 0) == 0) version = std::max(version, std::stoi(line.substr(13)));
  // The highest number on a "-- migration N" line, or 0 when there is none. The prefix is 13
  // characters long, and stoi stops at the first character after the number.
  return version;
}

// Opens one connection right away, so a wrong address or a failed migration shows when the store
// is made and not at the first request. That connection goes into the pool and counts toward its
// size.
PostgresStore::PostgresStore(std::string connection, PostgresOptions options)
    : connection_(PostgresConnectionText(connection)), options_(options) {
  auto first = std::make_unique<PostgresConnection>(connection_, options_);
  Migrate(*first);
  first->PrepareAll();
  open_ = 1;
  idle_.push_back(std::move(first));
}

// Defined here because destroying the idle connections needs the complete PostgresConnection type.
PostgresStore::~PostgresStore() = default;

// Brings the schema up to date in a single transaction, so a failing section leaves neither its
// tables nor a raised version behind. Sections must stand in rising order: the last one counts as
// the newest, and one numbered at or below the version already reached is skipped.
void PostgresStore::Migrate(PostgresConnection& connection) {
  // The sections of the schema file, by the version each one reaches.
  std::vector<std::pair<int, std::string>> sections;
  std::istringstream lines(kPostgresSchema);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("-- migration ", 0) == 0) {
      sections.emplace_back(std::stoi(line.substr(13)), "");
    } else if (!sections.empty()) {
      // Text before the first marker belongs to no section and is dropped.
      sections.back().second += line + "\n";
    }
  }
  connection.Exec("BEGIN");
  try {
    // Taken before the version is read, and held until the commit. A second process starting at
    // the same time waits here, then finds the version already raised and skips the sections.
    connection.Exec("SELECT pg_advisory_xact_lock(" + std::to_string(kMigrationLock) + ")");
    connection.Exec("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)");
    int current = connection.SchemaVersionRow();
    const int newest = sections.empty() ? 0 : sections.back().first;
    // A database already changed by a later schema is refused, because this program's statements
    // might not fit its tables.
    if (current > newest)
      throw StoreUnavailable("the database's schema (version " + std::to_string(current) +
                             ") is newer than this program's (" + std::to_string(newest) + ")");
    for (const auto& [version, sql] : sections) {
      if (version <= current) continue;
      connection.Exec(sql);
      // The version table starts without a row, so the first section inserts it and later ones
      // update it. With sections 1 and 2 on a new database, 1 is inserted and then updated to 2; a
      // database at 1 runs only section 2.
      connection.Exec(current == 0 && version == sections.front().first
                          ? "INSERT INTO schema_version (version) VALUES (" + std::to_string(version) + ")"
                          : "UPDATE schema_version SET version = " + std::to_string(version));
      current = version;
    }
    connection.Exec("COMMIT");
  } catch (...) {
    connection.Rollback();
    throw;
  }
}

// Hands out an idle connection, or opens a new one while the pool has room, or waits for a release
// until the deadline. The deadline limits the waiting only; connecting has its own time-out.
std::unique_ptr<PostgresConnection> PostgresStore::Acquire() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(options_.acquireTimeoutMs);
  std::unique_lock lock(mutex_);
  for (;;) {
    if (!idle_.empty()) {
      // Takes the connection returned last, so in quiet times the same few are reused.
      auto connection = std::move(idle_.back());
      idle_.pop_back();
      return connection;
    }
    if (open_ < options_.poolSize) {
      // The slot is reserved before the lock is let go, so other threads cannot open more than
      // `poolSize` meanwhile. Connecting happens without the lock because it can take seconds, and
      // others must still be able to borrow and return.
      ++open_;
      lock.unlock();
      try {
        auto connection = std::make_unique<PostgresConnection>(connection_, options_);
        connection->PrepareAll();
        return connection;
      } catch (...) {
        lock.lock();
        // Gives the reserved slot back and wakes one waiter, which may now try to open a
        // connection itself.
        --open_;
        freed_.notify_one();
        throw;
      }
    }
    // A wake-up only leads to another look at the pool, as another thread may have been quicker.
    // Even after a time-out, an idle connection or a free slot that turned up at the last moment
    // is still used.
    if (freed_.wait_until(lock, deadline) == std::cv_status::timeout && idle_.empty() && open_ >= options_.poolSize)
      throw StoreUnavailable("no database connection was free in time");
  }
}

void PostgresStore::Release(std::unique_ptr<PostgresConnection> connection) {
  std::lock_guard lock(mutex_);
  // A connection whose transaction merely failed was rolled back and stays healthy, so it is kept.
  if (connection && connection->Healthy()) {
    idle_.push_back(std::move(connection));
  } else {
    // A broken connection is dropped, and with it the idle ones: the database went away or
    // restarted, so they are dead too. The next transactions open new ones.
    open_ -= 1 + int(idle_.size());
    // Connections lent to other threads are not counted here; each is judged on its own return.
    // With 5 open, 3 of them idle and this one broken, `open_` drops by 4 and leaves the 1 still
    // lent out.
    idle_.clear();
  }
  // Wakes all waiters, since dropping the idle connections can free several slots at once.
  freed_.notify_all();
}

// Counts the idle connections, those lent out and those still being opened.
int PostgresStore::OpenConnections() {
  std::lock_guard lock(mutex_);
  return open_;
}

// The body can run more than once, each time in a new transaction after the last was rolled back.
// It must therefore set its results afresh on each run and do nothing outside the store that
// cannot be repeated.
void PostgresStore::Run(Mode mode, const std::function<void(StoreTransaction&)>& body) {
  // One generator for each thread needs no lock, and the separate seeds keep threads from drawing
  // the same pauses.
  thread_local std::minstd_rand jitter(std::random_device{}());
  int stale = 0;
  for (int attempt = 1;; ++attempt) {
    std::unique_ptr<PostgresConnection> connection = Acquire();
    try {
      connection->Transaction(mode == Mode::Write, body);
      Release(std::move(connection));
      return;
    } catch (const Stale&) {
      Release(std::move(connection));
      // The first Release has already emptied the pool of idle connections, so a retry normally
      // gets a new one. The third dead connection in one call ends it.
      if (++stale > 2) throw StoreUnavailable("the database connection was lost");
      // Undoes the loop's increment, so a dead connection does not use up one of the attempts
      // meant for conflicts.
      --attempt;
    } catch (const Conflict&) {
      // Returned before the pause below, so another thread can use the connection meanwhile.
      Release(std::move(connection));
      if (attempt >= options_.maxAttempts) throw StoreUnavailable("the database kept aborting the request for conflicts");
      // Back off a little, more each time, so the transactions in conflict spread out.
      const int ceilingUs = std::min(50'000, 200 << std::min(attempt, 8));
      std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, ceilingUs)(jitter)));
    } catch (...) {
      // Reached by StoreUnavailable and by whatever the body itself throws. The transaction is
      // already rolled back, so only the connection has to go back before the exception passes on.
      Release(std::move(connection));
      throw;
    }
  }
}

}  // namespace server
