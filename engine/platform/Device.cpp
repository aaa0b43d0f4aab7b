/*
 * Describes the machine to the game and passes on its requests to open links, folders and shares.
 * The request methods of Device record the request under mutex_, release the lock, then call a
 * virtual hook that the concrete device implements. DesktopDevice checks the target in that hook
 * before starting xdg-open. Its descriptions come from the kernel, the environment and small
 * system files, with a fixed fallback when a source gives nothing. The identifier is cached under
 * a mutex of its own and stored in the data folder for later runs.
 */
#include "engine/platform/Device.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"

namespace engine {

std::string Device::ApplicationVersion() {
#ifdef MARROWBY_VERSION
  return MARROWBY_VERSION;
#else
  return "1.0.0";
#endif
}

namespace fs = std::filesystem;

namespace {

// Built on first use, so code that runs during static initialisation can already ask for the
// device.
std::shared_ptr<Device>& CurrentSlot() {
  static std::shared_ptr<Device> device = std::make_shared<DesktopDevice>();
  return device;
}

std::string Trim(std::string_view text) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return std::string(text);
}

// A stored identifier in any letter case, as lowercase; empty when it is not one.
std::string ParseIdentifier(std::string_view text) {
  // Trimmed first because the stored file ends in a newline, which would make the length 33.
  std::string id = Trim(text);
  if (id.size() != 32) return {};
  for (char& c : id) {
    if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return {};
  }
  return id;
}

std::string NewIdentifier() {
  std::random_device random;
  std::string id;
  // Four 32-bit values of eight digits each make the 32. The zero padding matters: 0x1f would
  // otherwise add only two digits, and ParseIdentifier would reject the stored text on the next
  // run.
  for (int i = 0; i < 4; ++i) id += fmt::format("{:08x}", static_cast<std::uint32_t>(random()));
  return id;
}

}  // namespace

// ---- Device

#ifdef NDEBUG
Device::Device() : developmentBuild_(false) {}
#else
Device::Device() : developmentBuild_(true) {}
#endif

Device& Device::Current() { return *CurrentSlot(); }

// Null installs a fresh desktop device, so Current() has something to return. The old device dies
// with its last owner, so a reference from Current() must not be kept across this call.
void Device::SetCurrent(std::shared_ptr<Device> device) {
  CurrentSlot() = device ? std::move(device) : std::make_shared<DesktopDevice>();
}

bool Device::OpenURL(std::string_view url) {
  std::string copy(url);
  {
    // The lock covers only the list. Open runs without it, so a hook may call RequestedURLs
    // without deadlock and a slow launch does not block readers.
    std::lock_guard lock(mutex_);
    urls_.push_back(copy);
  }
  return Open(copy);
}

std::vector<std::string> Device::RequestedURLs() const {
  // Copied under the lock, so the caller's list stays valid while other threads add to the
  // original.
  std::lock_guard lock(mutex_);
  return urls_;
}

std::string Device::LastRequestedURL() const {
  std::lock_guard lock(mutex_);
  return urls_.empty() ? std::string() : urls_.back();
}

bool Device::Share(const ShareRequest& request) {
  {
    std::lock_guard lock(mutex_);
    shares_.push_back(request);
  }
  return OpenShareSheet(request);
}

std::vector<ShareRequest> Device::RequestedShares() const {
  std::lock_guard lock(mutex_);
  return shares_;
}

bool Device::OpenFolder(const std::filesystem::path& folder) {
  {
    std::lock_guard lock(mutex_);
    folders_.push_back(folder);
  }
  return ShowFolder(folder);
}

std::vector<std::filesystem::path> Device::RequestedFolders() const {
  std::lock_guard lock(mutex_);
  return folders_;
}

bool Device::IsOpenableURL(std::string_view url) {
  // Read as unsigned so that bytes from 0x80 up, as in UTF-8 text, do not compare as negative and
  // get refused.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  if (StartsWithNoCase(url, "https://")) return url.size() > 8;
  if (StartsWithNoCase(url, "http://")) return url.size() > 7;
  return StartsWithNoCase(url, "mailto:");
}

// With neither mark present the search gives npos, and substr then keeps the whole URL.
std::string Device::LoggedURL(std::string_view url) { return std::string(url.substr(0, url.find_first_of("?#"))); }

