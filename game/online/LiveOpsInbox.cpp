/*
 * Takes live-ops messages from a local folder or from the back end's title data and offers them to
 * the controller, one at a time. Update decides when to poll. Poll lets a message through only
 * while the game is loaded and no offer is running or being checked, trying the folder first. Both
 * sources end in Deliver, which validates, starts and stores the offer. A folder message is
 * delivered within the poll, while a back-end message waits in backendMessage_ until its picture
 * fetches have ended.
 */
#include "game/online/LiveOpsInbox.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Texture.h"
#include "engine/core/Time.h"
#include "engine/image/Png.h"
#include "engine/platform/Paths.h"
#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/online/LiveOpsContoller.h"
#include "game/online/ServerController.h"

namespace {

// A missing or unopenable file gives nothing, which is normal since pictures are optional. An
// empty file gives an empty vector, so it still goes to the decoder.
std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Description and header are stored as one string with '+' between them, so a plus inside either
// text would blur the split. "Buy 1+1" becomes "Buy 11".
std::string WithoutPlus(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '+'), text.end());
  return text;
}

// Splits the comma-joined history and skips empty pieces: "a,,b" gives a and b. An empty history
// gives no ids, as the single pass finds end equal to start.
std::vector<std::string> AcceptedIds() {
  std::vector<std::string> ids;
  const std::string history = DatabaseManager::GetString(Constants::LiveopsIdHistory, "");
  std::size_t start = 0;
  while (start <= history.size()) {
    std::size_t end = history.find(',', start);
    if (end == std::string::npos) end = history.size();
    if (end > start) ids.push_back(history.substr(start, end - start));
    start = end + 1;
  }
  return ids;
}

// Caches a picture that decodes; false for missing or broken bytes.
bool CachePicture(const std::optional<std::vector<std::uint8_t>>& bytes, const std::string& fileName) {
  if (!bytes) return false;
  engine::Texture texture;
  if (!engine::Png::Decode(*bytes, texture)) {
    engine::Log::Warning("A live-ops picture does not decode: " + fileName);
    return false;
  }
  return LiveOpsContoller::SaveTextureToFile(texture, fileName);
}

// Moves a message and its pictures into `folder`; a message of the same name there is
// replaced.
void MoveMessage(const std::filesystem::path& file, const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::string stem = file.stem().string();
  for (const std::string& name : {file.filename().string(), stem + "-cover.png", stem + "-icon.png"}) {
    const std::filesystem::path from = file.parent_path() / name;
    // Pictures are optional, so a message without them moves alone.
    if (!std::filesystem::exists(from, ec)) continue;
    std::filesystem::rename(from, folder / name, ec);
    if (ec) {
      engine::Log::Error(fmt::format("Could not move the live-ops file {}: {}", name, ec.message()));
      std::filesystem::remove(from, ec);  // never taken twice
    }
  }
}

}  // namespace

std::filesystem::path LiveOpsInbox::Folder(const char* sub) { return engine::Paths::DataFolder() / "LiveOps" / sub; }

// An array gives one text per element, so ["{...}"] and [{...}] both yield a single record text.
// Text that does not parse is passed on whole for the validator to judge; any other valid JSON
// gives an empty list.
std::vector<std::string> LiveOpsInbox::TextsOf(const std::string& text) {
  std::vector<std::string> texts;
  std::optional<engine::Json> parsed = engine::TryParseJson(text);
  if (!parsed) {
    texts.push_back(text);
  } else if (parsed->is_array()) {
    for (const engine::Json& element : *parsed)
      texts.push_back(element.is_string() ? element.get<std::string>() : engine::ToJsonText(element));
  }
  return texts;
}

