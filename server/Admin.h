#pragma once
// The operator's commands of `marrowby-backend admin`: title data, published content files,
// the catalogue and counts. Each runs in one transaction beside a running server.

#include <iosfwd>
#include <string>

#include "server/Store.h"

namespace server {

// The outcome of a command: 0 done, 1 refused or failed (with a message on `err`).
int AdminTitleDataSet(Store& store, const std::string& key, const std::string& value, std::ostream& err);
int AdminTitleDataUnset(Store& store, const std::string& key, std::ostream& err);
int AdminTitleDataImport(Store& store, const std::string& file, std::ostream& out, std::ostream& err);
int AdminTitleDataGet(Store& store, const std::string& key, std::ostream& out, std::ostream& err);
int AdminTitleDataKeys(Store& store, std::ostream& out);
// Stores the file's bytes at "KEY/<first 16 hex digits of their SHA-256>" and points the
// title key there; prints {"path","sha256","bytes"}. Data-table keys take ASCII texts
// ending in "[END]" only.
int AdminPublish(Store& store, const std::string& file, const std::string& titleKey, std::ostream& out,
                 std::ostream& err);
int AdminCatalogueSet(Store& store, const std::string& item, long long cents, std::ostream& err);
int AdminCatalogueUnset(Store& store, const std::string& item, std::ostream& err);
int AdminStats(Store& store, std::ostream& out);

}  // namespace server
