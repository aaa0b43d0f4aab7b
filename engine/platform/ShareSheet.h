#pragma once
// The share sheet: hands a file and the texts that go with it to wherever the player shares
// things. Every share is answered exactly once, on the main thread at a later frame's drain
// (never inside the call): true when it was shared.
//
// FolderShareSheet is the desktop form: it copies the file into a folder the player can
// open ("Shared" in the data folder unless another is given) as
// "Marrowby-YYYYMMDD-HHMMSS-N.png" (the wall clock's local time, N counting from 1 to a
// name not yet taken) beside "Marrowby-YYYYMMDD-HHMMSS-N.txt" holding the subject, a blank
// line and the text in UTF-8; each file is written whole by a temporary file and a rename.
// It answers true when both are written, else false with a log line; after true it asks
// the device to open the folder. FakeShareSheet records the requests and answers as a test
// programmes it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class ShareSheet {
 public:
  using Answer = std::function<void(bool shared)>;

  struct Request {
    std::string path;       // the file shared
    std::string subject;
    std::string text;       // the message body
    std::string type;       // the MIME type, "image/*" for pictures
    std::string authority;  // who lends the file to the target (a file provider's name)
    bool operator==(const Request&) const = default;
  };

  // One share as it ended: the file it made (its name in the folder; empty when none),
  // the subject and the answer. Filled when the answer is given.
  struct Outcome {
    std::string file;
    std::string subject;
    bool ok = false;
    bool operator==(const Outcome&) const = default;
  };

  virtual ~ShareSheet() = default;

  // `answer` may be empty; it is called once, at a later drain, with the share's result.
  virtual void Share(const std::string& path, const std::string& subject, const std::string& text,
                     const std::string& type, const std::string& authority, Answer answer) = 0;

  // The shares answered so far, oldest first (main thread).
  const std::vector<Outcome>& Outcomes() const { return outcomes_; }

  // The sheet the game uses: a FolderShareSheet on the data folder until a front end or a
  // test installs another. Null restores it.
  static ShareSheet& Current();
  static void SetCurrent(std::shared_ptr<ShareSheet> sheet);

 protected:
  // Posts the answer and its outcome to the next drain. Safe while the sheet is gone: the
  // outcome is then dropped, the answer still runs.
  void PostAnswer(Outcome outcome, Answer answer);

 private:
  std::vector<Outcome> outcomes_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class FolderShareSheet : public ShareSheet {
 public:
  static constexpr const char* kDefaultFolderName = "Shared";

  // An empty folder: "Shared" in the data folder, worked out at each share.
  explicit FolderShareSheet(std::filesystem::path folder = {});

  void Share(const std::string& path, const std::string& subject, const std::string& text, const std::string& type,
             const std::string& authority, Answer answer) override;

  // The folder the next share goes to.
  std::filesystem::path Folder() const;
  // When off, a finished share does not open the folder (headless runs and tests).
  void SetOpenFolder(bool on) { openFolder_ = on; }

  // The two names of a share made at local time `local` (a DateTime's fields), number `n`:
  // "Marrowby-20300101-100000-1" with ".png" or ".txt".
  static std::string BaseName(int year, int month, int day, int hour, int minute, int second, int n);

 private:
  std::filesystem::path folder_;
  bool openFolder_ = true;
};

class FakeShareSheet : public ShareSheet {
 public:
  void Share(const std::string& path, const std::string& subject, const std::string& text, const std::string& type,
             const std::string& authority, Answer answer) override;

  // Every request, oldest first.
  std::vector<Request> requests;
  // What the next shares answer.
  bool succeeds = true;
  // While on, answers wait for Release (which posts them to the next drain).
  bool hold = false;
  void Release();

 private:
  std::vector<std::pair<Outcome, Answer>> held_;
};

}  // namespace engine
