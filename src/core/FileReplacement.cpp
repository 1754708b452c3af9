// Replacing a file through a temporary file beside it, as every save does.
#include "FileReplacement.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <system_error>

#include "core/FileErrors.h"

namespace koltra {
namespace {

namespace fs = std::filesystem;

// Writes are gathered so that a writer of many small pieces (the PDF writer) does
// not make a system call for each.
constexpr std::size_t kBufferSize = 256 * 1024;
// As many links as the system itself follows before it gives up with ELOOP.
constexpr int kMaxLinks = 40;
constexpr int kNameAttempts = 100;
constexpr std::string_view kNameCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kSuffixLength = 6;

std::uint32_t Seed() {
  try {
    return std::random_device{}();
  } catch (...) {
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(now) ^ static_cast<std::uint32_t>(::getpid());
  }
}

// A name beside the target that is not likely to be taken: the prefix and six
// random letters or digits.
std::string RandomName(const fs::path& folder, const std::string& prefix) {
  thread_local std::mt19937 random(Seed());
  std::uniform_int_distribution<std::size_t> pick(0, kNameCharacters.size() - 1);
  std::string name = prefix;
  for (std::size_t i = 0; i < kSuffixLength; ++i) name += kNameCharacters[pick(random)];
  return (folder / name).string();
}

// Temporary files of "doc.KTX" are ".doc.KTX.XXXXXX", six letters or digits, as
// mkstemp names them too.
std::string TemporaryPrefix(const fs::path& target) {
  std::string prefix = ".";
  prefix += target.filename().string();
  prefix += '.';
  return prefix;
}

bool IsTemporaryName(const std::string& name, const std::string& prefix) {
  if (name.size() != prefix.size() + kSuffixLength || !name.starts_with(prefix)) return false;
  return name.find_first_not_of(kNameCharacters, prefix.size()) == std::string::npos;
}

fs::path FolderOf(const fs::path& target) {
  return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

// The file a chain of symbolic links ends at (it need not exist yet); false when
// the chain does not end.
bool FollowLinks(fs::path& path) {
  for (int step = 0; step < kMaxLinks; ++step) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return true;
    std::error_code ec;
    fs::path link = fs::read_symlink(path, ec);
    if (ec) return true;  // the steps that follow say what is wrong
    path = link.is_absolute() ? link : FolderOf(path) / link;
  }
  return false;
}

// A writer holds a lock on its temporary file until it is renamed or removed; the
// lock goes with the process, so a temporary nobody holds was left by a save that
// never finished.
void RemoveStaleTemporaries(const fs::path& folder, const std::string& prefix) {
  std::error_code ec;
  for (fs::directory_iterator entry(folder, ec), end; !ec && entry != end; entry.increment(ec)) {
    if (!IsTemporaryName(entry->path().filename().string(), prefix)) continue;
    const int fd = ::open(entry->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlink(entry->path().c_str());
    ::close(fd);
  }
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// After the rename the folder holds the new name; syncing it makes the rename itself
// last through a power failure. Some file systems cannot sync a folder: the file is
// in place all the same.
void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

FileReplacement::~FileReplacement() {
  Abandon();
  if (!oldVersion_.empty()) ::unlink(oldVersion_.c_str());
}

bool FileReplacement::Fail(int error) {
  return Fail(FileErrorText(error));
}

bool FileReplacement::Fail(std::string text) {
  error_ = std::move(text);
  return false;
}

bool FileReplacement::Begin(const std::string& path) {
  Abandon();
  if (!oldVersion_.empty()) ::unlink(oldVersion_.c_str());
  oldVersion_.clear();
  buffer_.clear();
  error_.clear();
  writeFailed_ = false;
  if (path.empty()) return Fail("Inget filnamn");
  fs::path target(path);
  if (!FollowLinks(target)) return Fail(ELOOP);
  if (!target.has_filename()) return Fail(EISDIR);
  target_ = target.string();

  struct stat old {};
  const bool exists = ::stat(target_.c_str(), &old) == 0;
  if (exists) {
    if (S_ISDIR(old.st_mode)) return Fail(EISDIR);
    if (!S_ISREG(old.st_mode)) return Fail("Namnet är ingen vanlig fil");
    // Checked by the permissions themselves: the folder may well allow a rename
    // over a file its owner keeps read-only, and so may the system for root.
    if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return Fail(kReadOnlyFileText);
    if (::access(target_.c_str(), W_OK) != 0) return Fail(errno);
  }

  const fs::path folder = FolderOf(target);
  const std::string prefix = TemporaryPrefix(target);
  RemoveStaleTemporaries(folder, prefix);
  // A new file is created with 0666 and the system takes the umask off.
  const mode_t createMode = exists ? S_IRUSR | S_IWUSR : 0666;
  for (int attempt = 0; attempt < kNameAttempts && fd_ < 0; ++attempt) {
    const std::string name = RandomName(folder, prefix);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
    if (fd >= 0) {
      fd_ = fd;
      temporary_ = name;
    } else if (errno != EEXIST) {
      return Fail(errno);
    }
  }
  if (fd_ < 0) return Fail(EEXIST);
  ::flock(fd_, LOCK_EX | LOCK_NB);
  if (exists) {
    // The new version keeps the old one's owner and permissions as far as the
    // system lets us set them; what cannot be kept is no reason to refuse the save.
    [[maybe_unused]] const int owned = ::fchown(fd_, old.st_uid, old.st_gid);
    ::fchmod(fd_, old.st_mode & 07777);
  }
  return true;
}

bool FileReplacement::Flush() {
  if (writeFailed_) return false;
  if (fd_ < 0) return Fail(EBADF);
  const bool written = WriteAll(fd_, buffer_);
  const int error = errno;
  buffer_.clear();
  if (written) return true;
  writeFailed_ = true;
  return Fail(error);
}

bool FileReplacement::Write(std::string_view bytes) {
  if (writeFailed_ || fd_ < 0) return false;
  if (buffer_.size() + bytes.size() <= kBufferSize) {
    buffer_.append(bytes);
    return true;
  }
  if (!Flush()) return false;
  if (bytes.size() < kBufferSize) {
    buffer_.append(bytes);
    return true;
  }
  if (WriteAll(fd_, bytes)) return true;
  writeFailed_ = true;
  return Fail(errno);
}

bool FileReplacement::KeepOldVersion() {
  if (!oldVersion_.empty()) return true;
  if (fd_ < 0) return false;
  struct stat old {};
  if (::stat(target_.c_str(), &old) != 0) return false;
  const fs::path target(target_);
  const fs::path folder = FolderOf(target);
  const std::string prefix = TemporaryPrefix(target);
  bool linksWork = true;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string name = RandomName(folder, prefix);
    if (linksWork) {
      if (::link(target_.c_str(), name.c_str()) == 0) {
        oldVersion_ = name;
        return true;
      }
      if (errno == EEXIST) continue;
      linksWork = false;  // a file system without hard links: a copy then
    }
    std::error_code ec;
    if (fs::copy_file(target, name, fs::copy_options::none, ec)) {
      oldVersion_ = name;
      return true;
    }
    if (ec == std::errc::file_exists) continue;
    ::unlink(name.c_str());
    return false;
  }
  return false;
}

bool FileReplacement::Commit() {
  if (fd_ < 0) {
    if (error_.empty()) Fail(EBADF);
    return false;
  }
  bool ok = Flush();
  if (ok && ::fsync(fd_) != 0) ok = Fail(errno);
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && ok) ok = Fail(errno);
  if (ok && ::rename(temporary_.c_str(), target_.c_str()) != 0) ok = Fail(errno);
  if (!ok) {
    CloseAndRemoveTemporary();
    return false;
  }
  temporary_.clear();
  SyncFolder(FolderOf(fs::path(target_)));
  return true;
}

void FileReplacement::Abandon() {
  CloseAndRemoveTemporary();
  buffer_.clear();
}

void FileReplacement::CloseAndRemoveTemporary() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

}  // namespace koltra
