#pragma once
// Built-in resources, found by name: "Files/metaData" is the file Files/metaData.txt
// (or .json, or the bare name) in the assets folder when read as text, and "Files/HappyEaster"
// the file Files/HappyEaster (or .gif, .png, .bin) when read as bytes. A resource that is not there is absent,
// never an error, and so is a name that would reach outside the assets folder.

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Files.h"

namespace engine {

class Resources {
 public:
  virtual ~Resources() = default;

  // The resource's text (UTF-8, less a leading byte-order mark), or nothing.
  virtual std::optional<std::string> LoadText(std::string_view name) const = 0;
  // The resource's bytes as stored (pictures, sounds), or nothing.
  virtual std::optional<Bytes> LoadBytes(std::string_view name) const = 0;

  // A relative name of '/'-separated parts, none of them "..", and no backslash or NUL.
  static bool IsSafeName(std::string_view name);

  // The resources the game uses; the assets folder until a test installs another.
  static Resources& Current();
  static void SetCurrent(std::shared_ptr<Resources> resources);
};

// Resources read from an assets folder on disk.
class FolderResources : public Resources {
 public:
  // Follows Paths::AssetsFolder(), looked up at each load.
  FolderResources() = default;
  explicit FolderResources(std::filesystem::path folder);

  std::optional<std::string> LoadText(std::string_view name) const override;
  std::optional<Bytes> LoadBytes(std::string_view name) const override;

 private:
  std::filesystem::path folder_;  // empty: Paths::AssetsFolder()
};

// Resources held in memory for tests; records every name asked for. A resource reads the
// same as text and as bytes.
class MemoryResources : public Resources {
 public:
  void Add(std::string name, std::string text);
  void AddBytes(std::string name, const Bytes& bytes);
  void Remove(std::string_view name);
  std::optional<std::string> LoadText(std::string_view name) const override;
  std::optional<Bytes> LoadBytes(std::string_view name) const override;
  // Every name asked for, oldest first, found or not.
  std::vector<std::string> Requests() const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::string, std::less<>> texts_;
  mutable std::vector<std::string> requests_;
};

}  // namespace engine
