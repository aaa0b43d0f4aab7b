/*
 * Gives the engine its file access in two forms, one on the disk and one in memory, behind a
 * replaceable current instance. The text and Try calls are built here once on the virtual
 * ReadBytes and WriteBytes, so both forms share them. A disk write goes through a temporary file
 * that is flushed and renamed over the target, while a disk append writes straight to the target.
 * The in-memory form keeps a map of files and a set of folders under normalised string keys, with
 * one mutex over both and over the call record. Failures found here come out as FileError naming
 * the path the caller gave.
 */
#include "engine/platform/Files.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <system_error>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

// The base class is initialised before the members, so the message is built while path and reason
// are still whole; only then are they moved into the fields.
FileError::FileError(fs::path path, std::string reason)
    : std::runtime_error(reason + ": " + path.string()), path_(std::move(path)), reason_(std::move(reason)) {}

namespace {

// Made on first use, so other static initialisers may ask for it whatever order they run in.
std::shared_ptr<Files>& CurrentSlot() {
  static std::shared_ptr<Files> files = std::make_shared<DiskFiles>();
  return files;
}

std::string ErrnoText(int error) { return std::generic_category().message(error); }

// Takes the error as a number because building the strings could change errno. A missing "a.txt"
// gives "cannot open: No such file or directory: a.txt".
[[noreturn]] void ThrowErrno(const fs::path& path, std::string_view what, int error) {
  throw FileError(path, std::string(what) + ": " + ErrnoText(error));
}

// Closes on every way out of a read or write.
struct Descriptor {
  int fd = -1;
  explicit Descriptor(int f) : fd(f) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  // Hands over the number and leaves -1 behind, so the destructor does not close it a second time.
  int Release() { return std::exchange(fd, -1); }
};

}  // namespace

// The reference lasts only as long as something owns the instance; SetCurrent may drop the last
// owner, so do not keep it across that call.
Files& Files::Current() { return *CurrentSlot(); }

void Files::SetCurrent(std::shared_ptr<Files> files) {
  // A null pointer puts a fresh DiskFiles back, so the slot always has something for Current to
  // return.
  CurrentSlot() = files ? std::move(files) : std::make_shared<DiskFiles>();
}

std::string Files::ReadText(const fs::path& path) const {
  Bytes bytes = ReadBytes(path);
  std::size_t skip = 0;
  // Editors on some systems put a byte-order mark in front of UTF-8; the text starts after it.
  if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) skip = 3;
  // The bytes EF BB BF 41 come back as "A". Fewer than three bytes cannot hold the mark and are
  // returned as they are.
  return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(skip), bytes.end());
}

// Only FileError turns into nothing; other exceptions, such as running out of memory, still reach
// the caller.
std::optional<std::string> Files::TryReadText(const fs::path& path) const {
  try {
    return ReadText(path);
  } catch (const FileError&) {
    return std::nullopt;
  }
}

std::optional<Bytes> Files::TryReadBytes(const fs::path& path) const {
  try {
    return ReadBytes(path);
  } catch (const FileError&) {
    return std::nullopt;
  }
}

