#pragma once
// The store on a PostgreSQL server, for several server processes over one database. Each
// process keeps a pool of connections; every statement is prepared once per connection and
// takes its values as parameters. A read transaction runs on one snapshot; a write locks
// what it reads before changing it (the account, the platform account, the custom id), so
// two nodes writing one account take turns and lose nothing. When the database still aborts
// a transaction for a conflict (a deadlock, a key made at the same moment, a snapshot gone
// stale) it runs again. Statements time out after a few seconds; a
// lost connection or a restarted database fails the calls in flight (StoreUnavailable) and
// the pool reconnects for the next ones.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/Store.h"

namespace server {

class PostgresConnection;

struct PostgresOptions {
  // Connections kept open by this process at most; a transaction waits for a free one.
  int poolSize = 32;
  // A statement running longer is cancelled by the database (the call answers 503).
  int statementTimeoutMs = 5000;
  // How long a transaction waits for a free connection or a new one.
  int acquireTimeoutMs = 5000;
  // Runs of one transaction at most when the database keeps aborting it for conflicts.
  int maxAttempts = 30;
};

class PostgresStore final : public Store {
 public:
  // Connects with `connection`, a spec as above or libpq's own connection text (what it
  // leaves out comes from PGHOST and libpq's other variables), and brings
  // the schema to the current version. Throws StoreUnavailable when the database cannot be
  // reached or its schema is newer than this program's.
  explicit PostgresStore(std::string connection, PostgresOptions options = {});
  ~PostgresStore() override;

  void Run(Mode mode, const std::function<void(StoreTransaction&)>& body) override;

  // The schema version this program brings a database to.
  static int SchemaVersion();
  // Connections open now (idle and in use).
  int OpenConnections();

 private:
  std::unique_ptr<PostgresConnection> Acquire();
  void Release(std::unique_ptr<PostgresConnection> connection);
  void Migrate(PostgresConnection& connection);

  std::string connection_;
  PostgresOptions options_;
  std::mutex mutex_;
  std::condition_variable freed_;
  std::vector<std::unique_ptr<PostgresConnection>> idle_;
  int open_ = 0;
};

// Whether `spec` names a PostgreSQL store: a "postgresql://…" or "postgres://…" address, or
// "postgresql:" followed by libpq's key=value pairs (or by nothing: all from PGHOST and
// libpq's other variables).
bool IsPostgresSpec(const std::string& spec);
// The libpq connection text of such a spec.
std::string PostgresConnectionText(const std::string& spec);

}  // namespace server
