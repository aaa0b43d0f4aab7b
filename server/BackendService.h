#pragma once
// What the back end answers, apart from HTTP: each call's checks and its one store
// transaction, and the signed download addresses of content files. The HTTP front
// (BackendHttpServer) hands requests here and writes the replies back.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "engine/net/BackendProtocol.h"
#include "server/Store.h"

namespace server {

// An answer, with what the request log may say about it.
struct Reply {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  std::string op;       // operation name for the log ("Content" for downloads, "unknown" else)
  std::string account;  // player identifier the call acted for, empty when none
};

struct ServiceOptions {
  std::string titleId{engine::backend::kTitleId};
  // Milliseconds since the Unix epoch; the system clock when empty.
  std::function<std::int64_t()> nowMs;
  // Password hashing rounds of new platform accounts (tests may lower it).
  int passwordRounds = 100'000;
};

class BackendService {
 public:
  BackendService(Store& store, ServiceOptions options);

  // The address the server is reached at ("http://127.0.0.1:PORT"), for download addresses.
  void SetBaseUrl(std::string baseUrl);

  // A POST to `path` with the X-Authorization header's value (empty when none) and body.
  Reply Call(std::string_view path, std::string_view ticket, std::string_view body);
  // A GET or HEAD of a download address: its key (decoded) and its e and s query values.
  Reply Content(std::string_view key, std::string_view expiry, std::string_view signature);

  // The JSON error answer of `error`.
  static Reply ErrorReply(engine::backend::Error error, std::string_view message,
                          const engine::Json& details = engine::Json());

  // The download address of `key` valid until `expirySeconds` (Unix time).
  std::string SignedUrl(std::string_view key, std::int64_t expirySeconds) const;

 private:
  struct Context;
  std::int64_t Now() const;
  void Dispatch(engine::backend::Operation op, Context& context, StoreTransaction& tx);

  engine::Json Authenticate(Context& c, StoreTransaction& tx);
  engine::Json LoginWithCustomId(Context& c, StoreTransaction& tx);
  engine::Json LoginWithPlatformAccount(Context& c, StoreTransaction& tx);
  engine::Json GetTitleData(Context& c, StoreTransaction& tx);
  engine::Json GetCatalogItems(Context& c, StoreTransaction& tx);
  engine::Json GetContentDownloadUrl(Context& c, StoreTransaction& tx);
  engine::Json GetUserData(Context& c, StoreTransaction& tx);
  engine::Json UpdateUserData(Context& c, StoreTransaction& tx);
  engine::Json LinkCustomId(Context& c, StoreTransaction& tx);

  std::string NewSession(Context& c, StoreTransaction& tx, const std::string& playFabId);
  std::string NewPlayer(StoreTransaction& tx, std::int64_t now);

  Store& store_;
  ServiceOptions options_;
  std::string urlKey_;
  mutable std::mutex baseMutex_;
  std::string baseUrl_;
  std::atomic<std::int64_t> lastSweepMs_{0};
};

// "2030-01-01T00:00:00.000Z" for milliseconds since the Unix epoch.
std::string IsoTime(std::int64_t ms);

}  // namespace server
