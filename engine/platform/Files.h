#pragma once
// Files and folders: whole-file reads and writes, as the game keeps small files only
// (downloaded tables, cached images, shared pictures).
// Writes are atomic: the new content goes to a temporary file beside the target, which is
// then renamed over it, so a crash leaves the old file or the new one, never half of one.
// A write creates the missing folders above its file.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;

// A file or folder operation that failed; what() reads "<reason>: <path>".
class FileError : public std::runtime_error {
 public:
  FileError(std::filesystem::path path, std::string reason);
  const std::filesystem::path& Path() const { return path_; }
  const std::string& Reason() const { return reason_; }

 private:
  std::filesystem::path path_;
  std::string reason_;
};

// A file held open for appending, for logs written every frame: no open and close a write.
// Closed when destroyed.
class AppendFile {
 public:
  virtual ~AppendFile() = default;
  // Adds text at the end; FileError on failure (part of the text may have landed).
  virtual void Append(std::string_view text) = 0;
};

struct FolderEntry {
  std::string name;
  bool isFolder = false;
  bool operator==(const FolderEntry&) const = default;
};

class Files {
 public:
  virtual ~Files() = default;

  // A file or a folder.
  virtual bool Exists(const std::filesystem::path& path) const = 0;
  virtual bool FileExists(const std::filesystem::path& path) const = 0;
  virtual bool FolderExists(const std::filesystem::path& path) const = 0;

  // Text is UTF-8 as stored, less a leading byte-order mark. Throws FileError when the file
  // is missing, is a folder or cannot be read.
  std::string ReadText(const std::filesystem::path& path) const;
  virtual Bytes ReadBytes(const std::filesystem::path& path) const = 0;
  // The same, with nothing instead of the error.
  std::optional<std::string> TryReadText(const std::filesystem::path& path) const;
  std::optional<Bytes> TryReadBytes(const std::filesystem::path& path) const;

  // Throw FileError on failure, leaving any earlier file as it was.
  void WriteText(const std::filesystem::path& path, std::string_view text);
  // Adds text at the end of a file, made (with its folders) when missing; FileError on
  // failure, the bytes already there kept (a failed append may leave part of the new text).
  // Not flushed to the disk: for logs that may lose their last lines in a power cut.
  virtual void AppendText(const std::filesystem::path& path, std::string_view text);
  virtual void WriteBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) = 0;
  // Opens a file for appending as AppendText would write it (made with its folders when
  // missing); FileError when it cannot be. The base form appends through AppendText at
  // each call; the disk keeps the file open.
  virtual std::unique_ptr<AppendFile> OpenForAppend(const std::filesystem::path& path);

  // Copies one file over destination (replaced whole, atomically, like a write; missing
  // folders above it are created). FileError when the source is missing or a folder, or
  // the destination cannot be written; an earlier destination file is then left as it was.
  virtual void Copy(const std::filesystem::path& source, const std::filesystem::path& destination);

  // Removes a file, or a folder with everything in it. False when nothing was there;
  // FileError when it is there and cannot be removed.
  virtual bool Delete(const std::filesystem::path& path) = 0;
  // Creates the folder and any missing ones above it; FileError when a file is in the way.
  virtual void CreateFolder(const std::filesystem::path& path) = 0;
  // The entries of a folder, sorted by name; FileError when it is not a folder.
  virtual std::vector<FolderEntry> List(const std::filesystem::path& folder) const = 0;

  // The files the game uses; the disk until the front end or a test installs another.
  static Files& Current();
  static void SetCurrent(std::shared_ptr<Files> files);
};

// The real file system.
class DiskFiles : public Files {
 public:
  bool Exists(const std::filesystem::path& path) const override;
  bool FileExists(const std::filesystem::path& path) const override;
  bool FolderExists(const std::filesystem::path& path) const override;
  Bytes ReadBytes(const std::filesystem::path& path) const override;
  void WriteBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) override;
  void AppendText(const std::filesystem::path& path, std::string_view text) override;
  // Keeps one descriptor open; a file removed since it was opened is made again at its
  // path, so no text goes to a file without a name (one moved aside keeps getting it).
  std::unique_ptr<AppendFile> OpenForAppend(const std::filesystem::path& path) override;
  bool Delete(const std::filesystem::path& path) override;
  void CreateFolder(const std::filesystem::path& path) override;
  std::vector<FolderEntry> List(const std::filesystem::path& folder) const override;
};

// Files held in memory for tests, recording each call. Paths are compared after lexical
// normalisation ("a/./b" is "a/b"); folders above a written file exist, as on disk.
class MemoryFiles : public Files {
 public:
  struct Call {
    std::string operation;  // "Exists", "Read", "Write", "Copy", "Delete", "CreateFolder", "List"
    std::filesystem::path path;
    bool operator==(const Call&) const = default;
  };

  bool Exists(const std::filesystem::path& path) const override;
  bool FileExists(const std::filesystem::path& path) const override;
  bool FolderExists(const std::filesystem::path& path) const override;
  Bytes ReadBytes(const std::filesystem::path& path) const override;
  void WriteBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) override;
  // Recorded as one "Copy" call with the destination's path (then the read and the write).
  void Copy(const std::filesystem::path& source, const std::filesystem::path& destination) override;
  bool Delete(const std::filesystem::path& path) override;
  void CreateFolder(const std::filesystem::path& path) override;
  std::vector<FolderEntry> List(const std::filesystem::path& folder) const override;

  // Every call so far, oldest first.
  std::vector<Call> Calls() const;
  void ClearCalls();
  // While on, writes throw FileError and change nothing (a full or read-only disk).
  void SetFailWrites(bool fail);
  // While on, reads throw FileError as for an unreadable file.
  void SetFailReads(bool fail);

 private:
  static std::string Key(const std::filesystem::path& path);
  bool IsFolderLocked(const std::string& key) const;
  void Record(std::string operation, const std::filesystem::path& path) const;

  mutable std::mutex mutex_;
  std::map<std::string, Bytes> files_;
  std::set<std::string> folders_;
  mutable std::vector<Call> calls_;
  bool failWrites_ = false;
  bool failReads_ = false;
};

}  // namespace engine
