// Moving the chain of older copies of an XML document one step.
#include "BackupChain.h"

#include <system_error>

namespace koltra {
namespace fs = std::filesystem;

namespace {

// symlink_status does not follow links, so a link counts as present even when its target is gone;
// a failed check counts as absent.
bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

fs::path WithExtension(const fs::path& file, const char* extension) {
  fs::path name = file;
  name.replace_extension(extension);
  return name;
}

bool MoveIfThere(const fs::path& from, const fs::path& to) {
  // A missing source is not a failure: the step is skipped and the chain goes on.
  if (from.empty() || !Exists(from)) return true;
  std::error_code ec;
  fs::rename(from, to, ec);
  return !ec;
}

}  // namespace

// The copies share the document's stem: "plan.xml" gives "plan.xm$", "plan.x$$" and "plan.$$$".
BackupChain::BackupChain(const std::string& name)
    : copies_{WithExtension(name, ".xm$"), WithExtension(name, ".x$$"),
              WithExtension(name, ".$$$")} {}

// Steps run oldest first, so each rename goes to a name just freed; a missing oldest copy raises
// no error in remove.
bool BackupChain::Rotate(const fs::path& previous) {
  std::error_code ec;
  fs::remove(copies_[2], ec);
  if (ec) return false;
  return MoveIfThere(copies_[1], copies_[2]) && MoveIfThere(copies_[0], copies_[1]) &&
         MoveIfThere(previous, copies_[0]);
}

}  // namespace koltra
