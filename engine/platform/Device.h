#pragma once
// The device the game runs on: its identifier and description, opening web and mail links,
// the share sheet, and the request to quit.
// Every OpenURL and Share call is recorded here, whatever the device does with it, so tests
// can read what the game asked for.

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What the game hands the platform's share sheet: a file and the texts that go with it.
struct ShareRequest {
  std::string filePath;   // the file shared; empty: texts only
  std::string subject;
  std::string text;       // the message body
  std::string mimeType;   // "image/*" for pictures
  std::string authority;  // the file provider's authority that lends the file to the target app
  bool operator==(const ShareRequest&) const = default;
};

class Device {
 public:
  Device();
  virtual ~Device() = default;

  // 32 lowercase hex digits, the same on every run on this machine.
  virtual std::string DeviceUniqueIdentifier() = 0;
  // Physical memory in MB.
  virtual int SystemMemorySize() const = 0;
  virtual std::string DeviceModel() const = 0;
  virtual std::string OperatingSystem() const = 0;
  // The platform's name, as the game shows it in support mails ("LinuxPlayer").
  virtual std::string PlatformName() const = 0;
  // The language the user runs the system in, by its English name without blanks:
  // "English", "German", "Portuguese", "ChineseSimplified", "ChineseTraditional", "Chinese"
  // (no region given), ..., or "Unknown". The names are those of LanguageNameOfLocale.
  virtual std::string SystemLanguage() const { return "Unknown"; }
  // The graphics adapter's name as support staff would read it; "Unknown" when not known.
  virtual std::string GraphicsDeviceName() const { return "Unknown"; }

  // Whether the game's online services can be reached. The desktop build talks to no
  // service yet, so it reports offline unless a test says otherwise.
  virtual bool IsInternetReachable() const { return internetReachable_; }
  void SetInternetReachable(bool on) { internetReachable_ = on; }
  // The application's version text ("1.0.0"), as the build stamps it.
  static std::string ApplicationVersion();
  // On in builds without NDEBUG, unless set.
  bool IsDevelopmentBuild() const { return developmentBuild_; }
  void SetDevelopmentBuild(bool on) { developmentBuild_ = on; }

  // Records the URL, then hands it to the device. True when the device took it.
  bool OpenURL(std::string_view url);
  // Every URL asked for, taken or refused, oldest first; the last one (empty before any).
  std::vector<std::string> RequestedURLs() const;
  std::string LastRequestedURL() const;

  // Records the request, then hands it to the device's share sheet. True when the device
  // took it; the sheet's outcome (shared or cancelled) is not known here.
  bool Share(const ShareRequest& request);
  // Every share asked for, taken or refused, oldest first.
  std::vector<ShareRequest> RequestedShares() const;

  // Records the folder, then asks the desktop to show it in its file manager: the one
  // target besides web and mail links, for the shared pictures. True when the device took it.
  bool OpenFolder(const std::filesystem::path& folder);
  std::vector<std::filesystem::path> RequestedFolders() const;

  // Asks the frame loop to end after this frame. Safe from any thread or a signal handler.
  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  // Only web and mail links: "http://", "https://" and "mailto:" (any letter case), with no
  // control characters or spaces. Anything else could run a local file or a script.
  static bool IsOpenableURL(std::string_view url);
  // The URL as the log shows it: without its query and fragment, which may carry the
  // device's identifier, the player's id or a key ("mailto:help@example.com?body=..." is
  // logged "mailto:help@example.com").
  static std::string LoggedURL(std::string_view url);

  // The language name of a POSIX locale ("de_DE.UTF-8", "pt_BR", "zh_TW.Big5@stroke"):
  // its language code gives the name, and for Chinese the region or script tells the
  // simplified from the traditional script. "C", "POSIX", an empty or unknown code give
  // "Unknown".
  static std::string LanguageNameOfLocale(std::string_view locale);