void Files::WriteText(const fs::path& path, std::string_view text) {
  // Only the view of the bytes changes: nothing is converted, no line ending or mark is added, and
  // text may hold zero bytes.
  WriteBytes(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void Files::AppendText(const fs::path& path, std::string_view text) {
  WriteText(path, TryReadText(path).value_or(std::string()) + std::string(text));
}

namespace {

// Each append goes through the owner's AppendText.
class AppendThrough : public AppendFile {
 public:
  // Holds a plain reference, so the Files object must outlive every AppendFile it gave out this
  // way.
  AppendThrough(Files& files, fs::path path) : files_(files), path_(std::move(path)) {}
  void Append(std::string_view text) override { files_.AppendText(path_, text); }

 private:
  Files& files_;
  fs::path path_;
};

}  // namespace

std::unique_ptr<AppendFile> Files::OpenForAppend(const fs::path& path) {
  if (path.empty() || !path.has_filename()) throw FileError(path, "cannot append: no file name");
  // Nothing is opened or created yet; apart from the missing name, a bad path shows up at the
  // first Append.
  return std::make_unique<AppendThrough>(*this, path);
}

// Through the whole-file read and the atomic write: the game's files are small, and a
// crash mid-copy then leaves the old destination or the new one, never half of one.
void Files::Copy(const fs::path& source, const fs::path& destination) {
  // The source is read whole before the destination is touched, so a missing source changes
  // nothing and copying a file onto itself works.
  const Bytes bytes = ReadBytes(source);
  WriteBytes(destination, bytes);
}

// ---- DiskFiles

bool DiskFiles::Exists(const fs::path& path) const {
  // The error_code form answers false when the path cannot be examined, where the other form would
  // throw.
  std::error_code ec;
  return fs::exists(path, ec);
}

bool DiskFiles::FileExists(const fs::path& path) const {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool DiskFiles::FolderExists(const fs::path& path) const {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

Bytes DiskFiles::ReadBytes(const fs::path& path) const {
  // Non-blocking open, so that a pipe in the file's place cannot hang the game; it is
  // refused just below.
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.fd < 0) ThrowErrno(path, "cannot open", errno);
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) ThrowErrno(path, "cannot read", errno);
  // Opening a folder read-only succeeds, so it has to be caught here, before the read.
  if (S_ISDIR(info.st_mode)) throw FileError(path, "is a folder, not a file");
  if (!S_ISREG(info.st_mode)) throw FileError(path, "is not a regular file");

  Bytes bytes;
  // The size is only a hint for the allocation. The loop reads until the end, so a file that grows
  // or shrinks meanwhile is still taken as found.
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  std::uint8_t buffer[65536];
  for (;;) {
    ssize_t n = ::read(file.fd, buffer, sizeof buffer);
    if (n < 0) {
      // A signal arrived before any byte was read; the same read is simply tried again.
      if (errno == EINTR) continue;
      ThrowErrno(path, "cannot read", errno);
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  return bytes;
}

void DiskFiles::WriteBytes(const fs::path& path, std::span<const std::uint8_t> bytes) {
  if (path.empty() || !path.has_filename()) throw FileError(path, "cannot write: no file name");
  fs::path folder = path.parent_path();
  std::error_code ec;
  if (!folder.empty()) {
    // Folders that already exist are no error here. Those made stay even if the write fails later.
    fs::create_directories(folder, ec);
    if (ec) throw FileError(path, "cannot create its folder: " + ec.message());
  }
  struct stat old {};
  bool replacing = ::stat(path.c_str(), &old) == 0;
  if (replacing && S_ISDIR(old.st_mode)) throw FileError(path, "cannot write: a folder is in the way");

  // The temporary name is unique within the process and across processes, so two writers
  // never share one half-written file.
  static std::atomic<unsigned> counter{0};
  // It sits in the target's own folder because rename cannot cross file systems. For
  // "saves/a.json", process 812 and counter 3 it is "saves/.a.json.tmp-812-3".
  fs::path temp = folder / fmt::format(".{}.tmp-{}-{}", path.filename().string(), ::getpid(), counter.fetch_add(1));
  // O_EXCL refuses a name that already exists instead of writing into it. The umask narrows 0666
  // for a new file.
  Descriptor out(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (out.fd < 0) ThrowErrno(path, "cannot write", errno);

  // Every failure while the temporary file is open goes through here, which closes and removes it
  // and then throws. The error comes by value, as close and unlink may overwrite errno.
  auto fail = [&](std::string_view what, int error) {
    ::close(out.Release());
    ::unlink(temp.c_str());
    ThrowErrno(path, what, error);
  };
  // Replacing a file keeps who may read it (a private file stays private).
  if (replacing) (void)::fchmod(out.fd, old.st_mode & 07777);
  std::size_t done = 0;
  while (done < bytes.size()) {
    // One write may take only part of the data. With 10000 bytes and 4096 taken, the next call
    // starts at 4096 and asks for the other 5904.
    ssize_t n = ::write(out.fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail("cannot write", errno);
    }
    done += static_cast<std::size_t>(n);
  }
  // On disk before the rename, or a power cut could leave the new name on empty content.
  if (::fsync(out.fd) != 0) fail("cannot write", errno);
  // Close can still report a failed write, so it is checked before the rename. Released first, the
  // number is not closed again by the destructor.
  if (::close(out.Release()) != 0) {
    int error = errno;
    ::unlink(temp.c_str());
    ThrowErrno(path, "cannot write", error);
  }
  // Until this succeeds the old file stands untouched under its name; readers that already have it
  // open keep the old content.
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    int error = errno;
    ::unlink(temp.c_str());
    ThrowErrno(path, "cannot replace", error);
  }
  // The rename itself is made durable through the folder; a failure here loses nothing now.
  Descriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.fd >= 0) (void)::fsync(dir.fd);
}

void DiskFiles::AppendText(const fs::path& path, std::string_view text) {
  if (path.empty() || !path.has_filename()) throw FileError(path, "cannot append: no file name");
  if (fs::path folder = path.parent_path(); !folder.empty()) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) throw FileError(path, "cannot create its folder: " + ec.message());
  }
  // O_APPEND moves to the end at each write, so text that another writer added in between is not
  // overwritten.
  Descriptor out(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666));
  if (out.fd < 0) ThrowErrno(path, "cannot append", errno);
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(out.fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(path, "cannot append", errno);
    }
    done += static_cast<std::size_t>(n);
  }
  if (::close(out.Release()) != 0) ThrowErrno(path, "cannot append", errno);
}

