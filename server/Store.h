#pragma once
// The back end's store, behind an interface so the server runs over SQLite here and over a
// database server later. A request runs all its reads and writes in one transaction
// (Store::Run); texts that are secret arrive here already hashed.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace server {

// The store could not be reached in time (its lock stayed taken past the busy time-out, or
// the database failed); the request is answered ServiceUnavailable.
class StoreUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct AccountRecord {
  std::string playFabId;
  std::int64_t createdMs = 0;
  std::int64_t dataVersion = 0;
};

struct PlatformAccountRecord {
  std::string name;
  std::string salt;          // hexadecimal
  std::string passwordHash;  // PBKDF2, hexadecimal
  int rounds = 0;
  std::string playFabId;     // empty until its first login
};

struct ExpiringRecord {
  std::string owner;  // a player identifier (tickets) or a platform account name (codes)
  std::int64_t timeMs = 0;  // last use (tickets) or expiry (codes)
};

struct UserDataRecord {
  std::string value;
  std::int64_t lastUpdatedMs = 0;
};

struct StoreCounts {
  std::int64_t accounts = 0, platformAccounts = 0, customIds = 0, tickets = 0, authCodes = 0,
               userDataKeys = 0, titleDataKeys = 0, catalogItems = 0, contentFiles = 0;
  std::int64_t contentBytes = 0;
};

// What one transaction can do. Every call throws StoreUnavailable when the store fails.
class StoreTransaction {
 public:
  virtual ~StoreTransaction() = default;

  // Accounts.
  virtual std::optional<AccountRecord> FindAccount(const std::string& playFabId) = 0;
  virtual void CreateAccount(const std::string& playFabId, std::int64_t createdMs) = 0;

  // Device (custom) identifiers, by their SHA-256; many may lead to one account.
  virtual std::optional<std::string> FindCustomId(const std::string& idHash) = 0;
  virtual void SetCustomId(const std::string& idHash, const std::string& playFabId) = 0;

  // Platform accounts.
  virtual std::optional<PlatformAccountRecord> FindPlatformAccount(const std::string& name) = 0;
  virtual void CreatePlatformAccount(const PlatformAccountRecord& record) = 0;
  virtual void SetPlatformAccountPlayer(const std::string& name, const std::string& playFabId) = 0;

  // Session tickets (last use) and auth codes (expiry), by their SHA-256.
  virtual void PutTicket(const std::string& ticketHash, const std::string& playFabId, std::int64_t nowMs) = 0;
  virtual std::optional<ExpiringRecord> FindTicket(const std::string& ticketHash) = 0;
  virtual void TouchTicket(const std::string& ticketHash, std::int64_t nowMs) = 0;
  virtual void DeleteTicket(const std::string& ticketHash) = 0;
  virtual void PutAuthCode(const std::string& codeHash, const std::string& platformName, std::int64_t expiresMs) = 0;
  // Removes the code and returns what it held: a code is used once.
  virtual std::optional<ExpiringRecord> TakeAuthCode(const std::string& codeHash) = 0;
  // Drops tickets last used before `ticketCutoffMs` and codes expired before `nowMs`.
  virtual void DropLapsed(std::int64_t ticketCutoffMs, std::int64_t nowMs) = 0;

  // User data of one account; no keys given means all.
  virtual std::map<std::string, UserDataRecord> GetUserData(const std::string& playFabId,
                                                            const std::optional<std::vector<std::string>>& keys) = 0;
  virtual std::int64_t CountUserData(const std::string& playFabId) = 0;
  virtual bool HasUserData(const std::string& playFabId, const std::string& key) = 0;
  virtual void SetUserData(const std::string& playFabId, const std::string& key, const std::string& value,
                           std::int64_t nowMs) = 0;
  virtual void RemoveUserData(const std::string& playFabId, const std::string& key) = 0;
  virtual void SetDataVersion(const std::string& playFabId, std::int64_t version) = 0;

  // Title data.
  virtual std::map<std::string, std::string> GetTitleData(const std::optional<std::vector<std::string>>& keys) = 0;
  virtual void SetTitleData(const std::string& key, const std::string& value) = 0;
  virtual bool UnsetTitleData(const std::string& key) = 0;

  // Catalogue: item -> price in cents.
  virtual std::map<std::string, std::int64_t> GetCatalog() = 0;
  virtual void SetCatalogItem(const std::string& itemId, std::int64_t cents) = 0;
  virtual bool UnsetCatalogItem(const std::string& itemId) = 0;

  // Content files by path.
  virtual bool HasContent(const std::string& key) = 0;
  virtual std::optional<std::string> GetContent(const std::string& key) = 0;
  virtual void PutContent(const std::string& key, const std::string& bytes, const std::string& sha256) = 0;

  // A secret of the server (the download-address key), made on first use and kept.
  virtual std::string Secret(const std::string& name, const std::function<std::string()>& make) = 0;

  virtual StoreCounts Counts() = 0;
};

class Store {
 public:
  enum class Mode { Read, Write };

  virtual ~Store() = default;

  // Runs `body` in one transaction, committed when it returns and rolled back when it
  // throws (the exception goes on). A Read transaction that turns out to write is run again
  // as a Write one, so `body` may run more than once and must do nothing else lasting.
  // Throws StoreUnavailable when the store stays busy past its time-out.
  virtual void Run(Mode mode, const std::function<void(StoreTransaction&)>& body) = 0;
};

}  // namespace server
