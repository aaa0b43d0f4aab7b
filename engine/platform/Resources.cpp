/*
 * Finds built-in resources by name, in a folder on disk or in memory. Loading first checks the
 * name, then the folder form tries a fixed list of extensions and returns the first file that
 * exists, while the memory form looks in a map that texts and bytes share. Each failure comes back
 * as an empty optional. The mutex guards the memory form's map and request list.
 */
#include "engine/platform/Resources.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
std::shared_ptr<Resources>& CurrentSlot() {
  static std::shared_ptr<Resources> resources = std::make_shared<FolderResources>();
  return resources;
}
}  // namespace

Resources& Resources::Current() { return *CurrentSlot(); }

void Resources::SetCurrent(std::shared_ptr<Resources> resources) {
  // Null goes back to a folder store that follows the assets folder.
  CurrentSlot() = resources ? std::move(resources) : std::make_shared<FolderResources>();
}

bool Resources::IsSafeName(std::string_view name) {
  if (name.empty()) return false;
  // A backslash separates folders on Windows, and a NUL would cut the path short in system calls.
  if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
  // Every part a plain name: an empty part means a leading '/' (an absolute path) or "//",
  // and "." or ".." could walk out of the assets folder.
  std::size_t start = 0;
  // Takes one part per turn: "Files/metaData" gives "Files", then "metaData", and passes. A
  // trailing slash, as in "a/", leaves an empty last part and is refused.
  for (;;) {
    std::size_t end = name.find('/', start);
    std::string_view part = name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

FolderResources::FolderResources(fs::path folder) : folder_(std::move(folder)) {}

std::optional<std::string> FolderResources::LoadText(std::string_view name) const {
  if (!IsSafeName(name)) {
    Log::Warningf("resource name refused: \"{}\"", name);
    return std::nullopt;
  }
  // Joining with an absolute path would discard the folder, so the name check must come first.
  fs::path base = (folder_.empty() ? Paths::AssetsFolder() : folder_) / fs::path(name);
  DiskFiles disk;
  // The order is the priority: with both x.txt and x.json present, "x" reads x.txt.
  for (const char* extension : {".txt", ".json", ""}) {
    fs::path file = base;
    // Appends to the name instead of replacing an extension, so "a.b" becomes "a.b.txt".
    file += extension;
    if (!disk.FileExists(file)) continue;
    try {
      return disk.ReadText(file);
    } catch (const FileError& e) {
      // Present but unreadable: absent for the game, but worth a line in the log.
      Log::Warningf("resource \"{}\" cannot be read: {}", name, e.what());
      return std::nullopt;
    }
  }
  return std::nullopt;
}

std::optional<Bytes> FolderResources::LoadBytes(std::string_view name) const {
  if (!IsSafeName(name)) {
    Log::Warningf("resource name refused: \"{}\"", name);
    return std::nullopt;
  }
  fs::path base = (folder_.empty() ? Paths::AssetsFolder() : folder_) / fs::path(name);
  DiskFiles disk;
  // The bare name comes first here, unlike for text, so a name that already has its extension
  // matches directly.
  for (const char* extension : {"", ".gif", ".png", ".bin"}) {
    fs::path file = base;
    file += extension;
    if (!disk.FileExists(file)) continue;
    try {
      return disk.ReadBytes(file);
    } catch (const FileError& e) {
      Log::Warningf("resource \"{}\" cannot be read: {}", name, e.what());
      // An unreadable file ends the search; a file with a later extension is not tried in its
      // place.
      return std::nullopt;
    }
  }
  return std::nullopt;
}

void MemoryResources::Add(std::string name, std::string text) {
  std::lock_guard lock(mutex_);
  // Replaces an earlier resource of that name. The name is not checked here, but one that
  // IsSafeName refuses can never be loaded.
  texts_[std::move(name)] = std::move(text);
}

void MemoryResources::AddBytes(std::string name, const Bytes& bytes) {
  // Stored in the same map as the texts, so this also replaces a text of the same name.
  Add(std::move(name), std::string(bytes.begin(), bytes.end()));
}

void MemoryResources::Remove(std::string_view name) {
  std::lock_guard lock(mutex_);
  if (auto it = texts_.find(name); it != texts_.end()) texts_.erase(it);
}

std::optional<std::string> MemoryResources::LoadText(std::string_view name) const {
  std::lock_guard lock(mutex_);
  // Recorded before the check, so refused names appear in Requests too.
  requests_.emplace_back(name);
  if (!IsSafeName(name)) return std::nullopt;
  if (auto it = texts_.find(name); it != texts_.end()) return it->second;
  return std::nullopt;
}

std::optional<Bytes> MemoryResources::LoadBytes(std::string_view name) const {
  // LoadText takes the lock and records the request. Locking here as well would deadlock, since
  // the mutex is not recursive.
  std::optional<std::string> text = LoadText(name);
  if (!text) return std::nullopt;
  return Bytes(text->begin(), text->end());
}

std::vector<std::string> MemoryResources::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

}  // namespace engine