namespace {

// Used for the first opening and for each reopening, so a wiped folder is made again as well. The
// caller owns the descriptor returned.
int OpenAppending(const fs::path& path) {
  if (fs::path folder = path.parent_path(); !folder.empty()) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) throw FileError(path, "cannot create its folder: " + ec.message());
  }
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) ThrowErrno(path, "cannot append", errno);
  return fd;
}

class DiskAppendFile : public AppendFile {
 public:
  // Opening at once makes a bad path fail in OpenForAppend, not at the first line logged.
  explicit DiskAppendFile(fs::path path) : path_(std::move(path)) { Open(); }
  ~DiskAppendFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  void Append(std::string_view text) override {
    // The file may have been removed since (a wiped folder): writing to it would lose the
    // text. A file moved aside keeps what is written to it.
    struct stat now {};
    // A link count of 0 means the open file has no name left. A descriptor of -1 comes from an
    // earlier failure, so each later Append tries to open the file again.
    if (fd_ < 0 || ::fstat(fd_, &now) != 0 || now.st_nlink == 0) Open();
    std::size_t done = 0;
    while (done < text.size()) {
      ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
      if (n < 0) {
        if (errno == EINTR) continue;
        // Saved first, since close may change errno. What was written before the failure stays in
        // the file, so a caller repeating the whole text may double that part.
        const int error = errno;
        ::close(std::exchange(fd_, -1));
        ThrowErrno(path_, "cannot append", error);
      }
      done += static_cast<std::size_t>(n);
    }
  }

 private:
  void Open() {
    // The field becomes -1 before the new open, so if that throws, no closed number is left for
    // the destructor to close again.
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
    fd_ = OpenAppending(path_);
  }

  fs::path path_;
  int fd_ = -1;
};

}  // namespace

std::unique_ptr<AppendFile> DiskFiles::OpenForAppend(const fs::path& path) {
  if (path.empty() || !path.has_filename()) throw FileError(path, "cannot append: no file name");
  return std::make_unique<DiskAppendFile>(path);
}

bool DiskFiles::Delete(const fs::path& path) {
  std::error_code ec;
  // Looks at the link itself and not its target, so a symbolic link to nothing still counts as
  // present. remove_all likewise removes a link without following it.
  fs::file_status status = fs::symlink_status(path, ec);
  if (ec || !fs::exists(status)) return false;
  fs::remove_all(path, ec);
  if (ec) throw FileError(path, "cannot delete: " + ec.message());
  return true;
}

