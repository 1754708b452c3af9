// The older copies kept beside an XML document: ".xm$" (newest), ".x$$", ".$$$".
// Before a save the chain moves one step; when the save fails it is moved back, so
// that the file and its copies stay as they were.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace koltra {

class TBackupChain {
 public:
  explicit TBackupChain(const std::string& name);
  ~TBackupChain();
  TBackupChain(const TBackupChain&) = delete;
  TBackupChain& operator=(const TBackupChain&) = delete;

  // The copies, newest first.
  const std::vector<std::filesystem::path>& Names() const { return copies_; }

  // Drops the oldest copy, moves the others one step older and makes the file the
  // newest copy (the file itself stays where it is). Each step only for a file that
  // exists. On a failure every step already taken is undone and the result is false.
  bool Rotate();
  // The save went well: the dropped copy is deleted for good.
  void Commit();
  // The save failed: the copies are put back as they were before Rotate.
  void Undo();

 private:
  bool Move(const std::filesystem::path& from, const std::filesystem::path& to);
  // A free name beside the document for the copy that falls off the chain until the
  // save is through.
  std::filesystem::path SetAsideName() const;

  std::filesystem::path file_;
  std::vector<std::filesystem::path> copies_;
  std::vector<std::pair<std::filesystem::path, std::filesystem::path>> moves_;  // done, in order
  std::filesystem::path newest_;    // the copy made of the file, when one was made
  std::filesystem::path setAside_;  // the dropped oldest copy, when there was one
};

}  // namespace koltra
