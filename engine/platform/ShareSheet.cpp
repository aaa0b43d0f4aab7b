/*
 * Shares a picture with its text by writing both into a folder, or pretends to for tests. Share
 * settles an Outcome first and then hands it to PostAnswer, which records it and runs the caller's
 * answer from the main-thread queue, not inside the call. Failures follow the same path with ok
 * false, so the caller is answered either way. The mutex protects only the choice of the installed
 * sheet.
 */
#include "engine/platform/ShareSheet.h"

#include <fmt/format.h>

#include <mutex>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"

namespace engine {

namespace {

std::mutex& CurrentMutex() {
  static std::mutex mutex;
  return mutex;
}
std::shared_ptr<ShareSheet>& Installed() {
  static std::shared_ptr<ShareSheet> sheet;
  return sheet;
}

// Keeps a throwing answer from reaching the code that drains the main-thread queue.
void RunAnswer(const ShareSheet::Answer& answer, bool shared) {
  if (!answer) return;
  try {
    answer(shared);
  } catch (...) {
    Log::CurrentException();
  }
}

// More shares in one second than this are refused rather than searched for a free name.
constexpr int kMaxSharesPerSecond = 1000;

}  // namespace

ShareSheet& ShareSheet::Current() {
  std::lock_guard lock(CurrentMutex());
  // Built on first use, and again after SetCurrent was given null.
  if (!Installed()) Installed() = std::make_shared<FolderShareSheet>();
  return *Installed();
}

void ShareSheet::SetCurrent(std::shared_ptr<ShareSheet> sheet) {
  std::lock_guard lock(CurrentMutex());
  Installed() = std::move(sheet);
}

void ShareSheet::PostAnswer(Outcome outcome, Answer answer) {
  MainThread::Post([weak = std::weak_ptr<int>(alive_), this, outcome = std::move(outcome), answer = std::move(answer)] {
    // If the sheet has been destroyed, only the recording is skipped; the caller still gets the
    // answer. Recording first lets the answer see its own outcome in the list.
    if (!weak.expired()) outcomes_.push_back(outcome);
    RunAnswer(answer, outcome.ok);
  });
}

// --- the folder ----------------------------------------------------------------------------

FolderShareSheet::FolderShareSheet(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path FolderShareSheet::Folder() const {
  // Worked out at each call, so the default follows the current data folder.
  return folder_.empty() ? Paths::DataFolder() / kDefaultFolderName : folder_;
}

std::string FolderShareSheet::BaseName(int year, int month, int day, int hour, int minute, int second, int n) {
  // Padding keeps the time at a fixed width: 9:07:02 becomes 090702. The counter is not padded, so
  // 10 sorts before 2 as text.
  return fmt::format("Marrowby-{:04}{:02}{:02}-{:02}{:02}{:02}-{}", year, month, day, hour, minute, second, n);
}

void FolderShareSheet::Share(const std::string& path, const std::string& subject, const std::string& text,
                             const std::string&, const std::string&, Answer answer) {
  Files& files = Files::Current();
  const std::filesystem::path folder = Folder();
  Outcome outcome{std::string(), subject, false};
  // The texts may carry links with the player's attribution: only file names are logged.
  try {
    // Thrown so that this takes the same logging and answering path as a failed copy.
    if (path.empty() || !files.FileExists(path)) throw FileError(path, "no file to share");
    // Read once, so all the names tried belong to the same second.
    const DateTime now = DateTime::Now();
    std::string base;
    for (int n = 1; n <= kMaxSharesPerSecond && base.empty(); ++n) {
      std::string name = BaseName(now.Year(), now.Month(), now.Day(), now.Hour(), now.Minute(), now.Second(), n);
      // Both names must be free: if 1 has a picture and 2 only a text, the share takes 3. A lone
      // leftover file is therefore not overwritten.
      if (!files.Exists(folder / (name + ".png")) && !files.Exists(folder / (name + ".txt"))) base = std::move(name);
    }
    if (base.empty()) throw FileError(folder, "no free share name this second");
    // Set before the copy, so the handler below knows which file to remove even when the copy
    // stops halfway. While it is empty, there is nothing to take back.
    outcome.file = base + ".png";
    files.Copy(path, folder / outcome.file);
    files.WriteText(folder / (base + ".txt"), subject + "\n\n" + text);
    // Reached only when both the picture and the text are written.
    outcome.ok = true;
    Log::Infof("shared \"{}\" into {}", std::filesystem::path(path).filename().string(), (folder / outcome.file).string());
  } catch (const std::exception& error) {
    Log::Warningf("share failed: {}", error.what());
    // A picture without its text is no share: take it back.
    if (!outcome.file.empty()) {
      try {
        // A failed delete is swallowed because the picture may never have been created, and the
        // answer must still be posted.
        files.Delete(folder / outcome.file);
      } catch (const std::exception&) {
      }
      outcome.file.clear();
    }
  }
  if (outcome.ok && openFolder_) Device::Current().OpenFolder(folder);
  PostAnswer(std::move(outcome), std::move(answer));
}

// --- the fake ------------------------------------------------------------------------------

void FakeShareSheet::Share(const std::string& path, const std::string& subject, const std::string& text,
                           const std::string& type, const std::string& authority, Answer answer) {
  requests.push_back({path, subject, text, type, authority});
  Outcome outcome{std::filesystem::path(path).filename().string(), subject, succeeds};
  // A held share is neither recorded nor answered until Release; clearing the flag alone does not
  // send it.
  if (hold) {
    held_.emplace_back(std::move(outcome), std::move(answer));
    return;
  }
  PostAnswer(std::move(outcome), std::move(answer));
}

void FakeShareSheet::Release() {
  // Moved out first, so held_ is empty before anything is posted. The answers are posted in the
  // order of the requests and run later, not inside this call.
  auto held = std::move(held_);
  held_.clear();
  for (auto& [outcome, answer] : held) PostAnswer(std::move(outcome), std::move(answer));
}

}  // namespace engine