std::string Device::LanguageNameOfLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]; a script may stand before the territory
  // ("zh_Hant_TW").
  locale = locale.substr(0, locale.find_first_of(".@"));
  std::string code, rest;
  const std::size_t cut = locale.find_first_of("_-");
  code = std::string(locale.substr(0, cut));
  // The separator stays at the front: "zh_Hant_TW" splits into "zh" and "_Hant_TW".
  if (cut != std::string_view::npos) rest = std::string(locale.substr(cut));
  for (char& c : code)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (char& c : rest) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == '-') c = '_';
  }
  // The closing underscore lets the last part match as a whole too: "_HANT_TW_" contains "_TW_",
  // while "_TWX_" does not.
  rest += '_';

  if (code == "zh") {
    for (const char* part : {"_HANT_", "_TW_", "_HK_", "_MO_"})
      if (rest.find(part) != std::string::npos) return "ChineseTraditional";
    for (const char* part : {"_HANS_", "_CN_", "_SG_"})
      if (rest.find(part) != std::string::npos) return "ChineseSimplified";
    return "Chinese";
  }
  static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
      {"af", "Afrikaans"},  {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"},
      {"bg", "Bulgarian"},  {"ca", "Catalan"},    {"cs", "Czech"},      {"da", "Danish"},
      {"nl", "Dutch"},      {"en", "English"},    {"et", "Estonian"},   {"fo", "Faroese"},
      {"fi", "Finnish"},    {"fr", "French"},     {"de", "German"},     {"el", "Greek"},
      {"he", "Hebrew"},     {"iw", "Hebrew"},     {"hi", "Hindi"},      {"hu", "Hungarian"},
      {"is", "Icelandic"},  {"id", "Indonesian"}, {"in", "Indonesian"}, {"it", "Italian"},
      {"ja", "Japanese"},   {"ko", "Korean"},     {"lv", "Latvian"},    {"lt", "Lithuanian"},
      {"nb", "Norwegian"},  {"nn", "Norwegian"},  {"no", "Norwegian"},  {"pl", "Polish"},
      {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},    {"sr", "SerboCroatian"},
      {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"}, {"sl", "Slovenian"},
      {"es", "Spanish"},    {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},
      {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
  };
  for (const auto& [iso, name] : kNames)
    if (code == iso) return std::string(name);
  return "Unknown";
}

// ---- DesktopDevice

DesktopDevice::DesktopDevice(fs::path dataFolder) : dataFolder_(std::move(dataFolder)) {}

std::string DesktopDevice::DeviceUniqueIdentifier() {
  // Held through the file work as well, so two threads asking first cannot make two different
  // identifiers.
  std::lock_guard lock(idMutex_);
  if (!id_.empty()) return id_;
  fs::path file = (dataFolder_.empty() ? Paths::DataFolder() : dataFolder_) / identifierFileName;
  DiskFiles disk;
  if (auto stored = disk.TryReadText(file)) {
    id_ = ParseIdentifier(*stored);
    if (!id_.empty()) return id_;
    Log::Warningf("device identifier in {} is not valid; making a new one", file.string());
  }
  id_ = NewIdentifier();
  try {
    disk.WriteText(file, id_ + "\n");
  } catch (const FileError& e) {
    // This run still has an identifier; the next run will make another one.
    Log::Warningf("device identifier cannot be kept: {}", e.what());
  }
  return id_;
}

int DesktopDevice::SystemMemorySize() const {
  struct sysinfo info {};
  if (::sysinfo(&info) == 0 && info.totalram > 0) {
    // totalram counts blocks of mem_unit bytes, and a unit of 0 is taken as 1. For example,
    // 4194304 blocks of 4096 bytes are 17179869184 bytes, or 16384 MB.
    unsigned long long bytes = static_cast<unsigned long long>(info.totalram) * std::max(1u, info.mem_unit);
    return static_cast<int>(bytes / (1024ull * 1024ull));
  }
  DiskFiles disk;
  if (auto meminfo = disk.TryReadText("/proc/meminfo")) {
    std::istringstream lines(*meminfo);
    std::string key;
    unsigned long long kilobytes = 0;
    while (lines >> key) {
      // The file gives kilobytes: 16384000 becomes 16000 MB.
      if (key == "MemTotal:" && lines >> kilobytes) return static_cast<int>(kilobytes / 1024);
      // Skips the rest of the line, so the next word read is again a line's key.
      lines.ignore(1 << 16, '\n');
    }
  }
  return 0;
}

std::string DesktopDevice::DeviceModel() const {
  DiskFiles disk;
  // A file that cannot be read counts as an empty name, which the first entry below turns into
  // "Desktop".
  std::string name = Trim(disk.TryReadText("/sys/devices/virtual/dmi/id/product_name").value_or(""));
  // Boards without a filled-in name carry the maker's placeholder; that tells nobody anything.
  for (const char* placeholder : {"", "To Be Filled By O.E.M.", "System Product Name", "Default string"})
    if (name == placeholder) return "Desktop";
  return name;
}

std::string DesktopDevice::OperatingSystem() const {
  struct utsname names {};
  if (::uname(&names) != 0) return "Linux";
  return fmt::format("{} {} {}", names.sysname, names.release, names.machine);
}

namespace {
std::string& SystemLanguageOverride() {
  static std::string name;
  return name;
}
}  // namespace

void DesktopDevice::OverrideSystemLanguage(std::string name) { SystemLanguageOverride() = std::move(name); }

std::string DesktopDevice::SystemLanguage() const {
  if (!SystemLanguageOverride().empty()) return SystemLanguageOverride();
  // The order POSIX gives them: LC_ALL overrides LC_MESSAGES, which overrides LANG.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // A variable that is set but empty is passed over. The first one with text decides even if its
    // language is not known: LC_ALL=C gives "Unknown" whatever LANG holds.
    if (value && *value) return LanguageNameOfLocale(value);
  }
  return "Unknown";
}

