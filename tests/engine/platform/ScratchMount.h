#pragma once
// A file system mounted for one test and unmounted after it: a small tmpfs (a disk that fills
// up) or a read-only view of a folder. Mounting needs the right to (root, outside most
// containers); Mounted() says whether it worked, so that a test can skip without it.

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace platformtest {

class ScratchMount {
 public:
  // A tmpfs of kib KiB at target (made when missing).
  static ScratchMount Tmpfs(const std::filesystem::path& target, int kib) {
    ScratchMount m(target);
    const std::string options = "size=" + std::to_string(kib) + "k,mode=0700";
    m.Note(::mount("tmpfs", target.c_str(), "tmpfs", 0, options.c_str()));
    return m;
  }
  // source, seen read-only at target (made when missing).
  static ScratchMount ReadOnlyView(const std::filesystem::path& source, const std::filesystem::path& target) {
    ScratchMount m(target);
    if (m.Note(::mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr)) &&
        !m.Note(::mount(nullptr, target.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr))) {
      ::umount2(target.c_str(), MNT_DETACH);
      m.mounted_ = false;
    }
    return m;
  }

  ScratchMount(ScratchMount&& other) noexcept
      : target_(std::move(other.target_)), mounted_(other.mounted_), error_(std::move(other.error_)) {
    other.mounted_ = false;
  }
  ScratchMount(const ScratchMount&) = delete;
  ScratchMount& operator=(const ScratchMount&) = delete;
  ~ScratchMount() {
    if (mounted_) ::umount2(target_.c_str(), MNT_DETACH);
  }

  bool Mounted() const { return mounted_; }
  // Why not, when not.
  const std::string& Error() const { return error_; }

 private:
  explicit ScratchMount(std::filesystem::path target) : target_(std::move(target)) {
    std::error_code ec;
    std::filesystem::create_directories(target_, ec);
  }
  bool Note(int rc) {
    mounted_ = rc == 0;
    if (!mounted_) error_ = std::strerror(errno);
    return mounted_;
  }

  std::filesystem::path target_;
  bool mounted_ = false;
  std::string error_;
};

}  // namespace platformtest