void DiskFiles::CreateFolder(const fs::path& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // What stands at the path decides, not ec alone: an existing folder is a success, and a file
  // there is an error even when ec is clear.
  if (!fs::is_directory(path)) {
    throw FileError(path, "cannot create folder: " + (ec ? ec.message() : std::string("a file is in the way")));
  }
}

std::vector<FolderEntry> DiskFiles::List(const fs::path& folder) const {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    throw FileError(folder, fs::exists(folder, ec) ? "cannot list: not a folder" : "cannot list: no such folder");
  }
  std::vector<FolderEntry> entries;
  fs::directory_iterator it(folder, ec);
  if (ec) throw FileError(folder, "cannot list: " + ec.message());
  // A failed increment sets ec and turns the iterator into the end, which is why ec is looked at
  // once more after the loop.
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    // Kept apart from ec: an entry whose type cannot be told is listed as not a folder, and the
    // listing goes on.
    std::error_code typeError;
    entries.push_back({it->path().filename().string(), it->is_directory(typeError)});
  }
  if (ec) throw FileError(folder, "cannot list: " + ec.message());
  // The iterator gives no fixed order. Names compare byte by byte, so "Z.txt" comes before
  // "a.txt".
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return entries;
}

// ---- MemoryFiles

std::string MemoryFiles::Key(const fs::path& path) {
  // "a//b/../c/" becomes "a/c/" and then "a/c". The root "/" keeps its slash, and nothing is
  // resolved against the working folder, so "a" and "/x/a" stay different keys.
  std::string key = path.lexically_normal().generic_string();
  while (key.size() > 1 && key.back() == '/') key.pop_back();
  return key;
}

namespace {
std::string ParentKey(const std::string& key) { return fs::path(key).parent_path().generic_string(); }

// The folder and every folder above it, up to the root or the first relative name.
std::vector<std::string> Chain(std::string key) {
  // "/a/b" gives "/a/b", "/a" and "/"; "a/b" gives "a/b" and "a", where the empty parent ends the
  // loop.
  std::vector<std::string> chain;
  while (!key.empty()) {
    chain.push_back(key);
    std::string parent = ParentKey(key);
    if (parent == key) break;  // the root is its own parent
    key = std::move(parent);
  }
  return chain;
}
}  // namespace

// The caller must hold mutex_. The root counts as a folder without ever being stored.
bool MemoryFiles::IsFolderLocked(const std::string& key) const { return key == "/" || folders_.contains(key); }

// Also needs mutex_ held. The methods call it before their checks, so calls that fail are recorded
// too.
void MemoryFiles::Record(std::string operation, const fs::path& path) const {
  calls_.push_back({std::move(operation), path});
}

bool MemoryFiles::Exists(const fs::path& path) const {
  std::lock_guard lock(mutex_);
  Record("Exists", path);
  std::string key = Key(path);
  return files_.contains(key) || IsFolderLocked(key);
}

bool MemoryFiles::FileExists(const fs::path& path) const {
  std::lock_guard lock(mutex_);
  // All three existence checks record the same word, so the record does not tell them apart.
  Record("Exists", path);
  return files_.contains(Key(path));
}

bool MemoryFiles::FolderExists(const fs::path& path) const {
  std::lock_guard lock(mutex_);
  Record("Exists", path);
  return IsFolderLocked(Key(path));
}

Bytes MemoryFiles::ReadBytes(const fs::path& path) const {
  std::lock_guard lock(mutex_);
  Record("Read", path);
  std::string key = Key(path);
  // Comes before the lookup, so while the switch is on even a missing file reports a permission
  // error.
  if (failReads_) throw FileError(path, "cannot open: " + ErrnoText(EACCES));
  if (auto it = files_.find(key); it != files_.end()) return it->second;
  if (IsFolderLocked(key)) throw FileError(path, "is a folder, not a file");
  throw FileError(path, "cannot open: " + ErrnoText(ENOENT));
}

