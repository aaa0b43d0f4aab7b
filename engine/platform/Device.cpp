#include "engine/platform/Device.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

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

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// A stored identifier in any letter case, as lowercase; empty when it is not one.
std::string ParseIdentifier(std::string_view text) {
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

void Device::SetCurrent(std::shared_ptr<Device> device) {
  CurrentSlot() = device ? std::move(device) : std::make_shared<DesktopDevice>();
}

bool Device::OpenURL(std::string_view url) {
  std::string copy(url);
  {
    std::lock_guard lock(mutex_);
    urls_.push_back(copy);
  }
  return Open(copy);
}

std::vector<std::string> Device::RequestedURLs() const {
  std::lock_guard lock(mutex_);
  return urls_;
}

std::string Device::LastRequestedURL() const {
  std::lock_guard lock(mutex_);
  return urls_.empty() ? std::string() : urls_.back();
}

bool Device::IsOpenableURL(std::string_view url) {
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  if (StartsWithNoCase(url, "https://")) return url.size() > 8;
  if (StartsWithNoCase(url, "http://")) return url.size() > 7;
  return StartsWithNoCase(url, "mailto:");
}

// ---- DesktopDevice

DesktopDevice::DesktopDevice(fs::path dataFolder) : dataFolder_(std::move(dataFolder)) {}

std::string DesktopDevice::DeviceUniqueIdentifier() {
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
    unsigned long long bytes = static_cast<unsigned long long>(info.totalram) * std::max(1u, info.mem_unit);
    return static_cast<int>(bytes / (1024ull * 1024ull));
  }
  DiskFiles disk;
  if (auto meminfo = disk.TryReadText("/proc/meminfo")) {
    std::istringstream lines(*meminfo);
    std::string key;
    unsigned long long kilobytes = 0;
    while (lines >> key) {
      if (key == "MemTotal:" && lines >> kilobytes) return static_cast<int>(kilobytes / 1024);
      lines.ignore(1 << 16, '\n');
    }
  }
  return 0;
}

std::string DesktopDevice::DeviceModel() const {
  DiskFiles disk;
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

bool DesktopDevice::Open(const std::string& url) {
  if (!IsOpenableURL(url)) {
    Log::Warningf("OpenURL refused (only http, https and mailto links open): {}", url);
    return false;
  }
  if (!launchEnabled_) {
    Log::Infof("OpenURL (launching off): {}", url);
    return true;
  }
  // Started directly, never through a shell, so nothing in the URL is ever run as a command.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (int fd : {0, 1, 2})
    posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  int error = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    Log::Warningf("OpenURL cannot start xdg-open: {}", std::strerror(error));
    return false;
  }
  // Reaped aside, as xdg-open may wait for the browser and the frame must not.
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace engine
