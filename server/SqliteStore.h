#pragma once
// The store in one SQLite file: WAL journal, synchronous NORMAL (a killed process loses no
// committed transaction), a busy time-out after which a request is refused, and the file
// readable by its owner only. Each thread that runs a transaction borrows a connection of
// its own from a small pool for reading; writes take turns on one connection kept for them.
// Every statement is prepared once per connection.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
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
  // Writers of this process queue here, woken as soon as the one before them commits;
  // SQLite's own busy wait (which sleeps and polls) is left to other processes' writers.
  std::timed_mutex writeMutex_;
  // Every write of this process runs on this one connection, so its page cache stays warm
  // (another connection's commit would empty it).
  std::unique_ptr<SqliteConnection> writer_;
  // Copies the journal back into the database now and then, off the requests' path (a
  // checkpoint syncs the disk; a commit under synchronous NORMAL does not).
  void Checkpoints();
  std::mutex stopMutex_;
  std::condition_variable stopSignal_;
  bool stopping_ = false;
  std::thread checkpointer_;
};

}  // namespace server