std::string DesktopDevice::GraphicsDeviceName() const {
  {
    // Released before the scan below, so SetGraphicsDeviceName never waits for file reads.
    std::lock_guard lock(graphicsMutex_);
    if (!graphicsDeviceName_.empty()) return graphicsDeviceName_;
  }
  DiskFiles disk;
  std::error_code ec;
  std::vector<fs::path> cards;
  // The error_code forms keep a missing folder from throwing; a failure part way ends the loop
  // with the cards found so far.
  for (fs::directory_iterator it("/sys/class/drm", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // "card0", not the connectors ("card0-HDMI-A-1") or render nodes.
    if (name.starts_with("card") && name.find('-') == std::string::npos) cards.push_back(it->path());
  }
  // Directory order is unspecified, so sorting makes the choice repeatable. Paths compare as text:
  // "card10" comes before "card2".
  std::sort(cards.begin(), cards.end());
  for (const fs::path& card : cards) {
    std::string driver, pciId;
    if (auto uevent = disk.TryReadText(card / "device" / "uevent")) {
      std::istringstream lines(*uevent);
      std::string line;
      while (std::getline(lines, line)) {
        // Both prefixes are seven characters long, hence the same cut.
        if (line.starts_with("DRIVER=")) driver = Trim(line.substr(7));
        if (line.starts_with("PCI_ID=")) pciId = Trim(line.substr(7));
      }
    }
    // A card without a readable driver name gives way to the next one.
    if (driver.empty()) continue;
    for (char& c : pciId)
      if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
    return pciId.empty() ? driver : fmt::format("{} ({})", driver, pciId);
  }
  return "Unknown";
}

void DesktopDevice::SetGraphicsDeviceName(std::string name) {
  std::lock_guard lock(graphicsMutex_);
  graphicsDeviceName_ = std::move(name);
}

bool DesktopDevice::OpenShareSheet(const ShareRequest& request) {
  // The texts may carry links with the player's attribution: only the file is logged.
  Log::Infof("no share sheet on this device; not shared: \"{}\"", request.filePath);
  return false;
}

bool DesktopDevice::Open(const std::string& url) {
  // Checked before the launch switch, so a test with launching off sees the same refusals as a
  // real run.
  if (!IsOpenableURL(url)) {
    Log::Warningf("OpenURL refused (only http, https and mailto links open): {}", LoggedURL(url));
    return false;
  }
  if (!launchEnabled_) {
    Log::Infof("OpenURL (launching off): {}", LoggedURL(url));
    return true;
  }
  return Launch(url);
}

bool DesktopDevice::ShowFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  // An absolute path starts with a slash, so xdg-open cannot read it as an option. With ec, a
  // failed lookup counts as no directory instead of throwing.
  if (!folder.is_absolute() || !std::filesystem::is_directory(folder, ec)) {
    Log::Warningf("OpenFolder refused (an existing absolute folder only): {}", folder.string());
    return false;
  }
  if (!launchEnabled_) {
    Log::Infof("OpenFolder (launching off): {}", folder.string());
    return true;
  }
  return Launch(folder.string());
}

bool DesktopDevice::Launch(const std::string& argument) {
  // Started directly, never through a shell, so nothing in the argument is ever run as a command.
  posix_spawn_file_actions_t actions;
  // The child's standard streams go to /dev/null, so it neither reads the game's input nor writes
  // into its output.
  posix_spawn_file_actions_init(&actions);
  for (int fd : {0, 1, 2})
    posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(argument.c_str()), nullptr};
  pid_t pid = 0;
  // Finds the program through PATH and returns the error number itself, which is why errno is not
  // read below.
  int error = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    Log::Warningf("cannot start xdg-open: {}", std::strerror(error));
    return false;
  }
  // Reaped aside, as xdg-open may wait for the browser and the frame must not.
  std::thread([pid] {
    int status = 0;
    // Without this wait the ended child would stay a zombie until the game exits. A signal can
    // interrupt the wait, so EINTR tries again.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  // True means only that the process started; its exit status is collected but not reported.
  return true;
}

}  // namespace engine
