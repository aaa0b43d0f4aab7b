/*
 * Decides whether the installed version is too old and sends the player to a store page. The
 * constructor loads the saved versions over built-in defaults, the status check parses all three
 * texts into number lists and compares them, and the dialog call passes that verdict to the view.
 * Opening the page ends the program, whether or not an address was found. The joined-digits
 * integer form is separate and takes no part in the verdict.
 */
#include "game/core/GameVersionController.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "engine/objects/Engine.h"
#include "engine/platform/Device.h"
#include "game/core/DatabaseManager.h"
#include "game/core/TableCells.h"
#include "game/online/ServerController.h"
#include "game/ui/View.h"
#include "game/ui/ViewController.h"

// The store page the back end names, once its title data has come.
std::function<std::string()> GameVersionController::backEndStoreLink = [] {
  // Runs when the link is asked for, not when this static is initialised, so it reads the address
  // current at that moment.
  return ServerController::SharedInstance().AppRatingURL();
};

namespace {

// Returns a view into the caller's text, which must outlive it; a text of nothing but blanks gives
// an empty view.
std::string_view Trimmed(std::string_view str) {
  const auto first = str.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = str.find_last_not_of(" \t\r\n");
  return str.substr(first, last - first + 1);
}

bool IsHttps(std::string_view url) {
  constexpr std::string_view scheme = "https://";
  // Refuses a bare scheme with nothing after it, and keeps the indexing below within the text.
  if (url.size() <= scheme.size()) return false;
  for (std::size_t i = 0; i < scheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
  return engine::Device::IsOpenableURL(url);
}

}  // namespace

GameVersionController::GameVersionController() : myVersionString(engine::Device::ApplicationVersion()) {
  // Without a saved key the member default of 1.0.0 stays, so an installed 1.0.0 or later is asked
  // for nothing.
  if (DatabaseManager::HasKey("MinVersionStringKey"))
    minVersionString = DatabaseManager::GetString("MinVersionStringKey", minVersionString);
  if (DatabaseManager::HasKey("LiveVersionStringKeyValue"))
    liveVersionString = DatabaseManager::GetString("LiveVersionStringKeyValue", liveVersionString);
  if (DatabaseManager::HasKey("GameUpdateURLKey")) liveGameUrl = DatabaseManager::GetString("GameUpdateURLKey", "");
}

int GameVersionController::GetMyVersion() const { return VersionStringToInt(myVersionString); }

GameUpdateStatus GameVersionController::GetUpdateStatus() const {
  const auto mine = ParseVersion(myVersionString);
  const auto min = ParseVersion(minVersionString);
  const auto live = ParseVersion(liveVersionString);
  if (!mine || !min || !live) {
    engine::Log::Error("Version gate: a version is not digits and dots (installed \"" + myVersionString +
                       "\", minimum \"" + minVersionString + "\", live \"" + liveVersionString +
                       "\"); no update is asked for");
    return GameUpdateStatus::Latest;
  }
  // The minimum is tested first because a version below both must be forced. Installed 1.1.0 with
  // minimum 1.2.0 and live 1.3.0 gives ForceUpdate; with minimum 1.0.0 it gives SuggestUpdate.
  if (CompareVersions(*mine, *min) < 0) return GameUpdateStatus::ForceUpdate;
  if (CompareVersions(*mine, *live) < 0) return GameUpdateStatus::SuggestUpdate;
  return GameUpdateStatus::Latest;
}

int GameVersionController::VersionStringToInt(std::string_view str) {
  std::string digits;
  // Joining the digits loses the part boundaries, so the results do not sort as versions: "1.1.0"
  // gives 110 but "1.0.10" gives 1010.
  for (char c : Trimmed(str))
    if (c != '.') digits += c;
  try {
    return TableCells::ToInt(digits);
  } catch (const std::exception&) {
    return 0;  // a published version that is not a number never blocks the game
  }
}

std::optional<std::vector<std::uint64_t>> GameVersionController::ParseVersion(std::string_view str) {
  str = Trimmed(str);
  if (str.empty()) return std::nullopt;
  std::vector<std::uint64_t> parts;
  std::size_t start = 0;
  for (;;) {
    // The last part has no dot after it, so the end of the text stands in. For "10.2" the dots
    // fall at 2 and then 4, giving 10 and 2.
    const std::size_t dot = std::min(str.find('.', start), str.size());
    const std::string_view part = str.substr(start, dot - start);
    // An empty part comes from a leading, trailing or doubled dot, so "1." and "1..2" are both
    // refused.
    if (part.empty() || !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (error != std::errc() || end != part.data() + part.size()) return std::nullopt;  // too long a number
    parts.push_back(value);
    if (dot == str.size()) return parts;
    start = dot + 1;
  }
}

int GameVersionController::CompareVersions(const std::vector<std::uint64_t>& a, const std::vector<std::uint64_t>& b) {
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    // Padding with 0 makes "1.2" equal to "1.2.0". The values are compared, not subtracted, since
    // an unsigned difference would wrap around.
    const std::uint64_t x = i < a.size() ? a[i] : 0, y = i < b.size() ? b[i] : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

void GameVersionController::ShowUpdateDialog(GameUpdateStatus gameUpdateStatus) {
  // Set before the view is created, so code that runs during creation already sees the dialog as
  // shown.
  isDialogShown = true;
  ViewController::Instance().CreateView(
      ViewController::GetViewModel(View::GameUpdateView, ViewTransition::BounceView, ViewObject(gameUpdateStatus)));
}

void GameVersionController::OpenAppURL() const {
  // The saved address comes from the back end's title data; only a secure web page opens.
  std::string url = IsHttps(liveGameUrl) ? liveGameUrl : std::string();
  // The function is tested before the call because calling an empty std::function throws.
  if (url.empty() && backEndStoreLink) url = backEndStoreLink();
  if (!url.empty()) engine::Device::Current().OpenURL(url);
  else engine::Log::Warning("No store page to open for the update");
  engine::Engine::Instance().Quit();
}