// Pictures are found by name beside the message: sale.json goes with sale-cover.png and
// sale-icon.png. Everything is read into memory, so the files may be moved afterwards.
LiveOpsInbox::Message LiveOpsInbox::ReadFile(const std::filesystem::path& file) {
  Message message;
  std::ifstream in(file, std::ios::binary);
  message.texts = TextsOf(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
  const std::string stem = file.stem().string();
  message.cover = ReadBytes(file.parent_path() / (stem + "-cover.png"));
  message.icon = ReadBytes(file.parent_path() / (stem + "-icon.png"));
  return message;
}

bool LiveOpsInbox::Deliver(LiveOpsContoller& liveOps, const Message& message, std::string& reason) {
  if (!liveOps.JsonValidator(message.texts)) {
    reason = liveOps.validationReason.empty() ? "LiveOps Event is not live now" : liveOps.validationReason;
    // The validator has already made this record the current one, so a refusal must drop it or
    // HasRecord would stay true.
    liveOps.jsonClass.reset();
    return false;
  }
  // A copy, because its id and texts are still needed after EventInitializer has worked on
  // jsonClass.
  const LiveOpsData record = *liveOps.jsonClass;
  std::vector<std::string> ids = AcceptedIds();
  // "-1" is the value of a record without an EventId. Such records are neither looked up nor
  // remembered, so they can be accepted repeatedly.
  if (record.EventId != "-1" && std::find(ids.begin(), ids.end(), record.EventId) != ids.end()) {
    reason = "LiveOps Event " + record.EventId + " was accepted before";
    liveOps.jsonClass.reset();
    return false;
  }
  liveOps.EventInitializer();
  // Poll and FetchEnded deliver only while checkingOffer is false, so finding it true here shows
  // that the initializer started the offer.
  if (!liveOps.checkingOffer || !liveOps.HasRecord()) {
    reason = "LiveOps Event could not start";
    return false;
  }
  // Remembered only after a successful start, so an offer that failed to start can be delivered
  // again under the same id.
  if (record.EventId != "-1") {
    ids.push_back(record.EventId);
    std::string history;
    for (const std::string& id : ids) history += (history.empty() ? "" : ",") + id;
    DatabaseManager::SetString(Constants::LiveopsIdHistory, history);
  }
  liveOps.helpshiftButtonText = record.ButtonText;
  DatabaseManager::SetString(Constants::HelpshiftButton, record.ButtonText);
  DatabaseManager::SetString(Constants::LiveOpsJsonData, WithoutPlus(record.Description) + "+" + WithoutPlus(record.Header));
  // The image wait reads these flags. A picture that is missing or broken leaves its flag false,
  // and the offer is then shown without it once the wait's 30 seconds are over.
  liveOps.coverDownloaded = CachePicture(message.cover, "CoverImage");
  liveOps.iconImageDownloaded = CachePicture(message.icon, "IconImage");
  return true;
}

bool LiveOpsInbox::PollFolder(LiveOpsContoller& liveOps) {
  const std::filesystem::path inbox = Folder("inbox");
  std::error_code ec;
  if (!std::filesystem::is_directory(inbox, ec)) return false;
  std::optional<std::filesystem::path> oldest;
  std::filesystem::file_time_type oldestTime{};
  for (const auto& entry : std::filesystem::directory_iterator(inbox, ec)) {
    if (!entry.is_regular_file(ec) || entry.path().extension() != ".json") continue;
    const auto time = entry.last_write_time(ec);
    // Oldest write time first; equal times fall back to path order, so the choice does not depend
    // on how the directory is listed.
    if (!oldest || time < oldestTime || (time == oldestTime && entry.path() < *oldest)) {
      oldest = entry.path();
      oldestTime = time;
    }
  }
  if (!oldest) return false;
  std::string reason;
  const bool accepted = Deliver(liveOps, ReadFile(*oldest), reason);
  if (accepted) {
    engine::Log::Info("Live-ops offer taken from " + oldest->filename().string());
    MoveMessage(*oldest, Folder("done"));
  } else {
    engine::Log::Warning(fmt::format("Live-ops message {} refused: {}", oldest->filename().string(), reason));
    // A refused message leaves the inbox too, otherwise it would stay the oldest and block those
    // behind it.
    MoveMessage(*oldest, Folder("rejected"));
  }
  return accepted;
}

bool LiveOpsInbox::Poll() {
  // Reset before the checks, so a poll that finds the game busy also waits a full interval.
  sinceLastPoll_ = 0.0;
  if (!GameController::HasSharedInstance()) return false;
  GameController& game = GameController::SharedInstance();
  LiveOpsContoller* liveOps = game.gameLoaded ? game.liveOpsContoller.Get() : nullptr;
  if (!liveOps || fetching_ || liveOps->IsOfferAvailable() || liveOps->checkingOffer) return false;
  // True only for an accepted folder message: PollBackend answers false even when it starts a
  // delivery.
  return PollFolder(*liveOps) || PollBackend();
}

bool LiveOpsInbox::PollBackend() {
  if (!ServerController::HasSharedInstance()) return false;
  ServerController& server = ServerController::SharedInstance();
  const auto& titleData = server.TitleData();
  auto it = titleData.find(kTitleDataKey);
  // The last taken text is remembered, so an unchanged title-data entry is not delivered at each
  // poll, even if it was refused.
  if (it == titleData.end() || it->second.empty() || it->second == takenBackendText_) return false;
  takenBackendText_ = it->second;
  backendMessage_ = Message{TextsOf(it->second), std::nullopt, std::nullopt};
  // Each picture's title-data key holds its content path; a picture not published is left out.
  std::vector<std::pair<std::string, std::optional<std::vector<std::uint8_t>>*>> fetches;
  // The slots point into backendMessage_, which must stay in place until the fetches end;
  // fetching_ keeps a later poll from replacing it.
  for (auto [key, slot] : {std::pair{kCoverContent, &backendMessage_.cover}, std::pair{kIconContent, &backendMessage_.icon}})
    if (auto path = titleData.find(key); path != titleData.end() && !path->second.empty())
      fetches.emplace_back(path->second, slot);
  fetching_ = true;
  // The extra one is held by this method and released by the FetchEnded call after the loop. Two
  // pictures give 3, so callbacks that answer at once cannot deliver before both fetches are
  // started; with no pictures that final call delivers immediately.
  pendingFetches_ = int(fetches.size()) + 1;
  engine::Handle<LiveOpsInbox> self(this);
  for (const auto& fetch : fetches) {
    const std::string& content = fetch.first;
    server.FetchContent(
        content,
        [self, slot = fetch.second, content](bool ok, const std::string& bytes, const std::string& error) {
          LiveOpsInbox* inbox = self.Get();
          // The inbox may be gone when the answer arrives. The slot lies inside it, so this check
          // must come before the write.
          if (!inbox) return;
          if (ok)
            *slot = std::vector<std::uint8_t>(bytes.begin(), bytes.end());
          else
            engine::Log::Warning(fmt::format("The live-ops picture {} was not fetched: {}", content, error));
          inbox->FetchEnded();
        },
        this);
  }
  FetchEnded();
  return false;
}

void LiveOpsInbox::FetchEnded() {
  if (--pendingFetches_ > 0) return;
  fetching_ = false;
  Message message = std::move(backendMessage_);
  backendMessage_ = {};
  if (!GameController::HasSharedInstance()) return;
  LiveOpsContoller* liveOps = GameController::SharedInstance().liveOpsContoller.Get();
  // Checked again because an offer may have started while the pictures were being fetched.
  if (!liveOps || liveOps->IsOfferAvailable() || liveOps->checkingOffer) {
    takenBackendText_.clear();  // taken again at a later poll
    return;
  }
  std::string reason;
  if (Deliver(*liveOps, message, reason))
    engine::Log::Info("Live-ops offer taken from the back end");
  else
    engine::Log::Warning("The back end's live-ops message was refused: " + reason);
}

void LiveOpsInbox::Update() {
  const bool loaded = GameController::HasSharedInstance() && GameController::SharedInstance().gameLoaded;
  if (!loaded) {
    // Forgetting the load makes the first update after the next one poll at once.
    loadedSeen_ = false;
    return;
  }
  sinceLastPoll_ += engine::Time::UnscaledDeltaTime();
  if (!loadedSeen_ || resumed_ || sinceLastPoll_ >= kPollSeconds) {
    loadedSeen_ = true;
    resumed_ = false;
    Poll();
  }
}

void LiveOpsInbox::OnApplicationPause(bool paused) {
  // Only a flag is set; the poll itself runs in the next Update that finds the game loaded.
  if (!paused) resumed_ = true;
}
