// The save store's typed readers over any stored text: a value the game wrote (scrambled, as
// DatabaseManager writes it) and raw UTF-16 that no build wrote (a damaged or edited store).
// The guarded readers must never throw; the plain ones only engine::FormatError; and a text
// stored as valid UTF-8 must read back unchanged. (A guarded number read may then replace a
// number the type cannot hold by its default, so the text is checked before the reads.)

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>

#include "engine/core/Culture.h"
#include "engine/core/DateTime.h"
#include "engine/core/Text.h"
#include "game/core/DatabaseManager.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

constexpr std::string_view kKey = "FuzzedValue";

template <class Read>
void Plain(Read read) {
  try {
    read();
  } catch (const engine::FormatError&) {
    // The documented answer to a text that is not a number of the kind.
  }
}

void ReadEveryWay() {
  DatabaseManager::ReadInt(kKey, 7);
  DatabaseManager::ReadFloat(kKey, 7.0f);
  DatabaseManager::ReadDouble(kKey, 7.0);
  DatabaseManager::ReadBool(kKey, true);
  DatabaseManager::GetTime(kKey, engine::DateTime::MinValue());
  DatabaseManager::GetString(kKey, "");
  DatabaseManager::HasKey(kKey);
  Plain([] { DatabaseManager::GetInt(kKey, 7); });
  Plain([] { DatabaseManager::GetFloat(kKey, 7.0f); });
  Plain([] { DatabaseManager::GetDouble(kKey, 7.0); });
  Plain([] { DatabaseManager::GetBool(kKey, false); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  [[maybe_unused]] static const bool quiet = fuzz::Quiet();
  if (size == 0) return 0;
  fuzz::Services services;
  // The first byte picks the culture numbers are read in; the rest is the stored text.
  engine::Culture::SetCurrent(data[0] & 1 ? engine::Culture::Find("de") : nullptr);
  const std::string text(fuzz::Text(data + 1, size - 1));

  DatabaseManager::SetString(kKey, text);
  if (engine::Utf16ToUtf8(engine::Utf8ToUtf16(text)) == text && DatabaseManager::GetString(kKey, "") != text) {
    std::fprintf(stderr, "a stored text did not read back as it was written\n");
    std::abort();
  }
  ReadEveryWay();

  // The same key holding raw UTF-16 units (lone surrogates too), as a damaged store would.
  std::u16string raw;
  for (std::size_t i = 1; i + 1 < size; i += 2) raw.push_back(char16_t(data[i] | data[i + 1] << 8));
  const std::u16string storedKey = services.store->Entries().at(0).key;
  services.store->SetString(storedKey, raw);
  ReadEveryWay();
  // And an entry of another kind under the same key.
  services.store->SetInt(storedKey, int(size));
  ReadEveryWay();

  engine::Culture::SetCurrent(nullptr);
  return 0;
}
