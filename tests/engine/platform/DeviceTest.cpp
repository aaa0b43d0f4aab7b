/*
 * Pins down what the desktop device and its fake promise: an identifier stored in a data folder,
 * facts about the machine, which links and folders may be opened, what is logged about a link, the
 * record of requests, and the replaceable current device. Tests that feed the desktop device
 * acceptable links or folders turn launching off first, so that no browser or file manager starts.
 * The exception points PATH at an empty folder to make the launch itself fail.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <regex>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/PlatformTestFolders.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact, line ending included. A file that cannot be opened reads as
// an empty string.
std::string ReadRaw(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// regex_match has to cover the whole string, so capitals, a trailing newline or a 33rd digit make
// it fail.
bool LooksLikeIdentifier(const std::string& id) { return std::regex_match(id, std::regex("[0-9a-f]{32}")); }

TEST(DesktopDevice, IdentifierIsKeptInTheDataFolderAcrossRuns) {
  platformtest::TempFolder temp;
  // Each temporary device stands for one run of the game. It is gone at the end of its statement,
  // so the next one has to find the identifier again through the data folder.
  std::string first = engine::DesktopDevice(temp.Path()).DeviceUniqueIdentifier();
  EXPECT_TRUE(LooksLikeIdentifier(first)) << first;
  EXPECT_EQ(engine::DesktopDevice(temp.Path()).DeviceUniqueIdentifier(), first);
  EXPECT_EQ(ReadRaw(temp / engine::DesktopDevice::identifierFileName), first + "\n");

  // Another folder must give another identifier, which rules out one derived from the machine or
  // shared by the whole process.
  platformtest::TempFolder other;
  EXPECT_NE(engine::DesktopDevice(other.Path()).DeviceUniqueIdentifier(), first);
}

TEST(DesktopDevice, UnusableStoredIdentifierIsReplaced) {
  // Each value is unusable in its own way: empty, not hexadecimal, the right length of 32 but
  // ending in Z, only 16 digits, and binary bytes. The explicit length of 5 keeps the NUL inside
  // the last string, where a plain C string would end.
  for (const std::string& stored : std::vector<std::string>{"", "garbage", "0123456789abcdef0123456789abcdeZ", "0123456789abcdef",
                             std::string("\xEF\xBB\xBF\x00\x01", 5)}) {
    platformtest::TempFolder temp;
    fs::path file = temp / engine::DesktopDevice::identifierFileName;
    // The stream is a temporary, so the file is flushed and closed before the device reads it.
    std::ofstream(file, std::ios::binary) << stored;
    std::string id = engine::DesktopDevice(temp.Path()).DeviceUniqueIdentifier();
    EXPECT_TRUE(LooksLikeIdentifier(id)) << id;
    // The replacement must be written back as well as returned, or the next run would make yet
    // another one.
    EXPECT_EQ(ReadRaw(file), id + "\n");
    EXPECT_EQ(engine::DesktopDevice(temp.Path()).DeviceUniqueIdentifier(), id);
  }
  // A stored identifier in capitals (edited by hand) is the same identifier, not garbage.
  platformtest::TempFolder temp;
  // The surrounding blanks and the carriage return must be trimmed too before the 32 digits are
  // judged.
  std::ofstream(temp / engine::DesktopDevice::identifierFileName) << "  0123456789ABCDEF0123456789ABCDEF\r\n";
  EXPECT_EQ(engine::DesktopDevice(temp.Path()).DeviceUniqueIdentifier(), "0123456789abcdef0123456789abcdef");
}

TEST(DesktopDevice, UnwritableDataFolderStillGivesOneIdentifierForTheRun) {
  platformtest::TempFolder temp;
  // A plain file standing where the data folder should be blocks writing even for root, whom
  // permission bits do not stop.
  std::ofstream(temp / "file") << "in the way";
  engine::DesktopDevice device(temp / "file");
  std::string id = device.DeviceUniqueIdentifier();
  EXPECT_TRUE(LooksLikeIdentifier(id));
  // Nothing could be stored, so the second answer has to come from the device object itself.
  EXPECT_EQ(device.DeviceUniqueIdentifier(), id);
}

TEST(DesktopDevice, DescribesTheMachine) {
  engine::DesktopDevice device(fs::temp_directory_path());
  EXPECT_GT(device.SystemMemorySize(), 0);
  EXPECT_FALSE(device.DeviceModel().empty());
  // rfind with position 0 looks only at the start of the string, so this is a prefix test.
  EXPECT_EQ(device.OperatingSystem().rfind("Linux ", 0), 0u) << device.OperatingSystem();
  EXPECT_EQ(device.PlatformName(), "LinuxPlayer");
}

TEST(DesktopDevice, OpensOnlyWebAndMailLinksAndRecordsEveryRequest) {
  std::vector<std::string> warnings;
  engine::Log::HookId hook = engine::Log::AddHook([&](engine::LogType type, const std::string& message,
                                                      const std::string&) {
    if (type == engine::LogType::Warning) warnings.push_back(message);
  });
  engine::DesktopDevice device(fs::temp_directory_path());
  // With launching off, OpenURL still judges and records a link, and still answers true for one it
  // accepts.
  device.SetLaunchEnabled(false);
  struct Case {
    const char* url;
    bool opens;
  };
  // The scheme is compared without regard to case and must come first, so a leading dash, which a
  // launcher could read as an option, is refused. A scheme with nothing after it, a space, a line
  // break and an address with no scheme are refused as well.
  const Case cases[] = {
      {"https://example.com/page?q=1", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"mailto:help@example.com?subject=Marrowby!%20%7C%20Feedback", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com/file", false},
      {"-https://example.com", false},
      {"--help", false},
      {"https://", false},
      {"https://example.com/a b", false},
      {"https://example.com/\nsecond", false},
      {"", false},
      {"example.com", false},
  };
  std::vector<std::string> asked;
  for (const Case& c : cases) {
    EXPECT_EQ(device.OpenURL(c.url), c.opens) << c.url;
    EXPECT_EQ(engine::Device::IsOpenableURL(c.url), c.opens) << c.url;
    // Refused links are recorded too, so this holds for every row, the empty one included.
    EXPECT_EQ(device.LastRequestedURL(), c.url);
    asked.push_back(c.url);
  }
  // The hook writes to a local vector by reference, so it has to be removed before that vector is
  // destroyed.
  engine::Log::RemoveHook(hook);
  EXPECT_EQ(device.RequestedURLs(), asked);
  // Four of the fourteen rows open and ten are refused, which makes one warning for each refusal.
  EXPECT_EQ(warnings.size(), 10u);
}

TEST(DesktopDevice, LogsLinksWithoutTheirQueryOrFragmentButOpensThemWhole) {
  std::vector<std::string> lines;
  engine::Log::HookId hook = engine::Log::AddHook(
      [&](engine::LogType, const std::string& message, const std::string&) { lines.push_back(message); });
  engine::DesktopDevice device(fs::temp_directory_path());
  device.SetLaunchEnabled(false);
  struct Case {
    std::string url;
    std::string logged;
  };
  const Case cases[] = {
      {"mailto:help@example.com?subject=Help&body=DID%3A%200123abcd%20Playfab%20ID%3A%20A1B2C3",
       "mailto:help@example.com"},
      {"https://example.com/faq?player=A1B2C3#0123abcd", "https://example.com/faq"},
      {"https://example.com/news#0123abcd", "https://example.com/news"},
      {"https://example.com/plain", "https://example.com/plain"},
      {"ftp://example.com/file?key=0123abcd", "ftp://example.com/file"},  // refused, logged the same way
      {"javascript:alert(1)#0123abcd", "javascript:alert(1)"},
  };
  for (const Case& c : cases) {
    // Cleared for each link, so the count of one below covers this call alone.
    lines.clear();
    device.OpenURL(c.url);
    EXPECT_EQ(device.LastRequestedURL(), c.url) << "the link itself is kept whole";
    EXPECT_EQ(engine::Device::LoggedURL(c.url), c.logged);
    ASSERT_EQ(lines.size(), 1u) << c.url;
    EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
    // A line holding both the shortened link and the whole one would pass the check above; this
    // loop rules that out.
    for (const char* secret : {"0123abcd", "A1B2C3", "subject="})
      EXPECT_EQ(lines[0].find(secret), std::string::npos) << lines[0];
  }
  engine::Log::RemoveHook(hook);
}

TEST(DesktopDevice, MissingLauncherIsAFailureNotASuccess) {
  platformtest::TempFolder emptyPath;  // no xdg-open here, so nothing can start
  platformtest::ScopedEnv path("PATH", emptyPath.Path().string());
  // Launching is left on here, so OpenURL really tries to start the launcher and has to report
  // that it could not.
  engine::DesktopDevice device(fs::temp_directory_path());
  EXPECT_FALSE(device.OpenURL("https://example.com"));
}

TEST(FakeDevice, AnswersAsSetRecordsUrlsAndQuits) {
  // The test keeps its own pointer to the fake, so it can change the fields while the same object
  // answers as the current device.
  auto fake = std::make_shared<engine::FakeDevice>();
  fake->identifier = "feed";
  fake->systemMemorySize = 1024;
  engine::Device::SetCurrent(fake);
  engine::Device& device = engine::Device::Current();
  EXPECT_EQ(device.DeviceUniqueIdentifier(), "feed");
  EXPECT_EQ(device.SystemMemorySize(), 1024);
  EXPECT_EQ(device.LastRequestedURL(), "");
  EXPECT_TRUE(device.OpenURL("file:///anything"));  // the fake opens nothing, so it refuses nothing
  fake->openSucceeds = false;
  EXPECT_FALSE(device.OpenURL("https://example.com"));
  EXPECT_EQ(device.RequestedURLs(), (std::vector<std::string>{"file:///anything", "https://example.com"}));

  EXPECT_FALSE(device.QuitRequested());
  device.Quit();
  EXPECT_TRUE(device.QuitRequested());

  device.SetDevelopmentBuild(false);
  EXPECT_FALSE(device.IsDevelopmentBuild());
  device.SetDevelopmentBuild(true);
  EXPECT_TRUE(device.IsDevelopmentBuild());

  // Null brings the desktop device back. Without this the fake would stay current for later tests
  // in the same process.
  engine::Device::SetCurrent(nullptr);
  EXPECT_NE(dynamic_cast<engine::DesktopDevice*>(&engine::Device::Current()), nullptr);
}

TEST(DeviceShare, EveryShareIsRecordedWhetherTheDeviceTakesItOrNot) {
  // The link ends in a line break on purpose: the record must hold the request as it was made, not
  // a tidied copy.
  const engine::ShareRequest card{"/data/HappyEaster.gif", "Happy Easter!", "https://example.com/e\n", "image/*",
                                  "com.example.imagesharing"};
  const engine::ShareRequest textOnly{"", "Hi", "text", "text/plain", "a"};

  engine::FakeDevice fake;
  EXPECT_TRUE(fake.Share(card));
  fake.shareSucceeds = false;
  EXPECT_FALSE(fake.Share(textOnly));
  EXPECT_EQ(fake.RequestedShares(), (std::vector<engine::ShareRequest>{card, textOnly}));

  // The desktop has no share sheet: it refuses, and still records.
  engine::DesktopDevice desktop(fs::temp_directory_path());
  EXPECT_FALSE(desktop.Share(card));
  EXPECT_EQ(desktop.RequestedShares(), (std::vector<engine::ShareRequest>{card}));
}

}  // namespace

namespace {

TEST(DesktopDevice, OpensOnlyAnExistingAbsoluteFolder) {
  platformtest::TempFolder temp;
  engine::DesktopDevice device(temp.Path());
  device.SetLaunchEnabled(false);
  struct Row {
    std::filesystem::path folder;
    bool opened;
  };
  // Only the first row is both absolute and present. The second is absolute but missing, the third
  // relative.
  const Row rows[] = {{temp.Path(), true}, {temp / "missing", false}, {"relative/folder", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.folder.string());
    EXPECT_EQ(device.OpenFolder(row.folder), row.opened);
  }
  EXPECT_EQ(device.RequestedFolders().size(), 3u) << "every folder asked for is recorded";
}

}  // namespace