  // The device the game uses; the desktop until a test installs another.
  static Device& Current();
  static void SetCurrent(std::shared_ptr<Device> device);

 protected:
  virtual bool Open(const std::string& url) = 0;
  // A device without a share sheet refuses every share.
  virtual bool OpenShareSheet(const ShareRequest&) { return false; }
  // A device without a file manager opens no folder.
  virtual bool ShowFolder(const std::filesystem::path&) { return false; }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> urls_;
  std::vector<ShareRequest> shares_;
  std::vector<std::filesystem::path> folders_;
  std::atomic<bool> developmentBuild_;
  bool internetReachable_ = false;
  std::atomic<bool> quitRequested_{false};
};

// A desktop Linux machine.
class DesktopDevice : public Device {
 public:
  // The identifier is kept in dataFolder; an empty one means Paths::DataFolder().
  explicit DesktopDevice(std::filesystem::path dataFolder = {});

  std::string DeviceUniqueIdentifier() override;
  int SystemMemorySize() const override;
  std::string DeviceModel() const override;
  std::string OperatingSystem() const override;
  std::string PlatformName() const override { return "LinuxPlayer"; }
  // The override when one is set, else from the first set of LC_ALL, LC_MESSAGES and LANG,
  // read at each call.
  std::string SystemLanguage() const override;
  // A system language name ("Arabic") that every desktop device reports instead of the
  // locale's, for a run started in another language; empty clears it.
  static void OverrideSystemLanguage(std::string name);
  // The name the front end set (it knows the renderer once its window is up); until then
  // the kernel's driver of the first display card with its PCI ids ("i915 (8086:9a49)").
  std::string GraphicsDeviceName() const override;
  void SetGraphicsDeviceName(std::string name);

  // When off, an openable URL is accepted and logged but no browser is started (tests).
  void SetLaunchEnabled(bool on) { launchEnabled_ = on; }

  // The file name of the identifier in the data folder.
  static constexpr const char* identifierFileName = "device-id";

 protected:
  bool Open(const std::string& url) override;
  // The desktop has no share sheet: the share is logged (its file only) and refused.
  bool OpenShareSheet(const ShareRequest& request) override;
  // An existing absolute folder only, handed to xdg-open.
  bool ShowFolder(const std::filesystem::path& folder) override;

 private:
  // Starts xdg-open on the argument, never through a shell; reaped aside.
  static bool Launch(const std::string& argument);

  std::filesystem::path dataFolder_;
  std::mutex idMutex_;
  std::string id_;
  mutable std::mutex graphicsMutex_;
  std::string graphicsDeviceName_;
  std::atomic<bool> launchEnabled_{true};
};

// A device for tests: every answer set by the test; URLs and shares are recorded, and
// nothing is opened.
class FakeDevice : public Device {
 public:
  std::string DeviceUniqueIdentifier() override { return identifier; }
  int SystemMemorySize() const override { return systemMemorySize; }
  std::string DeviceModel() const override { return model; }
  std::string OperatingSystem() const override { return operatingSystem; }
  std::string PlatformName() const override { return platformName; }
  std::string SystemLanguage() const override { return systemLanguage; }
  std::string GraphicsDeviceName() const override { return graphicsDeviceName; }

  std::string identifier = "0123456789abcdef0123456789abcdef";
  int systemMemorySize = 4096;
  std::string model = "Test Device";
  std::string operatingSystem = "Test OS 1.0";
  std::string platformName = "LinuxPlayer";
  std::string systemLanguage = "English";
  std::string graphicsDeviceName = "Test GPU";
  // What OpenURL answers.
  bool openSucceeds = true;
  // What Share answers.
  bool shareSucceeds = true;

 protected:
  bool Open(const std::string&) override { return openSucceeds; }
  bool OpenShareSheet(const ShareRequest&) override { return shareSucceeds; }
  bool ShowFolder(const std::filesystem::path&) override { return openSucceeds; }
};

}  // namespace engine
