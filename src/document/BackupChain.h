// The older copies kept beside an XML document: ".xm$" (newest), ".x$$", ".$$$".
// The chain moves one step only once the new file is in place, so that a save that
// fails, or never finishes, leaves the copies as they were.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace koltra {

class BackupChain {
 public:
  explicit BackupChain(const std::string& name);

  // The copies, newest first.
  const std::vector<std::filesystem::path>& Names() const { return copies_; }

  // For a save whose new file is in place: deletes the oldest copy, moves the
  // others one step older and makes `previous` (the replaced file under a second
  // name; empty when there was none) the newest copy. Each step only for a file
  // that exists; a failed move stops the rotation and answers false.
  bool Rotate(const std::filesystem::path& previous);

 private:
  std::vector<std::filesystem::path> copies_;
};

}  // namespace koltra
