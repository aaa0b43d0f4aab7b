#pragma once
// Where live-ops offers come from. The inbox polls when the game has loaded, after each
// resume and every 60 seconds of real time, and takes a message only while no offer is
// available and none is starting:
//
// - files: the oldest "*.json" in "LiveOps/inbox" of the data folder, a JSON array whose one
//   element is the record (a string as it stands, an object as its JSON text), with optional
//   pictures "NAME-cover.png" and "NAME-icon.png" beside it. The message then moves to
//   "LiveOps/done", or to "LiveOps/rejected" with the reason logged.
//
// - the back end: the title data's "LiveOpsMessage" (that array as text), taken once per
//   text; its pictures are the content files whose paths the title data holds under
//   "LiveOpsCoverImage" and "LiveOpsIconImage", fetched before the message is handed on (a
//   picture not published, or whose fetch fails, is left out).
//
// A taken message goes through the controller's validator and acceptance; its caption and
// texts are stored for the view, and pictures that decode are cached so the offer shows
// them at the image wait's next check.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/objects/Component.h"

class LiveOpsContoller;

class LiveOpsInbox : public engine::Component {
 public:
  static constexpr double kPollSeconds = 60.0;

  // One message and the bytes of its pictures, as a source hands them over.
  struct Message {
    std::vector<std::string> texts;
    std::optional<std::vector<std::uint8_t>> cover, icon;
  };

  // Checks the sources once (nothing while an offer is on or starting, or before the game
  // has loaded). True when a message was taken and accepted.
  bool Poll();

  // Validates and accepts a message. False, with `reason`, when it is refused: invalid, not
  // live now, or its "EventId" already accepted once.
  static bool Deliver(LiveOpsContoller& liveOps, const Message& message, std::string& reason);

  // The message a file holds; its pictures are read beside it.
  static Message ReadFile(const std::filesystem::path& file);
  // The texts of a message's array; a text that is not JSON is kept as the one text, so
  // the validator refuses it.
  static std::vector<std::string> TextsOf(const std::string& array);

  static constexpr const char* kTitleDataKey = "LiveOpsMessage";
  static constexpr const char* kCoverContent = "LiveOpsCoverImage";
  static constexpr const char* kIconContent = "LiveOpsIconImage";

  // Whether the back end's message is being fetched.
  bool Fetching() const { return fetching_; }
  // "LiveOps/<sub>" of the data folder.
  static std::filesystem::path Folder(const char* sub);

 protected:
  void Update() override;
  void OnApplicationPause(bool paused) override;

 private:
  bool PollFolder(LiveOpsContoller& liveOps);
  bool PollBackend();
  void FetchEnded();

  bool fetching_ = false;
  int pendingFetches_ = 0;
  std::string takenBackendText_;
  Message backendMessage_;

  bool loadedSeen_ = false;
  bool resumed_ = false;
  double sinceLastPoll_ = 0.0;
};
