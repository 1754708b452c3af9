// The lock file of an open document ("doc.KTX.LCK") without Qt: the same file, made,
// read and cleared as the editor's DocumentLock does, for koltra-cli, which loads no Qt
// (its libraries take longer to load than most commands take to run). A command holds
// it while it writes a document, and keeps off a document an editor holds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace koltra {

class DocumentLockFile {
 public:
  // Who holds a lock, as its file says.
  struct Holder {
    std::string User;
    std::string Host;
    std::int64_t ProcessId = 0;
    // Milliseconds since 1970 (UTC); none when the file gives no time that can be read.
    std::optional<std::int64_t> TimeMs;
    // False for a file that names no holder: the empty lock of earlier versions, or
    // anything unreadable. Such a lock counts as another user's.
    bool Known = false;
  };

  DocumentLockFile() = default;
  // A lock still held goes with its object.
  ~DocumentLockFile();
  DocumentLockFile(const DocumentLockFile&) = delete;
  DocumentLockFile& operator=(const DocumentLockFile&) = delete;

  // The lock of `file`: "doc.KTX.LCK".
  static std::string LockName(const std::string& file);
  // The lock earlier versions made for every file of a stem ("doc.LCK"); honoured when
  // it is there, never made.
  static std::string SharedLockName(const std::string& file);
  // The lock files of `file` that are there: its own and the shared one of its stem.
  static std::vector<std::string> ExistingLocks(const std::string& file);

  // This program as a lock names it, now.
  static Holder ThisProgram();
  // The text of a lock file that names `holder`.
  static std::string HolderText(const Holder& holder);
  // Who holds the lock file `lockFile`.
  static Holder ReadHolder(const std::string& lockFile);
  // A lock of this user on this machine whose program no longer runs.
  static bool IsLeftBehind(const Holder& holder);
  // "(Låst av USER på HOST, process PID, TIME.)", the time in local time.
  static std::string HolderLine(const Holder& holder);

  // Makes the lock of `file` for this program when no lock of it is there.
  bool TryTake(const std::string& file);
  // Deletes the lock file, unless another program has taken it over since.
  void Release();
  bool Held() const { return !file_.empty(); }

 private:
  std::string file_;
  std::string written_;  // what this object wrote into the lock file
};

}  // namespace koltra
