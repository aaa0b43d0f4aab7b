#pragma once
// The store a command line names: "sqlite:FILE" (the --db FILE form), or PostgreSQL: a
// "postgresql://…" address, or "postgresql:" followed by libpq's key=value pairs or by
// nothing (then PGHOST and libpq's other variables say where).

#include <memory>
#include <string>

#include "server/Store.h"

namespace server {

// Whether `spec` is one of the forms above (the check of a command-line value).
bool IsStoreSpec(const std::string& spec);
// Opens it. Throws StoreUnavailable when it cannot be opened or reached.
std::unique_ptr<Store> OpenStore(const std::string& spec);

}  // namespace server
