// The marrowby executable: the desktop front end, or a headless run at a fixed frame rate
// for tests, benchmarks and scripted play.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <exception>
#include <iostream>
#include <string>
#include <system_error>
#include <utility>

#include <CLI/CLI.hpp>

#include "app/FrontEnd.h"
#include "engine/net/BackendTransport.h"
#include "engine/platform/Device.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlatformSignIn.h"
#include "game/core/Configs.h"
#include "game/online/CVAnalyticsRequestDelegate.h"
#include "game/online/ServerController.h"

namespace {

// "WxH" with both sides from 1 to 8192.
bool ParseSize(const std::string& text, int& width, int& height) {
  auto x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  try {
    std::size_t used = 0;
    int w = std::stoi(text.substr(0, x), &used);
    if (used != x) return false;
    int h = std::stoi(text.substr(x + 1), &used);
    if (used != text.size() - x - 1) return false;
    if (w < 1 || h < 1 || w > 8192 || h > 8192) return false;
    width = w;
    height = h;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// The longest run a launch asks for: beyond it the frame count of a headless run would no
// longer be exact.
constexpr double kMaxSeconds = 1e7;

// A finite decimal number of seconds from 0 to kMaxSeconds ("nan", "inf" and "1e308" are
// refused, as the frame count is computed from it).
bool ParseSeconds(const std::string& text, double& seconds) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  if (ec != std::errc() || ptr != end || !std::isfinite(value) || value < 0 || value > kMaxSeconds) return false;
  seconds = value;
  return true;
}

// A share from 0 to 1 in decimal ("0.25", "1", "5e-1"); "nan", "0x1" and "1.5" are refused.
bool ParseShare(const std::string& text, double& share) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  if (ec != std::errc() || ptr != end || !std::isfinite(value) || value < 0 || value > 1) return false;
  share = value;
  return true;
}

// Decimal digits only, within the seed's 64 bits: "-1", "1.5" and "1e23" are refused, never
// wrapped or rounded into another seed.
bool ParseSeed(const std::string& text, std::uint64_t& seed) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return false;
  seed = value;
  return true;
}

// A platform account name as the back end takes it: 1 to 64 bytes, none of them a control
// character.
bool IsAccountName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (const unsigned char c : name)
    if (c < 0x20 || c == 0x7F) return false;
  return true;
}

