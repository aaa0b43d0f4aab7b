#pragma once
// The store in one SQLite file: WAL journal, synchronous NORMAL (a killed process loses no
// committed transaction), a busy time-out after which a request is refused, and the file
// readable by its owner only. Each thread that runs a transaction borrows a connection of
// its own from a small pool; every statement is prepared once per connection.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/Store.h"

struct sqlite3;

namespace server {

class SqliteConnection;

class SqliteStore final : public Store {
 public:
  // Opens (creating when missing) the database at `path` and its tables. Throws
  // StoreUnavailable when the file cannot be opened or is not a database of ours.
  explicit SqliteStore(std::string path, int busyTimeoutMs);
  ~SqliteStore() override;

  void Run(Mode mode, const std::function<void(StoreTransaction&)>& body) override;

  const std::string& Path() const { return path_; }

 private:
  std::unique_ptr<SqliteConnection> Borrow();
  void Return(std::unique_ptr<SqliteConnection> connection);

  std::string path_;
  int busyTimeoutMs_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<SqliteConnection>> idle_;
};

}  // namespace server
