// Moving the chain of older copies of an XML document one step, and back.
#include "BackupChain.h"

#include <system_error>

namespace koltra {
namespace fs = std::filesystem;

namespace {

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

fs::path WithExtension(const fs::path& file, const char* extension) {
  fs::path name = file;
  name.replace_extension(extension);
  return name;
}

}  // namespace

TBackupChain::TBackupChain(const std::string& name)
    : file_(name),
      copies_{WithExtension(file_, ".xm$"), WithExtension(file_, ".x$$"),
              WithExtension(file_, ".$$$")} {}

TBackupChain::~TBackupChain() = default;

fs::path TBackupChain::SetAsideName() const {
  fs::path folder = file_.has_parent_path() ? file_.parent_path() : fs::path(".");
  std::string stem = "." + copies_.back().filename().string() + ".old";
  fs::path candidate = folder / stem;
  for (int n = 1; Exists(candidate); ++n) candidate = folder / (stem + std::to_string(n));
  return candidate;
}

bool TBackupChain::Move(const fs::path& from, const fs::path& to) {
  if (!Exists(from)) return true;
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) return false;
  moves_.emplace_back(from, to);
  return true;
}

bool TBackupChain::Rotate() {
  const fs::path& oldest = copies_[2];
  if (Exists(oldest)) {
    setAside_ = SetAsideName();
    if (!Move(oldest, setAside_)) {
      setAside_.clear();
      Undo();
      return false;
    }
  }
  if (!Move(copies_[1], copies_[2]) || !Move(copies_[0], copies_[1])) {
    Undo();
    return false;
  }
  if (Exists(file_)) {
    // A second name for the file's bytes: the save then puts a new file in its place
    // and the copy keeps the old one. Where links are not possible it is copied.
    std::error_code ec;
    fs::create_hard_link(file_, copies_[0], ec);
    if (ec) {
      ec.clear();
      fs::copy_file(file_, copies_[0], ec);
    }
    // The newest copy's name was free (its file moved on above): whatever a failed
    // copy left there goes.
    newest_ = copies_[0];
    if (ec) {
      Undo();
      return false;
    }
  }
  return true;
}

void TBackupChain::Commit() {
  std::error_code ec;
  if (!setAside_.empty()) fs::remove(setAside_, ec);
  setAside_.clear();
  newest_.clear();
  moves_.clear();
}

void TBackupChain::Undo() {
  std::error_code ec;
  if (!newest_.empty()) fs::remove(newest_, ec);
  newest_.clear();
  for (auto move = moves_.rbegin(); move != moves_.rend(); ++move) {
    fs::rename(move->second, move->first, ec);
  }
  moves_.clear();
  setAside_.clear();
}

}  // namespace koltra