// The system language a game language code stands for ("AR" -> "Arabic").
std::string SystemLanguageOfCode(const std::string& code) {
  static const std::pair<const char*, const char*> kNames[] = {
      {"EN", "English"}, {"DE", "German"},  {"RU", "Russian"},           {"PT", "Portuguese"}, {"PL", "Polish"},
      {"ES", "Spanish"}, {"FR", "French"},  {"ZH", "ChineseSimplified"}, {"JP", "Japanese"},   {"AR", "Arabic"},
  };
  for (const auto& [c, name] : kNames)
    if (code == c) return name;
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  app::LaunchOptions options;
  std::string size, window, seconds, adsFail, errorQueueUrl, systemLanguage, backend = "local", platformAccount;
  std::string seed = std::to_string(options.seed);
  CLI::App cli{"Marrowby, an idle farm game"};
  cli.add_flag("--headless", options.headless, "Run without a window, as fast as the machine allows");
  cli.add_option("--scene", options.scene, "The scene to load (default: the game's first, else EngineDemo)");
  CLI::Option* secondsOption =
      cli.add_option("--seconds", seconds, "Seconds to run (headless: game seconds after the script), 0 to 10000000");
  cli.add_option("--fps", options.fps, "Frames per second of the headless run")
      ->check(CLI::Range(1, 1000))
      ->capture_default_str();
  cli.add_option("--script", options.script, "Headless: a script of scripted input to play");
  cli.add_option("--screenshot", options.screenshot, "Headless: draw the last frame into this PNG");
  cli.add_option("--size", size, "Headless: the picture size, WxH (default 740x960)");
  cli.add_option("--window", window, "Desktop: the window size, WxH (default 555x720)");
  cli.add_option("--seed", seed, "The seed of the game's random source, a whole number from 0 to 2^64-1")
      ->capture_default_str();
  cli.add_option("--now", options.now, "Headless: the wall clock at the start, local YYYY-MM-DDTHH:MM:SS or UTC YYYY-MM-DDTHH:MM:SSZ");
  cli.add_option("--data-dir", options.dataDir, "The player's data folder (default: $XDG_DATA_HOME/marrowby)");
  cli.add_option("--share-dir", options.shareDir,
                 "Where shared pictures and their texts are copied (default: Shared in the data folder)");
  cli.add_option("--assets", options.assetsDir, "The assets folder (default: beside the executable)");
  cli.add_option("--backend", backend,
                 "The back end: local (none; the start goes on after its first check), stall (never answers), or "
                 "a server's address: http to this machine (127.0.0.1, [::1], localhost), else https")
      ->capture_default_str();
  CLI::Option* accountOption = cli.add_option("--platform-account", platformAccount,
                 "The platform account to sign in with at the back end (made on first use); its password is "
                 "read from MARROWBY_PLATFORM_PASSWORD");
  cli.add_option("--ads", options.ads,
                 "The ads network: sim (simulated adverts; the window's default) or nofill (no ad ever loads; "
                 "the headless default)")
      ->check(CLI::IsMember({"sim", "nofill"}));
  CLI::Option* adsFailOption =
      cli.add_option("--ads-fail", adsFail, "The share of simulated ad loads that fail, 0 to 1 (default 0)");
  cli.add_option("--system-language", systemLanguage,
                 "Start as if the system spoke this language: EN, DE, RU, PT, PL, ES, FR, ZH, JP or AR");
  cli.add_option("--error-queue-url", errorQueueUrl,
                 "Where error reports are posted, an https address, or http to this machine "
                 "(default: the stored one, else none)");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version end well; any other usage fault is refused as the checks below are.
    const int code = cli.exit(e);
    return code == 0 ? 0 : 2;
  }

  if (secondsOption->count() > 0 && !ParseSeconds(seconds, options.seconds)) {
    std::cerr << "marrowby: --seconds takes a number of seconds from 0 to 10000000\n";
    return 2;
  }
  if (adsFailOption->count() > 0 && !ParseShare(adsFail, options.adsFail)) {
    std::cerr << "marrowby: --ads-fail takes a share of the loads from 0 to 1\n";
    return 2;
  }
  if (!ParseSeed(seed, options.seed)) {
    std::cerr << "marrowby: --seed takes a whole number from 0 to 18446744073709551615\n";
    return 2;
  }

  if (!size.empty() && !ParseSize(size, options.width, options.height)) {
    std::cerr << "marrowby: --size takes WxH, e.g. 740x960\n";
    return 2;
  }
  if (!window.empty() && !ParseSize(window, options.windowWidth, options.windowHeight)) {
    std::cerr << "marrowby: --window takes WxH, e.g. 555x720\n";
    return 2;
  }
  // The address itself is not echoed: it may carry a key.
  if (!errorQueueUrl.empty() && !CVAnalyticsRequestDelegate::IsReportAddress(errorQueueUrl)) {
    std::cerr << "marrowby: --error-queue-url takes an https address, or http to 127.0.0.1, [::1] or localhost\n";
    return 2;
  }
  // Neither the address nor the account is echoed.
  const bool backendAtAddress = backend != "local" && backend != "stall";
  if (backendAtAddress && !engine::BackendTransport::IsAllowedBaseUrl(backend)) {
    std::cerr << "marrowby: --backend takes local, stall, an http address on this machine (127.0.0.1, [::1], "
                 "localhost) or an https address\n";
    return 2;
  }
  if (accountOption->count() > 0 && !IsAccountName(platformAccount)) {
    std::cerr << "marrowby: --platform-account takes a name of 1 to 64 printable characters\n";
    return 2;
  }
  if (!systemLanguage.empty()) {
    const std::string name = SystemLanguageOfCode(systemLanguage);
    if (name.empty()) {
      std::cerr << "marrowby: --system-language takes EN, DE, RU, PT, PL, ES, FR, ZH, JP or AR\n";
      return 2;
    }
    engine::DesktopDevice::OverrideSystemLanguage(name);
  }
  if (!options.dataDir.empty()) engine::Paths::SetDataFolder(options.dataDir);
  if (!options.assetsDir.empty()) engine::Paths::SetAssetsFolder(options.assetsDir);

  // A launch starts from the compiled settings; the stored ones are read as features load.
  Configs::ResetStatics();
  ServerController::SetLaunchRillwatchURL(errorQueueUrl);
  // A server's address: the game's calls go there, and the device counts as online.
  std::shared_ptr<engine::BackendTransport> transport;
  if (backendAtAddress) {
    transport = std::make_shared<engine::HttpBackendTransport>();
    transport->Configure(backend, ServerController::titleId);
    engine::BackendTransport::SetCurrent(transport);
    options.backendConfigured = true;
    ServerController::SetBackend(ServerController::Backend::Url, backend);
  } else {
    ServerController::SetBackend(backend == "stall" ? ServerController::Backend::Stall : ServerController::Backend::Offline);
  }
  if (!platformAccount.empty())
    engine::PlatformSignIn::SetCurrent(std::make_shared<engine::BackendPlatformSignIn>(platformAccount, transport));
  app::RegisterScenes();
  int code = 1;
  try {
    code = options.headless ? app::RunHeadless(options) : app::RunDesktop(options);
  } catch (const std::exception& e) {
    std::cerr << "marrowby: " << e.what() << "\n";
  }
  // Calls still in flight are dropped with the transport, whose worker stops.
  engine::PlatformSignIn::SetCurrent(nullptr);
  engine::BackendTransport::SetCurrent(nullptr);
  return code;
}
