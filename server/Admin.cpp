/*
 * Carries out the admin commands on the store: title data, published content, the catalogue and
 * the counts. A command checks its input before it opens a transaction, so refused input leaves
 * the store untouched, and it returns 0 on success or 1 after writing a message. Published files
 * are reached through title data: AdminPublish stores the bytes under a path built from their hash
 * and points the title key at that path.
 */
#include "server/Admin.h"

#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>

#include "engine/core/Json.h"
#include "engine/net/BackendProtocol.h"
#include "server/Hashing.h"

namespace server {

using engine::Json;

namespace {

// Binary mode keeps the bytes as they are on disk, which matters for the hash and size in
// AdminPublish. An empty file reads successfully as an empty string.
bool ReadFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// The title keys whose files must pass the table checks in AdminPublish. The match is exact, so a
// key spelled differently skips those checks.
bool IsDataTableKey(const std::string& key) {
  return key == "MetaDataPathAndriod" || key == "MetaDataPathAndriodDev";
}

bool IsAscii(const std::string& bytes) {
  // The unsigned type matters: where char is signed, a byte such as 0xE9 would be negative and
  // pass the test below.
  for (unsigned char c : bytes) {
    if (c >= 0x80) return false;
  }
  return true;
}

// Runs a command's transaction; a store failure is reported and gives 1.
template <typename Body>
int Transact(Store& store, Store::Mode mode, std::ostream& err, Body&& body) {
  try {
    int result = 0;
    // The body's exit code comes out through the captured result. A body that returns 1 has not
    // thrown, so Run sees it end normally; exceptions other than StoreUnavailable go on to the
    // caller.
    store.Run(mode, [&](StoreTransaction& tx) { result = body(tx); });
    return result;
  } catch (const StoreUnavailable& error) {
    err << "the store failed: " << error.what() << "\n";
    return 1;
  }
}

}  // namespace

int AdminTitleDataSet(Store& store, const std::string& key, const std::string& value, std::ostream& err) {
  if (key.empty()) {
    err << "the title-data key is empty\n";
    return 1;
  }
  return Transact(store, Store::Mode::Write, err, [&](StoreTransaction& tx) {
    tx.SetTitleData(key, value);
    return 0;
  });
}

int AdminTitleDataUnset(Store& store, const std::string& key, std::ostream& err) {
  return Transact(store, Store::Mode::Write, err, [&](StoreTransaction& tx) {
    // Removing a key that is not there counts as a failure, so a mistyped key is noticed.
    if (tx.UnsetTitleData(key)) return 0;
    err << "no title data under " << key << "\n";
    return 1;
  });
}

int AdminTitleDataImport(Store& store, const std::string& file, std::ostream& out, std::ostream& err) {
  std::string text;
  if (!ReadFile(file, text)) {
    err << "could not read " << file << "\n";
    return 1;
  }
  const std::optional<Json> parsed = engine::TryParseJson(text);
  if (!parsed || !parsed->is_object()) {
    err << file << " is not a JSON object\n";
    return 1;
  }
  // The whole file is checked before anything is written: {"a": "1", "b": 2} is refused for b, and
  // a is not stored either. Keys already in the store but not in the file are left alone.
  for (auto& [key, value] : parsed->items()) {
    if (key.empty() || !value.is_string()) {
      err << file << ": every key must be non-empty and every value a text (\"" << key << "\" is not)\n";
      return 1;
    }
  }
  return Transact(store, Store::Mode::Write, err, [&](StoreTransaction& tx) {
    for (auto& [key, value] : parsed->items()) tx.SetTitleData(key, value.get<std::string>());
    out << engine::ToJsonText(Json{{"imported", parsed->size()}}) << "\n";
    return 0;
  });
}

int AdminTitleDataGet(Store& store, const std::string& key, std::ostream& out, std::ostream& err) {
  return Transact(store, Store::Mode::Read, err, [&](StoreTransaction& tx) {
    // Just one key is asked for, so the first entry of the answer is the one wanted.
    const auto data = tx.GetTitleData(std::vector<std::string>{key});
    if (data.empty()) {
      err << "no title data under " << key << "\n";
      return 1;
    }
    out << data.begin()->second << "\n";
    return 0;
  });
}

// There is no separate error stream here, so a store failure is reported on out as well. Passing
// nullopt instead of a list asks for all keys.
int AdminTitleDataKeys(Store& store, std::ostream& out) {
  return Transact(store, Store::Mode::Read, out, [&](StoreTransaction& tx) {
    for (auto& [key, value] : tx.GetTitleData(std::nullopt)) out << key << "\n";
    return 0;
  });
}

int AdminPublish(Store& store, const std::string& file, const std::string& titleKey, std::ostream& out,
                 std::ostream& err) {
  if (titleKey.empty()) {
    err << "the title key is empty\n";
    return 1;
  }
  std::string bytes;
  if (!ReadFile(file, bytes)) {
    err << "could not read " << file << "\n";
    return 1;
  }
  // A file of exactly the limit is still accepted.
  if (bytes.size() > engine::backend::kMaxDownloadBytes) {
    err << file << " is larger than the game downloads (16 MiB)\n";
    return 1;
  }
  if (IsDataTableKey(titleKey)) {
    // The game keeps its downloaded table through ASCII and reads it up to its end mark.
    if (!IsAscii(bytes)) {
      err << "refused: a data table must be ASCII text\n";
      return 1;
    }
    if (bytes.find("[END]") == std::string::npos) {
      err << "refused: a data table must hold its \"[END]\" mark\n";
      return 1;
    }
  }
  const std::string sha = Sha256Hex(bytes);
  // The path is the title key, a slash and the first 16 of the hash's 64 hex digits. The same
  // bytes under the same key give the same path again, while changed bytes get a new one.
  const std::string path = titleKey + "/" + sha.substr(0, 16);
  return Transact(store, Store::Mode::Write, err, [&](StoreTransaction& tx) {
    // Content and title data are written in one transaction, so the key is not left pointing at a
    // path without content. Content published earlier under the key is not removed here.
    tx.PutContent(path, bytes, sha);
    tx.SetTitleData(titleKey, path);
    Json printed = Json::object();
    printed["path"] = path;
    printed["sha256"] = sha;
    printed["bytes"] = bytes.size();
    out << engine::ToJsonText(printed) << "\n";
    return 0;
  });
}

int AdminCatalogueSet(Store& store, const std::string& item, long long cents, std::ostream& err) {
  // Prices are whole cents: 0 is accepted as a free item, -1 is refused.
  if (item.empty() || cents < 0) {
    err << "a catalogue item needs a name and a price of 0 cents or more\n";
    return 1;
  }
  return Transact(store, Store::Mode::Write, err, [&](StoreTransaction& tx) {
    tx.SetCatalogItem(item, cents);
    return 0;
  });
}

int AdminCatalogueUnset(Store& store, const std::string& item, std::ostream& err) {
  return Transact(store, Store::Mode::Write, err, [&](StoreTransaction& tx) {
    if (tx.UnsetCatalogItem(item)) return 0;
    err << "no catalogue item " << item << "\n";
    return 1;
  });
}

int AdminStats(Store& store, std::ostream& out) {
  // All counts are read within one transaction, and as in AdminTitleDataKeys a store failure goes
  // to out.
  return Transact(store, Store::Mode::Read, out, [&](StoreTransaction& tx) {
    const StoreCounts c = tx.Counts();
    Json stats = Json::object();
    stats["accounts"] = c.accounts;
    stats["platformAccounts"] = c.platformAccounts;
    stats["customIds"] = c.customIds;
    stats["tickets"] = c.tickets;
    stats["authCodes"] = c.authCodes;
    stats["userDataKeys"] = c.userDataKeys;
    stats["titleDataKeys"] = c.titleDataKeys;
    stats["catalogItems"] = c.catalogItems;
    stats["contentFiles"] = c.contentFiles;
    stats["contentBytes"] = c.contentBytes;
    out << engine::ToJsonText(stats) << "\n";
    return 0;
  });
}

}  // namespace server
