/*
 * Chooses the store implementation by the prefix of a spec: SQLite gets the rest of the text as
 * its file, PostgreSQL gets the spec whole, and anything else throws StoreUnavailable.
 */
#include "server/OpenStore.h"

#include "engine/net/BackendProtocol.h"
#include "server/PostgresStore.h"
#include "server/SqliteStore.h"

namespace server {

namespace {
constexpr std::string_view kSqlitePrefix = "sqlite:";
}

bool IsStoreSpec(const std::string& spec) {
  return (spec.rfind(kSqlitePrefix, 0) == 0 && spec.size() > kSqlitePrefix.size()) || IsPostgresSpec(spec);
}

std::unique_ptr<Store> OpenStore(const std::string& spec) {
  // "sqlite:game.db" opens "game.db"; a bare "sqlite:" names no file and ends at the throw below.
  if (spec.rfind(kSqlitePrefix, 0) == 0 && spec.size() > kSqlitePrefix.size())
    return std::make_unique<SqliteStore>(spec.substr(kSqlitePrefix.size()), engine::backend::kStoreBusyTimeoutMs);
  if (IsPostgresSpec(spec)) {
    PostgresOptions options;
    options.statementTimeoutMs = engine::backend::kStoreBusyTimeoutMs;
    options.acquireTimeoutMs = engine::backend::kStoreBusyTimeoutMs;
    return std::make_unique<PostgresStore>(spec, options);
  }
  throw StoreUnavailable("not a store: give sqlite:FILE or a postgresql:// address");
}

}  // namespace server
