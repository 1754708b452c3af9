// A new version of a file, written under a temporary name beside it and put in its
// place by one rename: until Commit the old file stays as it was, and a failure at
// any step leaves it so.
#pragma once

#include <string>
#include <string_view>

namespace koltra {

class FileReplacement {
 public:
  FileReplacement() = default;
  // An uncommitted replacement is abandoned; a second name of the old version that
  // nobody moved on goes too.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Starts replacing `path`. A symbolic link is followed, so that the file it names
  // gets the new bytes and the link stays a link; a read-only file is refused;
  // temporary files that a crashed save of the same file left are removed. The new
  // file will have the old one's permissions, or those the user's umask gives.
  // False, with the reason in Error(), when nothing can be written.
  bool Begin(const std::string& path);
  // Adds bytes to the new version; false once a write has failed.
  bool Write(std::string_view bytes);
  // Gives the file as it is now a second name beside it (a hard link, or a copy
  // where links cannot be made), which outlives Commit, for the caller to move on
  // (the XML backup chain). False when there is no old file or no second name.
  bool KeepOldVersion();
  // Writes the rest, syncs it to the disk and puts the new version in place; the
  // folder is synced after the rename. False, with the reason, and the old file
  // untouched, when any step fails.
  bool Commit();
  // Drops the new version; the old file stays as it was.
  void Abandon();

  // The file being replaced, links followed.
  const std::string& Target() const { return target_; }
  // The second name KeepOldVersion gave the old file; empty without one.
  const std::string& OldVersion() const { return oldVersion_; }
  // Why the last step failed, in Swedish.
  const std::string& Error() const { return error_; }
  // The open temporary file, -1 when none is open.
  int Descriptor() const { return fd_; }

 private:
  bool Fail(int error);
  bool Fail(std::string text);
  bool Flush();
  void CloseAndRemoveTemporary();

  std::string target_;
  std::string temporary_;
  std::string oldVersion_;
  std::string buffer_;
  std::string error_;
  int fd_ = -1;
  bool writeFailed_ = false;
};

}  // namespace koltra