void MemoryFiles::WriteBytes(const fs::path& path, std::span<const std::uint8_t> bytes) {
  std::lock_guard lock(mutex_);
  Record("Write", path);
  if (path.empty() || !path.has_filename()) throw FileError(path, "cannot write: no file name");
  if (failWrites_) throw FileError(path, "cannot write: " + ErrnoText(ENOSPC));
  std::string key = Key(path);
  if (IsFolderLocked(key)) throw FileError(path, "cannot write: a folder is in the way");
  std::vector<std::string> above = Chain(ParentKey(key));
  // Every folder above is checked before anything is stored, so a refused write leaves both
  // containers as they were.
  for (const auto& k : above)
    if (files_.contains(k)) throw FileError(path, "cannot create its folder: " + ErrnoText(ENOTDIR));
  folders_.insert(above.begin(), above.end());
  files_[key] = Bytes(bytes.begin(), bytes.end());
}

void MemoryFiles::Copy(const fs::path& source, const fs::path& destination) {
  {
    // The lock ends with this block because Files::Copy calls ReadBytes and WriteBytes, which lock
    // the same non-recursive mutex. A successful copy records Copy, Read, Write.
    std::lock_guard lock(mutex_);
    Record("Copy", destination);
  }
  Files::Copy(source, destination);
}

bool MemoryFiles::Delete(const fs::path& path) {
  std::lock_guard lock(mutex_);
  Record("Delete", path);
  std::string key = Key(path);
  if (files_.erase(key) > 0) return true;
  if (!folders_.contains(key)) return false;
  // The slash keeps siblings apart: deleting "a/b" takes "a/b/c" but leaves "a/bc".
  std::string prefix = key.ends_with('/') ? key : key + "/";
  std::erase_if(files_, [&](const auto& f) { return f.first.starts_with(prefix); });
  std::erase_if(folders_, [&](const auto& f) { return f == key || f.starts_with(prefix); });
  return true;
}

void MemoryFiles::CreateFolder(const fs::path& path) {
  std::lock_guard lock(mutex_);
  Record("CreateFolder", path);
  std::string key = Key(path);
  // Unlike in WriteBytes the chain includes the path itself, so a file of that very name is
  // refused too.
  std::vector<std::string> chain = Chain(key);
  for (const auto& k : chain)
    if (files_.contains(k)) throw FileError(path, "cannot create folder: a file is in the way");
  folders_.insert(chain.begin(), chain.end());
}

std::vector<FolderEntry> MemoryFiles::List(const fs::path& folder) const {
  std::lock_guard lock(mutex_);
  Record("List", folder);
  std::string key = Key(folder);
  if (!IsFolderLocked(key)) {
    throw FileError(folder, files_.contains(key) ? "cannot list: not a folder" : "cannot list: no such folder");
  }
  std::vector<FolderEntry> entries;
  // Only direct children match: with "a/b.txt" and "a/c/d.txt" stored, listing "a" gives the file
  // "b.txt" and, from the folder set, "c".
  for (const auto& [k, bytes] : files_)
    if (ParentKey(k) == key) entries.push_back({fs::path(k).filename().string(), false});
  // The root is its own parent and would list itself without the first test.
  for (const auto& k : folders_)
    if (k != key && ParentKey(k) == key) entries.push_back({fs::path(k).filename().string(), true});
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return entries;
}

std::vector<MemoryFiles::Call> MemoryFiles::Calls() const {
  std::lock_guard lock(mutex_);
  // Returns a copy made under the lock, so later calls do not change what the caller holds.
  return calls_;
}

void MemoryFiles::ClearCalls() {
  std::lock_guard lock(mutex_);
  calls_.clear();
}

// Only WriteBytes looks at this flag, so text writes, appends and copies fail with it, while
// Delete and CreateFolder still work.
void MemoryFiles::SetFailWrites(bool fail) {
  std::lock_guard lock(mutex_);
  failWrites_ = fail;
}

void MemoryFiles::SetFailReads(bool fail) {
  std::lock_guard lock(mutex_);
  failReads_ = fail;
}

}  // namespace engine
